// The main thread's list of applications and its loop, and the work run on an application's event thread.
#include "applic/CApplication.h"
#include "vorn/CRunTime.h"
#include "applic/ErrorMessage.h"
#include "applic/GlobalObjects.h"
#include "applic/InternalEvents.h"
#include "general/ProcessFlags.h"
#include "applic/ProgramLog.h"
#include "vomos/VomLog.h"
#include "general/ReportAssertion.h"
#include "general/ResultCodes.h"
#include "applic/ThreadMessagePump.h"
#include "applic/ThreadRequests.h"
#include "drawkit/PGRuntime.h"
#include "vomos/IniSettings.h"
#include "vomos/SystemInfo.h"
#include "vomos/Thread.h"
#include "win32/Error.h"
#include "window/EventFilter.h"

#include <cstring>

namespace {

constexpr uint32_t kMainLoopWaitMs = 1000;
constexpr uint32_t kWaitTimeout = 258;
constexpr uint32_t kRegistrationPollMs = 10;

} // namespace

int32_t CRunTime::NextApplicationNumber()
{
    VornGlobalLock lock;
    return ++m_applicationCounter;
}

bool CRunTime::IsListed(const CApplication* application)
{
    VornGlobalLock lock;
    for (CApplication* listed = m_pApplicationList; listed; listed = listed->GetNextApplication()) {
        if (listed == application)
            return true;
    }
    return false;
}

uint32_t CRunTime::RegisterApplication(CApplication* application)
{
    if (!application)
        return VR_NO_APPLICATION;
    if (IsOnMainThread() || !m_pMainThread)
        return AddApplication(application);
    // The main thread's pump registers it and leaves the result in the application.
    application->SetRegistrationResult(APP_REGISTRATION_OUTSTANDING);
    if (!m_pMainThread->postMessage(nullptr, TM_APP_THREAD_REQUEST, APP_REQ_REGISTER,
                                    static_cast<int64_t>(reinterpret_cast<intptr_t>(application)))) {
        application->SetRegistrationResult(0);
        return VR_OUT_OF_MEMORY;
    }
    while (application->GetRegistrationResult() == APP_REGISTRATION_OUTSTANDING) {
        // A main thread that has stopped pumping never answers.
        if (m_shuttingDown) {
            application->SetRegistrationResult(0);
            return VR_NO_APPLICATION;
        }
        vosSleep(kRegistrationPollMs);
    }
    const uint32_t result = application->GetRegistrationResult();
    application->SetRegistrationResult(0);
    return result;
}

uint32_t CRunTime::AddApplication(CApplication* application)
{
    VornGlobalLock lock;
    application->SetAppNumber(static_cast<uint32_t>(++m_applicationCounter));
    if (!IsOnMainThread())
        ReportAssertion("ThreadManager::getInstance()->currentThread() == GetThread()", __FILE__, __LINE__);
    if (m_pPGRuntime) {
        // An application given its posting thread already (the main thread's, for its message box) gets
        // only its event thread.
        if (application->GetPostingThread())
            m_pPGRuntime->startEventThread(application, application->GetName());
        else
            m_pPGRuntime->startNewApplication(application, application->GetName());
    }
    application->SetNextApplication(m_pApplicationList);
    m_pApplicationList = application;
    ++m_runningCount;
    // A stop asked before this application was listed did not reach it: it starts ended, so that its
    // threads leave at once instead of running a whole session.
    if (m_stopRequested) {
        application->SetState(APP_STATE_ENDED);
        CServerConnection& connection = application->GetServerConnection();
        connection.StopReadingAndReconnecting();
        connection.GiveUpTransport();
    }
    return 0;
}

bool CRunTime::UnlinkApplication(CApplication* application)
{
    VornGlobalLock lock;
    CApplication* previous = nullptr;
    for (CApplication* listed = m_pApplicationList; listed; previous = listed, listed = listed->GetNextApplication()) {
        if (listed != application)
            continue;
        if (previous)
            previous->SetNextApplication(application->GetNextApplication());
        else
            m_pApplicationList = application->GetNextApplication();
        application->SetNextApplication(nullptr);
        return true;
    }
    return false;
}

void CRunTime::RemoveApplication(CApplication* application)
{
    ThreadMutex& global = VornGlobalMutex();
    global.acquire();
    const bool unlinked = UnlinkApplication(application);
    if (m_pPendingApplication == application)
        m_pPendingApplication = nullptr;
    // A start-up application that could not connect or sign on fails the run; one that a stop ended
    // does not.
    if (unlinked && application->IsStartupApplication() && application->GetStartResult() != VR_OK &&
        !m_stopRequested && m_startupResult == VR_OK) {
        m_startupResult = application->GetStartResult();
        ProgramLog().log("Start-up application %s ended: its connection or sign-on failed with result %u",
                         application->GetName(), unsigned(m_startupResult.load()));
    }
    // After a stop nothing comes back, whatever the application asked for.
    if (unlinked && application->GetRestart() && !m_shuttingDown && !m_stopRequested) {
        if (!m_pApplicationList) {
            g_automaticDownload = getIniFileBooleanParam("VornThinClient", "AutomaticDownLoad", true, true) ? 1 : 0;
            std::memset(m_appServerUuid, 0, sizeof m_appServerUuid);
        }
        CApplication* again = new CApplication(application->GetName(), application->GetSchemaName(), 0);
        if (!again) {
            ShowErrorMessage(GetLastError(), VR_OUT_OF_MEMORY, nullptr);
        } else {
            again->SetRestarted(true);
            again->SetStartupApplication(true);
            // Registration waits for the main thread, which may want the mutex meanwhile.
            global.relinquish();
            const uint32_t result = RegisterApplication(again);
            if (result != 0)
                ShowErrorMessage(0, result, nullptr);
            global.acquire();
        }
    }
    // The count follows the list: an application that was never listed is not counted off.
    if (unlinked)
        --m_runningCount;
    global.relinquish();
    if (!m_shuttingDown && m_pMainThread)
        m_pMainThread->postMessage(nullptr, TM_WAKE_UP, 0, 0);
}

void CRunTime::SelectActiveApplication()
{
    if (!m_started)
        return;
    VornGlobalLock lock;
    // TODO: the candidate is the newest application that is not busy (or can be interrupted) and has an
    // icon; icons come with the application's presentation.
    void* candidate = nullptr;
    if (m_pPendingApplication) {
        m_pSelectedIcon = candidate;
        m_pPendingApplication->SetState(APP_STATE_ENDING);
        m_pPendingApplication = nullptr;
    }
}

void CRunTime::MainLoop()
{
    while (m_runningCount != 0 && m_pMainThread) {
        SelectActiveApplication();
        if (m_pMainThread->waitMessage(nullptr, kMainLoopWaitMs) != kWaitTimeout) {
            if (DispatchThreadMessages(CApplication::ApplicationFromThread(), m_pMainThread))
                break;
        }
        if (m_shuttingDown)
            break;
    }
    ProgramLog().info("Main loop ended, %d applications left", static_cast<int>(m_runningCount));
}

void CRunTime::WaitForApplications()
{
    while (m_runningCount != 0)
        vosSleep(1000);
}

uint32_t CRunTime::ApplicationThreadEvent(CApplication* application, int32_t /*value1*/, int32_t value2, int32_t kind,
                                          int64_t data1, int64_t /*data2*/)
{
    if (!application) {
        ReportAssertion("application != NULL", __FILE__, __LINE__);
        return 0;
    }
    switch (kind) {
    case WORK_END_APPLICATION:
        application->CloseApplication(true, true);
        application->Terminate(false);
        return 0;
    case WORK_BIND_THREAD: {
        if (value2 != 0)
            return 0;
        const uint32_t bound = application->BindEventThread();
        ProgramLog().info("Application %s: event thread %u bound, result %u", application->GetName(),
                          vosGetCurrentThreadId(), bound);
        return bound;
    }
    case WORK_TEMPORARY_MESSAGE_BOX: {
        application->BindEventThread();
        const auto* request = reinterpret_cast<const MessageBoxRequest*>(static_cast<intptr_t>(data1));
        const int32_t answer = request ? MessageBox(request->text, request->caption, request->style) : 0;
        application->Terminate(false);
        return static_cast<uint32_t>(answer);
    }
    default:
        ReportAssertion("false", __FILE__, __LINE__);
        return 0;
    }
}

int CRunTime::FilterJavaEvent(GuiEventRecord* record)
{
    return FilterWindowEvent(GetApplicationList(), record);
}

uint32_t CRunTime::InvokeOnEventThread(CApplication* application, int32_t kind, void* data)
{
    uint32_t result = 0;
    if (!m_pPGRuntime || !application)
        return result;
    m_pPGRuntime->callInvokeAndWait(application, 0, 0, kind, static_cast<int64_t>(reinterpret_cast<intptr_t>(data)), 0,
                                    &result);
    return result;
}
