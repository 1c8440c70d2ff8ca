// The application's Java objects and its message pre-translation.
#include <atomic>

#include "applic/AppRuntime.h"
#include "applic/ProgramLog.h"
#include "applic/CApplication.h"
#include "applic/GlobalObjects.h"
#include "applic/ErrorMessage.h"
#include "applic/ReportError.h"
#include "general/ResultCodes.h"
#include "applic/ThreadRequests.h"
#include "vomos/ThreadMessage.h"
#include "drawkit/PGApplication.h"
#include "drawkit/PGRuntime.h"
#include "vomos/VomLog.h"

uint32_t CApplication::CreateJavaApplication()
{
    if (m_pJavaApp)
        return VR_OK;
    Java::PGRuntime* runtime = AppJavaRuntime();
    Java::PGApplication* javaApp = runtime ? runtime->createApplication(GetName()) : nullptr;
    if (!javaApp) {
        ShowErrorMessage(0, VR_NO_APPLICATION, "AppRunTime()->GetPGRuntime()->createApplication failed");
        return VR_NO_APPLICATION;
    }
    // Kept from here on, so that the end of the application closes it on the Java side too.
    {
        // A stop may post to it from its own thread (WakeForStop).
        VornGlobalLock lock;
        m_pJavaApp = javaApp;
    }
    // The first call makes the drawing kit, which the wrapper keeps.
    javaApp->getDrawKit();
    javaApp->bindThread();
    if (!javaApp->getDrawKit()) {
        ShowErrorMessage(0, VR_NO_APPLICATION, "Java Drawkit create PGDraw failed");
        return VR_NO_APPLICATION;
    }
    return VR_OK;
}

namespace {

std::atomic<CApplication::MessageFilter> g_messageFilter{nullptr};
std::atomic<CApplication::MessageFilter> g_contextHelpFilter{nullptr};

// The presses, the wheel, the activation and the keys that end the auto-scroll mode.
bool endsMouseWheelMode(uint32_t message)
{
    switch (message) {
    case 33:  // mouse activation
    case 256: // key down
    case 260: // system key down
    case 513:
    case 515:
    case 516:
    case 518:
    case 519:
    case 521: // presses and double clicks
    case 522: // the wheel
    case 529: // a menu loop begins
        return true;
    default:
        return message >= 160 && message <= 169; // the non-client mouse
    }
}

// Keys and left presses: the user is there, and the window of a key down is remembered.
bool isKeyOrPress(uint32_t message)
{
    return (message >= 256 && message <= 258) || message == 260 || message == 261 || message == 161 ||
           message == 513;
}

} // namespace

void CApplication::SetMessageFilter(MessageFilter filter)
{
    g_messageFilter.store(filter);
}

void CApplication::SetContextHelpFilter(MessageFilter filter)
{
    g_contextHelpFilter.store(filter);
}

int CApplication::PreTranslateMessage(ThreadMessage& message)
{
    if (message.message == TM_NOTIFICATIONS_PENDING) {
        OnNotificationsPending();
        return 1;
    }
    // The application's own thread messages.
    if (!message.window) {
        switch (message.message) {
        case TM_NOTIFICATION:
            ++m_notificationsPending;
            SendNotification(static_cast<int64_t>(message.wParam), message.lParam);
            return 1;
        case TM_FORCED_OFF:
            OnForcedOff();
            return 1;
        case TM_APP_THREAD_REQUEST:
            OnThreadRequest(static_cast<uint32_t>(message.wParam), message.lParam);
            return 1;
        default:
            return 0;
        }
    }
    // TODO: a registered message (above 49152) that a form has bound to a user event goes to the server as
    // that event, once forms keep a list of the messages they bind.
    MessageFilter contextHelp = g_contextHelpFilter.load();
    if (m_contextHelp && contextHelp && contextHelp(*this, message))
        return 1;
    if (m_input.GetMouseWheelWindow() && !m_compact && endsMouseWheelMode(message.message)) {
        EndMouseWheelMode();
        return 1;
    }
    if (isKeyOrPress(message.message)) {
        if (m_inactivityTimeout > 0)
            RestartInactivityTimer();
        if (message.message == 256 || message.message == 260)
            m_input.SetKeyDownWindow(static_cast<CWindowBase*>(message.window));
    }
    MessageFilter filter = g_messageFilter.load();
    return filter && filter(*this, message) ? 1 : 0;
}
