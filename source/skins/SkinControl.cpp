// The common part of every control skin: its record, border sizes and border mode, and the factory that
// makes the class of a control type.
#include <initializer_list>
#include "skins/CSkinControl.h"

#include <new>

#include "cfont/CFont.h"
#include "general/ControlTypeTable.h"
#include "skins/CSkinStream.h"
#include "vomos/XHeap.h"

// The derived skin classes allocate through this too unless they declare their own. Being
// noexcept, it lets a failed allocation show up as a null pointer, which the factory and
// ReadNested test for.
void* CSkinControl::operator new(std::size_t size) noexcept
{
    return vosPrivateHeap().allocZeroed(size);
}

void CSkinControl::operator delete(void* block) noexcept
{
    vosPrivateHeap().free(block);
}

// The type is kept in one byte; CreateFromStream turns away larger numbers before they could be
// cut short here.
CSkinControl::CSkinControl(uint32_t controlType) : m_controlType(static_cast<uint8_t>(controlType)) {}

// The font is shared and gives back one reference, while the shape image is owned outright.
CSkinControl::~CSkinControl()
{
    if (m_font)
        m_font->DecRef();
    delete m_shapeImage;
}

namespace {

// A type without a table row gets the common skin. The scroll-bar, dock and common classes are
// given the type number, the others are made without it.
CSkinControl* MakeSkinOfType(uint32_t controlType)
{
    const ControlTypeRow* row = FindControlType(controlType);
    switch (row ? row->skin : ControlSkinKind::Common) {
    case ControlSkinKind::BrowseButtons:
        return new CSkinBrowseButtons;
    case ControlSkinKind::Button:
        return new CSkinButton;
    case ControlSkinKind::CheckBox:
        return new CSkinCheckBox;
    case ControlSkinKind::ComboBox:
        return new CSkinComboBox;
    case ControlSkinKind::Folder:
        return new CSkinFolder;
    case ControlSkinKind::GroupBox:
        return new CSkinGroupBox;
    case ControlSkinKind::ScrollBar:
        return new CSkinScrollBar(controlType);
    case ControlSkinKind::ListBox:
        return new CSkinListBox;
    case ControlSkinKind::Option:
        return new CSkinOption;
    case ControlSkinKind::Sheet:
        return new CSkinSheet;
    case ControlSkinKind::Table:
        return new CSkinTable;
    case ControlSkinKind::ProgressBar:
        return new CSkinProgressBar;
    case ControlSkinKind::VornMask:
        return new CSkinVornMask;
    case ControlSkinKind::Dock:
        return new CSkinDockBase(controlType);
    case ControlSkinKind::Common:
        break;
    }
    return new CSkinControl(controlType);
}

} // namespace

// Makes the skin, lets its own class read the record and hands it to the caller, who owns it. A
// skin whose record fails is deleted here, so no half-read one gets out.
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
    // ReadCommon worked this out before the class's own fields were read, so it is done again on
    // the complete skin.
    skin->ComputeHasBorder();
    return skin;
}

VRESULT CSkinControl::Read(CSkinStream& stream)
{
    return ReadCommon(stream);
}

// Reads the part shared by the control skins. The order of the reads is the record format: moving,
// adding or dropping one shifts everything behind it.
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
    // The size and the four style flags are in the record only when the font name is not empty.
    // With an empty name nothing is skipped and m_font stays as it is.
    if (fontName[0] != 0 && !stream.Failed()) {
        // The name is copied before the further reads, so it does not depend on how long the
        // stream keeps the returned string.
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
        // The record gives underline before strike-out, but the call takes strike-out first.
        m_font = CFont::Create(name.c_str(), size, bold, italic, strikeOut, underline, 0.0f, 0.0f, true);
    }
    const char* skinName = stream.ReadString();
    if (stream.Failed())
        return stream.Result();
    m_skinName.assign(skinName);
    ComputeHasBorder();
    // The shape record is read and not kept.
    CSkinWindowImage shape;
    // The shape's bytes must still be consumed, because the fields of a derived skin or the next
    // entry follow directly behind them.
    return shape.Read(stream, kSkinPicturePlain);
}

// Styles 1 to 3 have fixed widths and style 4 takes the frame picture's edge. For an edge of 6,
// style 1 gives 1, styles 2 and 3 give 2, style 4 gives 6 and any other gives 0.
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

// One side with a width is enough. The result is stored, so it must be worked out again after the
// style or the frame changes.
void CSkinControl::ComputeHasBorder()
{
    m_hasBorder = GetTopBorderHeight() != 0 || GetBottomBorderHeight() != 0 || GetLeftBorderWidth() != 0 ||
                  GetRightBorderWidth() != 0;
}

// Mode 0 applies to any control. Otherwise a control style of 2 or more is enough, and style 1
// needs mode 1: in mode 2, style 1 gives false and style 2 gives true.
bool CSkinControl::AppliesBorder(uint8_t controlBorderStyle) const
{
    return m_borderMode == 0 || controlBorderStyle >= 2 || (controlBorderStyle == 1 && m_borderMode == 1);
}

// Reads an optional image into an owned member. The old image is deleted only once a new one has
// been read, so a failure or an empty record leaves the member unchanged.
VRESULT ReadKeptWindowImage(CSkinStream& stream, CSkinWindowImage** member)
{
    CSkinWindowImage* image = new CSkinWindowImage;
    if (!image)
        return VR_OUT_OF_MEMORY;
    const VRESULT result = image->Read(stream, kSkinPictureAsIs);
    // An empty image is no error: it is dropped and the VR_OK of its read is returned, so the
    // member may still be null afterwards.
    if (result != VR_OK || image->IsEmpty()) {
        delete image;
        return result;
    }
    delete *member;
    *member = image;
    return VR_OK;
}
