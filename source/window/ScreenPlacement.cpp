// Where windows lie on the screens: the window under a point, the monitor of a window, and the place
// of a new form.
#include "window/ScreenPlacement.h"

#include "applic/CApplication.h"
#include "guiObjects/RectOps.h"
#include "guiObjects/ScreenServices.h"
#include "window/CWindow.h"
#include "window/FormServices.h"
#include "window/WindowGlobals.h"
#include "window/WindowPeers.h"

namespace {

// Left or top below this: a minimised window's parking place.
constexpr int32_t kMinimisedPosition = -31999;

} // namespace

// Forms are asked in the order FormServices hands them out, and the first one that answers with a
// window ends the search. Forms with an MDI frame and invisible forms are passed over. The result
// is null when the thread has no application or no form is hit.
CWindow* FindWindowAtPoint(const Java::Point& point)
{
    CApplication* application = CApplication::ApplicationFromThread();
    if (!application)
        return nullptr;
    CFormServices& forms = FormServices();
    for (CWindow* form = forms.GetFirstForm(application); form; form = forms.GetNextForm(form)) {
        if (forms.GetMdiFrame(form) || !form->IsVisible())
            continue;
        bool nonClient = false;
        // ChildFromPoint measures from the window's own corner, so the form's position is taken
        // off first. Its nonClient answer is not passed on.
        if (CWindow* found = form->ChildFromPoint(Java::Point{point.x - form->GetLeft(), point.y - form->GetTop()},
                                                  nonClient))
            return found;
    }
    return nullptr;
}

uint32_t GetMonitorRectForWindow(CWindow* window, Rect& out)
{
    Rect r{};
    window->GetAbsoluteRect(r);
    // A parked window's rectangle would name no useful monitor: a left of -32000 is below the
    // limit, so a form is looked up by its normal rectangle instead.
    if (r.left < kMinimisedPosition || r.top < kMinimisedPosition) {
        if (window->IsForm()) {
            FormFacts facts;
            FormServices().GetFacts(window, facts);
            r = facts.normalRect;
        } else {
            r = Rect{window->GetLeft(), window->GetTop(), window->GetLeft() + window->GetWidthField(),
                     window->GetTop() + window->GetHeightField()};
        }
    }
    return GetScreenRect(r, out);
}

void CenterFormOnScreen(Rect& rect, bool centre)
{
    Rect monitor{};
    uint32_t index = 0;
    // The monitor is that of the focus window, or without one that of the last known mouse
    // position.
    if (CWindow* reference = GetFocusWindow())
        index = GetMonitorRectForWindow(reference, monitor);
    else
        index = GetMonitorRectAtPoint(g_lastMouseScreenX.load(), g_lastMouseScreenY.load(), monitor);
    const int32_t width = rect.right - rect.left;
    const int32_t height = rect.bottom - rect.top;
    // Uncentred, the rectangle counts as relative to the monitor and is just shifted by its
    // origin, keeping its size.
    if (!centre) {
        OffsetRect(rect, monitor.left, monitor.top);
        return;
    }
    Rect area{};
    GetWorkAreaRect(index, area);
    const int32_t spareX = (area.right - area.left - width) / 2;
    const int32_t spareY = (area.bottom - area.top - height) / 2;
    // Negative spare room counts as zero, so an oversized form starts at the edge of the work
    // area. In an area from 0 to 1000, a width of 600 gives 200 to 800, and a width of 1200 gives
    // 0 to 1200.
    rect.left = area.left + (spareX > 0 ? spareX : 0);
    rect.top = area.top + (spareY > 0 ? spareY : 0);
    rect.right = rect.left + width;
    rect.bottom = rect.top + height;
}
