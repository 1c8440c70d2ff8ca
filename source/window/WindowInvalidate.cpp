// Repaint requests: the window that paints an area, the area in its outermost window's coordinates,
// and the request to that window's peer (or, for an immediate repaint off the main thread, the paint).
#include "applic/AppRuntime.h"
#include "applic/CApplication.h"
#include "drawkit/PGWindow.h"
#include "guiObjects/CCanvas.h"
#include "guiObjects/RectOps.h"
#include "vomos/ThreadMutex.h"
#include "window/CWindow.h"

namespace {

// Carries a repaint request up the parent chain and hands it to the outermost window's peer. A
// request from a hidden or update-locked window is dropped first; then FindPaintTarget picks the
// painting window and ClipToVisibleAncestors takes the same rectangle on from there to the
// outermost window. Both change the rectangle in place, so they must run in that order and once
// per request. InvalidateRect uses the rectangle as it stands and converts nothing.
bool paintsForItself(CWindow* window)
{
    return !window->IsTransparent() && window->GetPeer() && !window->PaintsThroughParent();
}

// A child of a form that is not shown (or minimised) is not repainted.
bool formHidesChild(CWindow* window)
{
    if (!window->GetParent())
        return false;
    CWindow* form = window->GetForm();
    return form && (!form->IsShown() || form->IsFormMinimized());
}

} // namespace

// Climbs until a window paints for itself or has no parent. If this window paints for itself, rect
// is left untouched; after a climb it is in the target's client coordinates. With left 20, client
// offset 2 and parent scroll 5, client x 10 becomes 10 + 2 + 20 - 5 = 27.
CWindow* CWindow::FindPaintTarget(Rect& rect, bool inClient)
{
    if (paintsForItself(this))
        return this;
    CWindow* current = this;
    if (inClient)
        OffsetRect(rect, m_clientX, m_clientY);
    for (;;) {
        CWindow* parent = current->GetParent();
        if (!parent)
            return current;
        OffsetRect(rect, current->m_left - parent->GetClientScroll(0), current->m_top - parent->GetClientScroll(1));
        current = parent;
        if (!current->GetParent() || paintsForItself(current))
            return current;
        OffsetRect(rect, current->m_clientX, current->m_clientY);
    }
}

// Only shifts the rectangle; its size stays the same even where it reaches past an ancestor.
// inClient tells whether rect starts in this window's client coordinates or counts from its outer
// corner.
CWindow* CWindow::ClipToVisibleAncestors(Rect& rect, bool inClient)
{
    CWindow* current = this;
    bool first = true;
    while (CWindow* parent = current->GetParent()) {
        // From the second step on, rect is in the client coordinates of the window reached, so the
        // offset is due whatever inClient says.
        if (!first || inClient)
            OffsetRect(rect, current->m_clientX, current->m_clientY);
        OffsetRect(rect, current->m_left - parent->GetClientScroll(0), current->m_top - parent->GetClientScroll(1));
        current = parent;
        first = false;
    }
    if (current->CountsOwnClientOffset() && (current != this || inClient))
        OffsetRect(rect, current->m_clientX, current->m_clientY);
    return current;
}

void CWindow::Invalidate(const Rect* clientRect)
{
    if (!m_shown || m_updateLock)
        return;
    if (formHidesChild(this))
        return;
    Rect rect = clientRect ? *clientRect : GetClientRect();
    CWindow* target = FindPaintTarget(rect, true);
    target->ClipToVisibleAncestors(rect, true);
    InvalidateRect(target, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN, rect);
}

void CWindow::RedrawNow()
{
    if (!m_shown || m_updateLock)
        return;
    if (formHidesChild(this) || (GetParent() && IsFormSuspended()))
        return;
    Rect rect{0, 0, m_width, m_height};
    CWindow* target = FindPaintTarget(rect, false);
    // After a climb rect is in client coordinates; without one it still counts from this window's
    // corner, so the client offset must stay out.
    target->ClipToVisibleAncestors(rect, target != this);
    const uint32_t flags = RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW;
    InvalidateRect(target, target == this ? flags | RDW_FRAME : flags, rect);
}

void CWindow::InvalidateFrame()
{
    if (!m_shown || m_updateLock)
        return;
    if (formHidesChild(this))
        return;
    Rect rect{0, 0, m_width, m_height};
    CWindow* target = FindPaintTarget(rect, false);
    if (target != this)
        target->ClipToVisibleAncestors(rect, true);
    const uint32_t flags = RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN;
    InvalidateRect(target, target == this ? flags | RDW_FRAME : flags, rect);
}

void CWindow::InvalidateRect(CWindow* window, uint32_t flags, const Rect& rect)
{
    if (!window)
        return;
    // A suspended form and its windows are not repainted.
    if (window->IsFormSuspended())
        return;
    CWindow* outermost = window->GetOutermost();
    if (!outermost->GetPeer())
        return;
    // An immediate repaint off the main thread paints here under the application's mutex. Without
    // an application there is no mutex to take, and the request goes to the peer.
    if ((flags & RDW_UPDATENOW) && !AppOnMainThread() && window->GetApplication()) {
        CCanvas* canvas = nullptr;
        {
            ThreadMutexLock lock(window->GetApplication()->GetMutex());
            canvas = new CCanvas(window);
            if (canvas && canvas->GetGraphics())
                window->PaintNow(canvas, rect);
        }
        // The inner block has ended, so the mutex is already released when the canvas goes.
        delete canvas;
        return;
    }
    outermost->GetPeer()->invalidate(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}
