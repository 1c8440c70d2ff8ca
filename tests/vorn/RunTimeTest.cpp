// The runtime without the JVM: the list of applications and the main loop, the service's hooks, the
// entry points, the automatic message box, the version check of the platform's libraries and the
// temporary cache file.
#include "applic/CApplication.h"
#include "vorn/CRunTime.h"
#include "vorn/EntryPoints.h"
#include "applic/ErrorMessage.h"
#include "applic/GlobalObjects.h"
#include "vorn/LibraryVersionCheck.h"
#include "general/ProcessFlags.h"
#include "applic/ThreadMessagePump.h"
#include "vorn/VornGUIService.h"
#include "vomos/Assert.h"
#include "vomos/CallBacks.h"
#include "vomos/Directories.h"
#include "vomos/DllDesc.h"
#include "vomos/IniSettings.h"
#include "vomos/Thread.h"
#include "vomos/ThreadManager.h"
#include "vomos/VomLog.h"
#include "RunTimeFixture.h"
#include "win32/Tls.h"
#include "LoggedLines.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// The runtime's log is captured from before it is made.
class RunTimeTest : public RunTimeFixture {
protected:
    void SetUp() override
    {
        ClearLoggedLines();
        vomSetLogSink(&CaptureLogLine);
        RunTimeFixture::SetUp();
        // The flag is global and stays set once a box has answered by itself, so every test starts
        // by clearing it.
        g_unattendedMode = false;
    }
    void TearDown() override
    {
        // The runtime is deleted while the sink is still in place, so lines logged during its
        // destruction are captured too.
        RunTimeFixture::TearDown();
        vomSetLogSink(nullptr);
    }
    // Handles the main thread's messages until the condition holds, at most timeoutMs.
    template <typename Condition>
    bool pumpUntil(Condition condition, int timeoutMs)
    {
        // Must be called on the main thread, whose messages it handles. The condition is looked at
        // before the deadline, so one that already holds succeeds even with a time-out of 0.
        Thread* main = g_pRunTime->GetMainThread();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            // Waits at most 10 ms for a message and dispatches when the answer is 0. The short
            // wait lets the condition be looked at again even when no message comes.
            if (main->waitMessage(nullptr, 10) == 0)
                DispatchThreadMessages(nullptr, main);
        }
        return true;
    }
};

TEST_F(RunTimeTest, ConstructedWithItsDefaults)
{
    CRunTime& runtime = *g_pRunTime;
    EXPECT_EQ(runtime.GetMouseMoveTime(), 200);
    EXPECT_TRUE(runtime.IsDisplayAvailable());
    EXPECT_TRUE(runtime.IsFirstSignOn());
    EXPECT_TRUE(runtime.GetShowUserInterrupt());
    EXPECT_FALSE(runtime.IsStarted());
    EXPECT_FALSE(runtime.IsStartupComplete());
    EXPECT_EQ(runtime.GetRunningCount(), 0);
    EXPECT_EQ(runtime.GetMainThread(), ThreadManager::currentThread());
    EXPECT_TRUE(runtime.IsOnMainThread());
    EXPECT_EQ(runtime.GetOsLevel(), 20); // Linux counts with the non-Windows systems
    for (uint8_t byte : std::vector<uint8_t>(runtime.GetAppServerUuid(), runtime.GetAppServerUuid() + 16))
        EXPECT_EQ(byte, 0);
}

// The level depends on platform, major and minor together. Platform 2 gives 0 for 3.51 but 5 for
// 3.52, 4 for 5.0 and 5 for 5.1, and 7 for both 6.1 and 10.0. Platforms -3 to -6 give 20 whatever
// the version in these rows, and the unknown ones -7, 0 and 4 give 0.
TEST(RunTimeOsLevel, ClassifiesEveryRow)
{
    const struct {
        int32_t platform;
        uint32_t major, minor;
        int32_t level;
    } cases[] = {
        {1, 4, 10, 1}, {1, 4, 90, 2}, {1, 4, 0, 0}, {2, 3, 51, 0}, {2, 3, 52, 5}, {2, 4, 0, 3}, {2, 5, 0, 4},
        {2, 5, 1, 5}, {2, 6, 0, 6}, {2, 6, 1, 7}, {2, 10, 0, 7}, {3, 0, 0, 10}, {-3, 6, 1, 20}, {-4, 0, 0, 20},
        {-5, 0, 0, 20}, {-6, 0, 0, 20}, {-7, 0, 0, 0}, {0, 0, 0, 0}, {4, 0, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CRunTime::ClassifyOsLevel(c.platform, c.major, c.minor), c.level)
            << c.platform << " " << c.major << "." << c.minor;
}

// The list grows at its head, so the second application points to the first, while the numbers
// follow the order of registration: 1, then 2.
TEST_F(RunTimeTest, RegistrationOnTheMainThreadListsNewestFirst)
{
    CApplication* first = new CApplication("First", "S", 0);
    CApplication* second = new CApplication("Second", "S", 0);
    EXPECT_EQ(g_pRunTime->RegisterApplication(first), 0u);
    EXPECT_EQ(g_pRunTime->RegisterApplication(second), 0u);
    EXPECT_EQ(g_pRunTime->GetApplicationList(), second);
    EXPECT_EQ(second->GetNextApplication(), first);
    EXPECT_EQ(first->GetAppNumber(), 1u);
    EXPECT_EQ(second->GetAppNumber(), 2u);
    EXPECT_EQ(g_pRunTime->GetRunningCount(), 2);

    // Deleting an application takes it off the list and lowers the running count; no separate call
    // is needed. Here the head goes first, and then the only one left.
    delete second;
    EXPECT_EQ(g_pRunTime->GetApplicationList(), first);
    EXPECT_EQ(g_pRunTime->GetRunningCount(), 1);
    delete first;
    EXPECT_EQ(g_pRunTime->GetApplicationList(), nullptr);
    EXPECT_EQ(g_pRunTime->GetRunningCount(), 0);
}

// The count must drop only for applications that were registered. If the stray one counted off
// too, the count would reach 0 while an application is still listed.
TEST_F(RunTimeTest, AnApplicationNeverListedDoesNotCountOff)
{
    CApplication* listed = new CApplication("Listed", "S", 0);
    ASSERT_EQ(g_pRunTime->RegisterApplication(listed), 0u);
    delete new CApplication("Stray", "S", 0);
    EXPECT_EQ(g_pRunTime->GetRunningCount(), 1);
    delete listed;
    EXPECT_EQ(g_pRunTime->GetRunningCount(), 0);
}

TEST_F(RunTimeTest, RegistrationFromAnotherThreadIsHandedToTheMainThread)
{
    CApplication* application = new CApplication("Orders", "S", 0);
    std::atomic<bool> done{false};
    // Starts at a value that is no success, so that the 0 below must come from the call. It and
    // the time are plain variables, read only after the join.
    uint32_t result = 99;
    std::chrono::steady_clock::time_point answered;
    const auto asked = std::chrono::steady_clock::now();
    std::thread other([&] {
        result = g_pRunTime->RegisterApplication(application);
        answered = std::chrono::steady_clock::now();
        done = true;
    });
    // The request waits for the main thread's pump.
    std::this_thread::yield();
    // The main thread has to handle its messages here: a plain join would leave the other thread
    // waiting for a registration that nobody carries out.
    EXPECT_TRUE(pumpUntil([&] { return done.load(); }, 5000));
    other.join();
    EXPECT_EQ(result, 0u);
    EXPECT_EQ(application->GetRegistrationResult(), 0u);
    EXPECT_TRUE(g_pRunTime->IsListed(application));
    // The main thread pumps at once; the caller looks every 10 ms.
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(answered - asked).count(), 200);
    delete application;
}

// The loop runs on the main thread while another thread deletes the only application. The time is
// taken just before the delete, so the measured span covers both the removal and the wake-up of
// the loop.
TEST_F(RunTimeTest, MainLoopEndsAtOnceWhenTheLastApplicationGoes)
{
    CApplication* application = new CApplication("Orders", "S", 0);
    ASSERT_EQ(g_pRunTime->RegisterApplication(application), 0u);
    std::chrono::steady_clock::time_point removed;
    std::thread other([&] {
        removed = std::chrono::steady_clock::now();
        delete application;
    });
    g_pRunTime->MainLoop();
    const auto ended = std::chrono::steady_clock::now();
    other.join();
    EXPECT_EQ(g_pRunTime->GetRunningCount(), 0);
    // The wake-up message ends the wait; the 1000 ms time-out is not what ends it.
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(ended - removed).count(), 500);
}

TEST_F(RunTimeTest, RestartingTheLastApplicationMakesItAgain)
{
    setenv("VORN_INI", "/nonexistent/vorn-runtime-test.ini", 1);
    // Set to 0 so that the 1 expected below shows that the restart read the setting again. The ini
    // file does not exist, which leaves the default.
    g_automaticDownload = 0;
    CApplication* application = new CApplication("Orders", "Sales", 0);
    ASSERT_EQ(g_pRunTime->RegisterApplication(application), 0u);
    application->SetRestart(true);
    // The delete itself makes the successor: the count is 1 straight afterwards, with a new object
    // of the same name and schema, marked as restarted and as the start-up application.
    delete application;
    EXPECT_EQ(g_pRunTime->GetRunningCount(), 1);
    CApplication* again = g_pRunTime->GetApplicationList();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, application);
    EXPECT_STREQ(again->GetName(), "Orders");
    EXPECT_STREQ(again->GetSchemaName(), "Sales");
    EXPECT_TRUE(again->IsRestarted());
    EXPECT_TRUE(again->IsStartupApplication());
    EXPECT_EQ(g_automaticDownload, 1); // read again, default true
    // The successor was not asked to restart, so deleting it ends the chain and the count falls to
    // 0.
    delete again;
    EXPECT_EQ(g_pRunTime->GetRunningCount(), 0);
}

// A pending application is ended by the next selection, but not before the start-up has released
// it. The first call must leave its state alone; the release then ends it and clears the pending
// pointer.
TEST_F(RunTimeTest, PendingApplicationIsEndedAtTheNextSelection)
{
    CApplication* application = new CApplication("Orders", "S", 0);
    ASSERT_EQ(g_pRunTime->RegisterApplication(application), 0u);
    g_pRunTime->SetPendingApplication(application);
    g_pRunTime->SelectActiveApplication(); // not started yet: nothing happens
    EXPECT_EQ(application->GetState(), APP_STATE_CREATED);
    g_pRunTime->ReleasePendingApplication();
    EXPECT_EQ(application->GetState(), APP_STATE_ENDING);
    EXPECT_EQ(g_pRunTime->GetPendingApplication(), nullptr);
    delete application;
}

TEST_F(RunTimeTest, CloseEndsWhatIsLeftAndASecondCloseDoesNothing)
{
    CApplication* application = new CApplication("Orders", "S", 0);
    ASSERT_EQ(g_pRunTime->RegisterApplication(application), 0u);
    ASSERT_EQ(g_pRunTime->GetTemporaryCacheFile().Create(vosGetTempPath()), 0u);
    // The name is copied before Close, so that the path can still be looked up when the file is
    // gone.
    const std::string cacheFile = g_pRunTime->GetTemporaryCacheFile().Name();
    // Close takes the application over and empties the list, so the test does not delete it and
    // must not use the pointer afterwards.
    g_pRunTime->Close();
    EXPECT_TRUE(g_pRunTime->IsShuttingDown());
    EXPECT_EQ(g_pRunTime->GetApplicationList(), nullptr);
    EXPECT_EQ(g_pRunTime->GetRunningCount(), 0);
    EXPECT_NE(access(cacheFile.c_str(), F_OK), 0) << cacheFile;
    g_pRunTime->Close();
    EXPECT_EQ(g_pRunTime->GetRunningCount(), 0);
}

// A stop ends the applications without deleting them: their states can still be read, and the two
// deletes stay with the test.
TEST_F(RunTimeTest, StopEndsEveryApplication)
{
    CApplication* first = new CApplication("First", "S", 0);
    CApplication* second = new CApplication("Second", "S", 0);
    ASSERT_EQ(g_pRunTime->RegisterApplication(first), 0u);
    ASSERT_EQ(g_pRunTime->RegisterApplication(second), 0u);
    g_pRunTime->StopApplications();
    EXPECT_EQ(first->GetState(), APP_STATE_ENDED);
    EXPECT_EQ(second->GetState(), APP_STATE_ENDED);
    delete first;
    delete second;
}

// A stop asked before an application is listed (a signal during the JVM's start, say) still ends it,
// and one that asked for a restart does not come back.
TEST_F(RunTimeTest, StopReachesApplicationsListedAfterIt)
{
    // The stop comes while the list is empty, so it has to be remembered by the runtime and
    // applied at each later registration, both from the main thread and from another one.
    g_pRunTime->StopApplications();
    CApplication* onMain = new CApplication("Orders", "S", 0);
    onMain->SetStartupApplication(true);
    ASSERT_EQ(g_pRunTime->RegisterApplication(onMain), 0u);
    EXPECT_EQ(onMain->GetState(), APP_STATE_ENDED);

    CApplication* fromOther = new CApplication("Stock", "S", 0);
    std::atomic<bool> done{false};
    std::thread other([&] {
        g_pRunTime->RegisterApplication(fromOther);
        done = true;
    });
    EXPECT_TRUE(pumpUntil([&] { return done.load(); }, 5000));
    other.join();
    EXPECT_EQ(fromOther->GetState(), APP_STATE_ENDED);

    // The restart flag alone would bring the application back on delete, as in the restart test
    // above; after a stop the list must stay empty.
    onMain->SetRestart(true);
    delete onMain;
    delete fromOther;
    EXPECT_EQ(g_pRunTime->GetApplicationList(), nullptr);
    EXPECT_EQ(g_pRunTime->GetRunningCount(), 0);
}

// An application whose posting thread is held busy does not end within Close's wait. Close leaves it
// to that thread, which ends and deletes it once it wakes: one delete, no use of freed memory.
TEST_F(RunTimeTest, CloseLeavesAHungApplicationToItsPostingThread)
{
    CApplication* application = new CApplication("Orders", "S", 0);
    ASSERT_EQ(g_pRunTime->RegisterApplication(application), 0u);
    std::atomic<bool> held{false};
    // Plays the application's posting thread: it claims the application, marks it busy, waits
    // until it is done, and then terminates and deletes it. This thread is the one owner of the
    // delete.
    std::thread posting([&] {
        application->ClaimForPostingThread();
        application->EnterBusy();
        // Set only after EnterBusy, so the main thread cannot reach Close before the application
        // is busy.
        held = true;
        application->WaitUntilDone();
        application->Terminate(false);
        delete application;
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!held && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    ASSERT_TRUE(held);

    g_pRunTime->Close();
    EXPECT_EQ(g_pRunTime->GetApplicationList(), nullptr);
    EXPECT_EQ(g_pRunTime->GetRunningCount(), 0);
    EXPECT_TRUE(Logged("Application Orders does not end; its posting thread is left to end it"));
    // The pointer is still good here although the list is empty: the busy mark holds the posting
    // thread back from its delete. Once LeaveBusy is called the application may be gone at any
    // moment, so only the runtime is looked at after that.
    EXPECT_EQ(application->GetState(), APP_STATE_ENDED);

    application->LeaveBusy(); // the posting thread wakes and deletes it
    posting.join();
    EXPECT_EQ(g_pRunTime->GetRunningCount(), 0);
}

// Setting the same 16 bytes again is accepted in silence. Different ones raise one assertion and
// are not taken, so the first byte is still 1 and not 9.
TEST_F(RunTimeTest, AppServerIdentityIsSetOnce)
{
    uint8_t first[16] = {1, 2, 3};
    uint8_t other[16] = {9};
    g_pRunTime->SetAppServerUuid(first);
    const unsigned before = vosAssertionCount();
    g_pRunTime->SetAppServerUuid(first);
    EXPECT_EQ(vosAssertionCount(), before);
    g_pRunTime->SetAppServerUuid(other);
    EXPECT_EQ(vosAssertionCount(), before + 1);
    EXPECT_EQ(g_pRunTime->GetAppServerUuid()[0], 1);
}

// Kind 9 is not known: it answers 0 like ordinary work, so the assertion count is what shows the
// report. The work runs on the calling thread, which is why the thread's application can be
// checked here.
TEST_F(RunTimeTest, WorkOfAnUnknownKindIsReported)
{
    CApplication* application = new CApplication("Orders", "S", 0);
    const unsigned before = vosAssertionCount();
    EXPECT_EQ(g_pRunTime->ApplicationThreadEvent(application, 0, 0, 9, 0, 0), 0u);
    EXPECT_EQ(vosAssertionCount(), before + 1);
    // Kind 2 with the second integer set binds nothing.
    EXPECT_EQ(g_pRunTime->ApplicationThreadEvent(application, 0, 1, 2, 0, 0), 0u);
    EXPECT_EQ(CApplication::ApplicationFromThread(), nullptr);
    delete application;
}

TEST_F(RunTimeTest, MessageBoxWithoutJavaRuntimeAnswersByItselfAndStaysUnattended)
{
    // Style 4 has the Yes and No buttons, and the automatic answer is 6, IDYES. The unattended
    // flag stays set afterwards.
    EXPECT_EQ(g_pRunTime->MessageBox("Save?", "Orders", 4), 6);
    EXPECT_TRUE(g_unattendedMode);
    EXPECT_TRUE(Logged("Unattended mode message box request: 'Save?' with Yes/No - automatic reply IDYES"));
    g_unattendedMode = false;
}

// The low bits of the style choose the buttons and so the answer: 0x24 answers like 4, and 0x10
// like 0. The plain OK box logs its text as an initiation failure instead of naming a reply.
TEST(AutomaticMessageBox, AnswersByButtons)
{
    vomSetLogSink(&CaptureLogLine);
    const struct {
        uint32_t style;
        int32_t answer;
        const char* line;
    } cases[] = {
        {0, 1, "Initiation failure: 'T'"},
        {0x10, 1, "Initiation failure: 'T'"},
        {1, 2, "Unattended mode message box request: 'T' with OK/Cancel - automatic reply IDCANCEL"},
        {2, 3, "Unattended mode message box request: 'T' with Abort/Retry/Ignore - automatic reply IDABORT"},
        {3, 2, "Unattended mode message box request: 'T' with Yes/No/Cancel - automatic reply IDCANCEL"},
        {0x24, 6, "Unattended mode message box request: 'T' with Yes/No - automatic reply IDYES"},
        {5, 2, "Unattended mode message box request: 'T' with Retry/Cancel - automatic reply IDCANCEL"},
    };
    for (const auto& c : cases) {
        ClearLoggedLines();
        int32_t answer = 0;
        EXPECT_TRUE(AutomaticMessageBoxReply("T", c.style, &answer)) << c.style;
        EXPECT_EQ(answer, c.answer) << c.style;
        EXPECT_TRUE(Logged(c.line)) << c.style;
    }
    // Style 6 is not in the table of buttons: the function answers false and leaves the caller's
    // value alone, so the 77 survives.
    int32_t answer = 77;
    EXPECT_FALSE(AutomaticMessageBoxReply("T", 6, &answer));
    EXPECT_EQ(answer, 77);
    vomSetLogSink(nullptr);
}

TEST(EntryPoints, DllGetVersionAnswersTheCompiledInVersion)
{
    VosDllVersion version;
    // One byte less than the 20 needed. The call must refuse it and write nothing, so the fields
    // still hold 0; a null pointer gets the same answer.
    version.size = 19;
    EXPECT_EQ(DllGetVersion(&version), 0xFFFFFFFFu);
    EXPECT_EQ(version.major, 0u);
    EXPECT_EQ(version.build, 0u);
    EXPECT_EQ(DllGetVersion(nullptr), 0xFFFFFFFFu);
    version.size = 20;
    EXPECT_EQ(DllGetVersion(&version), 0u);
    EXPECT_EQ(version.major, 6u);
    EXPECT_EQ(version.minor, 3u);
    EXPECT_EQ(version.build, 12u);
    EXPECT_EQ(version.platform, 2u);
    EXPECT_STREQ(VornModule().version, "6.3.12.2");
    EXPECT_STREQ(VornModule().name, "vornpg");
}

// Reason 1 is the process attach; reason 2, a thread attach, is answered with 1 but records
// nothing. A second process attach leaves the first handle in place.
TEST(EntryPoints, OnlyTheFirstProcessAttachRecordsTheHandle)
{
    int first = 0;
    int second = 0;
    EXPECT_EQ(DllMain(&first, 2, nullptr), 1);
    EXPECT_EQ(VornModule().handle, nullptr);
    EXPECT_EQ(DllMain(&first, 1, nullptr), 1);
    EXPECT_EQ(VornModule().handle, &first);
    EXPECT_EQ(DllMain(&second, 1, nullptr), 1);
    EXPECT_EQ(VornModule().handle, &first);
    // The handle points to a local variable of this test and must not outlive it.
    VornModule().handle = nullptr;
}

TEST(EntryPoints, ObjectProcWithoutApplicationAnswers14009)
{
    EXPECT_EQ(VornObjectProc(1, 2, 3, nullptr, nullptr), 14009u);
}

// Makes the service's hooks public, so that the test calls them directly without running a
// service.
class TestService : public VornGUIService {
public:
    using VornGUIService::Initialise;
    using VornGUIService::Shutdown;
    using VornGUIService::Stop;
};

// Initialise makes the runtime and the thread-local slot and hands the slot to the callbacks;
// Shutdown takes both away again. With the thin-client flag set, a code of -1 comes back as 0,
// while 5 passes through unchanged even when no runtime is left.
TEST(VornGUIServiceHooks, InitialiseMakesTheRuntimeAndShutdownMapsTheCode)
{
    ThreadManager::attachJVMThread("main");
    TestService service;
    ASSERT_EQ(service.Initialise(), 0);
    ASSERT_NE(g_pRunTime, nullptr);
    EXPECT_NE(g_tlsApplicationSlot, TLS_OUT_OF_INDEXES);
    EXPECT_EQ(vosGetVornThreadStore(), g_tlsApplicationSlot);
    EXPECT_EQ(service.Stop(false), 0);
    g_isThinClient = true;
    EXPECT_EQ(service.Shutdown(-1), 0);
    EXPECT_EQ(g_pRunTime, nullptr);
    EXPECT_EQ(g_tlsApplicationSlot, TLS_OUT_OF_INDEXES);
    // Without a runtime the hooks still answer.
    EXPECT_EQ(service.Stop(true), 0);
    EXPECT_EQ(service.Shutdown(5), 5);
    g_isThinClient = false;
}

// The stand-in libraries of the build answer the version their environment variable names.
TEST(LibraryVersionCheck, AnswersTheBuildOfTheClientsVersion)
{
    vomSetLogSink(&CaptureLogLine);
    const std::string library = std::string(STANDIN_DIR) + "/libvomrpc.so";
    g_isThinClient = true; // no error box for the mismatch case
    setenv("VORN_STANDIN_VOMRPC_VERSION", "6.3.12.7", 1);
    EXPECT_EQ(CheckAndUpgradeFile("vomrpc", library.c_str(), false, false, 1, 1), 7);
    setenv("VORN_STANDIN_VOMRPC_VERSION", "6.3.11.7", 1);
    EXPECT_EQ(CheckAndUpgradeFile("vomrpc", library.c_str(), false, false, 1, 1), -1);
    setenv("VORN_STANDIN_VOMRPC_VERSION", "none", 1);
    ClearLoggedLines();
    // Both calls on a library without a version answer -1. The fourth argument makes the
    // difference: true keeps the log empty, false writes the line.
    EXPECT_EQ(CheckAndUpgradeFile("vomrpc", library.c_str(), false, true, 1, 1), -1);
    EXPECT_TRUE(LoggedLines().empty());
    EXPECT_EQ(CheckAndUpgradeFile("vomrpc", library.c_str(), false, false, 1, 1), -1);
    EXPECT_TRUE(Logged("vomrpc file not available for Download version checking."));
    // The program's own name needs no path: the answer is 2, the last part of the compiled-in
    // 6.3.12.2. The missing library after it gives 0, not -1.
    EXPECT_EQ(CheckAndUpgradeFile("VORNPG.EXE", nullptr, false, false, 1, 1), 2);
    EXPECT_EQ(CheckAndUpgradeFile("vomview.dll", "/nonexistent/libvomview.so", false, false, 1, 1), 0);
    unsetenv("VORN_STANDIN_VOMRPC_VERSION");
    g_isThinClient = false;
    vomSetLogSink(nullptr);
}

TEST(ErrorDisplay, LogsOneLineWithTheNumbersText)
{
    vomSetLogSink(&CaptureLogLine);
    ClearLoggedLines();
    // The carriage return and the line feed each become one space, which is why two spaces stand
    // between "more" and "text" and the message stays on one log line.
    ShowErrorMessage(0, 14110, "more\r\ntext");
    const std::vector<std::string> lines = LoggedLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "Error= 14110 : No application name was given.  more  text");
    EXPECT_EQ(MessageTextOf(4000000000u), "Unknown message Number");
    vomSetLogSink(nullptr);
}

} // namespace
