/*
 * Drives CDialogueTrace from its static helpers up to whole trace files. The first tests pass in
 * the time of day and the tick, so level, directory, file name and line format are checked without
 * a file. DialogueTraceSettings goes through Open with an ini file and environment of its own;
 * DialogueTraceLines opens a file at a given level, feeds it records and reads the lines back with
 * the times blanked. Message counter and last tick live in the trace object, so the order of calls
 * inside a test decides the expected numbers. The message box hook, window namer and log sink are
 * shared by the whole process and are put back after use.
 */
#include "applic/DialogueTrace.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "applic/EventNames.h"
#include "TraceTestSupport.h"
#include "vomos/Directories.h"
#include "vomos/IniSettings.h"
#include "vomos/SystemInfo.h"
#include "vomos/VomLog.h"
#include "general/protocol/WindowTypes.h"

namespace {

// The date is fixed and the milliseconds are not set here, so a test that prints them has to set
// them itself, as DirectoryAndName does.
VosTime timeOfDay(uint16_t hour, uint16_t minute, uint16_t second)
{
    VosTime now;
    now.year = 2026;
    now.month = 12;
    now.day = 16;
    now.hour = hour;
    now.minute = minute;
    now.second = second;
    return now;
}

// The time of day is fixed at 12:00:01, so only the tick can change the time= column. The string
// is built from the returned length and not up to a terminator, so the tests also see whether that
// length covers the closing CR LF and leaves out the zero byte.
std::string formatLine(CDialogueTrace& trace, uint32_t tick, const char* mark, bool newMessage, const char* text)
{
    char line[CDialogueTrace::kLineSize];
    const std::size_t length = trace.FormatTraceLine(line, tick, timeOfDay(12, 0, 1), mark, newMessage, text);
    return std::string(line, length);
}

TEST(DialogueTraceLevel, ByTextWithoutRegardToCase)
{
    // Only the whole word counts, in upper or lower case: "message" and "allx" come close but give
    // 0, as do an empty text and a null pointer.
    const struct {
        const char* text;
        uint8_t level;
    } cases[] = {{"none", 0},    {"messages", 1}, {"MeSsAgEs", 1}, {"MESSAGES", 1}, {"all", 2},
                 {"All", 2},     {"ALL", 2},      {"", 0},         {"message", 0},  {"all messages", 0},
                 {"allx", 0},    {nullptr, 0}};
    for (const auto& each : cases)
        EXPECT_EQ(CDialogueTrace::LevelFromText(each.text), each.level) << (each.text ? each.text : "(null)");
}

TEST(DialogueTraceFile, DirectoryAndName)
{
    // An empty or null setting falls back to logs/ under the data directory, a relative one is put
    // under that directory, and one that starts with a slash stands alone. Backslashes become
    // slashes, and the result ends in exactly one slash whether or not the setting had one,
    // because MakeFileName puts the file name straight behind it.
    const std::string data = "/home/ann/.local/share/vorn/";
    const struct {
        const char* setting;
        const char* directory;
    } cases[] = {{"", "/home/ann/.local/share/vorn/logs/"},
                 {nullptr, "/home/ann/.local/share/vorn/logs/"},
                 {"logs", "/home/ann/.local/share/vorn/logs/"},
                 {"traces/today", "/home/ann/.local/share/vorn/traces/today/"},
                 {"traces\\today\\", "/home/ann/.local/share/vorn/traces/today/"},
                 {"/var/tmp/vorn", "/var/tmp/vorn/"},
                 {"/var/tmp/vorn/", "/var/tmp/vorn/"}};
    for (const auto& each : cases)
        EXPECT_EQ(CDialogueTrace::ResolveDirectory(each.setting, data), each.directory)
            << (each.setting ? each.setting : "(null)");

    // Small numbers show the padding: 9:05:07 on February 3 gives 20260203-090507, while the 42
    // milliseconds are written without leading zeros.
    VosTime now = timeOfDay(9, 5, 7);
    now.month = 2;
    now.day = 3;
    now.milliseconds = 42;
    EXPECT_EQ(CDialogueTrace::MakeFileName("/d/", "ann", now), "/d/ThinClientTrace-ann-20260203-090507-42.log");
    // A user name cannot lead the file into another directory.
    EXPECT_EQ(CDialogueTrace::MakeFileName("/d/", "../x/y", now),
              "/d/ThinClientTrace-.._x_y-20260203-090507-42.log");
}

TEST(DialogueTraceLine, ExampleMessageLine)
{
    CDialogueTrace trace;
    // Four lines at tick 1000 bring the counter to 4 and the last tick to 1000. The fifth, at tick
    // 1016, therefore reads msg=5 and time=16, the difference, padded to four places plus one
    // blank.
    formatLine(trace, 1000, TRACE_SENT, true, "");
    formatLine(trace, 1000, TRACE_SENT, true, "");
    formatLine(trace, 1000, TRACE_SENT, true, "");
    formatLine(trace, 1000, TRACE_SENT, true, "");
    EXPECT_EQ(formatLine(trace, 1016, TRACE_SENT, true, " #=1 Send (len=120) Event: Form1.Button1.click"),
              "12:00:01 msg=5 time=16   >> #=1 Send (len=120) Event: Form1.Button1.click\r\n");
    EXPECT_EQ(trace.GetMessageCounter(), 5u);
    EXPECT_EQ(trace.GetLastTraceTick(), 1016u);
}

TEST(DialogueTraceLine, FirstLineTimeIsTheTickAndTheDifferenceWraps)
{
    // With no earlier line the last tick counts as 0, so the first time is the tick itself; its
    // six digits simply push the mark to the right.
    CDialogueTrace trace;
    EXPECT_EQ(formatLine(trace, 123456, TRACE_RECEIVED, true, "x"), "12:00:01 msg=1 time=123456 <<x\r\n");
    // A continuation line moves the last tick as well. From 0xFFFFFFF0 to 0x10 the unsigned
    // subtraction wraps to 0x20, so the next line shows 32 and not a huge number.
    formatLine(trace, 0xFFFFFFF0u, TRACE_RECEIVED, false, "");
    EXPECT_EQ(formatLine(trace, 0x10u, TRACE_RECEIVED, true, "y"), "12:00:01 msg=2 time=32   <<y\r\n");
}

TEST(DialogueTraceLine, ContinuationLinesKeepTheTimeColumn)
{
    // The blanks stand for the digits of the next message's number.
    const struct {
        uint32_t messages;
        const char* line;
    } cases[] = {{0, "12:00:01 " "    " " " " time=0    <<c\r\n"},
                 {9, "12:00:01 " "    " "  " " time=0    <<c\r\n"},
                 {10, "12:00:01 " "    " "  " " time=0    <<c\r\n"},
                 {99, "12:00:01 " "    " "   " " time=0    <<c\r\n"}};
    // After 9 messages the next number is 10, so two blanks stand in for it; after 99 it is 100
    // and there are three. Four more blanks cover "msg=".
    for (const auto& each : cases) {
        CDialogueTrace trace;
        for (uint32_t i = 0; i < each.messages; ++i)
            formatLine(trace, 0, TRACE_RECEIVED, true, "");
        EXPECT_EQ(formatLine(trace, 0, TRACE_RECEIVED, false, "c"), each.line) << each.messages;
        // A continuation line leaves the counter.
        EXPECT_EQ(trace.GetMessageCounter(), each.messages);
    }
    // Nine lines first, so that the message is number 10 and the continuation leaves room for 11.
    // Both have two digits, and time= must start in the same column.
    CDialogueTrace trace;
    for (int i = 0; i < 9; ++i)
        formatLine(trace, 0, TRACE_RECEIVED, true, "");
    const std::string message = formatLine(trace, 0, TRACE_RECEIVED, true, "m");
    const std::string continuation = formatLine(trace, 0, TRACE_RECEIVED, false, "m");
    EXPECT_EQ(message.find("time="), continuation.find("time="));
}

TEST(DialogueTraceLine, ATextTooLongIsCutAndTheLineEndsInCrLf)
{
    CDialogueTrace trace;
    const std::string text(499, 'x');
    // Each of the three lines gets a ten-digit time, the longest there is: the first shows
    // 4294967295, and each later tick is one lower, so the difference wraps to 4294967295 again.
    // The middle line is a continuation, so both line forms are cut at their widest.
    for (int i = 0; i < 3; ++i) {
        const std::string line = formatLine(trace, 0xFFFFFFFFu - static_cast<uint32_t>(i), TRACE_SENT, i != 1,
                                            text.c_str());
        // One place of the buffer stays for the terminator. The cut has to fall on the text, since
        // the CR LF behind it must survive or the next line would run into this one.
        EXPECT_EQ(line.size(), CDialogueTrace::kLineSize - 1);
        EXPECT_EQ(line.substr(line.size() - 2), "\r\n");
        EXPECT_EQ(line.find('\0'), std::string::npos);
        EXPECT_NE(line.find(">>xxx"), std::string::npos);
    }
    // A text that fits is kept whole.
    const std::string fits(400, 'y');
    EXPECT_NE(formatLine(trace, 0, TRACE_SENT, true, fits.c_str()).find(fits + "\r\n"), std::string::npos);
}

// Points the settings at a file of the test's own and the program-data directory into a temporary one.
class DialogueTraceSettings : public ::testing::Test {
protected:
    // TempDirectory leaves its path empty when it could not be made; the fatal assertion then
    // keeps the test body from running with files at the root. The data directory is only named
    // here and not created, so opening a trace has to create what it needs.
    void SetUp() override
    {
        ASSERT_FALSE(m_temp.path().empty());
        m_data = m_temp.path() + "data/";
        setenv("VORN_INI", (m_temp.path() + "vorn.ini").c_str(), 1);
        setenv("XDG_DATA_HOME", m_data.c_str(), 1);
    }
    // Environment and hook belong to the process and would otherwise reach the tests that follow.
    // googletest calls this even after a fatal failure in the body.
    void TearDown() override
    {
        unsetenv("VORN_INI");
        unsetenv("XDG_DATA_HOME");
        SetTraceMessageBoxHook(nullptr);
    }
    // Each call replaces the whole file. The temporary stream is closed at the end of the
    // statement, so the text is on disk before Open reads it.
    void writeIni(const std::string& text) const { std::ofstream(m_temp.path() + "vorn.ini") << text; }

    TempDirectory m_temp;
    std::string m_data;
};

TEST_F(DialogueTraceSettings, LevelAndRelativeDirectoryUnderProgramData)
{
    writeIni("[VornThinClient]\nTrace=Messages\nTraceDirectory=traces/run\n");
    CDialogueTrace trace;
    ASSERT_TRUE(trace.Open());
    EXPECT_EQ(trace.GetLevel(), TRACE_LEVEL_MESSAGES);
    const std::string name = trace.GetFileName();
    // Everything up to the user name is known beforehand and compared as a prefix; date, time and
    // milliseconds depend on the clock and are matched by pattern only.
    const std::string expected = vosGetProgramDataDirectory() + "traces/run/ThinClientTrace-" + vosGetUserName() + "-";
    EXPECT_EQ(name.rfind(expected, 0), 0u) << name;
    EXPECT_TRUE(std::regex_match(name.substr(expected.size()), std::regex(R"(\d{8}-\d{6}-\d+\.log)"))) << name;
    // Shows that the program data directory really followed XDG_DATA_HOME into the temporary
    // directory and that nothing was written to the user's own.
    EXPECT_EQ(expected.rfind(m_data, 0), 0u);

    // The file is read while the trace is still open, so the header has to have reached the file
    // by the time Open returns.
    const std::string content = ReadWholeFile(name);
    // regex_match covers the whole content: right after opening there is the header and nothing
    // behind it.
    const std::regex header(
        R"(\*{10} Thin Client trace file \(version 1\) opened: \d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3}\r\n)"
        R"(  UserName: [^\r\n]*\r\n)"
        R"(  legend: msg=  is message transmission number\r\n)"
        R"(          time= is milli-seconds since last msg\r\n)"
        R"(          #=    is processing depth\r\n)");
    EXPECT_TRUE(std::regex_match(content, header)) << content;
    EXPECT_NE(content.find("  UserName: " + vosGetUserName() + "\r\n"), std::string::npos);
}

TEST_F(DialogueTraceSettings, NoneOrAnyOtherTextOpensNothing)
{
    // No setting at all, an explicit none and an unknown word end alike: Open answers false and
    // the level stays none.
    for (const char* ini : {"", "[VornThinClient]\nTrace=none\n", "[VornThinClient]\nTrace=verbose\n"}) {
        writeIni(ini);
        CDialogueTrace trace;
        EXPECT_FALSE(trace.Open()) << ini;
        EXPECT_FALSE(trace.IsOpen());
        EXPECT_EQ(trace.GetLevel(), TRACE_LEVEL_NONE);
        // A write to a closed trace must not count either, or the message numbers would start too
        // high once a file is open.
        trace.WriteTraceLine(TRACE_SENT, true, "nothing");
        EXPECT_EQ(trace.GetMessageCounter(), 0u);
    }
    // An empty TraceDirectory means the same as none given and leads to logs/.
    writeIni("[VornThinClient]\nTrace=ALL\nTraceDirectory=\n");
    CDialogueTrace trace;
    ASSERT_TRUE(trace.Open());
    EXPECT_EQ(trace.GetLevel(), TRACE_LEVEL_ALL);
    EXPECT_EQ(std::string(trace.GetFileName()).rfind(vosGetProgramDataDirectory() + "logs/ThinClientTrace-", 0), 0u);
}

struct ShownBox {
    std::string text;
    uint32_t style = 0;
    int count = 0;
};
// Global because recordBox is a plain function and has no argument through which it could reach
// the running test.
ShownBox g_shown;

void recordBox(const char* text, uint32_t style)
{
    g_shown.text = text;
    g_shown.style = style;
    ++g_shown.count;
}

// Filled by captureLog for the same reason; a test clears it before installing the sink.
std::vector<std::string> g_logged;

// Puts the log's name in front of the text, so one comparison checks both which log was used and
// what it was told.
void captureLog(VomLogLevel, const char* logName, const char* text)
{
    g_logged.push_back(std::string(logName) + ": " + text);
}

TEST_F(DialogueTraceSettings, AFileThatCannotBeOpenedIsReportedAndTheApplicationGoesOn)
{
    // A directory under a plain file can be neither made nor opened.
    std::ofstream(m_temp.path() + "plain") << "x";
    // The closing slash is needed: OpenFile puts the file name directly behind the directory, as
    // the expected message shows.
    const std::string directory = m_temp.path() + "plain/sub/";
    // The record outlives a test, so it is cleared before the count is checked.
    g_shown = {};
    SetTraceMessageBoxHook(recordBox);
    CDialogueTrace trace;
    EXPECT_FALSE(trace.OpenFile(TRACE_LEVEL_ALL, directory.c_str()));
    EXPECT_FALSE(trace.IsOpen());
    EXPECT_EQ(g_shown.count, 1);
    EXPECT_EQ(g_shown.style, 0x12000u);
    // The number behind "error =" must not be zero, so the message has to carry the error of the
    // failed attempt.
    EXPECT_TRUE(std::regex_match(g_shown.text,
                                 std::regex("Unable to open the vorn trace file:" + directory +
                                            R"(ThinClientTrace-.*\.log error = [1-9]\d*)")))
        << g_shown.text;
    // Trace calls after a failed open have no effect, which is why callers need not ask first
    // whether a file is open.
    trace.TraceEndReceive(0, 1, 10, 10);
    EXPECT_EQ(trace.GetMessageCounter(), 0u);

    // Until the runtime sets its message box, the text goes to the program's log.
    SetTraceMessageBoxHook(nullptr);
    g_logged.clear();
    // The earlier sink is put back before any assertion that could leave the test, so captureLog
    // does not stay installed when one fails.
    const VomLogSink previous = vomGetLogSink();
    vomSetLogSink(captureLog);
    CDialogueTrace second;
    EXPECT_FALSE(second.OpenFile(TRACE_LEVEL_MESSAGES, directory.c_str()));
    vomSetLogSink(previous);
    ASSERT_EQ(g_logged.size(), 1u);
    EXPECT_EQ(g_logged[0].rfind("vornpg: Unable to open the vorn trace file:" + directory, 0), 0u) << g_logged[0];
    // Still 1 from the first trace: the second report did not go to the hook that had been taken
    // out.
    EXPECT_EQ(g_shown.count, 1);
}

// A trace opened at a level into a temporary directory, and its lines without the header and with the
// time of day and the elapsed times blanked out.
class DialogueTraceLines : public ::testing::Test {
protected:
    // The header holds the user name and differs in length from machine to machine, so its size is
    // measured right after opening. A failed assertion here leaves only this function, not the
    // calling test.
    void open(uint8_t level)
    {
        ASSERT_TRUE(m_trace.OpenFile(level, m_temp.path().c_str()));
        m_headerSize = ReadWholeFile(m_trace.GetFileName()).size();
    }
    // Skips the header, splits at CR LF, checks that each line starts with a time of day, and
    // drops those nine characters.
    std::vector<std::string> lines() const
    {
        const std::string content = ReadWholeFile(m_trace.GetFileName()).substr(m_headerSize);
        std::vector<std::string> result;
        // Takes in the padding together with the digits, so "time=16   >>" and "time=0    >>" both
        // become "time=* >>".
        const std::regex elapsed("time=\\d+ +");
        for (std::size_t at = 0; at < content.size();) {
            const std::size_t end = content.find("\r\n", at);
            // Text without a closing CR LF becomes an entry of its own, so a cut-off line fails
            // the comparison instead of vanishing.
            if (end == std::string::npos) {
                result.push_back("unterminated: " + content.substr(at));
                break;
            }
            const std::string line = content.substr(at, end - at);
            EXPECT_TRUE(std::regex_match(line.substr(0, 9), std::regex(R"(\d\d:\d\d:\d\d )"))) << line;
            result.push_back(std::regex_replace(line.substr(9), elapsed, "time=* "));
            at = end + 2;
        }
        return result;
    }

    // Members are destroyed in reverse order: the trace goes before the temporary directory that
    // holds its file, and the namer is taken out last.
    TestWindowNamerScope m_namer;
    TempDirectory m_temp;
    CDialogueTrace m_trace;
    std::size_t m_headerSize = 0;
    TestWindow m_form{"Form1", WindowType::Form};
    TestWindow m_button{"Button1", 3, &m_form};
};

TEST_F(DialogueTraceLines, MessagesLevelWritesOneReceivedLinePerMessage)
{
    // At this level a message gets one line, written when its last record arrives. Of the two
    // lengths passed, 20 for the record and 75 for the message, the line shows the message's.
    open(TRACE_LEVEL_MESSAGES);
    // Carried through all records of one message; it turns true once the message has its line.
    bool hasLine = false;
    m_trace.TraceReceived(&m_button, 0, 1, 20, 75, 1, 25, nullptr, false, hasLine);
    m_trace.TraceReceived(&m_button, 0, 1, 25, 75, 3, 62, nullptr, false, hasLine);
    EXPECT_FALSE(hasLine);
    m_trace.TraceReceived(&m_button, 0, 1, 30, 75, 18, 45, nullptr, true, hasLine);
    EXPECT_TRUE(hasLine);
    m_trace.TraceFirstError(14010);
    m_trace.TraceEndReceive(0, 1, 13, 40);
    // Only queued: no line at this level; sent and waited for: a message line.
    m_trace.TraceSend(&m_button, 0, 22, 35, 2, 21, nullptr, nullptr, false);
    m_trace.TraceSend(&m_button, 0, 22, 120, 2, 4, nullptr, nullptr, true);
    bool replyHasLine = false;
    m_trace.TraceEndSend(1, 15, 27, replyHasLine);

    const std::vector<std::string> expected = {
        "msg=1 time=* << #=1 Received (len=75) Form1.Button1.setFocus",
        "      time=* << #=14010 ******** First Error occurred ",
        "msg=2 time=* >> #=1 End receive (len=40)",
        "msg=3 time=* >> #=1 Send (len=120) Event: Form1.Button1.click",
        "msg=4 time=* << #=1 End send (len=27)",
    };
    EXPECT_EQ(lines(), expected);
    EXPECT_EQ(m_trace.GetMessageCounter(), 4u);
}

TEST_F(DialogueTraceLines, AllLevelWritesEveryRecordWithItsOwnLength)
{
    // Here each record shows its own length, 20, 25 and 30, instead of the 75 of the message. The
    // first one takes the message number and sets hasLine; the others become continuation lines.
    open(TRACE_LEVEL_ALL);
    bool hasLine = false;
    // The depth of 1 indents by four blanks, and the 2 behind it is printed as #=2. TraceSend gets
    // only the depth and prints one more; TraceEndSend gets the printed number and indents by one
    // less.
    m_trace.TraceReceived(&m_button, 1, 2, 20, 75, 1, 25, nullptr, false, hasLine);
    m_trace.TraceReceived(nullptr, 1, 2, 25, 75, 999, 0, nullptr, false, hasLine);
    m_trace.TraceReceived(&m_form, 1, 2, 30, 75, 14, 1, nullptr, true, hasLine);
    m_trace.TraceEndReceive(1, 2, 13, 40);
    // Queued requests get continuation lines; a notice of the peer handle none.
    m_trace.TraceSend(&m_button, 1, 22, 35, 2, 21, nullptr, nullptr, false);
    m_trace.TraceSend(&m_button, 1, 19, 54, 15, 36, nullptr, nullptr, false);
    m_trace.TraceSend(&m_button, 1, 19, 54, 15, 1822, nullptr, nullptr, false);
    // Events 76 and 255 lie past the table's last number, 75, so the name handed in is written.
    // Event 5 is in the table, so its own name, closeup, wins over "ignored".
    m_trace.TraceSend(&m_form, 1, 30, 84, 2, 76, nullptr, "myEvent", true);
    m_trace.TraceSend(&m_form, 0, 30, 84, 2, 255, nullptr, "userDone", true);
    m_trace.TraceSend(&m_form, 0, 30, 84, 2, 5, nullptr, "ignored", true);
    bool replyHasLine = false;
    m_trace.TraceEndSend(2, 15, 27, replyHasLine);
    // Shares replyHasLine with the call before, so it becomes a continuation. Number 0 must not
    // turn into a negative indent; the line simply starts at the left.
    m_trace.TraceEndSend(0, 15, 27, replyHasLine);

    const std::vector<std::string> expected = {
        "msg=1 time=* <<     #=2 Received (len=20) Form1.Button1.enabled",
        "      time=* <<     #=2 Received (len=25) Unknown command 999",
        "      time=* <<     #=2 Received (len=30) Form1.showModal",
        "msg=2 time=* >>     #=2 End receive (len=13)",
        "      time=* >>     #=2 Send (len=22) Event: Form1.Button1.mouseMove",
        "      time=* >>     #=2 Send (len=19) Notify property change: Form1.Button1.text",
        "msg=3 time=* >>     #=2 Send (len=30) Event: Form1.myEvent",
        "msg=4 time=* >> #=1 Send (len=30) Event: Form1.userDone",
        "msg=5 time=* >> #=1 Send (len=30) Event: Form1.closeup",
        "msg=6 time=* <<     #=2 End send (len=15)",
        "      time=* << #=0 End send (len=15)",
    };
    EXPECT_EQ(lines(), expected);
}

TEST_F(DialogueTraceLines, QueuedRequestsAtMessagesLevelNameTheLastQueuedRecord)
{
    open(TRACE_LEVEL_MESSAGES);
    // Request 31 reports the batch by its last record: here a queued mouse move.
    m_trace.TraceSend(&m_button, 0, 13, 48, 2, 21, nullptr, nullptr, true);
    EXPECT_EQ(lines(), std::vector<std::string>{"msg=1 time=* >> #=1 Send (len=48) Event: Form1.Button1.mouseMove"});
}

TEST_F(DialogueTraceLines, DeepNestingIsCutInsideTheLine)
{
    open(TRACE_LEVEL_ALL);
    bool hasLine = false;
    // At four blanks a level, 255 levels would need 1020, far more than a trace text holds, so the
    // blanks use up the room and "Received" no longer fits.
    m_trace.TraceReceived(&m_button, 255, 255, 20, 75, 1, 25, nullptr, true, hasLine);
    const std::vector<std::string> written = lines();
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].find("Received"), std::string::npos);
    // Adds back the nine characters of the time of day and the two of the CR LF that lines() took
    // off. Blanking the elapsed time only shortens a line, hence "at most".
    EXPECT_LE(written[0].size() + 9 + 2, CDialogueTrace::kLineSize - 1);
}

} // namespace
