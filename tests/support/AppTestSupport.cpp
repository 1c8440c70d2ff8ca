/*
 * Lets a CApplication be tested without the real runtime or a Java side. TestRunTime takes the
 * application's calls to the runtime and TestProgramCalls takes those that come through the Java
 * bridge, and both note what happened in the shared runTimeCalls(), under its lock. A test
 * installs the runtime through CRunTimeTestAccess, while the AppOnTestThread fixture makes an
 * application whose posting thread is the test's own. RecordingJavaApp, RecordingWindow and
 * LogCapture keep posted events, window messages and log lines for the test to check.
 */
#include "support/AppTestSupport.h"

#include <atomic>
#include <chrono>

#include "applic/GlobalObjects.h"
#include "applic/ProgramLog.h"
#include "applic/TimerSlot.h"
#include "applic/InternalEvents.h"
#include "drawkit/JavaProgramCalls.h"
#include "general/ResultCodes.h"
#include "vomos/CallBacks.h"
#include "vomos/Thread.h"
#include "vomos/ThreadManager.h"
#include "vomos/ThreadMutex.h"
#include "vomos/Vector.h"
#include "vomos/VomLog.h"
#include "win32/Thread.h"
#include "win32/Tls.h"

// Made on first use, so it does not depend on the order in which static objects are set up.
// Neither install() nor remove() empties it, so records last from one runtime to the next.
RunTimeCalls& runTimeCalls()
{
    static RunTimeCalls calls;
    return calls;
}

namespace {

// The runtime's operations that the application calls, as doubles.
class TestRunTime final : public CRunTimeState {
public:
    uint32_t AddApplication(CApplication* application) override
    {
        std::lock_guard<std::mutex> guard(runTimeCalls().lock);
        runTimeCalls().added.push_back(application);
        // Wakes a test that waits on the condition variable for the list to grow.
        runTimeCalls().changed.notify_all();
        return 0;
    }

    void RemoveApplication(CApplication* application) override
    {
        std::lock_guard<std::mutex> guard(runTimeCalls().lock);
        runTimeCalls().removed.push_back(application);
        runTimeCalls().changed.notify_all();
    }

    void SelectActiveApplication() override
    {
        std::lock_guard<std::mutex> guard(runTimeCalls().lock);
        ++runTimeCalls().selectActive;
    }

    void WriteOutputViewerText(const char* text) override
    {
        std::lock_guard<std::mutex> guard(runTimeCalls().lock);
        runTimeCalls().viewerTexts.emplace_back(text);
    }
};

// Atomic because application threads may read it while the test's thread swaps it. That does not
// keep the object alive: threads that use the runtime must be done with it before remove().
std::atomic<TestRunTime*> g_runTime{nullptr};

CRunTimeState* currentRunTime()
{
    return g_runTime.load();
}

// What the bridge's natives reach: the work on an event thread as the runtime does it for binding and
// ending, and the applications' own posting threads and dispatchers.
class TestProgramCalls final : public JavaBridge::ProgramCalls {
public:
    uint32_t ApplicationThreadEvent(CApplication* application, int32_t, int32_t value2, int32_t kind, int64_t,
                                    int64_t) override
    {
        // With no runtime installed, binding fails, while other work counts as done with result 0.
        if (!AppRunTime())
            return kind == WORK_BIND_THREAD ? VR_APP_NOT_STARTED : 0;
        if (!application)
            return 0;
        if (kind == WORK_BIND_THREAD) {
            // A non-zero value2 skips the binding but still records a 0. The lock is taken only
            // after BindEventThread() returns, because the mutex is not recursive and the doubles
            // above lock it too.
            const uint32_t result = value2 == 0 ? application->BindEventThread() : 0;
            std::lock_guard<std::mutex> guard(runTimeCalls().lock);
            runTimeCalls().bindResults.push_back(result);
            return result;
        }
        // The count goes up after both calls have returned, so a test that sees it knows the
        // closing and terminating are over.
        if (kind == 1) {
            application->CloseApplication(true, true);
            application->Terminate(false);
            std::lock_guard<std::mutex> guard(runTimeCalls().lock);
            ++runTimeCalls().ended;
        }
        return 0;
    }

    void HelperThreadMain(CApplication* application) override
    {
        if (application)
            application->HelperThreadMain();
    }

    int FilterJavaEvent(GuiEventRecord*) override { return 0; }

    int DispatchEvent(CApplication* application, GuiEventRecord* record) override
    {
        return application ? application->DispatchEvent(record) : 0;
    }

    CApplication* CurrentApplication() override { return CApplication::ApplicationFromThread(); }
    const char* AnimationWindowName(void*) override { return ""; }
    void PlayAnimation(void*) override {}
};

TestProgramCalls g_programCalls;
// Runs while static objects are set up, before main, and after g_programCalls, which is defined
// above it. The comma expression is there for its two calls and its value is always true. Since a
// function is registered and not a pointer, each later install() takes effect without registering
// again.
[[maybe_unused]] const bool g_registered =
    (RegisterRunTime(&currentRunTime), JavaBridge::RegisterProgramCalls(&g_programCalls), true);

} // namespace

// Replaces a runtime that is still installed. The fields are set before the pointer is stored, so
// other threads do not see a half-prepared runtime.
void CRunTimeTestAccess::install(Thread* mainThread, bool startupComplete)
{
    remove();
    auto* runtime = new TestRunTime();
    runtime->m_pMainThread = mainThread;
    runtime->m_startupComplete = startupComplete;
    g_runTime.store(runtime);
}

// Like the other setters below, this does nothing when no runtime is installed, so install() has
// to come first. A new install() starts from a fresh object and loses what was set.
void CRunTimeTestAccess::setAppServer(const char* server)
{
    if (TestRunTime* runtime = g_runTime.load())
        runtime->m_appServer = server;
}

void CRunTimeTestAccess::setDisplayAvailable(bool on)
{
    if (TestRunTime* runtime = g_runTime.load())
        runtime->m_displayAvailable = on;
}

void CRunTimeTestAccess::setMouseMoveTime(int32_t milliseconds)
{
    if (TestRunTime* runtime = g_runTime.load())
        runtime->m_mouseMoveTime = milliseconds;
}

void CRunTimeTestAccess::setApplicationList(CApplication* first)
{
    if (TestRunTime* runtime = g_runTime.load())
        runtime->m_pApplicationList = first;
}

void CRunTimeTestAccess::remove()
{
    // The pointer is cleared before the object is deleted, and deleting null does nothing, so
    // calling this twice is fine.
    delete g_runTime.exchange(nullptr);
}

void RecordingJavaApp::postInternalEvent(uint32_t id, uint32_t windowId, int64_t data1, int64_t data2)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_events.push_back(PostedEvent{id, windowId, data1, data2});
    m_changed.notify_all();
}

// Returns a copy, which the caller can walk through while other threads go on posting.
std::vector<PostedEvent> RecordingJavaApp::events()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_events;
}

// The count is the total since the start, not the number of new events: with three already there,
// waiting for three returns at once. The result is false when the time runs out first.
bool RecordingJavaApp::waitForEvents(std::size_t count, int timeoutMs)
{
    std::unique_lock<std::mutex> guard(m_lock);
    return m_changed.wait_for(guard, std::chrono::milliseconds(timeoutMs), [&] { return m_events.size() >= count; });
}

int64_t RecordingWindow::WindowProc(uint32_t message, uint64_t param1, int64_t param2)
{
    messages.push_back(Message{message, param1, param2});
    return 0;
}

// Answers with guiResult, so a test can choose whether the event looks handled to the caller.
int RecordingWindow::HandleGuiEvent(GuiEventRecord& record)
{
    guiEvents.push_back(record.id);
    return guiResult;
}

namespace {

std::mutex g_logLock;
std::vector<std::string> g_logLines;

// Log lines can come from several threads, hence the lock. The text is copied into a string, so it
// need not outlive the call.
void captureSink(VomLogLevel, const char*, const char* text)
{
    std::lock_guard<std::mutex> guard(g_logLock);
    g_logLines.emplace_back(text);
}

// Every test binary gets the thread-local slot of the current application, as the service's start does.
class SlotEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        // A slot that is already set is kept, since replacing it would lose what threads have
        // stored in it.
        if (vosGetVornThreadStore() == TLS_OUT_OF_INDEXES)
            vosSetVornThreadStore(TlsAlloc());
    }
};
// googletest takes ownership of the environment and deletes it, and runs its SetUp before the
// first test.
const auto* const g_slot = ::testing::AddGlobalTestEnvironment(new SlotEnvironment);

} // namespace

namespace {

void dropMessages(Thread* thread)
{
    // Relies on the true argument taking each message off the queue; otherwise the loop would not
    // end.
    ThreadMessage drop;
    while (thread->peekMessage(drop, true)) {
    }
}

} // namespace

void AppOnTestThread::SetUp()
{
    thread = ThreadManager::attachJVMThread("applic test thread");
    // Messages left on this thread by an earlier test must not reach the new application.
    dropMessages(thread);
    app = new CApplication("Orders", "Sales", 0);
    javaApp = new RecordingJavaApp;
    app->SetJavaApplication(javaApp);
    app->SetPostingThread(thread, GetCurrentThreadId());
}

void AppOnTestThread::TearDown()
{
    // The runtime goes first, so currentRunTime() already returns null while the application is
    // being deleted.
    CRunTimeTestAccess::remove();
    delete app;
    // Comes after the delete so that messages posted during it are dropped as well.
    dropMessages(thread);
}

// The lines and the sink are global, so only one capture should live at a time: a second one
// clears the first one's lines, and whichever ends first stops the capturing for both.
LogCapture::LogCapture()
{
    std::lock_guard<std::mutex> guard(g_logLock);
    g_logLines.clear();
    vomSetLogSink(captureSink);
}

LogCapture::~LogCapture()
{
    vomSetLogSink(nullptr);
}

// Looks within single lines, so a part that runs over two log lines is not found.
bool LogCapture::contains(const std::string& part) const
{
    std::lock_guard<std::mutex> guard(g_logLock);
    for (const std::string& line : g_logLines) {
        if (line.find(part) != std::string::npos)
            return true;
    }
    return false;
}

std::vector<std::string> LogCapture::lines() const
{
    std::lock_guard<std::mutex> guard(g_logLock);
    return g_logLines;
}
