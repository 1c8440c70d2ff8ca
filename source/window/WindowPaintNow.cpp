// A paint of a top-level window's rectangle: the tree painted into one off-screen copy, put on the
// screen in one step, then the server's paint events; the background and the own scroll bars.
#include "applic/CApplication.h"
#include "guiObjects/CCanvasOffScreen.h"
#include "guiObjects/RectOps.h"
#include "guiObjects/Regions.h"
#include "window/CWindow.h"
#include "window/CWindowScrollBar.h"
#include "window/GraphicsContextCalls.h"
#include "window/WindowMessages.h"
#include "general/protocol/Events.h"

namespace {

// The window's outer corner in its outermost window's coordinates.
Java::Point outermostOrigin(CWindow* window)
{
    Java::Point p{0, 0};
    CWindow* current = window;
    while (CWindow* parent = current->GetParent()) {
        // Child positions count from the parent's client area, so each ancestor on the way adds
        // its client offset, but not the window itself, whose outer corner is wanted. A child at
        // 10 in a panel at 20 with offset 2, nothing scrolled, lies at 10 + 2 + 20 = 32.
        if (current != window) {
            p.x += current->GetClientOffsetX();
            p.y += current->GetClientOffsetY();
        }
        p.x += current->GetLeft() - parent->GetClientScroll(0);
        p.y += current->GetTop() - parent->GetClientScroll(1);
        current = parent;
    }
    if (current != window && current->CountsOwnClientOffset()) {
        p.x += current->GetClientOffsetX();
        p.y += current->GetClientOffsetY();
    }
    return p;
}

} // namespace

// rect is in the outermost window's coordinates. When one opaque child covers all of it, the call
// passes to that child, since nothing painted below it would show.
void CWindow::PaintNow(CCanvas* canvas, const Rect& rect)
{
    if (!canvas)
        return;
    Rect paint = rect;
    if (!GetParent()) {
        CWindow* covering = FindCoveringChild(paint, nullptr);
        if (covering && covering != this && covering->m_shown && !covering->m_transparent) {
            covering->PaintNow(canvas, paint);
            return;
        }
    } else {
        Rect visible{};
        GetVisibleRect(visible);
        if (!IntersectRect(paint, visible, paint))
            return;
        const Java::Point corner = outermostOrigin(this);
        const Java::Point clientCorner{corner.x + m_clientX, corner.y + m_clientY};
        CWindow* covering = FindCoveringChild(paint, &clientCorner);
        if (covering && covering != this) {
            covering->PaintNow(canvas, paint);
            return;
        }
    }
    const Java::Point origin = outermostOrigin(this);
    // Comes before the painting, so the whole subtree is painted from its updated state.
    ApplyPendingUpdates();
    CWindowArray collected;
    // The buffer reaches from the origin to the rectangle's right and bottom edges, so the tree
    // paints with its window coordinates unshifted. For 100,50 to 300,200 it is 300 by 200, of
    // which the copy takes the 200 by 150 part.
    CCanvasOffScreen offScreen(canvas, paint.right, paint.bottom);

    const Rect window{origin.x, origin.y, origin.x + m_width, origin.y + m_height};
    const Rect client{origin.x + m_clientX, origin.y + m_clientY, origin.x + m_clientX + GetClientWidth(),
                      origin.y + m_clientY + GetClientHeight()};
    if (HasFrame() && !RectContains(client, paint))
        PaintNonClient(&offScreen, window);
    Rect clientPaint{};
    if (!IsFormMinimized() && IntersectRect(clientPaint, client, paint)) {
        Java::Shape* region = nullptr;
        ResetRegionToRect(region, clientPaint);
        if (GetParent())
            offScreen.SetClipArea(region);
        if (!IsRectEmpty(window))
            PaintTree(&offScreen, region, clientPaint, window, false, true, 0, &collected);
        offScreen.SetClipArea(nullptr);
        ReleaseJavaObject(region);
    }
    offScreen.CopyCanvasRegion(canvas, paint, paint.left, paint.top);
    canvas->Reset();
    // The drawing of these windows could not run inside the tree walk; it runs now, with the
    // picture already on the screen and without a canvas.
    if (collected.count() != 0) {
        offScreen.DestroyBuffer();
        for (uint32_t i = 1; i <= collected.count(); ++i)
            (*collected.elementAddress(i - 1))->PreparePaint(nullptr, nullptr, nullptr);
    }
    // TODO: in thin-client mode a batch of queued requests that may go now is sent (request 31); the
    // application answers only the posting thread's time-based flush (FlushDue) so far, not this one.
}

// A picture replaces the flat colour, also when its style is 0 and nothing is drawn; a transparent
// window can still show a picture but is not filled.
void CWindow::PaintBackground(CCanvas* canvas, const Rect& rect)
{
    if (!canvas)
        return;
    const uint32_t colour = GetBackColor();
    if (m_pBackBrushPic && m_backBrushStyle != 0)
        PaintBackgroundPicture(canvas, m_pBackBrushPic, m_backBrushStyle, rect, colour);
    if (m_transparent || m_pBackBrushPic)
        return;
    canvas->FillRect(rect, colour);
}

void CWindow::PaintNonClient(CCanvas* canvas, const Rect& window)
{
    if (m_pHorzScroll && m_pHorzScroll->m_shown)
        m_pHorzScroll->Paint(canvas, window.left, window.top);
    if (m_pVertScroll && m_pVertScroll->m_shown)
        m_pVertScroll->Paint(canvas, window.left, window.top);
}

// The paint state lives only for this call, so each way out clears it. A window that redraws
// itself replays its recorded operations, and the others ask the server with the Paint event.
void CWindow::PreparePaint(CCanvas* canvas, const Java::Point* origin, Java::Shape* clip)
{
    SetPaintState(canvas, clip, origin);
    if (RedrawsItself()) {
        GetGraphicsContextCalls()->ReplayOnPaint(m_pGraphicsContext);
        SetPaintState(nullptr, nullptr, nullptr);
        return;
    }
    const bool nested = m_pApplication && m_pApplication->CountMessages(WM_PAINT, this) > 1;
    if (!nested) {
        // After an answered Paint the next call only clears the flag, so a repaint that the answer
        // caused does not ask the server again: the first call fires, the second is silent, the
        // third fires.
        if (m_paintEventAnswered)
            m_paintEventAnswered = false;
        else if (!m_pApplication || m_pApplication->GetModalState().GetModalDepth() == 0)
            m_paintEventAnswered = FireEvent(EventNumber::Paint) != 0;
    }
    SetPaintState(nullptr, nullptr, nullptr);
}
