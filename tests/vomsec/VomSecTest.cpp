// The SSL/TLS library against a TLS server of the test peer: the certificate checks, the setting that
// turns them off, and the relay named by a section; against the openssl tool's server, the suites the
// client takes.
#include "vomsec/VomSec.h"

#include "PeerTls.h"
#include "peer/TestCertificates.h"
#include "win32/Socket.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

TestCertificates& certificates()
{
    return RunCertificates([](const TestCertificates& c) {
        return "[SystemStore]\n"
               "[NoCheck]\nSslVerifyServer=false\n"
               "[BadCaFile]\nSslCaFile=" +
               c.dir +
               "/missing.pem\n"
               "[Relay]\nSslRelayHost=relay.example\nSslRelayPort=8443\n";
    });
}

// Connects a client session of the library to a TLS server thread; answers the session (0: refused).
// configuredPort: the port the client says it was configured with (0: the one connected to, which
// goes to listening).
intptr_t connectTo(const char* section, const char* host, bool* serverAccepted, uint16_t configuredPort = 0,
                   uint16_t* listening = nullptr)
{
    SOCKET listener = SocketCreateTcp();
    EXPECT_EQ(SocketListenLoopback(listener, 0), 0);
    uint32_t address = 0;
    uint16_t port = 0;
    SocketLocalAddress(listener, &address, &port);
    if (listening)
        *listening = port;
    void* serverSession = nullptr;
    SOCKET accepted = INVALID_SOCKET;
    std::thread server([&] {
        if (SocketWaitReadable(listener, 10) != 0)
            return;
        accepted = SocketAccept(listener);
        std::string error;
        serverSession = PeerTlsAccept(accepted, certificates().cert, certificates().key, &error);
        if (serverSession) {
            const char reply[] = "pong";
            PeerTlsTransport().send(reinterpret_cast<TransportHandle>(serverSession), reply, 4);
        }
    });
    SOCKET client = SocketCreateTcp();
    EXPECT_EQ(SocketConnect(client, address, port), 0);
    const intptr_t session = sslClientConnect(client, section, host, configuredPort ? configuredPort : port);
    if (!session)
        SocketShutdownBoth(client); // lets a server waiting in its hand-shake go
    server.join();
    *serverAccepted = serverSession != nullptr;
    if (session) {
        char got[8] = {};
        EXPECT_EQ(sslDataPresent(session, 5), 0);
        EXPECT_EQ(sslNetRecv(session, got, 4), 4);
        EXPECT_STREQ(got, "pong");
        sslNetClose(session);
    }
    if (serverSession)
        PeerTlsTransport().close(reinterpret_cast<TransportHandle>(serverSession));
    closesocket(client);
    if (accepted != INVALID_SOCKET)
        closesocket(accepted);
    closesocket(listener);
    return session;
}

// The openssl tool's TLS server with the given protocol and suite options on a loopback port of its own,
// for one connection; it goes after that connection, or after its time-out.
struct OpensslServer {
    FILE* out = nullptr;
    uint16_t port = 0;

    explicit OpensslServer(const std::string& options)
    {
        const std::string command = "timeout 20 openssl s_server -www -naccept 1 -accept 127.0.0.1:0 -cert " +
                                    certificates().cert + " -key " + certificates().key + " " + options +
                                    " </dev/null 2>&1";
        out = popen(command.c_str(), "r");
        char line[512];
        unsigned value = 0;
        while (out && !value && std::fgets(line, sizeof line, out))
            std::sscanf(line, "ACCEPT 127.0.0.1:%u", &value);
        port = uint16_t(value);
    }
    ~OpensslServer()
    {
        if (out)
            pclose(out);
    }
};

} // namespace

TEST(VomSec, ChecksTheChainAndTheHostName)
{
    ASSERT_TRUE(certificates().made) << "the openssl tool could not make the test certificates";
    bool accepted = false;
    testing::internal::CaptureStderr();
    EXPECT_NE(connectTo("VornThinClient", "localhost", &accepted), 0);
    EXPECT_TRUE(accepted);
    EXPECT_EQ(connectTo("VornThinClient", "otherhost", &accepted), 0);
    EXPECT_EQ(connectTo("SystemStore", "localhost", &accepted), 0); // the test CA is not in the system store
    EXPECT_EQ(connectTo("BadCaFile", "localhost", &accepted), 0);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("refused: the server's certificate failed its check (hostname mismatch)"), std::string::npos) << log;
    EXPECT_NE(log.find("refused: the server's certificate failed its check (unable to get local issuer certificate)"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("missing.pem\" cannot be read"), std::string::npos) << log;
}

// Through a relay the client passes the configured port (443 without one of its own) while the socket
// went to the relay's: the lines name the port actually used.
TEST(VomSec, ARefusalNamesThePortTheConnectionWentTo)
{
    ASSERT_TRUE(certificates().made);
    bool accepted = false;
    uint16_t port = 0;
    testing::internal::CaptureStderr();
    EXPECT_EQ(connectTo("VornThinClient", "otherhost", &accepted, 443, &port), 0);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("SSL/TLS connection to otherhost port " + std::to_string(port) +
                       " refused: the server's certificate failed its check (hostname mismatch)"),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find("port 443 "), std::string::npos) << log; // the relay port may start with 443
}

TEST(VomSec, CheckTurnedOffWarnsOnEveryConnection)
{
    ASSERT_TRUE(certificates().made);
    bool accepted = false;
    testing::internal::CaptureStderr();
    EXPECT_NE(connectTo("NoCheck", "otherhost", &accepted), 0);
    EXPECT_NE(connectTo("NoCheck", "otherhost", &accepted), 0);
    const std::string log = testing::internal::GetCapturedStderr();
    const std::string warning = "Warning: SSL/TLS server certificate verification is turned off";
    const size_t first = log.find(warning);
    ASSERT_NE(first, std::string::npos) << log;
    EXPECT_NE(log.find(warning, first + 1), std::string::npos) << log;
}

TEST(VomSec, NetworkInfoNamesTheRelay)
{
    ASSERT_TRUE(certificates().made);
    uint16_t port = 1, remembered = 443;
    char* host = sslGetNetworkInfo("Relay", &port, &remembered);
    ASSERT_NE(host, nullptr);
    EXPECT_STREQ(host, "relay.example");
    EXPECT_EQ(port, 8443);
    std::free(host);
    EXPECT_EQ(sslGetNetworkInfo("VornThinClient", &port, &remembered), nullptr);
    EXPECT_EQ(port, 0);
    EXPECT_EQ(remembered, 443);
}

TEST(VomSec, WritingToAServerThatHasGoneFailsInsteadOfEndingTheProcess)
{
    ASSERT_TRUE(certificates().made);
    SOCKET listener = SocketCreateTcp();
    ASSERT_EQ(SocketListenLoopback(listener, 0), 0);
    uint32_t address = 0;
    uint16_t port = 0;
    SocketLocalAddress(listener, &address, &port);
    std::thread server([&] {
        if (SocketWaitReadable(listener, 10) != 0)
            return;
        SOCKET accepted = SocketAccept(listener);
        std::string error;
        void* session = PeerTlsAccept(accepted, certificates().cert, certificates().key, &error);
        // The server goes without a word: the client's next writes meet a reset connection.
        SocketShutdownBoth(accepted);
        closesocket(accepted);
        if (session)
            PeerTlsTransport().close(reinterpret_cast<TransportHandle>(session));
    });
    SOCKET client = SocketCreateTcp();
    ASSERT_EQ(SocketConnect(client, address, port), 0);
    const intptr_t session = sslClientConnect(client, "VornThinClient", "localhost", port);
    server.join();
    ASSERT_NE(session, 0);
    static char block[16384];
    int answer = 1;
    for (int i = 0; i < 200 && answer > 0; ++i)
        answer = sslNetSend(session, block, sizeof block);
    EXPECT_LT(answer, 0);
    sslNetClose(session);
    closesocket(client);
    closesocket(listener);
}

// TLS 1.3, and TLS 1.2 only with ephemeral key exchange and authenticated encryption: a server that has
// nothing else is refused, and the line names why.
TEST(VomSec, TakesOnlySuitesWithForwardSecrecyAndAuthenticatedEncryption)
{
    ASSERT_TRUE(certificates().made);
    struct Case {
        const char* options;
        const char* logged; // null: refused
    };
    const Case cases[] = {
        {"-tls1_2 -cipher AES128-SHA", nullptr},
        {"-tls1_2 -cipher AES128-GCM-SHA256", nullptr},   // RSA key transport
        {"-tls1_2 -cipher ECDHE-RSA-AES128-SHA", nullptr}, // CBC with SHA-1
        {"-tls1_2 -cipher DHE-RSA-AES128-GCM-SHA256", nullptr},
        {"-tls1_2 -cipher ECDHE-RSA-AES128-GCM-SHA256", "TLSv1.2, ECDHE-RSA-AES128-GCM-SHA256"},
        {"-tls1_2 -cipher ECDHE-RSA-CHACHA20-POLY1305", "TLSv1.2, ECDHE-RSA-CHACHA20-POLY1305"},
        {"-tls1_3", "TLSv1.3, TLS_"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        OpensslServer server(c.options);
        ASSERT_NE(server.port, 0) << "the openssl tool's server did not start";
        SOCKET client = SocketCreateTcp();
        uint32_t loopback = 0;
        ASSERT_TRUE(SocketParseDotted("127.0.0.1", &loopback));
        ASSERT_EQ(SocketConnect(client, loopback, server.port), 0);
        testing::internal::CaptureStderr();
        const intptr_t session = sslClientConnect(client, "VornThinClient", "127.0.0.1", server.port);
        const std::string log = testing::internal::GetCapturedStderr();
        const std::string prefix = "SSL/TLS connection to 127.0.0.1 port " + std::to_string(server.port);
        if (c.logged) {
            EXPECT_NE(session, 0) << log;
            EXPECT_NE(log.find(prefix + ": " + c.logged), std::string::npos) << log;
        } else {
            EXPECT_EQ(session, 0);
            EXPECT_NE(log.find(prefix + " refused: the hand-shake failed, no shared cipher"), std::string::npos) << log;
        }
        if (session)
            sslNetClose(session);
        closesocket(client);
    }
}
