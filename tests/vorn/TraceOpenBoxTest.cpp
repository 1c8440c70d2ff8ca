// A trace file that cannot be opened is told in the runtime's program message box while a runtime
// exists, and only logged before and after it.
#include "vorn/CRunTime.h"
#include "applic/DialogueTrace.h"
#include "applic/GlobalObjects.h"
#include "general/ProcessFlags.h"
#include "vomos/ThreadManager.h"
#include "vomos/VomLog.h"
#include "LoggedLines.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The lines logged about the trace file, from the first that names it.
std::vector<std::string> traceLines()
{
    std::vector<std::string> found;
    for (const std::string& line : LoggedLines())
        if (line.find("Unable to open the vorn trace file:") != std::string::npos)
            found.push_back(line);
    return found;
}

bool openFails()
{
    CDialogueTrace trace;
    // A directory below a file can neither be made nor hold the trace file.
    return !trace.OpenFile(TRACE_LEVEL_ALL, "/dev/null/vorn-trace/");
}

} // namespace

TEST(TraceOpenBox, TheFailureGoesToTheProgramMessageBoxWhileTheRuntimeExists)
{
    InitGlobalObjects();
    ThreadManager::attachJVMThread("main");
    setenv("VORN_INI", "/nonexistent/vorn-trace-box-test.ini", 1);
    ClearLoggedLines();
    vomSetLogSink(&CaptureLogLine);

    ASSERT_TRUE(openFails());
    g_pRunTime = new CRunTime;
    ASSERT_TRUE(openFails());
    delete g_pRunTime;
    g_pRunTime = nullptr;
    ASSERT_TRUE(openFails());
    vomSetLogSink(nullptr);
    unsetenv("VORN_INI");

    const std::vector<std::string> lines = traceLines();
    ASSERT_EQ(lines.size(), 3u);
    const std::string text = "Unable to open the vorn trace file:/dev/null/vorn-trace/";
    EXPECT_EQ(lines[0].rfind(text, 0), 0u) << lines[0];
    // Style 0x12000 is an OK box, answered as unattended until the message-box form exists.
    EXPECT_EQ(lines[1].rfind("Initiation failure: '" + text, 0), 0u) << lines[1];
    EXPECT_EQ(lines[2].rfind(text, 0), 0u) << lines[2];
}
