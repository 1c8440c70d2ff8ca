// The same whole run with a display (the Xvfb of scripts/test): the Java side is not headless then.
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
    ExpectCleanThinRun(runner, run);
}

} // namespace
