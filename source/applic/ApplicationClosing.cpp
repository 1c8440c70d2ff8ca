// Running, termination and the closing check of an application.
#include "applic/BuiltInForms.h"
#include "applic/AppFormServices.h"
#include "applic/AppRuntime.h"
#include "applic/CApplication.h"
#include "applic/GlobalObjects.h"
#include "applic/AppPictures.h"
#include "applic/InternalEvents.h"
#include "applic/ProgramLog.h"
#include "general/ReportAssertion.h"
#include "applic/ThreadRequests.h"
#include "applic/WindowBase.h"
#include "drawkit/PGApplication.h"
#include "drawkit/PGRuntime.h"
#include "vomos/ThreadManager.h"
#include "vomos/VomLog.h"
#include "vomutil/MessageText.h"
#include "win32/Thread.h"

namespace {

constexpr uint32_t kRunningStatusMessage = 14508;
constexpr uint32_t kRunNoAnswer = 0xFFFFFFFF;
constexpr uint32_t kRequestCallFinalize = 6;
constexpr uint32_t kRequestSignOff = 28;

} // namespace

bool CApplication::CheckTermination()
{
    if (m_termination == APP_TERMINATION_NONE || IsEnding())
        return false;
    if (m_termination == APP_TERMINATION_IN_PROGRESS)
        return true;
    m_termination = APP_TERMINATION_IN_PROGRESS;
    if (!AppFormServices().QueryTermination(*this)) {
        m_termination = APP_TERMINATION_NONE;
        SendRequest(REQ_TERMINATE_ABORT_STATUS, 0, nullptr, nullptr, nullptr, nullptr, nullptr, true);
        return false;
    }
    m_termination = APP_TERMINATION_NONE;
    SetState(APP_STATE_ENDING);
    return true;
}

void CApplication::CloseIfNoForms()
{
    CheckTermination();
    if (m_pPostingThread && AppIsMainThread(m_pPostingThread))
        AppSelectActiveApplication();
    // What may go now goes first, so that a last form that has just gone no longer counts as waiting.
    if (m_busyCount == 0 && (m_deferredWindows.count() > 0 || m_deferredForms.count() > 0))
        RunDeferredDeletes(nullptr);
    // Before its first form an application is still starting: it is not closed for having none.
    if (m_busyCount > 0 || !m_hadForm || m_kind != APP_KIND_ORDINARY || m_scriptRunning || m_allowZeroForms ||
        m_deferredWindows.count() > 0 || m_deferredForms.count() > 0) {
        m_closingCheckResult = true;
        RunDeferredDeletes(nullptr);
        return;
    }
    bool allPlain = true;
    const bool keepsOpen = AppFormServices().KeepsApplicationOpen(*this, &allPlain);
    m_closingCheckResult = keepsOpen || IsEnding();
    if (keepsOpen || m_kindLetter != 'G') {
        RunDeferredDeletes(nullptr);
        return;
    }
    // A hidden form of the server's keeps the application running; the client's own plain ones do not.
    if (allPlain)
        SetState(APP_STATE_ENDING);
    RunDeferredDeletes(nullptr);
}

void CApplication::DestroyAllForms()
{
    AppFormServices().DestroyAllForms(*this);
}

bool CApplication::RunApplication()
{
    char text[VOM_MESSAGE_TEXT_MAX + 1] = {};
    if (vomGetMessageText(kRunningStatusMessage, text, sizeof text) != 0)
        SetStatusText("Unknown message Number");
    else
        SetStatusText(text);
    const uint32_t result = SendRequest(REQ_RUN_APP, 0, nullptr, nullptr, nullptr, nullptr, nullptr, true);
    if (result == kRunNoAnswer)
        return true;
    SetRunning();
    if (m_busyCount == 0)
        CheckTermination();
    if (result != 0)
        return false;
    DestroyStartupForm();
    return true;
}

void CApplication::Terminate(bool onEventThread)
{
    if (IsAppHelperThread()) {
        KillWindowTimer(nullptr, TIMER_KEEP_ALIVE);
        KillWindowTimer(nullptr, TIMER_INACTIVITY);
        m_inactivityTimeout = 0;
        if (!onEventThread) {
            // The event thread closes what belongs to it; only when it cannot be reached is it done here.
            uint32_t result = 0;
            Java::PGRuntime* runtime = AppJavaRuntime();
            if (runtime && runtime->callInvokeAndWait(this, 0, 0, WORK_END_APPLICATION, 0, 0, &result) == 0)
                return;
        }
    }
    if (m_signedOn) {
        m_signedOn = false;
        SendRequest(kRequestSignOff, 0, nullptr, nullptr, nullptr, nullptr, nullptr, true);
        // The server ends the session now: its closing the socket is no loss to report or reconnect.
        m_connection.RequestClose();
    }
    ReleaseAppFont(m_pDefaultFont);
    m_pDefaultFont = nullptr;
    ReleaseAppPicture(&m_pAppIcon);
    ReleaseAppPicture(&m_pSmallAppIcon);
    // The transport, the batch, the kept messages, the read buffer and the trace go with the application
    // object.
    CloseApplication(false, false);
    // The forms are gone: nothing holds the application skin any more.
    ReleaseApplicationSkin();
    UnregisterObject(this);
    // The read thread posts to the Java application object, which goes below.
    if (m_connection.GetTransport())
        m_connection.StopReadThread();
    if (m_pJavaApp) {
        m_pJavaApp->closeApplication();
        if (ApplicationFromThread() == this)
            SetThreadApplication(nullptr);
        Java::PGApplication* javaApp = m_pJavaApp;
        {
            // A stop may post to it from its own thread (WakeForStop).
            VornGlobalLock lock;
            m_pJavaApp = nullptr;
        }
        delete javaApp;
    }
    // The event thread was attached for the application; the posting thread detaches itself at its end.
    if (m_eventThreadId != 0 && GetCurrentThreadId() == m_eventThreadId) {
        if (ApplicationFromThread() == this)
            SetThreadApplication(nullptr);
        m_eventThreadId = 0;
        ThreadManager::detachJVMThread();
    }
}

void CApplication::CloseApplication(bool /*javaClose*/, bool tellServer)
{
    if (m_closing)
        return;
    // The posting thread hands the end to the event thread, which owns the forms and the dialogue.
    if (IsAppHelperThread())
        ReportAssertion("!IsAppHelperThread()", __FILE__, __LINE__);
    if (!m_quietClose)
        ProgramLog().info("Application closed: %s %s", GetSchemaName(), GetName());
    m_closing = true;
    SetState(APP_STATE_ENDING);
    EndMouseWheelMode();
    DestroyStartupForm();
    DestroyAllForms();
    CloseIfNoForms();
    if (m_signedOn && tellServer) {
        // The server's finalize may still call on the application, which answers only while it runs.
        const uint32_t state = m_state;
        SetState(APP_STATE_RUNNING);
        SendRequest(kRequestCallFinalize, 0, nullptr, nullptr, nullptr, nullptr, nullptr, true);
        // A connection lost meanwhile left the state at 4, which stays.
        SetState(state);
        DestroyAllForms();
        CloseIfNoForms();
    }
    for (VornString& text : m_msgBoxStrings)
        text.clear();
    m_msgBoxStringsSet = false;
    ReleaseAppPicture(&m_pDragCursor);
}
