/*
 * Checks the rules behind the start-up splash screen and the application's status text. Two tests
 * call pure decision functions with tables of inputs: when a download form is made, updated and
 * shown, and which built-in picture or file a setting stands for. The fixture's tests then run the
 * same picture choice through an ini file, where older keys are rewritten under newer names as a
 * side effect of reading. The last tests drive a real CApplication, whose behaviour depends on
 * global state: the installed runtime, its display flag and its main thread. That state must be
 * set before the call and removed afterwards, or it leaks into later tests.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "support/AppTestSupport.h"
#include "applic/CApplication.h"
#include "applic/StartupSplash.h"
#include "applic/ThreadRequests.h"
#include "vomos/Directories.h"
#include "vomos/IniSettings.h"
#include "vomos/Thread.h"
#include "vomos/ThreadManager.h"
#include "vomos/ThreadMessage.h"

namespace {

// Each row is one independent call: haveForm and shown are passed in, so the function needs no
// memory of earlier steps. The limits are tested on both sides: 39999 and 40000 bytes, 1499 and
// 1500 ms, 4000 and 4001 ms.
TEST(DownloadProgress, WhenTheFormIsMadeUpdatedAndShown)
{
    struct Case {
        uint32_t expected, received, elapsedMs;
        bool haveForm, shown;
        bool create, update, show;
        // Stays 0 when nothing is updated: with 60000 of 100000 bytes and no form the expected
        // value is 0, not 60.
        uint32_t percent;
    };
    // The last row needs 64-bit arithmetic: 3000000000 x 100 is 300000000000, far beyond 32 bits,
    // and divided by 4000000000 it gives 75.
    const Case cases[] = {
        {39999, 0, 5000, false, false, false, false, false, 0},      // too small, however long it takes
        {40000, 0, 1500, false, false, true, true, false, 0},        // large enough, long enough
        {100000, 60000, 1500, false, false, false, false, false, 0}, // more than half arrived
        {100000, 50000, 1500, false, false, true, true, false, 50},  // exactly half: still worth a form
        {100000, 10000, 1499, false, false, false, false, false, 0}, // too early
        {100000, 10000, 2000, false, false, true, true, false, 10},  // made, labelled, not yet shown
        {100000, 30000, 4000, true, false, false, true, false, 30},  // 4000 ms is not yet "after"
        {100000, 40000, 4001, true, false, false, true, true, 40},   // shown after 4000 ms
        {100000, 90000, 9000, true, true, false, true, false, 90},   // shown once
        {0, 0, 9000, true, true, false, false, false, 0},            // the message is read: nothing to divide
        {4000000000u, 3000000000u, 9000, true, true, false, true, false, 75}, // no overflow of received x 100
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.expected << " " << c.received << " " << c.elapsedMs);
        const DownloadProgressStep step = DecideDownloadProgress(c.expected, c.received, c.elapsedMs, c.haveForm, c.shown);
        EXPECT_EQ(step.create, c.create);
        EXPECT_EQ(step.update, c.update);
        EXPECT_EQ(step.show, c.show);
        EXPECT_EQ(step.percent, c.percent);
    }
    // The full label below has 39 characters, so with its terminator it fills these 40 bytes
    // exactly.
    char label[40];
    FormatDownloadLabel(label, sizeof label, 12345, 100000);
    EXPECT_STREQ(label, "Downloading data: 12345 of 100000 bytes");
    // With room for 10 bytes the text is cut to 9 characters plus the terminator, and the answer
    // is the length written, not the length wanted.
    EXPECT_EQ(FormatDownloadLabel(label, 10, 1, 2), 9u);
    EXPECT_STREQ(label, "Downloadi");
}

// The application's name counts only together with its schema: VornTranslator gives 109 under
// VornSchema but 1 under Sales. An application without a picture of its own falls back to its
// schema's, such as 107 for VornMonitorSchema.
TEST(SplashPicture, BuiltInBySchemaAndApplication)
{
    struct Case {
        const char* setting;
        const char* schema;
        const char* application;
        uint32_t resource; // 0: the file
        const char* file;
    };
    // The word vorn is matched in any mix of capitals. A built-in choice still names
    // vorn_splash.png beside its resource number, while a site's own path comes back unchanged
    // with resource 0.
    const Case cases[] = {
        {"<default>", "VornSchema", "VornTranslator", 109, "vorn_splash.png"},
        {"", "VornSchema", "Orders", 106, "vorn_splash.png"},
        {"VORN", "VornMonitorSchema", "VornTwinAdmin", 110, "vorn_splash.png"},
        {"Vorn", "VornMonitorSchema", "ReplicaManager", 111, "vorn_splash.png"},
        {"vorn", "VornMonitorSchema", "Other", 107, "vorn_splash.png"},
        {"vorn", "BaseSchema", "SchemaBrowser", 108, "vorn_splash.png"},
        {"vorn", "BaseSchema", "Other", 1, "vorn_splash.png"},
        {"vorn", "Sales", "VornTranslator", 1, "vorn_splash.png"},
        {"/opt/site/splash.png", "VornSchema", "Orders", 0, "/opt/site/splash.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        const SplashPictureSource source = ChooseSplashPicture(c.setting, c.schema, c.application);
        EXPECT_EQ(source.resourceId, c.resource);
        EXPECT_STREQ(source.file, c.file);
    }
    EXPECT_STREQ(SplashSpinnerFile("<default>"), "vorn_spinner.avi");
    EXPECT_STREQ(SplashSpinnerFile("vorn"), "vorn_spinner.avi");
    EXPECT_STREQ(SplashSpinnerFile("spin.avi"), "spin.avi");
    // A null answer means no spinner at all, so a caller must test for it before using the name.
    for (const char* none : {"", "none", "<none>", "NONE"})
        EXPECT_EQ(SplashSpinnerFile(none), nullptr) << none;
}

// The splash settings from an ini file of the test's own.
class SplashSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the six X's in place, so it needs the string's writable buffer, and
        // m_dir may be taken from it only afterwards.
        std::string pattern = vosGetTempPath() + "splash-ini-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        m_ini = m_dir + "/vorn.ini";
        // Points the ini functions at this test's file, which does not exist until writeIni is
        // called.
        setenv("VORN_INI", m_ini.c_str(), 1);
    }
    void TearDown() override
    {
        // Called after every test of the fixture, though only one installs a runtime, so that a
        // failed assertion there cannot leave it behind.
        CRunTimeTestAccess::remove();
        unsetenv("VORN_INI");
        ASSERT_EQ(std::system(("rm -rf '" + m_dir + "'").c_str()), 0);
    }
    // The stream is a temporary: it is flushed and closed at the end of the statement, so the
    // settings can be read at once.
    void writeIni(const std::string& text) const { std::ofstream(m_ini, std::ios::trunc) << text; }
    std::string readIni() const
    {
        std::ifstream in(m_ini);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
    std::string m_dir;
    std::string m_ini;
};

TEST_F(SplashSettingsTest, DefaultsFillTheRecord)
{
    // An empty section, so each value below is a built-in default.
    writeIni("[Vorn]\n");
    SplashSettings record;
    SplashPictureSource picture;
    ASSERT_TRUE(ReadSplashSettings("VornSchema", "Orders", &record, &picture));
    EXPECT_EQ(picture.resourceId, 106u);
    ASSERT_NE(record.spinnerFile, nullptr);
    EXPECT_STREQ(record.spinnerFile, "vorn_spinner.avi");
    EXPECT_EQ(record.spinnerPosition[0], 178);
    EXPECT_EQ(record.spinnerPosition[1], 107);
    EXPECT_EQ(record.spinnerPosition[2], -1);
    EXPECT_EQ(record.texts[SPLASH_STATUS].position[1], 196);
    EXPECT_EQ(record.texts[SPLASH_STATUS].fontColors.second, 16777215);
    EXPECT_EQ(record.texts[SPLASH_VERSION].position[2], 290);
    EXPECT_STREQ(record.texts[SPLASH_PATH].fontColors.name, "default");
    EXPECT_EQ(record.texts[SPLASH_PATH].fontColors.first, 8);
    EXPECT_EQ(record.texts[SPLASH_PATH].fontColors.third, 5526612);
    // Reading the settings only names the picture's source; the picture itself is not loaded here.
    EXPECT_EQ(record.picture, nullptr);
    ReleaseSplashSettings(&record);
    // Releasing also clears the pointer, so no dangling name stays in the record.
    EXPECT_EQ(record.spinnerFile, nullptr);
}

TEST_F(SplashSettingsTest, SiteSettingsAndOlderKeys)
{
    writeIni("[Vorn]\nBitmapFile=VORN\nAviFile=<none>\nAviPos=5, 6\nSchemaPos=1,2,3,4\n"
             "ServerFontColors=Arial, 12, true, 255\n");
    SplashSettings record;
    SplashPictureSource picture;
    ASSERT_TRUE(ReadSplashSettings("VornMonitorSchema", "VornTwinAdmin", &record, &picture));
    EXPECT_EQ(picture.resourceId, 110u); // the older key's value, the word vorn in capitals
    // The default passed here is empty, so VORN can only come from the newer key, written while
    // BitmapFile was read.
    EXPECT_EQ(getIniFileStringParam("Vorn", "SplashScreenFile", ""), "VORN");
    // No spinner and its position left unread.
    EXPECT_EQ(record.spinnerFile, nullptr);
    // AviPos=5, 6 is in the file, yet the position keeps -1 because there is no spinner to place.
    EXPECT_EQ(record.spinnerPosition[0], -1);
    EXPECT_EQ(record.texts[SPLASH_SCHEMA].position[3], 4);
    // The list "Arial, 12, true, 255" is taken apart by position: the first item is the name, the
    // third the flag and the fourth the field called second.
    EXPECT_STREQ(record.texts[SPLASH_SERVER].fontColors.name, "Arial");
    EXPECT_TRUE(record.texts[SPLASH_SERVER].fontColors.flag);
    EXPECT_EQ(record.texts[SPLASH_SERVER].fontColors.second, 255);
    ReleaseSplashSettings(&record);

    // The older switch turns the splash screen off, and is carried over.
    writeIni("[Vorn]\nOpeningForm=false\n");
    EXPECT_FALSE(ReadSplashSettings("VornSchema", "Orders", &record, &picture));
    // The default is true, so false proves that the older switch was stored under the new key.
    EXPECT_FALSE(getIniFileBooleanParam("Vorn", "ShowSplashScreen", true));
}

TEST_F(SplashSettingsTest, WithoutADisplayNothingIsRead)
{
    CApplication app("Orders", "VornSchema", 0);
    // OpeningForm=false keeps the splash screen closed even with a display, so the file's text is
    // the only trace of whether the settings were read.
    const std::string text = "[Vorn]\nOpeningForm=false\nBitmapFile=a.png\n";
    writeIni(text);
    app.ShowSplashScreen(); // no runtime
    CRunTimeTestAccess::install(nullptr, true);
    CRunTimeTestAccess::setDisplayAvailable(false);
    app.ShowSplashScreen();
    // One comparison covers both calls above, without a runtime and without a display.
    EXPECT_EQ(readIni(), text);
    CRunTimeTestAccess::setDisplayAvailable(true);
    app.ShowSplashScreen();
    EXPECT_NE(readIni(), text); // the older keys carried over
}

TEST(StatusText, FromTheMainThreadTheRepaintGoesToThePostingThread)
{
    CApplication app("Orders", "VornSchema", 0);
    // Declared after the application and so destroyed before it, which is why the application's
    // pointer to it is cleared at the end.
    RecordingJavaApp javaApp;
    app.SetJavaApplication(&javaApp);
    // From another thread: kept, and nothing is posted.
    app.SetStatusText("Connecting");
    EXPECT_EQ(app.GetStatusText(), "Connecting");
    EXPECT_TRUE(javaApp.events().empty());

    Thread* self = ThreadManager::attachJVMThread("splash test main");
    // Makes the test's own thread the main thread, which changes what SetStatusText does from here
    // on.
    CRunTimeTestAccess::install(self, true);
    app.SetPostingThread(self, 0);
    app.SetStatusText("Signing on");
    EXPECT_EQ(app.GetStatusText(), "Signing on");
    ThreadMessage message;
    // Passing true takes the message off the queue, so the second peek below shows that exactly
    // one repaint was posted.
    ASSERT_TRUE(self->peekMessage(message, true));
    EXPECT_EQ(message.message, TM_APP_THREAD_REQUEST);
    EXPECT_EQ(message.wParam, APP_REQ_REPAINT_SPINNER);
    EXPECT_FALSE(self->peekMessage(message, true));
    EXPECT_TRUE(javaApp.events().empty());
    // A null text is accepted and kept as an empty string.
    app.SetStatusText(nullptr);
    EXPECT_EQ(app.GetStatusText(), "");
    CRunTimeTestAccess::remove();
    app.SetPostingThread(nullptr, 0);
    app.SetJavaApplication(nullptr);
}

} // namespace
