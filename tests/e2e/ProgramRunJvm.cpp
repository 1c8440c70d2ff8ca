// vornpg from its entry to its exit in thin-client mode, without a display, and its stop by SIGTERM
// and SIGINT.
#include "RunChecks.h"

#include <chrono>
#include <csignal>
#include <functional>
#include <cstdlib>
#include <thread>

namespace {

class WholeRun : public ::testing::Test {
protected:
    void SetUp() override { m_runner.setEnv("DISPLAY", ""); }
    ProgramRunner m_runner;
};

TEST_F(WholeRun, ThinRunStartsTheApplicationAndEndsCleanly)
{
    ProgramRun run = m_runner.start(ThinArguments());
    ExpectCleanThinRun(m_runner, run);
}

TEST_F(WholeRun, UnattendedSettingIsReadAndTheRunStillEndsCleanly)
{
    m_runner.writeIni("[Vorn]\nUnattendedMode=true\n[VornThinClient]\nMouseMoveTime=5000\nUseCacheFile=false\n");
    ProgramRun run = m_runner.start(ThinArguments());
    ExpectCleanThinRun(m_runner, run);
}

bool waitFor(const std::function<bool()>& condition, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// The server accepts and never answers, so the run would go on for as long as the client waits for
// it: only the stop can end it. The signal comes either while the JVM is being made (before the
// start-up application is listed) or once the application is connected. The wait leaves room for a
// loaded machine; how fast the stop is belongs to no test.
TEST_F(WholeRun, StopSignalEndsTheRun)
{
    enum class When { JvmStartUp, Connected };
    const struct {
        int signal;
        When when;
    } cases[] = {
        {SIGTERM, When::JvmStartUp},
        {SIGTERM, When::Connected},
        {SIGINT, When::JvmStartUp},
        {SIGINT, When::Connected},
    };
    for (const auto& c : cases) {
        const std::string name = std::string(c.signal == SIGTERM ? "SIGTERM" : "SIGINT") +
                                 (c.when == When::JvmStartUp ? " during the JVM's start-up" : " while connected");
        SilentServer server;
        ASSERT_NE(server.port(), 0) << name;
        ProgramRunner runner;
        runner.setEnv("DISPLAY", "");
        ProgramRun run = runner.start(ThinArguments(server.port()));
        if (c.when == When::JvmStartUp) {
            // Logged once the stop signals are caught and just before the VM is made.
            ASSERT_TRUE(runner.waitForOutput(run, "VornJVM: loaded ", 30000)) << name << runner.output(run);
            EXPECT_EQ(runner.output(run).find("Start-up settings"), std::string::npos) << name << runner.output(run);
        } else {
            ASSERT_TRUE(waitFor([&] { return server.accepted() > 0; }, 30000)) << name << runner.output(run);
        }
        ASSERT_TRUE(IsRunning(run)) << name << runner.output(run);
        ASSERT_EQ(kill(run.pid, c.signal), 0) << name;
        ASSERT_TRUE(runner.wait(run, 15000)) << name << runner.output(run);
        const std::string output = runner.output(run);
        EXPECT_EQ(run.status, 0) << name << output;
        EXPECT_NE(output.find("Service VornGUI: signal " + std::to_string(c.signal) + " asks for a stop"),
                  std::string::npos)
            << name << output;
        EXPECT_NE(output.find("Main loop ended, 0 applications left"), std::string::npos) << name << output;
        EXPECT_EQ(output.find("Startup Application was terminated before being initialized"), std::string::npos)
            << name << output;
        ExpectNoFileLeft(runner, run);
    }
}

} // namespace
