// The real vornpg against the scripted server: the client's hand-shake, the sign-on, the run request
// with a nested server request answered at its depth, and the end of the run with its finalize and
// sign-off, in plain framing and with the internal cipher and over SSL/TLS; and a dropped connection
// re-established in the middle of it.
#include "ProgramRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CWriteDataStream.h"
#include "DskParamOps.h"
#include "peer/ClientRequest.h"
#include "peer/ScriptedPeer.h"
#include "peer/TestCertificates.h"

namespace {

struct ClientRecord {
    uint8_t command;
    uint16_t option;
    uint8_t depth;
};

std::vector<ClientRecord> clientRecords(const Bytes& body)
{
    std::vector<ClientRecord> records;
    size_t at = 0;
    while (at + 13 <= body.size() && body[at] != 0) {
        const uint8_t* r = body.data() + at;
        const uint32_t length = r[9] | r[10] << 8 | r[11] << 16 | uint32_t(r[12]) << 24;
        records.push_back({r[0], uint16_t(r[1] | r[2] << 8), r[8]});
        if (length < 13)
            break;
        at += length;
    }
    return records;
}

Bytes reply(uint8_t depth, uint32_t result)
{
    Bytes r = {0, depth, uint8_t(result), uint8_t(result >> 8), uint8_t(result >> 16), uint8_t(result >> 24)};
    if (result == 0) {
        r.push_back(0);
        r.push_back(0);
    }
    return r;
}

// The end of the run as the server sees it: the finalize (request 6) and then the sign-off (28), each
// alone in its message at depth 1 and answered there.
::testing::AssertionResult answersTheEnd(ScriptedPeer& peer)
{
    for (const uint8_t command : {uint8_t(6), uint8_t(28)}) {
        Bytes body;
        bool keepAlive = false;
        if (!peer.Receive(&body, &keepAlive))
            return ::testing::AssertionFailure() << "waiting for request " << int(command) << ": " << peer.Error();
        const std::vector<ClientRecord> records = clientRecords(body);
        if (records.size() != 1 || records[0].command != command || records[0].depth != 1)
            return ::testing::AssertionFailure() << "expected request " << int(command) << ", got " << ToHex(body);
        if (!peer.SendBody(reply(1, 0)))
            return ::testing::AssertionFailure() << peer.Error();
    }
    return ::testing::AssertionSuccess();
}

class DialogueRun : public ::testing::TestWithParam<uint32_t> {
protected:
    void SetUp() override { m_runner.setEnv("DISPLAY", ""); }
    ProgramRunner m_runner;
};

TEST_P(DialogueRun, HandshakeSignOnAndRunWithANestedRequest)
{
    PeerOptions options;
    options.mode = GetParam();
    options.timeoutMs = 30000;
    TestCertificates certificates;
    if (options.mode == MODE_SSL_TLS) {
        ASSERT_TRUE(certificates.made);
        options.certificateFile = certificates.cert;
        options.keyFile = certificates.key;
    }
    ScriptedPeer peer(options);
    peer.SetQuiet(true);
    ASSERT_TRUE(peer.Listen()) << peer.Error();
    if (options.mode == MODE_SSL_TLS) {
        // Without a relay an SSL/TLS client goes to port 443; the test server is reached as a relay.
        m_runner.writeIni("[VornThinClient]\nRPCEncryptionEnabled=true\nRPCEncryptionHookDLL=SSL_TLS\nSslCaFile=" +
                          certificates.ca + "\nSslRelayHost=127.0.0.1\nSslRelayPort=" + std::to_string(peer.Port()) +
                          "\n");
    }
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
    ASSERT_EQ(clientRecords(signOn.body).size(), 1u) << ToHex(signOn.body);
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
    ASSERT_TRUE(peer.SendBody(reply(1, 0)));

    Bytes body;
    bool keepAlive = false;
    std::vector<ClientRecord> records;

    ASSERT_TRUE(peer.Receive(&body, &keepAlive)) << peer.Error() << m_runner.output(run);
    records = clientRecords(body);
    ASSERT_EQ(records.size(), 1u) << ToHex(body);
    EXPECT_EQ(records[0].command, 20u);
    EXPECT_EQ(records[0].depth, 1u);

    // While the client waits for the run's reply, a request of the server's own is answered at its depth.
    ASSERT_TRUE(peer.SendBody(ScriptedPeer::RequestRecord(60, 0, 1, 0, {0, 0})));
    EXPECT_TRUE(peer.ExpectBody(reply(1, 0))) << peer.Error() << m_runner.output(run);
    ASSERT_TRUE(peer.SendBody(reply(1, 0)));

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
    PeerOptions options;
    options.mode = GetParam();
    options.timeoutMs = 30000;
    TestCertificates certificates;
    if (options.mode == MODE_SSL_TLS) {
        ASSERT_TRUE(certificates.made);
        options.certificateFile = certificates.cert;
        options.keyFile = certificates.key;
    }
    ScriptedPeer peer(options);
    peer.SetQuiet(true);
    ASSERT_TRUE(peer.Listen()) << peer.Error();
    if (options.mode == MODE_SSL_TLS) {
        m_runner.writeIni("[VornThinClient]\nRPCEncryptionEnabled=true\nRPCEncryptionHookDLL=SSL_TLS\nSslCaFile=" +
                          certificates.ca + "\nSslRelayHost=127.0.0.1\nSslRelayPort=" + std::to_string(peer.Port()) +
                          "\n");
    }
    ProgramRun run = m_runner.start(
        {"app=Orders", "schema=Sales", "appServer=127.0.0.1", "AppServerPort=" + std::to_string(peer.Port())});
    ASSERT_TRUE(peer.Accept() && peer.Handshake()) << peer.Error() << m_runner.output(run);
    Bytes body;
    bool keepAlive = false;
    ASSERT_TRUE(peer.Receive(&body, &keepAlive)) << peer.Error() << m_runner.output(run); // sign-on
    ASSERT_TRUE(peer.SendBody(reply(1, 0)));
    ASSERT_TRUE(peer.Receive(&body, &keepAlive)) << peer.Error() << m_runner.output(run); // run
    ASSERT_EQ(clientRecords(body).size(), 1u);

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
    const std::vector<ClientRecord> records = clientRecords(body);
    ASSERT_EQ(records.size(), 1u) << ToHex(body);
    EXPECT_EQ(records[0].command, 20u);
    EXPECT_EQ(records[0].depth, 1u);
    // The dialogue goes on over the new connection: a nested request, the run's reply and the end.
    ASSERT_TRUE(peer.SendBody(ScriptedPeer::RequestRecord(60, 0, 1, 0, {0, 0})));
    EXPECT_TRUE(peer.ExpectBody(reply(1, 0))) << peer.Error() << m_runner.output(run);
    ASSERT_TRUE(peer.SendBody(reply(1, 0)));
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
    ProgramRun run = Start(redirecting.Port());
    ASSERT_TRUE(redirecting.Accept() && redirecting.Handshake()) << redirecting.Error() << m_runner.output(run);
    ASSERT_TRUE(second.Accept() && second.Handshake()) << second.Error() << m_runner.output(run);
    EXPECT_EQ(second.ClientHello().requestKind, HELLO_REQUEST_CONNECT);
    Bytes body;
    bool keepAlive = false;
    ASSERT_TRUE(second.Receive(&body, &keepAlive)) << second.Error() << m_runner.output(run);
    const std::vector<ClientRecord> records = clientRecords(body);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].command, 29u);
    // The server goes away: the client gives the connection up and ends.
    second.Close();
    ASSERT_TRUE(m_runner.wait(run, 30000)) << m_runner.output(run);
    EXPECT_EQ(run.status, 0);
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
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(m_runner.output(run).find("Error occurred during attempting redirection: server is being serviced"),
              std::string::npos)
        << m_runner.output(run);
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
    EXPECT_EQ(run.status, 0);
    const std::string output = m_runner.output(run);
    EXPECT_NE(output.find("Thin client initiation failed."), std::string::npos) << output;
    EXPECT_EQ(output.find("Sign on"), std::string::npos);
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
    ASSERT_TRUE(peer.SendBody(reply(1, 0)));
    ASSERT_TRUE(peer.Receive(&body, &keepAlive)) << runner.output(run); // run
    ASSERT_TRUE(peer.SendBody(ScriptedPeer::RequestRecord(60, 0, 1, 0, {0, 0})));
    ASSERT_TRUE(peer.ExpectBody(reply(1, 0))) << peer.Error();
    ASSERT_TRUE(peer.SendBody(reply(1, 0)));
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
