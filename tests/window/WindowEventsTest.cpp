// Java events of a form's peer turned into the window messages of the window under the pointer or of
// the focus window.
#include <gtest/gtest.h>

#include "support/AppTestSupport.h"
#include "RecordingFormServices.h"
#include "WindowTestSupport.h"
#include "applic/CApplication.h"
#include "applic/InternalEvents.h"
#include "vomos/ThreadMessage.h"
#include "vomos/XHeap.h"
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
    // Messages that none of the more specific hooks below take end up here, the menu key's
    // WM_SYSCOMMAND among them. The answer 0 goes back to the dispatch, and no base class handling
    // runs, so a test sees the message without its side effects.
    int64_t DefaultProc(uint32_t message, uint64_t wParam, int64_t lParam) override
    {
        seen.push_back(Seen{message, wParam, lParam});
        return 0;
    }
    // The position is packed back into one lParam, y above the low 16 bits and x within them, so
    // that it compares with a raw message. The mask keeps the sign bits of a negative x from
    // overwriting y.
    void OnMouseMessage(uint32_t message, uint64_t flags, int32_t x, int32_t y) override
    {
        seen.push_back(Seen{message, flags, (static_cast<int64_t>(y) << 16) | (x & 0xFFFF)});
    }
    void OnKeyDown(uint64_t* key) override { seen.push_back(Seen{WM_KEYDOWN, *key, 0}); }
    void OnKeyUp(uint64_t* key) override { seen.push_back(Seen{WM_KEYUP, *key, 0}); }
    void OnChar(uint64_t* key) override { seen.push_back(Seen{WM_CHAR, *key, 0}); }
    // By this point the wheel turn has been translated: wParam holds the scroll code and lParam
    // the number of lines, not the raw distance of the notch.
    bool OnMouseWheel(int32_t code, int32_t lines) override
    {
        seen.push_back(Seen{WM_MOUSEWHEEL, static_cast<uint64_t>(code), lines});
        return true;
    }
    // Here wParam is the hit value and the point is in screen coordinates, while OnMouseMessage
    // receives client coordinates.
    void OnNcMouse(uint32_t message, uint32_t hit, int32_t x, int32_t y) override
    {
        seen.push_back(Seen{message, hit, (static_cast<int64_t>(y) << 16) | (x & 0xFFFF)});
    }
    // The value is fixed per window instead of computed from the point. With the default 1 mouse
    // events stay client messages; a test that wants a frame message sets another value.
    int64_t OnNcHitTest(int32_t, int32_t) override { return ncHit; }
    void OnSize(uint32_t kind, int32_t, int32_t) override { sizes.push_back(kind); }
    void OnContextMenu(CWindow* source, int64_t point) override
    {
        menus.push_back(source);
        menuPoints.push_back(point);
    }
    // Answered from a field, so that a test can take the form away from a window while that window
    // stays placed and focused.
    CWindow* GetForm() override { return form; }
    int64_t ncHit = 1;
    CWindow* form = nullptr;
    std::vector<uint32_t> sizes;
    std::vector<CWindow*> menus;
    std::vector<int64_t> menuPoints;
    struct Seen {
        uint32_t message;
        uint64_t wParam;
        int64_t lParam;
    };
    std::vector<Seen> seen;
};

class Events : public ::testing::Test {
protected:
    // The form lies at 300, 200 on the screen and the child at 50, 60 in the form. A record at 60,
    // 70 is therefore at 10, 10 in the child and at 360, 270 on the screen; the expected positions
    // below follow from these offsets.
    void SetUp() override
    {
        app = new CApplication("Orders", "Sales", 0);
        CApplication::SetThreadApplication(app);
        for (MessageWindow* w : {&form, &child}) {
            w->SetApplication(app);
            w->form = &form;
        }
        place(form, nullptr, 300, 200, 400, 300);
        place(child, &form, 50, 60, 100, 40);
    }
    // The filter, the last activated form, the modifier mask and the thread's application outlive
    // the fixture, so they are reset here or the next test would start with them. The two windows
    // are forgotten while the application still exists; they are destroyed as members after this
    // method has run.
    void TearDown() override
    {
        CApplication::SetMessageFilter(nullptr);
        g_pLastActivatedForm.store(nullptr);
        SetJavaModifierMask(0);
        ForgetWindow(&form);
        ForgetWindow(&child);
        CApplication::SetThreadApplication(nullptr);
        delete app;
    }
    // The meaning of p1 and p2 depends on the id: a key record has its key code or character in p1
    // and the modifiers in p2, while a mouse press has its modifiers in p1.
    GuiEventRecord record(uint32_t id, int64_t p1, int64_t p2, int32_t x = 0, int32_t y = 0)
    {
        return GuiEventRecord{0, 0, 0, id, p1, p2, x, y};
    }
    CApplication* app = nullptr;
    RecordingFormServices forms;
    MessageWindow form{34, 6};
    MessageWindow child;
};

// The pre-translation the forms register: key 'A' and every press are consumed, key 'B' goes to the form.
CWindow* g_retarget = nullptr;
// True means consumed: the message reaches no window and HandleGuiEvent answers 2. False lets the
// dispatch go on with whatever the message now holds.
bool filterForTest(CApplication&, ThreadMessage& message)
{
    if (message.message == WM_KEYDOWN && message.wParam == 'A')
        return true;
    if (message.message == WM_LBUTTONDOWN)
        return true;
    // Changing the window is enough to redirect the key, since the filter still returns false and
    // the dispatch then uses the new target.
    if (message.message == WM_KEYDOWN && message.wParam == 'B')
        message.window = g_retarget;
    return false;
}

TEST_F(Events, PressAndReleaseReachTheChildInItsClientCoordinates)
{
    GuiEventRecord press = record(501, 1024, 1, 60, 70);
    EXPECT_EQ(form.HandleGuiEvent(press), 1);
    // The release carries no modifiers, as the button is already up, and must still arrive as the
    // left button's.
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
    // Key records have no useful position, so the focus decides who receives them. Without it the
    // checks on the child would mean nothing, hence the assertion that follows.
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
    // The Alt state is given twice, in the global mask and in the records, so that both sources
    // agree as they would with the key really held.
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
    // The distance sits in the upper half of the low 32 bits: -120 is 0xFFFFFF88, and shifted as
    // an unsigned value it gives 0xFF880000. Widening from unsigned leaves the upper 32 bits zero.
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
    // An unknown id still counts as handled: the answer is 1, not the 2 of a consumed event.
    EXPECT_EQ(form.HandleGuiEvent(odd), 1);
    EXPECT_TRUE(child.seen.empty());
}

TEST_F(Events, PreTranslationConsumesOrRetargets)
{
    SetFocusWindow(&child);
    g_retarget = &form;
    CApplication::SetMessageFilter(&filterForTest);
    GuiEventRecord a = record(401, 'A', 0);
    EXPECT_EQ(form.HandleGuiEvent(a), 2);
    GuiEventRecord b = record(401, 'B', 0);
    EXPECT_EQ(form.HandleGuiEvent(b), 1);
    GuiEventRecord c = record(401, 'C', 0);
    form.HandleGuiEvent(c);
    GuiEventRecord press = record(501, 1024, 1, 60, 70);
    form.HandleGuiEvent(press);
    // Of the four events the child gets just 'C': 'A' and the press were consumed and 'B' went to
    // the form.
    ASSERT_EQ(child.seen.size(), 1u);
    EXPECT_EQ(child.seen[0].wParam, static_cast<uint64_t>('C'));
    ASSERT_EQ(form.seen.size(), 1u);
    EXPECT_EQ(form.seen[0].message, WM_KEYDOWN);
    EXPECT_EQ(form.seen[0].wParam, static_cast<uint64_t>('B'));
}

// The pointer stays over the child while the restriction changes. Input passes if the child is the
// restricting window or lies inside it, so the sibling blocks it, the child and the form let it
// through, and null lifts the restriction.
TEST_F(Events, DoWindowEventsLeavesInputOnlyInsideItsWindow)
{
    MessageWindow sibling;
    sibling.SetApplication(app);
    place(sibling, &form, 200, 60, 100, 40);
    const int64_t notch = static_cast<int64_t>(static_cast<uint32_t>(-120) << 16);
    struct Case {
        CWindow* restrict;
        bool delivered;
    };
    const Case cases[] = {{&sibling, false}, {&child, true}, {&form, true}, {nullptr, true}};
    for (const Case& c : cases) {
        child.seen.clear();
        app->GetInputState().SetEventRestrictWindow(c.restrict);
        GuiEventRecord wheel = record(507, notch, 3, 60, 70);
        EXPECT_EQ(form.HandleGuiEvent(wheel), c.delivered ? 1 : 2);
        GuiEventRecord press = record(501, 1024, 1, 60, 70);
        form.HandleGuiEvent(press);
        GuiEventRecord release = record(502, 0, 1, 60, 70);
        form.HandleGuiEvent(release);
        // Three messages are the wheel, the press and the release; a blocked case must leave none
        // of them.
        EXPECT_EQ(child.seen.size(), c.delivered ? 3u : 0u) << (c.restrict ? c.restrict->GetType() : 0);
    }
    app->GetInputState().SetEventRestrictWindow(nullptr);
    // The sibling is a local and is gone before TearDown, which forgets just the form and the
    // child.
    ForgetWindow(&sibling);
}

TEST_F(Events, MoveOverTheFrameArrivesAsItsNonClientMessage)
{
    // A frame of 4 pixels and a 20-pixel caption around the client area.
    form.SetClientArea(4, 24, 392, 272);
    // Any value other than the client's 1 would mark the frame; this one must come back as the
    // message's wParam.
    form.ncHit = 12;
    GuiEventRecord move = record(503, 0, 0, 50, 10);
    form.HandleGuiEvent(move);
    ASSERT_EQ(form.seen.size(), 1u);
    EXPECT_EQ(form.seen[0].message, WM_NCMOUSEMOVE);
    EXPECT_EQ(form.seen[0].wParam, 12u);
    // The point 50, 10 lies above the client area, which begins at y 24. Its screen position is
    // 300 + 50 = 350 and 200 + 10 = 210, with no client offset involved.
    EXPECT_EQ(form.seen[0].lParam, (210 << 16) | 350);
    // A press inside the client area stays a client message.
    GuiEventRecord press = record(501, 1024, 1, 64, 94);
    form.HandleGuiEvent(press);
    ASSERT_EQ(child.seen.size(), 1u);
    EXPECT_EQ(child.seen[0].message, WM_LBUTTONDOWN);
    // The client origin now counts too: 64 - 4 - 50 = 10 and 94 - 24 - 60 = 10.
    EXPECT_EQ(child.seen[0].lParam, (10 << 16) | 10);
}

// On this child the double click turns into one ordinary press, so a window that knows no double
// clicks does not lose the second one.
TEST_F(Events, DoubleClickIsADoubleClickOnlyOnAControlWindow)
{
    GuiEventRecord twice = record(508, 1024, 1, 60, 70);
    form.HandleGuiEvent(twice);
    ASSERT_EQ(child.seen.size(), 1u);
    EXPECT_EQ(child.seen[0].message, WM_LBUTTONDOWN);
}

TEST_F(Events, F1AsksTheFormForHelpAndF10OpensTheKeyboardContextMenu)
{
    SetFocusWindow(&child);
    GuiEventRecord f1 = record(401, 112, 0);
    form.HandleGuiEvent(f1);
    EXPECT_EQ(forms.names(), std::vector<std::string>{"ShowMenuHelp"});
    GuiEventRecord f10 = record(401, 121, 0);
    form.HandleGuiEvent(f10);
    ASSERT_EQ(child.menus.size(), 1u);
    EXPECT_EQ(child.menus[0], &form);
    // A point of -1 says that the menu was asked for by keyboard and has no mouse position.
    EXPECT_EQ(child.menuPoints[0], -1);
    // Without a form F1 does nothing beyond the key-down.
    forms.calls.clear();
    MessageWindow loose;
    loose.SetApplication(app);
    place(loose, nullptr, 0, 0, 50, 50);
    loose.form = &loose;
    SetFocusWindow(&loose);
    // The form is removed after the focus has been set, so the key still finds its window but no
    // form to ask for help.
    loose.form = nullptr;
    GuiEventRecord again = record(401, 112, 0);
    EXPECT_EQ(loose.HandleGuiEvent(again), 1);
    EXPECT_TRUE(forms.calls.empty());
    ForgetWindow(&loose);
}

TEST_F(Events, ActivationOfADisabledFormBringsTheModalFormToTheFront)
{
    auto* javaApp = new RecordingJavaApp;
    app->SetJavaApplication(javaApp);
    MessageWindow modal{34, 6};
    modal.SetApplication(app);
    modal.SetWindowId(4711);
    forms.modal = &modal;
    // Disabling goes through the window procedure, the same way as a real WM_ENABLE, so the
    // activation below meets a disabled form.
    form.WindowProc(WM_ENABLE, 0, 0);
    GuiEventRecord activated = record(205, 0, 0);
    EXPECT_EQ(form.HandleGuiEvent(activated), 1);
    // The activation is turned away: the form is not remembered and SetActive is not called. What
    // remains is the posted request that names the modal form by its window id.
    EXPECT_EQ(g_pLastActivatedForm.load(), nullptr);
    EXPECT_TRUE(forms.calls.empty());
    std::vector<PostedEvent> posted = javaApp->events();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].id, IE_BRING_FORM_TO_FRONT);
    EXPECT_EQ(posted[0].windowId, 4711u);
    // Enabled, it becomes the last activated form, the application is activated and 8024 follows.
    form.WindowProc(WM_ENABLE, 1, 0);
    GuiEventRecord again = record(205, 0, 0);
    form.HandleGuiEvent(again);
    EXPECT_EQ(g_pLastActivatedForm.load(), &form);
    EXPECT_TRUE(app->GetInputState().IsAppActive());
    EXPECT_EQ(forms.names(), std::vector<std::string>{"SetActive"});
    posted = javaApp->events();
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[1].id, IE_WINDOW_MESSAGE);
    // The posted event carries the address of a record from the private heap as an integer.
    // Nothing dispatches the event in this test, so the test has to free the record itself.
    auto* message = reinterpret_cast<GuiEventRecord*>(static_cast<uintptr_t>(posted[1].data1));
    EXPECT_EQ(message->id, WM_FORM_ACTIVATE);
    vosPrivateHeap().free(message);
    // Deactivated, it is forgotten as the last activated form.
    GuiEventRecord deactivated = record(206, 0, 0);
    form.HandleGuiEvent(deactivated);
    EXPECT_EQ(g_pLastActivatedForm.load(), nullptr);
    ForgetWindow(&modal);
}

// A size of -1 means that no OnSize may come. State 1 is the minimised one: 0 to 1 and 1 to 2
// resize, 0 to 2 does not, and 0 to 1 does not either when the form services report no change.
TEST_F(Events, WindowStateChangesResizeOnlyToAndFromMinimised)
{
    struct Case {
        uint32_t from;
        uint32_t to;
        bool changes;
        int32_t size;
    };
    const Case cases[] = {{0, 1, true, 1}, {1, 0, true, 0}, {1, 2, true, 2}, {0, 2, true, -1}, {0, 1, false, -1}};
    for (const Case& c : cases) {
        form.sizes.clear();
        forms.windowState = c.from;
        forms.stateChanges = c.changes;
        GuiEventRecord changed = record(209, c.to, 0);
        EXPECT_EQ(form.HandleGuiEvent(changed), 1);
        if (c.size < 0) {
            EXPECT_TRUE(form.sizes.empty()) << c.from << "->" << c.to;
        } else {
            ASSERT_EQ(form.sizes.size(), 1u) << c.from << "->" << c.to;
            EXPECT_EQ(form.sizes[0], static_cast<uint32_t>(c.size)) << c.from << "->" << c.to;
        }
    }
    // Not the form's own window: consumed.
    GuiEventRecord changed = record(209, 1, 0);
    EXPECT_EQ(child.HandleGuiEvent(changed), 2);
}

// Two closings must be ignored before the third counts: one sent to the child, which is not the
// form's own window, and one sent to the form while it is disabled. The empty call list checks
// both at once.
TEST_F(Events, ClosingAsksAnEnabledFormOnly)
{
    GuiEventRecord closing = record(201, 0, 0);
    child.HandleGuiEvent(closing);
    form.WindowProc(WM_ENABLE, 0, 0);
    form.HandleGuiEvent(closing);
    EXPECT_TRUE(forms.calls.empty());
    form.WindowProc(WM_ENABLE, 1, 0);
    form.HandleGuiEvent(closing);
    EXPECT_EQ(forms.names(), std::vector<std::string>{"RequestClose"});
}

} // namespace
