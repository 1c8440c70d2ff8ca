// The frame and the status line: their part of the definition record, their properties, and the answers
// the form's aligner asks of them.
#include "control/CFrame.h"

#include "ControlText.h"
#include "applic/PropertyTable.h"
#include "cfont/CFont.h"
#include "controlbase/FormDefinition.h"
#include "general/protocol/Properties.h"
#include "general/protocol/WindowTypes.h"
#include "skins/CSkinControl.h"

namespace {

// Both records start alike; from 102 the frame's and the status line's fields differ.
constexpr uint32_t kBevelColorAt = 90;
constexpr uint32_t kBevelShadowColorAt = 94;
constexpr uint32_t kBoundaryColorAt = 98;

// Byte offsets into the definition record. The two tables below fill this struct by position, so a
// member added or moved here must be added or moved in both.
struct FrameOffsets {
    uint32_t alignment, autoSize, alignChildren, alignContainer, bevelInner, bevelInnerWidth, bevelOuter,
        bevelOuterWidth, boundaryBrush, boundaryWidth, clipControls, transparent, wordWrap;
};
// Marks a field that a record does not have. Zero can serve because the real offsets in both
// tables start above 100.
constexpr uint32_t kNone = 0;
constexpr FrameOffsets kFrameAt{106, kNone, 104, 105, 107, 108, 109, 110, 111, 112, 113, 114, 115};
constexpr FrameOffsets kStatusLineAt{102, 103, kNone, kNone, 104, 105, 106, 107, 108, 109, 110, kNone, 111};

// The status line's record has no such field, so it gets this value at every load. With the code
// base of 4 it becomes alignment code 6, one of the codes IsWidthAligned accepts.
constexpr uint8_t kStatusLineAlignContainer = 2;
constexpr int32_t kDockAlignChildrenFirst = 7;
constexpr int32_t kDockAlignChildrenSecond = 10;
constexpr int32_t kDockAutoSize = 11;
// Container alignments 1 to 6 are reported as codes 5 to 10, which is why SetAlignment turns 9 and
// 10 back into 5 and 6.
constexpr int32_t kAlignContainerCodeBase = 4;
constexpr uint32_t kDtWordBreak = 0x10;

bool isFrameType(uint32_t type)
{
    return type == WindowType::Frame || type == WindowType::StatusLine;
}

// The thickness of one side's line. The 2 for styles 2 and 3 must agree with the inset
// PaintNonClient makes after drawing the edge.
int32_t borderLineWidth(uint8_t style)
{
    if (style == 1)
        return 1;
    return style == 2 || style == 3 ? 2 : 0;
}

} // namespace

// One class serves both controls; isFrame picks the defaults here and later the type, the record
// layout and whether GetHeight calculates anything.
CFrame::CFrame(bool isFrame)
    : m_alignContainer(isFrame ? 0 : kStatusLineAlignContainer), m_bevelInnerWidth(isFrame ? 4 : 1),
      m_bevelOuterWidth(isFrame ? 4 : 1), m_boundaryBrush(isFrame ? 1 : 0), m_boundaryWidth(isFrame ? 4 : 1),
      m_autoSize(!isFrame), m_isFrame(isFrame)
{
    // The border style is inherited, so it is assigned in the body and not in the initialiser
    // list.
    m_borderStyle = 1;
}

uint32_t CFrame::GetType() const
{
    return m_isFrame ? WindowType::Frame : WindowType::StatusLine;
}

uint32_t CFrame::ApplyDefinition(const uint8_t* record, uint32_t loadLevel)
{
    // The base class reads its part first, and its style is handed back unchanged.
    const uint32_t style = CControl::ApplyDefinition(record, loadLevel);
    const FrameOffsets& at = m_isFrame ? kFrameAt : kStatusLineAt;
    m_bevelColor = FormDefLoad32(record + kBevelColorAt);
    m_bevelShadowColor = FormDefLoad32(record + kBevelShadowColorAt);
    m_boundaryColor = FormDefLoad32(record + kBoundaryColorAt);
    m_alignment = record[at.alignment];
    // A frame's record has no such field, so the constructor's false stays in force.
    if (at.autoSize != kNone)
        m_autoSize = record[at.autoSize] != 0;
    if (at.alignChildren != kNone)
        m_alignChildren = record[at.alignChildren];
    m_alignContainer = at.alignContainer != kNone ? record[at.alignContainer] : kStatusLineAlignContainer;
    m_bevelInner = record[at.bevelInner];
    m_bevelInnerWidth = record[at.bevelInnerWidth];
    m_bevelOuter = record[at.bevelOuter];
    m_bevelOuterWidth = record[at.bevelOuterWidth];
    m_boundaryBrush = record[at.boundaryBrush];
    m_boundaryWidth = record[at.boundaryWidth];
    // This flag and the transparent one are only ever switched on here; a zero byte leaves the
    // earlier value standing.
    if (record[at.clipControls] != 0)
        m_clipControls = true;
    if (at.transparent != kNone && record[at.transparent] != 0)
        m_transparent = true;
    m_wordWrap = record[at.wordWrap] != 0;
    return style;
}

// Decides who draws the border, and so which widths count in the geometry and in GetHeight. The
// frame draws its own without a skin, when the skin has a border but the frame has style 0, or
// when the frame has style 1 and the skin style 2. Otherwise the skin's border is used.
bool CFrame::HasOwnBorder()
{
    const CSkinControl* skin = GetSkin();
    if (!skin)
        return true;
    return (skin->m_borderStyle != 0 && m_borderStyle == 0) || (m_borderStyle == 1 && skin->m_borderStyle == 2);
}

// The width on one side. A bevel's width counts only while that bevel is on, but the boundary
// always counts: inner bevel on with 4, outer off with 4 and boundary 3 give 7.
int32_t CFrame::OwnBorderWidth() const
{
    return (m_bevelInner != 0 ? m_bevelInnerWidth : 0) + (m_bevelOuter != 0 ? m_bevelOuterWidth : 0) +
           m_boundaryWidth;
}

void CFrame::RecalcGeometry()
{
    // The base class must set the client area first, because the own border is then cut out of its
    // result.
    CControl::RecalcGeometry();
    const int32_t b = OwnBorderWidth();
    if (!HasOwnBorder() || b <= 0)
        return;
    // A negative size counts as 0 before the border is taken off, but the result may still fall
    // below 0: a width of 10 with a border of 7 gives -4.
    const int32_t width = m_clientWidth < 0 ? 0 : m_clientWidth;
    const int32_t height = m_clientHeight < 0 ? 0 : m_clientHeight;
    m_clientX = static_cast<int16_t>(m_clientX + b);
    m_clientY = static_cast<int16_t>(m_clientY + b);
    m_clientWidth = static_cast<int16_t>(width - 2 * b);
    m_clientHeight = static_cast<int16_t>(height - 2 * b);
}

void CFrame::AdjustClientRect(Rect& rect)
{
    CControl::AdjustClientRect(rect);
    if (!HasOwnBorder())
        return;
    const int32_t outer = m_bevelOuter != 0 ? m_bevelOuterWidth : 0;
    const int32_t inner = m_bevelInner != 0 ? m_bevelInnerWidth : 0;
    // The same sum as OwnBorderWidth; the two must stay equal, or this rectangle and the client
    // area would drift apart.
    const int32_t b = outer + m_boundaryWidth + inner;
    rect = Rect{rect.left + b, rect.top + b, rect.right - b, rect.bottom - b};
}

// An alignment of the children wins over automatic size, so a frame with both reports 7 or 10 and
// not 11.
int32_t CFrame::GetDockKind()
{
    if (m_alignChildren == 1)
        return kDockAlignChildrenFirst;
    if (m_alignChildren == 2)
        return kDockAlignChildrenSecond;
    return m_autoSize ? kDockAutoSize : 0;
}

int32_t CFrame::GetAlignment()
{
    // Inside a table cell, or while lent to a table, the control reports no alignment, whatever
    // its own setting is.
    if (IsCellControl() || IsLentToTable())
        return 0;
    if (m_alignContainer != 0)
        return m_alignContainer + kAlignContainerCodeBase;
    return CControl::GetAlignment();
}

// Takes only the codes 9 and 10 and ignores the rest. SetAlignContainer calls it on siblings to
// bring them to the same code.
void CFrame::SetAlignment(int32_t code)
{
    if (code == 9)
        m_alignContainer = 5;
    else if (code == 10)
        m_alignContainer = 6;
}

bool CFrame::IsWidthAligned()
{
    const int32_t code = GetAlignment();
    // These codes come from container alignments 2, 5 and 6, unless the base class itself reports
    // one of them.
    return code == 6 || code == 9 || code == 10;
}

bool CFrame::IsHeightAligned()
{
    return IsWidthAligned();
}

// A frame keeps the height it has. For a status line the height is worked out for the given width,
// because a wrapped caption grows taller as the line gets narrower.
int32_t CFrame::GetHeight(int32_t width)
{
    if (m_isFrame)
        return m_height;
    int32_t border = 0;
    int32_t borderWidth = 0;
    const CSkinControl* skin = GetSkin();
    if (HasOwnBorder()) {
        // Both sides count: border style 2 with an own width of 1 gives 2 * (2 + 1) = 6.
        border = 2 * (borderLineWidth(m_borderStyle) + OwnBorderWidth());
        borderWidth = border;
    } else {
        // The skin cannot be null here, since HasOwnBorder answers true when there is none.
        border = skin->GetTopBorderHeight() + skin->GetBottomBorderHeight();
        borderWidth = skin->GetLeftBorderWidth() + skin->GetRightBorderWidth();
    }
    int32_t content = m_clientHeight < 0 ? 0 : m_clientHeight;
    // With automatic size the content is as high as the taller of the caption and the highest
    // visible child. Without it the present client height is kept.
    if (m_autoSize) {
        content = 0;
        const char* caption = GetCaption();
        if (caption && *caption) {
            int32_t textWidth = width - borderWidth;
            int32_t textHeight = 0;
            MeasureControlText(this, caption, m_wordWrap ? kDtWordBreak : 0, textWidth, textHeight);
            content = textHeight;
        }
        for (CWindow* child = GetTopChild(); child; child = child->GetNextLower()) {
            // Only the child's height counts, not its top; ArrangeChildren later moves up a child
            // that sticks out below.
            if (child->IsVisible() && child->GetHeightField() > content)
                content = child->GetHeightField();
        }
    }
    return border + content;
}

// Tells by how much two neighbouring frames may overlap so that their borders look like one. Both
// must be aligned in the container.
int32_t CFrame::GetSharedBorderWidth(CWindow* other)
{
    if (!other || !isFrameType(other->GetType()))
        return 0;
    // The cast rests on the type test above, as both types are the ones CFrame::GetType reports.
    auto* frame = static_cast<CFrame*>(other);
    if (m_alignContainer == 0 || frame->m_alignContainer == 0)
        return 0;
    if (m_borderStyle == 1 && frame->m_borderStyle == 1)
        return 1;
    const bool bare = m_borderStyle == 0 && frame->m_borderStyle == 0 && m_bevelOuter == 0 && frame->m_bevelOuter == 0;
    // Without border lines, boundaries merge only if colour and brush match, and then by the
    // thinner one: widths 4 and 1 share 1.
    if (!bare || m_boundaryColor != frame->m_boundaryColor || m_boundaryBrush != frame->m_boundaryBrush)
        return 0;
    return m_boundaryWidth < frame->m_boundaryWidth ? m_boundaryWidth : frame->m_boundaryWidth;
}

// Pushes visible children back inside the client area of a control with automatic size, without
// changing their sizes.
void CFrame::ArrangeChildren(const Rect& area)
{
    (void)area;
    if (!m_autoSize)
        return;
    const int32_t width = GetClientWidth();
    const int32_t height = GetClientHeight();
    for (CWindow* child = GetTopChild(); child; child = child->GetNextLower()) {
        if (!child->IsVisible())
            continue;
        int32_t left = child->GetLeft();
        int32_t top = child->GetTop();
        const int32_t w = child->GetWidthField();
        const int32_t h = child->GetHeightField();
        if (left + w > width)
            left = width - w;
        if (top + h > height)
            top = height - h;
        // This comes after the right and bottom limits, so a child larger than the area starts at
        // 0: a width of 120 in 100 gives -20, then 0.
        left = left < 0 ? 0 : left;
        top = top < 0 ? 0 : top;
        // A child that already fits is left alone and so keeps its relative vertical setting.
        if (left == child->GetLeft() && top == child->GetTop())
            continue;
        // Every child of a frame is a control of its form.
        static_cast<CControl*>(child)->ClearRelativeVertical();
        child->SetWindowPos(left, top, w, h, SWP_NOSIZE | SWP_NOZORDER, 0);
    }
}

void CFrame::SetFont(CFont* font)
{
    const CFont* before = GetOwnFont();
    CControl::SetFont(font);
    // Repaints only if the control's own font really became another one. The realignment below
    // does not depend on that.
    if (GetOwnFont() != before)
        Invalidate();
    if (m_autoSize)
        RealignContainer();
}

// The step run after a change of caption, word wrap or automatic size. Without automatic size none
// of these alters the height, so nothing is realigned.
void CFrame::Relayout()
{
    if (m_autoSize)
        RealignContainer();
}

void CFrame::SetAlignChildren(int32_t code)
{
    m_alignChildren = static_cast<uint8_t>(code);
    if (code != 0)
        RealignContainer();
}

void CFrame::SetAlignContainer(int32_t code)
{
    // Must be stored before GetAlignment is called below, which works out its code from this
    // field.
    m_alignContainer = static_cast<uint8_t>(code);
    CWindow* parent = GetParent();
    if ((code == 5 || code == 6) && parent) {
        const int32_t mine = GetAlignment();
        for (CWindow* sibling = parent->GetTopChild(); sibling; sibling = sibling->GetNextLower()) {
            if (sibling == this)
                continue;
            const int32_t theirs = sibling->GetAlignment();
            // Siblings that report 9 or 10 are brought to this control's code, so that the two
            // kinds do not stand side by side: setting 5 here passes on 9.
            if (theirs == 9 || theirs == 10)
                sibling->SetAlignment(mine);
        }
    }
    // With 0 the control has given up its place, so the parent is asked to arrange what it holds
    // again.
    if (code != 0)
        RealignContainer();
    else if (parent)
        parent->RealignContainer();
}

uint32_t CFrame::SetProperty(uint32_t property, DskParam* value)
{
    using Row = PropertyRow<CFrame>;
    constexpr uint8_t kWhole = kPropertyRepaintFrame;
    // Values that enter OwnBorderWidth run FrameChanged afterwards, because the client area moves
    // with them. Colours and the brush change only the look and need just a repaint. The two
    // alignments go through setters, since storing the byte alone would realign nothing.
    static constexpr Row kRows[] = {
        {.number = FrameProperty::Alignment, .kind = PropertyKind::Integer, .low = 0, .high = 8,
         .byte = &CFrame::m_alignment, .effects = kPropertyRepaint},
        {.number = FrameProperty::BevelColor, .kind = PropertyKind::Integer, .word = &CFrame::m_bevelColor,
         .effects = kWhole},
        {.number = FrameProperty::BevelInner, .kind = PropertyKind::Integer, .low = 0, .high = 2,
         .byte = &CFrame::m_bevelInner, .after = &CFrame::FrameChanged},
        {.number = FrameProperty::BevelInnerWidth, .kind = PropertyKind::Integer, .low = 0, .high = 50,
         .byte = &CFrame::m_bevelInnerWidth, .after = &CFrame::FrameChanged},
        {.number = FrameProperty::BevelOuter, .kind = PropertyKind::Integer, .low = 0, .high = 2,
         .byte = &CFrame::m_bevelOuter, .after = &CFrame::FrameChanged},
        {.number = FrameProperty::BevelOuterWidth, .kind = PropertyKind::Integer, .low = 0, .high = 50,
         .byte = &CFrame::m_bevelOuterWidth, .after = &CFrame::FrameChanged},
        {.number = FrameProperty::BevelShadowColor, .kind = PropertyKind::Integer,
         .word = &CFrame::m_bevelShadowColor, .effects = kWhole},
        {.number = FrameProperty::BoundaryBrush, .kind = PropertyKind::Integer, .low = 0, .high = 1,
         .byte = &CFrame::m_boundaryBrush, .effects = kWhole},
        {.number = FrameProperty::BoundaryColor, .kind = PropertyKind::Integer, .word = &CFrame::m_boundaryColor,
         .effects = kWhole},
        {.number = FrameProperty::BoundaryWidth, .kind = PropertyKind::Integer, .low = 0, .high = 50,
         .byte = &CFrame::m_boundaryWidth, .after = &CFrame::FrameChanged},
        {.number = FrameProperty::Caption, .kind = PropertyKind::Text, .setText = &CFrame::SetText,
         .effects = kPropertyRepaint | kPropertyAlways, .after = &CFrame::Relayout},
        {.number = FrameProperty::WordWrap, .kind = PropertyKind::Boolean, .flag = &CFrame::m_wordWrap,
         .effects = kPropertyRepaint, .after = &CFrame::Relayout},
        {.number = FrameProperty::AlignChildren, .kind = PropertyKind::Integer, .low = 0, .high = 2,
         .setNumber = &CFrame::SetAlignChildren},
        {.number = FrameProperty::AlignContainer, .kind = PropertyKind::Integer, .low = 0, .high = 6,
         .setNumber = &CFrame::SetAlignContainer},
        {.number = FrameProperty::AutoSize, .kind = PropertyKind::Boolean, .flag = &CFrame::m_autoSize,
         .after = &CFrame::Relayout},
    };
    // Handled ahead of the table because the mask is kept in 16 bits; higher bits of the number
    // are dropped.
    if (property == WindowProperty::AllowDocking) {
        int32_t mask = 0;
        if (const VRESULT read = CommandInteger(value, 0, &mask); read != VR_OK)
            return read;
        m_allowDocking = static_cast<uint16_t>(mask);
        return VR_OK;
    }
    if (const Row* row = FindPropertyRow(kRows, property))
        return ApplyPropertyRow(*this, *row, value);
    return CControl::SetProperty(property, value);
}
