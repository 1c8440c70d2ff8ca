// The cursor a window chooses for itself, without a display: its mouse pointer in the client area, the
// default cursor outside it, the message box's arrow, and pointer 4 without a cursor picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/AppTestSupport.h"
#include "general/DskParamOps.h"
#include "WindowTestSupport.h"
#include "drawkit/PGDraw.h"
#include "inusepic/CInUsePic.h"
#include "window/WindowGlobals.h"
#include "window/WindowPeers.h"
#include "general/protocol/WindowTypes.h"

namespace {

class CursorKit : public Java::PGDraw {
public:
    void setCursor(Java::PGWindow*, int32_t cursor) override { cursors.push_back(cursor); }
    void setCustomCursor(Java::PGWindow*, int32_t image) override { custom.push_back(image); }
    std::vector<int32_t> cursors;
    std::vector<int32_t> custom;
};

class KitJavaApp : public RecordingJavaApp {
public:
    Java::PGDraw* getDrawKit() override { return &kit; }
    CursorKit kit;
};

class PointerWindow : public TestWindow {
public:
    PointerWindow() : TestWindow(WindowType::Form, PeerKind::PlainWindow) {}
    CWindow* GetForm() override { return this; }
    void SetPointer(uint8_t pointer) { m_mousePointer = pointer; }
};

class WindowCursorChoice : public ::testing::Test {
protected:
    void SetUp() override
    {
        app = new CApplication("Orders", "Sales", 0);
        app->SetJavaApplication(&javaApp);
        CApplication::SetThreadApplication(app);
        window.SetApplication(app);
        place(window, nullptr, 0, 0, 300, 200);
        window.SetPeer(&peer);
        g_pMouseOverWindow.store(&window);
    }
    void TearDown() override
    {
        g_pMouseOverWindow.store(nullptr);
        window.SetPeer(nullptr);
        CApplication::SetThreadApplication(nullptr);
        app->SetJavaApplication(nullptr);
        delete app;
    }
    // The cursor the window chose, none when the kit was not asked for one.
    std::vector<int32_t> choose(uint32_t hit)
    {
        // Another cursor first, so that the choice is never the one already in force.
        SetCursorForWindow(-1);
        javaApp.kit.cursors.clear();
        EXPECT_EQ(window.OnSetCursor(hit), 1);
        return javaApp.kit.cursors;
    }

    CApplication* app = nullptr;
    KitJavaApp javaApp;
    RecordingPeer peer;
    PointerWindow window;
};

TEST_F(WindowCursorChoice, TheMousePointerChoosesTheCursor)
{
    struct Case {
        const char* what;
        const char* formName;
        uint8_t pointer;
        uint32_t hit;
        std::vector<int32_t> cursors;
    };
    const Case cases[] = {
        {"the window's pointer in the client area", "Orders", 7, 1, {7}},
        {"no pointer in the client area is the default", "Orders", 0, 1, {0}},
        {"outside the client area the default", "Orders", 7, 2, {0}},
        {"pointer 4 without a cursor picture is the arrow", "Orders", 4, 1, {1}},
        {"a message box shows the arrow", "MsgBox Form", 7, 1, {1}},
        {"a message box shows the arrow outside the client area too", "MsgBox Form", 0, 2, {1}},
        {"the program's cursors come from its resources, which this test has none of", "Orders", 16, 1, {}},
    };
    for (const Case& c : cases) {
        window.SetName(c.formName);
        window.SetPointer(c.pointer);
        EXPECT_EQ(choose(c.hit), c.cursors) << c.what;
    }
}

TEST_F(WindowCursorChoice, ContextHelpShowsTheProgramsHelpCursorOverThePointer)
{
    window.SetPointer(7);
    // The server's method StartContextHelp begins the mode.
    DskParam in{}, out{};
    EXPECT_EQ(window.CallMethod(225, &in, &out), 0u);
    EXPECT_TRUE(app->IsInContextHelp());
    EXPECT_EQ(choose(1), std::vector<int32_t>{}) << "the help cursor is one of the program's";
    app->SetContextHelp(false);
    EXPECT_EQ(choose(1), std::vector<int32_t>{7});
}

TEST_F(WindowCursorChoice, ADragShowsTheDragCursorPictureOverEverything)
{
    // Static: the application's release leaves it, and it lives as long as the process.
    static CInUsePic* picture = [] {
        auto* p = new CInUsePic();
        p->SetStatic(true);
        return p;
    }();
    window.SetPointer(7);
    app->SetContextHelp(true);
    app->BeginDrag(&window);
    app->SetDragCursor(picture);
    javaApp.kit.custom.clear();
    EXPECT_EQ(choose(1), std::vector<int32_t>{});
    EXPECT_EQ(javaApp.kit.custom.size(), 1u) << "the drag cursor picture";
    // Without a picture the drag cursor is one of the program's.
    app->SetDragCursor(nullptr);
    EXPECT_EQ(choose(1), std::vector<int32_t>{});
    app->BeginDrag(nullptr);
    app->SetContextHelp(false);
    EXPECT_EQ(choose(1), std::vector<int32_t>{7});
}

} // namespace
