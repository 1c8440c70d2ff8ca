// The server's request records as the client walks them: full, short and repeated headers, the reply
// it sends, and what it does with records that break the rules.
#include "support/DialogueTestSupport.h"

#include <thread>

#include "general/ResultCodes.h"
#include "peer/ServerRecords.h"
#include "peer/ServerValues.h"

namespace {

const Bytes kTwoEmpty = {0, 0};
const Bytes kInteger7 = {4, 7, 0, 0, 0};

} // namespace

TEST_F(DialogueTest, FullShortAndRepeatRecordsReachOneTargetAndOneReplyCarriesTheLastDepth)
{
    const Bytes body = Concat({ScriptedPeer::RequestRecord(60, 7, 3, kTargetId, kTwoEmpty),
                               ShortRecord(61, 9, Concat({kInteger7, {0}})), RepeatRecord(kTwoEmpty)});
    ASSERT_TRUE(m_peer->SendBody(body)) << m_peer->Error();
    ProcessNext();
    ASSERT_EQ(m_target->seen.size(), 3u);
    EXPECT_EQ(m_target->seen[0].command, 60u);
    EXPECT_EQ(m_target->seen[0].option, 7u);
    EXPECT_EQ(m_target->seen[1].command, 61u);
    EXPECT_EQ(m_target->seen[1].option, 9u);
    EXPECT_EQ(m_target->seen[1].format1, 4u);
    EXPECT_EQ(m_target->seen[2].command, 61u);
    EXPECT_EQ(m_target->seen[2].option, 9u);
    // Success: the reply carries both values back, here both empty.
    EXPECT_TRUE(m_peer->ExpectBody(Concat({ServerReply(3, 0, {}), {0, 0}}))) << m_peer->Error();
    EXPECT_EQ(m_app->GetServerConnection().GetProcessingDepth(), 0u);
    EXPECT_EQ(m_app->GetServerConnection().GetMessagesReceived(), 1u);
    EXPECT_EQ(m_app->GetServerConnection().GetMessagesSent(), 1u);
}

TEST_F(DialogueTest, TheFirstFailureWinsAndItsReplyHasNoValues)
{
    m_target->results[60] = VR_WRONG_PARAM_TYPE;
    m_target->results[61] = VR_NOT_HANDLED;
    const Bytes body = Concat({ScriptedPeer::RequestRecord(60, 0, 1, kTargetId, kTwoEmpty),
                               ScriptedPeer::RequestRecord(61, 0, 1, kTargetId, kTwoEmpty),
                               ScriptedPeer::RequestRecord(62, 0, 1, kTargetId, kTwoEmpty)});
    ASSERT_TRUE(m_peer->SendBody(body));
    ProcessNext();
    Bytes got;
    bool keepAlive = false;
    ASSERT_TRUE(m_peer->Receive(&got, &keepAlive)) << m_peer->Error();
    EXPECT_EQ(got, ServerReply(1, VR_WRONG_PARAM_TYPE, {}));
}

TEST_F(DialogueTest, CommandSixtyFourReadsOneValueAndTheNextRecordFollowsIt)
{
    const Bytes body = Concat({ScriptedPeer::RequestRecord(64, 5, 2, kTargetId, kInteger7),
                               ScriptedPeer::RequestRecord(60, 6, 2, kTargetId, kTwoEmpty)});
    ASSERT_TRUE(m_peer->SendBody(body));
    ProcessNext();
    ASSERT_EQ(m_target->seen.size(), 2u);
    EXPECT_EQ(m_target->seen[0].format1, 4u);
    EXPECT_EQ(m_target->seen[0].format2, 0u);
    EXPECT_EQ(m_target->seen[1].command, 60u);
    EXPECT_TRUE(m_peer->ExpectBody(ServerReply(2, 0, {}))) << m_peer->Error();
}

TEST_F(DialogueTest, RequestsWithoutReplyAnswerNothing)
{
    for (uint8_t command : {143, 159, 169}) {
        m_target->seen.clear();
        ASSERT_TRUE(m_peer->SendBody(ScriptedPeer::RequestRecord(command, 0, 0, kTargetId, kTwoEmpty)));
        ProcessNext();
        ASSERT_EQ(m_target->seen.size(), 1u) << int(command);
    }
    // The next reply the server sees belongs to the next request.
    ASSERT_TRUE(m_peer->SendBody(ScriptedPeer::RequestRecord(60, 0, 4, kTargetId, kTwoEmpty)));
    ProcessNext();
    EXPECT_TRUE(m_peer->ExpectBody(ServerReply(4, 0, {}))) << m_peer->Error();
}

TEST_F(DialogueTest, UnregisteredTargetIsTheApplicationsUntilInitialisedThenAnsweredZero)
{
    m_app->SetInitialized(true);
    ASSERT_TRUE(m_peer->SendBody(ScriptedPeer::RequestRecord(60, 0, 0, 99, kTwoEmpty)));
    ProcessNext();
    EXPECT_TRUE(m_peer->ExpectBody(ServerReply(0, 0, {}))) << m_peer->Error();
    EXPECT_TRUE(m_target->seen.empty());
}

// Every broken request is answered, so that no server waits for its time-out; a record that gives no
// depth of its own is answered at the depth the client is at.
TEST_F(DialogueTest, BrokenRecordsAreAnsweredAndTheDialogueGoesOn)
{
    struct Case {
        const char* what;
        Bytes body;
        bool answered;
        uint8_t depth;
        uint32_t result;
        std::size_t ran = 0; // requests that reached the target
    };
    const Case cases[] = {
        {"a value past the end", ScriptedPeer::RequestRecord(60, 0, 2, kTargetId, {4, 1, 2}), true, 2,
         VR_SERVER_RECORD_CUT},
        {"too few values", ScriptedPeer::RequestRecord(60, 0, 2, kTargetId, {0}), true, 2, VR_SERVER_RECORD_CUT},
        {"a second record cut short", Concat({ScriptedPeer::RequestRecord(60, 0, 2, kTargetId, kTwoEmpty), {61, 0}}),
         true, 2, VR_SERVER_RECORD_CUT, 1},
        {"a header cut short", {60, 0, 0, 2}, true, 0, VR_SERVER_RECORD_CUT},
        {"a short record with nothing before", ShortRecord(61, 9, kTwoEmpty), true, 0, VR_NOT_HANDLED},
        {"a repeat with nothing before", RepeatRecord(kTwoEmpty), true, 0, VR_NOT_HANDLED},
        {"a reply while nothing waits", ServerReply(0, 0, {}), false, 0, 0},
    };
    uint8_t probeDepth = 10;
    for (const Case& c : cases) {
        ASSERT_TRUE(m_peer->SendBody(c.body)) << c.what;
        ProcessNext();
        if (c.answered) {
            Bytes got;
            bool keepAlive = false;
            ASSERT_TRUE(m_peer->Receive(&got, &keepAlive)) << c.what << ": " << m_peer->Error();
            EXPECT_EQ(got, ServerReply(c.depth, c.result, {})) << c.what;
        }
        EXPECT_EQ(m_target->seen.size(), c.ran) << c.what;
        EXPECT_EQ(m_app->GetServerConnection().GetProcessingDepth(), 0u) << c.what;
        // The dialogue goes on: a good request after it is answered.
        ASSERT_TRUE(m_peer->SendBody(ScriptedPeer::RequestRecord(60, 0, probeDepth, kTargetId, kTwoEmpty)));
        ProcessNext();
        EXPECT_TRUE(m_peer->ExpectBody(ServerReply(probeDepth, 0, {}))) << c.what << ": " << m_peer->Error();
        m_target->seen.clear();
        ++probeDepth;
    }
}

// A binary block's offset says where its value begins in the server's block, while the message carries
// only the bytes from that block's start: a value said to begin further in is refused with 1443 and one
// log line before it reaches its target, and the dialogue goes on. Without an offset it is run.
TEST_F(DialogueTest, ABinaryBlockWhoseValueBeginsPastItsBytesIsRefusedWithOneLogLine)
{
    const Bytes bytes = {1, 2, 3, 4, 5, 6, 7, 8};
    const struct {
        uint32_t offset;
        uint32_t result;
    } cases[] = {{1, VR_BLOCK_OFFSET}, {300, VR_BLOCK_OFFSET}, {4u << 20, VR_BLOCK_OFFSET}, {0, VR_OK},
                 {0xFFFFFFFF, VR_OK}};
    uint8_t depth = 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        LogCapture log;
        m_target->seen.clear();
        const Bytes values = Concat({BlockValue(bytes, c.offset), {0}});
        ASSERT_TRUE(m_peer->SendBody(ScriptedPeer::RequestRecord(60, 0, depth, kTargetId, values)));
        ProcessNext();
        EXPECT_TRUE(m_peer->ExpectBody(ServerReply(depth, c.result, {}))) << m_peer->Error();
        EXPECT_EQ(m_target->seen.size(), c.result == VR_OK ? 1u : 0u);
        std::size_t lines = 0;
        for (const std::string& line : log.lines())
            lines += line.find("- refused") != std::string::npos || line.find("run past") != std::string::npos;
        EXPECT_EQ(lines, c.result == VR_OK ? 0u : 1u);
        ASSERT_TRUE(m_peer->SendBody(ScriptedPeer::RequestRecord(60, 0, depth + 1, kTargetId, kTwoEmpty)));
        ProcessNext();
        EXPECT_TRUE(m_peer->ExpectBody(ServerReply(depth + 1, 0, {}))) << m_peer->Error();
        depth = uint8_t(depth + 2);
    }
}

// While the client waits for its own request's reply, a record without a depth of its own is answered
// at the depth of that wait.
TEST_F(DialogueTest, ARecordWithNothingBeforeItIsAnsweredAtTheDepthOfTheWait)
{
    Script([this] {
        Bytes body;
        ReceiveMessage(&body); // the client's request at depth 1
        m_peer->SendBody(RepeatRecord(kTwoEmpty));
        if (!m_peer->ExpectBody(ServerReply(1, VR_NOT_HANDLED, {})))
            ScriptFails(m_peer->Error());
        return m_peer->SendBody(ServerReply(1, 0));
    });
    const uint32_t result = m_app->SendRequest(21, 0, nullptr, nullptr, nullptr, nullptr, nullptr, true);
    EXPECT_TRUE(ScriptPassed());
    EXPECT_EQ(result, 0u);
    EXPECT_TRUE(m_target->seen.empty());
    EXPECT_EQ(m_app->GetServerConnection().GetProcessingDepth(), 0u);
}

// A property value the target refuses is answered with the code and named in the log.
TEST_F(DialogueTest, ARefusedPropertyValueIsAnsweredAndLogged)
{
    const struct {
        uint32_t result;
        const char* logged;
    } cases[] = {
        {VR_WRONG_PARAM_TYPE,
         "Property clipControls (5) refused: a value of format 4 is of the wrong format for it (14006)"},
        {VR_VALUE_OUT_OF_RANGE,
         "Property clipControls (5) refused: the value of format 4 is beyond what it takes (14008)"},
    };
    for (const auto& c : cases) {
        m_target->results[64] = c.result;
        LogCapture log;
        ASSERT_TRUE(m_peer->SendBody(ScriptedPeer::RequestRecord(64, 5, 1, kTargetId, kInteger7)));
        ProcessNext();
        EXPECT_TRUE(m_peer->ExpectBody(ServerReply(1, c.result, {}))) << m_peer->Error();
        EXPECT_TRUE(log.contains(c.logged)) << c.logged;
    }
}

TEST_F(DialogueTest, AKeepAliveFromTheServerIsNeverHandedOn)
{
    ASSERT_TRUE(m_peer->SendKeepAlive());
    ASSERT_TRUE(m_peer->SendBody(ScriptedPeer::RequestRecord(60, 0, 0, kTargetId, kTwoEmpty)));
    ProcessNext();
    EXPECT_EQ(m_app->GetServerConnection().GetMessagesReceived(), 1u);
    EXPECT_EQ(m_target->seen.size(), 1u);
}

TEST_F(DialogueTest, SynchronizeMessageAlsoAsksForRequestFortyOne)
{
    Bytes body = ScriptedPeer::RequestRecord(143, 0, 0, kTargetId, kTwoEmpty);
    ASSERT_EQ(body.size(), 10u);
    ASSERT_TRUE(m_peer->SendBody(body));
    ProcessNext();
    bool asked = false;
    for (const PostedEvent& event : m_java->events())
        asked = asked || event.id == 3003;
    EXPECT_TRUE(asked);
}

// The event thread reads how far a message has come while the read thread still fills in its body.
TEST_F(DialogueTest, TheProgressOfAMessageIsReadWhileItsBodyArrives)
{
    Bytes text = {25};
    text.insert(text.end(), 2000, 'x');
    text.push_back(0);
    text.push_back(0);
    ASSERT_TRUE(m_peer->SendPartial(ScriptedPeer::RequestRecord(60, 0, 0, kTargetId, text), 1200)) << m_peer->Error();
    ASSERT_TRUE(m_java->waitForEvents(1, 5000));
    EXPECT_EQ(m_app->ShowDownloadProgress(), VR_OK);
    ASSERT_TRUE(m_peer->SendRest()) << m_peer->Error();
    ProcessNext();
    ASSERT_EQ(m_target->seen.size(), 1u);
    EXPECT_EQ(m_target->seen[0].command, 60u);
}
