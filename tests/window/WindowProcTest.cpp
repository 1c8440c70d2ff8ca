// The message dispatch: its nesting rules on the application's stack and its message treatments.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "support/AppTestSupport.h"
#include "WindowTestSupport.h"
#include "applic/CApplication.h"
#include "window/WindowGlobals.h"
#include "window/WindowMessages.h"
#include "window/WindowPeers.h"

namespace {

// Sends one more paint from inside each paint, down to a depth.
class NestingWindow : public TestWindow {
public:
    void OnPaint(CCanvas*) override
    {
        ++paints;
        nest(WM_PAINT);
    }
    // Messages without a handler of their own nest as new distinct messages.
    int64_t DefaultProc(uint32_t, uint64_t, int64_t) override
    {
        ++others;
        // The number grows with each call, so no two nested messages are identical and the limit
        // on identical ones stays out of play.
        nest(nextMessage++);
        return 0;
    }
    void nest(uint32_t message)
    {
        // The depth starts at 1 for the message the test itself sends and never goes down, so a
        // limit of 8 means that one and seven nested ones. With the initial limit of 0 nothing
        // nests.
        if (depth >= limit)
            return;
        ++depth;
        WindowProc(message, 0, 0);
    }
    int depth = 1;
    int limit = 0;
    int others = 0;
    uint32_t nextMessage = 0x5001;
};

class Dispatch : public ::testing::Test {
protected:
    void SetUp() override
    {
        app = new CApplication("Orders", "Sales", 0);
        window.SetApplication(app);
        CApplication::SetThreadApplication(app);
        place(window, nullptr, 0, 0, 100, 100);
    }
    void TearDown() override
    {
        ForgetWindow(&window);
        CApplication::SetThreadApplication(nullptr);
        delete app;
    }
    CApplication* app = nullptr;
    NestingWindow window;
};

TEST_F(Dispatch, EighthNestedIdenticalMessageIsNotHandled)
{
    window.limit = 8;
    EXPECT_EQ(window.WindowProc(WM_PAINT, 0, 0), 0);
    // The seventh paint still sends the eighth message, but that one does not reach OnPaint, so
    // the count stops at 7.
    EXPECT_EQ(window.paints, 7);
    // The refused message must leave the stack balanced too.
    EXPECT_EQ(app->GetMessageCount(), 0);
}

TEST_F(Dispatch, DifferentWindowsNeverCountAgainstEachOther)
{
    NestingWindow other;
    other.SetApplication(app);
    // Seven entries are enough: if they counted for this window as well, its first paint would be
    // the eighth and would be refused.
    for (int i = 0; i < 7; ++i)
        app->PushMessage(&other, WM_PAINT, 0, 0);
    window.WindowProc(WM_PAINT, 0, 0);
    EXPECT_EQ(window.paints, 1);
    // Entries pushed by hand have no dispatch to remove them, so they are taken off before the
    // other window goes out of scope.
    for (int i = 0; i < 7; ++i)
        app->PopMessage();
}

TEST_F(Dispatch, DepthThirtyReportsOnceAndNothingIsWrittenPastTheStack)
{
    LogCapture log;
    // Distinct messages so that the identical-message limit never applies; deeper than the stack's room.
    window.limit = 50;
    window.WindowProc(0x5000, 0, 0);
    // All messages are still handled beyond the reported depth: 0x5000 and 49 nested ones make 50.
    EXPECT_EQ(window.others, 50);
    int reports = 0;
    for (const std::string& line : log.lines())
        reports += line.find("14113") != std::string::npos ? 1 : 0;
    // The nesting goes on to 50 after the report, so the deeper levels must not report again.
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(app->GetState(), APP_STATE_ENDING);
    EXPECT_EQ(app->GetMessageCount(), 0);
}

TEST_F(Dispatch, KeyDownZeroedByTheHandlerAnswersTwo)
{
    window.zeroKeys = true;
    EXPECT_EQ(window.WindowProc(WM_KEYDOWN, 65, 0), 2);
    window.zeroKeys = false;
    EXPECT_EQ(window.WindowProc(WM_KEYDOWN, 65, 0), 0);
    // An auto-repeated Ctrl never reaches the handler.
    window.WindowProc(WM_KEYDOWN, 17, int64_t{1} << 30);
    // Both entries come from the two sends of key 65. Bit 30 of lParam, set in the third send,
    // marks a key that was already down.
    EXPECT_EQ(window.keys.size(), 2u);
}

TEST_F(Dispatch, GetTextCopiesAtMostTheBuffer)
{
    window.storesCaption = true;
    window.SetText("Hello");
    char buffer[8];
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(window.WindowProc(WM_GETTEXT, 5, reinterpret_cast<int64_t>(buffer)), 5);
    // The five letters fill the given room and no terminator follows: the sixth byte is still the
    // fill character.
    EXPECT_EQ(std::memcmp(buffer, "Hellox", 6), 0);
    window.SetText("Hi");
    EXPECT_EQ(window.WindowProc(WM_GETTEXT, 5, reinterpret_cast<int64_t>(buffer)), 2);
    // The buffer still held "Hello", so this comparison passes only if a terminator was written
    // after the shorter text.
    EXPECT_STREQ(buffer, "Hi");
    EXPECT_EQ(window.WindowProc(WM_GETTEXTLENGTH, 0, 0), 2);
}

TEST_F(Dispatch, CloseOnAControlAndQueryNewPaletteAnswerZero)
{
    EXPECT_EQ(window.WindowProc(WM_CLOSE, 0, 0), 0);
    EXPECT_EQ(window.WindowProc(WM_QUERYNEWPALETTE, 0, 0), 0);
    // Neither message falls through to the default procedure, which would have counted it.
    EXPECT_EQ(window.others, 0);
}

TEST_F(Dispatch, WheelNotchesBecomeScrollCodes)
{
    struct Case {
        int32_t lines;
        int32_t delta;
        uint64_t code;
        int32_t count;
    };
    // With a line setting of 3, one notch of 120 gives a line code, 0 up or 1 down, with count 3.
    // The setting -1 means whole pages: codes 2 and 3 with count 1.
    const Case cases[] = {{3, 120, 0, 3}, {3, -120, 1, 3}, {-1, 120, 2, 1}, {-1, -120, 3, 1}};
    for (const Case& c : cases) {
        g_wheelScrollLines.store(c.lines);
        window.wheel.clear();
        // The delta sits in the high word. Going through 16 bits turns -120 into 0xFF88 and wParam
        // into 0xFF880000; a direct widening would also set all the bits above.
        const uint64_t wParam = static_cast<uint64_t>(static_cast<uint16_t>(c.delta)) << 16;
        window.WindowProc(WM_MOUSEWHEEL, wParam, 0);
        ASSERT_EQ(window.wheel.size(), 1u) << c.lines << " " << c.delta;
        EXPECT_EQ(window.wheel[0].wParam, c.code) << c.lines << " " << c.delta;
        EXPECT_EQ(window.wheel[0].x, c.count) << c.lines << " " << c.delta;
    }
    // The setting is global to the process, so it is put back for the tests that follow.
    g_wheelScrollLines.store(3);
}

TEST_F(Dispatch, ButtonUpWithoutItsDownIsNotDelivered)
{
    window.WindowProc(WM_LBUTTONUP, 0, 0);
    EXPECT_TRUE(window.mouse.empty());
    // The point packs y in the high word and x in the low word, hence 4 and 5 below.
    window.WindowProc(WM_LBUTTONDOWN, MK_LBUTTON, 0x00050004);
    window.WindowProc(WM_LBUTTONUP, 0, 0x00050004);
    ASSERT_EQ(window.mouse.size(), 2u);
    EXPECT_EQ(window.mouse[0].message, WM_LBUTTONDOWN);
    EXPECT_EQ(window.mouse[0].x, 4);
    EXPECT_EQ(window.mouse[0].y, 5);
    EXPECT_EQ(window.mouse[1].message, WM_LBUTTONUP);
    EXPECT_TRUE(window.IsClickArmed());
    // The delivered release must end both the tracking and the memory of the pressed window.
    EXPECT_EQ(GetTrackingWindow(), nullptr);
    EXPECT_EQ(GetMouseDownWindow(), nullptr);
}

} // namespace
