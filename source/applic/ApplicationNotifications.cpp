// The OS library's notifications and the inactivity report: passed on or run at once, counted, deferred
// while the connection is being re-established.
#include "applic/CApplication.h"
#include "general/DskParamOps.h"
#include "applic/InternalEvents.h"
#include "general/ProcessFlags.h"
#include "applic/ProgramLog.h"
#include "general/ResultCodes.h"
#include "applic/WindowTimers.h"
#include "drawkit/PGApplication.h"
#include "vomos/CallBacks.h"
#include "vomos/VomLog.h"
#include "vomutil/DskParam.h"
#include "win32/Thread.h"

namespace {

constexpr uint32_t kRequestInactiveTimeout = 59;
// The longest period the timer takes, in seconds (its milliseconds fit 32 bits).
constexpr uint32_t kLongestInactivity = 0xFFFFFFFFu / 1000u;

} // namespace

uint32_t CApplication::SendNotification(int64_t callback, int64_t data)
{
    if (IsEnding() || m_noNotifications)
        return VR_OK;
    if (g_isThinClient) {
        const uint32_t result = vosInvokeGenericCallBack(callback, data);
        if (result != 0)
            ProgramLog().log("Notification call-back %lld not run (%u)", static_cast<long long>(callback),
                             static_cast<unsigned>(result));
        return result;
    }
    DskParam first{};
    DskParam second{};
    MakeParamCallback(&first, static_cast<uint64_t>(callback), VOMUTIL_OWN_MEMORY_SPACE);
    MakeParamCallback(&second, static_cast<uint64_t>(data), VOMUTIL_OWN_MEMORY_SPACE);
    EnterBusy();
    uint32_t result = SendRequest(REQ_NOTIFICATION, 0, nullptr, nullptr, &first, &second, nullptr, true);
    LeaveBusy();
    if (result == VR_ABORTED) {
        // An aborted notification is no failure of the application's.
        if (m_pendingError == VR_ABORTED)
            m_pendingError = 0;
        result = VR_OK;
    }
    return result;
}

void CApplication::OnNotificationsPending()
{
    ++m_notificationsPending;
    if (m_connection.IsReconnecting()) {
        // Sent once the connection is back (the reconnect or the server's command 143 posts 3003).
        m_connection.SetNotificationsDeferred(true);
        return;
    }
    if (m_eventThreadId != 0 && GetCurrentThreadId() != m_eventThreadId) {
        // The message pump of the posting thread got it: requests go out only on the event thread.
        if (m_pJavaApp)
            m_pJavaApp->postInternalEvent(IE_PROCESS_NOTIFICATIONS, 0, 0, 0);
        return;
    }
    SendRequest(REQ_PROCESS_NOTIFICATIONS, 0, nullptr, nullptr, nullptr, nullptr, nullptr, true);
}

void CApplication::PostProcessNotifications()
{
    m_connection.SetNotificationsDeferred(false);
    if (m_pJavaApp)
        m_pJavaApp->postInternalEvent(IE_PROCESS_NOTIFICATIONS, 0, 0, 0);
}

void CApplication::RestartInactivityTimer()
{
    KillWindowTimerByNumber(this, 0, TIMER_INACTIVITY);
    if (m_inactivityTimeout == 0)
        return;
    const uint32_t seconds = m_inactivityTimeout < kLongestInactivity ? m_inactivityTimeout : kLongestInactivity;
    SetWindowTimerByNumber(this, 0, TIMER_INACTIVITY, seconds * 1000u);
}

void CApplication::SendInactiveTimeout()
{
    // Both values: nothing restarts the timer until the server sets a period again.
    m_inactivityTimeout = 0;
    m_configuredInactivityTimeout = 0;
    if (IsEnding())
        return;
    EnterBusy();
    NoteSendResult(SendRequest(kRequestInactiveTimeout, 0, nullptr, nullptr, nullptr, nullptr, nullptr, true));
    LeaveBusy();
}
