/*
 * Stands in for the client so that tests can drive the Java bridge: an application is started
 * through the runtime, its helper thread asks for event kind 2, and the event thread then creates
 * and binds the Java wrapper. Stop lets the helper go on to kind 1, which closes the wrapper. Work
 * and Java events arrive on the event thread, where a thread-local pointer tells which application
 * they belong to, and a condition variable wakes tests that wait for records. Log capture keeps
 * one shared list of lines. JvmEnvironment::SetUp has to run before runtime() answers anything but
 * null.
 */
#include "FakeProgram.h"

#include <chrono>
#include <cstdio>

#include "drawkit/JavaProgramCalls.h"
#include "drawkit/PGApplication.h"
#include "drawkit/PGRuntime.h"
#include "vomos/ThreadManager.h"
#include "vomos/VornJVM.h"
#include "vomos/VornJVMRefs.h"
#include "vomos/VornJVMResource.h"

namespace {

// Set by event kind 2 on the thread that becomes the application's event thread; on other threads
// it stays null, and FilterJavaEvent then answers 0.
thread_local CApplication* t_application = nullptr;
Java::PGRuntime* g_runtime = nullptr;

std::mutex g_logLock;
std::vector<std::string> g_logLines;
int g_captures = 0;

void captureSink(VomLogLevel level, const char* logName, const char* text)
{
    {
        // The lock covers the append alone and is released before the line goes on to the default
        // sink.
        std::lock_guard<std::mutex> guard(g_logLock);
        g_logLines.emplace_back(text);
    }
    vomDefaultLogSink(level, logName, text);
}

} // namespace

bool CApplication::start(Java::PGRuntime* rt, int timeoutMs)
{
    // Set before the threads start, because helperThreadMain calls through this member as soon as
    // it runs.
    runtime = rt;
    rt->startNewApplication(this, m_name.c_str());
    std::unique_lock<std::mutex> lock(m_lock);
    // The predicate also covers a helper that finished binding before this wait began. A time-out
    // leaves m_started false, and a failed bind leaves a result other than 0, so both answer
    // false.
    m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return m_started; });
    return m_started && m_bindResult == 0;
}

void CApplication::stop(int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_lock);
    m_stop = true;
    m_changed.notify_all();
    m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return m_ended; });
}

void CApplication::helperThreadMain()
{
    ThreadManager::attachJVMThread((m_name + " - helper & msg posting thread").c_str());
    // Counts as a failure in start(), so a call that writes no result cannot pass for a successful
    // bind.
    uint32_t result = 0xFFFFFFFF;
    runtime->callInvokeAndWait(this, 0, 0, 2, 0, 0, &result);
    {
        std::unique_lock<std::mutex> lock(m_lock);
        m_bindResult = result;
        m_started = true;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_stop; });
    }
    uint32_t closed = 0xFFFFFFFF;
    // The block above has released m_lock by now. Holding it here would deadlock if the event
    // thread had to record an event while this thread waits for it.
    runtime->callInvokeAndWait(this, 0, 0, 1, 0, 0, &closed);
    // Detached before m_ended is set, so a stop() that sees the end knows the thread has left the
    // JVM.
    ThreadManager::detachJVMThread();
    std::lock_guard<std::mutex> guard(m_lock);
    m_ended = true;
    m_changed.notify_all();
}

// Kind 100 has no case of its own in ApplicationThreadEvent, so it reaches the default branch,
// which runs m_work. The pointer refers to this call's parameter, which lives until the blocking
// call returns. There is one slot, so calls for one application must not overlap.
uint32_t CApplication::runOnEventThread(std::function<uint32_t()> work)
{
    uint32_t result = 0xFFFFFFFF;
    m_work = &work;
    runtime->callInvokeAndWait(this, 0, 0, 100, 0, 0, &result);
    m_work = nullptr;
    return result;
}

int CApplication::runWithoutResult(std::function<uint32_t()> work)
{
    m_work = &work;
    const int result = runtime->callInvokeAndWait(this, 0, 0, 100, 0, 0, nullptr);
    m_work = nullptr;
    return result;
}

void CApplication::bind(Java::PGApplication* wrapper, Thread* thread)
{
    // Stored before the wrapper, so a thread that sees the wrapper also sees its event thread.
    m_eventThread.store(thread);
    m_wrapper.store(wrapper);
}

void CApplication::record(const GuiEventRecord& record, Thread* thread)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_received.push_back({record, thread});
    m_changed.notify_all();
}

// The predicate runs with m_lock held, so it must look at its argument and not call received(),
// which would lock the same mutex again.
bool CApplication::waitFor(const std::function<bool(const std::vector<Received>&)>& pred, int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_lock);
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return pred(m_received); });
}

std::vector<CApplication::Received> CApplication::received()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_received;
}

// --- the program entries -----------------------------------------------------------------------------

namespace {

class FakeProgramCalls final : public JavaBridge::ProgramCalls {
public:
    uint32_t ApplicationThreadEvent(CApplication* application, int32_t, int32_t, int32_t kind, int64_t, int64_t) override
    {
        if (!application)
            return 14009;
        switch (kind) {
        case 1:
            if (Java::PGApplication* wrapper = application->wrapper())
                wrapper->closeApplication();
            return 0;
        case 2: {
            Thread* thread = ThreadManager::attachJVMThread((application->name() + " - app and Java event Thread").c_str());
            // Set before the wrapper is created, so events filtered on this thread during the
            // creation already find their application.
            t_application = application;
            Java::PGApplication* wrapper = application->runtime->createApplication(application->name().c_str());
            // Without bind() the wrapper stays null, start() answers false because of the code,
            // and a later kind 1 has nothing to close.
            if (!wrapper || !wrapper->getThread())
                return 1209;
            application->bind(wrapper, thread);
            return 0;
        }
        default:
            if (auto* work = application->pendingWork())
                return (*work)();
            return 0;
        }
    }

    void HelperThreadMain(CApplication* application) override
    {
        if (application)
            application->helperThreadMain();
    }

    int FilterJavaEvent(GuiEventRecord* record) override
    {
        CApplication* application = t_application;
        if (!record || !application)
            return 0;
        // These two ids are recorded here, before onPaint answers; other events are recorded when
        // they reach DispatchEvent.
        if (record->id == 2000 || record->id == 2001) {
            application->record(*record, ThreadManager::currentThread());
            return application->onPaint ? application->onPaint(*record) : 2;
        }
        return application->onInput ? application->onInput(*record) : 0;
    }

    int DispatchEvent(CApplication* application, GuiEventRecord* record) override
    {
        if (application && record)
            application->record(*record, ThreadManager::currentThread());
        return 1;
    }

    CApplication* CurrentApplication() override
    {
        return t_application;
    }

    const char* AnimationWindowName(void*) override
    {
        return "test";
    }

    void PlayAnimation(void*) override {}
};

// The natives reach the fake program from the first test on.
FakeProgramCalls g_programCalls;
// The comma expression registers the calls while statics are initialised, before main;
// g_programCalls stands above it and is therefore constructed first.
[[maybe_unused]] const bool g_registered = (JavaBridge::RegisterProgramCalls(&g_programCalls), true);

} // namespace

jclass LoadTestClass(const char* path, const char* name)
{
    FILE* file = std::fopen(path, "rb");
    if (!file)
        return nullptr;
    // The host keeps the table's bytes while it defines the class.
    auto* bytes = new std::vector<unsigned char>();
    unsigned char block[4096];
    size_t n = 0;
    while ((n = std::fread(block, 1, sizeof block, file)) > 0)
        bytes->insert(bytes->end(), block, block + n);
    std::fclose(file);
    // The row of nulls ends the table.
    const Java::VORNJVMNativeResource table[] = {
        {name, bytes->data(), static_cast<uint32_t>(bytes->size())}, {nullptr, nullptr, 0}};
    Java::VornJVM* host = Java::VornJVM::getVornJVM();
    if (!host || host->findAndLoadResourceClass(name, table) != 0)
        return nullptr;
    JNIEnv* env = host->getJNIEnv();
    Java::LocalRef<jclass> local(env, env->FindClass(name));
    // The local reference ends with this scope, so the caller gets a global one and has to delete
    // it.
    return local ? static_cast<jclass>(env->NewGlobalRef(local.get())) : nullptr;
}

// --- log capture and the JVM --------------------------------------------------------------------------------

LogCapture::LogCapture()
{
    std::lock_guard<std::mutex> guard(g_logLock);
    // Captures may nest: the first installs the sink and the last to end removes it. They share
    // one list, so a new capture also empties what an outer one had gathered.
    if (g_captures++ == 0)
        vomSetLogSink(captureSink);
    g_logLines.clear();
}

LogCapture::~LogCapture()
{
    std::lock_guard<std::mutex> guard(g_logLock);
    if (--g_captures == 0)
        vomSetLogSink(nullptr);
}

std::vector<std::string> LogCapture::lines()
{
    std::lock_guard<std::mutex> guard(g_logLock);
    return g_logLines;
}

bool LogCapture::contains(const std::string& part)
{
    std::lock_guard<std::mutex> guard(g_logLock);
    for (const std::string& line : g_logLines) {
        if (line.find(part) != std::string::npos)
            return true;
    }
    return false;
}

void LogCapture::clear()
{
    std::lock_guard<std::mutex> guard(g_logLock);
    g_logLines.clear();
}

void JvmEnvironment::SetUp()
{
    // The JVM's own checks of every JNI call: a wrong reference or identifier stops the test at once.
    Java::PGRuntime::addJVMOption("-Xcheck:jni");
    if (m_headless)
        Java::PGRuntime::addJVMOption("-Djava.awt.headless=true");
    // The options have to be added before this call, since a JVM reads them when it is created.
    g_runtime = Java::PGRuntime::getInstance();
    ASSERT_NE(g_runtime, nullptr) << "the JVM or the windowing library could not be started";
}

Java::PGRuntime* JvmEnvironment::runtime()
{
    return g_runtime;
}
