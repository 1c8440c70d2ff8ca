// The dispatch of the application's activation, of changes to the system's settings, colours, time and
// display, and of the events that other code posts or sends to a window.
#include <strings.h>

#include "applic/CApplication.h"
#include "drawkit/JavaObject.h"
#include "vomos/Locale.h"
#include "vomutil/DskParam.h"
#include "window/CWindow.h"
#include "window/FormServices.h"
#include "window/WindowInput.h"
#include "window/WindowMessages.h"
#include "general/protocol/Events.h"
#include "general/protocol/Properties.h"

namespace {

// Turns activation, system changes and posted events into server traffic, fired events and
// repaints. Losing activation first clears the hover and pressed-button state shared through the
// application's input state, then sends a property notice for the host form. System data go out
// only while sendsSystemData allows it, but the repaint does not depend on that. Deferred and user
// events end in FireEvent, except a form's own resize, which goes through the form services and
// only if one was pending.
constexpr uint32_t kStateEnding5 = 5;

bool sameSection(const char* section, const char* name)
{
    // WM_SETTINGCHANGE can come without a section name, and strcasecmp cannot take null.
    return section && strcasecmp(section, name) == 0;
}

// The system data go to the server only from an initialised application that is not ending.
bool sendsSystemData(const CApplication* application)
{
    if (!application || !application->IsInitialized())
        return false;
    const uint32_t state = application->GetState();
    return state != APP_STATE_ENDING && state != APP_STATE_ENDED && state != kStateEnding5;
}

} // namespace

int64_t CWindow::OnActivateApp(uint64_t wParam, int64_t lParam)
{
    if (m_pApplication) {
        m_pApplication->GetInputState().SetAppActive(wParam != 0);
        if (wParam == 0) {
            SetMouseOverWindow(nullptr);
            auto* pressed = static_cast<CWindow*>(m_pApplication->GetInputState().GetPressedWindow());
            if (pressed && pressed->m_buttonPressed) {
                // The pressed window may be another than this one. Its flag is cleared before the
                // repaint, so the button is no longer drawn from a pressed state.
                m_pApplication->GetInputState().SetPressedWindow(nullptr);
                pressed->m_buttonPressed = false;
                pressed->Invalidate();
            }
            CFormServices& forms = FormServices();
            if (CWindow* host = forms.FindHostForm(m_pApplication)) {
                // GetHostForm may answer null; the form found first then gets the notice itself.
                CWindow* top = forms.GetHostForm(host);
                (top ? top : host)->NotifyPropertyChangeInteger(FormProperty::FormDeactivate, 0);
            }
        }
    }
    return DefaultProc(WM_ACTIVATEAPP, wParam, lParam);
}

void CWindow::OnSystemChange(uint32_t message, const char* section)
{
    if (sendsSystemData(m_pApplication)) {
        const bool intl = message == WM_SETTINGCHANGE && sameSection(section, "intl");
        // The thread's locale changes before anything is sent. In DTN mode it stays as it is, but
        // the system data and the locale request still go out.
        if (intl && !vosIsDTNMode())
            vosSetThreadLocale(intlGetDefaultLocaleId());
        m_pApplication->SendClientSystemData();
        if (intl)
            m_pApplication->SendSetLocale();
        else if (message == WM_SETTINGCHANGE && sameSection(section, "WindowMetrics") && GetForm())
            FormServices().RelayoutAllMenus(GetForm());
    }
    // Colours and times drawn in the window may have changed.
    if (message != WM_SETTINGCHANGE)
        InvalidateFrame();
}

int64_t CWindow::OnDeferredEvent(uint32_t event)
{
    // A resize meant for a child window fails this test and fires as an ordinary event below.
    if (event == EventNumber::Resize && IsForm() && GetForm() == this) {
        CFormServices& forms = FormServices();
        if (forms.TakeResizePending(this))
            forms.SendEvent(this, EventNumber::Resize, this);
        return 0;
    }
    if (event == EventNumber::MouseLeave && m_pApplication)
        m_pApplication->EndMouseWheelMode();
    FireEvent(event);
    return 0;
}

int64_t CWindow::OnUserEvent(uint64_t parameter, const char* name)
{
    // The name is stored before firing, so it is already in the input state while the event is
    // handled.
    if (m_pApplication)
        m_pApplication->GetInputState().SetUserEventName(name);
    return FireEvent(EventNumber::User, reinterpret_cast<DskParam*>(parameter), nullptr);
}

int64_t CWindow::OnTrayNotify(uint64_t wParam, int64_t lParam)
{
    if (!IsForm() || !FormServices().HasTrayEntry(GetForm()))
        return DefaultProc(WM_TRAY_NOTIFY, wParam, lParam);
    int32_t code = 0;
    // The low 32 bits of lParam carry the mouse message: WM_RBUTTONDBLCLK fires the event with 4,
    // while a mouse move fires nothing and answers 0.
    switch (static_cast<uint32_t>(lParam)) {
    case WM_LBUTTONDOWN:
        code = 1;
        break;
    case WM_RBUTTONDOWN:
        code = 2;
        break;
    case WM_LBUTTONDBLCLK:
        code = 3;
        break;
    case WM_RBUTTONDBLCLK:
        code = 4;
        break;
    default:
        return 0;
    }
    FireIntegerEvent(EventNumber::TrayIconClicked, code);
    return 0;
}
