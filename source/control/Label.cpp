// The label: its part of the definition record, its properties, its size from its text and its painting.
#include "control/CLabel.h"

#include <cstring>

#include "ControlText.h"
#include "applic/PropertyTable.h"
#include "controlbase/CControlHost.h"
#include "controlbase/FormDefinition.h"
#include "general/protocol/Properties.h"
#include "guiObjects/CCanvas.h"
#include "skins/CSkinControl.h"

namespace {

// Byte offsets from the start of the definition record; ApplyDefinition reads one byte at each, so
// the four fields lie side by side from 90 to 93.
constexpr uint32_t kAlignmentAt = 90;
constexpr uint32_t kAutoSizeAt = 91;
constexpr uint32_t kTransparentAt = 92;
constexpr uint32_t kWordWrapAt = 93;

// Bits with the values of the Win32 DrawText formats of the same names. Left alignment has no bit:
// it is what remains when neither of the first two is set.
constexpr uint32_t kDtCenter = 0x1;
constexpr uint32_t kDtRight = 0x2;
constexpr uint32_t kDtWordBreak = 0x10;
constexpr uint32_t kDtExpandTabs = 0x40;
constexpr uint32_t kDtNoClip = 0x100;
constexpr uint32_t kDtNoPrefix = 0x800;

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kOutlineOnWhite = 0xC0C0C0;
const char kMsgBoxFormName[] = "MsgBox Form";

// The alignment packs column and row into one number: 0 to 2 is left, 3 to 5 right, 6 to 8
// centred, and the remainder by 3 gives top, middle or bottom. So 5 is right and bottom.
bool isRightAligned(uint8_t alignment)
{
    return alignment >= 3 && alignment <= 5;
}

} // namespace

uint32_t CLabel::ApplyDefinition(const uint8_t* record, uint32_t loadLevel)
{
    const uint32_t style = CControl::ApplyDefinition(record, loadLevel);
    // There is no range check here: a value above 8 is kept, and Paint centres it because it tests
    // for 6 or more.
    m_alignment = record[kAlignmentAt];
    m_autoSize = record[kAutoSizeAt];
    // The record can only switch transparency on; a zero byte leaves the member as it was.
    if (record[kTransparentAt] != 0)
        m_transparent = true;
    m_wordWrap = record[kWordWrapAt];
    return style;
}

// Layout and Paint both measure with these flags, so a label sized to its text wraps the same way
// when drawn. Paint adds the alignment bits itself.
uint32_t CLabel::GetTextFlags()
{
    uint32_t flags = 0;
    if (m_expandTabs)
        flags |= kDtExpandTabs;
    if (m_wordWrap)
        flags |= kDtWordBreak;
    // On a message box form an ampersand in the text is shown as it is instead of underlining the
    // next letter.
    const CWindow* form = GetForm();
    if (form && form->GetName() && std::strcmp(form->GetName(), kMsgBoxFormName) == 0)
        flags |= kDtNoPrefix;
    return flags;
}

uint32_t CLabel::SetProperty(uint32_t property, DskParam* value)
{
    using Row = PropertyRow<CLabel>;
    // The alignment compares before it checks, as the record may hold a value outside its range.
    static constexpr Row kRows[] = {
        {.number = LabelProperty::Alignment, .kind = PropertyKind::Integer, .low = 0, .high = 8, .compareFirst = true,
         .byte = &CLabel::m_alignment, .effects = kPropertyRepaint},
        {.number = LabelProperty::AutoSize, .kind = PropertyKind::Boolean, .byte = &CLabel::m_autoSize,
         .after = &CLabel::AutoSizeNow},
        {.number = LabelProperty::Caption, .kind = PropertyKind::Text, .setText = &CLabel::SetText,
         .effects = kPropertyRepaint | kPropertyAlways, .after = &CLabel::AutoSizeNow},
        {.number = LabelProperty::WordWrap, .kind = PropertyKind::Boolean, .byte = &CLabel::m_wordWrap,
         .effects = kPropertyRepaint, .after = &CLabel::AutoSizeNow},
    };
    if (const Row* row = FindPropertyRow(kRows, property))
        return ApplyPropertyRow(*this, *row, value);
    if (property == WindowProperty::BorderStyle) {
        // The label answers 0 whatever the control made of the value.
        CControl::SetProperty(property, value);
        // The border takes part in the size that Layout works out, so a new style needs a new
        // sizing.
        AutoSizeNow();
        return VR_OK;
    }
    return CControl::SetProperty(property, value);
}

void CLabel::SetFont(CFont* font)
{
    // The base takes the font first, so that the measuring behind AutoSizeNow meets the label with
    // its new font.
    CControl::SetFont(font);
    AutoSizeNow();
}

void CLabel::AutoSizeNow()
{
    if (!m_autoSize)
        return;
    // The sizing changes the stored place before the window is moved, so the place it leaves is
    // repainted here.
    Rect before{};
    GetRectInParent(before);
    Layout(nullptr);
    SetWindowPos(m_left, m_top, m_width, m_height, 0, 0);
    if (CWindow* parent = CWindow::GetParent())
        parent->Invalidate(&before);
    RealignContainer();
}

// Sets the stored place and size without moving the window; AutoSizeNow does that afterwards. A
// null text means the caption is measured.
void CLabel::Layout(const char* text)
{
    // A skin that leaves the label's own border in force plays no part in its size.
    const CSkinControl* skin = GetSkin();
    if (skin && skin->m_borderMode != 0 && (m_borderStyle == 0 || (m_borderStyle == 1 && skin->m_borderMode == 2)))
        skin = nullptr;
    // An auto-sized label is first made at least as large as its borders, so the client area
    // derived next does not start out negative.
    if (m_autoSize && skin) {
        const int32_t height = skin->GetTopBorderHeight() + skin->GetBottomBorderHeight();
        const int32_t width = skin->GetLeftBorderWidth() + skin->GetRightBorderWidth();
        if (m_height < height)
            m_height = static_cast<int16_t>(height);
        if (m_width < width)
            m_width = static_cast<int16_t>(width);
    } else if (m_autoSize && m_borderStyle >= 2) {
        if (m_height < 4)
            m_height = 4;
        if (m_width < 4)
            m_width = 4;
    }
    CControl::RecalcGeometry();
    if (!m_autoSize)
        return;
    const char* measured = text ? text : GetCaption();
    int32_t width = GetClientWidth();
    int32_t height = GetClientHeight();
    // Width and height go in as the client size and come back as the size the text needs.
    MeasureControlText(this, measured ? measured : "", GetTextFlags(), width, height);
    const int32_t right = m_left + m_width;
    // The frame is kept and the client part replaced: width 100 with client 96 and text 150 gives
    // 100 + 150 - 96 = 154. The client members are stored only after both sums, which still need
    // the old client size.
    m_width = static_cast<int16_t>(m_width + width - GetClientWidth());
    m_height = static_cast<int16_t>(m_height + height - GetClientHeight());
    m_clientWidth = static_cast<int16_t>(width);
    m_clientHeight = static_cast<int16_t>(height);
    // A right-aligned label grows to the left: with left 200 and width 100 the edge is 300, so a
    // new width of 154 moves left to 146.
    if (isRightAligned(m_alignment))
        m_left = static_cast<int16_t>(right - m_width);
}

void CLabel::Paint(CCanvas* canvas, const Rect& window, const Rect& clip, int32_t mode)
{
    (void)clip, (void)mode;
    const char* caption = GetCaption();
    const bool hasCaption = caption && *caption;
    if (!hasCaption && !UsesBaseFrame())
        return;
    const char* name = GetName();
    // A borderless label gets an outline on a form that shows design outlines, unless the second
    // character of its name is an underscore. On a white background the outline is grey, as white
    // would not show.
    if (m_borderStyle == 0 && m_pForm && m_pForm->ShowsDesignOutlines() && !(name && name[0] && name[1] == '_'))
        canvas->DrawSolidBorder(window, m_backColor == kWhite ? kOutlineOnWhite : kWhite);
    if (!hasCaption)
        return;
    canvas->SetTextColor(GetForeColorRGB());
    uint32_t flags = GetTextFlags();
    int32_t width = window.right - window.left;
    int32_t height = window.bottom - window.top;
    MeasureControlText(this, caption, flags, width, height);
    Rect r = window;
    if (isRightAligned(m_alignment))
        flags |= kDtRight;
    else if (m_alignment >= 6)
        flags |= kDtCenter;
    // Spare height places the text: in a window 40 high, text of 16 leaves 24, so middle moves the
    // top down by 12 and bottom by 24. Text taller than the window stays at the top.
    const int32_t free = (window.bottom - window.top) - height;
    if (free > 0) {
        if (m_alignment % 3 == 1)
            r.top += free / 2;
        else if (m_alignment % 3 == 2)
            r.top = r.bottom - height;
    }
    // Clipping is dropped only when the text fits both ways; otherwise DrawText cuts it at the
    // rectangle.
    if (width <= window.right - window.left && height <= window.bottom - window.top)
        flags |= kDtNoClip;
    canvas->SelectFont(GetFont());
    canvas->DrawText(caption, -1, r, flags);
}
