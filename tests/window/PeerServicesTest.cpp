// The services between the window tree and the peers, without a display: peers made anew, rectangles
// mapped, cursors, forms brought to the front and the form activated next, the window under a point and
// the place of a new form. Forms are test windows whose form fields a registered double answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/AppTestSupport.h"
#include "WindowTestSupport.h"
#include "drawkit/PGDraw.h"
#include "general/SystemValues.h"
#include "guiObjects/ScreenServices.h"
#include "window/FormServices.h"
#include "window/ScreenPlacement.h"
#include "window/WindowGlobals.h"
#include "window/WindowPeers.h"
#include "general/protocol/WindowTypes.h"

namespace {

// Test doubles stand in for the peers, the Java side and the form services, and write what they
// are asked to do, in order, as text lines into one shared log. The fixture registers the doubles
// and a new application before each test and takes them out again afterwards; its chain helper
// links stack-allocated forms into the list that the services walk. A test sets the fields of its
// forms, calls a window function and compares the answer or the log. SetUp empties the log, and a
// test that prepares more first empties it again right before the call it checks.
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
        // The cast is unchecked, so a parent that is not null must be a NamedPeer. A null parent
        // is logged as "none".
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
        // The window is cast without a check, so the peer handed to the kit must be a NamedPeer.
        // The cursor is logged as its plain number, for example "F cursor 32513".
        g_log.push_back(static_cast<NamedPeer*>(window)->name() + " cursor " + std::to_string(cursor));
    }
};

// Makes the peers as the Java side would, named by the caption.
class PeerJavaApp : public RecordingJavaApp {
public:
    // Two style bits are written out as words, so a test sees whether the window's state reached
    // the new peer: a disabled, visible window captioned "new" gives "made new disabled visible".
    // The peer comes from new, and a test that keeps it on its window deletes it itself.
    Java::PGWindow* createChildForm(const char* text, uint32_t, uint32_t style, const Rect&, uint32_t,
                                    Java::PGWindow*, bool) override
    {
        g_log.push_back(std::string("made ") + text + ((style & WS_DISABLED) ? " disabled" : "") +
                        ((style & WS_VISIBLE) ? " visible" : ""));
        return new NamedPeer(text);
    }
    // The line starts with "made form" instead of "made", so the log tells which of the two
    // creating calls was used. The size is logged as right minus left and bottom minus top.
    Java::PGWindow* createForm(const char* text, uint32_t, uint32_t style, const Rect& r, uint32_t, bool) override
    {
        g_log.push_back(std::string("made form ") + text + " style " + std::to_string(style) + " at " +
                        std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right - r.left) +
                        "x" + std::to_string(r.bottom - r.top));
        return new NamedPeer(text);
    }
    // The kit is a member of this double, so the caller gets a pointer it does not own and that
    // lasts as long as the double.
    Java::PGDraw* getDrawKit() override { return &kit; }
    CursorKit kit;
};

// A form of the test, with the fields the double answers.
class TestForm : public TestWindow {
public:
    // One name serves both the window and its built-in peer, so log lines from either can be
    // matched to the same form.
    explicit TestForm(const char* name) : TestWindow(WindowType::Form, PeerKind::PlainWindow), peer(name)
    {
        SetName(name);
    }
    CWindow* GetForm() override { return this; }
    // Taking the focus is only logged, so a test sees the request and its argument without the
    // focus moving.
    void SetFocus(uint32_t how) override { g_log.push_back(std::string(GetName()) + " focus " + std::to_string(how)); }
    FormFacts facts;
    // The tests use 0 for a normal form, 1 for a minimised and 2 for a maximised one.
    uint32_t state = 0;
    bool unloading = false;
    // Null marks a top-level form; otherwise this is the MDI frame that the form is a child of.
    TestForm* frame = nullptr;
    TestForm* next = nullptr;
    // Held by value, so its address goes into SetPeer and it dies with the form. It must not be
    // deleted through the window.
    NamedPeer peer;
};

// Questions are answered from the fields of the form asked about, and actions are only logged.
// Each form given to a question is cast to TestForm without a check, so no other kind of window
// may be linked into the list.
class FormsDouble : public CFormServices {
public:
    CWindow* GetFirstForm(CApplication*) override { return first; }
    CWindow* GetNextForm(CWindow* form) override { return static_cast<TestForm*>(form)->next; }
    CWindow* GetModalForm(CApplication*) override { return modal; }
    CWindow* GetMdiFrame(CWindow* form) override { return static_cast<TestForm*>(form)->frame; }
    uint32_t GetWindowState(CWindow* form) override { return static_cast<TestForm*>(form)->state; }
    bool IsUnloading(CWindow* form) override { return static_cast<TestForm*>(form)->unloading; }
    void GetFacts(CWindow* form, FormFacts& facts) override { facts = static_cast<TestForm*>(form)->facts; }
    void ActivateMdiChild(CWindow* form) override { g_log.push_back(std::string(form->GetName()) + " activated"); }
    void ArrangeMdiChild(CWindow* child, CWindow*) override
    {
        g_log.push_back(std::string(child->GetName()) + " maximised");
    }
    void RestoreFocus(CWindow* form, uint32_t how) override
    {
        g_log.push_back(std::string(form->GetName()) + " focus restored " + std::to_string(how));
    }
    void ClearActiveChild(CWindow* frame, CWindow*) override
    {
        g_log.push_back(std::string(frame->GetName()) + " forgets its child");
    }
    void ApplyFrameStyle(CWindow* form, uint32_t) override { g_log.push_back(std::string(form->GetName()) + " framed"); }
    CWindow* first = nullptr;
    CWindow* modal = nullptr;
};

class PeerServices : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_log.clear();
        // The application is made anew for each test, so states such as ending or modal do not
        // carry over from one test to the next.
        app = new CApplication("Orders", "Sales", 0);
        app->SetJavaApplication(&javaApp);
        CApplication::SetThreadApplication(app);
        RegisterFormServices(&forms);
    }
    void TearDown() override
    {
        // Everything that points at the fixture is cleared before the application is deleted: the
        // services and the Java application are members of the fixture, and the thread's
        // application is the object deleted last.
        RegisterFormServices(nullptr);
        g_pMouseOverWindow.store(nullptr);
        CApplication::SetThreadApplication(nullptr);
        app->SetJavaApplication(nullptr);
        delete app;
    }
    // Links the forms into the application's list in the order given, each shown and with its peer.
    void chain(std::initializer_list<TestForm*> list)
    {
        // chain({&a, &b}) sets forms.first to a and a.next to b, while b.next stays null and ends
        // the list. A later call replaces forms.first and so starts a new list.
        TestForm* previous = nullptr;
        for (TestForm* form : list) {
            form->SetApplication(app);
            place(*form, nullptr, 0, 0, 300, 200);
            form->SetPeer(&form->peer);
            if (previous)
                previous->next = form;
            else
                forms.first = form;
            previous = form;
        }
    }

    CApplication* app = nullptr;
    PeerJavaApp javaApp;
    FormsDouble forms;
};

TEST_F(PeerServices, TheNextFormIsChosenByItsState)
{
    struct Case {
        const char* what;
        uint32_t firstState;
        bool firstUnloading;
        bool firstHidden;
        bool firstActiveChild;  // the first form's active MDI child is answered for it
        const char* expected;   // null: none
    };
    const Case cases[] = {
        {"the first usable form", 0, false, false, false, "A"},
        {"a minimised form is passed over", 1, false, false, false, "B"},
        {"an unloading form is passed over", 0, true, false, false, "B"},
        {"a hidden form is passed over", 0, false, true, false, "B"},
        {"a frame answers its active child", 0, false, false, true, "C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The forms live for one round only, so chain has to run again in each round; otherwise
        // forms.first would still point at a destroyed form from the round before.
        TestForm a("A"), b("B"), child("C");
        chain({&a, &b});
        a.state = c.firstState;
        a.unloading = c.firstUnloading;
        a.SetVisibleProperty(!c.firstHidden);
        // C is not linked into the list, so it can be answered only by way of A's facts.
        if (c.firstActiveChild)
            a.facts.activeMdiChild = &child;
        CWindow* next = FindNextActivatableForm(nullptr);
        ASSERT_NE(next, nullptr);
        EXPECT_STREQ(next->GetName(), c.expected);
    }
    TestForm a("A");
    chain({&a});
    a.SetVisibleProperty(false);
    EXPECT_EQ(FindNextActivatableForm(nullptr), nullptr);
    // A is made visible again after this, so the null that follows can come only from the ending
    // state and not from a hidden form.
    app->SetState(APP_STATE_ENDING);
    a.SetVisibleProperty(true);
    EXPECT_EQ(FindNextActivatableForm(nullptr), nullptr) << "an ending application activates nothing";
}

TEST_F(PeerServices, BringingToTheFrontSparesActiveAndMinimisedForms)
{
    struct Case {
        const char* what;
        bool active;
        uint32_t state;
        bool withActiveChild;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {"a plain form", false, 0, false, {"F front"}},
        {"its active MDI child follows", false, 0, true, {"F front", "K front"}},
        {"an active form stays", true, 0, false, {}},
        {"a minimised form stays", false, 1, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestForm form("F"), child("K");
        chain({&form});
        // K is not passed to chain, so it needs its peer set by hand; without it there would be
        // nothing to write "K front".
        child.SetPeer(&child.peer);
        form.facts.isActive = c.active;
        form.state = c.state;
        if (c.withActiveChild)
            form.facts.activeMdiChild = &child;
        g_log.clear();
        BringFormToFront(&form);
        EXPECT_EQ(g_log, c.log);
    }
}

// With the frame already active, the child is first activated through the services and then its
// own peer comes forward. The frame's peer is left alone, which is why no "M front" is expected.
TEST_F(PeerServices, AnMdiChildIsActivatedInItsActiveFrame)
{
    TestForm frame("M"), child("K");
    chain({&frame, &child});
    child.frame = &frame;
    frame.facts.isActive = true;
    g_log.clear();
    BringFormToFront(&child);
    EXPECT_EQ(g_log, (std::vector<std::string>{"K activated", "K front"}));
}

TEST_F(PeerServices, ActivateNextFormWalksTopLevelFormsAndMdiSiblings)
{
    TestForm frame("M"), k1("K1"), k2("K2"), k3("K3"), top("T"), dock("D");
    // The order matters: K2 follows K1 and is the first sibling to be found, and the dock form D
    // stands before T, so a walk from M has to pass over D to reach T.
    chain({&frame, &k1, &k2, &k3, &dock, &top});
    for (TestForm* child : {&k1, &k2, &k3})
        child->frame = &frame;
    dock.facts.formDock = true;

    g_log.clear();
    EXPECT_EQ(ActivateNextForm(&k1, false), &k2);
    // The sibling comes to the front before its frame does.
    EXPECT_EQ(g_log, (std::vector<std::string>{"K2 front", "M front"}));

    // A maximised child hands its maximised place to the next one that can be maximised.
    k1.state = 2;
    // Without a maximise box K2 could not take over K1's place. With it the services maximise K2,
    // and that line stands where "K2 front" stood before.
    k2.facts.maxBox = true;
    g_log.clear();
    EXPECT_EQ(ActivateNextForm(&k1, true), &k2);
    EXPECT_EQ(g_log, (std::vector<std::string>{"K2 maximised", "M front"}));

    // A minimised sibling is only remembered; without another the frame brings it up.
    k2.state = 1;
    // K2 is minimised and K3 is unloading, so no usable sibling is left and the answer falls back
    // to a form that was passed over.
    k3.unloading = true;
    g_log.clear();
    EXPECT_EQ(ActivateNextForm(&k1, false), &k1) << "the first passed over is the form itself";
    EXPECT_EQ(g_log, (std::vector<std::string>{"K1 front"}));

    // A top-level form: the next one that is no dock form, with its focus back.
    g_log.clear();
    // K1 to K3 have a frame and so are not top-level, and D is a dock form, which leaves T.
    EXPECT_EQ(ActivateNextForm(&frame, false), &top);
    EXPECT_EQ(g_log, (std::vector<std::string>{"T front", "T focus restored 1"}));

    // While a modal state runs nothing is activated.
    app->BeginModal();
    g_log.clear();
    // The same call answered T a moment ago, so only the modal state can make the difference.
    EXPECT_EQ(ActivateNextForm(&frame, false), nullptr);
    EXPECT_TRUE(g_log.empty());
}

TEST_F(PeerServices, WithoutAnotherChildTheFrameTakesTheFocus)
{
    TestForm frame("M"), k1("K1"), modal("Q");
    chain({&frame, &k1, &modal});
    k1.frame = &frame;
    frame.facts.activeMdiChild = &k1;
    // Q is linked into the list too, but being hidden it is not taken as the next form. It can be
    // reached only as the modal form of the application.
    modal.SetVisibleProperty(false);
    forms.modal = &modal;
    g_log.clear();
    k1.SetVisibleProperty(false);
    EXPECT_EQ(ActivateNextForm(&k1, false), &frame);
    // The frame drops its active child before it takes the focus, and the log fixes that order.
    EXPECT_EQ(g_log, (std::vector<std::string>{"M forgets its child", "M focus 1"}));

    frame.SetVisibleProperty(false);
    g_log.clear();
    // Null does not mean that nothing happened: the modal form is brought to the front all the
    // same, but it is not the answer.
    EXPECT_EQ(ActivateNextForm(&k1, false), nullptr);
    EXPECT_EQ(g_log, (std::vector<std::string>{"Q front"})) << "a hidden frame leaves it to the modal form";
}

TEST_F(PeerServices, ARecreatedPeerKeepsTheIdAndMovesTheChildrenUnderIt)
{
    TestForm form("old");
    chain({&form});
    form.storesCaption = true;
    // The caption now differs from the window's name "old", so "made new" in the log proves that
    // the new peer is made from the caption.
    form.SetText("new");
    form.SetObjectId(4711);
    app->RegisterObject(&form);
    TestWindow child(1, PeerKind::PlainWindow);
    NamedPeer childPeer("child");
    place(child, &form, 5, 5, 20, 20);
    child.SetPeer(&childPeer);
    auto* old = new NamedPeer("old");
    form.SetPeer(old);
    // The new peer has to start out disabled like its window, which the log shows as "disabled".
    form.SetEnabled(false);
    g_log.clear();
    EXPECT_EQ(RecreatePeer(&form), 0u);
    // The order is the point here: the new peer exists before the child moves, and the old one
    // goes last, so the child is at no time under a disposed peer.
    EXPECT_EQ(g_log, (std::vector<std::string>{"made new disabled visible", "child under new", "old disposed"}));
    ASSERT_NE(form.GetPeer(), nullptr);
    EXPECT_EQ(static_cast<NamedPeer*>(form.GetPeer())->name(), "new");
    EXPECT_EQ(form.GetObjectId(), 4711u);
    EXPECT_EQ(app->FindObject(4711), &form);
    // The lookup by handle must follow the change as well and find the form by its new peer.
    EXPECT_EQ(app->FindWindowByHandle(form.GetPeer()), &form);
    // Unregistering forgets the form's peer, so the test takes the one it made first.
    auto* made = static_cast<NamedPeer*>(form.GetPeer());
    app->UnregisterObject(&form);
    delete made;
    form.SetPeer(nullptr);
    // childPeer is declared after child and so is destroyed before it; without this the child
    // would still point at a dead peer when its own destructor runs.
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
    // The offsets add up along the parents: 100 + 4 + 10 = 114 across and 50 + 24 + 20 = 94 down,
    // so the corner (1, 2) becomes (115, 96). The inner window's own client area adds nothing.
    EXPECT_EQ(r, (Rect{115, 96, 125, 106}));
    // With the null on the other side the same 114 and 94 are taken off again, which restores the
    // first rectangle.
    MapWindowRect(nullptr, &inner, r);
    EXPECT_EQ(r, (Rect{1, 2, 11, 12}));
    MapWindowRect(&inner, &inner, r);
    EXPECT_EQ(r, (Rect{1, 2, 11, 12}));
    // Although inner's origin lies (14, 44) away from outer's corner, nothing is converted. Going
    // from one window to another takes two calls, with null in between.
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
    // A repeat of the cursor already shown is not sent to the peer again, so 32513 appears once in
    // the log.
    SetCursorForWindow(CURSOR_IBEAM);
    SetCursorForWindow(CURSOR_ARROW);
    SetCustomCursor(23);  // this program carries no resources: nothing to show
    EXPECT_EQ(g_log, (std::vector<std::string>{"F cursor 32513", "F cursor 32512"}));
    g_pMouseOverWindow.store(nullptr);
    // This cursor differs from the arrow set last, so it is the missing window, and not the check
    // for a repeat, that keeps it out of the log.
    SetCursorForWindow(CURSOR_WAIT);
    EXPECT_EQ(g_log.size(), 2u) << "no window under the mouse takes no cursor";
}

TEST_F(PeerServices, TheWindowAtAPointIsFoundInTheVisibleTopLevelForms)
{
    TestForm a("A"), b("B"), k("K");
    chain({&a, &b, &k});
    a.SetGeometry(0, 0, 100, 100);
    a.SetClientArea(0, 0, 100, 100);
    b.SetGeometry(200, 0, 100, 100);
    b.SetClientArea(0, 0, 100, 100);
    k.frame = &a;
    // K covers the same square as B but has A as its frame, so it is no top-level form and (250,
    // 50) answers B.
    k.SetGeometry(200, 0, 100, 100);
    TestWindow control;
    place(control, &b, 10, 10, 20, 20);
    struct Case {
        int32_t x, y;
        CWindow* expected;
    };
    // (215, 15) is (15, 15) inside B and hits the control, which spans 10 to 30 both ways. (250,
    // 50) is (50, 50) inside B and misses it. (150, 50) falls in the gap between A, which ends at
    // 100, and B, which begins at 200.
    for (const Case& c : {Case{50, 50, &a}, Case{215, 15, &control}, Case{250, 50, &b}, Case{150, 50, nullptr}}) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(FindWindowAtPoint(Java::Point{c.x, c.y}), c.expected);
    }
    a.SetVisibleProperty(false);
    EXPECT_EQ(FindWindowAtPoint(Java::Point{50, 50}), nullptr);
}

uint32_t screenMetric(int32_t index)
{
    // Centring works with these two values as width and height, 1280 by 1000; any other index
    // gives 0.
    return index == 16 ? 1280 : index == 17 ? 1000 : 0;
}
uint32_t noColor(int32_t)
{
    return 0;
}
// Registered by address, so it has to outlive the registration, which a static object does.
const SystemValueSource g_screen{noColor, screenMetric};

TEST_F(PeerServices, ANewFormIsCentredInTheWorkArea)
{
    // The source has to be in place before the monitor rectangles are refreshed, because the
    // refresh takes the screen's size from it.
    SetSystemValueSource(&g_screen);
    RefreshMonitorRects();
    struct Case {
        Rect asked;
        bool centre;
        Rect expected;
    };
    // Centred, 400 by 300 starts at (1280 - 400) / 2 = 440 and (1000 - 300) / 2 = 350. For a width
    // of 2000 the same sum gives -360, which is raised to 0 while the width stays. Without
    // centring the rectangle comes back as it was.
    const Case cases[] = {
        {{0, 0, 400, 300}, true, {440, 350, 840, 650}},
        {{0, 0, 2000, 300}, true, {0, 350, 2000, 650}},  // wider than the screen: its left edge at the left
        {{10, 20, 410, 320}, false, {10, 20, 410, 320}},
    };
    for (const Case& c : cases) {
        Rect r = c.asked;
        CenterFormOnScreen(r, c.centre);
        EXPECT_EQ(r, c.expected);
    }
    // The source is shared by the whole process, so it is taken out again for the tests that
    // follow.
    SetSystemValueSource(nullptr);
}

} // namespace

namespace {

TEST_F(PeerServices, ADisabledFormTakingTheFocusBringsTheActiveFormForward)
{
    TestForm owner("O"), modal("M");
    chain({&owner, &modal});
    owner.SetEnabled(false);
    g_pLastActivatedForm.store(&modal);
    g_log.clear();
    owner.TakeFocus(nullptr);
    EXPECT_EQ(g_log, (std::vector<std::string>{"M front"}));
    // The disabled form also must not count as having the focus.
    EXPECT_FALSE(owner.HasFocusFlag());
    // Itself the active form, it has nothing to bring forward.
    g_pLastActivatedForm.store(&owner);
    g_log.clear();
    owner.TakeFocus(nullptr);
    EXPECT_TRUE(g_log.empty());
    // TearDown does not reset these two globals, and the forms are locals, so they must be cleared
    // before the test returns.
    g_pLastActivatedForm.store(nullptr);
    StoreFocusWindow(nullptr);
}

TEST_F(PeerServices, TheLastActivatedFormIsAnsweredOnlyToItsApplication)
{
    TestForm form("F");
    chain({&form});
    g_pLastActivatedForm.store(&form);
    EXPECT_EQ(GetLastActivatedForm(), &form);
    CApplication other("Other", "Sales", 0);
    // The thread's application is still app, so the form now belongs to a different one and is
    // held back, although the global still points at it.
    form.SetApplication(&other);
    EXPECT_EQ(GetLastActivatedForm(), nullptr);
    g_pLastActivatedForm.store(nullptr);
}

} // namespace

namespace {

TEST_F(PeerServices, TheCompactHostsWindowsGetTheirPeersAtOnce)
{
    // Without a display a window's peer waits for its first show; the compact host's does not.
    TestForm other("Orders");
    // The two forms are created with the same style and size. The host is told from the other by
    // its window name, while the log shows the caption "Host".
    TestForm host("Compact Host Form");
    other.SetApplication(app);
    host.SetApplication(app);
    TestWindow native(1, PeerKind::PlainWindow);
    TestWindow drawn(15, 0);
    for (TestWindow* window : {&native, &drawn}) {
        window->SetApplication(app);
        // Both controls answer the host as their form, which is how they count as windows of the
        // host.
        window->formOf = &host;
    }
    EXPECT_EQ(other.Create(0, "Orders", WS_VISIBLE, 0, 0, 240, 320, nullptr), 0u);
    EXPECT_EQ(other.GetPeer(), nullptr);
    EXPECT_EQ(host.Create(0, "Host", WS_VISIBLE, 0, 0, 240, 320, nullptr), 0u);
    EXPECT_EQ(native.Create(0, "Native", WS_VISIBLE, 0, 0, 40, 20, &host), 0u);
    // A window drawn on its parent's canvas has no peer to make, on the host or not.
    EXPECT_EQ(drawn.Create(0, "", WS_VISIBLE, 0, 20, 40, 20, &host), 0u);
    // The log has not been emptied since SetUp, so it covers all four Create calls: the other form
    // and the drawn control leave no line.
    EXPECT_EQ(g_log, (std::vector<std::string>{"made Host visible", "made Native visible"}));
    EXPECT_EQ(drawn.GetPeer(), nullptr);
    for (CWindow* window : {static_cast<CWindow*>(&native), static_cast<CWindow*>(&host)}) {
        // The peer is fetched before the window is unregistered, since unregistering forgets it
        // and nothing would be left to delete.
        auto* made = static_cast<NamedPeer*>(window->GetPeer());
        ASSERT_NE(made, nullptr);
        app->UnregisterObject(window);
        window->SetPeer(nullptr);
        delete made;
    }
    // These two have no peer to delete, but Create registered them and they are locals, so the
    // application must let go of them before they are destroyed.
    app->UnregisterObject(&drawn);
    app->UnregisterObject(&other);
}

} // namespace
