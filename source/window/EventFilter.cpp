#include "window/EventFilter.h"

#include "applic/CApplication.h"
#include "applic/GlobalObjects.h"
#include "drawkit/GuiEventRecord.h"
#include "general/ReportAssertion.h"
#include "general/protocol/WindowTypes.h"
#include "guiObjects/CCanvas.h"
#include "vomos/ThreadMutex.h"
#include "window/CDeskTopWindow.h"
#include "window/CWindow.h"
#include "window/CWindowEdit.h"
#include "window/CWindowRichText.h"
#include "window/FormServices.h"
#include "window/WindowGlobals.h"
#include "window/WindowMessages.h"
#include "window/WindowPeers.h"

namespace {

constexpr uint32_t kPaint = 2000;
constexpr uint32_t kPaintAfterMetrics = 2001;

CWindow* findByPeer(CApplication* applications, int64_t target, CApplication*& owner)
{
    VornGlobalLock lock;
    for (CApplication* application = applications; application; application = application->GetNextApplication()) {
        if (CWindowBase* window = application->FindWindowByHandle(reinterpret_cast<const void*>(target))) {
            owner = application;
            return static_cast<CWindow*>(window);
        }
    }
    return nullptr;
}

// The nearest window with a peer above the highest disabled window on the way up, or the window itself.
CWindow* enabledMouseTarget(CWindow* window)
{
    CWindow* candidate = window;
    for (CWindow* w = window; w; w = w->GetParent()) {
        if (!w->IsEnabledProperty())
            candidate = nullptr;
        else if (!candidate && w->GetPeer())
            candidate = w;
    }
    return candidate;
}

// The event's point in outermost coordinates: a frame peer's point is first made client-relative.
Java::Point screenPoint(CWindow* window, int32_t x, int32_t y)
{
    Java::Point p{x, y};
    if (window->CountsOwnClientOffset()) {
        p.x -= window->GetClientOffsetX();
        p.y -= window->GetClientOffsetY();
    }
    window->ClientToScreen(p);
    return p;
}

// Whether the window is the modal form or lies inside it, or in a form it owns: the modal run leaves
// those usable.
bool isInsideModal(CWindow* window, CWindow* modal)
{
    CFormServices& forms = FormServices();
    // The owner chain is bounded, in case a faulty one ran round in a circle.
    for (int owners = 0; window && owners < 64; ++owners) {
        CWindow* form = nullptr;
        for (CWindow* w = window; w; w = w->GetParent()) {
            if (w == modal)
                return true;
            if (w->IsForm())
                form = w;
        }
        window = form ? forms.GetOwnerForm(form) : nullptr;
    }
    return false;
}

bool samePlaceAsLast(const Java::Point& p)
{
    return p.x == g_lastMouseScreenX.load() && p.y == g_lastMouseScreenY.load();
}

int paint(CApplication* application, CWindow* window, GuiEventRecord& record)
{
    if (window->GetParent())
        return 1;
    if (record.id == kPaintAfterMetrics)
        window->WindowProc(WM_SETTINGCHANGE, 0, reinterpret_cast<int64_t>("WindowMetrics"));
    auto* graphics = reinterpret_cast<Java::Graphics*>(static_cast<intptr_t>(record.param1));
    // The bridge passes the update rectangle by address.
    const auto* update = reinterpret_cast<const Rect*>(static_cast<intptr_t>(record.param2));
    if (!graphics || !update)
        return 2;
    const Rect rect = *update;
    CCanvas canvas(graphics);
    ThreadMutexLock lock(application->GetMutex());
    window->PaintNow(&canvas, rect);
    RedrawDragOutline(window, &canvas, rect);
    return 2;
}

} // namespace

int FilterWindowEvent(CApplication* applications, GuiEventRecord* record)
{
    if (!record)
        return 1;
    CApplication* application = nullptr;
    CWindow* window = findByPeer(applications, record->target, application);
    if (!window)
        return 0;
    const uint32_t id = record->id;
    if (id >= 500 && id <= 508) {
        if (window->GetType() != WindowType::Menu)
            g_pMouseOverWindow.store(window);
        CWindow* candidate = enabledMouseTarget(window);
        if (candidate && candidate != window) {
            Java::Point p = screenPoint(window, record->x, record->y);
            candidate->ScreenToClient(p);
            if (candidate->CountsOwnClientOffset()) {
                p.x += candidate->GetClientOffsetX();
                p.y += candidate->GetClientOffsetY();
            }
            record->x = p.x;
            record->y = p.y;
            record->target = reinterpret_cast<int64_t>(candidate->GetPeer());
            window = candidate;
        }
    }
    switch (id) {
    case 506: {
        CWindow* target = GetTrackingWindow();
        bool nonClient = false;
        if (!target)
            target = window->ChildFromPoint(Java::Point{record->x, record->y}, nonClient);
        const Java::Point screen = screenPoint(window, record->x, record->y);
        if (!target || samePlaceAsLast(screen))
            return 2;
        // A form decides about drags that began on its own frame.
        CFormServices& forms = FormServices();
        if (target->IsForm() && forms.IsFrameDragging(target))
            return forms.FrameDragStep(target, record, screen.x, screen.y);
        return 1;
    }
    case 503:
        return samePlaceAsLast(screenPoint(window, record->x, record->y)) ? 2 : 0;
    case 500:
    case 501:
    case 502:
    case 504:
    case 505:
    case 507:
    case 508:
        return 0;
    case 201: {
        // While a form runs modally, only it and what lies inside it may close.
        CWindow* modal = FormServices().GetModalForm(application);
        return modal && !isInsideModal(window, modal) ? 2 : 0;
    }
    case 400:
    case 401:
    case 402: {
        // The program never names a keyboard form of its own, so a key belongs to its window's form.
        CWindow* form = window->GetForm();
        if (!form)
            return 0;
        CFormServices& forms = FormServices();
        if (forms.IsInMenuMode(form))
            return 0;
        CWindow* modal = forms.GetModalForm(application);
        if (modal && !isInsideModal(form, modal))
            return 2;
        // A text box and a rich-text control decide themselves which keys their peer may act on.
        const uint32_t type = window->GetType();
        CWindowEdit* edit = type == WindowType::TextBox || type == WindowType::RichText ? window->AsEdit() : nullptr;
        return edit ? edit->WantsKey(record) : 0;
    }
    case 2009: {
        // The text box compares the position with the one it told the server, and tells only a change.
        if (window->GetType() == WindowType::TextBox)
            return 0;
        CWindowRichText* rich = window->GetType() == WindowType::RichText ? window->AsRichText() : nullptr;
        if (!rich)
            return 2;
        if (!rich->IsScrollUpdateSuppressed()) {
            rich->RenewScrollBars();
            return 2;
        }
        // The control reports only a position it does not hold yet.
        if (record->param1 == 0)
            return window->GetScrollPos(0) == record->param2 ? 2 : 0;
        return window->GetScrollPos(1) == record->param2 ? 2 : 0;
    }
    case 2013:
    case 2014:
    case 2015: {
        // The styled peer's notices of a changed text height, selection or caret.
        CWindowRichText* rich = window->GetType() == WindowType::RichText ? window->AsRichText() : nullptr;
        if (!rich)
            return 2;
        if (rich->IsScrollUpdateSuppressed())
            return 0;
        rich->RenewScrollBars();
        return 2;
    }
    case kPaint:
    case kPaintAfterMetrics:
        return paint(application, window, *record);
    default:
        ReportAssertion("false", __FILE__, __LINE__);
        return 0;
    }
}
