// The end of an application as the server sees it: the finalize request while the application still
// answers as running, then the sign-off, and the closing's log line only once.
#include "support/DialogueTestSupport.h"

#include <algorithm>
#include <string>

#include "thintcp/ThinTcpConnection.h"
#include "peer/ServerRecords.h"

namespace {

const Bytes kTwoEmpty = {0, 0};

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
    Script([this] {
        if (!ReceiveRequest(6))
            return false;
        // The server's finalize calls on the application before it answers.
        m_peer->SendBody(ScriptedPeer::RequestRecord(60, 3, 1, kTargetId, kTwoEmpty));
        if (!m_peer->ExpectBody(Bytes{0, 1, 0, 0, 0, 0}))
            return false;
        return m_peer->SendBody(ServerReply(1)) && ReceiveRequest(28) && m_peer->SendBody(ServerReply(1));
    });
    m_app->CloseApplication(true, true);
    EXPECT_EQ(m_app->GetState(), APP_STATE_ENDING);
    EXPECT_TRUE(m_app->IsClosing());
    m_app->Terminate(false);
    EXPECT_TRUE(ScriptPassed());
    EXPECT_EQ(statesSeen, std::vector<uint32_t>{APP_STATE_RUNNING});
    EXPECT_FALSE(m_app->IsSignedOn());
    ASSERT_NE(m_app->GetServerConnection().GetTransport(), nullptr);
    // The server closes the session now; the client does not take that for a loss.
    EXPECT_TRUE(m_app->GetServerConnection().GetTransport()->Aborted());
    EXPECT_EQ(m_app->GetServerConnection().GetMessagesSent(), 3u); // 6, the nested reply and 28
}

TEST_F(DialogueTest, AnApplicationThatNeverSignedOnEndsWithoutARequest)
{
    m_app->CloseApplication(true, true);
    m_app->Terminate(false);
    EXPECT_EQ(m_app->GetServerConnection().GetMessagesSent(), 0u);
}

TEST_F(DialogueTest, ClosingWithoutTellingTheServerStillSignsOff)
{
    m_app->SetSignedOn(true);
    Script([this] { return ReceiveRequest(28) && m_peer->SendBody(ServerReply(1)); });
    m_app->CloseApplication(false, false);
    m_app->Terminate(false);
    EXPECT_TRUE(ScriptPassed());
    EXPECT_EQ(m_app->GetServerConnection().GetMessagesSent(), 1u);
}

TEST_F(DialogueTest, AConnectionLostDuringFinalizeLeavesTheApplicationEnded)
{
    m_app->SetSignedOn(true);
    Script([this] {
        if (!ReceiveRequest(6))
            return false;
        m_peer->Close();
        return true;
    });
    m_app->CloseApplication(true, true);
    EXPECT_TRUE(ScriptPassed());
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
