// The painter of a window tree: each shown window under the update rectangle, bottom up, clipped to its
// place, its background erased, its content drawn, and transparent windows above repainted after it.
#include <cstring>

#include "guiObjects/CCanvas.h"
#include "guiObjects/RectOps.h"
#include "guiObjects/Regions.h"
#include "window/CWindow.h"
#include "window/FormServices.h"
#include "window/GraphicsContextCalls.h"

namespace {

// A region of the rectangle, cut to the incoming clip when there is one.
Java::Shape* clipRegion(const Rect& rect, Java::Shape* clip)
{
    Java::Shape* region = nullptr;
    ResetRegionToRect(region, rect);
    if (region && clip)
        IntersectRegion(region, clip);
    return region;
}

} // namespace

void CWindow::ApplyPendingUpdates()
{
    ApplyPendingUpdate();
    for (CWindow* child = m_pTopChild; child; child = child->m_pNextLower)
        child->ApplyPendingUpdates();
}

bool CWindow::HasRecordedDrawing()
{
    if (GetObjectId() != 0 && IsEventEnabled(24))
        return true;
    GraphicsContextCalls* calls = GetGraphicsContextCalls();
    return m_pGraphicsContext && calls && calls->HasOperations(m_pGraphicsContext);
}

// Says whether the window's own drawing may run during the tree walk or has to wait in collected
// for the caller. Without a list there is nowhere to wait, so the answer is true, which also lets
// the painters use collected unchecked after a false.
bool CWindow::CanReplayNow(CWindowArray* collected, bool nonClient)
{
    if (!collected)
        return true;
    if (UsesBaseFrame() && std::strcmp(GetName(), "_baseFrame") == 0)
        return true;
    // Drawing that is not clipped around the child controls would be covered when they are painted
    // after it, so it waits.
    if (m_pFirstCreated && !m_clipControls)
        return false;
    // The others draw by way of the server's Paint event, which PaintNow sends once the tree is on
    // the screen.
    if (!RedrawsItself())
        return false;
    if (!nonClient && GetGraphicsContextCalls()->GetReplayDrawWindow(m_pGraphicsContext) == 1)
        return false;
    // A collected ancestor that does not clip its children paints over them after this replay.
    const CWindow* parent = GetParent();
    const bool parentIsBaseFrame = UsesBaseFrame() && parent && std::strcmp(parent->GetName(), "_baseFrame") == 0;
    for (uint32_t i = 0; i < collected->count(); ++i) {
        CWindow* other = *collected->elementAddress(i);
        // The list keeps a parent before its children, so queued behind it this window's drawing
        // ends on top again.
        if (IsSelfOrDescendantOf(other) && !other->m_clipControls && !parentIsBaseFrame)
            return false;
    }
    return true;
}

// window is the outer rectangle on the canvas and clipRect the part to paint. The order follows
// what overlaps what: frame, background, content, recorded drawing, then the children, which lie
// above all of these.
void CWindow::PaintTree(CCanvas* canvas, Java::Shape* clip, const Rect& clipRect, const Rect& window, bool nonClient,
                        bool children, int32_t mode, CWindowArray* collected)
{
    if (window.bottom <= window.top)
        return;
    if (nonClient)
        PaintNonClient(canvas, window);
    if (m_clientWidth <= 0 || m_clientHeight <= 0)
        return;
    const Rect client{window.left + m_clientX, window.top + m_clientY, window.left + m_clientX + m_clientWidth,
                      window.top + m_clientY + m_clientHeight};
    Rect update{};
    if (!IntersectRect(update, client, clipRect))
        return;
    if (!m_transparent && ErasesBackground())
        EraseBackground(canvas, client, update, true);
    if (HasSwingPeer()) {
        if (m_pPeer && canvas->GetGraphics()) {
            canvas->DrawSwingControl(this, client.left, client.top);
            canvas->Reset();
        }
    } else {
        Paint(canvas, client, update, mode);
    }
    if (HasRecordedDrawing()) {
        if (!CanReplayNow(collected, nonClient)) {
            // Positions for insertAt start at 1, so count + 1 appends.
            collected->insertAt(this, collected->count() + 1);
        } else {
            Java::Shape* region = clipRegion(window, clip);
            canvas->SetClipArea(region);
            const Java::Point origin{window.left, window.top};
            PreparePaint(canvas, &origin, region);
            canvas->SetClipArea(clip);
            ReleaseJavaObject(region);
        }
    }
    if (children && m_pTopChild) {
        // Shared by the whole subtree: PaintChild refills it through its reference, and it is
        // released once here.
        Java::Shape* replayClip = nullptr;
        const Java::Point origin{client.left, client.top};
        Java::Shape* region = clipRegion(client, clip);
        canvas->SetClipArea(region);
        for (CWindow* child = m_pBottomChild; child; child = child->m_pNextHigher)
            child->PaintChild(origin, canvas, region, update, collected, mode, replayClip);
        canvas->SetClipArea(clip);
        ReleaseJavaObject(region);
        ReleaseJavaObject(replayClip);
    }
    // A transparent sibling above a control shows it through: the nearest one is painted again.
    CWindow* parent = GetParent();
    if (GetType() > 33 || !parent || mode != 0)
        return;
    Rect mine{};
    GetAbsoluteRect(mine);
    for (CWindow* above = m_pNextHigher; above; above = above->m_pNextHigher) {
        if (!above->m_transparent || !above->m_shown)
            continue;
        Rect theirs{};
        above->GetAbsoluteRect(theirs);
        Rect overlap{};
        if (!IntersectRect(overlap, mine, theirs))
            continue;
        // The sibling's rectangle is carried over to the canvas by its distance from this window:
        // with 100 for this window's absolute left, 130 for the sibling's and window.left at 10,
        // it starts at 40.
        Rect shifted{window.left + theirs.left - mine.left, window.top + theirs.top - mine.top, 0, 0};
        shifted.right = shifted.left + above->m_width;
        shifted.bottom = shifted.top + above->m_height;
        if (shifted.right > shifted.left)
            above->PaintTree(canvas, clip, clipRect, shifted, false, true, 0, collected);
        // One sibling is enough, because its own PaintTree in mode 0 goes on to look for the next
        // transparent one above it.
        return;
    }
}

// origin is the corner of the parent's client area on the canvas, before scrolling; with origin
// 100, left 30 and a scroll of 20 the window starts at 110.
void CWindow::PaintChild(const Java::Point& origin, CCanvas* canvas, Java::Shape* clip, const Rect& update,
                         CWindowArray* collected, int32_t mode, Java::Shape*& replayClip)
{
    if (!m_shown)
        return;
    canvas->SetRegionFlag(false);
    CWindow* parent = GetParent();
    Rect w{origin.x + m_left - parent->GetClientScroll(0), origin.y + m_top - parent->GetClientScroll(1), 0, 0};
    w.right = w.left + m_width;
    w.bottom = w.top + m_height;
    // Kept because w shrinks to the client area of a framed window, while recorded drawing and the
    // children's origin still count from the outer corner.
    const Rect outer = w;
    Rect r{};
    if (!IntersectRect(r, w, update))
        return;
    if (HiddenByFormsAbove(r))
        return;
    const bool frame = HasFrame();
    if (frame) {
        const Rect c{w.left + m_clientX, w.top + m_clientY, w.left + m_clientX + GetClientWidth(),
                     w.top + m_clientY + GetClientHeight()};
        if (!(r.left >= c.left && r.top >= c.top && r.right < c.right && r.bottom < c.bottom))
            PaintNonClient(canvas, w);
        w = c;
        if (!IntersectRect(r, w, update))
            return;
        if (IsFormMinimized())
            return;
    }
    Java::Shape* ownClip = nullptr;
    if (NeedsPaintClip() || m_hasFocus) {
        ownClip = clipRegion(w, clip);
        canvas->SetClipArea(ownClip);
    }
    if (!m_transparent && ErasesBackground())
        EraseBackground(canvas, w, r, true);
    if (HasSwingPeer()) {
        if (m_pPeer && canvas->GetGraphics()) {
            canvas->DrawSwingControl(this, w.left, w.top);
            canvas->Reset();
        }
    } else {
        Paint(canvas, w, r, mode);
    }
    if (HasRecordedDrawing()) {
        if (!CanReplayNow(collected, true)) {
            collected->insertAt(this, collected->count() + 1);
        } else {
            if (mode == 1)
                m_painting = true;
            if (frame || !ownClip) {
                Rect replay{};
                IntersectRect(replay, update, outer);
                ResetRegionToRect(replayClip, replay);
                canvas->SetClipArea(replayClip);
            }
            const Java::Point corner{outer.left, outer.top};
            PreparePaint(canvas, &corner, replayClip);
            // The children must again be held to the client area after the wider replay clip.
            if (frame && m_pTopChild && ownClip)
                canvas->SetClipArea(ownClip);
            m_painting = false;
        }
    }
    if (m_pTopChild) {
        const Java::Point clientOrigin{outer.left + m_clientX, outer.top + m_clientY};
        Java::Shape* childClip = ownClip;
        Java::Shape* made = nullptr;
        if (!ownClip) {
            made = clipRegion(w, clip);
            childClip = made;
            canvas->SetClipArea(made);
        }
        for (CWindow* child = m_pBottomChild; child; child = child->m_pNextHigher)
            child->PaintChild(clientOrigin, canvas, childClip, r, collected, mode, replayClip);
        // The parent's clip goes back before the regions made here are released, so the canvas is
        // not left with a released one and the next sibling starts under the right clip.
        canvas->SetClipArea(clip);
        ReleaseJavaObject(made);
    } else if (ownClip) {
        canvas->SetClipArea(clip);
    }
    ReleaseJavaObject(ownClip);
}

// Only a form inside an MDI frame can be hidden this way. One higher form has to contain the whole
// rectangle; two that cover it only together do not count, and the window is then painted.
bool CWindow::HiddenByFormsAbove(const Rect& rect)
{
    CWindow* form = GetForm();
    if (!form || !FormServices().GetMdiFrame(form))
        return false;
    // A hidden form above covers nothing.
    for (CWindow* above = form->m_pNextHigher; above; above = above->m_pNextHigher) {
        if (!above->m_shown)
            continue;
        Rect theirs{0, 0, above->m_width, above->m_height};
        above->ClipToVisibleAncestors(theirs, false);
        if (RectContains(theirs, rect))
            return true;
    }
    return false;
}

// Finds the deepest window that alone covers rect, so that PaintNow can start there. origin is
// this window's client corner in rect's coordinates; null stands for its own client offset. The
// answer is this window itself when no child can take over.
CWindow* CWindow::FindCoveringChild(const Rect& rect, const Java::Point* origin)
{
    const Java::Point base = origin ? *origin : Java::Point{m_clientX, m_clientY};
    if (!m_pTopChild || IsFormMinimized())
        return this;
    for (CWindow* child = m_pTopChild; child; child = child->m_pNextLower) {
        if (!child->m_shown)
            continue;
        Rect r{child->m_left - GetClientScroll(0) + base.x, child->m_top - GetClientScroll(1) + base.y, 0, 0};
        r.right = r.left + child->m_width;
        r.bottom = r.top + child->m_height;
        Rect overlap{};
        if (!IntersectRect(overlap, r, rect))
            continue;
        // The topmost child that touches rect decides. If it leaves part of rect open or lets
        // things show through, this window has to be painted too: a child from 0 to 40 does not
        // cover 0 to 50.
        if (!RectContains(r, rect) || child->m_transparent)
            return this;
        Java::Point inner{r.left, r.top};
        if (child->HasFrame()) {
            const Rect c{r.left + child->m_clientX, r.top + child->m_clientY,
                         r.left + child->m_clientX + child->GetClientWidth(),
                         r.top + child->m_clientY + child->GetClientHeight()};
            if (!RectContains(c, rect))
                return child;
            inner = Java::Point{c.left, c.top};
        }
        CWindow* deeper = child->FindCoveringChild(rect, &inner);
        return deeper ? deeper : child;
    }
    return this;
}

// Starts with the whole window and moves outward, cutting the rectangle to each ancestor's client
// area; the result is in the coordinates of the outermost window, which is returned.
CWindow* CWindow::GetVisibleRect(Rect& rect)
{
    rect = Rect{0, 0, m_width, m_height};
    CWindow* current = this;
    bool empty = false;
    while (CWindow* parent = current->GetParent()) {
        if (current != this)
            OffsetRect(rect, current->m_clientX, current->m_clientY);
        OffsetRect(rect, current->m_left - parent->GetClientScroll(0), current->m_top - parent->GetClientScroll(1));
        // Once nothing is left the rectangle stays zero, since later shifts could make it look
        // like a place again; the loop then goes on just to find the outermost window.
        if (!empty && !IntersectRect(rect, rect, parent->GetClientRect()))
            empty = true;
        if (empty)
            rect = Rect{0, 0, 0, 0};
        current = parent;
    }
    if (current != this && !empty)
        OffsetRect(rect, current->m_clientX, current->m_clientY);
    return current;
}
