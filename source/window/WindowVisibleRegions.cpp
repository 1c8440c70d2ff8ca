// What part of a window can be seen: cut by its ancestors' client areas and by the windows above it,
// for the painter, the server's direct drawing and the overlays.
#include "guiObjects/RectOps.h"
#include "guiObjects/Regions.h"
#include "window/CWindow.h"

namespace {

// The window's outer rectangle in its outermost window's coordinates, the outermost client offset
// counted only for a form or a Swing-kind peer.
Rect outermostRect(CWindow* window)
{
    Rect r{0, 0, window->GetWidthField(), window->GetHeightField()};
    window->ClipToVisibleAncestors(r, false);
    return r;
}

// Rectangles that merely touch do not overlap: one ending at 10 and one starting at 10 share no
// pixel.
bool overlapsStrictly(const Rect& a, const Rect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

} // namespace

// Carries the client rectangle outward, cutting it at each parent, and returns the outermost
// window, in whose outer coordinates the result stands. The walk goes on after the rectangle has
// become empty, because the caller still gets that window back.
CWindow* CWindow::GetVisibleClientRect(Rect& rect)
{
    rect = GetClientRect();
    CWindow* current = this;
    bool empty = false;
    while (CWindow* parent = current->GetParent()) {
        // Moves into the parent's client coordinates before the cut: client offset 2, left 30 and
        // scroll 10 shift the rectangle by 22.
        OffsetRect(rect, current->m_clientX + current->m_left - parent->GetClientScroll(0),
                   current->m_clientY + current->m_top - parent->GetClientScroll(1));
        if (!empty && !IntersectRect(rect, rect, parent->GetClientRect()))
            empty = true;
        if (empty)
            rect = Rect{0, 0, 0, 0};
        current = parent;
    }
    // An empty result stays at all zeros instead of being shifted.
    if (!empty)
        OffsetRect(rect, current->m_clientX, current->m_clientY);
    return current;
}

// Keeps a single rectangle, so it can only trim whole sides. A higher window over just a corner or
// the middle leaves the rectangle uncut, as the rest would not be a rectangle. False means nothing
// is left to draw, and rect then holds an unfinished value.
bool CWindow::GetDrawableRect(Rect& rect, bool client)
{
    if (GetParent())
        GetRectInParent(rect);
    else
        rect = Rect{0, 0, m_width, m_height};
    if (client) {
        rect.left += m_clientX;
        rect.top += m_clientY;
        rect.right = rect.left + GetClientWidth();
        rect.bottom = rect.top + GetClientHeight();
    }
    for (CWindow* current = this; CWindow* parent = current->GetParent(); current = parent) {
        if (!IntersectRect(rect, rect, parent->GetClientRect()))
            return false;
        for (CWindow* above = current->m_pNextHigher; above; above = above->m_pNextHigher) {
            if (!above->m_shown)
                continue;
            Rect s{};
            above->GetRectInParent(s);
            // With a strict overlap and full cover ruled out, each trim below leaves some width
            // and height.
            if (!overlapsStrictly(s, rect))
                continue;
            if (RectContains(s, rect))
                return false;
            const bool fullHeight = s.top <= rect.top && s.bottom >= rect.bottom;
            const bool fullWidth = s.left <= rect.left && s.right >= rect.right;
            // For rect {0, 0, 100, 50} under {-5, -5, 30, 60}, the full height is covered from the
            // left, so left becomes 30.
            if (fullHeight && s.left <= rect.left)
                rect.left = s.right;
            else if (fullHeight && s.right >= rect.right)
                rect.right = s.left;
            else if (fullWidth && s.top <= rect.top)
                rect.top = s.bottom;
            else if (fullWidth && s.bottom >= rect.bottom)
                rect.bottom = s.top;
        }
        // The parent's client offset leads to its outer corner, and its own place less the scroll
        // leads on into the next client area. The outermost window has no further step, so the
        // result ends in its outer coordinates.
        OffsetRect(rect, parent->m_clientX, parent->m_clientY);
        if (CWindow* grand = parent->GetParent())
            OffsetRect(rect, parent->m_left - grand->GetClientScroll(0), parent->m_top - grand->GetClientScroll(1));
    }
    return true;
}

// Expects rect in the outermost window's coordinates, the same that outermostRect yields. Siblings
// above each ancestor count as well, since they cover this window too. A region can take any
// shape, so partial covers are cut exactly, unlike in GetDrawableRect.
void CWindow::ExcludeOverlappingWindows(Java::Shape*& region, const Rect& rect)
{
    for (CWindow* current = this; current->GetParent(); current = current->GetParent()) {
        for (CWindow* above = current->m_pNextHigher; above; above = above->m_pNextHigher) {
            if (!above->m_shown || !above->IsOnVisibleSheets())
                continue;
            Rect cut{};
            if (IntersectRect(cut, outermostRect(above), rect))
                SubtractRectFromRegion(region, cut);
        }
    }
}

// The client and clip rectangles must share the region's coordinates; a child is placed from the
// client's corner less the scroll. Children that miss either rectangle are passed over with their
// subtrees.
void CWindow::ExcludeChildren(Java::Shape*& region, const Rect& client, const Rect& clip, bool flag)
{
    for (CWindow* child = m_pFirstCreated; child; child = child->m_pNextCreated) {
        if (!child->m_shown || !child->IsOnVisibleSheets())
            continue;
        Rect r{client.left + child->m_left - GetClientScroll(0), client.top + child->m_top - GetClientScroll(1), 0, 0};
        r.right = r.left + child->m_width;
        r.bottom = r.top + child->m_height;
        Rect inClient{};
        Rect unused{};
        if (!IntersectRect(inClient, r, client) || !IntersectRect(unused, r, clip))
            continue;
        // What lies behind a transparent child still shows through, so its own children are looked
        // at in place of its full rectangle.
        if (!flag || child->m_transparent) {
            const Rect childClient{r.left + child->m_clientX, r.top + child->m_clientY,
                                   r.left + child->m_clientX + child->GetClientWidth(),
                                   r.top + child->m_clientY + child->GetClientHeight()};
            child->ExcludeChildren(region, childClient, clip, flag);
            continue;
        }
        SubtractRectFromRegion(region, inClient);
    }
    // TODO: an MDI frame form's client window is taken off too; the form services do not answer the MDI
    // client's rectangle yet.
}

// When a shown sibling above overlaps this window, the parent becomes the target and rect is moved
// into its client coordinates. Otherwise this window is returned and rect is unchanged. The
// overlap is tested on the whole window, not on rect.
CWindow* CWindow::FindOverlapTarget(Rect& rect, bool client)
{
    CWindow* parent = GetParent();
    if (GetType() > 33 || !parent || !m_shown)
        return this;
    // Scroll is left out here because siblings share the same parent offset, which cancels in the
    // comparison.
    Rect mine{m_left, m_top, m_left + m_width, m_top + m_height};
    for (CWindow* above = m_pNextHigher; above; above = above->m_pNextHigher) {
        if (!above->m_shown)
            continue;
        const Rect theirs{above->m_left, above->m_top, above->m_left + above->m_width, above->m_top + above->m_height};
        if (!overlapsStrictly(mine, theirs))
            continue;
        if (client)
            OffsetRect(rect, m_clientX, m_clientY);
        // A client rect at 5, with client offset 2, left 40 and scroll 10, ends at 37.
        OffsetRect(rect, m_left - parent->GetClientScroll(0), m_top - parent->GetClientScroll(1));
        return parent;
    }
    return this;
}
