// Where a message sent to a window with a peer goes: keys to the focus window or the form, mouse
// messages to the window under the point (or the capture window) in its client coordinates or in their
// non-client form, the cursor and context-menu messages to the window under the mouse.
#include <gtest/gtest.h>

#include "support/AppTestSupport.h"
#include "WindowTestSupport.h"
#include "window/WindowMessages.h"
#include "window/WindowPeers.h"

namespace {

class RoutedWindow : public TestWindow {
public:
    explicit RoutedWindow(uint32_t type) : TestWindow(type) {}
    CWindow* GetForm() override { return form; }
    int64_t OnNcHitTest(int32_t, int32_t) override { return hit; }
    CWindow* form = nullptr;
    int64_t hit = 1;
};

int64_t packed(int32_t x, int32_t y)
{
    return (int64_t(y & 0xFFFF) << 16) | (x & 0xFFFF);
}

class WindowRouteMessage : public ::testing::Test {
protected:
    void SetUp() override
    {
        app = new CApplication("Orders", "Sales", 0);
        CApplication::SetThreadApplication(app);
        for (RoutedWindow* w : {&form, &child}) {
            w->SetApplication(app);
            w->form = &form;
        }
        place(form, nullptr, 100, 50, 300, 200);
        form.SetClientArea(4, 24, 292, 172);
        place(child, &form, 10, 20, 100, 80);
        form.SetPeer(fakePeer(0x100));
        child.SetPeer(fakePeer(0x200));
    }
    void TearDown() override
    {
        SetTrackingWindow(nullptr);
        StoreFocusWindow(nullptr);
        form.SetPeer(nullptr);
        child.SetPeer(nullptr);
        CApplication::SetThreadApplication(nullptr);
        delete app;
    }

    CApplication* app = nullptr;
    RoutedWindow form{34};
    RoutedWindow child{1};
};

TEST_F(WindowRouteMessage, MouseMessagesGoToTheWindowUnderThePointInItsOwnTerms)
{
    struct Case {
        const char* what;
        int64_t childHit;
        bool childTracks;
        int32_t x, y;  // in the form's client area
        CWindow* receiver;
        uint32_t message;
        uint64_t wParam;
        int64_t point;
    };
    const Case cases[] = {
        {"over the child", 1, false, 15, 25, &child, WM_LBUTTONDOWN, MK_LBUTTON, packed(5, 5)},
        {"over the child's frame", 2, false, 15, 25, &child, WM_LBUTTONDOWN - 352, 2, packed(15, 25)},
        {"beside the child", 1, false, 200, 150, &form, WM_LBUTTONDOWN, MK_LBUTTON, packed(200, 150)},
        {"the capture window takes it anywhere", 1, true, 200, 150, &child, WM_LBUTTONDOWN, MK_LBUTTON,
         packed(190, 130)},
    };
    for (const Case& c : cases) {
        child.hit = c.childHit;
        SetTrackingWindow(c.childTracks ? &child : nullptr);
        uint32_t message = WM_LBUTTONDOWN;
        uint64_t wParam = MK_LBUTTON;
        int64_t point = packed(c.x, c.y);
        EXPECT_EQ(form.RouteMessage(message, wParam, point), c.receiver) << c.what;
        EXPECT_EQ(message, c.message) << c.what;
        EXPECT_EQ(wParam, c.wParam) << c.what;
        EXPECT_EQ(point, c.point) << c.what;
    }
}

TEST_F(WindowRouteMessage, KeysCursorAndContextMenuFindTheirWindows)
{
    uint32_t message = WM_KEYDOWN;
    uint64_t wParam = 65;
    int64_t point = 0;
    EXPECT_EQ(child.RouteMessage(message, wParam, point), &form) << "no focus window: the form";
    StoreFocusWindow(&child);
    EXPECT_EQ(form.RouteMessage(message, wParam, point), &child) << "the focus window";
    // The last mouse point (over the child) chooses the cursor's window, which takes the peer.
    message = WM_MOUSEMOVE;
    point = packed(15, 25);
    form.RouteMessage(message, wParam, point);
    message = WM_SETCURSOR;
    wParam = reinterpret_cast<uintptr_t>(fakePeer(0x100));
    EXPECT_EQ(form.RouteMessage(message, wParam, point), &child);
    EXPECT_EQ(wParam, reinterpret_cast<uintptr_t>(fakePeer(0x200)));
    // The context menu's point is outermost.
    message = WM_CONTEXTMENU;
    wParam = 0;
    point = packed(119, 99);
    EXPECT_EQ(form.RouteMessage(message, wParam, point), &child);
    EXPECT_EQ(wParam, reinterpret_cast<uintptr_t>(fakePeer(0x200)));
    message = WM_PAINT;
    EXPECT_EQ(form.RouteMessage(message, wParam, point), &form) << "any other message stays";
}

} // namespace
