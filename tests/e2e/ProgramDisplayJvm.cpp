// The same whole run with a display (the Xvfb of scripts/test): the Java side is not headless then, and
// the client's message box waits for its user, also where the main thread asks for it once no
// application is left.
#include "RunChecks.h"

#include <csignal>
#include <cstdlib>
#include <cstring>

namespace {

const char* displayOrSkip()
{
    const char* display = std::getenv("DISPLAY");
    if (display && *display)
        return display;
    const char* ci = std::getenv("CI");
    if (ci && std::strcmp(ci, "true") == 0)
        ADD_FAILURE() << "no display";
    return nullptr;
}

TEST(ProgramWithDisplay, ThinRunStartsTheApplicationAndEndsCleanly)
{
    const char* display = displayOrSkip();
    if (!display)
        GTEST_SKIP() << "no display";
    ProgramRunner runner;
    runner.setEnv("DISPLAY", display);
    ProgramRun run = runner.start(ThinArguments());
    // Where a user can see it, the client tells that the server cannot be reached and waits for the OK.
    EXPECT_TRUE(AnswerMessageBox(display, 30000)) << runner.output(run);
    ExpectCleanThinRun(runner, run);
}

// A stop signal while the box that tells the server cannot be reached waits for its OK: the box goes
// unanswered and the client ends in order, as a stop ends an idle one.
TEST(ProgramWithDisplay, AStopSignalEndsTheClientWaitingInItsMessageBox)
{
    const char* display = displayOrSkip();
    if (!display)
        GTEST_SKIP() << "no display";
    ProgramRunner runner;
    runner.setEnv("DISPLAY", display);
    ProgramRun run = runner.start(ThinArguments());
    ASSERT_NE(AwaitWindow(display, "Message", 30000).width, 0) << runner.output(run);
    ASSERT_EQ(kill(run.pid, SIGTERM), 0);
    ASSERT_TRUE(runner.wait(run, 30000)) << "the stop did not end the client" << runner.output(run);
    const std::string output = runner.output(run);
    EXPECT_NE(output.find("Service VornGUI: signal 15 asks for a stop"), std::string::npos) << output;
    EXPECT_NE(output.find("Main loop ended, 0 applications left"), std::string::npos) << output;
    EXPECT_EQ(run.status, 0) << output;
    ExpectNoFileLeft(runner, run);
}

// Standard mode with the presentation-map library refusing the start (the stand-in next to the program):
// the start-up application has gone when the main thread tells so, and the box shows on a temporary
// application of the client's own. It waits for its OK before the process ends with the refusal.
TEST(ProgramWithDisplay, ARefusedStartIsToldInABoxOnceNoApplicationIsLeft)
{
    const char* display = displayOrSkip();
    if (!display)
        GTEST_SKIP() << "no display";
    ProgramRunner runner;
    runner.setEnv("DISPLAY", display);
    runner.setEnv("VORN_STANDIN_LOG", runner.directory() + "standin.log");
    runner.setEnv("VORN_STANDIN_VRNPMAP_STARTUP", "1049");
    ProgramRun run = runner.start({"app=Orders", "schema=Sales", "path=/db/orders", "server=MultiUser"});
    EXPECT_TRUE(AnswerMessageBox(display, 30000)) << runner.output(run);
    ASSERT_TRUE(runner.wait(run, 30000)) << runner.output(run);
    const std::string output = runner.output(run);
    EXPECT_EQ(run.status, 1) << output;
    EXPECT_NE(output.find("Application closed:  Local runtime"), std::string::npos) << output;
    // Not answered by itself.
    EXPECT_EQ(output.find("Initiation failure: '"), std::string::npos) << output;
    EXPECT_TRUE(runner.tempFiles().empty());
}

} // namespace
