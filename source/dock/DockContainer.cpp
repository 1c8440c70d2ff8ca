// The dock container's record, its resize-bar mode and size, and the order of its bars by where they lie.
#include "dock/CDockContainer.h"

#include "controlbase/FormDefinition.h"
#include "general/protocol/WindowTypes.h"

namespace {

// The container's part of the definition record (104 bytes).
constexpr uint32_t kAllowDockingAt = 90;        // u16
constexpr uint32_t kBorderHeightBottomAt = 92;  // u16
constexpr uint32_t kBorderHeightTopAt = 94;     // u16
constexpr uint32_t kBorderWidthLeftAt = 96;     // u16
constexpr uint32_t kBorderWidthRightAt = 98;    // u16
// These four fields are single bytes, so they fill offsets 100 to 103 and end the 104-byte record.
constexpr uint32_t kAlignContainerAt = 100;     // u8
constexpr uint32_t kDrawGripAt = 101;           // u8
constexpr uint32_t kFloatingStyleAt = 102;      // u8
constexpr uint32_t kShowResizeBarAt = 103;      // u8

struct Edges {
    int32_t left, top, right, bottom;
};

// Right and bottom are exclusive: a bar at left 10 with width 30 ends at 40, where a touching
// neighbour begins. The comparisons in goesBefore count such touching bars as apart.
Edges edgesOf(const CWindow* w)
{
    return Edges{w->GetLeft(), w->GetTop(), w->GetLeft() + w->GetWidthField(), w->GetTop() + w->GetHeightField()};
}

// Whether bar n goes before bar b in a horizontal flow (rows from the top, left to right); a vertical flow
// asks the same with x and y exchanged.
bool goesBefore(const Edges& n, const Edges& b, bool acrossFlow)
{
    // A bar that ends before b starts goes first even when it lies lower, because the flow runs
    // across the container's own direction.
    if (acrossFlow && n.right <= b.left)
        return true;
    // Here n lies wholly above b: with n from 0 to 20 and b from 20 to 40, n is in the earlier
    // row.
    if (n.top < b.bottom && b.top >= n.bottom)
        return true;
    // Bars that overlap in height share a row, so the left edge decides. The test is strict: on
    // equal left edges the bar already in the list stays in front.
    return n.top < b.bottom && b.top < n.bottom && n.left < b.left;
}

// Exchanging x and y turns columns into rows, so that goesBefore needs only one set of rules for
// both flows.
Edges transposed(const Edges& e)
{
    return Edges{e.top, e.left, e.bottom, e.right};
}

} // namespace

CDockContainer::CDockContainer()
{
    m_autoSpacingX = 0;
    m_autoSpacingY = 0;
}

uint32_t CDockContainer::GetType() const
{
    return WindowType::DockContainer;
}

// The base class reads its own part of the record first, and its style is handed back unchanged.
// The four margins are signed 16-bit values, so 0xFFFF is read as -1.
uint32_t CDockContainer::ApplyDefinition(const uint8_t* record, uint32_t loadLevel)
{
    const uint32_t style = CControl::ApplyDefinition(record, loadLevel);
    m_allowDocking = FormDefLoad16(record + kAllowDockingAt);
    m_borderHeightBottom = static_cast<int16_t>(FormDefLoad16(record + kBorderHeightBottomAt));
    m_borderHeightTop = static_cast<int16_t>(FormDefLoad16(record + kBorderHeightTopAt));
    m_borderWidthLeft = static_cast<int16_t>(FormDefLoad16(record + kBorderWidthLeftAt));
    m_borderWidthRight = static_cast<int16_t>(FormDefLoad16(record + kBorderWidthRightAt));
    m_alignContainer = record[kAlignContainerAt];
    m_drawGrip = record[kDrawGripAt];
    m_floatingStyle = record[kFloatingStyleAt];
    m_showResizeBar = record[kShowResizeBarAt] != 0;
    return style;
}

// This looks at the container's alignment within its parent, not at m_alignContainer, which uses
// another set of codes.
bool CDockContainer::IsWidthAligned()
{
    const int32_t code = GetAlignment();
    return code == 4 || code == 9 || code == 10;
}

bool CDockContainer::IsHeightAligned()
{
    const int32_t code = GetAlignment();
    return (code >= 2 && code <= 4) || code == 9 || code == 10;
}

// The bar can be active only for the fill codes 5 and 6, and only if the record asked for it. A
// mode outside 0 to 3 leaves the state alone there, while any other align code switches the bar
// off. The result is true only if the state changed.
bool CDockContainer::SetDockMode(int32_t mode)
{
    const bool before = m_resizeBarActive;
    if (m_alignContainer == 5 || m_alignContainer == 6) {
        if (mode == 1 || mode == 3)
            m_resizeBarActive = m_showResizeBar;
        else if (mode == 0 || mode == 2)
            m_resizeBarActive = false;
    } else {
        m_resizeBarActive = false;
    }
    return before != m_resizeBarActive;
}

void CDockContainer::CalcDockSize(int32_t& width, int32_t& height, bool horizontal, int32_t alignment)
{
    // An alignment of -1 stands for the container's own code.
    const int32_t code = alignment == -1 ? m_alignContainer : alignment;
    // A filling container has no flow to measure: both incoming sizes are overwritten with the
    // present client size.
    if (code == 5 || code == 6) {
        width = GetClientWidth();
        height = GetClientHeight();
        return;
    }
    CDockBase::CalcDockSize(width, height, horizontal, alignment);
}

// This is an insertion sort by position: each visible child with alignment 11 goes in front of the
// first listed bar it precedes, or at the end. List positions count from 1.
void CDockContainer::CollectChildBars(CDockBarList& list, bool horizontal)
{
    const bool ownHorizontal = IsHorizontal();
    // Rule (a) applies when the flow runs across the container's own orientation.
    const bool acrossFlow = horizontal ? !ownHorizontal : ownHorizontal;
    uint32_t collected = 0;
    for (CWindow* child = GetFirstCreated(); child; child = child->GetNextCreated()) {
        if (!child->IsVisible() || child->GetAlignment() != 11)
            continue;
        const Edges n = horizontal ? edgesOf(child) : transposed(edgesOf(child));
        uint32_t at = 1;
        for (; at <= list.count(); ++at) {
            const Edges b = horizontal ? edgesOf(list.atGet(at)) : transposed(edgesOf(list.atGet(at)));
            if (goesBefore(n, b, acrossFlow))
                break;
        }
        list.insertAt(child, at);
        ++collected;
    }
    // The order kept in m_barOrder replaces the one by position only if it has as many entries as
    // bars were collected. With four kept and three visible, the order by position stands.
    if (collected == 0 || m_barOrder.count() != collected)
        return;
    while (list.count() > 0)
        list.removeAt(list.count());
    for (uint32_t k = 1; k <= m_barOrder.count(); ++k)
        list.insertAt(m_barOrder.atGet(k), k);
}
