// The real vornpg against the scripted server: the client's hand-shake, the sign-on, the run request
// with a nested server request answered at its depth, and the end of the run, in plain framing and with
// the internal cipher.
#include "ProgramRunner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "peer/ScriptedPeer.h"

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
    ScriptedPeer peer(options);
    peer.SetQuiet(true);
    ASSERT_TRUE(peer.Listen()) << peer.Error();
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

    Bytes body;
    bool keepAlive = false;
    ASSERT_TRUE(peer.Receive(&body, &keepAlive)) << peer.Error() << m_runner.output(run);
    std::vector<ClientRecord> records = clientRecords(body);
    ASSERT_EQ(records.size(), 1u) << ToHex(body);
    EXPECT_EQ(records[0].command, 29u);
    EXPECT_EQ(records[0].depth, 1u);
    ASSERT_TRUE(peer.SendBody(reply(1, 0)));

    ASSERT_TRUE(peer.Receive(&body, &keepAlive)) << peer.Error() << m_runner.output(run);
    records = clientRecords(body);
    ASSERT_EQ(records.size(), 1u) << ToHex(body);
    EXPECT_EQ(records[0].command, 20u);
    EXPECT_EQ(records[0].depth, 1u);

    // While the client waits for the run's reply, a request of the server's own is answered at its depth.
    ASSERT_TRUE(peer.SendBody(ScriptedPeer::RequestRecord(60, 0, 1, 0, {0, 0})));
    EXPECT_TRUE(peer.ExpectBody(reply(1, 0))) << peer.Error() << m_runner.output(run);
    ASSERT_TRUE(peer.SendBody(reply(1, 0)));

    // An application without forms ends once it runs; the process leaves.
    ASSERT_TRUE(m_runner.wait(run, 30000)) << m_runner.output(run);
    EXPECT_EQ(run.status, 0) << m_runner.output(run);
}

INSTANTIATE_TEST_SUITE_P(Modes, DialogueRun, ::testing::Values(uint32_t(MODE_NONE), uint32_t(MODE_INTERNAL)));

} // namespace
