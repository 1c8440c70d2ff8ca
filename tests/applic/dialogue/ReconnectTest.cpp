// A connection that drops and is re-established: the reconnect hand-shake's message counters decide
// whether a message is sent again, a half-read message goes on, and the ways a reconnect fails.
#include "support/DialogueTestSupport.h"

#include <stdlib.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <fstream>
#include <functional>
#include <string>

#include "applic/ApplicationCommands.h"
#include "applic/RunTimeState.h"
#include "applic/InternalEvents.h"
#include "general/ResultCodes.h"
#include "peer/ServerRecords.h"

namespace {

const Bytes kTwoEmpty = {0, 0};

bool shows(const std::string& box, uint32_t number)
{
    return box.find("= " + std::to_string(number) + " : ") != std::string::npos;
}

// Every box the application shows; the question whether to try again gets the answers in turn (then
// 2, cancel), every other box 1, OK.
std::vector<std::string> g_boxes;
std::deque<int32_t> g_answers;
std::function<void(const std::string&)> g_onBox;

int32_t recordBox(const char* text, const char*, uint32_t)
{
    const std::string shown = text ? text : "";
    g_boxes.push_back(shown);
    if (g_onBox)
        g_onBox(shown);
    if (!shows(shown, 14567))
        return 1;
    if (g_answers.empty())
        return 2;
    const int32_t answer = g_answers.front();
    g_answers.pop_front();
    return answer;
}

// The reconnect's pauses take no time; each one moves the clock on by its length.
uint32_t g_clock = 1000;
uint32_t g_pauses = 0;
std::function<void()> g_onPause;

void fakePause(uint32_t milliseconds)
{
    g_clock += milliseconds;
    ++g_pauses;
    if (g_onPause)
        g_onPause();
}

uint32_t fakeTick()
{
    return g_clock;
}

// Writes on the first connection fail while this is set: a connection closed under the write.
std::atomic<bool> g_sendFails{false};

int breakableSend(TransportHandle handle, const void* data, int length)
{
    return g_sendFails ? 0 : ThinTcpPlainTransport().send(handle, data, length);
}

// A port nothing listens on.
// A loopback port that refuses every connection while the test runs: bound but never listening, so that
// no other test can take it and no attempt can connect to itself.
class DeadPort {
public:
    DeadPort() : m_socket(::socket(AF_INET, SOCK_STREAM, 0))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_socket >= 0 && ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            m_port = ntohs(address.sin_port);
    }
    ~DeadPort()
    {
        if (m_socket >= 0)
            ::close(m_socket);
    }
    DeadPort(const DeadPort&) = delete;
    DeadPort& operator=(const DeadPort&) = delete;
    uint16_t port() const { return m_port; }

private:
    int m_socket;
    uint16_t m_port = 0;
};

class Reconnect : public DialogueTest {
protected:
    void SetUp() override
    {
        m_breakable.send = breakableSend;
        m_transport = &m_breakable;
        g_sendFails = false;
        DialogueTest::SetUp();
        char pattern[] = "/tmp/vorn-reconnect-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
        setenv("VORN_INI", (m_dir + "/vorn.ini").c_str(), 1);
        CRunTimeTestAccess::install(nullptr, true);
        AppRunTime()->SetConnectedServer("127.0.0.1");
        AppRunTime()->SetServerPort(m_peer->Port());
        CApplication::SetThreadApplication(m_app);
        g_boxes.clear();
        g_answers.clear();
        g_onBox = nullptr;
        g_onPause = nullptr;
        g_pauses = 0;
        AppCommandRuntime runtime = DefaultAppCommandRuntime();
        runtime.messageBox = recordBox;
        SetAppCommandRuntime(runtime);
        CServerConnection::SetReconnectTiming(fakePause, fakeTick);
    }
    void TearDown() override
    {
        DialogueTest::TearDown();
        CServerConnection::SetReconnectTiming(nullptr, nullptr);
        SetAppCommandRuntime(DefaultAppCommandRuntime());
        CApplication::SetThreadApplication(nullptr);
        CRunTimeTestAccess::remove();
        g_onBox = nullptr;
        g_onPause = nullptr;
        unsetenv("VORN_INI");
        unlink((m_dir + "/vorn.ini").c_str());
        rmdir(m_dir.c_str());
    }
    void WriteIni(const std::string& text) const { std::ofstream(m_dir + "/vorn.ini") << "[VornThinClient]\n" << text; }
    // A waiting request of the client's, answered by the peer: one message each way.
    void RoundTrip()
    {
        Script([this]() { return m_peer->ExpectBody({20}) && m_peer->SendBody(ServerReply(1)); });
        EXPECT_EQ(m_app->SendRequest(20, 0, nullptr, nullptr, nullptr, nullptr, nullptr, true), 0u);
        EXPECT_TRUE(ScriptPassed());
    }

    std::string m_dir;
    ThinTcpTransport m_breakable = ThinTcpPlainTransport();
};

struct CounterCase {
    const char* name;
    bool shortAnswer;
    int32_t countAdjust; // the server's count of the client's messages against its own
};

class ReconnectCounters : public Reconnect, public ::testing::WithParamInterface<CounterCase> {};

// The client's request is on its way when the connection drops; the server either has it (counters
// equal) or says it missed it (one less), and then gets it once more on the new connection.
TEST_P(ReconnectCounters, ADroppedConnectionWhileWaitingIsReestablishedWithoutLossOrDuplicate)
{
    const CounterCase& c = GetParam();
    LogCapture log;
    RoundTrip();
    ASSERT_EQ(m_app->GetServerConnection().GetMessagesSent(), 1u);
    ASSERT_EQ(m_app->GetServerConnection().GetMessagesReceived(), 1u);

    Script([this, &c]() {
        ReconnectAnswer answer;
        answer.shortForm = c.shortAnswer;
        answer.countAdjust = c.countAdjust;
        if (!m_peer->ExpectBody({21}))
            return false;
        m_peer->Drop();
        if (!m_peer->AcceptReconnect(answer))
            return false;
        // Only a message the server said it missed comes again.
        if (c.countAdjust == -1 && !m_peer->ExpectBody({21}))
            return false;
        return m_peer->SendBody(ServerReply(1));
    });
    EXPECT_EQ(m_app->SendRequest(21, 0, nullptr, nullptr, nullptr, nullptr, nullptr, true), 0u);
    ASSERT_TRUE(ScriptPassed());

    const ThinTcpHello& hello = m_peer->ReconnectHello();
    EXPECT_EQ(hello.kind, HELLO_KIND_FULL);
    EXPECT_EQ(hello.reconnect[0], 2u); // messages the client sent
    EXPECT_EQ(hello.reconnect[1], 1u); // and received: the reply to 21 was still to come
    EXPECT_EQ(hello.reconnect[2], 0u); // nothing half read
    EXPECT_EQ(hello.port, m_peer->Port());
    EXPECT_EQ(m_app->GetServerConnection().GetMessagesSent(), 2u);
    EXPECT_EQ(m_app->GetServerConnection().GetMessagesReceived(), 2u);
    EXPECT_EQ(m_app->GetState(), APP_STATE_CREATED);
    EXPECT_FALSE(m_app->GetServerConnection().IsReconnecting());
    EXPECT_TRUE(g_boxes.empty());
    EXPECT_TRUE(log.contains("Connection lost during read - attempting reconnect: last msg sent=2 last msg received=1"));
    EXPECT_TRUE(log.contains(c.countAdjust == 0 ? "Client reconnected successfully - no messages were lost."
                                                : "Client reconnected successfully - lost message 2 retransmitted."));

    // The new connection carries the dialogue on, with nothing left over from the old one.
    RoundTrip();
    // The peer read the first copy before it said it missed it: that one copy more, and no other.
    EXPECT_EQ(m_peer->ClientMessages(), c.countAdjust == 0 ? 3u : 4u);
}

INSTANTIATE_TEST_SUITE_P(Answers, ReconnectCounters,
                         ::testing::Values(CounterCase{"FullAnswerNothingLost", false, 0},
                                           CounterCase{"ShortAnswerNothingLost", true, 0},
                                           CounterCase{"FullAnswerOneMissed", false, -1},
                                           CounterCase{"ShortAnswerOneMissed", true, -1}),
                         [](const ::testing::TestParamInfo<CounterCase>& info) { return info.param.name; });

// A write that fails: the reconnect finds the counters equal and the failed message is written once,
// on the new connection.
TEST_F(Reconnect, AFailedWriteIsWrittenAgainOnTheNewConnection)
{
    LogCapture log;
    RoundTrip();
    g_sendFails = true;
    Script([this]() {
        return m_peer->AcceptReconnect(ReconnectAnswer{}) && m_peer->ExpectBody({21}) &&
               m_peer->SendBody(ServerReply(1));
    });
    EXPECT_EQ(m_app->SendRequest(21, 0, nullptr, nullptr, nullptr, nullptr, nullptr, true), 0u);
    ASSERT_TRUE(ScriptPassed());
    EXPECT_EQ(m_peer->ReconnectHello().reconnect[0], 1u);
    EXPECT_EQ(m_app->GetServerConnection().GetMessagesSent(), 2u);
    EXPECT_TRUE(log.contains("Connection lost during write - attempting reconnect: last msg sent=1"));
    EXPECT_TRUE(log.contains("Client reconnected successfully - no messages were lost."));
    RoundTrip();
    EXPECT_EQ(m_peer->ClientMessages(), 3u);
}

// A message cut off by the drop goes on where it stopped when the server offers it; the server's
// request then runs once, whole.
TEST_F(Reconnect, AHalfReadMessageIsContinuedOnTheNewConnection)
{
    Bytes text = {25};
    text.insert(text.end(), 2000, 'x');
    text.push_back(0);
    text.push_back(0);
    const Bytes request = ScriptedPeer::RequestRecord(60, 3, 1, kTargetId, text);
    ASSERT_TRUE(m_peer->SendPartial(request, 1200)) << m_peer->Error();
    // The read thread has the header and part of the body once the message is announced.
    m_java->waitForEvents(1, 5000);
    Script([this]() {
        m_peer->Drop();
        ReconnectAnswer answer;
        answer.continueRead = true;
        return m_peer->AcceptReconnect(answer) && m_peer->SendRest() && m_peer->ExpectBody(ServerReply(1, 0, {}));
    });
    // The event thread looks once the read thread has given the dropped connection up: looking while
    // the thread is between losing the connection and telling of it would find nothing to do.
    for (int round = 0; round < 500 && m_app->GetServerConnection().IsReadThreadRunning(); ++round)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ProcessNext(); // the read error: the reconnect
    EXPECT_FALSE(m_app->GetServerConnection().IsReconnecting());
    ProcessNext(); // the continued message
    ASSERT_TRUE(ScriptPassed());
    const ThinTcpHello& hello = m_peer->ReconnectHello();
    EXPECT_GT(hello.reconnect[2], 500u + 4u);
    EXPECT_LT(hello.reconnect[2], hello.reconnect[3]);
    EXPECT_EQ(hello.reconnect[3], request.size() + 4u);
    ASSERT_EQ(m_target->seen.size(), 1u);
    EXPECT_EQ(m_target->seen[0].command, 60u);
    EXPECT_EQ(m_app->GetServerConnection().GetMessagesReceived(), 1u);
}

// A server that is back before the time-out is not asked about, however many attempts failed; the
// notifications that came meanwhile are processed once it is back.
TEST_F(Reconnect, AServerBackWithinTheTimeoutNeedsNoQuestion)
{
    const uint16_t port = m_peer->Port();
    const DeadPort dead;
    ASSERT_NE(dead.port(), 0);
    AppRunTime()->SetServerPort(dead.port());
    g_onPause = [this, port]() {
        if (g_pauses == 2) {
            m_app->OnNotificationsPending();
            EXPECT_TRUE(m_app->GetServerConnection().AreNotificationsDeferred());
        }
        if (g_pauses == 16)
            AppRunTime()->SetServerPort(port);
    };
    Script([this]() {
        m_peer->Drop();
        return m_peer->AcceptReconnect(ReconnectAnswer{});
    });
    EXPECT_TRUE(m_app->GetServerConnection().Reconnect(false));
    EXPECT_TRUE(ScriptPassed());
    EXPECT_TRUE(g_boxes.empty());
    EXPECT_EQ(g_pauses, 16u);
    EXPECT_FALSE(m_app->GetServerConnection().IsReconnecting());
    EXPECT_FALSE(m_app->GetServerConnection().AreNotificationsDeferred());
    bool posted = false;
    for (const PostedEvent& event : m_java->events())
        posted = posted || event.id == IE_PROCESS_NOTIFICATIONS;
    EXPECT_TRUE(posted);
}

// With no time-out the user is asked after every ten failed attempts; a second failure while the
// question is up answers false at once.
TEST_F(Reconnect, WithoutTimeoutTheUserIsAskedEveryTenAttemptsAndASecondFailureIsRefused)
{
    WriteIni("ReconnectTimeout=0\n");
    m_peer->Drop();
    m_peer->StopListening();
    std::vector<uint32_t> askedAt;
    int inner = -1;
    g_answers = {4, 2}; // retry, then cancel
    g_onBox = [&](const std::string& box) {
        if (!shows(box, 14567))
            return;
        askedAt.push_back(g_pauses);
        if (askedAt.size() == 1)
            inner = m_app->GetServerConnection().Reconnect(false) ? 1 : 0;
    };
    EXPECT_FALSE(m_app->GetServerConnection().Reconnect(false));
    // One pause before the first attempt, one after each failed one.
    EXPECT_EQ(askedAt, (std::vector<uint32_t>{11, 21}));
    EXPECT_EQ(inner, 0);
    ASSERT_EQ(g_boxes.size(), 3u);
    EXPECT_TRUE(shows(g_boxes[1], 14571));
    EXPECT_TRUE(m_app->GetServerConnection().IsReconnecting()); // the caller gives the connection up
    m_app->CloseConnection();
    EXPECT_EQ(m_app->GetState(), APP_STATE_ENDED);
}

struct FailureCase {
    const char* name;
    bool reconnectAllowed;
    bool duringWrite;
    bool peerAnswers;
    ReconnectAnswer answer;
    uint32_t shown;       // the number in the box
    const char* logLine;  // null: none expected
};

class ReconnectFailures : public Reconnect, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ReconnectFailures, TheReconnectAnswersFalseAndSaysWhy)
{
    const FailureCase& c = GetParam();
    LogCapture log;
    RoundTrip();
    RoundTrip();
    m_app->GetServerConnection().SetReconnectAllowed(c.reconnectAllowed);
    Script([this, &c]() {
        m_peer->Drop();
        return !c.peerAnswers || m_peer->AcceptReconnect(c.answer);
    });
    EXPECT_FALSE(m_app->GetServerConnection().Reconnect(c.duringWrite));
    EXPECT_TRUE(ScriptPassed());
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_TRUE(shows(g_boxes[0], c.shown)) << g_boxes[0];
    if (c.logLine) {
        EXPECT_TRUE(log.contains(c.logLine));
    }
    EXPECT_EQ(m_app->GetServerConnection().IsReconnecting(), c.reconnectAllowed);
    // What the callers do then: the connection is given up, and a send is refused.
    m_app->CloseConnection();
    EXPECT_EQ(m_app->GetState(), APP_STATE_ENDED);
}

ReconnectAnswer withCount(int32_t adjust)
{
    ReconnectAnswer answer;
    answer.countAdjust = adjust;
    return answer;
}

// A server offering to continue a message the client does not hold would have the client read the rest
// of it as a new message.
ReconnectAnswer continuing(uint32_t from, uint32_t total)
{
    ReconnectAnswer answer;
    answer.continueFrom = from;
    answer.continueTotal = total;
    return answer;
}

ReconnectAnswer refused(uint32_t result)
{
    ReconnectAnswer answer;
    answer.result = result;
    return answer;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReconnectFailures,
    ::testing::Values(FailureCase{"NotAllowed", false, false, false, {}, 14572, nullptr},
                      FailureCase{"OneLessAfterAWrite", true, true, true, withCount(-1), 14569,
                                  "Attempted reconnect failed - msg seq error 1 - 2 1."},
                      FailureCase{"TwoLessAfterARead", true, false, true, withCount(-2), 14569,
                                  "msg seq error"},
                      FailureCase{"OneMoreAfterARead", true, false, true, withCount(1), 14569, "msg seq error"},
                      FailureCase{"ServerRefuses", true, false, true, refused(14144), 14144, nullptr},
                      FailureCase{"ContinuesAMessageNotHeld", true, false, true, continuing(1004, 3004), 14569,
                                  "server continues the last read at 1004 of 3004 bytes, client holds 0 of 0."}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

} // namespace
