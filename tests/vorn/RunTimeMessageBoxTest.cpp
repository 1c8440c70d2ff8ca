// The program message box asked where no application is: on the main thread it waits for the listed
// applications and, once none is left, shows the box on a temporary application of its own, which goes
// with the box. A Java runtime without a JVM stands in: the work it is given runs on a thread of the
// test's own, where no Java application can be made, so that the box there answers by itself.
#include "applic/CApplication.h"
#include "applic/InternalEvents.h"
#include "drawkit/PGApplication.h"
#include "drawkit/PGRuntime.h"
#include "general/ProcessFlags.h"
#include "vorn/CRunTime.h"
#include "vomos/VomLog.h"
#include "LoggedLines.h"
#include "RunTimeFixture.h"
#include "RunTimeTestAccess.h"
#include "win32/Thread.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

class EventThreadRuntime : public Java::PGRuntime {
public:
    EventThreadRuntime() : Java::PGRuntime(WithoutJvm{}) {}

    int callInvokeAndWait(CApplication* application, int32_t value1, int32_t value2, int32_t kind, int64_t data1,
                          int64_t data2, uint32_t* result) override
    {
        kinds.push_back(kind);
        // What the caller has while the work runs.
        listedDuringWork = g_pRunTime->IsListed(application);
        boundToCaller = CApplication::ApplicationFromThread() == application;
        postedFromCaller = application->GetPostingThreadId() == GetCurrentThreadId();
        name = application->GetName();
        schema = application->GetSchemaName();
        serverNumber = application->GetServerAppNumber();
        std::thread eventThread(
            [&] { *result = g_pRunTime->ApplicationThreadEvent(application, value1, value2, kind, data1, data2); });
        eventThread.join();
        return 0;
    }
    Java::PGApplication* createApplication(const char*) override { return nullptr; }
    void startNewApplication(CApplication*, const char*) override { ++postingThreadsStarted; }
    void startEventThread(CApplication*, const char*) override { ++eventThreadsStarted; }
    void cleanupAfterAppClosed() override { ++cleanups; }

    std::vector<int32_t> kinds;
    bool listedDuringWork = false;
    bool boundToCaller = false;
    bool postedFromCaller = false;
    std::string name, schema;
    uint32_t serverNumber = 99;
    int postingThreadsStarted = 0;
    int eventThreadsStarted = 0;
    int cleanups = 0;
};

// The wait between two looks; each look may change the list.
std::function<void()> g_onSleep;
int g_sleeps = 0;
void countingSleep(uint32_t)
{
    ++g_sleeps;
    if (g_onSleep)
        g_onSleep();
}

class MainThreadBox : public RunTimeFixture {
protected:
    void SetUp() override
    {
        ClearLoggedLines();
        vomSetLogSink(&CaptureLogLine);
        RunTimeFixture::SetUp();
        g_unattendedMode = false;
        g_sleeps = 0;
        g_onSleep = nullptr;
        g_pRunTime->SetSleep(&countingSleep);
        CRunTimeTestAccess::SetJavaRuntime(*g_pRunTime, &m_java);
    }
    void TearDown() override
    {
        CRunTimeTestAccess::SetJavaRuntime(*g_pRunTime, nullptr);
        RunTimeFixture::TearDown();
        vomSetLogSink(nullptr);
        g_unattendedMode = false;
        g_onSleep = nullptr;
    }
    void ExpectTemporaryApplicationGone()
    {
        EXPECT_EQ(g_pRunTime->GetApplicationList(), nullptr);
        EXPECT_EQ(g_pRunTime->GetRunningCount(), 0);
        EXPECT_EQ(CApplication::ApplicationFromThread(), nullptr);
    }
    EventThreadRuntime m_java;
};

// With the list empty the box goes to a temporary application "Local runtime" (no schema, owner 0),
// listed and bound to the main thread, which is its posting thread: only its event thread is started,
// the box runs there as work kind 3, its answer comes back, and the application ends with it.
TEST_F(MainThreadBox, WithNoApplicationListedTheBoxGoesToATemporaryApplication)
{
    EXPECT_EQ(g_pRunTime->MessageBox("Save?", "Orders", 4), 6);
    EXPECT_EQ(m_java.kinds, std::vector<int32_t>{WORK_TEMPORARY_MESSAGE_BOX});
    EXPECT_EQ(m_java.name, "Local runtime");
    EXPECT_EQ(m_java.schema, "");
    EXPECT_EQ(m_java.serverNumber, 0u);
    EXPECT_TRUE(m_java.listedDuringWork);
    EXPECT_TRUE(m_java.boundToCaller);
    EXPECT_TRUE(m_java.postedFromCaller);
    EXPECT_EQ(m_java.eventThreadsStarted, 1);
    EXPECT_EQ(m_java.postingThreadsStarted, 0);
    EXPECT_EQ(g_sleeps, 0);
    // The box was asked on the temporary application's thread, which has no Java application here.
    EXPECT_TRUE(Logged("Unattended mode message box request: 'Save?' with Yes/No - automatic reply IDYES"));
    ExpectTemporaryApplicationGone();
    EXPECT_EQ(m_java.cleanups, 1);
}

// While an application is listed the main thread looks again every while: once the first one is live
// the box is answered by itself, and once the list is empty it goes to a temporary application; a list
// that does not empty ends the wait after a bounded number of looks.
TEST_F(MainThreadBox, WhileApplicationsAreListedTheBoxWaits)
{
    enum class Meanwhile { BecomesLive, Leaves, StaysNotLive };
    const struct {
        const char* what;
        Meanwhile meanwhile;
        int sleeps;
        bool temporary;
    } cases[] = {
        {"the application becomes live", Meanwhile::BecomesLive, 1, false},
        {"the application leaves", Meanwhile::Leaves, 1, true},
        {"the application never becomes live", Meanwhile::StaysNotLive, 19, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClearLoggedLines();
        g_unattendedMode = false;
        g_sleeps = 0;
        m_java.kinds.clear();
        CApplication* listed = new CApplication("Orders", "Sales", 0);
        ASSERT_EQ(g_pRunTime->RegisterApplication(listed), 0u);
        auto* javaApp = new Java::PGApplication(nullptr);
        g_onSleep = [&] {
            if (c.meanwhile == Meanwhile::BecomesLive)
                listed->SetJavaApplication(javaApp);
            if (c.meanwhile == Meanwhile::Leaves && listed) {
                delete listed;
                listed = nullptr;
            }
        };
        EXPECT_EQ(g_pRunTime->MessageBox("Save?", "Orders", 4), 6);
        EXPECT_EQ(g_sleeps, c.sleeps);
        EXPECT_EQ(m_java.kinds.size(), c.temporary ? 1u : 0u);
        EXPECT_TRUE(g_unattendedMode);
        EXPECT_TRUE(Logged("Unattended mode message box request: 'Save?' with Yes/No - automatic reply IDYES"));
        g_onSleep = nullptr;
        if (listed) {
            listed->SetJavaApplication(nullptr);
            delete listed;
        }
        delete javaApp;
        ExpectTemporaryApplicationGone();
    }
}

// Without a display, or from a thread that is neither the main thread nor an application's, no box can
// be shown: it is answered by itself at once and no temporary application is made.
TEST_F(MainThreadBox, WithoutADisplayOrOffTheMainThreadTheBoxAnswersByItself)
{
    CRunTimeTestAccess::SetDisplayAvailable(*g_pRunTime, false);
    EXPECT_EQ(g_pRunTime->MessageBox("Go on?", nullptr, 1), 2);
    EXPECT_TRUE(g_unattendedMode);
    CRunTimeTestAccess::SetDisplayAvailable(*g_pRunTime, true);

    g_unattendedMode = false;
    int32_t answer = 0;
    std::thread other([&] { answer = g_pRunTime->MessageBox("Go on?", nullptr, 1); });
    other.join();
    EXPECT_EQ(answer, 2);
    EXPECT_TRUE(g_unattendedMode);
    EXPECT_TRUE(m_java.kinds.empty());
    EXPECT_EQ(m_java.eventThreadsStarted, 0);
    EXPECT_EQ(g_sleeps, 0);
    ExpectTemporaryApplicationGone();
}

} // namespace
