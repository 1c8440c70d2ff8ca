/*
 * Runs a ServiceClient whose hooks write a trace, and checks the order of the hooks, the result of
 * runService and the exit status made from it. Run can send its own process a signal and then wait
 * until Stop has run, which shows that a stop request is served while Run is still busy.
 */
#include "vomos/Event.h"
#include "vomos/ServiceClient.h"
#include "vomos/ThreadManager.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <unistd.h>

namespace {

// Records the hooks in the order they ran; Run can raise a signal and wait for the stop it asks.
class RecordingService : public ServiceClient {
public:
    RecordingService(int32_t initialiseAnswer, int32_t runAnswer, int signal = 0)
        : ServiceClient("Test", "Vorn"), m_initialiseAnswer(initialiseAnswer), m_runAnswer(runAnswer), m_signal(signal)
    {
    }
    // One mark for each hook call: I, R and D, and S0 or S1 for Stop with its flag.
    std::string order;
    Thread* runThread = nullptr;
    Thread* stopThread = nullptr;
    int32_t shutdownCode = -12345;
    Event stopped{true, false};

protected:
    int32_t Initialise() override
    {
        order += "I";
        return m_initialiseAnswer;
    }
    int32_t Run() override
    {
        order += "R";
        runThread = ThreadManager::currentThread();
        if (m_signal) {
            kill(getpid(), m_signal);
            // Without this wait Run could return before Stop ran and the order would vary. The
            // bound keeps a lost signal from hanging the test.
            EXPECT_EQ(stopped.wait(5000), 0u);
        }
        return m_runAnswer;
    }
    int32_t Shutdown(int32_t code) override
    {
        order += "D";
        shutdownCode = code;
        // Turning -1 into 0 lets a test tell Shutdown's answer from Run's.
        return code == -1 ? 0 : code;
    }
    int32_t Stop(bool flag) override
    {
        order += flag ? "S1" : "S0";
        stopThread = ThreadManager::currentThread();
        stopped.cause();
        return 0;
    }

private:
    int32_t m_initialiseAnswer;
    int32_t m_runAnswer;
    int m_signal;
};

TEST(ServiceClient, HookOrderAndResults)
{
    // A failed Initialise ends the service at once: neither Run nor Shutdown follows, and its code
    // is the result.
    const struct {
        int32_t initialise, run;
        const char* order;
        int32_t result;
        int exitStatus;
    } cases[] = {
        {0, 0, "IRD", 0, 0},
        {0, 14110, "IRD", 14110, 1},
        {0, -1, "IRD", 0, 0}, // Shutdown's answer is the result
        {-100, 0, "I", -100, 1},
    };
    for (const auto& c : cases) {
        RecordingService service(c.initialise, c.run);
        const int32_t result = service.runService(false, nullptr);
        EXPECT_EQ(service.order, c.order);
        EXPECT_EQ(result, c.result);
        // A process status keeps only 8 bits, so 14110 passed on directly would arrive as 30; the
        // expected status is 1.
        EXPECT_EQ(getStandardExitCode(result), c.exitStatus);
    }
}

TEST(ServiceClient, StopSignalsAskForStopOnAnotherThread)
{
    for (const int signal : {SIGTERM, SIGINT}) {
        RecordingService service(0, 0, signal);
        EXPECT_EQ(service.runService(false, nullptr), 0);
        EXPECT_EQ(service.order, "IRS0D") << signal;
        ASSERT_NE(service.runThread, nullptr);
        ASSERT_NE(service.stopThread, nullptr);
        EXPECT_NE(service.runThread, service.stopThread);
        EXPECT_EQ(ThreadManager::currentThread(), nullptr); // the attach of runService is undone
    }
}

} // namespace
