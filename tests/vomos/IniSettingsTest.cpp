/*
 * Exercises the ini settings library from the bottom up: text-to-value parsing, the in-memory file
 * model, then the process-wide readers and writers that work on the file VORN_INI names. The
 * parser and file-model tests need no disk, while the fixture gives each settings test a fresh
 * directory and an empty command line. A typical settings test writes raw text, calls the public
 * functions, and compares the answers or the file's text afterwards. Environment and working
 * directory belong to the whole process, so whatever a test changes there has to be put back.
 */
#include "vomos/Directories.h"
#include "vomos/IniFile.h"
#include "vomos/IniSettings.h"
#include "vomos/IniValues.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// Points VORN_INI at a file of the test's own and gives it back afterwards.
class IniSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the six X's in place, so the name must end with them and sit in a
        // writable buffer.
        std::string pattern = vosGetTempPath() + "vomos-ini-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        // Set only after mkdtemp succeeded: TearDown runs even when SetUp fails, and then finds an
        // empty path instead of the unexpanded pattern. No vorn.ini is created here, so a test
        // starts without a file until it calls writeIni.
        m_dir = pattern + "/";
        m_ini = m_dir + "vorn.ini";
        setenv("VORN_INI", m_ini.c_str(), 1);
        // An empty command line, so that VornCommandLine holds nothing another test put there.
        vosCommandLineNowSafe(0, nullptr);
    }
    void TearDown() override
    {
        unsetenv("VORN_INI");
        vosCommandLineNowSafe(0, nullptr);
        // The single quotes keep a temp path with blanks in one piece for the shell.
        ASSERT_EQ(std::system(("rm -rf '" + m_dir + "'").c_str()), 0);
    }
    void writeIni(const std::string& text) const
    {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the next read can open it.
        std::ofstream(m_ini, std::ios::trunc) << text;
    }
    std::string readIni() const
    {
        // A file that cannot be opened yields an empty string, not a failure.
        std::ifstream in(m_ini);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }

    // Ends with a slash, so tests append file names to it directly.
    std::string m_dir;
    std::string m_ini;
};

TEST(IniValues, Booleans)
{
    const struct {
        const char* text;
        bool ok;
        bool value;
    } cases[] = {{"1", true, true}, {"TRUE", true, true}, {" yes ", true, true}, {"On", true, true},
                 {"0", true, false}, {"false", true, false}, {"NO", true, false}, {"off", true, false},
                 {"", false, false}, {"2", false, false}, {"truely", false, false}};
    for (const auto& c : cases) {
        // Starts as the opposite of the expected value, so a parser that reports success without
        // storing a result is caught. For refused texts only the return value is checked.
        bool value = !c.value;
        EXPECT_EQ(vosParseIniBoolean(c.text, value), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

TEST(IniValues, Integers)
{
    // Numbers outside the 32-bit range are accepted and clamped to the nearest limit: 2147483648
    // becomes 2147483647. Trailing text, inner blanks and hexadecimal are refused. The lowest
    // value is spelled -2147483647 - 1 because the literal 2147483648 does not fit an int before
    // the minus is applied.
    const struct {
        const char* text;
        bool ok;
        int32_t value;
    } cases[] = {{"0", true, 0}, {"200", true, 200}, {" -40 ", true, -40}, {"+7", true, 7},
                 {"2147483647", true, 2147483647}, {"2147483648", true, 2147483647},
                 {"99999999999999999999999", true, 2147483647}, {"-2147483648", true, -2147483647 - 1},
                 {"-99999999999", true, -2147483647 - 1}, {"", false, 0}, {"-", false, 0}, {"12abc", false, 0},
                 {"0x10", false, 0}, {"1 2", false, 0}};
    for (const auto& c : cases) {
        // A marker no case expects: refused text must leave the caller's variable as it was.
        int32_t value = 12345;
        EXPECT_EQ(vosParseIniInteger(c.text, value), c.ok) << c.text;
        EXPECT_EQ(value, c.ok ? c.value : 12345) << c.text;
    }
}

TEST(IniValues, MetricSizes)
{
    // Suffixes are powers of 1024, in either case and with an optional B: 64K is 64 * 1024 =
    // 65536. Unlike integers, sizes that overflow are refused rather than clamped: 17179869184G is
    // 2^34 * 2^30 = 2^64, one more than the largest uint64_t.
    const struct {
        const char* text;
        bool ok;
        uint64_t value;
    } cases[] = {{"65536", true, 65536}, {"64K", true, 65536}, {"64k", true, 65536}, {"64 KB", true, 65536},
                 {"1M", true, 1048576}, {"1m", true, 1048576}, {"2G", true, 2147483648ull}, {"400", true, 400},
                 {"0", true, 0}, {"10b", true, 10}, {"18446744073709551615", true, 18446744073709551615ull},
                 {"18446744073709551616", false, 0}, {"17179869184G", false, 0}, {"", false, 0}, {"K", false, 0},
                 {"1.5M", false, 0}, {"-1", false, 0}, {"1T", false, 0}, {"1KK", false, 0}};
    for (const auto& c : cases) {
        uint64_t value = 777;
        EXPECT_EQ(vosParseIniSize(c.text, value), c.ok) << c.text;
        EXPECT_EQ(value, c.ok ? c.value : 777u) << c.text;
    }
}

TEST(IniFile, SyntaxAndCase)
{
    // The text mixes CRLF and LF endings, blanks around names and values, and a section that is
    // opened twice under different case.
    IniFile file;
    file.parse("; leading comment\r\n"
               "orphan=1\n"
               "[VornThinClient]\r\n"
               "  AppServer = host.example  \n"
               "; AppServerPort=1\n"
               "AppServerPort=4000\n"
               "appserverport=5000\n"
               "Quoted=\"  spaced  \"\n"
               "no equals here\n"
               "=nameless\n"
               "[ Vorn ]\n"
               "server=MultiUser\n"
               "[vornthinclient]\n"
               "Late=yes\n");
    std::string value;
    EXPECT_TRUE(file.get("vornthinclient", "APPSERVER", value));
    EXPECT_EQ(value, "host.example");
    EXPECT_TRUE(file.get("VornThinClient", "AppServerPort", value));
    EXPECT_EQ(value, "4000"); // the first of equal keys
    // Quotes are dropped from the value but protect the blanks inside them, which would otherwise
    // be trimmed.
    EXPECT_TRUE(file.get("VornThinClient", "Quoted", value));
    EXPECT_EQ(value, "  spaced  ");
    // Late stands under the second header, so a repeated section continues the first one instead
    // of replacing or hiding it.
    EXPECT_TRUE(file.get("VornThinClient", "Late", value));
    EXPECT_TRUE(file.get("Vorn", "server", value));
    EXPECT_EQ(value, "MultiUser");
    // A key ahead of the first header is not attached to a section that follows.
    EXPECT_FALSE(file.get("Vorn", "orphan", value));
    EXPECT_FALSE(file.get("VornThinClient", "", value));
    // A repeated section or key is listed once, in the spelling and place of its first appearance.
    EXPECT_EQ(file.sectionNames(), (std::vector<std::string>{"VornThinClient", "Vorn"}));
    EXPECT_EQ(file.keyNames("VORNTHINCLIENT"),
              (std::vector<std::string>{"AppServer", "AppServerPort", "Quoted", "Late"}));
}

TEST(IniFile, SetKeepsOtherLinesAndCannotBreakLines)
{
    IniFile file;
    file.parse("[A]\nx=1\n; note\n\n[B]\ny=2\n");
    // Matching ignores case, and the line keeps the file's own spelling: the result is x=10, not
    // X=10.
    file.set("a", "X", "10");
    // A new key goes right after the section's last key, ahead of the comment and blank line that
    // follow it.
    file.set("A", "z", "3");
    // Line breaks in a value become spaces. Written as they are, they would open a section
    // [Injected] when the file is next parsed.
    file.set("C", "w", "evil\n[Injected]\nk=v");
    // Outer blanks force quotes around the value, since parsing trims an unquoted one; the second
    // parse below gets " p " back.
    file.set("B", "pad", " p ");
    EXPECT_EQ(file.text(), "[A]\nx=10\nz=3\n; note\n\n[B]\ny=2\npad=\" p \"\n[C]\nw=evil [Injected] k=v\n");
    IniFile again;
    again.parse(file.text());
    std::string value;
    EXPECT_FALSE(again.get("Injected", "k", value));
    EXPECT_TRUE(again.get("B", "pad", value));
    EXPECT_EQ(value, " p ");
    EXPECT_TRUE(again.get("A", "z", value));
    EXPECT_EQ(value, "3");
}

TEST_F(IniSettingsTest, DefaultsWhenAbsent)
{
    // No file at all: every reader answers its default.
    bool found = true;
    EXPECT_EQ(getIniFileStringParam("Vorn", "server", "SingleUser", false, &found), "SingleUser");
    EXPECT_FALSE(found);
    EXPECT_TRUE(getIniFileBooleanParam("Vorn", "ShowUserInterrupt", true));
    EXPECT_EQ(getIniFileIntegerParam("VornThinClient", "MouseMoveTime", 200), 200);
    EXPECT_EQ(getIniFileSizeParam("VornThinClient", "TcpBlockSize", 65536), 65536u);

    // Text that does not parse counts like an absent key for the typed readers: the caller's
    // default comes back, not zero or a partial number such as 1 from 1.5M.
    writeIni("[VornThinClient]\nMouseMoveTime=abc\nTcpBlockSize=1.5M\nUseCacheFile=maybe\nAppServer=\n");
    EXPECT_EQ(getIniFileIntegerParam("VornThinClient", "MouseMoveTime", 200), 200);
    EXPECT_EQ(getIniFileSizeParam("VornThinClient", "TcpBlockSize", 65536), 65536u);
    EXPECT_TRUE(getIniFileBooleanParam("VornThinClient", "UseCacheFile", true));
    // An empty value is a value, not an absent key.
    EXPECT_EQ(getIniFileStringParam("VornThinClient", "AppServer", "dflt", false, &found), "");
    EXPECT_TRUE(found);
}

TEST_F(IniSettingsTest, ReadsTheFileAndNoticesChanges)
{
    writeIni("[vornthinclient]\nTCPBLOCKSIZE = 64K\nmousemovetime=10\nusecompression=off\n");
    EXPECT_EQ(getIniFileSizeParam("VornThinClient", "TcpBlockSize", 1), 65536u);
    EXPECT_EQ(getIniFileIntegerParam("VornThinClient", "MouseMoveTime", 200), 10);
    EXPECT_FALSE(getIniFileBooleanParam("VornThinClient", "UseCompression", true));
    // The new text also differs in length, so the change remains visible even if both writes fall
    // within one timestamp tick of the file system.
    writeIni("[VornThinClient]\nTcpBlockSize=1M\nExtraLongKeyNameToChangeTheSize=1\n");
    EXPECT_EQ(getIniFileSizeParam("VornThinClient", "TcpBlockSize", 1), 1048576u);
}

TEST_F(IniSettingsTest, BufferReadsAreCutSafely)
{
    writeIni("[Vorn]\nserver=remoteServer\n");
    char buffer[8];
    // Filled with a marker so that a write past the given size shows up.
    std::memset(buffer, 'X', sizeof buffer);
    // The size counts the terminator: 7 bytes hold the six characters of "remote", and the result
    // is the length copied, not the full 12 of remoteServer.
    EXPECT_EQ(getIniFileStringParam("Vorn", "server", "", buffer, 7), 6u);
    EXPECT_STREQ(buffer, "remote");
    EXPECT_EQ(buffer[7], 'X');
    // One byte has room for the terminator alone.
    EXPECT_EQ(getIniFileStringParam("Vorn", "server", "", buffer, 1), 0u);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(getIniFileStringParam("Vorn", "server", "", nullptr, 0), 0u);
}

TEST_F(IniSettingsTest, CommandLineSection)
{
    // One or two dashes or a slash before the name are dropped, and an argument without a name or
    // without "=" gives no entry. The split is at the first "=", so path=a=b yields "a=b". The
    // last of equal names wins here, whereas in a file the first does.
    const char* argv[] = {"vornpg", "app=Orders", "--schema=Sales", "-appServer=host", "/AppServerPort=4000",
                          "plain", "=novalue", "--thinClient=true", "app=Final", "path=a=b"};
    vosCommandLineNowSafe(static_cast<int>(std::size(argv)), argv);
    const struct {
        const char* key;
        const char* value;
    } cases[] = {{"APP", "Final"}, {"schema", "Sales"}, {"appserver", "host"}, {"AppServerPort", "4000"},
                 {"Path", "a=b"}, {"plain", "<absent>"}, {"", "<absent>"}};
    for (const auto& c : cases)
        EXPECT_EQ(getIniFileStringParam("VornCommandLine", c.key, "<absent>"), c.value) << c.key;
    bool found = false;
    EXPECT_TRUE(getIniFileBooleanParam("vorncommandline", "thinClient", false, false, &found));
    EXPECT_TRUE(found);
    // Only found matters here: it was left true by the previous call and must be reset for an
    // absent key.
    getIniFileBooleanParam("VornCommandLine", "newCopy", true, false, &found);
    EXPECT_FALSE(found);
    // The ini file's own section of that name is not read, and cannot be written.
    writeIni("[VornCommandLine]\nserver=fromfile\n");
    EXPECT_EQ(getIniFileStringParam("VornCommandLine", "server", "none"), "none");
    EXPECT_FALSE(setIniStringParam("VornCommandLine", "server", "x"));
}

TEST_F(IniSettingsTest, WritesBackAtomically)
{
    writeIni("; my settings\n[Vorn]\nserver=SingleUser\n");
    // Replaces the existing line, so the comment, the order and the spelling of section and key
    // survive.
    EXPECT_TRUE(setIniStringParam("vorn", "SERVER", "MultiUser"));
    // A section the file lacks is appended at its end, and the boolean is stored as a word.
    EXPECT_TRUE(setIniBooleanParam("VornClient", "ShowSplashScreen", false));
    EXPECT_EQ(readIni(), "; my settings\n[Vorn]\nserver=MultiUser\n[VornClient]\nShowSplashScreen=false\n");
    EXPECT_EQ(getIniFileStringParam("Vorn", "server", ""), "MultiUser");
    EXPECT_FALSE(getIniFileBooleanParam("VornClient", "ShowSplashScreen", true));
    // Names that would change the file's syntax are refused: "]" would end the header early, and
    // k=v would read back as key k.
    EXPECT_FALSE(setIniStringParam("Bad]Name", "k", "v"));
    EXPECT_FALSE(setIniStringParam("Vorn", "k=v", "v"));
    // A missing file and directory are made.
    setenv("VORN_INI", (m_dir + "sub/dir/new.ini").c_str(), 1);
    EXPECT_TRUE(setIniStringParam("A", "b", "c"));
    EXPECT_EQ(getIniFileStringParam("A", "b", ""), "c");
}

TEST_F(IniSettingsTest, AnOlderKeyIsCarriedOverOnce)
{
    writeIni("[Vorn]\nOpeningForm=false\nBitmapFile=old.png\nSplashScreenFile=new.png\n[Other]\nAviFile=x\n");
    // Taken over when the new key is missing; the old key stays for an older program.
    EXPECT_TRUE(vosMaintainIniFile("Vorn", "OpeningForm", "ShowSplashScreen"));
    EXPECT_FALSE(getIniFileBooleanParam("Vorn", "ShowSplashScreen", true));
    EXPECT_EQ(getIniFileStringParam("Vorn", "OpeningForm", ""), "false");
    // A new key already set wins, and a second carry-over changes nothing.
    EXPECT_FALSE(vosMaintainIniFile("Vorn", "BitmapFile", "SplashScreenFile"));
    EXPECT_EQ(getIniFileStringParam("Vorn", "SplashScreenFile", ""), "new.png");
    // Turning the old key to true afterwards shows that the carried value is a copy:
    // ShowSplashScreen exists by now and stays false.
    writeIni(readIni() + "; edited\n");
    setIniStringParam("Vorn", "OpeningForm", "true");
    EXPECT_FALSE(vosMaintainIniFile("Vorn", "OpeningForm", "ShowSplashScreen"));
    EXPECT_FALSE(getIniFileBooleanParam("Vorn", "ShowSplashScreen", true));
    // Nothing to carry: the file is not touched; the key of another section does not count.
    const std::string before = readIni();
    EXPECT_FALSE(vosMaintainIniFile("Vorn", "AviFile", "SpinnerFile"));
    EXPECT_FALSE(vosMaintainIniFile("VornCommandLine", "a", "b"));
    EXPECT_EQ(readIni(), before);
}

TEST_F(IniSettingsTest, ProfileStrings)
{
    std::ofstream(m_dir + "app.ini") << "[First]\na=1\nb=2\n[Second]\nc=3\n";
    char buffer[64];
    EXPECT_EQ(vosGetProfileString("app.ini", "First", "b", "d", buffer, sizeof buffer), 1u);
    EXPECT_STREQ(buffer, "2");
    EXPECT_EQ(vosGetProfileString("app.ini", "First", "zz", "dflt", buffer, sizeof buffer), 4u);
    EXPECT_STREQ(buffer, "dflt");
    // An empty section name asks for the list of sections. Each name counts with its terminator, 5
    // + 1 + 6 + 1 = 13, and the extra terminator that closes the list is not counted.
    EXPECT_EQ(vosGetProfileString("app.ini", "", "", "", buffer, sizeof buffer), 13u);
    EXPECT_EQ(std::string(buffer, 14), std::string("First\0Second\0\0", 14));
    // A null key lists the key names of the section in the same form: "a" and "b" with their
    // terminators make 4.
    EXPECT_EQ(vosGetProfileString("app.ini", "First", nullptr, "", buffer, sizeof buffer), 4u);
    EXPECT_EQ(std::string(buffer, 5), std::string("a\0b\0\0", 5));
    // A list cut by the buffer still ends with two terminators.
    EXPECT_EQ(vosGetProfileString("app.ini", nullptr, nullptr, "", buffer, 5), 4u);
    // Five bytes less two terminators leave three for text, "Fir"; the count of 4 again leaves out
    // the last terminator.
    EXPECT_EQ(std::string(buffer, 5), std::string("Fir\0\0", 5));
    // Only plain names, in the ini file's directory.
    EXPECT_EQ(vosGetProfileString("../app.ini", "First", "a", "no", buffer, sizeof buffer), 2u);
    EXPECT_STREQ(buffer, "no");
    EXPECT_FALSE(vosSaveProfileString("/etc/x.ini", "A", "b", "c"));
    EXPECT_TRUE(vosSaveProfileString("app.ini", "Second", "d", "4"));
    EXPECT_EQ(vosGetProfileString("app.ini", "second", "D", "", buffer, sizeof buffer), 1u);
    // A null file name stands for the settings file itself, as the read through
    // getIniFileStringParam confirms.
    EXPECT_TRUE(vosSaveProfileString(nullptr, "Vorn", "k", "v"));
    EXPECT_EQ(getIniFileStringParam("Vorn", "k", ""), "v");
}

TEST_F(IniSettingsTest, ReadsFromManyThreadsWhileWriting)
{
    // Written before the readers start, so "missing" can only mean that a reader caught the file
    // or key in an incomplete state during a write.
    writeIni("[S]\nk=0\n");
    std::atomic<bool> wrong{false};
    std::vector<std::thread> readers;
    for (int t = 0; t < 4; ++t) {
        readers.emplace_back([&] {
            for (int i = 0; i < 200; ++i) {
                const std::string value = getIniFileStringParam("S", "k", "missing");
                if (value == "missing")
                    wrong = true;
            }
        });
    }
    for (int i = 1; i <= 50; ++i)
        setIniStringParam("S", "k", std::to_string(i).c_str());
    // The readers use wrong by reference, so they must end before it is judged and goes out of
    // scope.
    for (std::thread& reader : readers)
        reader.join();
    EXPECT_FALSE(wrong.load());
    EXPECT_EQ(getIniFileStringParam("S", "k", ""), "50");
}

// Uses no fixture, because the search order can only be seen with VORN_INI unset.
TEST(IniFileName, PlacesInOrder)
{
    const std::string cwd = vosGetCurrentDirectory();
    std::string pattern = vosGetTempPath() + "vomos-name-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    ASSERT_EQ(chdir(pattern.c_str()), 0);
    const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
    // Copied because the setenv below may invalidate the pointer getenv returned; the pointer
    // itself then only tells set from unset.
    const std::string savedConfig = oldConfig ? oldConfig : "";

    setenv("VORN_INI", "/some/where.ini", 1);
    EXPECT_EQ(getIniFileName(), "/some/where.ini");
    unsetenv("VORN_INI");
    setenv("XDG_CONFIG_HOME", "/cfg", 1);
    // The working directory is new and empty, so the search falls through to the configuration
    // directory. Once vorn.ini exists there, it takes precedence.
    EXPECT_EQ(getIniFileName(), "/cfg/vorn/vorn.ini");
    std::ofstream("vorn.ini") << "";
    EXPECT_EQ(getIniFileName(), pattern + "/vorn.ini");

    if (oldConfig)
        setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
    // The process has to leave the directory before it is removed, and later tests expect the old
    // one.
    ASSERT_EQ(chdir(cwd.c_str()), 0);
    ASSERT_EQ(std::system(("rm -rf '" + pattern + "'").c_str()), 0);
}

} // namespace

namespace {

TEST_F(IniSettingsTest, ConfigurationReadiness)
{
    EXPECT_TRUE(vosIsConfigurationReady()); // no file: defaults
    writeIni("[Vorn]\n");
    EXPECT_TRUE(vosIsConfigurationReady());
    // VORN_INI now names something that exists but cannot be read as a file, which counts as not
    // ready, unlike a missing file.
    setenv("VORN_INI", m_dir.c_str(), 1); // a directory is no settings file
    EXPECT_FALSE(vosIsConfigurationReady());
}

} // namespace
