// Coordinate conversions, rectangles and hit testing over the window tree.
#include "drawkit/JavaObject.h"
#include "drawkit/PGWindow.h"
#include "guiObjects/RectOps.h"
#include "window/CWindow.h"
#include "window/FormServices.h"
#include "window/WindowPeers.h"

// Converts points and rectangles between windows, their parents and the screen, and finds the
// window under a point. Going up the tree, each ancestor adds its position and client offset and
// takes off its scroll offset; ScreenToClient applies the same steps with opposite signs. The
// window's own scroll offset stays out of both conversions. Both hit tests start at m_pTopChild
// and follow m_pNextLower, so of overlapping siblings the upper one is tried first.
void CWindow::ClientToScreen(Java::Point& point) const
{
    point.x += m_left + m_clientX;
    point.y += m_top + m_clientY;
    for (const CWindow* w = GetParent(); w; w = w->GetParent()) {
        point.x += w->m_left + w->m_clientX - w->GetClientScroll(0);
        point.y += w->m_top + w->m_clientY - w->GetClientScroll(1);
    }
}

void CWindow::ScreenToClient(Java::Point& point) const
{
    for (const CWindow* w = this; w; w = w->GetParent()) {
        point.x -= w->m_left + w->m_clientX;
        point.y -= w->m_top + w->m_clientY;
        // The scroll offset belongs to the parent whose content was moved, so it is added back
        // only when there is one.
        if (const CWindow* parent = w->GetParent()) {
            point.x += parent->GetClientScroll(0);
            point.y += parent->GetClientScroll(1);
        }
    }
}

void CWindow::GetAbsoluteRect(Rect& rect) const
{
    // The window's own client offset is left out, because the rectangle covers the frame as well.
    int32_t x = m_left;
    int32_t y = m_top;
    for (const CWindow* w = GetParent(); w; w = w->GetParent()) {
        // With a left of 10 in a parent at 100 that has a client offset of 5 and is scrolled by
        // 20, x becomes 95.
        x += w->m_left + w->m_clientX - w->GetClientScroll(0);
        y += w->m_top + w->m_clientY - w->GetClientScroll(1);
    }
    rect = Rect{x, y, x + m_width, y + m_height};
}

void CWindow::GetRectInParent(Rect& rect)
{
    CWindow* parent = GetParent();
    rect = Rect{m_left, m_top, m_left + m_width, m_top + m_height};
    if (!parent)
        return;
    // A minimised form lies where its peer shows its icon, not at its own place.
    if (IsForm() && m_pPeer && IsFormMinimized() && !FormServices().GetMdiFrame(this)) {
        Rect bounds{};
        if (m_pPeer->getBounds(bounds)) {
            Java::Point origin{0, 0};
            // The parent's client corner on the screen is subtracted to bring the peer's bounds
            // into the parent's coordinates. If the peer gives no bounds, the form's own place
            // stands.
            parent->ClientToScreen(origin);
            rect = bounds;
            OffsetRect(rect, -origin.x, -origin.y);
        }
    }
    OffsetRect(rect, -parent->GetClientScroll(0), -parent->GetClientScroll(1));
}

bool CWindow::ContainsPoint(int32_t x, int32_t y) const
{
    // The point is given in client coordinates but tested against the whole window, so points on
    // the frame count too, with negative coordinates at the left or top.
    Java::Point p{x, y};
    ClientToScreen(p);
    Rect r{};
    GetAbsoluteRect(r);
    return PtInRect(r, p.x, p.y);
}

void CWindow::StoreReportedGeometry()
{
    m_reported[0] = static_cast<int16_t>(GetClientWidth());
    m_reported[1] = static_cast<int16_t>(GetClientHeight());
    m_reported[2] = m_left;
    m_reported[3] = m_top;
    m_reported[4] = m_width;
    m_reported[5] = m_height;
    m_reported[6] = m_clientX;
    m_reported[7] = m_clientY;
}

CWindow* CWindow::ChildFromPoint(Java::Point point, bool& nonClient)
{
    // A hidden or disabled window answers null together with its children, so the search goes on
    // with what lies beneath it.
    if (!m_shown || !m_effectivelyEnabled)
        return nullptr;
    if (point.x < 0 || point.y < 0 || point.x >= m_width || point.y >= m_height)
        return nullptr;
    const Rect client{m_clientX, m_clientY, m_clientX + GetClientWidth(), m_clientY + GetClientHeight()};
    if (!PtInRect(client, point.x, point.y)) {
        // The flag is set here but not cleared anywhere in the search, so the caller must start
        // with false.
        nonClient = true;
        return this;
    }
    point.x += GetClientScroll(0);
    point.y += GetClientScroll(1);
    for (CWindow* child = m_pTopChild; child; child = child->m_pNextLower) {
        // The child expects the point relative to its own corner: 30 with a scroll offset of 20, a
        // client offset of 5 and a child at 10 gives 35.
        const Java::Point inChild{point.x - child->m_left - m_clientX, point.y - child->m_top - m_clientY};
        if (CWindow* found = child->ChildFromPoint(inChild, nonClient))
            return found;
    }
    return this;
}

CWindow* CWindow::FindChildAtPoint(Java::Point point, const Rect* clip, const Java::Point* origin)
{
    // Point, clip and origin share one coordinate system, in which the origin is this window's
    // client corner. Without them the search covers the client rectangle from 0, 0.
    const Rect area = clip ? *clip : GetClientRect();
    const Java::Point base = origin ? *origin : Java::Point{0, 0};
    for (CWindow* child = m_pTopChild; child; child = child->m_pNextLower) {
        // Unlike ChildFromPoint, this search does not ask whether a child is enabled, but it skips
        // one without an object id along with everything inside it.
        if (!child->m_shown || child->GetObjectId() == 0)
            continue;
        Rect r{child->m_left - GetClientScroll(0) + base.x, child->m_top - GetClientScroll(1) + base.y, 0, 0};
        r.right = r.left + child->m_width;
        r.bottom = r.top + child->m_height;
        Rect visible{};
        if (!IntersectRect(visible, r, area) || !PtInRect(visible, point.x, point.y))
            continue;
        if (child->IsFormMinimized())
            return child;
        Rect client{r.left + child->m_clientX, r.top + child->m_clientY, 0, 0};
        client.right = client.left + child->GetClientWidth();
        client.bottom = client.top + child->GetClientHeight();
        // A hit on the frame belongs to the child itself, so its own children are not asked.
        if (child->HasFrame() && !PtInRect(client, point.x, point.y))
            return child;
        Rect inner{};
        // The area narrows at each level, so a grandchild cannot be hit where its parent is cut
        // off.
        if (!IntersectRect(inner, child->HasFrame() ? client : r, area))
            return child;
        const Java::Point corner{client.left, client.top};
        CWindow* deeper = child->FindChildAtPoint(point, &inner, &corner);
        // The first child hit settles the answer; siblings beneath it are not tried.
        return deeper ? deeper : child;
    }
    return nullptr;
}
