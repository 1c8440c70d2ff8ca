/*
 * Checks how CCommandLineSettings::Load() turns a command line and an ini file into a client mode,
 * schema, port and server, and which result it returns when a value is missing or bad. For each
 * case use() writes the ini file, installs the arguments and empties the captured log, and a new
 * settings object then loads from that state. The environment variable, the command line and the
 * log sink are shared by the whole process, so TearDown resets them. The last test needs none of
 * this setup and reads only the table of known keys.
 */
#include "vorn/CommandLineSettings.h"
#include "vomos/Directories.h"
#include "vomos/IniSettings.h"
#include "vomos/VomLog.h"
#include "LoggedLines.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Each case gets its own ini file and command line; the log is captured.
class CommandLineSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the six X's in place, so the pattern must be a writable string;
        // afterwards it holds the name of the new directory.
        std::string pattern = vosGetTempPath() + "vorn-settings-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern + "/";
        setenv("VORN_INI", (m_dir + "vorn.ini").c_str(), 1);
        vomSetLogSink(&CaptureLogLine);
    }
    void TearDown() override
    {
        vomSetLogSink(nullptr);
        // An empty command line replaces the last case's, so no later test starts with its
        // arguments.
        vosCommandLineNowSafe(0, nullptr);
        unsetenv("VORN_INI");
        ASSERT_EQ(std::system(("rm -rf '" + m_dir + "'").c_str()), 0);
    }
    void use(const std::vector<std::string>& arguments, const std::string& ini)
    {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before Load() can read it. Truncating drops the previous case's text, so an
        // empty ini leaves an empty file.
        std::ofstream(m_dir + "vorn.ini", std::ios::trunc) << ini;
        std::vector<const char*> argv{"vornpg"};
        for (const std::string& argument : arguments)
            argv.push_back(argument.c_str());
        vosCommandLineNowSafe(static_cast<int>(argv.size()), argv.data());
        // Cleared last, so the captured log holds only what comes after the setup.
        ClearLoggedLines();
    }
    std::string m_dir;
};

struct Case {
    const char* what;
    std::vector<std::string> arguments;
    const char* ini;
    VRESULT result;
    bool thin;
    const char* schema;
    uint16_t port;
    const char* serverOrMode; // thin: the application server; standard: the server mode
};

TEST_F(CommandLineSettingsTest, ModeAndValidation)
{
    // The two sides of the length limit: 30 characters load, 31 are refused. The name of 45 must
    // be refused as well, not accepted in a shortened form.
    const std::string app30(30, 'a');
    const std::string app31(31, 'a');
    const std::string app45(45, 'a');
    // Port 0 gives two different results: on the command line with none in the file it counts as
    // missing, while in the file it is invalid.
    const Case cases[] = {
        {"thin with server and port", {"app=Orders", "schema=S", "appServer=h", "AppServerPort=4000"}, "", 0, true, "S", 4000, "h"},
        {"30 characters", {"app=" + app30, "schema=S", "appServer=h", "AppServerPort=1"}, "", 0, true, "S", 1, "h"},
        {"31 characters", {"app=" + app31, "schema=S"}, "", VR_APP_NAME_INVALID, true, "S", 0, ""},
        {"45 characters, cut by the reader", {"app=" + app45, "schema=S"}, "", VR_APP_NAME_INVALID, true, "S", 0, ""},
        {"no application", {"schema=S"}, "", VR_APP_NAME_MISSING, true, "S", 0, ""},
        {"Vorn gets VornSchema", {"app=Vorn", "appServer=h", "AppServerPort=2"}, "", 0, true, "VornSchema", 2, "h"},
        {"VornTranslator too", {"app=VornTranslator", "appServer=h", "AppServerPort=2"}, "", 0, true, "VornSchema", 2, "h"},
        {"no schema", {"app=Orders"}, "", VR_SCHEMA_MISSING, true, "", 0, ""},
        {"nothing says standard: thin, no port", {"app=A", "schema=S"}, "", VR_PORT_MISSING, true, "S", 0, ""},
        {"port 0 on the command line, none in the file", {"app=A", "schema=S", "AppServerPort=0"}, "", VR_PORT_MISSING, true, "S", 0, ""},
        {"port 0 in the file", {"app=A", "schema=S"}, "[VornThinClient]\nAppServerPort=0\n", VR_PORT_INVALID, true, "S", 0, ""},
        {"unknown service name", {"app=A", "schema=S", "AppServerPort=no-such-service"}, "", VR_PORT_MISSING, true, "S", 0, ""},
        {"port and server from the file", {"app=A", "schema=S"}, "[VornThinClient]\nAppServerPort=5000\nAppServer=filehost\n", 0, true, "S", 5000, "filehost"},
        {"command line before the file", {"app=A", "schema=S", "appServer=cl", "AppServerPort=6000"}, "[VornThinClient]\nAppServerPort=5000\nAppServer=filehost\n", 0, true, "S", 6000, "cl"},
        {"standard, remoteServer", {"app=A", "schema=S", "path=/db", "server=remoteServer"}, "", 0, false, "S", 0, "MultiUser"},
        {"standard, localServer", {"app=A", "schema=S", "path=/db", "server=localServer"}, "", 0, false, "S", 0, "SingleUser"},
        {"standard without path", {"app=A", "schema=S", "server=SingleUser"}, "", VR_PATH_MISSING, false, "S", 0, "SingleUser"},
        {"standard, own mode without path", {"app=A", "schema=S", "server=Custom"}, "", 0, false, "S", 0, "Custom"},
        {"thinClient=false, file's server", {"app=A", "schema=S", "thinClient=false", "path=/x"}, "[Vorn]\nserver=localReadOnlyServer\n", 0, false, "S", 0, "ReadOnlyUser"},
        {"thinClient=false, default SingleUser, no path", {"app=A", "schema=S", "thinClient=false"}, "", VR_PATH_MISSING, false, "S", 0, "SingleUser"},
        {"explicit thinClient beats a path", {"app=A", "schema=S", "thinClient=true", "path=/db", "appServer=h", "AppServerPort=7"}, "", 0, true, "S", 7, "h"},
        {"path alone means standard", {"app=A", "schema=S", "path=/db"}, "", 0, false, "S", 0, "SingleUser"},
    };
    for (const Case& c : cases) {
        use(c.arguments, c.ini);
        // A new object for each row, so no value is carried over from the row before.
        CCommandLineSettings settings;
        EXPECT_EQ(settings.Load(), c.result) << c.what;
        // The mode is compared on success and for port or path failures only. In rows that fail on
        // the application name or the schema, the thin column is not checked.
        if (c.result == 0 || c.result == VR_PORT_MISSING || c.result == VR_PORT_INVALID || c.result == VR_PATH_MISSING) {
            EXPECT_EQ(settings.IsThinClient(), c.thin) << c.what;
        }
        // Schema, port and server are compared only after a successful load; in the failing rows
        // those columns have no effect.
        if (c.result == 0) {
            EXPECT_EQ(settings.Schema(), c.schema) << c.what;
            EXPECT_EQ(settings.Port(), c.port) << c.what;
            EXPECT_EQ(c.thin ? settings.AppServer() : settings.ServerMode(), c.serverOrMode) << c.what;
        }
    }
}

TEST_F(CommandLineSettingsTest, FailureIsLoggedWithItsText)
{
    use({"schema=S"}, "");
    CCommandLineSettings settings;
    EXPECT_EQ(settings.Load(), VR_APP_NAME_MISSING);
    // Comparing the whole list also proves that the failure is logged exactly once.
    EXPECT_EQ(LoggedLines(), std::vector<std::string>{"Error= 14110 : No application name was given."});
}

TEST(CommandLineKeys, HelpListsEveryKey)
{
    const char* expected[] = {"newCopy", "thinClient", "appServer", "AppServerPort", "schema", "app", "path", "server"};
    // Must stop the test on a mismatch: the loop runs to the table's own count and would read past
    // the end of expected if the table were longer. The names are compared by position, so the
    // order of the keys counts too.
    ASSERT_EQ(g_commandLineKeyCount, std::size(expected));
    for (std::size_t i = 0; i < g_commandLineKeyCount; ++i) {
        EXPECT_STREQ(g_commandLineKeys[i].name, expected[i]);
        EXPECT_GT(std::strlen(g_commandLineKeys[i].description), 10u);
    }
}

} // namespace
