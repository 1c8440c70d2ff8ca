// The peer program as whole-program tests use it: it prints its port, runs a scenario file against the
// client that connects, and exits 0 only when every step passed.
#include "general/ResultCodes.h"
#include "thintcp/ThinTcpConnection.h"
#include "thintcp/ThinTcpHello.h"
#include "peer/ClientRecordCheck.h"
#include "peer/ScriptedPeer.h"
#include "vomos/XHeap.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs the peer program through a pipe for one test. Its standard output brings the port, its
// error output goes to peer.log, and the scenario travels in a file that is removed at the end.
struct PeerProcess {
    FILE* out = nullptr;
    uint16_t port = 0;
    std::string file;

    PeerProcess(const std::string& scenario, const std::string& options)
    {
        // The process id keeps test processes that run side by side in one directory from
        // overwriting each other's scenario.
        file = "scenario-" + std::to_string(getpid()) + ".txt";
        // The stream is a temporary that closes at the end of this statement, so the scenario is
        // fully on disk before the program starts.
        std::ofstream(file) << scenario;
        const std::string command = std::string(VORNPEER_PATH) + " scenario=" + file + " timeout=5000 " + options + " 2>peer.log";
        out = popen(command.c_str(), "r");
        unsigned value = 0;
        // Blocks until the program has printed its port, which is when a client may connect. If it
        // ends without doing so the port stays 0, and the tests assert on that.
        if (out && std::fscanf(out, "port %u", &value) == 1)
            port = uint16_t(value);
    }
    // the program's exit status
    int Finish()
    {
        // Waits for the program to end. Clearing the pointer afterwards keeps the destructor from
        // closing the same pipe twice, and anything but a normal exit comes back as -1.
        const int status = out ? pclose(out) : -1;
        out = nullptr;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    ~PeerProcess()
    {
        // Reached with an open pipe when an assertion left the test before Finish. Closing it
        // waits for the program, so no child is left behind.
        if (out)
            pclose(out);
        std::remove(file.c_str());
    }
};

// The shell empties the log at each start, so it holds the latest program's lines. It is complete
// only after Finish has returned.
std::string peerLog()
{
    std::ifstream in("peer.log");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The order is fixed: the client's record goes out, the answer comes in, and checking the two
// together yields the session number that the encryption is set up with. The function is void
// because the ASSERT macros return without a value, so the answer leaves through a pointer.
void connect(ThinTcpConnection& c, uint16_t port, ThinTcpHello* answer)
{
    ASSERT_EQ(c.Open("127.0.0.1", port), VR_OK);
    ThinTcpHello hello;
    PrepareTestClientRecord(c, port, &hello);
    ASSERT_EQ(c.WriteFirst(&hello), VR_OK);
    ASSERT_EQ(c.ReadFirst(answer), VR_OK);
    uint32_t session = 0;
    ASSERT_EQ(ThinTcpHelloVerify(hello, *answer, &session), VR_OK);
    ASSERT_EQ(c.SetEncryption(answer->encryption, session), VR_OK);
}

// The buffer starts with room for the connection's header, and the length counts it. An empty body
// therefore sends a bare header, which is how these tests make a keep-alive.
void send(ThinTcpConnection& c, const std::vector<uint8_t>& body)
{
    const uint32_t h = c.HeaderSize();
    uint32_t length = uint32_t(h + body.size());
    auto* buffer = static_cast<uint8_t*>(vosPrivateHeap().allocZeroed(length));
    if (!body.empty())
        std::memcpy(buffer + h, body.data(), body.size());
    // Buffer and length are passed by address, so the write and the free below use whatever values
    // this call leaves in them.
    ASSERT_EQ(c.WritePrepare(&buffer, &length, true), VR_OK);
    ASSERT_EQ(c.Write(buffer, length), VR_OK);
    vosPrivateHeap().free(buffer);
}

std::vector<uint8_t> receive(ThinTcpConnection& c)
{
    ThinTcpHeader header{};
    EXPECT_EQ(c.ReadHeader(&header), VR_OK);
    // A length equal to the header's own size means no body follows, so a keep-alive comes back as
    // an empty vector and ReadBody is not called.
    if (uint32_t(header.length) == c.HeaderSize())
        return {};
    uint8_t* body = nullptr;
    uint32_t length = 0, expected = 0, received = 0, tick = 0;
    EXPECT_EQ(c.ReadBody(false, &body, &length, &expected, &received, &tick, header), VR_OK);
    // The body is copied out so that the heap block can be freed here and callers own a plain
    // vector.
    std::vector<uint8_t> out(body, body + length);
    vosPrivateHeap().free(body);
    return out;
}

} // namespace

TEST(PeerProgram, RunsAScenario)
{
    PeerProcess peer("# a request, the client's reply, a keep-alive each way\n"
                     "handshake\n"
                     "request 64 7 1 1001 7F05\n"
                     "expect 00 01 00000000\n"
                     "keepalive\n"
                     "expect-keepalive\n"
                     "close\n",
                     "mode=1 compress=1");
    ASSERT_NE(peer.port, 0) << peerLog();
    ThinTcpConnection client;
    ThinTcpHello answer;
    connect(client, peer.port, &answer);
    EXPECT_STREQ(answer.encryption, "Internal");
    // The request line in bytes: command 64, option 7 in two bytes, depth 1, target 1001 (0x03E9)
    // as E9 03 00 00, then the two data bytes as written.
    EXPECT_EQ(receive(client), (std::vector<uint8_t>{64, 7, 0, 1, 0xE9, 0x03, 0, 0, 0x7F, 0x05}));
    // Byte 0, depth 1 and a four-byte result of 0 are exactly what the scenario's expect step asks
    // for.
    send(client, {0, 1, 0, 0, 0, 0});
    EXPECT_TRUE(receive(client).empty());
    send(client, {});
    // Finish comes before the log is read for the checks, since the program may still be writing
    // until it ends.
    EXPECT_EQ(peer.Finish(), 0) << peerLog();
    const std::string log = peerLog();
    EXPECT_NE(log.find("sent record command 64 option 7 depth 1 target 1001"), std::string::npos) << log;
    EXPECT_NE(log.find("recv reply depth 1 result 0"), std::string::npos) << log;
}

TEST(PeerProgram, OneLinePerClientRecord)
{
    // two request records of 13-byte headers, then the reply that ends the message
    const Bytes body{2, 4, 0, 0, 0xE9, 3, 0, 0, 1, 15, 0, 0, 0, 0x7F, 0x01, 15, 9, 0, 0, 1, 0, 0, 0, 1, 13, 0, 0, 0,
                     0, 1, 0, 0, 0, 0};
    // The lengths at byte 9 of each header lead from record to record: 15 bytes, then 13, which
    // leaves the 6 bytes of the reply.
    const auto lines = ScriptedPeer::DescribeClientBody(body);
    ASSERT_EQ(lines.size(), 3u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // and the line may go on after it.
    EXPECT_EQ(lines[0].rfind("record command 2 option 4 flags 0 target 1001 depth 1 (15 bytes)", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("record command 15 option 9 flags 0 target 1 depth 1 (13 bytes)", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2].rfind("reply depth 1 result 0", 0), 0u) << lines[2];
    // a length that runs past the body is shown as one record, never read past
    const Bytes lying{2, 0, 0, 0, 0, 0, 0, 0, 1, 0xFF, 0xFF, 0, 0, 1, 2};
    EXPECT_EQ(ScriptedPeer::DescribeClientBody(lying).size(), 1u);
}

TEST(PeerProgram, FailsWithAClearMessage)
{
    PeerProcess peer("handshake\nexpect 00 01\n", "");
    ASSERT_NE(peer.port, 0);
    ThinTcpConnection client;
    ThinTcpHello answer;
    connect(client, peer.port, &answer);
    // Starts 05 00 where the second step wants 00 01. Steps are counted from 1, with the handshake
    // as the first, as the message below shows.
    send(client, {5, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(peer.Finish(), 1);
    EXPECT_NE(peerLog().find("step 2 \"expect 00 01\" failed: expected a message starting 00 01, got 05 00"),
              std::string::npos)
        << peerLog();
}

// A client's record with a field left out is refused with a line that names the field, and the client
// learns it by the connection going.
TEST(PeerProgram, RefusesAClientRecordWithAFieldLeftOut)
{
    PeerProcess peer("handshake\n", "");
    ASSERT_NE(peer.port, 0);
    ThinTcpConnection client;
    ASSERT_EQ(client.Open("127.0.0.1", peer.port), VR_OK);
    ThinTcpHello hello;
    PrepareTestClientRecord(client, peer.port, &hello);
    // Cleared after the record was prepared, so the rest of it stays valid and the refusal can
    // name this field alone. The connect helper is of no use here because it asserts that the
    // handshake succeeds.
    hello.firstTick = 0;
    // Writing still succeeds, as the peer judges the record after it has arrived. The refusal
    // shows in the read that follows.
    ASSERT_EQ(client.WriteFirst(&hello), VR_OK);
    ThinTcpHello answer;
    EXPECT_NE(client.ReadFirst(&answer), VR_OK);
    EXPECT_EQ(peer.Finish(), 1);
    EXPECT_NE(peerLog().find("FAILED: client's hand-shake record refused: offset 66 (the tick count again): got 0, expected "),
              std::string::npos)
        << peerLog();
}

// The session's end as the scenario expects it: the client closing the connection is said plainly, and
// anything else in its place stays a failure.
TEST(PeerProgram, TheClientClosingWhereTheScenarioExpectsItIsNoFailure)
{
    // The status and the log line are checked together, because the two failures share exit status
    // 1 and differ only in what they log.
    const struct {
        const char* what;
        bool keepAlive;               // a keep-alive goes first
        std::vector<uint8_t> message; // then this message, when not empty
        bool closes;
        int status;
        const char* logged;
    } cases[] = {
        {"the client closes", false, {}, true, 0, "peer: client closed the connection"},
        {"a keep-alive, then the close", true, {}, true, 0, "peer: client closed the connection"},
        {"a message in place of the close", false, {5, 0, 0, 0}, true, 1, "FAILED: expected the client to close, got 05 00"},
        {"the client stays", false, {}, false, 1, "FAILED: nothing arrived within"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PeerProcess peer("handshake\nexpect-close\n", "timeout=1000");
        ASSERT_NE(peer.port, 0);
        ThinTcpConnection client;
        ThinTcpHello answer;
        connect(client, peer.port, &answer);
        if (c.keepAlive)
            send(client, {});
        if (!c.message.empty())
            send(client, c.message);
        // When the client is to stay, its connection remains open through Finish, since the object
        // lives to the end of the loop body. The peer then has to end by its own timeout.
        if (c.closes)
            client.Close();
        EXPECT_EQ(peer.Finish(), c.status) << peerLog();
        const std::string log = peerLog();
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
        // A pass needs more than exit status 0: the log must hold no failure line and must say
        // that the scenario passed.
        if (c.status == 0) {
            EXPECT_EQ(log.find("FAILED"), std::string::npos) << log;
            EXPECT_NE(log.find("vornpeer: scenario passed"), std::string::npos) << log;
        }
    }
}
