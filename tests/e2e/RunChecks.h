#pragma once
// What a whole thin-client run of the program must show: the start-up application starts, its posting
// thread has the event thread bound, the start request ends it as a failed connection does (no server
// is named that could answer), the main loop ends and the process exits 0, leaving no temporary file.
#include "ProgramRunner.h"

#include <gtest/gtest.h>

#include <string>

inline void ExpectCleanThinRun(ProgramRunner& runner, ProgramRun& run)
{
    ASSERT_TRUE(runner.wait(run, 30000)) << runner.output(run);
    const std::string output = runner.output(run);
    EXPECT_EQ(run.status, 0) << output;
    EXPECT_NE(output.find("Start-up settings: thin-client mode, application Orders, schema Sales"), std::string::npos)
        << output;
    EXPECT_NE(output.find("Application Orders: event thread "), std::string::npos) << output;
    EXPECT_NE(output.find(" bound, result 0"), std::string::npos) << output;
    EXPECT_NE(output.find("Main loop ended, 0 applications left"), std::string::npos) << output;
    EXPECT_EQ(output.find("Startup Application was terminated before being initialized"), std::string::npos) << output;
    EXPECT_TRUE(runner.tempFiles().empty());
}

// Port 9 (discard) on the loopback: nothing is expected to answer there.
inline std::vector<std::string> ThinArguments()
{
    return {"app=Orders", "schema=Sales", "appServer=127.0.0.1", "AppServerPort=9"};
}
