// The same whole run with a display (the Xvfb of scripts/test): the Java side is not headless then, and
// the client's message box waits for its user.
#include "RunChecks.h"

#include <cstdlib>
#include <cstring>

namespace {

TEST(ProgramWithDisplay, ThinRunStartsTheApplicationAndEndsCleanly)
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        const char* ci = std::getenv("CI");
        if (ci && std::strcmp(ci, "true") == 0)
            FAIL() << "no display";
        GTEST_SKIP() << "no display";
    }
    ProgramRunner runner;
    ProgramRun run = runner.start(ThinArguments());
    // Where a user can see it, the client tells that the server cannot be reached and waits for the OK.
    EXPECT_TRUE(AnswerMessageBox(display, 30000)) << runner.output(run);
    ExpectCleanThinRun(runner, run);
}

} // namespace
