/*
 * Doubles for the runtime and the process-wide objects that application code reaches for, so that
 * tests can drive it without the real runtime. The CRunTime doubles note their calls in the one
 * object that runTimeCalls() returns, under its mutex, so a test may read them while other threads
 * still run. The recording Java application and window keep the events they get for the test to
 * inspect. LogCapture diverts the log into a list that the whole process shares.
 */
#include "AppTestSupport.h"

#include <chrono>

#include "GlobalObjects.h"
#include "ProgramLog.h"
#include "TimerSlot.h"
#include "drawkit/JavaProgramCalls.h"
#include "vomos/CallBacks.h"
#include "vomos/ThreadMutex.h"
#include "vomos/Vector.h"
#include "vomos/VomLog.h"
#include "win32/Tls.h"

CRunTime* g_pRunTime = nullptr;

RunTimeCalls& runTimeCalls()
{
    static RunTimeCalls calls;
    return calls;
}

// The runtime's members that the application calls, as doubles.
CRunTime::CRunTime() = default;
CRunTime::~CRunTime() = default;

uint32_t CRunTime::AddApplication(CApplication* application)
{
    std::lock_guard<std::mutex> guard(runTimeCalls().lock);
    runTimeCalls().added.push_back(application);
    runTimeCalls().changed.notify_all();
    return 0;
}

void CRunTime::RemoveApplication(CApplication* application)
{
    std::lock_guard<std::mutex> guard(runTimeCalls().lock);
    runTimeCalls().removed.push_back(application);
    runTimeCalls().changed.notify_all();
}

void CRunTime::SelectActiveApplication()
{
    std::lock_guard<std::mutex> guard(runTimeCalls().lock);
    ++runTimeCalls().selectActive;
}

void CRunTime::WriteOutputViewerText(const char* text)
{
    std::lock_guard<std::mutex> guard(runTimeCalls().lock);
    runTimeCalls().viewerTexts.emplace_back(text);
}

// Kind 2 binds the event thread when value2 is 0 and kind 1 closes and terminates the application;
// other kinds return 0 and leave no record. The lock is taken only after the calls into the
// application, because a call back into another double from there would block on this
// non-recursive mutex.
uint32_t CRunTime::ApplicationThreadEvent(CApplication* application, int32_t, int32_t value2, int32_t kind, int64_t,
                                          int64_t)
{
    if (!application)
        return 0;
    if (kind == 2) {
        const uint32_t result = value2 == 0 ? application->BindEventThread() : 0;
        std::lock_guard<std::mutex> guard(runTimeCalls().lock);
        runTimeCalls().bindResults.push_back(result);
        return result;
    }
    if (kind == 1) {
        application->CloseApplication(true, true);
        application->Terminate(false);
        std::lock_guard<std::mutex> guard(runTimeCalls().lock);
        ++runTimeCalls().ended;
    }
    return 0;
}

int CRunTime::FilterJavaEvent(GuiEventRecord*)
{
    return 0;
}

void CRunTimeTestAccess::install(Thread* mainThread, bool startupComplete)
{
    // Drops an earlier runtime first, so a second install leaks nothing.
    remove();
    g_pRunTime = new CRunTime();
    g_pRunTime->m_pMainThread = mainThread;
    g_pRunTime->m_startupComplete = startupComplete;
}

void CRunTimeTestAccess::setDisplayAvailable(bool on)
{
    if (g_pRunTime)
        g_pRunTime->m_displayAvailable = on;
}

void CRunTimeTestAccess::remove()
{
    // Deleting null does nothing, so remove() may run twice or before any install.
    delete g_pRunTime;
    g_pRunTime = nullptr;
}

VomLog& ProgramLog()
{
    static VomLog log("vornpg");
    return log;
}

Module& VornModule()
{
    static Module module;
    module.name = "vornpg";
    module.version = "6.3.12.2";
    return module;
}

ThreadMutex& VornGlobalMutex()
{
    static ThreadMutex mutex("VornGlobal");
    return mutex;
}

Vector<tagTimerSlot, 3>& VornTimerSlots()
{
    static Vector<tagTimerSlot, 3> table;
    return table;
}

namespace JavaBridge {
const char* AnimationWindowName(void*)
{
    return "";
}
void PlayAnimation(void*) {}
} // namespace JavaBridge

void RecordingJavaApp::postInternalEvent(uint32_t id, uint32_t windowId, int64_t data1, int64_t data2)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_events.push_back(PostedEvent{id, windowId, data1, data2});
    m_changed.notify_all();
}

// Returns a copy, so a caller can index the result while other threads go on posting.
std::vector<PostedEvent> RecordingJavaApp::events()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_events;
}

bool RecordingJavaApp::waitForEvents(std::size_t count, int timeoutMs)
{
    std::unique_lock<std::mutex> guard(m_lock);
    // The predicate is tested before the first wait, so events posted earlier count, and again at
    // the time-out.
    return m_changed.wait_for(guard, std::chrono::milliseconds(timeoutMs), [&] { return m_events.size() >= count; });
}

int64_t RecordingWindow::WindowProc(uint32_t message, uint64_t param1, int64_t param2)
{
    messages.push_back(Message{message, param1, param2});
    return 0;
}

int RecordingWindow::HandleGuiEvent(GuiEventRecord& record)
{
    guiEvents.push_back(record.id);
    return guiResult;
}

namespace {

std::mutex g_logLock;
std::vector<std::string> g_logLines;

// The sink is a plain function without a context argument, which is why the lines live in globals
// rather than in LogCapture.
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
        // Allocates only while no slot is set, so a repeated SetUp keeps the first one.
        if (vosGetVornThreadStore() == TLS_OUT_OF_INDEXES)
            vosSetVornThreadStore(TlsAlloc());
    }
};
// The initializer registers the environment before main runs the tests; googletest owns the object
// and deletes it.
const auto* const g_slot = ::testing::AddGlobalTestEnvironment(new SlotEnvironment);

} // namespace

LogCapture::LogCapture()
{
    std::lock_guard<std::mutex> guard(g_logLock);
    g_logLines.clear();
    vomSetLogSink(captureSink);
}

LogCapture::~LogCapture()
{
    // Stops the capture but keeps the lines; the next LogCapture clears them.
    vomSetLogSink(nullptr);
}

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
