// An application's two threads as the Java side starts them: the posting thread binds the event thread,
// asks for connect and start, and, with no connection to be had, ends and deletes the application.
#include <chrono>

#include "support/AppTestSupport.h"
#include "drawkit/PGRuntime.h"
#include "vomos/ThreadManager.h"

namespace {

Java::PGRuntime* g_runtime = nullptr;

class JvmEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        Java::PGRuntime::addJVMOption("-Djava.awt.headless=true");
        g_runtime = Java::PGRuntime::getInstance();
        // A runtime without a main thread: the applications' own threads do all the work.
        CRunTimeTestAccess::install(nullptr, true);
        ASSERT_NE(g_runtime, nullptr) << "the JVM or the windowing library could not be started";
    }
};
const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new JvmEnvironment);

bool waitForRemoval(CApplication* application, int timeoutMs)
{
    std::unique_lock<std::mutex> guard(runTimeCalls().lock);
    return runTimeCalls().changed.wait_for(guard, std::chrono::milliseconds(timeoutMs), [&] {
        for (CApplication* removed : runTimeCalls().removed) {
            if (removed == application)
                return true;
        }
        return false;
    });
}

TEST(ApplicationThreads, WithoutAConnectionTheApplicationEndsAndIsDeleted)
{
    ASSERT_NE(g_runtime, nullptr);
    LogCapture log;
    auto* application = new CApplication("JvmApp", "Schema", 0);
    ASSERT_NE(application, nullptr);
    g_runtime->startNewApplication(application, application->GetName());
    // The destructor takes the application out of the runtime's list; the posting thread deleted it.
    const bool removed = waitForRemoval(application, 20000);
    if (!removed) {
        for (const std::string& line : log.lines())
            ADD_FAILURE() << "log: " << line;
    }
    ASSERT_TRUE(removed);
    std::lock_guard<std::mutex> guard(runTimeCalls().lock);
    ASSERT_EQ(runTimeCalls().bindResults.size(), 1u);
    EXPECT_EQ(runTimeCalls().bindResults[0], 0u); // the Java application objects were made
    EXPECT_EQ(runTimeCalls().ended, 1);           // the end ran on the event thread
    for (const std::string& line : log.lines())
        EXPECT_EQ(line.find("received on wrong thread"), std::string::npos) << line;
}

TEST(ApplicationThreads, SeveralApplicationsRunSideBySide)
{
    ASSERT_NE(g_runtime, nullptr);
    CApplication* applications[3];
    for (CApplication*& application : applications) {
        application = new CApplication("Side", "Schema", 0);
        g_runtime->startNewApplication(application, application->GetName());
    }
    for (CApplication* application : applications)
        EXPECT_TRUE(waitForRemoval(application, 20000));
}

} // namespace
