// Java events of a form's peer turned into the window messages of the window under the pointer or of
// the focus window.
#include <gtest/gtest.h>

#include "WindowTestSupport.h"
#include "applic/CApplication.h"
#include "drawkit/GuiEventRecord.h"
#include "general/KeyState.h"
#include "window/WindowGlobals.h"
#include "window/WindowMessages.h"
#include "window/WindowPeers.h"

namespace {

// A window that records every message the dispatch hands it, whatever its number.
class MessageWindow : public TestWindow {
public:
    using TestWindow::TestWindow;
    int64_t DefaultProc(uint32_t message, uint64_t wParam, int64_t lParam) override
    {
        seen.push_back(Seen{message, wParam, lParam});
        return 0;
    }
    void OnMouseMessage(uint32_t message, uint64_t flags, int32_t x, int32_t y) override
    {
        seen.push_back(Seen{message, flags, (static_cast<int64_t>(y) << 16) | (x & 0xFFFF)});
    }
    void OnKeyDown(uint64_t* key) override { seen.push_back(Seen{WM_KEYDOWN, *key, 0}); }
    void OnKeyUp(uint64_t* key) override { seen.push_back(Seen{WM_KEYUP, *key, 0}); }
    void OnChar(uint64_t* key) override { seen.push_back(Seen{WM_CHAR, *key, 0}); }
    bool OnMouseWheel(int32_t code, int32_t lines) override
    {
        seen.push_back(Seen{WM_MOUSEWHEEL, static_cast<uint64_t>(code), lines});
        return true;
    }
    struct Seen {
        uint32_t message;
        uint64_t wParam;
        int64_t lParam;
    };
    std::vector<Seen> seen;
};

class Events : public ::testing::Test {
protected:
    void SetUp() override
    {
        app = new CApplication("Orders", "Sales", 0);
        CApplication::SetThreadApplication(app);
        for (MessageWindow* w : {&form, &child})
            w->SetApplication(app);
        place(form, nullptr, 300, 200, 400, 300);
        place(child, &form, 50, 60, 100, 40);
    }
    void TearDown() override
    {
        SetJavaModifierMask(0);
        ForgetWindow(&form);
        ForgetWindow(&child);
        CApplication::SetThreadApplication(nullptr);
        delete app;
    }
    GuiEventRecord record(uint32_t id, int64_t p1, int64_t p2, int32_t x = 0, int32_t y = 0)
    {
        return GuiEventRecord{0, 0, 0, id, p1, p2, x, y};
    }
    CApplication* app = nullptr;
    MessageWindow form{34, 6};
    MessageWindow child;
};

TEST_F(Events, PressAndReleaseReachTheChildInItsClientCoordinates)
{
    GuiEventRecord press = record(501, 1024, 1, 60, 70);
    EXPECT_EQ(form.HandleGuiEvent(press), 1);
    GuiEventRecord release = record(502, 0, 1, 60, 70);
    EXPECT_EQ(form.HandleGuiEvent(release), 1);
    ASSERT_EQ(child.seen.size(), 2u);
    EXPECT_EQ(child.seen[0].message, WM_LBUTTONDOWN);
    EXPECT_EQ(child.seen[0].wParam, MK_LBUTTON);
    EXPECT_EQ(child.seen[0].lParam, (10 << 16) | 10);
    EXPECT_EQ(child.seen[1].message, WM_LBUTTONUP);
    EXPECT_TRUE(form.seen.empty());
}

TEST_F(Events, KeysGoToTheFocusWindowAsKeyMessages)
{
    SetFocusWindow(&child);
    ASSERT_EQ(GetFocusWindow(), &child);
    GuiEventRecord down = record(401, 65, 0);
    form.HandleGuiEvent(down);
    GuiEventRecord typed = record(400, 'a', 0);
    form.HandleGuiEvent(typed);
    GuiEventRecord up = record(402, 65, 0);
    form.HandleGuiEvent(up);
    ASSERT_EQ(child.seen.size(), 3u);
    EXPECT_EQ(child.seen[0].message, WM_KEYDOWN);
    EXPECT_EQ(child.seen[1].message, WM_CHAR);
    EXPECT_EQ(child.seen[1].wParam, static_cast<uint64_t>('a'));
    EXPECT_EQ(child.seen[2].message, WM_KEYUP);
}

TEST_F(Events, AltTypedIsTheMenuKeyAndAltItselfStaysAKeyDown)
{
    SetFocusWindow(&child);
    SetJavaModifierMask(JAVA_ALT_DOWN_MASK);
    GuiEventRecord alt = record(401, 18, JAVA_ALT_DOWN_MASK);
    form.HandleGuiEvent(alt);
    GuiEventRecord typed = record(400, 'f', JAVA_ALT_DOWN_MASK);
    form.HandleGuiEvent(typed);
    ASSERT_EQ(child.seen.size(), 2u);
    EXPECT_EQ(child.seen[0].message, WM_KEYDOWN);
    EXPECT_EQ(child.seen[0].wParam, 18u);
    EXPECT_EQ(child.seen[1].message, WM_SYSCOMMAND);
    EXPECT_EQ(child.seen[1].wParam, SC_KEYMENU);
    EXPECT_EQ(child.seen[1].lParam, 'f');
}

TEST_F(Events, WheelGoesToTheWindowUnderThePointer)
{
    GuiEventRecord wheel = record(507, static_cast<int64_t>(static_cast<uint32_t>(-120) << 16), 3, 60, 70);
    EXPECT_EQ(form.HandleGuiEvent(wheel), 1);
    ASSERT_EQ(child.seen.size(), 1u);
    EXPECT_EQ(child.seen[0].message, WM_MOUSEWHEEL);
    EXPECT_EQ(child.seen[0].wParam, 1u);  // a notch towards the user scrolls a line down
    EXPECT_EQ(child.seen[0].lParam, 3);
}

TEST_F(Events, UnknownIdReportsAndAnswersOne)
{
    GuiEventRecord odd = record(777, 0, 0);
    EXPECT_EQ(form.HandleGuiEvent(odd), 1);
    EXPECT_TRUE(child.seen.empty());
}

} // namespace
