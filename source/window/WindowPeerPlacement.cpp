// Where a window's client area lies on the drawing surfaces of its ancestors, and the placing of the
// peers and surfaces of a tree after a move.
#include "drawkit/PGWindow.h"
#include "guiObjects/RectOps.h"
#include "window/CWindow.h"
#include "window/WindowPeers.h"

// Children go first, and only when a frame change or a move inside a parent can shift them,
// because peers count their place from an ancestor. 0x15 leaves SWP_NOMOVE clear, so the walk goes
// on below each child.
void CWindow::PlacePeers(int32_t left, int32_t top, int32_t width, int32_t height, uint32_t flags)
{
    if ((flags & SWP_FRAMECHANGED) || (!(flags & SWP_NOMOVE) && GetParent())) {
        for (CWindow* child = m_pTopChild; child; child = child->m_pNextLower) {
            if (child->m_pPeer || child->m_pTopChild)
                child->PlacePeers(child->m_left, child->m_top, child->m_width, child->m_height, 0x15);
        }
    }
    if ((flags & (SWP_NOMOVE | SWP_NOSIZE)) == (SWP_NOMOVE | SWP_NOSIZE))
        return;
    SetPeerBounds(this, left, top, width, height, flags);
}

// The walk stops at the first surface in each branch, since surfaces below it are placed against
// that one and move along with it.
void CWindow::PlaceDrawSurfaces()
{
    if (m_pDrawHandle) {
        Rect r{};
        auto* target = static_cast<Java::PGWindow*>(GetDrawTargetRect(r));
        auto* surface = static_cast<Java::PGWindow*>(m_pDrawHandle);
        if (target && target != surface)
            surface->reparent(target);
        surface->setBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
        return;
    }
    for (CWindow* child = m_pTopChild; child; child = child->m_pNextLower)
        child->PlaceDrawSurfaces();
}

// Answers the surface this window's client area is drawn on and gives the area in that surface's
// coordinates. A form with its own surface is its own target, which is why PlaceDrawSurfaces
// compares the two before reparenting.
void* CWindow::GetDrawTargetRect(Rect& rect)
{
    rect = Rect{m_clientX, m_clientY, m_clientX + GetClientWidth(), m_clientY + GetClientHeight()};
    if (IsForm() && m_pDrawHandle)
        return m_pDrawHandle;
    CWindow* parent = GetParent();
    if (!parent)
        return GetDrawHandle();
    OffsetRect(rect, m_left - parent->GetClientScroll(0), m_top - parent->GetClientScroll(1));
    if (void* surface = parent->GetDrawHandle())
        return surface;
    for (CWindow* ancestor = parent;;) {
        Rect clipped{};
        // Without a surface of its own the ancestor cannot clip, so the cut is made here: an area
        // from 80 to 130 in a client width of 100 becomes 80 to 100.
        IntersectRect(clipped, rect, ancestor->GetClientRect());
        rect = clipped;
        OffsetRect(rect, ancestor->m_clientX, ancestor->m_clientY);
        CWindow* next = ancestor->GetParent();
        if (!next)
            return ancestor->GetDrawHandle();
        OffsetRect(rect, ancestor->m_left - next->GetClientScroll(0), ancestor->m_top - next->GetClientScroll(1));
        if (void* surface = next->GetDrawHandle())
            return surface;
        ancestor = next;
    }
}

CWindow* CWindow::MapToDrawTarget(int32_t& x, int32_t& y)
{
    CWindow* ancestor = GetParent();
    if (!ancestor)
        return nullptr;
    x -= ancestor->GetClientScroll(0);
    y -= ancestor->GetClientScroll(1);
    while (ancestor && !ancestor->GetDrawHandle()) {
        x += ancestor->m_left + ancestor->m_clientX;
        y += ancestor->m_top + ancestor->m_clientY;
        ancestor = ancestor->GetParent();
        if (ancestor) {
            x -= ancestor->GetClientScroll(0);
            y -= ancestor->GetClientScroll(1);
        }
    }
    // The surface is not a peer but a canvas that may have been cut, so its corner can differ from
    // the ancestor's client corner. With that corner at 40 and the canvas starting at 50 in the
    // same target, x gets 10 smaller.
    if (ancestor && !ancestor->m_pPeer && ancestor->GetParent()) {
        int32_t ox = ancestor->m_left + ancestor->m_clientX;
        int32_t oy = ancestor->m_top + ancestor->m_clientY;
        ancestor->MapToDrawTarget(ox, oy);
        Rect r{};
        ancestor->GetDrawTargetRect(r);
        x += ox - r.left;
        y += oy - r.top;
    }
    return ancestor;
}
