// The middle-button auto-scroll indicator: started by a middle press over a window with an own scroll
// bar, its cursor and speeds from the mouse's place, its steps on the target's bars, and its end.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "WindowTestSupport.h"
#include "applic/CApplication.h"
#include "drawkit/GuiEventRecord.h"
#include "vomos/ThreadMessage.h"
#include "window/CMouseWheel.h"
#include "window/CWindowScrollBar.h"
#include "window/WindowGlobals.h"
#include "window/WindowMessages.h"
#include "window/WindowPeers.h"

namespace {

// A target that records the scroll requests the indicator makes.
class ScrollTarget : public TestWindow {
public:
    // Only records the request and does not call the base class, so the bar itself is not moved.
    // Later presses in the same test therefore start from the position that showBars set.
    int64_t OnScroll(int32_t bar, int32_t code, int32_t position, int32_t flag) override
    {
        scrolls.push_back(Scroll{bar, code, position, flag});
        return 0;
    }
    struct Scroll {
        int32_t bar;
        int32_t code;
        int32_t position;
        int32_t flag;
    };
    std::vector<Scroll> scrolls;
};

class Wheel : public ::testing::Test {
protected:
    // The target's corner at (100, 100) makes outermost and window coordinates differ, so mixing
    // them up would show in the expected places.
    void SetUp() override
    {
        app = new CApplication("Orders", "Sales", 0);
        CApplication::SetThreadApplication(app);
        target.SetApplication(app);
        place(target, nullptr, 100, 100, 300, 200);
    }
    // The mode ends while the target and the application still exist. The last mouse position is
    // global and outlives the fixture, so it is set back to 0x7FFFFFFF for the tests that follow.
    void TearDown() override
    {
        app->EndMouseWheelMode();
        ForgetWindow(&target);
        g_lastMouseScreenX.store(0x7FFFFFFF);
        g_lastMouseScreenY.store(0x7FFFFFFF);
        CApplication::SetThreadApplication(nullptr);
        delete app;
    }
    // Bar 0 is the horizontal one and bar 1 the vertical one. Both are written on each call, so a
    // bar left from an earlier row disappears: its upper limit of 0 leaves it no range. A shown
    // bar runs from 0 to 1000 and stands at 500.
    void showBars(bool horizontal, bool vertical)
    {
        for (int32_t bar : {0, 1}) {
            const bool on = bar == 0 ? horizontal : vertical;
            uint32_t info[SIW_COUNT] = {SIF_ALL, 0, on ? 1000u : 0u, 100, 100, 20, 500, 500};
            target.SetScrollInfo(bar, info, false);
        }
    }
    // The indicator of a middle press at an outermost point.
    CMouseWheel* pressMiddle(int32_t x, int32_t y)
    {
        g_lastMouseScreenX.store(x);
        g_lastMouseScreenY.store(y);
        // The message carries the point relative to the target, y in the high half and x in the
        // low half, so (200, 200) is sent as 100 and 100. Neither coordinate may be below 100, as
        // a negative x would spill into the half for y.
        target.WindowProc(WM_MBUTTONDOWN, MK_MBUTTON, ((y - 100) << 16) | (x - 100));
        // Null when the press started no indicator.
        return static_cast<CMouseWheel*>(app->GetInputState().GetMouseWheelWindow());
    }
    // An indicator must be running, since the pointer is used unchecked. OnSetCursor reads the new
    // mouse position and works out the cursor and both speeds.
    void moveTo(int32_t x, int32_t y)
    {
        g_lastMouseScreenX.store(x);
        g_lastMouseScreenY.store(y);
        static_cast<CMouseWheel*>(app->GetInputState().GetMouseWheelWindow())->OnSetCursor(1);
    }
    CApplication* app = nullptr;
    ScrollTarget target;
};

// The first press finds no bar and starts nothing. The second centres the indicator on the
// pointer, 16 pixels each way, so its corner is 200 - 16 = 184, and takes over the vertical bar's
// position of 500.
TEST_F(Wheel, MiddlePressStartsTheIndicatorOnlyOverAnOwnScrollBar)
{
    EXPECT_EQ(pressMiddle(200, 200), nullptr);
    showBars(false, true);
    CMouseWheel* wheel = pressMiddle(200, 200);
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->GetTarget(), &target);
    EXPECT_EQ(GetTrackingWindow(), wheel);
    EXPECT_EQ(wheel->GetLeft(), 184);
    EXPECT_EQ(wheel->GetTop(), 184);
    EXPECT_EQ(wheel->GetPositionY(), 500.0);
    // The press still reaches the window's own handler.
    ASSERT_EQ(target.mouse.size(), 2u);
    EXPECT_EQ(target.mouse[1].message, WM_MBUTTONDOWN);
}

// A speed is the distance past the indicator's edge: 150 - 184 = -34 to the left or above, 250 -
// 216 = 34 to the right or below. Both speeds are computed even when only one bar exists, but the
// cursor then follows that bar's direction alone. At x 216 with a horizontal bar the cursor
// already points right (50) while the speed is still 216 - 216 = 0.
TEST_F(Wheel, CursorAndSpeedsFollowTheMouseAroundTheIndicator)
{
    struct Case {
        bool horizontal;
        bool vertical;
        int32_t x;
        int32_t y;
        int32_t cursor;
        int32_t speedX;
        int32_t speedY;
    };
    // The indicator covers 184..215 in both directions around the centre (200, 200).
    const Case cases[] = {
        {true, true, 210, 205, 45, 0, 0},    // within 16 pixels: the base cursor, no speed
        {true, true, 200, 150, 49, 0, -34},  // above, within its width
        {true, true, 200, 240, 51, 0, 24},   // below
        {true, true, 150, 200, 48, -34, 0},  // left
        {true, true, 250, 200, 50, 34, 0},   // right
        {true, true, 150, 150, 52, -34, -34},
        {true, true, 150, 250, 53, -34, 34},
        {true, true, 250, 150, 54, 34, -34},
        {true, true, 250, 250, 55, 34, 34},
        {true, false, 150, 150, 48, -34, -34},
        {true, false, 205, 150, 46, 0, -34},
        {true, false, 216, 250, 50, 0, 34},
        {false, true, 150, 150, 49, -34, -34},
        {false, true, 150, 205, 47, -34, 0},
        {false, true, 150, 216, 51, -34, 0},
    };
    for (const Case& c : cases) {
        showBars(c.horizontal, c.vertical);
        ASSERT_NE(pressMiddle(200, 200), nullptr);
        moveTo(c.x, c.y);
        auto* wheel = static_cast<CMouseWheel*>(app->GetInputState().GetMouseWheelWindow());
        EXPECT_EQ(wheel->GetCursorId(), c.cursor) << c.x << "," << c.y << " " << c.horizontal << c.vertical;
        EXPECT_EQ(wheel->GetSpeedX(), c.speedX) << c.x << "," << c.y;
        EXPECT_EQ(wheel->GetSpeedY(), c.speedY) << c.x << "," << c.y;
        // The mode is ended so that the next row's press starts a new indicator with that row's
        // bars.
        app->EndMouseWheelMode();
    }
}

// The steps fit e to the power of (speed / 15 - 5): speed 75 gives 1, speed 150 gives e^5 =
// 148.41, and speed 1 gives about 0.0072. Steps this small show only because the indicator keeps
// its position as a fraction.
TEST_F(Wheel, EachTickStepsExponentiallyWithTheSpeedAndStaysInTheRange)
{
    showBars(false, true);
    struct Case {
        int32_t below;  // pixels below the indicator
        double step;
    };
    const Case cases[] = {{1, 0.0072}, {75, 1.0}, {150, 148.41}};
    for (const Case& c : cases) {
        CMouseWheel* wheel = pressMiddle(200, 200);
        ASSERT_NE(wheel, nullptr);
        moveTo(200, 216 + c.below);
        ASSERT_EQ(wheel->GetSpeedY(), c.below);
        wheel->OnTimer(1002);
        EXPECT_NEAR(wheel->GetPositionY() - 500.0, c.step, c.step * 0.01) << c.below;
        app->EndMouseWheelMode();
    }
    // However long the mouse stays away the position never leaves the bar's range.
    target.scrolls.clear();
    CMouseWheel* wheel = pressMiddle(200, 200);
    moveTo(200, 216 + 150);
    // Three steps of 148.41 reach about 945 and the fourth would pass 1000, so the remaining ticks
    // run at the limit. Each of the ten still sends its request to the target.
    for (int i = 0; i < 10; ++i)
        wheel->OnTimer(1002);
    EXPECT_EQ(wheel->GetPositionY(), 1000.0);
    ASSERT_EQ(target.scrolls.size(), 10u);
    EXPECT_EQ(target.scrolls.back().bar, 1);
    EXPECT_EQ(target.scrolls.back().code, 5);
    EXPECT_EQ(target.scrolls.back().position, 1000);
    // Without a horizontal bar nothing scrolls sideways.
    target.scrolls.clear();
    // The sideways speed is 400 - 216 = 184, while y 205 lies within the indicator and gives no
    // vertical speed. An empty record therefore shows that the missing bar stopped the scrolling.
    moveTo(400, 205);
    wheel->OnTimer(1002);
    EXPECT_NE(wheel->GetSpeedX(), 0);
    EXPECT_TRUE(target.scrolls.empty());
}

// PreTranslateMessage answers 1 for a message that ends the mode, and 0 for one that leaves it
// running. Releasing the middle button has to be among the latter, or the release after the
// starting press would end the mode at once, and mouse moves have to be because they steer the
// speed.
TEST_F(Wheel, APressOrAKeyEndsTheModeAndIsConsumed)
{
    showBars(true, true);
    struct Case {
        uint32_t message;
        bool ends;
    };
    const Case cases[] = {{WM_LBUTTONDOWN, true},  {WM_KEYDOWN, true},   {WM_MOUSEWHEEL, true},
                          {WM_NCMOUSEMOVE, true},  {WM_MOUSEMOVE, false}, {WM_MBUTTONUP, false},
                          {WM_KEYUP, false}};
    for (const Case& c : cases) {
        CMouseWheel* wheel = pressMiddle(200, 200);
        ASSERT_NE(wheel, nullptr);
        ThreadMessage message{};
        message.window = &target;
        message.message = c.message;
        EXPECT_EQ(app->PreTranslateMessage(message), c.ends ? 1 : 0) << c.message;
        EXPECT_EQ(app->GetInputState().GetMouseWheelWindow() == nullptr, c.ends) << c.message;
        // Needed for the rows whose message leaves the mode running, so that the next press starts
        // afresh.
        app->EndMouseWheelMode();
    }
}

// Uses a second target on the heap, so that it can be destroyed in the middle of the test. It lies
// at (0, 0), which makes the point (50, 50) the same in the message and in the global position.
// Afterwards neither the input state nor the tracking may still refer to the indicator.
TEST_F(Wheel, TheTargetGoingEndsTheMode)
{
    showBars(true, false);
    ScrollTarget* other = new ScrollTarget;
    other->SetApplication(app);
    place(*other, nullptr, 0, 0, 100, 100);
    uint32_t info[SIW_COUNT] = {SIF_ALL, 0, 1000, 100, 100, 20, 0, 0};
    other->SetScrollInfo(1, info, false);
    g_lastMouseScreenX.store(50);
    g_lastMouseScreenY.store(50);
    other->WindowProc(WM_MBUTTONDOWN, MK_MBUTTON, (50 << 16) | 50);
    ASSERT_NE(app->GetInputState().GetMouseWheelWindow(), nullptr);
    other->Destroy();
    EXPECT_EQ(app->GetInputState().GetMouseWheelWindow(), nullptr);
    EXPECT_EQ(GetTrackingWindow(), nullptr);
}

// The release arrives as method 211 on the target, not on the indicator, and must end both the
// mode and the mouse tracking.
TEST_F(Wheel, TheServersReleaseMouseEndsTheMode)
{
    showBars(true, true);
    ASSERT_NE(pressMiddle(200, 200), nullptr);
    EXPECT_EQ(target.CallMethod(211, nullptr, nullptr), 0u);
    EXPECT_EQ(app->GetInputState().GetMouseWheelWindow(), nullptr);
    EXPECT_EQ(GetTrackingWindow(), nullptr);
}

} // namespace
