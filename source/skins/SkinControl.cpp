// The common part of every control skin: its record, border sizes and border mode, and the factory that
// makes the class of a control type.
#include <initializer_list>
#include "skins/CSkinControl.h"

#include <new>

#include "cfont/CFont.h"
#include "skins/CSkinStream.h"
#include "vomos/XHeap.h"

void* CSkinControl::operator new(std::size_t size) noexcept
{
    return vosPrivateHeap().allocZeroed(size);
}

void CSkinControl::operator delete(void* block) noexcept
{
    vosPrivateHeap().free(block);
}

CSkinControl::CSkinControl(uint32_t controlType) : m_controlType(static_cast<uint8_t>(controlType)) {}

CSkinControl::~CSkinControl()
{
    if (m_font)
        m_font->DecRef();
    delete m_shapeImage;
}

namespace {

CSkinControl* MakeSkinOfType(uint32_t controlType)
{
    switch (controlType) {
    case kSkinBrowseType:
        return new CSkinBrowseButtons;
    case kSkinButtonType:
        return new CSkinButton;
    case kSkinCheckBoxType:
        return new CSkinCheckBox;
    case kSkinComboBoxType:
        return new CSkinComboBox;
    case kSkinFolderType:
        return new CSkinFolder;
    case kSkinGroupBoxType:
        return new CSkinGroupBox;
    case kSkinHScrollBarType:
    case kSkinVScrollBarType:
        return new CSkinScrollBar(controlType);
    case kSkinListBoxType:
        return new CSkinListBox;
    case kSkinOptionType:
        return new CSkinOption;
    case kSkinSheetType:
        return new CSkinSheet;
    case kSkinTableType:
        return new CSkinTable;
    case kSkinProgressBarType:
        return new CSkinProgressBar;
    case kSkinVornMaskType:
        return new CSkinVornMask;
    case kSkinDockBarType:
    case kSkinDockContainerType:
        return new CSkinDockBase(controlType);
    default:
        return new CSkinControl(controlType);
    }
}

} // namespace

CSkinControl* CSkinControl::CreateFromStream(uint32_t controlType, CSkinStream& stream, VRESULT* result)
{
    *result = VR_OK;
    // Window types fit a byte; a larger number is no type of any control.
    if (controlType > 0xFF) {
        stream.Fail(VR_SKIN_MALFORMED, "a control skin names no control type");
        *result = stream.Result();
        return nullptr;
    }
    CSkinControl* skin = MakeSkinOfType(controlType);
    if (!skin) {
        *result = VR_OUT_OF_MEMORY;
        return nullptr;
    }
    const VRESULT read = skin->Read(stream);
    if (read != VR_OK) {
        *result = read;
        delete skin;
        return nullptr;
    }
    skin->ComputeHasBorder();
    return skin;
}

VRESULT CSkinControl::Read(CSkinStream& stream)
{
    return ReadCommon(stream);
}

VRESULT CSkinControl::ReadCommon(CSkinStream& stream)
{
    if (m_frame.Read(stream, kSkinPictureAsIs) != VR_OK)
        return stream.Result();
    m_borderMode = stream.ReadByte();
    m_borderStyle = stream.ReadByte();
    m_lineColor = stream.ReadUInt32();
    m_foreColor = stream.ReadUInt32();
    m_disabledForeColor = stream.ReadUInt32();
    const char* fontName = stream.ReadString();
    if (fontName[0] != 0 && !stream.Failed()) {
        VornString name(fontName);
        const float size = stream.ReadFloat();
        const bool bold = stream.ReadBool();
        const bool italic = stream.ReadBool();
        const bool underline = stream.ReadBool();
        const bool strikeOut = stream.ReadBool();
        if (stream.Failed())
            return stream.Result();
        if (m_font)
            m_font->DecRef();
        m_font = CFont::Create(name.c_str(), size, bold, italic, strikeOut, underline, 0.0f, 0.0f, true);
    }
    const char* skinName = stream.ReadString();
    if (stream.Failed())
        return stream.Result();
    m_skinName.assign(skinName);
    ComputeHasBorder();
    // The shape record is read and not kept.
    CSkinWindowImage shape;
    return shape.Read(stream, kSkinPicturePlain);
}

int32_t CSkinControl::BorderSize(int32_t frameSize) const
{
    switch (m_borderStyle) {
    case 1:
        return 1;
    case 2:
    case 3:
        return 2;
    case 4:
        return frameSize;
    default:
        return 0;
    }
}

int32_t CSkinControl::GetTopBorderHeight() const
{
    return BorderSize(m_frame.GetTopHeight());
}

int32_t CSkinControl::GetBottomBorderHeight() const
{
    return BorderSize(m_frame.GetBottomHeight());
}

int32_t CSkinControl::GetLeftBorderWidth() const
{
    return BorderSize(m_frame.GetLeftWidth());
}

int32_t CSkinControl::GetRightBorderWidth() const
{
    return BorderSize(m_frame.GetRightWidth());
}

void CSkinControl::ComputeHasBorder()
{
    m_hasBorder = GetTopBorderHeight() != 0 || GetBottomBorderHeight() != 0 || GetLeftBorderWidth() != 0 ||
                  GetRightBorderWidth() != 0;
}

bool CSkinControl::AppliesBorder(uint8_t controlBorderStyle) const
{
    return m_borderMode == 0 || controlBorderStyle >= 2 || (controlBorderStyle == 1 && m_borderMode == 1);
}

VRESULT ReadKeptWindowImage(CSkinStream& stream, CSkinWindowImage** member)
{
    CSkinWindowImage* image = new CSkinWindowImage;
    if (!image)
        return VR_OUT_OF_MEMORY;
    const VRESULT result = image->Read(stream, kSkinPictureAsIs);
    if (result != VR_OK || image->IsEmpty()) {
        delete image;
        return result;
    }
    delete *member;
    *member = image;
    return VR_OK;
}
