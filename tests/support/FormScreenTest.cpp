/*
 * Keeps one form in static state for the screen tests. StartFormApp must run first; SetUp then
 * paints the form white for the coming test, OnCanvas draws on it in the event thread, and Shows
 * reads the result back from the screen.
 */
#include "support/FormScreenTest.h"

#include "support/Waiting.h"
#include "guiObjects/CCanvas.h"
#include "window/CWindow.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr int kWaitMs = 10000;

class PlainForm : public CWindow {
public:
    uint32_t GetType() const override { return 34; }
    int32_t GetPeerKind() const override { return 6; }
};

} // namespace

CWindow* FormScreenTest::s_form = nullptr;
int FormScreenTest::s_left = 0;
int FormScreenTest::s_top = 0;
int FormScreenTest::s_width = 0;
int FormScreenTest::s_height = 0;

void FormScreenTest::StartFormApp(const char* name, int left, int top, int width, int height)
{
    s_left = left;
    s_top = top;
    s_width = width;
    s_height = height;
    if (!StartScreenApp(name))
        return;
    // A Create that returns nonzero leaves s_form set but not shown, so SetUp checks the peer as
    // well as the pointer.
    OnEventThread([name] {
        s_form = new PlainForm;
        s_form->SetApplication(s_app);
        s_form->SetBackColor(kWhite);
        if (s_form->Create(0, name, WS_VISIBLE, s_left, s_top, s_width, s_height, nullptr) == 0)
            s_form->ShowWindow(5);
    });
}

void FormScreenTest::SetUp()
{
    ScreenTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_NE(s_form, nullptr);
    ASSERT_NE(s_form->GetPeer(), nullptr);
    // Every test starts on a white form, drawn past any paint of its own.
    OnCanvas([](CCanvas& canvas) { canvas.FillRect(Rect{0, 0, s_width, s_height}, kWhite); });
    // The pixel lies 3 inside the bottom right corner: for a 300 by 200 form at 100, 50 it is 397,
    // 247.
    ASSERT_TRUE(m_robot.waitForPixel(s_left + s_width - 3, s_top + s_height - 3, ScreenColor(kWhite), kWaitMs));
}

void FormScreenTest::OnCanvas(const std::function<void(CCanvas&)>& draw)
{
    OnEventThread([&draw] {
        CCanvas canvas(s_form);
        draw(canvas);
    });
}

// Takes x and y relative to the form and allows each channel to differ by m_tolerance.
bool FormScreenTest::Shows(int x, int y, uint32_t color)
{
    const int32_t rgb = ScreenColor(color);
    return WaitUntil([&] { return NearColor(m_robot.pixel(s_left + x, s_top + y), rgb, m_tolerance); }, 3000);
}
