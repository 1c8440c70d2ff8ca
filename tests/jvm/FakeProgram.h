#pragma once
// Test doubles of the program entries that the bridge's natives call, and a small application object
// that records what reaches it. One JVM per test process: JvmEnvironment makes it once.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include <jni.h>

#include "drawkit/GuiEventRecord.h"
#include "vomos/VomLog.h"

class Thread;
namespace Java {
class PGApplication;
class PGRuntime;
}

// Stands in for the client's application object in tests.
class CApplication {
public:
    explicit CApplication(std::string name) : m_name(std::move(name)) {}

    struct Received {
        GuiEventRecord record;
        Thread* thread;
    };

    const std::string& name() const { return m_name; }
    Java::PGApplication* wrapper() const { return m_wrapper.load(); }
    Thread* eventThread() const { return m_eventThread.load(); }

    // Starts the application's threads through the runtime and waits until its Java objects exist.
    bool start(Java::PGRuntime* runtime, int timeoutMs = 10000);
    // Lets the posting thread end and waits for it.
    void stop(int timeoutMs = 10000);
    // Runs work on the application's event thread (through callInvokeAndWait from the calling thread).
    uint32_t runOnEventThread(std::function<uint32_t()> work);
    // The same without a result address; answers callInvokeAndWait's check result.
    int runWithoutResult(std::function<uint32_t()> work);

    // Waits until pred holds for the received records, or the time-out.
    bool waitFor(const std::function<bool(const std::vector<Received>&)>& pred, int timeoutMs = 10000);
    std::vector<Received> received();

    // Called by the test doubles.
    void bind(Java::PGApplication* wrapper, Thread* thread);
    void record(const GuiEventRecord& record, Thread* thread);
    void helperThreadMain();
    std::function<uint32_t()>* pendingWork() { return m_work; }

    // Set by a test: answers the filter for this application's paints (on the event thread).
    std::function<int(GuiEventRecord&)> onPaint;
    // Set by a test: answers the filter for the application's other events, such as keys (0 or 1 for a key:
    // whether its peer acts on it).
    std::function<int(GuiEventRecord&)> onInput;
    Java::PGRuntime* runtime = nullptr;

private:
    std::string m_name;
    std::atomic<Java::PGApplication*> m_wrapper{nullptr};
    std::atomic<Thread*> m_eventThread{nullptr};
    std::function<uint32_t()>* m_work = nullptr;
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<Received> m_received;
    bool m_started = false;
    bool m_stop = false;
    bool m_ended = false;
    uint32_t m_bindResult = 0xFFFFFFFF;
};

// Defines a class compiled for a test (a spy of the windowing library) from its class file and answers a
// global reference to it, or null.
jclass LoadTestClass(const char* path, const char* name);

// Captures log lines for the checks of log texts.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    std::vector<std::string> lines();
    bool contains(const std::string& part);
    void clear();
};

// Makes the process's one JVM with the windowing library (headless unless a display is wanted), with
// the JVM's checks of JNI use turned on.
class JvmEnvironment : public ::testing::Environment {
public:
    explicit JvmEnvironment(bool headless) : m_headless(headless) {}
    void SetUp() override;
    static Java::PGRuntime* runtime();

private:
    bool m_headless;
};
