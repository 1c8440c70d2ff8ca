// The client's connection against the scripted peer over loopback, in every mode.
#include "thintcp/ThinTcpConnection.h"
#include "thintcp/ThinTcpHello.h"
#include "general/ResultCodes.h"
#include "peer/ClientRecordCheck.h"
#include "peer/ScriptedPeer.h"
#include "peer/TestCertificates.h"
#include "vomos/Event.h"
#include "vomos/XHeap.h"
#include "thintcp/ThinTcpSsl.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <chrono>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <unistd.h>


namespace {

// The default arguments of exchange call this each time they are used, so the modes without
// SSL/TLS go through it too.
TestCertificates& certificates()
{
    return RunCertificates();
}


// A text of 17 characters repeated, with about one byte in nine raised by 1: repetitive enough to
// shrink, irregular enough to need many tokens. Size and seed determine the bytes.
Bytes pattern(size_t size, unsigned seed)
{
    Bytes b(size);
    std::mt19937 random(seed);
    for (size_t i = 0; i < size; ++i)
        b[i] = uint8_t("field value 0123 "[i % 17] + (random() % 9 == 0 ? 1 : 0));
    return b;
}

struct Case {
    uint32_t mode;
    bool compress;
    // The peer announces marker and width, and the client must report the same values after the
    // first records.
    uint32_t marker;
    uint8_t width;
};

std::string name(const Case& c)
{
    return "mode " + std::to_string(c.mode) + (c.compress ? " compressed" : " plain") + " marker " +
           std::to_string(c.marker) + " width " + std::to_string(c.width);
}

// The client's side of a whole exchange; the peer runs in a thread of its own.
void exchange(const Case& c, const char* host = "127.0.0.1", bool expectRefusal = false,
              const std::string& certificateFile = certificates().cert, const std::string& keyFile = certificates().key)
{
    SCOPED_TRACE(name(c));
    PeerOptions options;
    options.mode = c.mode;
    options.compress = c.compress;
    options.marker = c.marker;
    options.charWidth = c.width;
    options.certificateFile = certificateFile;
    options.keyFile = keyFile;
    options.timeoutMs = 5000;
    ScriptedPeer peer(options);
    peer.SetQuiet(true);
    ASSERT_TRUE(peer.Listen()) << peer.Error();

    const Bytes toClient = pattern(70000, 1), toServer = pattern(3000, 2);
    // Written by the peer's thread and read only after server.join(), which makes the plain bool
    // sufficient.
    bool peerOk = false;
    // joined on every way out, an early failed assertion too
    std::jthread server([&] {
        // The steps mirror the client's calls below and must keep their order: client's body,
        // peer's body, peer's keep-alive, client's keep-alive. The first step that fails skips the
        // rest and leaves peerOk false.
        peerOk = peer.Accept() && peer.Handshake() && peer.ExpectBody(toServer) && peer.SendBody(toClient) &&
                 peer.SendKeepAlive() && peer.ExpectKeepAlive();
    });

    // Declared after the thread and so destroyed before it is joined on an early return. What the
    // thread uses is declared ahead of it and outlives it.
    ThinTcpConnection connection;
    if (c.mode == MODE_SSL_TLS) {
        // the SSL/TLS library "vomsec", loaded by name from the program's directory
        ASSERT_EQ(connection.UseSslTls(), VR_OK);
    }
    const uint32_t opened = connection.Open(host, peer.Port());
    if (expectRefusal) {
        EXPECT_EQ(opened, VR_CONNECT_FAILED);
        server.join();
        EXPECT_FALSE(peerOk);
        return;
    }
    ASSERT_EQ(opened, VR_OK);
    ThinTcpHello hello;
    PrepareTestClientRecord(connection, peer.Port(), &hello);
    std::snprintf(hello.schema, sizeof hello.schema, "SCHEMA");
    // The last character lies above 0x7F, so the record carries a byte outside ASCII.
    std::snprintf(hello.application, sizeof hello.application, "App\xe9");
    ASSERT_EQ(connection.WriteFirst(&hello), VR_OK);
    ThinTcpHello answer;
    ASSERT_EQ(connection.ReadFirst(&answer), VR_OK);
    uint32_t session = 0;
    // Yields the session number that SetEncryption needs, so the encryption can't be set up before
    // the answer is verified.
    ASSERT_EQ(ThinTcpHelloVerify(hello, answer, &session), VR_OK);
    EXPECT_EQ(connection.PeerMarker(), c.marker);
    EXPECT_EQ(answer.charWidth, c.width);
    // the server names the encryption: "Internal", the hook library "vorntesthook", or "SSL_TLS"
    if (c.mode != MODE_SSL_TLS) {
        ASSERT_EQ(connection.SetEncryption(answer.encryption, session), VR_OK);
    }
    EXPECT_EQ(connection.Mode(), c.mode);
    EXPECT_EQ(connection.HeaderSize(), c.mode == MODE_INTERNAL ? 8u : c.mode == MODE_HOOK ? 12u : 4u);

    // Asked for only now, as the header size depends on the mode that SetEncryption has just
    // chosen.
    const uint32_t h = connection.HeaderSize();
    uint32_t length = uint32_t(h + toServer.size());
    // The body starts behind room left for the header.
    auto* buffer = static_cast<uint8_t*>(vosPrivateHeap().allocZeroed(length));
    std::memcpy(buffer + h, toServer.data(), toServer.size());
    // Buffer and length are passed by address, and the calls below use whatever they hold
    // afterwards. Compression has to make the 3000 bytes shorter.
    ASSERT_EQ(connection.WritePrepare(&buffer, &length, c.compress), VR_OK);
    if (c.compress) {
        EXPECT_LT(length, h + toServer.size());
    }
    ASSERT_EQ(connection.Write(buffer, length), VR_OK);
    vosPrivateHeap().free(buffer);

    ThinTcpHeader header{};
    ASSERT_EQ(connection.ReadHeader(&header), VR_OK);
    // A negative length in the header marks a compressed body.
    EXPECT_EQ(header.length < 0, c.compress);
    uint8_t* body = nullptr;
    uint32_t bodyLength = 0, expected = 0, received = 0, tick = 0;
    ASSERT_EQ(connection.ReadBody(false, &body, &bodyLength, &expected, &received, &tick, header), VR_OK);
    EXPECT_EQ(Bytes(body, body + bodyLength), toClient);
    // The caller owns the body that ReadBody delivers and returns it to the private heap.
    vosPrivateHeap().free(body);

    ASSERT_EQ(connection.ReadHeader(&header), VR_OK);
    EXPECT_EQ(uint32_t(header.length), h); // keep-alive
    length = h;
    // A keep-alive is a header without a body, so the buffer is exactly one header long.
    buffer = static_cast<uint8_t*>(vosPrivateHeap().allocZeroed(h));
    ASSERT_EQ(connection.WritePrepare(&buffer, &length, c.compress), VR_OK);
    ASSERT_EQ(connection.Write(buffer, length), VR_OK);
    vosPrivateHeap().free(buffer);
    // Joining first gives peerOk its final value.
    server.join();
    EXPECT_TRUE(peerOk) << peer.Error();
    connection.Close();
    EXPECT_EQ(connection.State(), uint32_t(TCP_CLOSED));
}

} // namespace

TEST(Connection, EveryModeOverLoopback)
{
    // Both markers, both widths and both compression settings occur, spread over the modes instead
    // of in every combination.
    const Case cases[] = {
        {MODE_NONE, false, 1234, 1}, {MODE_NONE, true, 1234, 1},     {MODE_NONE, true, 4321, 2},
        {MODE_INTERNAL, false, 1234, 1}, {MODE_INTERNAL, true, 4321, 1}, {MODE_HOOK, false, 1234, 1},
        {MODE_HOOK, true, 4321, 2},
    };
    for (const Case& c : cases)
        exchange(c);
}

TEST(Connection, SslTlsWithTestCertificates)
{
    ASSERT_TRUE(certificates().made) << "the openssl tool could not make the test certificates";
    exchange({MODE_SSL_TLS, false, 1234, 1});
    exchange({MODE_SSL_TLS, true, 4321, 2});
}

TEST(Connection, SslTlsRefusesAWrongHostName)
{
    ASSERT_TRUE(certificates().made);
    std::string cert, key;
    ASSERT_TRUE(certificates().Issue("DNS:elsewhere.invalid", "elsewhere", &cert, &key));
    exchange({MODE_SSL_TLS, false, 1234, 1}, "127.0.0.1", true, cert, key);
}

// The start-up has the relay that the SSL/TLS library names take the configured server's place; the
// certificate the relay shows is refused, and the refusal names the relay's port, not the configured one.
TEST(Connection, ARefusalThroughARelayNamesTheRelaysPort)
{
    ASSERT_TRUE(certificates().made);
    std::string cert, key;
    ASSERT_TRUE(certificates().Issue("DNS:elsewhere.invalid", "elsewhere", &cert, &key));
    PeerOptions options;
    options.mode = MODE_SSL_TLS;
    options.certificateFile = cert;
    options.keyFile = key;
    options.timeoutMs = 5000;
    ScriptedPeer relay(options);
    relay.SetQuiet(true);
    ASSERT_TRUE(relay.Listen()) << relay.Error();
    // The stream is a temporary, closed at the end of this statement, so the section is in the
    // file before GetSslTlsLibrary asks for it by name.
    std::ofstream(certificates().dir + "/vorn.ini", std::ios::app)
        << "[Relay]\nSslRelayHost=127.0.0.1\nSslRelayPort=" << relay.Port() << "\n";
    ResetSslTlsLibrary();
    SslTlsLibrary* ssl = GetSslTlsLibrary("Relay");
    ASSERT_NE(ssl, nullptr);
    char server[64] = "127.0.0.1";
    uint16_t port = 6000;
    ASSERT_TRUE(ThinTcpConnection::ApplySslNetworkInfo(ssl, server, sizeof server, &port, false));
    ASSERT_EQ(port, relay.Port());

    // The outcome of Accept is ignored, as the client is expected to turn the certificate down.
    std::jthread accepting([&relay] { relay.Accept(); });
    ThinTcpConnection connection;
    ASSERT_EQ(connection.UseSslTls(), VR_OK);
    // The capture spans only Open, so the log searched below holds nothing from the setup.
    testing::internal::CaptureStderr();
    EXPECT_EQ(connection.Open(server, port), VR_CONNECT_FAILED);
    const std::string log = testing::internal::GetCapturedStderr();
    accepting.join();
    // the later tests go without a relay
    ResetSslTlsLibrary();
    EXPECT_NE(log.find("SSL/TLS connection to 127.0.0.1 port " + std::to_string(relay.Port()) +
                       " refused: the server's certificate failed its check"),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find("port 443 "), std::string::npos) << log; // the relay port may start with 443
}

TEST(Connection, OpenFailures)
{
    ThinTcpConnection connection;
    uint16_t port = 0;
    {
        // a port that nobody listens on once the probe is gone
        ScriptedPeer probe({});
        probe.SetQuiet(true);
        ASSERT_TRUE(probe.Listen());
        // The port was free for the probe a moment ago, and closing the probe leaves it without a
        // listener.
        port = probe.Port();
    }
    EXPECT_EQ(connection.Open("127.0.0.1", port), VR_CONNECT_FAILED);
    EXPECT_EQ(connection.State(), uint32_t(TCP_CLOSED));
    // Names under .invalid are reserved and never resolve, which separates this result from a
    // refused connection.
    EXPECT_EQ(connection.Open("no-such-host.invalid", port), VR_HOST_NOT_FOUND);
    EXPECT_EQ(connection.Write(reinterpret_cast<const uint8_t*>("x"), 1), VR_NOT_CONNECTED);
    ThinTcpHeader header{};
    EXPECT_EQ(connection.ReadHeader(&header), VR_NOT_CONNECTED);
}

TEST(Connection, LibrariesByName)
{
    ThinTcpConnection hook;
    // a library without the hook's entry points
    EXPECT_EQ(hook.SetEncryption("vomsec", 0), VR_ENCRYPTION_SETUP_FAILED);
    EXPECT_EQ(hook.Mode(), uint32_t(MODE_NONE));
    EXPECT_EQ(hook.SetEncryption("vorntesthook", 0), VR_OK);
    EXPECT_EQ(hook.Mode(), uint32_t(MODE_HOOK));

    SslTlsLibrary* ssl = GetSslTlsLibrary(nullptr);
    ASSERT_NE(ssl, nullptr);
    EXPECT_EQ(ssl->port, 0);
    // No relay named: the port becomes the remembered one, the name stays. Start-up does not remember,
    // so its port becomes the TLS port; a redirection remembers its own.
    char server[64] = "appserver";
    uint16_t port = 6000;
    EXPECT_TRUE(ThinTcpConnection::ApplySslNetworkInfo(ssl, server, sizeof server, &port, false));
    EXPECT_EQ(port, 443);
    // The call before replaced the port, so it is set again to show that this time it survives.
    port = 6000;
    EXPECT_TRUE(ThinTcpConnection::ApplySslNetworkInfo(ssl, server, sizeof server, &port, true));
    EXPECT_EQ(port, 6000);
    EXPECT_STREQ(server, "appserver");
}

TEST(Connection, CloseFromAnotherThreadEndsAWaitingRead)
{
    PeerOptions options;
    options.timeoutMs = 5000;
    ScriptedPeer peer(options);
    peer.SetQuiet(true);
    ASSERT_TRUE(peer.Listen());
    // The peer accepts and then stays silent, so the read below has nothing to receive.
    std::thread server([&] { peer.Accept(); });
    ThinTcpConnection connection;
    ASSERT_EQ(connection.Open("127.0.0.1", peer.Port()), VR_OK);
    server.join();
    uint32_t result = 0;
    Event reading;
    std::thread reader([&] {
        ThinTcpHeader header{};
        // Signalled just before the read, so Close comes when the reader is about to wait or
        // already waiting.
        reading.cause();
        result = connection.ReadHeader(&header);
    });
    ASSERT_EQ(reading.wait(5000), VOS_WAIT_OBJECT_0);
    const auto start = std::chrono::steady_clock::now();
    connection.Close();
    reader.join();
    // lost while waiting; not connected in the rare case that Close came before the read began
    EXPECT_TRUE(result == VR_CONNECTION_LOST || result == VR_NOT_CONNECTED) << result;
    // Well below the peer's limit of 5000 ms, so a read that ended merely because the peer gave up
    // would fail here.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500));
}
