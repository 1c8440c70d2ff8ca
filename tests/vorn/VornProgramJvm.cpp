// Runs the built program with the real JVM: bad settings end it with the result's line and status 1,
// standard mode runs against the stand-in presentation-map library.
#include "ProgramRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Returns an empty string when the file is missing or cannot be opened, with no error raised. A
// check that some text is absent from a log therefore also passes on a log that was never written,
// so it needs a check beside it that finds a line in the same log.
std::string readFile(const std::string& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(VornProgram, HelpListsTheKeysAndSucceeds)
{
    ProgramRunner runner;
    ProgramRun run = runner.runToEnd({"--help"});
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.status, 0);
    const std::string output = runner.output(run);
    // The two spaces before the key and the one after it make this a match of the whole word: "
    // app " is not found in the line of appServer, nor "  server " in it.
    for (const char* key : {"newCopy", "thinClient", "appServer", "AppServerPort", "schema", "app", "path", "server"})
        EXPECT_NE(output.find("  " + std::string(key) + " "), std::string::npos) << key;
}

TEST(VornProgram, BadSettingsEndWithStatusOneAndTheReasonInTheLog)
{
    const std::string longHook(201, 'h');
    // Each row breaks one setting. A missing key and an empty value give the same error (14110 for
    // app, 14004 for schema), while a port of 0 gives 14130 from the command line but 14138 from
    // the settings file. Both overlong names have 31 characters. The row with /app and --schema
    // ends at the port error, not at 14110 or 14004, which shows that both prefixes are accepted.
    const struct {
        std::vector<std::string> arguments;
        std::string ini;
        const char* reason;
    } cases[] = {
        {{"app=ThisApplicationNameIsFarTooLong", "schema=S"}, "", "Error= 1214 : "},
        {{"app=" + std::string(31, 'a'), "schema=S"}, "", "Error= 1214 : "},
        {{"schema=S"}, "", "Error= 14110 : "},
        {{"app=", "schema=S"}, "", "Error= 14110 : "},
        {{"-app=Orders"}, "", "Error= 14004 : "},
        {{"app=Orders", "schema="}, "", "Error= 14004 : "},
        {{"/app=Orders", "--schema=S", "AppServerPort=0"}, "", "Error= 14130 : "},
        {{"app=Orders", "schema=S", "AppServerPort="}, "", "Error= 14130 : "},
        {{"app=Orders", "schema=S"}, "[VornThinClient]\nAppServerPort=0\n", "Error= 14138 : "},
        {{"app=Orders", "schema=S", "AppServerPort=99999999"}, "", "Error= 14130 : "},
        {{"app=Orders", "schema=S", "server=MultiUser"}, "", "Error= 14111 : "},
        {{"app=Orders", "schema=S", "thinClient=false"}, "", "Error= 14111 : "},
        {{"app=Orders", "schema=S", "appServer=127.0.0.1", "AppServerPort=4000"},
         "[VornThinClient]\nRPCEncryptionEnabled=true\nRPCEncryptionHookDLL=" + longHook + "\n", "Error= 1035 : "},
    };
    for (const auto& c : cases) {
        // A new runner for each row, so that the settings file and temporary files of one run
        // cannot affect the checks of the next.
        ProgramRunner runner;
        runner.writeIni(c.ini);
        ProgramRun run = runner.runToEnd(c.arguments);
        const std::string output = runner.output(run);
        // This stops the whole test, not just the row: a run that did not end has no exit status
        // worth comparing. The reason names the failing row.
        ASSERT_TRUE(run.ended) << c.reason;
        EXPECT_EQ(run.status, 1) << c.reason << "\n" << output;
        EXPECT_NE(output.find(c.reason), std::string::npos) << c.reason << "\n" << output;
        // A start that fails must remove its temporary files too.
        EXPECT_TRUE(runner.tempFiles().empty()) << c.reason;
    }
}

// A class-data archive next to the program that the JVM cannot use (another JDK's, or damaged) leaves
// the client running as without one: the bad setting is reported, not a JVM that failed.
TEST(VornProgram, UnusableClassDataArchiveNextToTheProgramIsLeftAside)
{
    namespace fs = std::filesystem;
    // The program runs from a copy in the runner's own directory, so the useless archive never
    // lies next to the built program that other tests start.
    ProgramRunner runner;
    const fs::path built(runner.program());
    const fs::path copy = fs::path(runner.directory()) / "program";
    fs::create_directory(copy);
    std::error_code error;
    fs::copy_file(built, copy / built.filename(), error);
    ASSERT_FALSE(error) << error.message();
    // The shared libraries beside the program are linked rather than copied. The links hold the
    // path as it was listed, so a relative program path would leave them dangling.
    for (const fs::directory_entry& entry : fs::directory_iterator(built.parent_path()))
        if (entry.path().extension() == ".so")
            fs::create_symlink(entry.path(), copy / entry.path().filename());
    // The unnamed stream is closed at the end of this statement, so the archive is complete on
    // disk before the program starts.
    std::ofstream(copy / "vornpg.jsa") << "not an archive";
    runner.setProgram((copy / built.filename()).string());

    // The app key is left out on purpose: its known error, 14110, proves that the run got as far
    // as checking settings, and the log line about the JVM proves that it was created despite the
    // archive.
    ProgramRun run = runner.runToEnd({"schema=S"});
    const std::string output = runner.output(run);
    ASSERT_TRUE(run.ended) << output;
    EXPECT_EQ(run.status, 1) << output;
    EXPECT_NE(output.find("VornJVM: JVM created"), std::string::npos) << output;
    EXPECT_NE(output.find("Error= 14110 : "), std::string::npos) << output;
}

TEST(VornProgram, UnreadableSettingsFileIsReported)
{
    ProgramRunner runner;
    runner.setEnv("VORN_INI", "/");
    ProgramRun run = runner.runToEnd({"app=Orders", "schema=S"});
    const std::string output = runner.output(run);
    EXPECT_EQ(run.status, 1) << output;
    EXPECT_NE(output.find("Error= 125 : "), std::string::npos) << output;
}

// Standard mode against the stand-in libraries next to the program.
class StandardMode : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_log = m_runner.directory() + "standin.log";
        // Must be set before the run: the tests learn which library calls were made only by
        // reading this log afterwards.
        m_runner.setEnv("VORN_STANDIN_LOG", m_log);
        // No window of these runs may take the screen from the window tests running beside them.
        m_runner.setEnv("DISPLAY", "");
    }
    // Starts the program with a full set of standard-mode keys, always with server=MultiUser. A
    // test that needs another mode passes its own list to the runner.
    ProgramRun run(const std::vector<std::string>& extra = {})
    {
        std::vector<std::string> arguments{"app=Orders", "schema=Sales", "path=/db/orders", "server=MultiUser"};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return m_runner.runToEnd(arguments);
    }
    ProgramRunner m_runner;
    std::string m_log;
};

TEST_F(StandardMode, VersionHandshakeThatDiffersEndsTheProcess)
{
    m_runner.setEnv("VORN_STANDIN_VRNPMAP_HANDSHAKE", "1");
    ProgramRun ended = run();
    const std::string output = m_runner.output(ended);
    ASSERT_TRUE(ended.ended);
    EXPECT_EQ(ended.status, 1) << output;
    EXPECT_NE(output.find("Vorn.exe and vrnpmap.dll versions differ!\nTerminating"), std::string::npos) << output;
    EXPECT_NE(readFile(m_log).find("vrnpmap command 23 option 47071 callback 1"), std::string::npos) << readFile(m_log);
    // The startup call, command 18, must not follow a failed handshake. The check above has
    // already found a line in this log, so the absence is not that of an empty file.
    EXPECT_EQ(readFile(m_log).find("command 18"), std::string::npos);
}

TEST_F(StandardMode, StartupCallCarriesPathModeAndIniFile)
{
    ProgramRun ended = run();
    const std::string output = m_runner.output(ended);
    ASSERT_TRUE(ended.ended);
    EXPECT_EQ(ended.status, 0) << output;
    const std::string log = readFile(m_log);
    // The fields are joined by bars in the order path, mode, settings file. The directory is put
    // before the file name with no separator, so it has to end with one.
    EXPECT_NE(log.find("vrnpmap command 18|/db/orders|MultiUser|" + m_runner.directory() + "vorn.ini"), std::string::npos)
        << log;
    // Each platform library is checked; the server library too, as the mode is not SingleUser.
    for (const char* library : {"vrnpmap DllGetVersion", "vom DllGetVersion", "vomsrvr DllGetVersion",
                                "vomnfyq DllGetVersion", "vomrpc DllGetVersion"})
        EXPECT_NE(log.find(library), std::string::npos) << library << "\n" << log;
    // The end tells the presentation-map library and the object manager.
    EXPECT_NE(log.find("vrnpmap command 3 option 0"), std::string::npos) << log;
    EXPECT_NE(log.find("vom vomStopAllApplicationThreads 1"), std::string::npos) << log;
    EXPECT_TRUE(m_runner.tempFiles().empty());
}

TEST_F(StandardMode, SingleUserSkipsTheServerLibrary)
{
    std::vector<std::string> arguments{"app=Orders", "schema=Sales", "path=/db/orders", "server=SingleUser"};
    ProgramRun ended = m_runner.runToEnd(arguments);
    EXPECT_EQ(ended.status, 0) << m_runner.output(ended);
    const std::string log = readFile(m_log);
    // Absence counts here because the next check finds the vomrpc line, which shows that the
    // library checks did run and were logged.
    EXPECT_EQ(log.find("vomsrvr DllGetVersion"), std::string::npos) << log;
    EXPECT_NE(log.find("vomrpc DllGetVersion"), std::string::npos) << log;
}

TEST_F(StandardMode, RefusedStartOrLibraryOfAnotherVersionEndsWithItsCode)
{
    // A startup result of 1049 is told as an initiation failure, whereas 77 comes out as a plain
    // numbered error. The other rows change the version a library reports, or withhold it.
    const struct {
        const char* variable;
        const char* value;
        const char* line;
    } cases[] = {
        {"VORN_STANDIN_VRNPMAP_STARTUP", "1049", "Initiation failure: '"},
        {"VORN_STANDIN_VRNPMAP_STARTUP", "77", "Error= 77 : "},
        {"VORN_STANDIN_VOM_VERSION", "6.3.11.0", "Error= 14161 : "},
        {"VORN_STANDIN_VOMNFYQ_VERSION", "none", "vomnfyq file not available for Download version checking."},
    };
    for (const auto& c : cases) {
        // With a shared runner the variables would add up: the startup result 77 would still be
        // set when the version rows run.
        ProgramRunner runner;
        runner.setEnv(c.variable, c.value);
        ProgramRun ended = runner.runToEnd({"app=Orders", "schema=Sales", "path=/db/orders", "server=MultiUser"});
        const std::string output = runner.output(ended);
        ASSERT_TRUE(ended.ended) << c.value;
        EXPECT_EQ(ended.status, 1) << c.value << "\n" << output;
        EXPECT_NE(output.find(c.line), std::string::npos) << c.value << "\n" << output;
        EXPECT_TRUE(runner.tempFiles().empty()) << c.value;
    }
}

} // namespace
