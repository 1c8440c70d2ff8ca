// Making a picture from image bytes: the kind and size from the picture's own header, the checks on the
// kind asked for and on the size, the palette of a two-colour bitmap, and the Java image.
#include "inusepic/CInUsePic.h"

#include <new>

#include "vomos/CodePage.h"
#include "vomos/VornString.h"
#include "inusepic/BmpHeader.h"

// Size and kind are stored before the kind check, so a picture that failed with a mismatch already
// carries them but has no image.
VRESULT CInUsePic::CreateChecked(const uint8_t* bytes, uint32_t length, int32_t requestedKind)
{
    PictureSize size{0, 0};
    int32_t kind = GetPictureSize(bytes, length, &size);
    if (kind <= 0)
        return LogPictureFailure(this, 0, "CreatePicture rejected image creation due to basic type check");
    // The size is checked before any decoder sees the bytes: a header may claim anything.
    if (size.width == 0 || size.height == 0 || size.width > GetPictureWidthLimit() ||
        size.height > GetPictureHeightLimit())
        return LogPictureFailure(this, 0, "CreatePicture rejected image creation due to its size %ux%u",
                                 size.width, size.height);

    // Icons and cursors may stand in for each other, and the request decides. An icon file asked
    // for as a cursor becomes a cursor; a cursor file asked for as anything else becomes an icon.
    if (requestedKind == PICTURE_CURSOR && kind == PICTURE_ICON)
        kind = PICTURE_CURSOR;
    else if (kind == PICTURE_CURSOR && requestedKind != PICTURE_CURSOR)
        kind = PICTURE_ICON;
    // Runs after the swap above, so a cursor file requested as 98 first becomes an icon and then
    // 98, and passes the kind check.
    if ((requestedKind == PICTURE_ICON || requestedKind == PICTURE_PLAIN_ICON) && kind == PICTURE_ICON)
        kind = requestedKind;
    m_width = size.width;
    m_height = size.height;

    // Has to be stored before the check below, because IsBitmapKind takes no argument and judges
    // the picture's own kind.
    m_kind = static_cast<uint8_t>(kind);
    // A PNG requested as 100 or 99 passes, being a bitmap kind; an icon requested as 100 is a
    // mismatch.
    if (requestedKind != PICTURE_ANY && requestedKind != kind) {
        if (!IsBitmapKind() || (requestedKind != PICTURE_TILE && requestedKind != PICTURE_PLAIN_BITMAP))
            return VR_PICTURE_KIND_MISMATCH;
    }
    // Tests the detected kind, not the stored one, so a two-colour BMP requested as a tile is
    // still marked monochrome.
    if (kind == PICTURE_BMP)
        m_monochrome = GetBmpColorCount(bytes, length) == 2 ? 1 : 0;
    if (requestedKind == PICTURE_PLAIN_BITMAP)
        m_kind = PICTURE_BMP;
    else if (requestedKind != PICTURE_ANY)
        m_kind = static_cast<uint8_t>(requestedKind);

    if (kind == PICTURE_SVG) {
        m_kind = PICTURE_SVG;
        VornString* text = new (std::nothrow) VornString;
        // The input length is room enough: a character takes one byte in code page 1252 and at
        // least one in UTF-8.
        if (!text || !text->resize(length)) {
            delete text;
            return VR_OUT_OF_MEMORY;
        }
        std::size_t converted = 0;
        // A failed conversion leaves an empty text, and the picture still counts as made.
        if (cp1252FromUtf8(reinterpret_cast<const char*>(bytes), length, text->data(), length + 1, &converted) != 0)
            converted = 0;
        text->cut(converted);
        // The image field now holds an owned pointer instead of a Java id. Kind 97 is what tells
        // ReleasePictureImage to delete it.
        m_image = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(text));
        return VR_OK;
    }
    return CreateImage(m_kind, bytes, length, requestedKind);
}

VRESULT CInUsePic::CreateImage(int32_t, const uint8_t* bytes, uint32_t length, int32_t requestedKind)
{
    if (m_monochrome) {
        BmpPaletteColors colors;
        // When the palette cannot be read, the colours keep the values they had.
        if (ReadBmpPalette(bytes, length, colors)) {
            m_color0 = colors.color0;
            m_color1 = colors.color1;
        }
    }
    ConvertedPicture converted;
    const int32_t conversion = ConvertImage(bytes, length, converted);
    if (conversion > 0)
        return static_cast<VRESULT>(conversion);
    int32_t image = 0;
    if (conversion == 0) {
        // A converted picture is a PNG: never a brush.
        image = LoadJavaImage(converted.data, converted.length, PICTURE_ANY, m_transparentColor, 1);
    } else {
        image = LoadJavaImage(bytes, length, requestedKind, m_transparentColor, 1);
    }
    m_image = static_cast<uint64_t>(image > 0 ? image : 0);
    return m_image != 0 ? VR_OK : VR_PICTURE_FAILED;
}
