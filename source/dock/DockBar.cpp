// The dock bar's record, the alignment it gives its children, its resize-bar mode, its size, and the order
// in which it flows its bars.
#include "dock/CDockBar.h"

#include "controlbase/FormDefinition.h"
#include "general/protocol/WindowTypes.h"

namespace {

// The bar's part of the definition record (107 bytes).
constexpr uint32_t kAutoSpacingXAt = 90;        // u16
constexpr uint32_t kAutoSpacingYAt = 92;        // u16
constexpr uint32_t kBorderHeightBottomAt = 94;  // u16
constexpr uint32_t kBorderHeightTopAt = 96;     // u16
constexpr uint32_t kBorderWidthLeftAt = 98;     // u16
constexpr uint32_t kBorderWidthRightAt = 100;   // u16
constexpr uint32_t kAlignChildrenAt = 102;      // u8
constexpr uint32_t kAlignContainerAt = 103;     // u8
constexpr uint32_t kDrawGripAt = 104;           // u8
constexpr uint32_t kFloatingStyleAt = 105;      // u8
constexpr uint32_t kShowResizeBarAt = 106;      // u8, copied unchanged

} // namespace

uint32_t CDockBar::GetType() const
{
    return WindowType::DockBar;
}

uint32_t CDockBar::ApplyDefinition(const uint8_t* record, uint32_t loadLevel)
{
    // The base class takes its part of the record first, and its result is handed back unchanged.
    const uint32_t style = CControl::ApplyDefinition(record, loadLevel);
    m_autoSpacingX = FormDefLoad16(record + kAutoSpacingXAt);
    m_autoSpacingY = FormDefLoad16(record + kAutoSpacingYAt);
    // The four borders are signed, so a stored 0xFFFF becomes -1. The spacings above are kept
    // unsigned.
    m_borderHeightBottom = static_cast<int16_t>(FormDefLoad16(record + kBorderHeightBottomAt));
    m_borderHeightTop = static_cast<int16_t>(FormDefLoad16(record + kBorderHeightTopAt));
    m_borderWidthLeft = static_cast<int16_t>(FormDefLoad16(record + kBorderWidthLeftAt));
    m_borderWidthRight = static_cast<int16_t>(FormDefLoad16(record + kBorderWidthRightAt));
    m_alignChildren = record[kAlignChildrenAt];
    m_alignContainer = record[kAlignContainerAt];
    m_drawGrip = record[kDrawGripAt];
    m_floatingStyle = record[kFloatingStyleAt];
    m_showResizeBar = record[kShowResizeBarAt] != 0;
    return style;
}

// Translates the stored setting into the numbers used for alignment codes. CDockBase::GetAlignment
// compares a parent container's answer with 11 to recognise children that flow.
int32_t CDockBar::GetDockKind()
{
    switch (m_alignChildren) {
    case 1:
        return 9;
    case 2:
        return 10;
    case 3:
        return 11;
    default:
        return 0;
    }
}

// A bar that flows its children (setting 3) is aligned in neither direction. Otherwise codes 3, 4,
// 9 and 10 govern the width, while the height below is also governed by 1 and 2.
bool CDockBar::IsWidthAligned()
{
    if (m_alignChildren == 3)
        return false;
    const int32_t code = GetAlignment();
    return code == 3 || code == 4 || code == 9 || code == 10;
}

bool CDockBar::IsHeightAligned()
{
    if (m_alignChildren == 3)
        return false;
    const int32_t code = GetAlignment();
    return (code >= 1 && code <= 4) || code == 9 || code == 10;
}

// Answers whether the resize bar's state changed. Modes 1 and 3 show it only if the definition or
// property allows it, 0 and 2 hide it, and any other mode leaves it as it was.
bool CDockBar::SetDockMode(int32_t mode)
{
    const bool before = m_resizeBarActive;
    if (m_alignChildren == 3)
        m_resizeBarActive = false;
    else if (mode == 0 || mode == 2)
        m_resizeBarActive = false;
    else if (mode == 1 || mode == 3)
        m_resizeBarActive = m_showResizeBar;
    return before != m_resizeBarActive;
}

void CDockBar::CalcDockSize(int32_t& width, int32_t& height, bool horizontal, int32_t alignment)
{
    if (m_alignChildren == 3) {
        CDockBase::CalcDockSize(width, height, horizontal, alignment);
        return;
    }
    width = GetClientWidth();
    height = GetClientHeight();
    // With no target side, or a bar without an alignment of its own, the client size stands.
    if (alignment == -1 || m_alignContainer == 0)
        return;
    // A square bar counts as not wide. The two tests below keep the size of a bar whose shape
    // already runs against its own alignment.
    const bool wide = width > height;
    if (wide && (m_alignContainer == 3 || m_alignContainer == 4))
        return;
    if (!wide && (m_alignContainer == 1 || m_alignContainer == 2))
        return;
    // The sides are exchanged when the target runs across the bar's length: a bar of 300 by 40
    // going to side 3 becomes 40 by 300.
    const bool across = wide ? alignment == 3 || alignment == 4 : alignment == 1 || alignment == 2;
    if (across) {
        const int32_t swap = width;
        width = height;
        height = swap;
    }
}

// Inserts each visible child with alignment 11 by tab index, so the list stays sorted throughout.
// Positions count from 1.
void CDockBar::CollectChildBars(CDockBarList& list, bool horizontal)
{
    (void)horizontal;
    for (CWindow* child = GetFirstCreated(); child; child = child->GetNextCreated()) {
        if (!child->IsVisible() || child->GetAlignment() != 11)
            continue;
        // Windows that are not controls have no tab index and sort as 0.
        const int32_t index = child->IsControlWindow() ? static_cast<CControl*>(child)->GetTabIndex() : 0;
        uint32_t at = 1;
        for (; at <= list.count(); ++at) {
            CWindow* listed = list.atGet(at);
            const int32_t listedIndex = listed->IsControlWindow() ? static_cast<CControl*>(listed)->GetTabIndex() : 0;
            // Stopping at an equal index puts the later child before the earlier one: children
            // created with indices 2, 1, 2 end up as second, third, first.
            if (listedIndex >= index)
                break;
        }
        // When no listed index is large enough, at has run to count() + 1 and the child is
        // appended.
        list.insertAt(child, at);
    }
}
