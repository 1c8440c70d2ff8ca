// Bubble help without a display: how long a bubble stays and where it goes at the mouse, and the
// application's target, pending mark and bubble as the mouse rests, moves on, and the modes end them.
#include <gtest/gtest.h>

#include <string>

#include "WindowTestSupport.h"
#include "applic/CApplication.h"
#include "general/DskParamOps.h"
#include "window/CBubble.h"
#include "window/WindowPeers.h"

namespace {

// Checks two static calculations of the bubble directly and then drives the application's bubble
// state through three registered windows. No real time passes: UpdateBubbleHelp makes a window the
// pending target, and a direct OnTimer(1001) on that window stands for the end of the wait and
// creates the bubble. The fixture's application is also the thread's application and has to be
// marked active before a target can become pending. Tests that loop over cases clear the pending
// target or bubble after each row, because all rows share that one application.
constexpr uint32_t kPropertyBubbleHelp = 4;

// At 31 characters both base times grow by 310, which is ten for each character of the whole text
// and not just for the one past thirty. The base time does not scale the extra.
TEST(Bubble, TheDisplayTimeGrowsWithTextsLongerThanThirtyCharacters)
{
    const std::string thirty(30, 'x');
    const std::string longer(31, 'x');
    EXPECT_EQ(CBubble::DisplayTime(thirty.c_str(), 5000), 5000u);
    EXPECT_EQ(CBubble::DisplayTime(longer.c_str(), 5000), 5310u);
    EXPECT_EQ(CBubble::DisplayTime(longer.c_str(), 3000), 3310u);
    EXPECT_EQ(CBubble::DisplayTime("", 3000), 3000u);
}

// The offset is six tenths of the cursor size 32, cut to 19. A pointer at y 200 gives a top of
// 219. At y 980 the bubble would pass 1000, so its bottom goes to 980 - 19 = 961. At x 1250 a
// width of 80 would reach 1330, so the left edge moves back to 1200. With height 700 at y 600 the
// place above would start at -119, so the top stops at 0 and the bottom stays at 581.
TEST(Bubble, BubbleHelpGoesBelowThePointerUnlessTheWorkAreaEnds)
{
    const Rect work{0, 0, 1280, 1000};
    struct Case {
        const char* what;
        int32_t x, y, width, height;
        Rect placed;
    } cases[] = {
        {"below by six tenths of the cursor", 100, 200, 80, 20, {100, 219, 180, 239}},
        {"above near the bottom", 100, 980, 80, 20, {100, 941, 180, 961}},
        {"far from the bottom it stays below", 100, 490, 80, 20, {100, 509, 180, 529}},
        {"kept inside the right edge", 1250, 200, 80, 20, {1200, 219, 1280, 239}},
        {"shrunk where it would rise above the top", 100, 600, 80, 700, {100, 0, 180, 581}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Rect r = CBubble::PlaceAtMouse(c.x, c.y, c.width, c.height, work, 32);
        EXPECT_EQ(r, c.placed);
    }
}

class BubbleHelp : public ::testing::Test {
public:
    void SetUp() override
    {
        app = new CApplication("Orders", "Sales", 0);
        CApplication::SetThreadApplication(app);
        app->GetInputState().SetAppActive(true);
        for (TestWindow* w : {&control, &other, &plain}) {
            w->SetApplication(app);
            app->RegisterObject(w);
        }
        place(control, nullptr, 100, 100, 80, 20);
        place(other, nullptr, 200, 100, 80, 20);
        place(plain, nullptr, 300, 100, 80, 20);
        setText(control, "  Saves the order");
        setText(other, "Prints it");
    }
    // The bubble is cancelled while its windows are still registered. The windows are fixture
    // members and are destroyed after the application is deleted, so they are detached from it
    // here first.
    void TearDown() override
    {
        app->GetBubbleHelp().Cancel();
        for (TestWindow* w : {&control, &other, &plain}) {
            ForgetWindow(w);
            app->UnregisterObject(w);
        }
        CApplication::SetThreadApplication(nullptr);
        delete app;
    }
    // Static, so that the lambdas without captures in the case table can call it. The text is
    // copied because the parameter takes a writable buffer, and the copy lives until SetProperty
    // has returned.
    static void setText(TestWindow& window, const char* text)
    {
        std::string copy(text);
        DskParam value{};
        MakeParamText(&value, copy.data());
        ASSERT_EQ(window.SetProperty(kPropertyBubbleHelp, &value), 0u);
    }
    // Null while no bubble exists, since the cast keeps a null pointer null.
    CBubble* bubble() const { return static_cast<CBubble*>(app->GetBubbleHelp().GetBubbleWindow()); }

    CApplication* app = nullptr;
    // The windows are public because the tests are derived classes that name them through member
    // pointers and through a BubbleHelp reference, which protected access would not allow.
    TestWindow control;
    TestWindow other;
    TestWindow plain;
};

TEST_F(BubbleHelp, RestingOnAWindowWithATextMakesItThePendingTarget)
{
    struct Case {
        const char* what;
        bool active;
        bool contextHelp;
        bool enabled;
        TestWindow BubbleHelp::*window;
        bool pending;
    } cases[] = {
        {"a window with a text", true, false, true, &BubbleHelp::control, true},
        {"a window without one", true, false, true, &BubbleHelp::plain, false},
        {"another application is active", false, false, true, &BubbleHelp::control, false},
        {"context help", true, true, true, &BubbleHelp::control, false},
        {"bubble help switched off", true, false, false, &BubbleHelp::control, false},
    };
    // Every row sets all three conditions anew, so a mode switched by one row cannot decide the
    // next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app->GetInputState().SetAppActive(c.active);
        app->SetContextHelp(c.contextHelp);
        DskParam on{};
        MakeParamBoolean(&on, c.enabled);
        ASSERT_EQ(app->ProcessRequest(204, 0, &on, nullptr), 0u);
        TestWindow& window = this->*c.window;
        app->UpdateBubbleHelp(&window);
        EXPECT_EQ(app->GetBubbleHelp().IsPending(), c.pending);
        EXPECT_EQ(app->GetBubbleHelp().GetTarget(), c.pending ? &window : nullptr);
        // Passing no window drops the pending target, so the next row starts without one.
        app->UpdateBubbleHelp(nullptr);
        EXPECT_FALSE(app->GetBubbleHelp().IsPending());
    }
    app->SetContextHelp(false);
}

TEST_F(BubbleHelp, TheTimerShowsTheTextAndMovingOnClosesTheBubble)
{
    app->UpdateBubbleHelp(&control);
    control.OnTimer(1001);
    ASSERT_NE(bubble(), nullptr);
    EXPECT_TRUE(app->GetBubbleHelp().IsShown());
    EXPECT_FALSE(app->GetBubbleHelp().IsPending());
    // The property was set with two leading blanks, and the bubble shows the text without them.
    EXPECT_STREQ(bubble()->GetBubbleText(), "Saves the order");
    EXPECT_EQ(bubble()->GetOwner(), &control);
    EXPECT_EQ(bubble()->GetType(), 37u);
    EXPECT_STREQ(bubble()->GetName(), "-bubble-");
    // Resting on the same window keeps the bubble; a stale tick of another window shows nothing.
    app->UpdateBubbleHelp(&control);
    EXPECT_NE(bubble(), nullptr);
    // The tick comes from a window that is not the current target, so the bubble must keep its
    // owner.
    other.OnTimer(1001);
    EXPECT_EQ(bubble()->GetOwner(), &control);
    // The next window: the bubble goes and the next one waits for its own timer.
    app->UpdateBubbleHelp(&other);
    EXPECT_EQ(bubble(), nullptr);
    EXPECT_TRUE(app->GetBubbleHelp().IsPending());
    EXPECT_EQ(app->GetBubbleHelp().GetTarget(), &other);
    other.OnTimer(1001);
    ASSERT_NE(bubble(), nullptr);
    EXPECT_STREQ(bubble()->GetBubbleText(), "Prints it");
}

TEST_F(BubbleHelp, TheModesAndTheWindowsEndEndTheBubble)
{
    struct Case {
        const char* what;
        void (*end)(BubbleHelp& test);
    } cases[] = {
        {"the auto-scroll mode ends", [](BubbleHelp& t) { t.app->EndMouseWheelMode(); }},
        {"the target goes", [](BubbleHelp& t) { t.app->ForgetInputWindow(&t.control); }},
        {"a new text for the target", [](BubbleHelp& t) { setText(t.control, "Saves it again"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app->UpdateBubbleHelp(&control);
        control.OnTimer(1001);
        ASSERT_NE(bubble(), nullptr);
        c.end(*this);
        EXPECT_EQ(bubble(), nullptr);
        EXPECT_FALSE(app->GetBubbleHelp().IsShown());
        // The row with a new text closes the bubble but leaves the target pending again, so the
        // wait is cancelled before the next row.
        app->GetBubbleHelp().Cancel();
    }
    // A new text starts the wait for the bubble again at once.
    app->UpdateBubbleHelp(&control);
    control.OnTimer(1001);
    setText(control, "Saves it again");
    EXPECT_TRUE(app->GetBubbleHelp().IsPending());
    EXPECT_EQ(app->GetBubbleHelp().GetTarget(), &control);
}

} // namespace
