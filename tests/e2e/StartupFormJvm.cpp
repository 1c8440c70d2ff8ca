// The real vornpg shows its start-up form while it connects and signs on, against the scripted server:
// the splash picture is on the screen while the run request waits, and it is gone once the server's
// first form shows and the run is answered; the spinner turns meanwhile.
#include "FormScreen.h"

namespace {

using namespace formscreen;

// The splash picture is centred on the 1280 x 1024 screen; the form of these tests lies top left.
constexpr int kScreenCentreX = 640;
constexpr int kScreenCentreY = 512;
// The built-in spinner plays at (178, 107) of the 500 x 310 splash, centred on the screen.
constexpr int kSpinnerX = kScreenCentreX - 250 + 178;
constexpr int kSpinnerY = kScreenCentreY - 155 + 107;
constexpr int kSpinnerSide = 24;

TEST_F(FormOnScreen, TheStartupFormShowsDuringSignOnWithATurningSpinnerAndGoesWhenTheFirstFormShows)
{
    const int32_t root = m_display.pixel(1275, 1019);
    ASSERT_TRUE(m_session->Start());
    EXPECT_TRUE(Shows([&] { return m_display.pixel(kScreenCentreX, kScreenCentreY) != root; }))
        << "no start-up form while the run waits";
    // The splash is several colours, not one flat window.
    const std::vector<int32_t> splash = m_display.capture(kScreenCentreX - 200, kScreenCentreY - 100, 400, 200);
    int differing = 0;
    for (int32_t p : splash)
        differing += p != splash.front();
    EXPECT_GT(differing, 1000);
    m_display.screenshot("StartupForm.SignOn.png");

    // The spinner turns: its place shows another frame a little later.
    const std::vector<int32_t> first = m_display.capture(kSpinnerX, kSpinnerY, kSpinnerSide, kSpinnerSide);
    int firstDiffering = 0;
    for (int32_t p : first)
        firstDiffering += p != first.front();
    EXPECT_GT(firstDiffering, 20) << "no spinner at its place";
    EXPECT_TRUE(Shows([&] { return m_display.capture(kSpinnerX, kSpinnerY, kSpinnerSide, kSpinnerSide) != first; }))
        << "the spinner does not turn";
    m_display.screenshot("StartupForm.Spinner.png");

    const FormSpec form = ordersForm();
    ClientServing& serving = m_session->serving();
    ASSERT_TRUE(m_session->Send(CreateFormRequest(1, FormSession::kApplicationId, FormRecord(form)), 1));
    ASSERT_EQ(serving.Last(), ServerReply(1, 0)) << serving.Describe() << m_session->output();
    ASSERT_TRUE(m_session->Send(SetPropertyRequest(1, form.objectId, 62, BooleanValue(true)), 1));
    ASSERT_TRUE(m_session->peer().SendBody(ServerReply(1, 0)));
    EXPECT_TRUE(Shows([&] { return m_display.pixel(kScreenCentreX, kScreenCentreY) == root; }))
        << "the start-up form stayed after the first form showed";
    m_display.screenshot("StartupForm.FirstForm.png");
}

} // namespace
