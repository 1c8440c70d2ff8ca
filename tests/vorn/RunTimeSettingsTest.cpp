// Settings the runtime reads: the thin-client part of the start-up, the output viewer's settings, and the
// internal cipher's context.
#include "applic/CApplication.h"
#include "vorn/CRunTime.h"
#include "applic/GlobalObjects.h"
#include "vorn/OutputViewerSettings.h"
#include "RunTimeTestAccess.h"
#include "vomos/Directories.h"
#include "vomos/ThreadManager.h"
#include "vomos/VomLog.h"
#include "LoggedLines.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// Gives each test a directory of its own for the ini file and the data home, and captures the log.
// It makes no runtime: the tests that need one build it themselves, after writing their ini file.
class RunTimeSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitGlobalObjects();
        ThreadManager::attachJVMThread("main");
        std::string pattern = vosGetTempPath() + "vorn-runtime-settings-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern + "/";
        // Both variables must be set before the code under test reads its settings. The data home
        // also decides the default capture file, which OutputViewerSettings expects below m_dir.
        setenv("VORN_INI", (m_dir + "vorn.ini").c_str(), 1);
        setenv("XDG_DATA_HOME", (m_dir + "data").c_str(), 1);
        vomSetLogSink(&CaptureLogLine);
    }
    void TearDown() override
    {
        vomSetLogSink(nullptr);
        unsetenv("VORN_INI");
        unsetenv("XDG_DATA_HOME");
        ASSERT_EQ(std::system(("rm -rf '" + m_dir + "'").c_str()), 0);
    }
    // Truncates the file, so each call replaces all earlier settings instead of adding to them.
    // The temporary stream closes at the end of the statement, and the text is on disk before
    // anything reads it.
    void ini(const std::string& text) { std::ofstream(m_dir + "vorn.ini", std::ios::trunc) << text; }
    std::string m_dir;
};

// The rows sit on both sides of each limit. MouseMoveTime is held to 40..1000: 10 and -3 become
// 40, 5000 becomes 1000, and a missing value gives 200. The hook's name counts only while
// encryption is enabled, and a missing or empty name then means "Internal".
TEST_F(RunTimeSettingsTest, ThinClientSettingsAndTheirLimits)
{
    // The longest hook name accepted and the first one refused: 200 characters pass, 201 answer
    // 1035. With encryption off the same 201 characters are not looked at, and the result is 0.
    const std::string hook200(200, 'h');
    const std::string hook201(201, 'h');
    const struct {
        std::string ini;
        VRESULT result;
        int32_t mouseMove;
        const char* hook;
        bool automaticDownload;
        bool useCacheFile;
        bool compression;
    } cases[] = {
        {"", 0, 200, "", true, true, true},
        {"MouseMoveTime=10\n", 0, 40, "", true, true, true},
        {"MouseMoveTime=5000\n", 0, 1000, "", true, true, true},
        {"MouseMoveTime=40\n", 0, 40, "", true, true, true},
        {"MouseMoveTime=1000\n", 0, 1000, "", true, true, true},
        {"MouseMoveTime=-3\n", 0, 40, "", true, true, true},
        {"AutomaticDownLoad=false\nUseCacheFile=false\nUseCompression=false\n", 0, 200, "", false, false, false},
        {"RPCEncryptionEnabled=true\n", 0, 200, "Internal", true, true, true},
        {"RPCEncryptionEnabled=true\nRPCEncryptionHookDLL=\n", 0, 200, "Internal", true, true, true},
        {"RPCEncryptionEnabled=true\nRPCEncryptionHookDLL=MyHook\n", 0, 200, "MyHook", true, true, true},
        {"RPCEncryptionEnabled=true\nRPCEncryptionHookDLL=" + hook200 + "\n", 0, 200, hook200.c_str(), true, true, true},
        {"RPCEncryptionEnabled=true\nRPCEncryptionHookDLL=" + hook201 + "\n", 1035, 200, "", true, true, true},
        {"RPCEncryptionEnabled=false\nRPCEncryptionHookDLL=" + hook201 + "\n", 0, 200, "", true, true, true},
    };
    for (const auto& c : cases) {
        ini("[VornThinClient]\n" + c.ini);
        // A new runtime for each row, so that no value set by the row before can pass for this
        // one's.
        CRunTime runtime;
        // Both flags start false, so a true one after the call must have been written by it.
        bool automaticDownload = false;
        bool useCacheFile = false;
        EXPECT_EQ(CRunTimeTestAccess::StartupThinClient(runtime, automaticDownload, useCacheFile), c.result) << c.ini;
        // After a refused start-up the remaining columns of the row mean nothing and are not
        // compared.
        if (c.result != 0)
            continue;
        EXPECT_EQ(runtime.GetMouseMoveTime(), c.mouseMove) << c.ini;
        EXPECT_STREQ(runtime.GetEncryptionHookLibrary().c_str(), c.hook) << c.ini;
        EXPECT_EQ(automaticDownload, c.automaticDownload) << c.ini;
        EXPECT_EQ(useCacheFile, c.useCacheFile) << c.ini;
        EXPECT_EQ(runtime.GetUseCompression(), c.compression) << c.ini;
    }
}

// Loads the settings three times, from an empty file, a full section and a malformed one, to show
// that the defaults come back whenever a value is missing or cannot be read.
TEST_F(RunTimeSettingsTest, OutputViewerSettings)
{
    ini("");
    OutputViewerSettings settings = LoadOutputViewerSettings();
    EXPECT_FALSE(settings.fileCapture);
    EXPECT_FALSE(settings.alwaysOnTop);
    EXPECT_EQ(settings.left, 500u);
    EXPECT_EQ(settings.top, 50u);
    EXPECT_EQ(settings.width, 300u);
    EXPECT_EQ(settings.height, 400u);
    EXPECT_EQ(settings.fontSize, 0.0f);
    EXPECT_EQ(settings.captureFile, m_dir + "data/vorn/VornOut.log");

    ini("[VornInterpreterOutputViewer]\nFileCapture=true\nWindowAlwaysOnTop=true\nWindowPos=1,2,3,4\n"
        "FontName=Mono\nFontSize=-12\nCaptureFileName=/var/tmp/out.log\n");
    // WindowPos=1,2,3,4 is taken as left, top, width and height in that order, and FontSize=-12
    // comes out as 12: only its magnitude is kept.
    settings = LoadOutputViewerSettings();
    EXPECT_TRUE(settings.fileCapture);
    EXPECT_TRUE(settings.alwaysOnTop);
    EXPECT_EQ(settings.left, 1u);
    EXPECT_EQ(settings.top, 2u);
    EXPECT_EQ(settings.width, 3u);
    EXPECT_EQ(settings.height, 4u);
    EXPECT_EQ(settings.fontName, "Mono");
    EXPECT_EQ(settings.fontSize, 12.0f);
    EXPECT_EQ(settings.captureFile, "/var/tmp/out.log");

    // A position that is not four numbers keeps the default.
    ini("[VornInterpreterOutputViewer]\nWindowPos=1,2,x\nFontSize=big\n");
    // The position is taken whole or not at all: although 1 and 2 are good numbers, left is 500
    // again and not 1. A font size that is no number gives 0, the same as a missing one.
    settings = LoadOutputViewerSettings();
    EXPECT_EQ(settings.left, 500u);
    EXPECT_EQ(settings.height, 400u);
    EXPECT_EQ(settings.fontSize, 0.0f);
}

TEST_F(RunTimeSettingsTest, CipherContextIsAcquiredOnce)
{
    CRunTime runtime;
    ClearLoggedLines();
    EXPECT_EQ(runtime.InitInternalEncryption(), 0u);
    EXPECT_NE(runtime.GetCipherContext(), 0u);
    const uintptr_t context = runtime.GetCipherContext();
    // The second call also succeeds but keeps the context it finds, so the log holds the one line
    // of the first call and no more.
    EXPECT_EQ(runtime.InitInternalEncryption(), 0u);
    EXPECT_EQ(runtime.GetCipherContext(), context);
    EXPECT_EQ(LoggedLines(), std::vector<std::string>{"Thin Client internal 40 bit encryption initiated."});
}

// The start-up's last wait: the start-up application is listed but never gets its posting thread.
TEST_F(RunTimeSettingsTest, StartupApplicationThatNeverRunsIsLoggedAfterTheWait)
{
    ini("");
    CRunTime runtime;
    CRunTime* saved = g_pRunTime;
    // The local runtime stands as the global one for the whole life of the application; the saved
    // pointer goes back only after the application is deleted.
    g_pRunTime = &runtime;
    CApplication* application = new CApplication("Orders", "S", 0);
    application->SetStartupApplication(true);
    ASSERT_EQ(runtime.RegisterApplication(application), 0u);
    const auto started = std::chrono::steady_clock::now();
    // Nothing here gives the application a posting thread, so this call runs to its bound and the
    // test takes at least five seconds.
    CRunTimeTestAccess::WaitForStartupApplication(runtime);
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    EXPECT_GE(waited.count(), 5000);
    EXPECT_TRUE(Logged("Startup Application was terminated before being initialized"));

    // A stop ends the wait at once.
    ClearLoggedLines();
    // The same runtime and the same application, still without a posting thread: only the stop
    // differs, so the short wait and the other log line must come from it.
    runtime.StopApplications();
    const auto stopped = std::chrono::steady_clock::now();
    CRunTimeTestAccess::WaitForStartupApplication(runtime);
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - stopped).count(),
              100);
    // The application is there: the wait says it was the stop that ended it.
    EXPECT_TRUE(Logged("Start-up ends its wait for the start-up application: a stop was asked"));
    EXPECT_FALSE(Logged("Startup Application was terminated before being initialized"));
    delete application;
    g_pRunTime = saved;
}

// The wait before the connection: it ends as soon as the start-up application's posting thread runs,
// and after its bound without a word when it never does.
TEST_F(RunTimeSettingsTest, WaitBeforeTheConnectionEndsWhenThePostingThreadRuns)
{
    ini("");
    CRunTime runtime;
    CRunTime* saved = g_pRunTime;
    g_pRunTime = &runtime;
    CApplication* application = new CApplication("Orders", "S", 0);
    application->SetStartupApplication(true);
    ASSERT_EQ(runtime.RegisterApplication(application), 0u);

    ClearLoggedLines();
    auto started = std::chrono::steady_clock::now();
    // The bound of 50 ms passes with no posting thread, so the answer is false. Unlike the wait in
    // the test above, this one logs nothing when it gives up.
    EXPECT_FALSE(CRunTimeTestAccess::AwaitStartupApplication(runtime, 50));
    EXPECT_GE(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count(), 50);
    EXPECT_TRUE(LoggedLines().empty());

    Thread* main = ThreadManager::currentThread();
    // The delay of 20 ms lets the wait below begin before the posting thread is set, so the test
    // covers a wait that is cut short. The change is made under the global lock.
    std::thread posting([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        VornGlobalLock lock;
        application->SetPostingThread(main, 1);
    });
    started = std::chrono::steady_clock::now();
    EXPECT_TRUE(CRunTimeTestAccess::AwaitStartupApplication(runtime, 5000));
    // The limit of 4000 ms lies well under the bound of 5000 ms, so passing it shows that the wait
    // ended early and not by its time-out.
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count(),
              4000);
    posting.join();
    // The main thread's object was only lent as the posting thread, and is taken back before the
    // application is deleted.
    application->SetPostingThread(nullptr, 0);
    delete application;
    g_pRunTime = saved;
}

} // namespace
