// Screen rectangles of the windows a dock's drag deals with. A top-level form's place is its screen place;
// an owned form's owner does not move it.
#include "DockGeometry.h"

#include "form/CForm.h"

namespace {

bool isTopLevel(CWindow* window)
{
    return window->IsForm() && !static_cast<CForm*>(window)->IsMdiChild();
}

} // namespace

Rect DockScreenRect(CWindow* window)
{
    int32_t x = window->GetLeft();
    int32_t y = window->GetTop();
    for (CWindow* w = window; !isTopLevel(w);) {
        CWindow* parent = w->GetParent();
        if (!parent)
            break;
        x += parent->GetLeft() + parent->GetClientOffsetX() - parent->GetClientScroll(0);
        y += parent->GetTop() + parent->GetClientOffsetY() - parent->GetClientScroll(1);
        w = parent;
    }
    return Rect{x, y, x + window->GetWidthField(), y + window->GetHeightField()};
}

Rect DockScreenClientRect(CWindow* window)
{
    const Rect outer = DockScreenRect(window);
    const int32_t left = outer.left + window->GetClientOffsetX();
    const int32_t top = outer.top + window->GetClientOffsetY();
    return Rect{left, top, left + window->GetClientWidth(), top + window->GetClientHeight()};
}

bool DockRectHolds(const Rect& rect, int32_t x, int32_t y)
{
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}
