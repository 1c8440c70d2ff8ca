// The trace lines the send and receive paths write, read back from the trace file: their depths, their
// indentation, which of them begin a message, and the names the send line gives.
#include "support/DialogueTestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "applic/DialogueTrace.h"
#include "applic/EventNames.h"
#include "peer/ServerRecords.h"

namespace {

const Bytes kTwoEmpty = {0, 0};

// One parsed line of the trace file. The clock time and the time= value are left out, so that two
// runs with different timing compare equal.
struct TraceLine {
    unsigned message; // 0 for a continuation line
    std::string rest; // the direction mark and the text
    bool operator==(const TraceLine& other) const { return message == other.message && rest == other.rest; }
};

// Lets a failed comparison of expected and actual lines print readable values. It has to be in the
// same namespace as TraceLine for the test library to find it.
std::ostream& operator<<(std::ostream& out, const TraceLine& line)
{
    return out << "{" << line.message << ", \"" << line.rest << "\"}";
}

// Attaches a trace in a fresh directory to the server connection. The tests call Lines while the
// trace is still attached, so they rely on its lines having reached the file by the time a request
// returns.
class SendTrace : public DialogueTest {
protected:
    void SetUp() override
    {
        DialogueTest::SetUp();
        // A writable array, since mkdtemp replaces the six X's in place with the name it made.
        char pattern[] = "/tmp/vorn-send-trace-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_directory = pattern;
        auto* trace = new CDialogueTrace();
        ASSERT_TRUE(trace->OpenFile(TRACE_LEVEL_MESSAGES, (m_directory + "/").c_str()));
        m_fileName = trace->GetFileName();
        ASSERT_TRUE(m_app->GetServerConnection().SetTrace(trace));
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse order. The error_code form of remove_all reports a failure
        // without throwing, so a leftover directory does not fail the test.
        DialogueTest::TearDown();
        std::error_code ignored;
        std::filesystem::remove_all(m_directory, ignored);
    }
    // The lines after the file's heading.
    std::vector<TraceLine> Lines() const
    {
        std::ifstream file(m_fileName, std::ios::binary);
        std::stringstream all;
        all << file.rdbuf();
        // Group 1 is the number after msg=, unmatched on a continuation line, which has blanks
        // there. Group 2 runs from the << or >> mark, so indentation after the mark is kept while
        // padding before it is dropped. The file is read in binary and getline removes only the
        // \n, hence the \r in the pattern. Lines of another form, such as the heading, are
        // skipped.
        static const std::regex kLine("^\\d\\d:\\d\\d:\\d\\d (?:msg=(\\d+)| *) time=\\d+ +((?:<<|>>).*)\r$");
        std::vector<TraceLine> lines;
        std::string text;
        while (std::getline(all, text)) {
            std::smatch match;
            if (std::regex_match(text, match, kLine))
                lines.push_back({match[1].matched ? unsigned(std::stoul(match[1].str())) : 0u, match[2].str()});
        }
        return lines;
    }
    std::string m_directory;
    std::string m_fileName;
};

std::string len(size_t length)
{
    return "(len=" + std::to_string(length) + ")";
}

} // namespace

TEST_F(SendTrace, AWaitingSendWithANestedRequestGivesFourMessageLines)
{
    const Bytes nested = ScriptedPeer::RequestRecord(60, 3, 1, kTargetId, kTwoEmpty);
    Bytes sent, answered;
    // The nested request arrives while the application still waits for the answer to its own. It
    // must be answered first; only then does the last reply end the outer wait. The captured
    // bodies supply the lengths expected below.
    Script([&] {
        return ReceiveMessage(&sent) && m_peer->SendBody(nested) && ReceiveMessage(&answered) &&
               m_peer->SendBody(ServerReply(1));
    });
    EXPECT_EQ(m_app->SendRequest(20, 0, nullptr, nullptr, nullptr, nullptr, nullptr, true), 0u);
    ASSERT_TRUE(ScriptPassed());
    // The message numbers run on over both directions, 1 to 4, while the nested pair is set off by
    // four extra blanks after the mark.
    const std::vector<TraceLine> expected = {
        {1, ">> #=1 Send " + len(sent.size()) + " Run the app"},
        {2, "<<     #=1 Received " + len(nested.size()) + " borderStyle"},
        {3, ">>     #=1 End receive " + len(answered.size())},
        {4, "<< #=1 End send " + len(ServerReply(1).size())},
    };
    EXPECT_EQ(Lines(), expected);
}

// The first request passes false as its last argument and the second passes true. The send line
// read back carries the second call's message but names the event of the first.
TEST_F(SendTrace, TheQueuedRequestsLineNamesTheLastQueuedRecord)
{
    struct Case {
        const char* what;
        uint32_t event;
        const char* name;
        bool withObjectId;
        const char* expected;
    };
    const Case cases[] = {
        {"user event", EVENT_USER, "refreshTotals", false, "Event: refreshTotals"},
        {"user event after an object id", EVENT_USER, "refreshTotals", true, "Event: refreshTotals"},
        {"table event", 4, nullptr, false, "Event: click"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes sent;
        ServeOneReply(&sent);
        uint32_t objectId[2] = {0x12, 0x345678};
        EXPECT_EQ(m_app->SendRequest(2, int32_t(c.event), m_target, c.name, nullptr, nullptr,
                                     c.withObjectId ? objectId : nullptr, false),
                  0u);
        EXPECT_EQ(m_app->SendRequest(31, 0, nullptr, nullptr, nullptr, nullptr, nullptr, true), 0u);
        ASSERT_TRUE(ScriptPassed());
        // The message's lines: its send, then the server's answer.
        const std::vector<TraceLine> lines = Lines();
        // The cases share one trace file, which grows with each, so only its last two lines belong
        // to this case. The check also keeps size() - 2 from wrapping round.
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[lines.size() - 2].rest, ">> #=1 Send " + len(sent.size()) + " " + c.expected);
    }
}
