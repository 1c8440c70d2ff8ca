#include "window/WindowInput.h"

#include "applic/CApplication.h"
#include "applic/InternalEvents.h"
#include "applic/RunTimeState.h"
#include "drawkit/JavaObject.h"
#include "drawkit/PGApplication.h"
#include "window/CWindow.h"

CWindow* GetMouseOverWindow()
{
    CRunTimeState* runtime = AppRunTime();
    CWindowBase* window = runtime ? runtime->GetHoverWindow() : nullptr;
    if (!window || window->GetApplication() != CApplication::ApplicationFromThread())
        return nullptr;
    return static_cast<CWindow*>(window);
}

void SetMouseOverWindow(CWindow* window)
{
    if (CRunTimeState* runtime = AppRunTime())
        runtime->SetHoverWindow(window);
}

bool TakesRestrictedInput(const CWindow* target)
{
    CApplication* application = target ? target->GetApplication() : nullptr;
    const CWindowBase* restrict = application ? application->GetInputState().GetEventRestrictWindow() : nullptr;
    return !restrict || target->IsSelfOrDescendantOf(static_cast<const CWindow*>(restrict));
}

CWindow* WindowAtOutermostPoint(CWindow* window, const Java::Point& point)
{
    // TODO: the window under the point among all the application's visible forms (FindWindowAtPoint) is
    // to be taken, once the window tests' doubles keep their windows in a form chain; meanwhile the
    // window's own top-level tree is searched.
    CWindow* top = window ? window->GetOutermost() : nullptr;
    if (!top)
        return nullptr;
    Rect outer{};
    top->GetAbsoluteRect(outer);
    bool nonClient = false;
    return top->ChildFromPoint(Java::Point{point.x - outer.left, point.y - outer.top}, nonClient);
}

void PostBringFormToFront(CWindow* form)
{
    CApplication* application = form ? form->GetApplication() : nullptr;
    Java::PGApplication* javaApp = application ? application->GetJavaApplication() : nullptr;
    if (javaApp)
        javaApp->postInternalEvent(IE_BRING_FORM_TO_FRONT, form->GetWindowId(), 0, 0);
}
