// The server's request records as the client walks them: full, short and repeated headers, the reply
// it sends, and what it does with records that break the rules.
#include "DialogueTestSupport.h"

#include <thread>

#include "ResultCodes.h"

namespace {

// Two values of format 0, one byte each.
const Bytes kTwoEmpty = {0, 0};
// The format byte 4, then the integer 7 in four bytes, low byte first.
const Bytes kInteger7 = {4, 7, 0, 0, 0};

Bytes concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// A short record has no depth and no target; both come from the record before it. The option
// follows the command with its low byte first, so 9 becomes 9, 0.
Bytes shortRecord(uint8_t command, int16_t option, const Bytes& values)
{
    Bytes r = {254, command, uint8_t(option), uint8_t(uint16_t(option) >> 8)};
    r.insert(r.end(), values.begin(), values.end());
    return r;
}

// Only the marker 255 and the values are sent: command, option and target are all taken over from
// the record before.
Bytes repeatRecord(const Bytes& values)
{
    Bytes r = {255};
    r.insert(r.end(), values.begin(), values.end());
    return r;
}

// The client's reply: record 0, depth, result (little-endian here).
Bytes reply(uint8_t depth, uint32_t result)
{
    // For example, reply(3, 0) gives 0, 3, 0, 0, 0, 0.
    return {0, depth, uint8_t(result), uint8_t(result >> 8), uint8_t(result >> 16), uint8_t(result >> 24)};
}

} // namespace

TEST_F(DialogueTest, FullShortAndRepeatRecordsReachOneTargetAndOneReplyCarriesTheLastDepth)
{
    // All three records travel in one message, so one ProcessNext() handles them and the counters
    // below show one message received and one sent.
    const Bytes body = concat({ScriptedPeer::RequestRecord(60, 7, 3, kTargetId, kTwoEmpty),
                               shortRecord(61, 9, concat({kInteger7, {0}})), repeatRecord(kTwoEmpty)});
    ASSERT_TRUE(m_peer->SendBody(body)) << m_peer->Error();
    ProcessNext();
    ASSERT_EQ(m_target->seen.size(), 3u);
    EXPECT_EQ(m_target->seen[0].command, 60u);
    EXPECT_EQ(m_target->seen[0].option, 7u);
    EXPECT_EQ(m_target->seen[1].command, 61u);
    EXPECT_EQ(m_target->seen[1].option, 9u);
    EXPECT_EQ(m_target->seen[1].format1, 4u);
    // The repeat follows the short record and so inherits 61 and 9, not the 60 and 7 of the full
    // record at the start.
    EXPECT_EQ(m_target->seen[2].command, 61u);
    EXPECT_EQ(m_target->seen[2].option, 9u);
    // Success: the reply carries both values back, here both empty.
    EXPECT_TRUE(m_peer->ExpectBody(concat({reply(3, 0), {0, 0}}))) << m_peer->Error();
    EXPECT_EQ(m_app->GetProcessingDepth(), 0u);
    EXPECT_EQ(m_app->GetMessagesReceived(), 1u);
    EXPECT_EQ(m_app->GetMessagesSent(), 1u);
}

TEST_F(DialogueTest, TheFirstFailureWinsAndItsReplyHasNoValues)
{
    // 60 and 61 fail with different results, and 62 succeeds by default. The reply must keep the
    // result of 60, neither replaced by the later failure nor reset by the success.
    m_target->results[60] = VR_WRONG_PARAM_TYPE;
    m_target->results[61] = VR_NOT_HANDLED;
    const Bytes body = concat({ScriptedPeer::RequestRecord(60, 0, 1, kTargetId, kTwoEmpty),
                               ScriptedPeer::RequestRecord(61, 0, 1, kTargetId, kTwoEmpty),
                               ScriptedPeer::RequestRecord(62, 0, 1, kTargetId, kTwoEmpty)});
    ASSERT_TRUE(m_peer->SendBody(body));
    ProcessNext();
    Bytes got;
    bool keepAlive = false;
    ASSERT_TRUE(m_peer->Receive(&got, &keepAlive)) << m_peer->Error();
    // The comparison covers the whole body, so any value bytes after the six of the reply would
    // fail it.
    EXPECT_EQ(got, reply(1, VR_WRONG_PARAM_TYPE));
}

TEST_F(DialogueTest, CommandSixtyFourReadsOneValueAndTheNextRecordFollowsIt)
{
    // The next record starts right after the integer. If the client read a second value for 64, it
    // would take the 60 for a format byte and lose the second record.
    const Bytes body = concat({ScriptedPeer::RequestRecord(64, 5, 2, kTargetId, kInteger7),
                               ScriptedPeer::RequestRecord(60, 6, 2, kTargetId, kTwoEmpty)});
    ASSERT_TRUE(m_peer->SendBody(body));
    ProcessNext();
    ASSERT_EQ(m_target->seen.size(), 2u);
    EXPECT_EQ(m_target->seen[0].format1, 4u);
    EXPECT_EQ(m_target->seen[0].format2, 0u);
    EXPECT_EQ(m_target->seen[1].command, 60u);
    // These six bytes are the whole reply: a successful 60 returns no values, unlike the 61 that
    // ends the first test.
    EXPECT_TRUE(m_peer->ExpectBody(reply(2, 0))) << m_peer->Error();
}

TEST_F(DialogueTest, RequestsWithoutReplyAnswerNothing)
{
    for (uint8_t command : {143, 159, 169}) {
        // Cleared so that the count of 1 below belongs to this command alone.
        m_target->seen.clear();
        ASSERT_TRUE(m_peer->SendBody(ScriptedPeer::RequestRecord(command, 0, 0, kTargetId, kTwoEmpty)));
        ProcessNext();
        ASSERT_EQ(m_target->seen.size(), 1u) << int(command);
    }
    // The next reply the server sees belongs to the next request.
    ASSERT_TRUE(m_peer->SendBody(ScriptedPeer::RequestRecord(60, 0, 4, kTargetId, kTwoEmpty)));
    ProcessNext();
    EXPECT_TRUE(m_peer->ExpectBody(reply(4, 0))) << m_peer->Error();
}

TEST_F(DialogueTest, UnregisteredTargetIsTheApplicationsUntilInitialisedThenAnsweredZero)
{
    // Has to come before the request: until the application is initialised, a request for an
    // unknown target such as 99 is its own to handle.
    m_app->SetInitialized(true);
    ASSERT_TRUE(m_peer->SendBody(ScriptedPeer::RequestRecord(60, 0, 0, 99, kTwoEmpty)));
    ProcessNext();
    EXPECT_TRUE(m_peer->ExpectBody(reply(0, 0))) << m_peer->Error();
    EXPECT_TRUE(m_target->seen.empty());
}

TEST_F(DialogueTest, BrokenRecordsAreAnsweredOrDroppedAndTheDialogueGoesOn)
{
    struct Case {
        const char* what;
        Bytes body;
        bool answered;
        uint32_t result;
    };
    // A full header takes eight bytes: command, two of option, depth and four of target. In the
    // first case an integer has two of its four bytes, in the second one of two values is absent,
    // and in the third the second header stops after two bytes. The unanswered header stops after
    // four.
    const Case cases[] = {
        {"a value past the end", ScriptedPeer::RequestRecord(60, 0, 2, kTargetId, {4, 1, 2}), true,
         VR_SERVER_RECORD_CUT},
        {"too few values", ScriptedPeer::RequestRecord(60, 0, 2, kTargetId, {0}), true, VR_SERVER_RECORD_CUT},
        {"a second record cut short", concat({ScriptedPeer::RequestRecord(60, 0, 2, kTargetId, kTwoEmpty), {61, 0}}),
         true, VR_SERVER_RECORD_CUT},
        {"a header cut short", {60, 0, 0, 2}, false, 0},
        {"a repeat with nothing before", repeatRecord(kTwoEmpty), false, 0},
        {"a reply while nothing waits", reply(0, 0), false, 0},
    };
    // Each probe gets its own depth, from 10 to 15, so neither a late reply at depth 2 nor one to
    // an earlier probe can be taken for the current answer.
    uint8_t probeDepth = 10;
    for (const Case& c : cases) {
        ASSERT_TRUE(m_peer->SendBody(c.body)) << c.what;
        ProcessNext();
        if (c.answered) {
            Bytes got;
            bool keepAlive = false;
            ASSERT_TRUE(m_peer->Receive(&got, &keepAlive)) << c.what << ": " << m_peer->Error();
            EXPECT_EQ(got, reply(2, c.result)) << c.what;
        }
        // The depth must return to 0 even when a record is abandoned halfway, or later requests
        // would seem nested.
        EXPECT_EQ(m_app->GetProcessingDepth(), 0u) << c.what;
        // The dialogue goes on: a good request after it is answered.
        ASSERT_TRUE(m_peer->SendBody(ScriptedPeer::RequestRecord(60, 0, probeDepth, kTargetId, kTwoEmpty)));
        ProcessNext();
        EXPECT_TRUE(m_peer->ExpectBody(reply(probeDepth, 0))) << c.what << ": " << m_peer->Error();
        ++probeDepth;
    }
}

TEST_F(DialogueTest, AKeepAliveFromTheServerIsNeverHandedOn)
{
    ASSERT_TRUE(m_peer->SendKeepAlive());
    ASSERT_TRUE(m_peer->SendBody(ScriptedPeer::RequestRecord(60, 0, 0, kTargetId, kTwoEmpty)));
    // One announcement is awaited although two messages were sent: the keep-alive is neither
    // announced nor counted as received.
    ProcessNext();
    EXPECT_EQ(m_app->GetMessagesReceived(), 1u);
    EXPECT_EQ(m_target->seen.size(), 1u);
}

TEST_F(DialogueTest, SynchronizeMessageAlsoAsksForRequestFortyOne)
{
    Bytes body = ScriptedPeer::RequestRecord(143, 0, 0, kTargetId, kTwoEmpty);
    // Eight bytes of header and two empty values.
    ASSERT_EQ(body.size(), 10u);
    ASSERT_TRUE(m_peer->SendBody(body));
    ProcessNext();
    bool asked = false;
    // The whole list is searched, because the event may be posted before or after others.
    for (const PostedEvent& event : m_java->events())
        asked = asked || event.id == 3003;
    EXPECT_TRUE(asked);
}
