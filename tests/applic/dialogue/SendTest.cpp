// The client's own requests: waiting for the reply with nested requests meanwhile, queued events that
// coalesce and go as one batch.
#include "support/DialogueTestSupport.h"

#include "applic/AppFormServices.h"

#include "general/DskParamOps.h"
#include "general/ResultCodes.h"
#include "vomos/XHeap.h"
#include "win32/Time.h"
#include "peer/ServerRecords.h"

#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Drives the client's SendRequest and SendEvent against a scripted peer and checks both the
// records that reach the peer and the state the client is left in. A test whose send waits for an
// answer gives the peer's side to Script or ServeOneReply first, because the send cannot return
// until that side has replied or closed; ScriptPassed then reports how the peer's side went. Sends
// that are only queued return 0 at once, and their records are examined after FlushBatch. A batch
// sent by FlushBatch ends with a record of request 31, so its size is one more than the number of
// queued records that survived.
const Bytes kTwoEmpty = {0, 0};

} // namespace

TEST_F(DialogueTest, AWaitingRequestProcessesNestedRequestsAndEndsAtItsOwnDepth)
{
    Script([this] {
        if (!ReceiveRequest(20))
            return false;
        // A nested request at depth 1; its reply must come back at depth 1 before the server answers.
        m_peer->SendBody(ScriptedPeer::RequestRecord(60, 3, 1, kTargetId, kTwoEmpty));
        // A mismatch is noted without leaving the script, so the reply below still goes out;
        // without it the waiting SendRequest would have no answer to return with.
        if (!m_peer->ExpectBody(ServerReply(1, 0)))
            ScriptFails(m_peer->Error());
        return m_peer->SendBody(ServerReply(1, 0));
    });
    const uint32_t result = m_app->SendRequest(20, 0, nullptr, nullptr, nullptr, nullptr, nullptr, true);
    EXPECT_TRUE(ScriptPassed());
    EXPECT_EQ(result, 0u);
    ASSERT_EQ(m_target->seen.size(), 1u);
    // Request 20 raises the depth to 1, the nested request 60 runs at that depth, and the reply to
    // 20 brings the depth back to 0.
    EXPECT_EQ(m_target->seen[0].depth, 1u);
    EXPECT_EQ(m_app->GetServerConnection().GetProcessingDepth(), 0u);
}

TEST_F(DialogueTest, ARequestInsideANestedRequestWaitsOneLevelDeeper)
{
    // Makes the target send a request of its own while it handles 60. The order on the wire is
    // then: 21 out at depth 1, 60 in at depth 1, the inner request out at depth 2, and the replies
    // in reverse.
    m_target->nestedOn = 60;
    Script([this] {
        Bytes body;
        ReceiveMessage(&body); // the outer request at depth 1
        m_peer->SendBody(ScriptedPeer::RequestRecord(60, 0, 1, kTargetId, kTwoEmpty));
        ReceiveMessage(&body); // the inner request, at depth 2
        const auto records = ClientRecords(body);
        if (records.size() != 1 || records[0].depth != 2)
            ScriptFails("inner request not at depth 2: " + ToHex(body));
        // The inner reply carries a result different from the outer one's 0, so the checks below
        // would show it if either wait took the other's reply.
        m_peer->SendBody(ServerReply(2, VR_NOT_HANDLED, {}));
        if (!m_peer->ExpectBody(ServerReply(1, 0)))
            ScriptFails(m_peer->Error());
        return m_peer->SendBody(ServerReply(1, 0));
    });
    const uint32_t result = m_app->SendRequest(21, 0, nullptr, nullptr, nullptr, nullptr, nullptr, true);
    EXPECT_TRUE(ScriptPassed());
    EXPECT_EQ(result, 0u);
    EXPECT_EQ(m_target->nestedResult, VR_NOT_HANDLED);
    EXPECT_EQ(m_app->GetServerConnection().GetProcessingDepth(), 0u);
}

TEST_F(DialogueTest, QueuedMouseMovesCoalesceAndGoWithTheBatch)
{
    // Five moves of one target leave one record. With the event 24 and the closing request 31 that
    // makes the three records expected below.
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(m_app->SendEvent(m_target, 21, nullptr, nullptr), 0u);
    ASSERT_EQ(m_app->SendEvent(m_target, 24, nullptr, nullptr), 0u);
    // The batch time doubles as the sign of an open batch: non-zero while records are queued, zero
    // once they have gone.
    EXPECT_NE(m_app->GetServerConnection().GetBatchTime(), 0u);
    const std::vector<ClientRecord> records = FlushBatch();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].command, 2u);
    EXPECT_EQ(records[0].option, 21u);
    EXPECT_EQ(records[0].target, kTargetId);
    EXPECT_EQ(records[1].option, 24u);
    EXPECT_EQ(records[2].command, 31u);
    EXPECT_EQ(m_app->GetServerConnection().GetBatchTime(), 0u);
}

TEST_F(DialogueTest, RequestThirtyOneWithoutABatchSendsNothing)
{
    // No script is set here although the call asks to wait: with nothing queued it must return 0
    // without writing, since no reply would ever come.
    EXPECT_EQ(m_app->SendRequest(31, 0, nullptr, nullptr, nullptr, nullptr, nullptr, true), 0u);
    EXPECT_EQ(m_app->GetServerConnection().GetMessagesSent(), 0u);
}

TEST_F(DialogueTest, ALostConnectionEndsTheWaitAndTheApplication)
{
    Script([this] {
        Bytes body;
        const bool came = ReceiveMessage(&body);
        // Closing only after the request was read puts the loss in the wait for the reply, not in
        // the write. The close also happens when the read failed, so the client is not left
        // waiting.
        m_peer->Close();
        return came;
    });
    const uint32_t result = m_app->SendRequest(20, 0, nullptr, nullptr, nullptr, nullptr, nullptr, true);
    EXPECT_TRUE(ScriptPassed());
    EXPECT_EQ(result, VR_FORCED_OFF);
    EXPECT_EQ(m_app->GetState(), APP_STATE_ENDED);
    // The depth must fall back to 0 even though the wait ended without a reply.
    EXPECT_EQ(m_app->GetServerConnection().GetProcessingDepth(), 0u);
}

namespace {

// Reduces a batch to its option numbers in order, so that one comparison covers count, order and
// content.
std::vector<uint16_t> optionsOf(const std::vector<ClientRecord>& records)
{
    std::vector<uint16_t> options;
    for (const ClientRecord& record : records)
        options.push_back(record.option);
    return options;
}

} // namespace

TEST_F(DialogueTest, PropertyNoticesCoalesceAsTheirPropertiesSay)
{
    struct Case {
        const char* what;
        std::vector<uint16_t> notices;
        std::vector<uint16_t> sent; // options of the records; request 31 last, with option 0
    };
    // A superseded notice is taken out and the new one goes to the end: 7, 8, 7 leaves 8, 7.
    // Whether a notice in between protects the earlier one depends on the property: 1816 keeps the
    // 1822 before it, while 8 does not keep the first 7.
    const Case cases[] = {
        {"a text notice supersedes the one before", {1822, 1822}, {1822, 0}},
        {"a row change keeps the text notice before it", {1822, 1816, 1822}, {1822, 1816, 1822, 0}},
        {"a text notice removes a text difference", {1918, 1916}, {1916, 0}},
        {"kept properties are never removed", {1040, 1040}, {1040, 1040, 0}},
        {"other properties keep only the last", {7, 8, 7}, {8, 7, 0}},
    };
    for (const Case& c : cases) {
        // The last argument, false, lets the notice be queued instead of waited for. The flush
        // after each case empties the queue, so no notice of one case can supersede one of the
        // next.
        for (uint16_t property : c.notices)
            ASSERT_EQ(m_app->SendRequest(15, property, m_target, nullptr, nullptr, nullptr, nullptr, false), 0u);
        EXPECT_EQ(optionsOf(FlushBatch()), c.sent) << c.what;
    }
}

TEST_F(DialogueTest, NoticesOfOtherTargetsAndEventsOfOtherNumbersStay)
{
    RequestTarget other(m_app);
    other.SetObjectId(kTargetId + 1);
    ASSERT_EQ(m_app->SendEvent(m_target, 21, nullptr, nullptr), 0u);
    ASSERT_EQ(m_app->SendEvent(&other, 21, nullptr, nullptr), 0u);
    // A dragOver without the integer 1 as its last value flushes the batch at once.
    Bytes batch;
    // Must be in place before the event is sent, because that event flushes the batch within
    // SendEvent and the peer has to answer it.
    ServeOneReply(&batch);
    EXPECT_EQ(m_app->SendEvent(m_target, 9, nullptr, nullptr), 0u);
    ASSERT_TRUE(ScriptPassed());
    const std::vector<ClientRecord> records = ClientRecords(batch);
    // There is no request 31 here: the event that forces the flush is itself the last record. The
    // two events 21 both stay because their targets differ.
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].target, kTargetId);
    EXPECT_EQ(records[1].target, kTargetId + 1);
    EXPECT_EQ(records[2].option, 9u);
}

TEST_F(DialogueTest, APainterMoveFlushesOnceTheBatchIsOlderThan200Ms)
{
    m_app->SetMouseMoveTime(1000);
    ASSERT_EQ(m_app->SendEvent(m_target, 21, nullptr, nullptr), 0u);
    // Moves the start of the batch back by 250 ms, past the limit of 200, so the test need not
    // sleep. It has to follow the first event, which opens the batch and sets the time.
    m_app->GetServerConnection().SetBatchTime(m_app->GetServerConnection().GetBatchTime() - 250);
    Bytes batch;
    ServeOneReply(&batch);
    EXPECT_EQ(m_app->SendEvent(m_target, 66, nullptr, nullptr), 0u);
    ASSERT_TRUE(ScriptPassed());
    const std::vector<ClientRecord> records = ClientRecords(batch);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].option, 66u);
    EXPECT_EQ(m_app->GetServerConnection().GetBatchTime(), 0u);
}

TEST_F(DialogueTest, NoArrivalIsAnnouncedWhileTheEventThreadWaits)
{
    // The server's request arrives while the event thread waits, so it is not announced. (The reply may
    // come while that request is being handled, when arrivals are announced again: it is not checked.)
    std::size_t announcedBeforeRequest = 99;
    // Counts inside the handler, because that is the last moment before arrivals may be announced
    // again.
    m_target->onRequest = [&] {
        announcedBeforeRequest = 0;
        for (const PostedEvent& event : m_java->events())
            announcedBeforeRequest += event.id == 3005u ? 1 : 0;
    };
    Script([this] {
        Bytes body;
        ReceiveMessage(&body);
        m_peer->SendBody(ScriptedPeer::RequestRecord(60, 0, 1, kTargetId, kTwoEmpty));
        // Takes the client's reply to 60 off the connection before request 20 is answered; its
        // content does not matter here.
        ReceiveMessage(&body);
        return m_peer->SendBody(ServerReply(1, 0));
    });
    EXPECT_EQ(m_app->SendRequest(20, 0, nullptr, nullptr, nullptr, nullptr, nullptr, true), 0u);
    EXPECT_TRUE(ScriptPassed());
    EXPECT_EQ(announcedBeforeRequest, 0u);
}

TEST_F(DialogueTest, EventNamesAreWithheldWhileEventsMayNotBeSent)
{
    EXPECT_STREQ(m_app->GetSendableEventName(21, nullptr), "mouseMove");
    m_app->SetPendingError(VR_ABORTED);
    EXPECT_EQ(m_app->GetSendableEventName(21, nullptr), nullptr);
    // The error is cleared before the state changes, so that the ending state alone accounts for
    // the null name below.
    m_app->SetPendingError(0);
    m_app->SetState(APP_STATE_ENDING);
    EXPECT_EQ(m_app->GetSendableEventName(4, nullptr), nullptr);
}

TEST_F(DialogueTest, TheKeepAliveTimerWritesOnlyAfterAWholeIdleInterval)
{
    // The last write lies a whole interval back (the tick count need not be that large: a new machine).
    CServerConnection& connection = m_app->GetServerConnection();
    // The subtraction is unsigned and may wrap without harm. With a tick count of 500 and an
    // interval of 1000 the stored time wraps to 501 below zero, and the time elapsed since then
    // still comes out as 1001.
    connection.SetLastWriteTime(GetTickCount() - connection.GetKeepAliveInterval() - 1);
    m_app->GetServerConnection().SendKeepAlive();
    EXPECT_TRUE(m_peer->ExpectKeepAlive()) << m_peer->Error();
    // Just written: the timer only starts again for the rest of the interval.
    m_app->GetServerConnection().SendKeepAlive();
    // An ordinary event must still get through after the second call; the batch holds the move and
    // request 31.
    ASSERT_EQ(m_app->SendEvent(m_target, 21, nullptr, nullptr), 0u);
    EXPECT_EQ(FlushBatch().size(), 2u);
}

TEST_F(DialogueTest, TheReplyFillsOnlyRecordsGivenForAnAnswer)
{
    char input[] = "abc";
    DskParam text;
    MakeParamText(&text, input);
    DskParam number;
    // Only this record is marked for output. It starts at 0, so the 42 checked below can only have
    // come from the reply.
    MakeParamInteger(&number, 0, DSK_MODE_OUTPUT);
    // A long text for the input record, an integer for the output record.
    Bytes answer = ServerReply(1, 0, {});
    answer.push_back(1);
    // Forty characters would overrun the four bytes of the input array if they were copied. The
    // client still has to step over them to find the integer that follows.
    answer.insert(answer.end(), 40, 'x');
    answer.push_back(0);
    const Bytes integer = {4, 42, 0, 0, 0};
    answer.insert(answer.end(), integer.begin(), integer.end());
    ServeOneReply(nullptr, answer);
    EXPECT_EQ(m_app->SendRequest(20, 0, nullptr, nullptr, &text, &number, nullptr, true), 0u);
    EXPECT_TRUE(ScriptPassed());
    EXPECT_STREQ(input, "abc");
    EXPECT_EQ(number.body.integer, 42u);
}

TEST_F(DialogueTest, AReplyBinaryForABlockWithoutABufferHandsItTheMessage)
{
    // The message is the block's from then on: the caller frees it, the receive path must not.
    DskParam none;
    none.header = {DSKBINARYBLOCKPOINTER, DSK_MODE_OUTPUT, 0};
    none.body.binaryBlockPtr = {};
    DskParam block;
    block.header = none.header;
    block.body.binaryBlockPtr = {};
    Bytes answer = ServerReply(1, 0, {});
    // The leading 0 answers the first record and leaves it without a buffer; the remaining bytes
    // give the second record its four bytes of data.
    const Bytes values = {0, 33, 4, 0, 0, 0, 'a', 'b', 'c', 'd'};
    answer.insert(answer.end(), values.begin(), values.end());
    ServeOneReply(nullptr, answer);
    EXPECT_EQ(m_app->SendRequest(20, 0, nullptr, nullptr, &none, &block, nullptr, true), 0u);
    EXPECT_TRUE(ScriptPassed());
    EXPECT_EQ(none.body.binaryBlockPtr.buffer, nullptr);
    const DskBinaryBlock& taken = block.body.binaryBlockPtr;
    ASSERT_NE(taken.buffer, nullptr);
    ASSERT_EQ(taken.length, 4u);
    // The data lies inside the message, at an offset from the start of the buffer, so it is
    // compared there, while the free below needs the start of the buffer itself.
    EXPECT_EQ(std::memcmp(static_cast<const uint8_t*>(taken.buffer) + taken.offset, "abcd", 4), 0);
    vosPrivateHeap().free(taken.buffer);
}

TEST_F(DialogueTest, AWindowThatGoesTakesItsQueuedRecordsWithIt)
{
    RecordingWindow* window = new RecordingWindow();
    window->SetObjectId(kTargetId + 2);
    m_app->RegisterObject(window);
    ASSERT_EQ(m_app->SendEvent(window, 21, nullptr, nullptr), 0u);
    ASSERT_EQ(m_app->SendEvent(m_target, 21, nullptr, nullptr), 0u);
    ASSERT_EQ(m_app->SendEvent(window, 24, nullptr, nullptr), 0u);
    // Purging and unregistering both take the window's pointer, so they come before the delete.
    // The purge removes the first and third events and must leave the other target's event between
    // them.
    m_app->GetServerConnection().PurgeQueuedRequests(window);
    m_app->UnregisterObject(window);
    delete window;
    const std::vector<ClientRecord> records = FlushBatch();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].target, kTargetId);
    EXPECT_EQ(records[1].command, 31u);
}

TEST_F(DialogueTest, AServerThatGoesWhileTheClientIsIdleEndsTheApplication)
{
    m_peer->Close();
    // No send is under way to notice the loss, so it takes effect only when the event thread
    // processes what was posted to it.
    ProcessNext();
    EXPECT_EQ(m_app->GetState(), APP_STATE_ENDED);
}

TEST_F(DialogueTest, ASupersededLastRecordLeavesTheRecordsBeforeIt)
{
    RequestTarget other(m_app);
    other.SetObjectId(kTargetId + 1);
    ASSERT_EQ(m_app->SendEvent(&other, 21, nullptr, nullptr), 0u);
    ASSERT_EQ(m_app->SendEvent(m_target, 21, nullptr, nullptr), 0u);
    // Replaces the record at the very end of the queue. The other target's event before it must
    // survive, which gives two events plus request 31.
    ASSERT_EQ(m_app->SendEvent(m_target, 21, nullptr, nullptr), 0u);
    const std::vector<ClientRecord> records = FlushBatch();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].target, kTargetId + 1);
    EXPECT_EQ(records[1].target, kTargetId);
    EXPECT_EQ(records[2].command, 31u);
}

namespace {

// The cursors the client chose for the window under the mouse, in their order.
class CursorRecorder : public CAppFormServices {
public:
    void SetCursorForWindow(int32_t cursor) override
    {
        // The client sets cursors during its wait while the script polls Cursors, so both sides
        // take the lock.
        std::lock_guard<std::mutex> guard(m_lock);
        m_cursors.push_back(cursor);
    }
    // Returns a copy, so the caller can go on reading after the lock is released.
    std::vector<int32_t> Cursors()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_cursors;
    }

private:
    std::mutex m_lock;
    std::vector<int32_t> m_cursors;
};

} // namespace

TEST_F(DialogueTest, AReplyThatKeepsTheClientWaitingShowsTheWaitPointerUntilItComes)
{
    CursorRecorder cursors;
    RegisterAppFormServices(&cursors);
    // A quick reply changes no cursor.
    Script([this] { return ReceiveRequest(20) && m_peer->SendBody(ServerReply(1, 0)); });
    EXPECT_EQ(m_app->SendRequest(20, 0, nullptr, nullptr, nullptr, nullptr, nullptr, true), 0u);
    EXPECT_TRUE(ScriptPassed());
    EXPECT_TRUE(cursors.Cursors().empty());

    // A slow one: the server answers once the client shows that it waits (pointer 11), and the pointer is
    // the arrow again after the reply.
    Script([this, &cursors] {
        if (!ReceiveRequest(20))
            return false;
        const uint32_t start = GetTickCount();
        // Waits for the first cursor instead of a fixed time, so the test does not depend on how
        // long the client holds the pointer back; the limit of 10 s keeps a missing pointer from
        // blocking the script for good.
        while (cursors.Cursors().empty()) {
            if (GetTickCount() - start > 10000)
                return ScriptFails("no wait pointer within 10 s");
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return m_peer->SendBody(ServerReply(1, 0));
    });
    EXPECT_EQ(m_app->SendRequest(20, 0, nullptr, nullptr, nullptr, nullptr, nullptr, true), 0u);
    EXPECT_TRUE(ScriptPassed());
    EXPECT_EQ(cursors.Cursors(), (std::vector<int32_t>{11, 1}));
    // The recorder is a local object, so it is taken out of service before it goes out of scope.
    RegisterAppFormServices(nullptr);
}

namespace {

// The one window that is being painted.
class PaintingWindow : public CAppFormServices {
public:
    // With painted left null no real window matches, which is how the test switches painting off.
    bool IsBeingPainted(CWindowBase* window) override { return window == painted; }
    CWindowBase* painted = nullptr;
};

} // namespace

TEST_F(DialogueTest, AnEventOfAWindowBeingPaintedIsSentAtOnceAndWaitsForItsReply)
{
    RecordingWindow window;
    window.SetApplication(m_app);
    m_app->RegisterObject(&window);
    PaintingWindow painting;
    painting.painted = &window;
    RegisterAppFormServices(&painting);
    // A paint event (24) is not waited for, except while its window is being painted.
    Script([this] {
        Bytes body;
        if (!ReceiveMessage(&body))
            return false;
        const auto records = ClientRecords(body);
        // One record alone shows that the event went out by itself, neither queued nor followed by
        // request 31.
        if (records.size() != 1 || records[0].command != 2 || records[0].option != 24)
            return ScriptFails("not the paint event alone: " + ToHex(body));
        return m_peer->SendBody(ServerReply(1, 0));
    });
    EXPECT_EQ(m_app->SendEvent(&window, 24, nullptr, nullptr), 0u);
    EXPECT_TRUE(ScriptPassed());
    EXPECT_EQ(m_app->GetServerConnection().GetBatchTime(), 0u);

    // The same event of the same window is sent again with only the painting state changed, so the
    // different outcome can come from nothing else.
    painting.painted = nullptr;
    EXPECT_EQ(m_app->SendEvent(&window, 24, nullptr, nullptr), 0u);
    EXPECT_NE(m_app->GetServerConnection().GetBatchTime(), 0u) << "queued for the next batch";
    EXPECT_EQ(FlushBatch().size(), 2u);
    // The services and the window are both locals known to the application by address, so both are
    // withdrawn before the test returns.
    RegisterAppFormServices(nullptr);
    m_app->UnregisterObject(&window);
}
