// The window's side of its own scroll bars: the records, positions and rectangles, the client area they
// take, the wheel, and moving the content.
#include "applic/CApplication.h"
#include "guiObjects/RectOps.h"
#include "window/CWindow.h"
#include "window/CWindowScrollBar.h"
#include "window/FormServices.h"
#include "window/WindowPeers.h"
#include "general/protocol/WindowTypes.h"

namespace {

// The code that HandleScroll treats as a jump to the given position.
constexpr int32_t SB_THUMBTRACK = 5;

bool isShown(const CWindowScrollBar* bar)
{
    return bar && bar->m_shown;
}

// The new position of a bar at p that brings the span [low, high) into [0, extent), or p when it shows.
int32_t positionShowing(int32_t p, int32_t low, int32_t high, int32_t extent, bool keepTable)
{
    // With p 50 and extent 100, a span [-20, 10) gives 30, and [80, 130) gives 80, just enough to
    // bring in its end. A span too long to fit, such as [80, 230), gives 130 and puts its start at
    // the edge. One that starts at 0 is left alone however long it is. The result is not held to
    // the bar's range here.
    if (low < 0)
        return keepTable ? p : p + low;
    if (low >= 1 && high > extent)
        return high - low < extent ? p + high - extent : p + low;
    return p;
}

// The width of a vertical or height of a horizontal bar: as the window's form (its skin) draws it, else the
// plain size.
int32_t barSize(CWindow* window, bool vertical)
{
    CWindow* form = window->GetForm();
    const int32_t size = form ? FormServices().ScrollBarSize(form, vertical) : 0;
    // Zero or less from the form's skin counts as no answer.
    return size > 0 ? size : SCROLL_BAR_SIZE;
}

} // namespace

bool CWindow::HasHorzScrollBar() const
{
    return isShown(m_pHorzScroll);
}

bool CWindow::HasVertScrollBar() const
{
    return isShown(m_pVertScroll);
}

void CWindow::SetScrollInfo(int32_t bar, const uint32_t* info, bool redraw)
{
    // A bar number other than 0 means the vertical bar here. The record is made when it is
    // missing, even if the setting does not show the bar, so a range can be stored ahead of time.
    CWindowScrollBar*& record = bar == 0 ? m_pHorzScroll : m_pVertScroll;
    if (!record)
        record = new CWindowScrollBar(this, bar == 0 ? 0 : 1);
    if (!record)
        return;
    record->SetScrollInfo(info, redraw);
}

bool CWindow::GetScrollInfo(int32_t bar, uint32_t* info)
{
    const CWindowScrollBar* record = bar == 0 ? m_pHorzScroll : bar == 1 ? m_pVertScroll : nullptr;
    if (!isShown(record)) {
        // The mask word is left as the caller had it. False tells a hidden or unknown bar from a
        // shown one whose values happen to be 0.
        for (uint32_t i = SIW_MIN; i < SIW_COUNT; ++i)
            info[i] = 0;
        return false;
    }
    info[SIW_MIN] = static_cast<uint32_t>(record->m_min);
    info[SIW_MAX] = static_cast<uint32_t>(record->m_max);
    info[SIW_PAGE] = static_cast<uint32_t>(record->m_page);
    info[SIW_LARGE] = static_cast<uint32_t>(record->m_largeChange);
    info[SIW_SMALL] = static_cast<uint32_t>(record->m_smallChange);
    info[SIW_POS] = static_cast<uint32_t>(record->m_pos);
    info[SIW_TRACK] = static_cast<uint32_t>(record->m_trackPos);
    return true;
}

// Stores the position and repaints the bar, no more. Moving the children and telling the server
// are left to the caller, as HandleScroll does right after this call.
void CWindow::SetScrollPos(int32_t bar, int32_t position)
{
    if (!m_created || (bar != 0 && bar != 1))
        return;
    CWindowScrollBar* record = GetScrollBar(bar);
    if (!isShown(record) || record->m_pos == position)
        return;
    if (position < record->m_min)
        position = record->m_min;
    // One past max is accepted here; HandleScroll has already cut its value to m_max.
    if (position > record->m_max + 1)
        position = record->m_max + 1;
    record->m_pos = position;
    record->Invalidate();
}

int32_t CWindow::GetScrollPos(int32_t bar)
{
    if (!m_created || (bar != 0 && bar != 1))
        return 0;
    const CWindowScrollBar* record = GetScrollBar(bar);
    return isShown(record) ? record->m_pos : 0;
}

// The distance from min, where GetScrollPos gives the raw position: min 10 and position 35 give
// 25.
int32_t CWindow::GetScrollOffset(int32_t bar)
{
    if (!m_created || (bar != 0 && bar != 1))
        return 0;
    const CWindowScrollBar* record = GetScrollBar(bar);
    return isShown(record) ? record->m_pos - record->m_min : 0;
}

// Measured from the window's outer corner. The bar is laid against the client area's edge, so the
// client size must already have the bars taken off. In a window with room enough, a 300 by 200
// client at (2, 2) with two bars of 16 gives {2, 202, 303, 218} for the horizontal one. When the
// outer edge leaves no room, the rectangle stays empty.
void CWindow::GetScrollBarRect(int32_t bar, Rect& rect)
{
    rect = Rect{0, 0, 0, 0};
    if (bar == 0 && HasHorzScrollBar()) {
        Rect r{m_clientX, m_clientY + GetClientHeight(), m_clientX + GetClientWidth() + (HasVertScrollBar() ? 1 : 0), 0};
        r.bottom = r.top + barSize(this, false);
        if (r.bottom > m_height)
            r.bottom = m_height;
        if (r.bottom > r.top)
            rect = r;
        return;
    }
    if (bar == 1 && HasVertScrollBar()) {
        Rect r{m_clientX + GetClientWidth(), m_clientY, 0, m_clientY + GetClientHeight() + (HasHorzScrollBar() ? 1 : 0)};
        r.right = r.left + barSize(this, true);
        if (r.right > m_width)
            r.right = m_width;
        if (r.right > r.left)
            rect = r;
    }
}

// Takes a bar's size off only when at least one pixel of client area remains: a height of 100 with
// a bar of 16 becomes 84, while a height of 16 stays 16. The horizontal bar goes first, so the
// vertical one is checked against the height that is left.
void CWindow::AdjustClientRect(Rect& rect)
{
    if (HasHorzScrollBar()) {
        const int32_t height = barSize(this, false);
        if (height < rect.bottom - rect.top && rect.right > rect.left)
            rect.bottom -= height;
    }
    if (HasVertScrollBar()) {
        const int32_t width = barSize(this, true);
        if (width < rect.right - rect.left && rect.bottom - rect.top >= 1)
            rect.right -= width;
    }
}

// The vertical bar has precedence, and the horizontal one gets the wheel only when there is no
// vertical. True means a bar was given the scroll, even if it was already at its end and did not
// move.
bool CWindow::OnMouseWheel(int32_t code, int32_t lines)
{
    if (HasVertScrollBar()) {
        OnScroll(1, code, 0, lines);
        return true;
    }
    if (HasHorzScrollBar()) {
        OnScroll(0, code, 0, lines);
        return true;
    }
    return false;
}

// Walks up to the nearest window with an object id, that window included; an m_ignoreSkin on the
// way ends the search with null. Otherwise the form is asked, and the test against this stops a
// form from asking itself forever.
void* CWindow::GetHorzScrollTarget()
{
    for (CWindow* w = this; w; w = w->GetParent()) {
        if (w->m_ignoreSkin)
            return nullptr;
        if (w->GetObjectId() != 0)
            break;
    }
    CWindow* form = GetForm();
    return form && form != this ? form->GetHorzScrollTarget() : nullptr;
}

void* CWindow::GetVertScrollTarget()
{
    for (CWindow* w = this; w; w = w->GetParent()) {
        if (w->m_ignoreSkin)
            return nullptr;
        if (w->GetObjectId() != 0)
            break;
    }
    CWindow* form = GetForm();
    return form && form != this ? form->GetVertScrollTarget() : nullptr;
}

// Aligned children move by minus dx and minus dy, so callers pass the old position minus the new.
// For a scroll from 10 to 30, dy is -20 and the stored tops grow by 20, which offsets the larger
// scroll amount.
void CWindow::ScrollBy(int32_t dx, int32_t dy)
{
    if (!m_created || (dx == 0 && dy == 0))
        return;
    if (CWindow* form = GetForm())
        form->OnChildActivate(nullptr);
    Invalidate();
    for (CWindow* child = m_pTopChild; child; child = child->m_pNextLower) {
        if (child->GetAlignment() != 0 && child->m_visible && !child->m_destroying)
            child->SetWindowPos(child->m_left - dx, child->m_top - dy, 0, 0, SWP_NOSIZE, 0);
    }
    SetWindowPos(m_left, m_top, m_width, m_height, SWP_FRAMECHANGED, 0);
    RedrawNow();
}

uint32_t CWindow::SetScrollRange(int32_t barNumber, int32_t minimum, int32_t maximum, int32_t smallChange,
                                 int32_t largeChange)
{
    const int32_t bar = barNumber == 1 ? 0 : 1;
    const bool enabled = bar == 0 ? (m_scrollBarSetting == 1 || m_scrollBarSetting == 3)
                                  : (m_scrollBarSetting == 2 || m_scrollBarSetting == 3);
    // Held off while the range and the children change, then put back to what the caller had, so
    // nested use keeps the outer state.
    const bool eventsWereDisabled = m_eventsDisabled;
    m_eventsDisabled = true;
    const CWindowScrollBar* record = GetScrollBar(bar);
    const int32_t oldOffset = record ? record->m_pos - record->m_min : 0;
    uint32_t info[SIW_COUNT] = {};
    info[SIW_MASK] = SIF_ALL;
    info[SIW_MIN] = static_cast<uint32_t>(minimum);
    info[SIW_MAX] = static_cast<uint32_t>(maximum);
    info[SIW_SMALL] = static_cast<uint32_t>(smallChange);
    info[SIW_LARGE] = static_cast<uint32_t>(largeChange);
    info[SIW_TRACK] = static_cast<uint32_t>(record ? record->m_trackPos : 0);
    // The distance from min is kept, not the raw position. With old min 0 and position 80, a new
    // range of 10 to 60 asks for 90; that is 30 too far, so ScrollBy gets 30.
    const int32_t requested = minimum + oldOffset;
    if (enabled) {
        info[SIW_PAGE] = static_cast<uint32_t>(bar == 0 ? GetClientWidth() : GetClientHeight());
        info[SIW_POS] = static_cast<uint32_t>(requested);
        SetScrollInfo(bar, info, false);
        // The content follows a position the new range cut back.
        if (requested > maximum)
            ScrollBy(bar == 0 ? requested - maximum : 0, bar == 0 ? 0 : requested - maximum);
    } else {
        SetScrollInfo(bar, info, false);
        // A bar the setting does not show goes back to offset 0, and the children are moved back
        // by the whole old offset.
        if (oldOffset >= 1)
            ScrollBy(bar == 0 ? oldOffset : 0, bar == 0 ? 0 : oldOffset);
    }
    m_eventsDisabled = eventsWereDisabled;
    return 0;
}

void CWindow::ScrollIntoView(CWindow* window)
{
    if (!window || !m_created || window == GetTrackingWindow())
        return;
    CApplication* application = window->GetApplication();
    if (application && !application->IsScrollIntoViewOn())
        return;
    // Works from this window outward, one container at a time. An aligned container ends the walk,
    // as does a parent that is missing or not yet created.
    for (CWindow* container = this; container;) {
        const bool horizontal = container->HasHorzScrollBar();
        const bool vertical = container->HasVertScrollBar();
        if (container->ScrollsChildren() != 0 && (horizontal || vertical)) {
            Rect r{};
            // Read again for each container, since scrolling an inner one may have moved the
            // window.
            window->GetAbsoluteRect(r);
            Java::Point topLeft{r.left, r.top};
            Java::Point bottomRight{r.right, r.bottom};
            container->ScreenToClient(topLeft);
            container->ScreenToClient(bottomRight);
            if (horizontal) {
                const int32_t extent = container->GetClientWidth();
                const int32_t p = container->GetScrollPos(0);
                // A table that reaches the far edge or beyond is not pulled back to its start when
                // that start is already out of view, which would lose the part now showing.
                const bool keepTable = window->GetType() == WindowType::Table && bottomRight.x >= extent;
                const int32_t to = positionShowing(p, topLeft.x, bottomRight.x, extent, keepTable);
                if (to != p)
                    container->OnScroll(0, SB_THUMBTRACK, to, 1);
            }
            if (vertical) {
                const int32_t extent = container->GetClientHeight();
                const int32_t p = container->GetScrollPos(1);
                const bool keepTable = window->GetType() == WindowType::Table && bottomRight.y >= extent;
                const int32_t to = positionShowing(p, topLeft.y, bottomRight.y, extent, keepTable);
                if (to != p)
                    container->OnScroll(1, SB_THUMBTRACK, to, 1);
            }
        }
        CWindow* parent = container->GetParent();
        if (!parent || container->GetAlignment() != 0 || !parent->m_created)
            break;
        container = parent;
    }
}
