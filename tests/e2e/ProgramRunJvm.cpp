// vornpg from its entry to its exit in thin-client mode, without a display, and its stop by SIGTERM.
#include "RunChecks.h"

#include <chrono>
#include <csignal>
#include <cstdlib>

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

TEST_F(WholeRun, SigtermDuringTheRunStopsItWithinTwoSeconds)
{
    ProgramRun run = m_runner.start(ThinArguments());
    ASSERT_TRUE(m_runner.waitForOutput(run, "Start-up settings: thin-client mode", 30000)) << m_runner.output(run);
    const auto signalled = std::chrono::steady_clock::now();
    ASSERT_EQ(kill(run.pid, SIGTERM), 0);
    ASSERT_TRUE(m_runner.wait(run, 2000)) << m_runner.output(run);
    const auto elapsed = std::chrono::steady_clock::now() - signalled;
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count(), 2000);
    EXPECT_EQ(run.status, 0) << m_runner.output(run);
    EXPECT_TRUE(m_runner.tempFiles().empty());
}

TEST_F(WholeRun, SigintStopsItToo)
{
    ProgramRun run = m_runner.start(ThinArguments());
    ASSERT_TRUE(m_runner.waitForOutput(run, "Start-up settings: thin-client mode", 30000)) << m_runner.output(run);
    ASSERT_EQ(kill(run.pid, SIGINT), 0);
    ASSERT_TRUE(m_runner.wait(run, 2000)) << m_runner.output(run);
    EXPECT_EQ(run.status, 0) << m_runner.output(run);
}

} // namespace
