// The mouse side of a drag started by the server (dragMode): drag-overs while the mouse moves, the drop
// at a button release.
#include "applic/CApplication.h"
#include "drawkit/JavaObject.h"
#include "drawkit/PGApplication.h"
#include "drawkit/PGDraw.h"
#include "drawkit/PGWindow.h"
#include "window/CWindow.h"
#include "window/WindowInput.h"
#include "window/WindowMessages.h"
#include "window/WindowPeers.h"

namespace {

constexpr int32_t kCursorDrag = 22;
constexpr int32_t kCursorNoDrop = 12;

// The window under an outermost point, taken up to the first one the server knows.
CWindow* dropTargetAt(CWindow* window, const Java::Point& point)
{
    CWindow* under = WindowAtOutermostPoint(window, point);
    return under ? under->FindServerWindow() : nullptr;
}

bool stillRegistered(CApplication* application, const CWindow* window)
{
    return window && application->FindWindowById(window->GetWindowId()) == window;
}

Java::Point inClient(const CWindow* window, Java::Point point)
{
    window->ScreenToClient(point);
    return point;
}

void setDragCursor(CWindow* window, int32_t cursor)
{
    // TODO: the server's drag cursor picture is shown here once the application keeps a drag (see the
    // dragCursor property); meanwhile the program's cursor is set by its resource id.
    CApplication* application = window->GetApplication();
    Java::PGApplication* javaApp = application ? application->GetJavaApplication() : nullptr;
    Java::PGDraw* draw = javaApp ? javaApp->getDrawKit() : nullptr;
    for (CWindow* w = window; w && draw; w = w->GetParent()) {
        if (w->GetPeer()) {
            draw->setCursor(w->GetPeer(), cursor);
            return;
        }
    }
}

} // namespace

bool CWindow::HandleDragMouse(uint32_t message, int32_t x, int32_t y)
{
    CApplication* application = m_pApplication;
    auto* dragged = application ? static_cast<CWindow*>(application->GetInputState().GetDragWindow()) : nullptr;
    if (!dragged)
        return false;
    if (dragged != this && (dragged->GetPeer() || !dragged->IsSelfOrDescendantOf(this))) {
        application->BeginDrag(nullptr);
        return false;
    }
    application->EndMouseWheelMode();
    const bool release = message == WM_LBUTTONUP || message == WM_RBUTTONUP || message == WM_MBUTTONUP;
    if (message != WM_MOUSEMOVE && !release)
        return true;
    Java::Point point{x, y};
    ClientToScreen(point);
    CWindow* target = dropTargetAt(this, point);
    auto* previous = static_cast<CWindow*>(application->GetInputState().GetDropTarget());
    if (previous && previous != target) {
        previous->FireDragOver(dragged, inClient(previous, point), 2);
        application->GetInputState().SetDropTarget(nullptr);
    }
    if (release) {
        application->BeginDrag(nullptr);
        ClearTrackingWindow();
        OnSetCursor(1);
        m_clickArmed = false;
        if (stillRegistered(application, target))
            target->FireDragDrop(dragged, inClient(target, point));
        return false;
    }
    if (!target) {
        setDragCursor(this, kCursorNoDrop);
        return true;
    }
    target->FireDragOver(dragged, inClient(target, point), previous == target ? 1 : 0);
    if (stillRegistered(application, target))
        application->GetInputState().SetDropTarget(target);
    setDragCursor(this, kCursorDrag);
    return true;
}
