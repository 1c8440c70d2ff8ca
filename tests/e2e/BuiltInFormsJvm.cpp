// The real vornpg's own forms on a display of its own: when the connection to the scripted server drops,
// the reconnect notice shows in red a third down the screen while the client tries again, and goes once
// the server has taken the session back.
#include "FormScreen.h"

namespace {

using namespace formscreen;

// The notice is at most 720 wide, centred, its top a third down the 1280 x 1024 screen.
constexpr int kNoticeLeft = (1280 - 720) / 2;
constexpr int kNoticeTop = 1024 / 3;
constexpr int kNoticeWidth = 720;
constexpr int kNoticeHeight = 60;

class BuiltInFormsOnScreen : public FormOnScreen {
protected:
    int RedPixels() const
    {
        int count = 0;
        for (int32_t p : m_display.capture(kNoticeLeft, kNoticeTop, kNoticeWidth, kNoticeHeight)) {
            const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            count += r > 180 && g < 80 && b < 80;
        }
        return count;
    }
};

TEST_F(BuiltInFormsOnScreen, DuringAReconnectTheNoticeShowsAndGoesWhenTheConnectionIsBack)
{
    // The orders form is up and the client idle, so that the lost connection is met on its event thread.
    ASSERT_TRUE(m_session->Start("AttemptReconnect=true\nReconnectTimeout=40\n"));
    const FormSpec form = ordersForm();
    ClientServing& serving = m_session->serving();
    ASSERT_TRUE(m_session->Send(CreateFormRequest(1, FormSession::kApplicationId, FormRecord(form)), 1));
    ASSERT_TRUE(m_session->Send(SetPropertyRequest(1, form.objectId, 62, BooleanValue(true)), 1));
    ASSERT_EQ(serving.Last(), ServerReply(1, 0)) << serving.Describe() << m_session->output();
    ASSERT_TRUE(m_session->peer().SendBody(ServerReply(1, 0)));
    ASSERT_TRUE(PlaceOf(form, &m_client));
    ASSERT_TRUE(ShowsPixel(m_client.x + kClientWidth - 3, m_client.y + kClientHeight - 3, kBackRgb));
    ASSERT_EQ(RedPixels(), 0);

    ScriptedPeer& peer = m_session->peer();
    peer.Drop();
    EXPECT_TRUE(m_display.waitFor([&] { return RedPixels() > 50; }, 15000)) << "no reconnect notice"
                                                                             << m_session->output();
    m_display.screenshot("BuiltInFormsOnScreen.ReconnectNotice.png");

    ReconnectAnswer answer;
    ASSERT_TRUE(peer.AcceptReconnect(answer)) << peer.Error() << m_session->output();
    // "reconnected successfully" for a second, then the notice goes and the form is there as before.
    EXPECT_TRUE(m_display.waitFor([&] { return RedPixels() == 0; }, 10000)) << "the notice stayed";
    EXPECT_TRUE(ShowsPixel(m_client.x + kClientWidth - 3, m_client.y + kClientHeight - 3, kBackRgb));
    EXPECT_NE(m_session->output().find("Client reconnected successfully"), std::string::npos)
        << m_session->output();
}

} // namespace
