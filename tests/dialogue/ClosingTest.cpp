// The end of an application as the server sees it: the finalize request while the application still
// answers as running, then the sign-off, and the closing's log line only once.
#include "DialogueTestSupport.h"

#include <algorithm>
#include <string>
#include <thread>

#include "thintcp/ThinTcpConnection.h"
#include "peer/ServerRecords.h"

namespace {

const Bytes kTwoEmpty = {0, 0};

// Receives one message of the client and checks it is the single request of that command at depth 1.
bool expectRequest(ScriptedPeer& peer, uint8_t command, std::string* error)
{
    Bytes body;
    bool keepAlive = false;
    if (!peer.Receive(&body, &keepAlive)) {
        *error = peer.Error();
        return false;
    }
    const uint32_t length = body.size() >= 13 ? body[9] | body[10] << 8 | body[11] << 16 | uint32_t(body[12]) << 24 : 0;
    if (body.size() < 13 || body[0] != command || body[8] != 1 || length != body.size()) {
        *error = "expected request " + std::to_string(command) + ", got " + ToHex(body);
        return false;
    }
    return true;
}

size_t closedLines(const LogCapture& log)
{
    const std::vector<std::string> lines = log.lines();
    return size_t(std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("Application closed: Sales Orders") != std::string::npos;
    }));
}

} // namespace

TEST_F(DialogueTest, TheEndSendsFinalizeWhileRunningThenSignsOff)
{
    m_app->SetSignedOn(true);
    m_app->SetState(APP_STATE_RUNNING);
    std::vector<uint32_t> statesSeen;
    m_target->onRequest = [&] { statesSeen.push_back(m_app->GetState()); };
    std::string peerError;
    std::thread server([&] {
        if (!expectRequest(*m_peer, 6, &peerError))
            return;
        // The server's finalize calls on the application before it answers.
        m_peer->SendBody(ScriptedPeer::RequestRecord(60, 3, 1, kTargetId, kTwoEmpty));
        if (!m_peer->ExpectBody(Bytes{0, 1, 0, 0, 0, 0})) {
            peerError = m_peer->Error();
            return;
        }
        m_peer->SendBody(ServerReply(1));
        if (!expectRequest(*m_peer, 28, &peerError))
            return;
        m_peer->SendBody(ServerReply(1));
    });
    m_app->CloseApplication(true, true);
    EXPECT_EQ(m_app->GetState(), APP_STATE_ENDING);
    EXPECT_TRUE(m_app->IsClosing());
    m_app->Terminate(false);
    server.join();
    EXPECT_EQ(peerError, "");
    EXPECT_EQ(statesSeen, std::vector<uint32_t>{APP_STATE_RUNNING});
    EXPECT_FALSE(m_app->IsSignedOn());
    ASSERT_NE(m_app->GetConnection(), nullptr);
    // The server closes the session now; the client does not take that for a loss.
    EXPECT_TRUE(m_app->GetConnection()->Aborted());
    EXPECT_EQ(m_app->GetMessagesSent(), 3u); // 6, the nested reply and 28
}

TEST_F(DialogueTest, AnApplicationThatNeverSignedOnEndsWithoutARequest)
{
    m_app->CloseApplication(true, true);
    m_app->Terminate(false);
    EXPECT_EQ(m_app->GetMessagesSent(), 0u);
}

TEST_F(DialogueTest, ClosingWithoutTellingTheServerStillSignsOff)
{
    m_app->SetSignedOn(true);
    std::string peerError;
    std::thread server([&] {
        if (expectRequest(*m_peer, 28, &peerError))
            m_peer->SendBody(ServerReply(1));
    });
    m_app->CloseApplication(false, false);
    m_app->Terminate(false);
    server.join();
    EXPECT_EQ(peerError, "");
    EXPECT_EQ(m_app->GetMessagesSent(), 1u);
}

TEST_F(DialogueTest, AConnectionLostDuringFinalizeLeavesTheApplicationEnded)
{
    m_app->SetSignedOn(true);
    std::thread server([&] {
        std::string ignored;
        if (expectRequest(*m_peer, 6, &ignored))
            m_peer->Close();
    });
    m_app->CloseApplication(true, true);
    server.join();
    // The state of before the finalize is not put back over the end of the connection.
    EXPECT_EQ(m_app->GetState(), APP_STATE_ENDED);
}

TEST(Closing, ASecondCloseDoesNothingAndAQuietOneLogsNothing)
{
    for (const bool quiet : {false, true}) {
        SCOPED_TRACE(quiet ? "quiet" : "logged");
        LogCapture log;
        CApplication app("Orders", "Sales", 0);
        app.SetQuietClose(quiet);
        app.CloseApplication(false, true);
        app.SetState(APP_STATE_RUNNING);
        app.CloseApplication(false, true);
        EXPECT_EQ(closedLines(log), quiet ? 0u : 1u);
        // The second call changed nothing back.
        EXPECT_EQ(app.GetState(), APP_STATE_RUNNING);
        EXPECT_TRUE(app.IsClosing());
    }
}

TEST(Closing, AnEndedApplicationStaysEnded)
{
    CApplication app("Orders", "Sales", 0);
    app.SetState(APP_STATE_ENDED);
    app.CloseApplication(false, false);
    EXPECT_EQ(app.GetState(), APP_STATE_ENDED);
}
