// Building a control from its definition record: the common fixed fields, the common typed values, the
// geometry in design units, the window, and the class's own part.
#include "controlbase/CControl.h"

#include <cstring>

#include "applic/ProgramLog.h"
#include "applic/RunTimeState.h"
#include "drawkit/PGWindow.h"
#include "general/protocol/Properties.h"
#include "general/protocol/WindowTypes.h"
#include "inusepic/CInUsePic.h"
#include "window/WindowPeers.h"
#include "cfont/CFont.h"
#include "controlbase/CControlHost.h"
#include "controlbase/FormDefinition.h"
#include "general/ControlTypeTable.h"
#include "general/DskParamOps.h"
#include "vomos/VomLog.h"
#include "vomos/VornString.h"
#include "vomos/XHeap.h"

namespace {

// Offsets of the common part.
constexpr uint32_t kBackColorAt = 4;
constexpr uint32_t kFontMetricsAt = 8;
constexpr uint32_t kBorderColorAt = 12;
constexpr uint32_t kFontSizeAt = 16;
constexpr uint32_t kForeColorAt = 20;
// A 64-bit mask, read as two 32-bit halves at 28 and 32.
constexpr uint32_t kEventMaskAt = 28;
// This and the visible threshold are compared, as signed numbers, with the load level passed in by
// the caller.
constexpr uint32_t kEnabledThresholdAt = 40;
constexpr uint32_t kVisibleThresholdAt = 44;
constexpr uint32_t kTabIndexAt = 48;
// The six fields from here to the width are signed 16-bit values in design units, not in the order
// of use.
constexpr uint32_t kHeightAt = 60;
constexpr uint32_t kLeftAt = 62;
constexpr uint32_t kDistanceBottomAt = 64;
constexpr uint32_t kDistanceRightAt = 66;
constexpr uint32_t kTopAt = 68;
constexpr uint32_t kWidthAt = 70;
// From here on the fields are single bytes.
constexpr uint32_t kIgnoreSkinAt = 82;
constexpr uint32_t kBackBrushStyleAt = 83;
constexpr uint32_t kBorderStyleAt = 84;
constexpr uint32_t kMousePointerAt = 85;
constexpr uint32_t kParentAspectAt = 86;
constexpr uint32_t kBorderLookAt = 87;
constexpr uint32_t kBorderLookDetailAt = 88;

// Flags at 72.
constexpr uint16_t kFlagEnabled = 0x0001;
constexpr uint16_t kFlagBold = 0x0002;
constexpr uint16_t kFlagItalic = 0x0004;
constexpr uint16_t kFlagUnderline = 0x0008;
constexpr uint16_t kFlagStrikeOut = 0x0010;
constexpr uint16_t kFlagRelativeLeft = 0x0020;
constexpr uint16_t kFlagRelativeHeight = 0x0040;
constexpr uint16_t kFlagRelativeTop = 0x0080;
constexpr uint16_t kFlagRelativeWidth = 0x0100;
constexpr uint16_t kFlagTabStop = 0x0200;
constexpr uint16_t kFlagVisible = 0x0400;

constexpr uint32_t kStyleBorder = 0x800000;
constexpr uint32_t kStyleChild = 0x44000000;
constexpr uint32_t kExStyleTransparent = 0x20;
constexpr uint32_t kExStyleSunken = 0x200;
constexpr uint32_t kExStyleRaised = 0x100;
constexpr uint32_t kUsageBackBrush = 100;

int32_t load32s(const uint8_t* p)
{
    return static_cast<int32_t>(FormDefLoad32(p));
}

// Keeps the sign of positions and distances: the stored value 0xFFF6 reads as -10, not 65526.
int16_t load16s(const uint8_t* p)
{
    return static_cast<int16_t>(FormDefLoad16(p));
}

// Copies the bit pattern instead of converting the number, so 0x41400000 gives 12.0. memcpy does
// this without breaking the aliasing rules.
float loadFloat(const uint8_t* p)
{
    const uint32_t bits = FormDefLoad32(p);
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Logs the reason and returns one code for every fault, so the log alone tells the causes apart.
VRESULT refuse(const char* fault)
{
    ProgramLog().log("Control definition refused: %s", fault);
    return VR_SERVER_RECORD_CUT;
}

// A text of the record converted from the server's character set; empty when it cannot be.
VornString convertText(const char* text)
{
    VornString converted;
    if (!text)
        return converted;
    // The length includes the terminating zero, so the converter's range covers the whole stored
    // string.
    const uint8_t* cursor = reinterpret_cast<const uint8_t*>(text);
    ReadConvertedString(cursor, cursor + std::strlen(text) + 1, converted);
    return converted;
}

} // namespace

// Sets the plain members from the fixed part and returns the window style bits. It needs no
// window, and LoadFromDefinition runs it before Create because both the style and m_borderStyle go
// into that call.
uint32_t CControl::ApplyDefinition(const uint8_t* record, uint32_t loadLevel)
{
    m_backColor = FormDefLoad32(record + kBackColorAt);
    m_borderColorSingle = FormDefLoad32(record + kBorderColorAt);
    m_borderStyle = record[kBorderStyleAt];
    m_mousePointer = record[kMousePointerAt];
    m_foreColor = FormDefLoad32(record + kForeColorAt);
    m_tabIndex = load32s(record + kTabIndexAt);
    m_ignoreSkin = (m_pForm && m_pForm->IsPlainForm()) || record[kIgnoreSkinAt] != 0;

    const uint8_t look = record[kBorderLookAt];
    // The look byte can override the border style just read. Look 2, or look 0 with a non-zero
    // detail byte, forces style 2; look 1, or look 0 without detail, reduces any non-zero style to
    // 1. Style 3 with look 1 becomes 1, while a look above 2 leaves it at 3.
    if (look == 2 || (look == 0 && record[kBorderLookDetailAt] != 0))
        m_borderStyle = 2;
    else if ((look == 1 || look == 0) && m_borderStyle != 0)
        m_borderStyle = 1;

    const uint16_t flags = FormDefLoad16(record + CONTROL_DEF_FLAGS);
    const int32_t level = static_cast<int32_t>(loadLevel);
    uint32_t style = 0;
    if (m_borderStyle == 1 && UsesCommonBorder())
        style |= kStyleBorder;
    if (flags & kFlagTabStop)
        style |= WS_TABSTOP;
    // Both conditions must hold for the control to start enabled: with threshold 2 and load level
    // 1 it is disabled even if its flag is set. Visibility below follows the same rule.
    if (load32s(record + kEnabledThresholdAt) > level || !(flags & kFlagEnabled))
        style |= WS_DISABLED;
    if (load32s(record + kVisibleThresholdAt) <= level && (flags & kFlagVisible))
        style |= WS_VISIBLE;
    return style;
}

// A type missing from the table gives 0, which LoadFromDefinition refuses as too short.
uint32_t CControl::GetDefinitionSize()
{
    const ControlTypeRow* row = FindControlType(GetType());
    return row ? row->definitionSize : 0;
}

// Checks the whole common part first, then sets the members, works out the geometry, creates the
// window, and last applies what comes after creation. Returns 0 on success, else the code of the
// step that failed. Parent may be null, in which case the form takes its place.
uint32_t CControl::LoadFromDefinition(uint8_t* record, uint32_t length, CWindow* parent, uint32_t loadLevel)
{
    const uint32_t fixed = GetDefinitionSize();
    // The form's reader let through records of the common part; the class's part must be there too.
    if (!record || fixed < CONTROL_DEF_MINIMUM || length < fixed)
        return refuse("the record is shorter than its class's fixed part");
    // The typed values start right behind the class's fixed part and can only be read in sequence.
    FormValueReader values{record + fixed, record + length};
    const char* name = nullptr;
    const char* fontName = nullptr;
    const char* skinCategory = nullptr;
    const char* caption = nullptr;
    FormDefinitionBinary backBrush;
    const char* bubbleHelp = nullptr;
    // Receives values that are not used here but must still be read, so that the reader moves on
    // to the next one.
    const char* skipped = nullptr;
    FormDefinitionBinary skippedBinary;
    FormDefinitionBinary mouseCursor;
    // All fourteen common values are read first, so that a record cut inside them makes nothing.
    if (!values.ReadString(name) || !values.ReadString(fontName) || !values.ReadString(skinCategory) ||
        !values.ReadString(caption) || !values.ReadBinary(backBrush) || !values.ReadString(bubbleHelp) ||
        !values.ReadString(skipped) || !values.ReadString(skipped) || !values.ReadBinary(skippedBinary) ||
        !values.ReadString(skipped) || !values.ReadString(skipped) || !values.ReadBinary(mouseCursor) ||
        !values.ReadString(skipped) || !values.ReadString(skipped))
        return refuse("a typed value runs past the record");

    // Up to this line a refusal leaves the control unchanged. From here the two marks keep it
    // quiet: a ratio set during loading is not reported, and gaining the focus posts no event.
    m_loading = true;
    m_eventsDisabled = true;
    m_eventMask = FormDefLoad32(record + kEventMaskAt) |
                  (static_cast<uint64_t>(FormDefLoad32(record + kEventMaskAt + 4)) << 32);
    SetObjectId(FormDefLoad32(record + CONTROL_DEF_OBJECT_ID));
    if (!parent)
        parent = m_pForm;
    if (CWindow::GetParent())
        Unlink();
    // The false keeps SetParent from reporting the parent as a property change. If the parent
    // belongs to another form, the control also moves to that form's list here.
    if (parent)
        SetParent(parent, false);

    const VornString convertedName = convertText(name);
    if (!convertedName.empty())
        SetName(convertedName.c_str());
    const uint16_t flags = FormDefLoad16(record + CONTROL_DEF_FLAGS);
    const VornString convertedFont = convertText(fontName);
    // An empty font name, or one that cannot be converted, keeps the present font, and the
    // record's size and style flags then have no effect.
    if (!convertedFont.empty()) {
        CFont* font = CFont::Create(convertedFont.c_str(), loadFloat(record + kFontSizeAt), (flags & kFlagBold) != 0,
                                    (flags & kFlagItalic) != 0, (flags & kFlagStrikeOut) != 0,
                                    (flags & kFlagUnderline) != 0, 0, 0, GetType() != WindowType::RichText);
        // The new font exists before the old reference is given up, and m_pFont takes over the one
        // that Create returned.
        if (m_pFont)
            m_pFont->DecRef();
        m_pFont = font;
    }
    // The aspect and the four relative marks have to be in place before the geometry below,
    // because PlaceRelative decides by them.
    m_parentAspect = record[kParentAspectAt];
    m_relativeLeft = (flags & kFlagRelativeLeft) != 0;
    m_relativeTop = (flags & kFlagRelativeTop) != 0;
    m_relativeWidth = (flags & kFlagRelativeWidth) != 0;
    m_relativeHeight = (flags & kFlagRelativeHeight) != 0;
    const VornString convertedSkin = convertText(skinCategory);
    if (!convertedSkin.empty()) {
        if (m_pSkinCategoryName)
            vosPrivateHeap().free(m_pSkinCategoryName);
        // The control keeps its own copy with the terminating zero, since the converted string
        // ends with this call. If the allocation fails the pointer is null and the control has no
        // category name.
        m_pSkinCategoryName = static_cast<char*>(vosPrivateHeap().alloc(convertedSkin.length() + 1));
        if (m_pSkinCategoryName)
            std::memcpy(m_pSkinCategoryName, convertedSkin.c_str(), convertedSkin.length() + 1);
    }
    const VornString convertedCaption = convertText(caption);
    m_backBrushStyle = record[kBackBrushStyleAt];

    uint32_t style = ApplyDefinition(record, loadLevel) | kStyleChild;

    // Geometry: the parent's size follows from the raw values; converted, the distances are worked out
    // again from the converted values.
    const uint32_t metrics = FormDefLoad32(record + kFontMetricsAt);
    const int32_t rawLeft = load16s(record + kLeftAt);
    const int32_t rawTop = load16s(record + kTopAt);
    const int32_t rawWidth = load16s(record + kWidthAt);
    const int32_t rawHeight = load16s(record + kHeightAt);
    const int32_t rawBottom = load16s(record + kDistanceBottomAt);
    const int32_t rawRight = load16s(record + kDistanceRightAt);
    int16_t left = ScaleDesignWidth(rawLeft, metrics);
    int16_t width = ScaleDesignWidth(rawWidth, metrics);
    // The parent's width is the sum of left, width and right distance, converted once as a whole
    // and not added up from converted parts.
    const int16_t parentWidth = ScaleDesignWidth(rawLeft + rawWidth + rawRight, metrics);
    int16_t top = ScaleDesignHeight(rawTop, metrics);
    int16_t height = ScaleDesignHeight(rawHeight, metrics);
    const int16_t parentHeight = ScaleDesignHeight(rawTop + rawHeight + rawBottom, metrics);
    // Without design metrics the record's own distances stand.
    const bool scaled = ScalesDesignUnits(metrics);
    // Taking the distance as what remains puts the rounding of the parts into it, so the total
    // still matches. If left, width and parent convert to 7, 7 and 22, the right distance becomes
    // 8.
    m_distanceBottom = scaled ? static_cast<int16_t>(parentHeight - top - height) : static_cast<int16_t>(rawBottom);
    m_distanceRight = scaled ? static_cast<int16_t>(parentWidth - left - width) : static_cast<int16_t>(rawRight);
    // Ratios come from the converted values: left 50 in a parent 200 wide gives 0.25. A parent
    // size of 0 or less keeps the earlier ratios and avoids dividing by it.
    if (HasRelativePosition()) {
        if (parentWidth > 0) {
            m_leftRatio = static_cast<double>(left) / parentWidth;
            m_widthRatio = static_cast<double>(width) / parentWidth;
        }
        if (parentHeight > 0) {
            m_topRatio = static_cast<double>(top) / parentHeight;
            m_heightRatio = static_cast<double>(height) / parentHeight;
        }
        // The design's own parent size places it, whatever the parent's alignment.
        PlaceRelative(parentWidth, parentHeight, 0.0, left, top, width, height);
    }

    LinkInFormList();
    uint32_t exStyle = m_transparent ? kExStyleTransparent : 0;
    // Styles 2 and up show an edge in place of the flat line, so that bit is taken out: 2 gives
    // the sunken edge, higher ones the raised edge.
    if (m_borderStyle >= 2 && UsesCommonBorder()) {
        style &= ~kStyleBorder;
        exStyle |= m_borderStyle == 2 ? kExStyleSunken : kExStyleRaised;
    }
    // Style, geometry, font and parent must all be settled by now, as the window is made from
    // them. A failure ends the load before any picture, help text or cursor is applied.
    const uint32_t created = Create(exStyle, convertedCaption.c_str(), style, left, top, width, height, parent);
    if (created != 0)
        return created;
    if (m_transparent && parent) {
        // A transparent control lies above its siblings, so that it shows what is beneath it.
        SetParent(parent, true);
        if (IsForm())
            BringFormToFront(this);
        else if (Java::PGWindow* peer = static_cast<Java::PGWindow*>(GetDrawHandle()))
            peer->toFront();
        InvalidateFrame();
    }

    // An absent or empty brush value keeps the picture the control already has.
    if (backBrush.present && backBrush.length != 0) {
        if (CRunTimeState* runtime = AppRunTime()) {
            void* picture = nullptr;
            if (runtime->CreatePictureFromValue(&picture, backBrush.data, backBrush.length, kUsageBackBrush, true, 0,
                                                0) == VR_OK &&
                picture) {
                // The old picture is released once the new one exists, so a value that cannot be
                // turned into a picture leaves the old one in force.
                ReleasePictureRef(&m_pBackBrushPic);
                m_pBackBrushPic = static_cast<CInUsePic*>(picture);
            }
        }
    }
    const VornString convertedHelp = convertText(bubbleHelp);
    // An empty help text does not erase one set earlier.
    if (!convertedHelp.empty()) {
        if (m_pBubbleHelp)
            vosPrivateHeap().free(m_pBubbleHelp);
        m_pBubbleHelp = static_cast<char*>(vosPrivateHeap().alloc(convertedHelp.length() + 1));
        if (m_pBubbleHelp)
            std::memcpy(m_pBubbleHelp, convertedHelp.c_str(), convertedHelp.length() + 1);
    }
    // Goes through the ordinary property path, after the window exists. Unlike the brush, a value
    // that is present with length 0 is passed on too.
    if (mouseCursor.present) {
        DskParam value{};
        MakeParamBinaryBlock(&value, const_cast<uint8_t*>(mouseCursor.data), mouseCursor.length);
        SetProperty(WindowProperty::MouseCursor, &value);
    }

    // The same reader is handed on, now standing behind the fourteen common values, so the class
    // continues with its own. If the class's part fails, the control stays marked as loading with
    // its events off.
    const uint32_t result = OnCreate(record, &values);
    if (result != 0)
        return result;
    // The skin image is prepared while events are still disabled; clearing the two marks is the
    // last step of a successful load.
    PrepareSkinImage();
    m_eventsDisabled = false;
    m_loading = false;
    return 0;
}
