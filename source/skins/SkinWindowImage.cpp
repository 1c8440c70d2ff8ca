// The window image and the button image set: their pictures, sizes and records.
#include <initializer_list>
#include "skins/CSkinWindowImage.h"

#include "inusepic/CInUsePic.h"
#include "skins/CSkinStream.h"
#include "vomos/XHeap.h"

// Holds the pictures that skinned windows and buttons are drawn with and fills them from a skin
// stream. The window image keeps its border pictures as separate members, and BorderPicture gives
// them one index order that reading, clearing and the empty test share. Both readers take a
// presence byte first, then the pictures in a fixed order, and stop at the stream's first failure
// with the pictures read so far in place. A slot's old reference is released before a new picture
// goes in, and a missing picture measures 0.
int32_t SkinPictureWidth(const CInUsePic* picture)
{
    return picture ? static_cast<int32_t>(picture->GetWidth()) : 0;
}

int32_t SkinPictureHeight(const CInUsePic* picture)
{
    return picture ? static_cast<int32_t>(picture->GetHeight()) : 0;
}

// Because this is noexcept, a null from the heap makes the new expression yield null without
// running the constructor.
void* CSkinWindowImage::operator new(std::size_t size) noexcept
{
    return vosPrivateHeap().allocZeroed(size);
}

void CSkinWindowImage::operator delete(void* block) noexcept
{
    vosPrivateHeap().free(block);
}

CSkinWindowImage::~CSkinWindowImage()
{
    Clear();
}

void CSkinWindowImage::Clear()
{
    for (int i = 0; i < 8; ++i)
        ReleasePictureRef(BorderPicture(i));
    ReleasePictureRef(&m_centre);
    ReleasePictureRef(&m_scaledCopy);
    m_centreColor = kSkinNoColor;
}

CInUsePic** CSkinWindowImage::BorderPicture(int index)
{
    // This is the order of the record, so moving an entry would make Read put pictures on the
    // wrong sides. The mask below wraps the index: 8 gives entry 0.
    CInUsePic** pictures[8] = {&m_bottomLeft, &m_bottomRight, &m_bottom, &m_left,
                               &m_right,      &m_topLeft,     &m_topRight, &m_top};
    return pictures[index & 7];
}

CInUsePic* const* CSkinWindowImage::BorderPicture(int index) const
{
    return const_cast<CSkinWindowImage*>(this)->BorderPicture(index);
}

bool CSkinWindowImage::IsEmpty() const
{
    for (int i = 0; i < 8; ++i) {
        if (*BorderPicture(i))
            return false;
    }
    return m_centre == nullptr;
}

int32_t CSkinWindowImage::GetTopHeight() const
{
    return SkinPictureHeight(m_top);
}

int32_t CSkinWindowImage::GetBottomHeight() const
{
    return SkinPictureHeight(m_bottom);
}

int32_t CSkinWindowImage::GetLeftWidth() const
{
    return SkinPictureWidth(m_left);
}

int32_t CSkinWindowImage::GetRightWidth() const
{
    return SkinPictureWidth(m_right);
}

CInUsePic* CSkinWindowImage::GetTiledCentre() const
{
    return m_centre && m_centre->GetKind() == PICTURE_TILE ? m_centre : nullptr;
}

void CSkinWindowImage::SetCentre(CInUsePic* picture)
{
    ReleasePictureRef(&m_centre);
    m_centre = picture;
}

VRESULT CSkinWindowImage::Read(CSkinStream& stream, int32_t kind)
{
    // A zero byte means no record follows, and the pictures already held stay. A failed read also
    // answers zero, so the stream's result tells the two apart.
    if (stream.ReadByte() == 0)
        return stream.Result();
    m_centreColor = stream.ReadUInt32();
    if (kind == kSkinPicturePlain && m_centreColor == kSkinNoColor)
        m_centreColor = 0;
    for (int i = 0; i < 8; ++i) {
        CInUsePic** slot = BorderPicture(i);
        ReleasePictureRef(slot);
        if (stream.ReadPicture(slot, kind) != VR_OK)
            return stream.Result();
    }
    const bool tiled = stream.ReadByte() != 0;
    CInUsePic* centre = nullptr;
    // The tiled flag is read for every kind to keep the cursor in step, but a plain request
    // overrides it: kind 0 with the flag set becomes 100, while 99 stays 99.
    const int32_t centreKind = tiled && kind != kSkinPicturePlain ? kSkinPictureTiled : kind;
    if (stream.ReadPicture(&centre, centreKind) != VR_OK)
        return stream.Result();
    SetCentre(centre);
    return stream.Result();
}

void* CSkinButtonSimple::operator new(std::size_t size) noexcept
{
    return vosPrivateHeap().allocZeroed(size);
}

void CSkinButtonSimple::operator delete(void* block) noexcept
{
    vosPrivateHeap().free(block);
}

CSkinButtonSimple::~CSkinButtonSimple()
{
    ReleasePictureRef(&m_disabled);
    ReleasePictureRef(&m_pressed);
    ReleasePictureRef(&m_hot);
    ReleasePictureRef(&m_normal);
}

VRESULT CSkinButtonSimple::Read(CSkinStream& stream)
{
    if (stream.ReadByte() == 0)
        return stream.Result();
    for (CInUsePic** slot : {&m_disabled, &m_pressed, &m_hot, &m_normal}) {
        ReleasePictureRef(slot);
        if (stream.ReadPicture(slot, kSkinPictureAsIs) != VR_OK)
            return stream.Result();
    }
    return stream.Result();
}

// A disabled button without a disabled picture falls through to the other states, so with pressed
// set it can still show the pressed picture.
CInUsePic* CSkinButtonSimple::SelectImage(bool enabled, bool pressed, bool hot) const
{
    if (!enabled && m_disabled)
        return m_disabled;
    if (pressed)
        return m_pressed ? m_pressed : m_hot ? m_hot : m_normal;
    if (hot)
        return m_hot ? m_hot : m_normal;
    return m_normal;
}
