// The stop hook: every listed application is ended, its read thread given up and its connection closed;
// an SSL/TLS connection is only marked, so that no other thread closes its session.
#include "applic/CApplication.h"
#include "vorn/CRunTime.h"
#include "applic/GlobalObjects.h"
#include "general/ProcessFlags.h"
#include "thintcp/ThinTcpConnection.h"
#include "vomos/CallBacks.h"
#include "vomos/ThreadManager.h"
#include "win32/Tls.h"
#include "RunTimeFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// Closes of the SSL/TLS session, with the thread that made them.
std::atomic<int> g_closesOnTestThread{0};
std::thread::id g_testThread;

TransportHandle recordingClose(TransportHandle handle)
{
    if (std::this_thread::get_id() == g_testThread)
        ++g_closesOnTestThread;
    return ThinTcpPlainTransport().close(handle);
}

// An application over one end of a socket pair, its read thread running; the other end is the peer's.
struct ConnectedApplication {
    CApplication* application = nullptr;
    ThinTcpConnection* connection = nullptr;
    int peer = -1;

    bool make(const char* name, bool sslTls)
    {
        int ends[2];
        if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0)
            return false;
        peer = ends[1];
        connection = new ThinTcpConnection();
        if (sslTls) {
            connection->SetEncryption("SSL_TLS", 0);
            ThinTcpTransport transport = ThinTcpPlainTransport();
            transport.close = recordingClose;
            connection->SetTransport(transport, 0);
        }
        connection->Attach(ends[0]);
        application = new CApplication(name, "S", 0);
        return application->GetServerConnection().Attach(connection, 1234, 1);
    }
    // True when the peer's end sees the connection closed within the time.
    bool peerSeesEnd(int timeoutMs) const
    {
        pollfd entry{peer, POLLIN, 0};
        if (poll(&entry, 1, timeoutMs) != 1)
            return false;
        char byte = 0;
        return recv(peer, &byte, 1, MSG_DONTWAIT) == 0;
    }
    bool readThreadEnds(int timeoutMs) const
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (application->GetServerConnection().IsReadThreadRunning()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }
    ~ConnectedApplication()
    {
        delete application;
        if (peer >= 0)
            close(peer);
    }
};

class StopHookTest : public RunTimeFixture {
protected:
    void SetUp() override
    {
        RunTimeFixture::SetUp();
        g_isThinClient = true;
        g_testThread = std::this_thread::get_id();
        g_closesOnTestThread = 0;
    }
    void TearDown() override
    {
        RunTimeFixture::TearDown();
        g_isThinClient = false;
    }
};

TEST_F(StopHookTest, EndsEveryApplicationAndClosesPlainConnectionsOnly)
{
    ConnectedApplication plain;
    ConnectedApplication secure;
    ASSERT_TRUE(plain.make("Plain", false));
    ASSERT_TRUE(secure.make("Secure", true));
    CApplication* unconnected = new CApplication("Unconnected", "S", 0);
    ASSERT_EQ(g_pRunTime->RegisterApplication(plain.application), 0u);
    ASSERT_EQ(g_pRunTime->RegisterApplication(secure.application), 0u);
    ASSERT_EQ(g_pRunTime->RegisterApplication(unconnected), 0u);
    ASSERT_TRUE(plain.application->GetServerConnection().IsReadThreadRunning());

    g_pRunTime->StopApplications();

    for (CApplication* application : {plain.application, secure.application, unconnected})
        EXPECT_EQ(application->GetState(), APP_STATE_ENDED) << application->GetName();
    EXPECT_FALSE(plain.application->GetServerConnection().IsReconnecting());

    // The plain connection is closed at once, by the stop itself.
    EXPECT_EQ(plain.connection->State(), uint32_t(TCP_CLOSED));
    EXPECT_TRUE(plain.connection->Aborted());
    EXPECT_TRUE(plain.peerSeesEnd(2000));
    EXPECT_TRUE(plain.readThreadEnds(3000));

    // The SSL/TLS one is marked: its read thread gives up, and nobody but its owner closes the session.
    EXPECT_TRUE(secure.connection->Aborted());
    EXPECT_TRUE(secure.readThreadEnds(3000));
    EXPECT_EQ(g_closesOnTestThread.load(), 0);
    EXPECT_FALSE(secure.peerSeesEnd(0));

    delete unconnected;
}

} // namespace
