// The application's two threads: the posting thread's body, the binding of the event thread, the
// crossing of requests between them and the connect-and-start that each posting thread begins with.
#include <cstdio>

#include "applic/BuiltInForms.h"
#include "applic/AppRuntime.h"
#include "applic/CApplication.h"
#include "applic/InternalEvents.h"
#include "general/ProcessFlags.h"
#include "general/ResultCodes.h"
#include "general/ReportAssertion.h"
#include "applic/ThreadMessagePump.h"
#include "applic/ThreadRequests.h"
#include "drawkit/PGApplication.h"
#include "drawkit/PGRuntime.h"
#include "vomos/Event.h"
#include "vomos/Locale.h"
#include "vomos/ServiceClient.h"
#include "vomos/Thread.h"
#include "vomos/ThreadManager.h"
#include "win32/Thread.h"
#include "win32/Time.h"

namespace {

constexpr uint32_t kNoApplication = VR_APP_NOT_STARTED;
// The flush threshold while the runtime's start-up is not complete.
constexpr uint32_t kStartupFlushMs = 10;

Thread* attachCurrentThread(const char* format, const char* name, bool* attached)
{
    *attached = false;
    if (Thread* known = ThreadManager::currentThread())
        return known;
    char threadName[96];
    std::snprintf(threadName, sizeof threadName, format, name);
    *attached = true;
    return ThreadManager::attachJVMThread(threadName);
}

} // namespace

void CApplication::HelperThreadMain()
{
    ClaimForPostingThread();
    vosSetThreadLocale(intlGetDefaultLocaleId());
    SetThreadApplication(this);
    bool attached = false;
    Thread* thread = attachCurrentThread("%s - helper & msg posting thread", GetName(), &attached);
    if (thread) {
        ThreadMessage none;
        thread->peekMessage(none, false);
    }
    SetPostingThread(thread, GetCurrentThreadId());

    uint32_t bound = kNoApplication;
    Java::PGRuntime* runtime = AppJavaRuntime();
    if (!runtime || runtime->callInvokeAndWait(this, 0, 0, WORK_BIND_THREAD, 0, 0, &bound) != 0)
        bound = kNoApplication;
    if (bound == 0) {
        PostToAppThread(APP_REQ_CONNECT_AND_START, 0);
        if (!IsEnding())
            WaitUntilDone();
    }

    Terminate(false);
    delete this;
    SetThreadApplication(nullptr);
    if (attached)
        ThreadManager::detachJVMThread();
}

uint32_t CApplication::BindEventThread()
{
    if (ApplicationFromThread() != nullptr)
        ReportAssertion("ApplicationFromThread() == NULL", __FILE__, __LINE__);
    SetThreadApplication(this);
    bool attached = false;
    attachCurrentThread("%s - app and Java event Thread", GetName(), &attached);
    m_eventThreadId = GetCurrentThreadId();
    return CreateJavaApplication() == 0 ? 0 : kNoApplication;
}

void CApplication::PostToAppThread(uint32_t subCode, int64_t data)
{
    if (AppOnMainThread()) {
        if (m_pPostingThread)
            m_pPostingThread->postMessage(nullptr, TM_APP_THREAD_REQUEST, subCode, data);
        return;
    }
    if (m_pJavaApp)
        m_pJavaApp->postInternalEvent(IE_APP_THREAD_REQUEST, 0, subCode, data);
}

bool CApplication::WaitForWork()
{
    const uint32_t threshold = AppStartupComplete() ? m_mouseMoveTime : kStartupFlushMs;
    if (m_busyCount == 0 && m_kind == APP_KIND_ORDINARY && !m_pFormChain && !m_pDefaultMdiFrame &&
        m_state != APP_STATE_CREATED && !m_allowZeroForms) {
        SetState(APP_STATE_ENDING);
        return true;
    }
    // A stop signal while a run holds the event thread (a modal message box waiting for its user, say):
    // that run would wait for ever, so the event thread is woken to take its modal form down, one wake
    // at a time.
    if (m_busyCount > 0 && m_pJavaApp && vosOSInitiatedShutdown() && !m_stopWakePending.exchange(true))
        m_pJavaApp->postInternalEvent(IE_STOP_SIGNALLED, 0, 0, 0);
    uint32_t waitMs = threshold;
    if (g_isThinClient && m_connection.FlushDue(threshold, &waitMs)) {
        if (m_pJavaApp)
            m_pJavaApp->postInternalEvent(IE_SEND_BATCH, 0, 0, 0);
        return false;
    }
    Thread* thread = ThreadManager::currentThread();
    if (!thread) {
        Sleep(waitMs);
        return IsEnding() && m_busyCount == 0;
    }
    if (thread->waitMessage(nullptr, waitMs) == VOS_WAIT_TIMEOUT)
        return IsEnding() && m_busyCount == 0;
    return DispatchThreadMessages(this, thread);
}

void CApplication::WaitUntilDone()
{
    while (!WaitForWork()) {
    }
    SetState(APP_STATE_ENDING);
    while (m_busyCount > 0)
        Sleep(1);
}

uint32_t CApplication::ConnectAndStart()
{
    if (m_startupApplication) {
        ShowSplashScreen();
        if (m_pStartupForm)
            BuiltInForms().StartStartupSpinner(m_pStartupForm);
        // The runtime's start-up may be complete already (the Java side starts slower than the runtime's
        // own steps): then the connection is made at once, not after a wait.
        while (!IsEnding() && !AppStartupComplete()) {
            if (WaitForWork())
                return kNoApplication;
        }
    }
    if (IsEnding())
        return kNoApplication;
    if (!m_connection.Connect())
        return kNoApplication;
    EnterBusy();
    if (!m_initialized)
        SignOnAndRun();
    LeaveBusy();
    return 0;
}

bool CApplication::SignOnAndRun()
{
    if (SignOn()) {
        if (!m_initialized)
            ReportAssertion("m_initialized", __FILE__, __LINE__);
        if (RunApplication())
            return true;
    }
    SetState(APP_STATE_ENDING);
    return false;
}
