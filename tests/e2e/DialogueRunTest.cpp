// The real vornpg against the scripted server: the client's hand-shake, the sign-on, the run request
// with a nested server request answered at its depth, and the end of the run with its finalize and
// sign-off, in plain framing and with the internal cipher and over SSL/TLS; and a dropped connection
// re-established in the middle of it; start data by command 208 and several requests in one message.
#include "ProgramRunner.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "datastrm/CWriteDataStream.h"
#include "general/DskParamOps.h"
#include "peer/ClientRequest.h"
#include "peer/ScriptedPeer.h"
#include "peer/StartData.h"
#include "peer/TestCertificates.h"
#include "peer/ServerRecords.h"
#include "peer/FormRecords.h"
#include "peer/ServerValues.h"

namespace {

// The end of the run as the server sees it: the finalize (request 6) and then the sign-off (28), each
// alone in its message at depth 1 and answered there.
::testing::AssertionResult answersTheEnd(ScriptedPeer& peer)
{
    for (const uint8_t command : {uint8_t(6), uint8_t(28)}) {
        Bytes body;
        bool keepAlive = false;
        if (!peer.Receive(&body, &keepAlive))
            return ::testing::AssertionFailure() << "waiting for request " << int(command) << ": " << peer.Error();
        const std::vector<ClientRecord> records = ClientRecords(body);
        if (records.size() != 1 || records[0].command != command || records[0].depth != 1)
            return ::testing::AssertionFailure() << "expected request " << int(command) << ", got " << ToHex(body);
        if (!peer.SendBody(ServerReply(1, 0)))
            return ::testing::AssertionFailure() << peer.Error();
    }
    return ::testing::AssertionSuccess();
}

// The scripted server listening in one mode (SSL/TLS with certificates made for the test), and the
// client's lines of [VornThinClient] that reach it: in SSL/TLS mode through a relay, as a client
// without one goes to port 443.
struct ServerInMode {
    std::unique_ptr<TestCertificates> certificates;
    std::unique_ptr<ScriptedPeer> peer;
    std::string settings;
};

::testing::AssertionResult ListenInMode(uint32_t mode, uint32_t timeoutMs, ServerInMode* server)
{
    PeerOptions options;
    options.mode = mode;
    options.timeoutMs = timeoutMs;
    if (mode == MODE_SSL_TLS) {
        server->certificates = std::make_unique<TestCertificates>();
        if (!server->certificates->made)
            return ::testing::AssertionFailure() << "no test certificates";
        options.certificateFile = server->certificates->cert;
        options.keyFile = server->certificates->key;
    }
    server->peer = std::make_unique<ScriptedPeer>(options);
    server->peer->SetQuiet(true);
    if (!server->peer->Listen())
        return ::testing::AssertionFailure() << server->peer->Error();
    if (mode == MODE_SSL_TLS)
        server->settings = "RPCEncryptionEnabled=true\nRPCEncryptionHookDLL=SSL_TLS\nSslCaFile=" +
                           server->certificates->ca + "\nSslRelayHost=127.0.0.1\nSslRelayPort=" +
                           std::to_string(server->peer->Port()) + "\n";
    return ::testing::AssertionSuccess();
}

class DialogueRun : public ::testing::TestWithParam<uint32_t> {
protected:
    void SetUp() override { m_runner.setEnv("DISPLAY", ""); }
    ProgramRunner m_runner;
};

TEST_P(DialogueRun, HandshakeSignOnAndRunWithANestedRequest)
{
    ServerInMode server;
    ASSERT_TRUE(ListenInMode(GetParam(), 30000, &server));
    ScriptedPeer& peer = *server.peer;
    if (!server.settings.empty())
        m_runner.writeIni("[VornThinClient]\n" + server.settings);
    ProgramRun run = m_runner.start(
        {"app=Orders", "schema=Sales", "appServer=127.0.0.1", "AppServerPort=" + std::to_string(peer.Port())});
    ASSERT_TRUE(peer.Accept()) << peer.Error() << m_runner.output(run);
    ASSERT_TRUE(peer.Handshake()) << peer.Error() << m_runner.output(run);

    const ThinTcpHello& hello = peer.ClientHello();
    EXPECT_EQ(hello.requestKind, HELLO_REQUEST_CONNECT);
    EXPECT_EQ(std::string(hello.schema), "Sales");
    EXPECT_EQ(std::string(hello.application), "Orders");
    EXPECT_EQ(hello.version[0], 6u);
    EXPECT_EQ(hello.version[1], 3u);
    EXPECT_EQ(hello.version[2], 12u);
    EXPECT_EQ(hello.byteOrder, 1234u);
    EXPECT_EQ(hello.port, peer.Port());
    EXPECT_EQ(std::string(hello.host), "127.0.0.1");

    // The sign-on's fourteen values as the server reads them, the session value of this hand-shake
    // among them.
    ClientRequest signOn;
    std::string error;
    ASSERT_TRUE(ReceiveClientRequest(peer, &signOn, &error)) << error << m_runner.output(run);
    ASSERT_EQ(ClientRecords(signOn.body).size(), 1u) << ToHex(signOn.body);
    EXPECT_EQ(signOn.command, 29u);
    EXPECT_EQ(signOn.depth, 1u);
    ASSERT_EQ(signOn.values.size(), 14u) << ToHex(signOn.body);
    const std::vector<DskParam*>& v = signOn.values;
    EXPECT_STREQ(GetParamString(v[0], 0), "Sales");
    EXPECT_STREQ(GetParamString(v[1], 0), "Orders");
    EXPECT_EQ(v[2]->body.integer, 0u);
    EXPECT_EQ(v[4]->body.integer, 0u); // the start-up application
    EXPECT_EQ(BinaryWords(v[5]), std::vector<uint32_t>{0}); // a fresh cache: no pictures, no forms
    EXPECT_EQ(BinaryWords(v[8]), std::vector<uint32_t>{0});
    EXPECT_NE(peer.SessionValue(), 0u);
    EXPECT_EQ(v[9]->body.integer, peer.SessionValue());
    EXPECT_EQ(v[10]->body.integer, 1u);
    EXPECT_EQ(v[11]->body.integer, 1234u);
    EXPECT_EQ(v[12]->header.format, DSK_FMT_BOOLEAN);
    EXPECT_EQ(v[12]->body.boolean, 1u);
    ASSERT_TRUE(peer.SendBody(ServerReply(1, 0)));

    Bytes body;
    bool keepAlive = false;
    std::vector<ClientRecord> records;

    ASSERT_TRUE(peer.Receive(&body, &keepAlive)) << peer.Error() << m_runner.output(run);
    records = ClientRecords(body);
    ASSERT_EQ(records.size(), 1u) << ToHex(body);
    EXPECT_EQ(records[0].command, 20u);
    EXPECT_EQ(records[0].depth, 1u);

    // While the client waits for the run's reply, a request of the server's own is answered at its depth.
    ASSERT_TRUE(peer.SendBody(ScriptedPeer::RequestRecord(60, 0, 1, 0, {0, 0})));
    EXPECT_TRUE(peer.ExpectBody(ServerReply(1, 0))) << peer.Error() << m_runner.output(run);
    ASSERT_TRUE(peer.SendBody(ServerReply(1, 0)));

    // An application without forms ends once it runs: it has the server finalize it, signs off and the
    // process leaves.
    EXPECT_TRUE(answersTheEnd(peer)) << m_runner.output(run);
    ASSERT_TRUE(m_runner.wait(run, 30000)) << m_runner.output(run);
    EXPECT_EQ(run.status, 0) << m_runner.output(run);
}

// The connection drops while the client waits for the run's reply; the server says it missed the run
// request, and the client sends it once more on the new connection, in each mode with its cipher.
TEST_P(DialogueRun, ADroppedConnectionIsReestablishedAndTheMissedRequestSentOnce)
{
    ServerInMode server;
    ASSERT_TRUE(ListenInMode(GetParam(), 30000, &server));
    ScriptedPeer& peer = *server.peer;
    if (!server.settings.empty())
        m_runner.writeIni("[VornThinClient]\n" + server.settings);
    ProgramRun run = m_runner.start(
        {"app=Orders", "schema=Sales", "appServer=127.0.0.1", "AppServerPort=" + std::to_string(peer.Port())});
    ASSERT_TRUE(peer.Accept() && peer.Handshake()) << peer.Error() << m_runner.output(run);
    Bytes body;
    bool keepAlive = false;
    ASSERT_TRUE(peer.Receive(&body, &keepAlive)) << peer.Error() << m_runner.output(run); // sign-on
    ASSERT_TRUE(peer.SendBody(ServerReply(1, 0)));
    ASSERT_TRUE(peer.Receive(&body, &keepAlive)) << peer.Error() << m_runner.output(run); // run
    ASSERT_EQ(ClientRecords(body).size(), 1u);

    ReconnectAnswer answer;
    answer.countAdjust = -1;
    ASSERT_TRUE(peer.AcceptReconnect(answer)) << peer.Error() << m_runner.output(run);
    const ThinTcpHello& hello = peer.ReconnectHello();
    EXPECT_EQ(hello.reconnect[0], 2u); // sign-on and run
    EXPECT_EQ(hello.reconnect[1], 1u); // the sign-on's reply
    EXPECT_EQ(hello.reconnect[2], 0u);
    EXPECT_EQ(hello.firstTick, peer.ClientHello().words[1]);
    EXPECT_EQ(hello.port, peer.Port());

    ASSERT_TRUE(peer.Receive(&body, &keepAlive)) << peer.Error() << m_runner.output(run);
    const std::vector<ClientRecord> records = ClientRecords(body);
    ASSERT_EQ(records.size(), 1u) << ToHex(body);
    EXPECT_EQ(records[0].command, 20u);
    EXPECT_EQ(records[0].depth, 1u);
    // The dialogue goes on over the new connection: a nested request, the run's reply and the end.
    ASSERT_TRUE(peer.SendBody(ScriptedPeer::RequestRecord(60, 0, 1, 0, {0, 0})));
    EXPECT_TRUE(peer.ExpectBody(ServerReply(1, 0))) << peer.Error() << m_runner.output(run);
    ASSERT_TRUE(peer.SendBody(ServerReply(1, 0)));
    EXPECT_TRUE(answersTheEnd(peer)) << m_runner.output(run);
    ASSERT_TRUE(m_runner.wait(run, 30000)) << m_runner.output(run);
    EXPECT_EQ(run.status, 0) << m_runner.output(run);
    EXPECT_NE(m_runner.output(run).find("Client reconnected successfully - lost message 2 retransmitted."),
              std::string::npos)
        << m_runner.output(run);
}

class DialogueConnect : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_runner.setEnv("DISPLAY", "");
        m_options.timeoutMs = 30000;
    }
    ProgramRun Start(uint16_t port)
    {
        return m_runner.start({"app=Orders", "schema=Sales", "appServer=127.0.0.1", "AppServerPort=" + std::to_string(port)});
    }
    ProgramRunner m_runner;
    PeerOptions m_options;
};

TEST_F(DialogueConnect, ARedirectionLeadsToTheSecondServer)
{
    // The end below is the server going away for good, not a reconnect.
    m_runner.writeIni("[VornThinClient]\nAttemptReconnect=false\n");
    ScriptedPeer second(m_options);
    second.SetQuiet(true);
    ASSERT_TRUE(second.Listen()) << second.Error();
    PeerOptions first = m_options;
    first.redirect = "127.0.0.1," + std::to_string(second.Port());
    ScriptedPeer redirecting(first);
    redirecting.SetQuiet(true);
    ASSERT_TRUE(redirecting.Listen()) << redirecting.Error();
    second.ExpectRedirectionFrom(redirecting.Port());
    ProgramRun run = Start(redirecting.Port());
    ASSERT_TRUE(redirecting.Accept() && redirecting.Handshake()) << redirecting.Error() << m_runner.output(run);
    ASSERT_TRUE(second.Accept() && second.Handshake()) << second.Error() << m_runner.output(run);
    EXPECT_EQ(second.ClientHello().requestKind, HELLO_REQUEST_CONNECT);
    Bytes body;
    bool keepAlive = false;
    ASSERT_TRUE(second.Receive(&body, &keepAlive)) << second.Error() << m_runner.output(run);
    const std::vector<ClientRecord> records = ClientRecords(body);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].command, 29u);
    // The server goes away before it answers the sign-on: the client gives the session up (1217) and
    // ends, its start failed.
    second.Close();
    ASSERT_TRUE(m_runner.wait(run, 30000)) << m_runner.output(run);
    EXPECT_EQ(run.status, 1) << m_runner.output(run);
    EXPECT_NE(m_runner.output(run).find("vornpg ends with result 1217"), std::string::npos) << m_runner.output(run);
    EXPECT_NE(m_runner.output(run).find("Redirect connection to another application server: 127.0.0.1,"),
              std::string::npos)
        << m_runner.output(run);
}

TEST_F(DialogueConnect, ARedirectionErrorIsLoggedAndNoOtherServerIsTried)
{
    m_options.redirect = "*server is being serviced";
    ScriptedPeer peer(m_options);
    peer.SetQuiet(true);
    ASSERT_TRUE(peer.Listen()) << peer.Error();
    ProgramRun run = Start(peer.Port());
    ASSERT_TRUE(peer.Accept() && peer.Handshake()) << peer.Error() << m_runner.output(run);
    ASSERT_TRUE(m_runner.wait(run, 30000)) << m_runner.output(run);
    EXPECT_EQ(run.status, 1) << m_runner.output(run);
    EXPECT_NE(m_runner.output(run).find("Error occurred during attempting redirection: server is being serviced"),
              std::string::npos)
        << m_runner.output(run);
    EXPECT_NE(m_runner.output(run).find("vornpg ends with result 14140"), std::string::npos) << m_runner.output(run);
}

TEST_F(DialogueConnect, AServerRecordThatFailsTheChecksEndsTheStart)
{
    ScriptedPeer peer(m_options);
    peer.SetQuiet(true);
    ASSERT_TRUE(peer.Listen()) << peer.Error();
    ProgramRun run = Start(peer.Port());
    ASSERT_TRUE(peer.Accept()) << peer.Error();
    // A full record whose answer words prove nothing of the client's.
    ThinTcpHello forged;
    forged.protocolWord = HELLO_SERVER_WORD;
    forged.version[0] = 6;
    forged.words[0] = 1;
    forged.serverTimeout = 60000;
    CWriteDataUniversal stream(600);
    ASSERT_EQ(ThinTcpHelloWrite(forged, stream), 0u);
    ASSERT_TRUE(peer.SendRaw(Bytes(stream.Data(), stream.Data() + stream.GetDataLength())));
    ASSERT_TRUE(m_runner.wait(run, 30000)) << m_runner.output(run);
    const std::string output = m_runner.output(run);
    EXPECT_EQ(run.status, 1) << output;
    EXPECT_NE(output.find("Thin client initiation failed."), std::string::npos) << output;
    EXPECT_NE(output.find("vornpg ends with result 14136"), std::string::npos) << output;
    EXPECT_EQ(output.find("Sign on"), std::string::npos);
}

// The start-up application cannot connect or sign on: the process ends with status 1 and the code in
// the log; the runs above that end normally keep 0. A refused certificate reached through the relay
// names the relay's port.
TEST(StartFailure, NoConnectionOrNoSignOnEndsTheProcessWithStatusOne)
{
    TestCertificates certificates;
    ASSERT_TRUE(certificates.made);
    std::string otherCert, otherKey;
    ASSERT_TRUE(certificates.Issue("DNS:elsewhere.invalid", "elsewhere", &otherCert, &otherKey));
    const struct {
        const char* what;
        uint32_t mode;
        bool listening;
        uint32_t signOnAnswer; // not 0: the server takes the hand-shake and refuses the sign-on so
        uint32_t code;
    } cases[] = {
        {"no server listening", MODE_NONE, false, 0, 14140},
        {"a refused TLS certificate", MODE_SSL_TLS, true, 0, 14140},
        {"a refused sign-on", MODE_NONE, true, 1213, 1213},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PeerOptions options;
        options.mode = c.mode;
        options.timeoutMs = 30000;
        options.certificateFile = otherCert;
        options.keyFile = otherKey;
        ScriptedPeer peer(options);
        peer.SetQuiet(true);
        ASSERT_TRUE(peer.Listen()) << peer.Error();
        const std::string port = std::to_string(peer.Port());
        if (!c.listening)
            peer.StopListening();
        ProgramRunner runner;
        runner.setEnv("DISPLAY", "");
        std::string ini = "[VornThinClient]\nAttemptReconnect=false\n";
        if (c.mode == MODE_SSL_TLS)
            ini += "RPCEncryptionEnabled=true\nRPCEncryptionHookDLL=SSL_TLS\nSslCaFile=" + certificates.ca +
                   "\nSslRelayHost=127.0.0.1\nSslRelayPort=" + port + "\n";
        runner.writeIni(ini);
        ProgramRun run = runner.start({"app=Orders", "schema=Sales", "appServer=127.0.0.1", "AppServerPort=" + port});
        if (c.mode == MODE_SSL_TLS) {
            EXPECT_FALSE(peer.Accept()); // the client refuses the server's certificate
        }
        if (c.signOnAnswer) {
            ASSERT_TRUE(peer.Accept() && peer.Handshake()) << peer.Error() << runner.output(run);
            Bytes body;
            bool keepAlive = false;
            ASSERT_TRUE(peer.Receive(&body, &keepAlive)) << peer.Error() << runner.output(run);
            ASSERT_TRUE(peer.SendBody(ServerReply(1, c.signOnAnswer)));
        }
        ASSERT_TRUE(runner.wait(run, 30000)) << runner.output(run);
        const std::string output = runner.output(run);
        EXPECT_EQ(run.status, 1) << output;
        EXPECT_NE(output.find("vornpg ends with result " + std::to_string(c.code)), std::string::npos) << output;
        if (c.mode == MODE_SSL_TLS) {
            EXPECT_NE(output.find("SSL/TLS connection to 127.0.0.1 port " + port + " refused: the server's certificate failed its check"),
                      std::string::npos)
                << output;
        }
    }
}

// Start data as a server writes them: the application's object id and kind, owner application 3.
Bytes startData(uint32_t objectId, char kind)
{
    return StartDataValues(objectId, kind);
}

Bytes integerValue(int32_t value)
{
    return {4, uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(uint32_t(value) >> 24)};
}

const Bytes kNoValues = {0, 0};
constexpr uint32_t kApplicationId = 9001;

// The program against the scripted server in one mode, with the steps of the dialogue's start.
class DialogueServer : public ::testing::Test {
protected:
    void SetUp() override { m_runner.setEnv("DISPLAY", ""); }
    ::testing::AssertionResult StartAndConnect(uint32_t mode, const std::string& ini = "", uint32_t timeoutMs = 30000)
    {
        ServerInMode server;
        const ::testing::AssertionResult listening = ListenInMode(mode, timeoutMs, &server);
        if (!listening)
            return listening;
        m_certificates = std::move(server.certificates);
        m_peer = std::move(server.peer);
        m_runner.writeIni("[VornThinClient]\n" + ini + server.settings);
        m_run = m_runner.start({"app=Orders", "schema=Sales", "appServer=127.0.0.1",
                                "AppServerPort=" + std::to_string(m_peer->Port())});
        if (!m_peer->Accept() || !m_peer->Handshake())
            return ::testing::AssertionFailure() << m_peer->Error() << Output();
        return ::testing::AssertionSuccess();
    }
    // The client's next message is one request of this command at this depth.
    ::testing::AssertionResult ExpectRequest(uint8_t command, uint8_t depth)
    {
        Bytes body;
        bool keepAlive = false;
        do {
            if (!m_peer->Receive(&body, &keepAlive))
                return ::testing::AssertionFailure() << "waiting for request " << int(command) << ": "
                                                     << m_peer->Error() << Output();
        } while (keepAlive);
        const std::vector<ClientRecord> records = ClientRecords(body);
        if (records.size() != 1 || records[0].command != command || records[0].depth != depth)
            return ::testing::AssertionFailure() << "expected request " << int(command) << " at depth " << int(depth)
                                                 << ", got " << ToHex(body) << Output();
        return ::testing::AssertionSuccess();
    }
    // The server sends body and the client's next message is this reply.
    ::testing::AssertionResult Answered(const Bytes& body, const Bytes& expected)
    {
        if (!m_peer->SendBody(body))
            return ::testing::AssertionFailure() << m_peer->Error();
        Bytes got;
        bool keepAlive = false;
        do {
            if (!m_peer->Receive(&got, &keepAlive))
                return ::testing::AssertionFailure() << m_peer->Error() << Output();
        } while (keepAlive);
        if (got != expected)
            return ::testing::AssertionFailure() << "expected " << ToHex(expected) << ", got " << ToHex(got);
        return ::testing::AssertionSuccess();
    }
    // Sign-on with the start data sent while it waits, and the run request, answered unless the test
    // sends requests while the run waits.
    ::testing::AssertionResult SignOnAndRun(char kind, bool answerRun = true)
    {
        ::testing::AssertionResult step = ExpectRequest(29, 1);
        if (step)
            step = Answered(Concat({ScriptedPeer::RequestRecord(208, 0, 1, 0, {}), startData(kApplicationId, kind)}),
                            ServerReply(1, 0));
        if (step && !m_peer->SendBody(ServerReply(1, 0)))
            step = ::testing::AssertionFailure() << m_peer->Error();
        if (step)
            step = ExpectRequest(20, 1);
        if (step && answerRun && !m_peer->SendBody(ServerReply(1, 0)))
            step = ::testing::AssertionFailure() << m_peer->Error();
        return step;
    }
    std::string Output() const { return m_run.pid > 0 ? "\n" + m_runner.output(m_run) : std::string(); }

    ProgramRunner m_runner;
    ProgramRun m_run;
    std::unique_ptr<TestCertificates> m_certificates;
    std::unique_ptr<ScriptedPeer> m_peer;
};

// The server goes away while the run waits; the client, not to reconnect, gives up and leaves.
#define EXPECT_ENDS_WHEN_THE_SERVER_GOES()                                                                     \
    do {                                                                                                       \
        m_peer->Close();                                                                                       \
        ASSERT_TRUE(m_runner.wait(m_run, 30000)) << Output();                                                  \
        EXPECT_EQ(m_run.status, 0) << Output();                                                                \
    } while (false)

TEST_F(DialogueServer, StartDataByCommand208AreTakenWhileTheSignOnOrTheRunWaits)
{
    const struct {
        const char* when;
        bool duringRun;
        char kind;
        uint32_t answer;
    } cases[] = {
        {"while the sign-on waits", false, 'S', 0},
        {"while the run waits", true, 'F', 0},
        // A windowed application cannot start without a display.
        {"for a windowed application without a display", false, 'G', 1205},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        ASSERT_TRUE(StartAndConnect(MODE_NONE, "AttemptReconnect=false\n"));
        const Bytes request = Concat({ScriptedPeer::RequestRecord(208, 0, 1, 0, {}), startData(kApplicationId, c.kind)});
        ASSERT_TRUE(ExpectRequest(29, 1));
        if (!c.duringRun) {
            ASSERT_TRUE(Answered(request, ServerReply(1, c.answer)));
        }
        ASSERT_TRUE(m_peer->SendBody(ServerReply(1, 0)));
        ASSERT_TRUE(ExpectRequest(20, 1));
        if (c.duringRun) {
            ASSERT_TRUE(Answered(request, ServerReply(1, c.answer)));
        }
        if (c.answer == 0) {
            // The application has the object id of its start data: a request for it reaches it (and fails
            // for want of its value), one for another id is answered 0 untouched.
            EXPECT_TRUE(Answered(ScriptedPeer::RequestRecord(211, 0, 1, kApplicationId, kNoValues), ServerReply(1, 14006)));
            EXPECT_TRUE(Answered(ScriptedPeer::RequestRecord(211, 0, 1, kApplicationId + 1, kNoValues), ServerReply(1, 0)));
        }
        if (c.answer == 0) {
            // An application without forms outlives its run: the server goes away while the run waits.
            EXPECT_ENDS_WHEN_THE_SERVER_GOES();
            continue;
        }
        ASSERT_TRUE(m_peer->SendBody(ServerReply(1, 0)));
        {
            // Nothing to run without its windows: the application ends as one without forms does.
            EXPECT_TRUE(answersTheEnd(*m_peer)) << Output();
            ASSERT_TRUE(m_runner.wait(m_run, 30000)) << Output();
            EXPECT_EQ(m_run.status, 0) << Output();
        }
    }
}

// Several requests in one message while the run waits: each reaches the application, a short record
// with its own command and a repeat with the previous one, and one reply carries the first failure and
// the last record's depth.
TEST_F(DialogueServer, RequestsInOneMessageAreAnsweredOnceWithTheFirstFailureAtTheLastDepth)
{
    const auto full = [](uint8_t command, uint8_t depth, const Bytes& values, uint32_t target = kApplicationId) {
        return ScriptedPeer::RequestRecord(command, 0, depth, target, values);
    };
    const Bytes interval = Concat({integerValue(100), {0}}); // 211 takes it
    const Bytes badPointer = Concat({integerValue(99), {0}}); // 203 refuses it: 14008
    const struct {
        const char* what;
        Bytes body;
        Bytes answer;
    } cases[] = {
        {"full, short and repeat all succeed",
         Concat({full(211, 1, interval), ShortRecord(205, 0, kNoValues), RepeatRecord(kNoValues)}), ServerReply(1, 0)},
        {"the short record has its own command", Concat({full(205, 1, kNoValues), ShortRecord(211, 0, kNoValues)}),
         ServerReply(1, 14006)},
        {"the repeat has the previous command", Concat({full(211, 1, interval), RepeatRecord(kNoValues)}),
         ServerReply(1, 14006)},
        {"the first failure wins", Concat({full(203, 1, badPointer), ShortRecord(211, 0, kNoValues)}),
         ServerReply(1, 14008)},
        {"the first failure wins, the other way round",
         Concat({full(211, 1, kNoValues), ShortRecord(203, 0, badPointer), RepeatRecord(interval)}), ServerReply(1, 14006)},
        {"the reply has the last record's depth", Concat({full(205, 0, kNoValues), full(211, 1, interval)}),
         ServerReply(1, 0)},
        {"an unregistered target is answered 0", full(211, 1, kNoValues, kApplicationId + 1), ServerReply(1, 0)},
    };
    ASSERT_TRUE(StartAndConnect(MODE_NONE, "AttemptReconnect=false\n"));
    ASSERT_TRUE(SignOnAndRun('S', false));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(Answered(c.body, c.answer));
    }
    EXPECT_ENDS_WHEN_THE_SERVER_GOES();
}

// A form definition in a binary block said to begin at an offset in the server's block, which the
// message does not carry: request 138 is refused with 1443 and one log line, whatever the offset, and
// the next request is answered as ever.
TEST_F(DialogueServer, AFormDefinitionBlockWithAnOffsetIsRefusedAndTheNextRequestAnswered)
{
    ASSERT_TRUE(StartAndConnect(MODE_NONE, "AttemptReconnect=false\n"));
    ASSERT_TRUE(SignOnAndRun('S', false));
    // Each offset lies inside its value's bytes, as a server's would.
    const struct {
        uint32_t offset;
        uint32_t length;
    } cases[] = {{300, 4096}, {4u << 20, (4u << 20) + 4096}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        Bytes definition = FormDefinitionRecord({});
        definition.resize(c.length);
        const Bytes values = Concat({BlockValue(definition, c.offset), {0}});
        EXPECT_TRUE(Answered(ScriptedPeer::RequestRecord(138, 0, 1, kApplicationId, values), ServerReply(1, 1443)));
        EXPECT_TRUE(Answered(ScriptedPeer::RequestRecord(211, 0, 1, kApplicationId, Concat({integerValue(100), {0}})),
                             ServerReply(1, 0)));
    }
    EXPECT_ENDS_WHEN_THE_SERVER_GOES();
    const std::string output = m_runner.output(m_run);
    std::size_t lines = 0;
    for (std::size_t at = output.find("lies past the bytes sent"); at != std::string::npos;
         at = output.find("lies past the bytes sent", at + 1))
        ++lines;
    EXPECT_EQ(lines, std::size(cases)) << output;
}

INSTANTIATE_TEST_SUITE_P(Modes, DialogueRun, ::testing::Values(uint32_t(MODE_NONE), uint32_t(MODE_INTERNAL),
                                                            uint32_t(MODE_SSL_TLS)));

} // namespace

namespace {

TEST(DialogueTrace, TheRunLeavesATraceFileWithTheDialoguesLines)
{
    ProgramRunner runner;
    runner.setEnv("DISPLAY", "");
    const std::string directory = runner.directory() + "/trace";
    runner.writeIni("[VornThinClient]\nTrace=all\nTraceDirectory=" + directory + "\n");
    PeerOptions options;
    options.timeoutMs = 30000;
    ScriptedPeer peer(options);
    peer.SetQuiet(true);
    ASSERT_TRUE(peer.Listen()) << peer.Error();
    ProgramRun run =
        runner.start({"app=Orders", "schema=Sales", "appServer=127.0.0.1", "AppServerPort=" + std::to_string(peer.Port())});
    ASSERT_TRUE(peer.Accept() && peer.Handshake()) << peer.Error() << runner.output(run);
    Bytes body;
    bool keepAlive = false;
    ASSERT_TRUE(peer.Receive(&body, &keepAlive)) << runner.output(run); // sign-on
    ASSERT_TRUE(peer.SendBody(ServerReply(1, 0)));
    ASSERT_TRUE(peer.Receive(&body, &keepAlive)) << runner.output(run); // run
    ASSERT_TRUE(peer.SendBody(ScriptedPeer::RequestRecord(60, 0, 1, 0, {0, 0})));
    ASSERT_TRUE(peer.ExpectBody(ServerReply(1, 0))) << peer.Error();
    ASSERT_TRUE(peer.SendBody(ServerReply(1, 0)));
    ASSERT_TRUE(answersTheEnd(peer)) << runner.output(run);
    ASSERT_TRUE(runner.wait(run, 30000)) << runner.output(run);

    std::string text;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
        if (entry.path().filename().string().rfind("ThinClientTrace-", 0) != 0)
            continue;
        std::ifstream file(entry.path());
        std::stringstream all;
        all << file.rdbuf();
        text = all.str();
    }
    ASSERT_FALSE(text.empty()) << "no trace file in " << directory << "\n" << runner.output(run);
    EXPECT_NE(text.find("Send (len="), std::string::npos) << text;
    EXPECT_NE(text.find("Received (len="), std::string::npos) << text;
    EXPECT_NE(text.find("End receive (len="), std::string::npos) << text;
    EXPECT_NE(text.find("End send (len="), std::string::npos) << text;
    // The end's two requests, sent at the top level.
    EXPECT_NE(text.find(">> #=1 Send (len=15) Call finalize"), std::string::npos) << text;
    EXPECT_NE(text.find(">> #=1 Send (len=15) Sign off db"), std::string::npos) << text;
}

} // namespace

// Once the run has its reply the client is idle: the server's requests still reach it, and a session end
// (159) or a forced log-off (169) ends the program with no reply, in every mode.
TEST_F(DialogueServer, AnIdleClientAnswersTheServerAndEndsWhenTheSessionIsEnded)
{
    for (const uint32_t mode : {uint32_t(MODE_NONE), uint32_t(MODE_INTERNAL), uint32_t(MODE_SSL_TLS)}) {
        for (const uint8_t end : {uint8_t(159), uint8_t(169)}) {
            SCOPED_TRACE("mode " + std::to_string(mode) + ", command " + std::to_string(end));
            ASSERT_TRUE(StartAndConnect(mode, "AttemptReconnect=false\n"));
            ASSERT_TRUE(SignOnAndRun('S'));
            EXPECT_TRUE(Answered(ScriptedPeer::RequestRecord(211, 0, 0, kApplicationId, kNoValues), ServerReply(0, 14006)));
            ASSERT_TRUE(m_peer->SendBody(ScriptedPeer::RequestRecord(end, 0, 0, kApplicationId, kNoValues)));
            // Nothing answers the command: the connection closes as the program leaves.
            Bytes body;
            bool keepAlive = false;
            while (m_peer->Receive(&body, &keepAlive)) {
                if (!keepAlive) {
                    ADD_FAILURE() << "a message after command " << int(end) << ": " << ToHex(body) << Output();
                    break;
                }
            }
            ASSERT_TRUE(m_runner.wait(m_run, 30000)) << Output();
            EXPECT_EQ(m_run.status, 0) << Output();
            m_peer.reset();
        }
    }
}

// Keep-alives: while the client waits for a reply it writes one after 30 seconds without a message, and
// while it is idle after the keep-alive interval (half the server's time-out of 60 s, at least 60 s).
TEST_F(DialogueServer, KeepAlivesGoWhileTheClientWaitsAndWhileItIsIdle)
{
    ASSERT_TRUE(StartAndConnect(MODE_NONE, "AttemptReconnect=false\n", 75000));
    ASSERT_TRUE(SignOnAndRun('S', false));
    const auto waiting = std::chrono::steady_clock::now();
    EXPECT_TRUE(m_peer->ExpectKeepAlive()) << m_peer->Error() << Output();
    EXPECT_GE(std::chrono::steady_clock::now() - waiting, std::chrono::seconds(29));
    ASSERT_TRUE(m_peer->SendBody(ServerReply(1, 0)));
    const auto idle = std::chrono::steady_clock::now();
    EXPECT_TRUE(m_peer->ExpectKeepAlive()) << m_peer->Error() << Output();
    EXPECT_GE(std::chrono::steady_clock::now() - idle, std::chrono::seconds(29));
    EXPECT_ENDS_WHEN_THE_SERVER_GOES();
}
