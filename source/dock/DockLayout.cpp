// The size a dock needs for its children, and the arrangement of its flowed bars in rows and columns.
#include <algorithm>

#include "dock/CDockBase.h"
#include "dock/DockFlow.h"
#include "form/CForm.h"
#include "general/protocol/WindowTypes.h"
#include "vomos/XHeap.h"

namespace {

constexpr uint32_t kMaxAligned = 200;

// Measures the windows of a list for the flow: a dock bar by its own size computation with its frame, any
// other window by its width for its height or its height for the width.
class CBarMeasure : public CDockFlowMeasure {
public:
    // Holds a reference to the caller's list, so the list has to outlive the measure; both callers
    // keep the two on the same stack frame.
    explicit CBarMeasure(CDockBarList& bars) : m_bars(bars) {}
    void Measure(uint32_t index, int32_t availableWidth, int32_t availableHeight, bool horizontal, int32_t& width,
                 int32_t& height) override
    {
        CWindow* bar = m_bars.at(index);
        if (!bar) {
            width = height = 0;
            return;
        }
        // A nested dock is measured from the inside out: its frame comes off the offered width,
        // the rest goes through its own CalcDockSize, and the frame is added back. With 300
        // offered and a frame of 10, the contents are sized for 290. The height goes in as 0,
        // which CalcDockSize reads as not given. Docks within docks recurse through here.
        if (bar->GetType() == WindowType::DockBar) {
            auto* dock = static_cast<CDockBase*>(bar);
            width = horizontal ? availableWidth - dock->GetExtraWidth(horizontal) : 0;
            height = horizontal ? 0 : availableHeight;
            if (width < 0)
                width = 0;
            if (height < 0)
                height = 0;
            dock->CalcDockSize(width, height, horizontal, -1);
            width += dock->GetExtraWidth(horizontal);
            height += dock->GetExtraHeight(horizontal);
            return;
        }
        if (horizontal) {
            width = bar->GetWidthField();
            height = bar->GetHeight(availableWidth);
        } else {
            height = bar->GetHeightField();
            width = bar->GetWidth(height);
        }
    }

private:
    CDockBarList& m_bars;
};

} // namespace

// Both sizes are in and out. A side passed as 0 counts as not given and starts from the client
// size. The aligned children then eat into the rectangle from its edges, and what they used up
// becomes the result. A side that the children do not determine keeps its starting value.
void CDockBase::CalcDockSize(int32_t& width, int32_t& height, bool horizontal, int32_t alignment)
{
    (void)alignment;
    const bool widthGiven = width != 0;
    const bool heightGiven = height != 0;
    if (width <= 0)
        width = GetClientWidth();
    if (height <= 0)
        height = GetClientHeight();
    const int32_t W = width;
    const int32_t H = height;
    int32_t left = 0, top = 0, right = W, bottom = H;
    int32_t overflowWidth = 0, overflowHeight = 0;
    CWindow* children[kMaxAligned];
    const uint32_t count = CollectAlignedChildren(children);
    bool flowed = false;
    for (uint32_t i = 0; i < count && !flowed; ++i) {
        CWindow* child = children[i];
        switch (child->GetAlignment()) {
        case 1:
        case 5:
            top += child->GetHeight(right - left);
            // The remaining space never turns negative; what does not fit is gathered apart and
            // added at the end. In a height of 20, a top child of 30 leaves top at 20 and an
            // overflow of 10, so the result is 30.
            if (top > bottom) {
                overflowHeight += top - bottom;
                top = bottom;
            }
            break;
        case 2:
        case 6:
            bottom -= child->GetHeight(right - left);
            if (bottom < top) {
                overflowHeight += top - bottom;
                bottom = top;
            }
            break;
        case 3:
            left += child->GetWidth(bottom - top);
            if (left > right) {
                overflowWidth += left - right;
                left = right;
            }
            break;
        case 4:
            right -= child->GetWidth(bottom - top);
            if (right < left) {
                overflowWidth += left - right;
                right = left;
            }
            break;
        // A fill child takes all that is left, so neither side can shrink below the starting size
        // in the tests after the loop.
        case 9:
        case 10:
            left = right;
            top = bottom;
            break;
        // The first flowed child ends the walk, because the flow below lays out the bars together
        // in the space that remains. Without any space left the walk ends as well, but the size
        // then comes from the edge children alone.
        case 11:
            if (left != right && top != bottom)
                flowed = true;
            else
                i = count;
            break;
        default:
            break;
        }
    }
    if (!flowed) {
        // The height shrinks to the used strips when nothing was cut off at the left or right.
        // With a client area of 300 by 200 and one top child of 30, top is 30 and bottom 200, so
        // the height becomes 200 - 170 = 30, and the width stays 300.
        if (count > 0 && top < bottom && left == 0 && right == W)
            height = H - (bottom - top);
        if (count > 0 && left < right && top == 0 && bottom == H)
            width = W - (right - left);
        if (height == 0 || count == 0)
            height = GetClientHeight();
        if (count == 0 || width == 0)
            width = GetClientWidth();
        height += overflowHeight;
        width += overflowWidth;
        return;
    }
    CDockBarList bars;
    CollectChildBars(bars, horizontal);
    DockFlowInput input;
    input.horizontal = horizontal;
    input.gapX = m_autoSpacingX;
    input.gapY = m_autoSpacingY;
    // A side that the caller did not give goes to the flow as 0, not as the client size that stood
    // in for it above.
    input.availableWidth = widthGiven ? right - left : 0;
    input.availableHeight = heightGiven ? bottom - top : 0;
    // Half a gap is held back here for the far edge and added again to the size after the flow.
    if (horizontal && input.availableWidth > 0)
        input.availableWidth -= m_autoSpacingX / 2;
    if (!horizontal && input.availableHeight > 0)
        input.availableHeight -= m_autoSpacingY / 2;
    CBarMeasure measure(bars);
    // Without an array for the places the flow just measures; ArrangeChildren runs the same flow
    // with one.
    const DockFlowResult flow = FlowDockBars(bars.count(), input, measure, nullptr);
    // The strips above and below the flow are added to its extent. With H = 200, a top strip of
    // 30, a flow reaching 48 and a vertical gap of 4, the height is 200 - 200 + 30 + 48 + 2 = 80.
    if (top < bottom && left == 0 && right == W)
        height = H - bottom + top + flow.largestBottom + m_autoSpacingY / 2;
    if (left < right && top == 0 && bottom == H)
        width = W - right + left + flow.largestRight + m_autoSpacingX / 2;
    if (height == 0)
        height = GetClientHeight();
    if (width == 0)
        width = GetClientWidth();
    height += overflowHeight;
    width += overflowWidth;
}

void CDockBase::ArrangeChildren(const Rect& area)
{
    CForm* form = GetDockForm();
    if ((form && form->GetLoadState() == FORM_UNLOADING) || m_loading || !GetFirstCreated())
        return;
    const bool horizontal = IsHorizontal();
    DockFlowInput input;
    input.horizontal = horizontal;
    input.gapX = m_autoSpacingX;
    input.gapY = m_autoSpacingY;
    if (horizontal)
        input.availableWidth = area.right - area.left - m_autoSpacingX / 2;
    else
        input.availableHeight = area.bottom - area.top - m_autoSpacingY / 2;
    CDockBarList bars;
    CollectChildBars(bars, horizontal);
    const uint32_t count = bars.count();
    if (count == 0)
        return;
    Rect* placed = static_cast<Rect*>(vosPrivateHeap().alloc(sizeof(Rect) * count));
    if (!placed)
        return;
    CBarMeasure measure(bars);
    FlowDockBars(count, input, measure, placed);
    if (GetType() == WindowType::DockContainer && !(form && form->IsFormDock())) {
        // Bars the user dragged along a row keep their places as long as they do not overlap the next.
        const int32_t extent = horizontal ? area.right - area.left : area.bottom - area.top;
        // The pass runs from the last bar to the first, so limit is the start of the bar after it,
        // or the end of the area for the last one in a row. With an extent of 400, a bar of 100
        // dragged to 250 stays there; one of 100 before it, dragged to 180, is pushed back to 250
        // - 100 = 150.
        int32_t limit = extent;
        int32_t line = INT32_MIN;
        for (uint32_t k = count; k-- > 0;) {
            CWindow* bar = bars.at(k);
            Rect& r = placed[k];
            const int32_t rowKey = horizontal ? r.top : r.left;
            // A new row or column starts again with the full extent, as its bars cannot collide
            // with those of the row handled before.
            if (rowKey != line) {
                line = rowKey;
                limit = extent;
            }
            const int32_t current = horizontal ? bar->GetLeft() - area.left : bar->GetTop() - area.top;
            const int32_t flowedAt = horizontal ? r.left : r.top;
            if (current <= flowedAt)
                break;
            const int32_t size = horizontal ? r.right - r.left : r.bottom - r.top;
            int32_t at = std::min(current, limit - size);
            if (at < 0)
                at = 0;
            if (horizontal) {
                r.right = at + size;
                r.left = at;
            } else {
                r.bottom = at + size;
                r.top = at;
            }
            limit = at;
        }
    }
    for (uint32_t k = 0; k < count; ++k) {
        CWindow* bar = bars.at(k);
        const Rect& r = placed[k];
        const int32_t x = area.left + r.left;
        const int32_t y = area.top + r.top;
        // The places are relative to the area. A bar already in place is left alone, so repeating
        // an unchanged layout moves no window.
        if (bar->GetLeft() != x || bar->GetTop() != y || bar->GetWidthField() != r.right - r.left ||
            bar->GetHeightField() != r.bottom - r.top)
            bar->SetWindowPos(x, y, r.right - r.left, r.bottom - r.top, 0, 0);
    }
    vosPrivateHeap().free(placed);
}
