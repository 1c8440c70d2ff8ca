// The services between the window tree and the peers, without a display: peers made anew, rectangles
// mapped, cursors and the last activated form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "WindowTestSupport.h"
#include "drawkit/PGDraw.h"
#include "window/WindowGlobals.h"
#include "window/WindowPeers.h"

namespace {

std::vector<std::string> g_log;

// A peer that tells what was done to it, by name.
class NamedPeer : public RecordingPeer {
public:
    explicit NamedPeer(std::string name) : m_name(std::move(name)) {}
    int toFront() override
    {
        g_log.push_back(m_name + " front");
        return 0;
    }
    int dispose() override
    {
        g_log.push_back(m_name + " disposed");
        return 0;
    }
    int reparent(Java::PGWindow* parent) override
    {
        const auto* named = static_cast<NamedPeer*>(parent);
        g_log.push_back(m_name + " under " + (named ? named->m_name : std::string("none")));
        return 0;
    }
    const std::string& name() const { return m_name; }

private:
    std::string m_name;
};

class CursorKit : public Java::PGDraw {
public:
    void setCursor(Java::PGWindow* window, int32_t cursor) override
    {
        g_log.push_back(static_cast<NamedPeer*>(window)->name() + " cursor " + std::to_string(cursor));
    }
};

// Makes the peers as the Java side would, named by the caption.
class PeerJavaApp : public RecordingJavaApp {
public:
    Java::PGWindow* createChildForm(const char* text, uint32_t, uint32_t style, const Rect&, uint32_t,
                                    Java::PGWindow*, bool) override
    {
        g_log.push_back(std::string("made ") + text + ((style & WS_DISABLED) ? " disabled" : "") +
                        ((style & WS_VISIBLE) ? " visible" : ""));
        return new NamedPeer(text);
    }
    Java::PGWindow* createForm(const char* text, uint32_t, uint32_t style, const Rect& r, uint32_t, bool) override
    {
        g_log.push_back(std::string("made form ") + text + " style " + std::to_string(style) + " at " +
                        std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right - r.left) +
                        "x" + std::to_string(r.bottom - r.top));
        return new NamedPeer(text);
    }
    Java::PGDraw* getDrawKit() override { return &kit; }
    CursorKit kit;
};

// A form of the test with its peer.
class TestForm : public TestWindow {
public:
    explicit TestForm(const char* name) : TestWindow(WINDOW_TYPE_FORM, PEER_PLAIN_WINDOW), peer(name)
    {
        SetName(name);
    }
    CWindow* GetForm() override { return this; }
    NamedPeer peer;
};

class PeerServices : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_log.clear();
        app = new CApplication("Orders", "Sales", 0);
        app->SetJavaApplication(&javaApp);
        CApplication::SetThreadApplication(app);
    }
    void TearDown() override
    {
        g_pMouseOverWindow.store(nullptr);
        CApplication::SetThreadApplication(nullptr);
        app->SetJavaApplication(nullptr);
        delete app;
    }
    // Shows the forms in the application, each with its peer.
    void chain(std::initializer_list<TestForm*> list)
    {
        for (TestForm* form : list) {
            form->SetApplication(app);
            place(*form, nullptr, 0, 0, 300, 200);
            form->SetPeer(&form->peer);
        }
    }

    CApplication* app = nullptr;
    PeerJavaApp javaApp;
};

TEST_F(PeerServices, ARecreatedPeerKeepsTheIdAndMovesTheChildrenUnderIt)
{
    TestForm form("old");
    chain({&form});
    form.storesCaption = true;
    form.SetText("new");
    form.SetObjectId(4711);
    app->RegisterObject(&form);
    TestWindow child(1, PEER_PLAIN_WINDOW);
    NamedPeer childPeer("child");
    place(child, &form, 5, 5, 20, 20);
    child.SetPeer(&childPeer);
    auto* old = new NamedPeer("old");
    form.SetPeer(old);
    form.SetEnabled(false);
    g_log.clear();
    EXPECT_EQ(RecreatePeer(&form), 0u);
    EXPECT_EQ(g_log, (std::vector<std::string>{"made new disabled visible", "child under new", "old disposed"}));
    ASSERT_NE(form.GetPeer(), nullptr);
    EXPECT_EQ(static_cast<NamedPeer*>(form.GetPeer())->name(), "new");
    EXPECT_EQ(form.GetObjectId(), 4711u);
    EXPECT_EQ(app->FindObject(4711), &form);
    EXPECT_EQ(app->FindWindowByHandle(form.GetPeer()), &form);
    app->UnregisterObject(&form);
    delete &static_cast<NamedPeer&>(*form.GetPeer());
    form.SetPeer(nullptr);
    child.SetPeer(nullptr);
}

TEST_F(PeerServices, RectanglesMapOneWayOrTheOther)
{
    TestWindow outer, inner;
    place(outer, nullptr, 100, 50, 300, 200);
    outer.SetClientArea(4, 24, 292, 172);
    place(inner, &outer, 10, 20, 100, 80);
    Rect r{1, 2, 11, 12};
    MapWindowRect(&inner, nullptr, r);
    EXPECT_EQ(r, (Rect{115, 96, 125, 106}));
    MapWindowRect(nullptr, &inner, r);
    EXPECT_EQ(r, (Rect{1, 2, 11, 12}));
    MapWindowRect(&inner, &inner, r);
    EXPECT_EQ(r, (Rect{1, 2, 11, 12}));
    MapWindowRect(&inner, &outer, r);
    EXPECT_EQ(r, (Rect{1, 2, 11, 12})) << "two windows change nothing";
}

TEST_F(PeerServices, TheCursorGoesToThePeerUnderTheMouseOnce)
{
    TestForm form("F");
    chain({&form});
    TestWindow control;  // draws on the form's peer
    place(control, &form, 10, 10, 50, 20);
    control.SetApplication(app);
    g_pMouseOverWindow.store(&control);
    g_log.clear();
    SetCursorForWindow(CURSOR_IBEAM);
    SetCursorForWindow(CURSOR_IBEAM);
    SetCursorForWindow(CURSOR_ARROW);
    SetCustomCursor(23);  // this program carries no resources: nothing to show
    EXPECT_EQ(g_log, (std::vector<std::string>{"F cursor 32513", "F cursor 32512"}));
    g_pMouseOverWindow.store(nullptr);
    SetCursorForWindow(CURSOR_WAIT);
    EXPECT_EQ(g_log.size(), 2u) << "no window under the mouse takes no cursor";
}

TEST_F(PeerServices, TheLastActivatedFormIsAnsweredOnlyToItsApplication)
{
    TestForm form("F");
    chain({&form});
    g_pLastActivatedForm.store(&form);
    EXPECT_EQ(GetLastActivatedForm(), &form);
    CApplication other("Other", "Sales", 0);
    form.SetApplication(&other);
    EXPECT_EQ(GetLastActivatedForm(), nullptr);
    g_pLastActivatedForm.store(nullptr);
}

} // namespace
