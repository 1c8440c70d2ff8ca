// The SSL/TLS library against a TLS server of the test peer: the certificate checks, the setting that
// turns them off, and the relay named by a section.
#include "vomsec/VomSec.h"

#include "PeerTls.h"
#include "peer/TestCertificates.h"
#include "win32/Socket.h"

#include <gtest/gtest.h>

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
