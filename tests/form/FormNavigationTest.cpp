// The focus among a form's controls and the keys that move it: Tab and Shift+Tab in tab order past the
// controls that cannot take it, Enter and Esc to the default and cancel buttons, and the key ups that
// belong to a key down elsewhere.
#include <vector>

#include "FormTestSupport.h"
#include "applic/AppFormServices.h"
#include "controlbase/CControl.h"
#include "form/FormRegistration.h"
#include "general/KeyState.h"
#include "vomos/ThreadMessage.h"
#include "window/CPictureAnimation.h"
#include "window/FormServices.h"
#include "window/WindowMessages.h"
#include "window/WindowPeers.h"

namespace {

// A control whose answers to the form are plain fields: a test turns one into a push, default or
// cancel button, or lets it hold on to the focus, by setting a bool. What the form sends back (tab
// directions, cursor requests, clicks) is recorded for the test to compare.
class TabControl : public Marked<CControl> {
public:
    uint32_t GetDefinitionSize() override { return 90; }
    bool IsPushButton() override { return pushButton; }
    bool IsDefaultButton() override { return defaultButton; }
    bool IsCancelButton() override { return cancelButton; }
    // Only the key stored in mnemonic gets an answer; other keys get 0. A control left at mnemonic
    // 0 matches none of the letters the tests send.
    uint32_t OnMnemonic(uint32_t key) override { return mnemonic == key ? mnemonicAnswer : 0; }
    void Click() override { ++clicks; }
    uint32_t GetType() const override { return type; }
    CWindow* GetForm() override { return form; }
    bool CanHaveFocus() override { return true; }
    // The answer does not depend on the window asking for the focus, so with letsFocusGo false the
    // control refuses whatever the target is.
    bool CanLoseFocus(CWindow*) override { return letsFocusGo; }
    void OnTabFocus(int32_t direction) override { tabFocus.push_back(direction); }
    int64_t OnSetCursor(uint32_t hit) override
    {
        cursorAsks.push_back(hit);
        return 1;
    }
    void MakeCellControl() { m_cellControl = true; }
    void MakeOwnedPart() { SetOwnedPart(true); }

    uint32_t type = 1;
    // Borrowed, not owned: the fixture or the test sets it, and GetForm() answers null until then.
    CForm* form = nullptr;
    bool pushButton = false;
    bool defaultButton = false;
    bool cancelButton = false;
    bool letsFocusGo = true;
    std::vector<int32_t> tabFocus;
    std::vector<uint32_t> cursorAsks;
    // The access key and the answer to it.
    uint32_t mnemonic = 0;
    // With 2 the form focuses and clicks the control; with 1 it only takes the key as handled, as
    // the access key test shows.
    uint32_t mnemonicAnswer = 2;
    int clicks = 0;
};

// A form of six controls in tab order: A, B (disabled), C (no tab stop), D (hidden), E, and F (a table's
// cell editor); the candidates for the focus are A and E.
class FormNavigationTest : public FormTest {
protected:
    // Builds the form with six equal controls, then spoils four of them, each for a different
    // reason, so that a move which misses one check lands on the wrong control.
    void SetUp() override
    {
        FormTest::SetUp();
        RegisterForms();
        form = new Marked<CForm>(app);
        form->Place(0, 0, 400, 300);
        form->LinkIntoFormChain();
        TabControl* previous = nullptr;
        for (int i = 0; i < 6; ++i) {
            auto* c = new TabControl;
            c->SetApplication(app);
            c->form = form;
            c->SetParent(form, false);
            // Side by side with a gap of 10: control 2 begins at 10 + 60 * 2 = 130 and ends at
            // 180, and control 3 begins at 190.
            c->Place(10 + 60 * i, 10, 50, 20);
            c->SetTabStop(true);
            // Tab order is this chain of next pointers, separate from the parent link made above.
            // The first control hangs off the form and each later one off its predecessor, so the
            // order is that of creation.
            if (previous)
                previous->SetNextControl(c);
            else
                form->SetFirstControl(c);
            previous = c;
            controls.push_back(c);
        }
        B()->SetEnabled(false);
        C()->SetTabStop(false);
        D()->SetVisibleProperty(false);
        D()->ShowWindow(0);
        F()->MakeCellControl();
    }
    void TearDown() override
    {
        // The focus window and the modifier mask live outside the fixture's objects. Left alone,
        // the next test could start with a pointer to a deleted control or with a modifier still
        // held.
        StoreFocusWindow(nullptr);
        SetJavaModifierMask(0);
        // Each control leaves the window tree before it is deleted, and all of them go before the
        // form that is their parent.
        for (TabControl* c : controls) {
            c->Unlink();
            delete c;
        }
        delete form;
        // These are set through static or free functions and not on an object of the fixture, so
        // deleting the form does not undo them.
        CApplication::SetMessageFilter(nullptr);
        CApplication::SetContextHelpFilter(nullptr);
        RegisterFormServices(nullptr);
        RegisterAppFormServices(nullptr);
        CPictureAnimation::SetFormActiveQuery(nullptr);
        FormTest::TearDown();
    }
    TabControl* A() { return controls[0]; }
    TabControl* B() { return controls[1]; }
    TabControl* C() { return controls[2]; }
    TabControl* D() { return controls[3]; }
    TabControl* E() { return controls[4]; }
    TabControl* F() { return controls[5]; }

    // The message through the application's pre-translation: true when it was consumed.
    bool key(CWindow* window, uint32_t message, uint64_t code, uint32_t modifiers = 0, int64_t lParam = 0)
    {
        // The modifiers do not travel in the message but in shared key state, so they are set
        // before pre-translation reads them. A call without modifiers releases those of the call
        // before.
        SetJavaModifierMask(modifiers);
        last = ThreadMessage{};
        last.window = window;
        last.message = message;
        last.wParam = code;
        last.lParam = lParam;
        // The call may change last as well as answer: Enter and Esc are redirected by replacing
        // its window, which the tests read back afterwards.
        return app->PreTranslateMessage(last) != 0;
    }
    void focusOn(CWindow* window)
    {
        window->SetFocus(0);
        ASSERT_EQ(GetFocusWindow(), window);
    }

    Marked<CForm>* form = nullptr;
    std::vector<TabControl*> controls;
    ThreadMessage last{};
};

TEST_F(FormNavigationTest, InContextHelpModeTheFirstLeftClickEndsTheModeWithoutReachingTheWindow)
{
    // The left click is consumed and ends the mode; the right press ends it too but goes through
    // to the window. Cursor requests arrive with hit 1 while the mode stays on, and none arrives
    // from the message that ends it.
    struct Case {
        const char* what;
        uint32_t message;
        bool consumed;
        bool modeAfter;
        std::vector<uint32_t> cursorAsks;
    } cases[] = {
        {"movement shows the help cursor", WM_MOUSEMOVE, true, true, {1}},
        {"a key shows it too", WM_KEYDOWN, true, true, {1}},
        {"a right press ends the mode and goes on", WM_RBUTTONDOWN, false, false, {}},
        {"the left click", WM_LBUTTONDOWN, true, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The last two cases end the mode, so it is switched on anew for each round.
        app->SetContextHelp(true);
        A()->cursorAsks.clear();
        EXPECT_EQ(key(A(), c.message, 'Q'), c.consumed);
        EXPECT_EQ(app->IsInContextHelp(), c.modeAfter);
        EXPECT_EQ(A()->cursorAsks, c.cursorAsks);
    }
    // Outside the mode the movement is the window's.
    EXPECT_FALSE(key(A(), WM_MOUSEMOVE, 0));
    // The left click case ended the mode and left the record empty, so an entry here could only
    // come from this movement.
    EXPECT_TRUE(A()->cursorAsks.empty());
}

TEST_F(FormNavigationTest, FocusNextControlSkipsWhatCannotTakeTheFocusAndWrapsRound)
{
    struct Case {
        const char* what;
        int from;  // a control's index; -1 the form, -2 none, -3 a part of E
        bool forward;
        int expected;
    };
    // From 0 forward the search rejects 1, 2 and 3 and stops at 4; from 4 forward it rejects 5,
    // runs off the end and begins again at 0. The form as a start counts as lying outside the
    // list, so backward from it gives 4 directly.
    const Case cases[] = {
        {"from the form, forward: the first candidate", -1, true, 0},
        {"from the form, backward: the last candidate, without wrapping", -1, false, 4},
        {"from none, forward", -2, true, 0},
        {"from A past the disabled, the one without tab stop and the hidden", 0, true, 4},
        {"from E past the cell editor round to A", 4, true, 0},
        {"from A backward round to E", 0, false, 4},
        {"from E backward to A", 4, false, 0},
        {"from C, no candidate itself, to the next one", 2, true, 4},
        {"a part of E stands in for E", -3, true, 0},
    };
    // This control is not in the tab chain. As an owned part inside E it is replaced by E as the
    // starting point, so forward gives A, just as from E itself.
    TabControl part;
    part.SetApplication(app);
    part.form = form;
    part.SetParent(E(), false);
    part.Place(0, 0, 10, 10);
    part.MakeOwnedPart();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoreFocusWindow(nullptr);
        // The casts give the branches of the conditional one common type, CWindow*.
        CWindow* from = c.from == -1 ? static_cast<CWindow*>(form)
                        : c.from == -2 ? nullptr
                        : c.from == -3 ? static_cast<CWindow*>(&part)
                                       : controls[c.from];
        EXPECT_TRUE(form->FocusNextControl(from, c.forward, false));
        EXPECT_EQ(GetFocusWindow(), controls[c.expected]);
        // Two records must agree: the focus window and the form's own remembered control, from
        // which RestoreFocus() later works.
        EXPECT_EQ(form->GetFocusControl(), controls[c.expected]);
    }
    // The part is a local and E outlives it, so it leaves the tree before the scope ends.
    part.Unlink();
}

TEST_F(FormNavigationTest, NoFocusableControlMovesNothing)
{
    // The only two candidates are taken out by different means, one disabled and one without its
    // tab stop, which leaves all six unfit.
    A()->SetEnabled(false);
    E()->SetTabStop(false);
    EXPECT_FALSE(form->FocusNextControl(form, true, true));
    EXPECT_FALSE(form->FocusNextControl(C(), false, true));
    EXPECT_EQ(GetFocusWindow(), nullptr);
    EXPECT_EQ(form->FindNextTabControl(C()), nullptr);
}

TEST_F(FormNavigationTest, TabAndShiftTabMoveTheFocusAndTellTheControlOfTheDirection)
{
    focusOn(A());
    EXPECT_TRUE(key(A(), WM_KEYDOWN, 9));
    EXPECT_EQ(GetFocusWindow(), E());
    // The direction is 1 for a forward move and 0 for a backward one.
    EXPECT_EQ(E()->tabFocus, std::vector<int32_t>{1});
    // Its key up went down elsewhere: it is not E's.
    EXPECT_TRUE(key(E(), WM_KEYUP, 9));
    EXPECT_TRUE(key(E(), WM_KEYDOWN, 9, JAVA_SHIFT_DOWN_MASK));
    EXPECT_EQ(GetFocusWindow(), A());
    // A has this single entry although focusOn() gave it the focus earlier: a direct SetFocus()
    // reports no direction, a tab move does.
    EXPECT_EQ(A()->tabFocus, std::vector<int32_t>{0});
    // Ctrl+Tab is no tab move on a form without folders; an ordinary key is its window's.
    EXPECT_FALSE(key(A(), WM_KEYDOWN, 9, JAVA_CTRL_DOWN_MASK));
    EXPECT_FALSE(key(A(), WM_KEYDOWN, 'K'));
    EXPECT_FALSE(key(A(), WM_KEYUP, 'K'));
    EXPECT_EQ(GetFocusWindow(), A());
}

TEST_F(FormNavigationTest, AControlThatKeepsTheFocusStopsTabEnterAndEsc)
{
    // E serves both Enter and Esc and is the next tab stop, so each of the three keys would move
    // the focus there if A let it go.
    E()->defaultButton = true;
    E()->cancelButton = true;
    focusOn(A());
    A()->SetObjectId(77);
    A()->letsFocusGo = false;
    // Tab, Enter and Esc. The refused key is still consumed, so A does not get it as input either.
    for (uint64_t code : {9, 13, 27}) {
        SCOPED_TRACE(code);
        EXPECT_TRUE(key(A(), WM_KEYDOWN, code));
        EXPECT_EQ(GetFocusWindow(), A());
    }
}

TEST_F(FormNavigationTest, EnterAndEscGoToTheDefaultAndCancelButtons)
{
    struct Case {
        const char* what;
        uint64_t code;
        uint32_t modifiers;
        bool focusOnPushButton;
        int expectedTarget;  // the window the key is delivered to
    };
    const Case cases[] = {
        {"Enter to the default button", 13, 0, false, 4},
        {"Esc to the cancel button", 27, 0, false, 0},
        {"Enter on a push button stays there", 13, 0, true, 4 + 10},
        {"Esc on a push button still goes to the cancel button", 27, 0, true, 0},
        {"Ctrl+Enter is no button's", 13, JAVA_CTRL_DOWN_MASK, false, -1},
    };
    E()->defaultButton = true;
    A()->cancelButton = true;
    // A child of the form that is never put into the tab chain; it takes part only because the
    // test names it as the start.
    TabControl push;
    push.SetApplication(app);
    push.form = form;
    push.SetParent(form, false);
    push.Place(300, 100, 50, 20);
    push.pushButton = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CWindow* start = c.focusOnPushButton ? static_cast<CWindow*>(&push) : C();
        StoreFocusWindow(nullptr);
        // Only the remembered control is set here while the focus window stays null, so a focus
        // found afterwards was moved by the key.
        form->SetFocusControl(start);
        // False even when the key is redirected: the message is not used up but carries on with
        // its window replaced, so the button gets the key down itself.
        EXPECT_FALSE(key(start, WM_KEYDOWN, c.code, c.modifiers));
        // An expectedTarget of -1 or of 10 and more means the start window; 4 + 10 = 14 is such a
        // mark and not an index.
        CWindow* expected = c.expectedTarget < 0 ? start : c.expectedTarget >= 10 ? start : controls[c.expectedTarget];
        EXPECT_EQ(last.window, expected);
        if (expected != start) {
            EXPECT_EQ(GetFocusWindow(), expected);
            // The button is also noted as the window of the key down, so the matching key up can
            // be told from one whose key went down elsewhere.
            EXPECT_EQ(app->GetInputState().GetKeyDownWindow(), expected);
        }
    }
    // The form must not go on remembering the push button, which ends with this scope.
    form->SetFocusControl(nullptr);
    push.Unlink();
}

TEST_F(FormNavigationTest, TheFocusComesBackToTheRememberedControlOrElseTheFirst)
{
    form->SetFocusControl(E());
    // True means that a control newly got the focus, not merely that the focus is in place; the
    // repeated call below therefore answers false.
    EXPECT_TRUE(form->RestoreFocus(false));
    EXPECT_EQ(GetFocusWindow(), E());
    // Already there: the peer is asked again, and no control got it anew.
    EXPECT_FALSE(form->RestoreFocus(false));
    // A remembered control that went hidden is forgotten for the first candidate.
    StoreFocusWindow(nullptr);
    E()->SetVisibleProperty(false);
    // E is remembered again after it was hidden, so RestoreFocus() itself has to find it unfit and
    // put A in its place.
    form->SetFocusControl(E());
    EXPECT_TRUE(form->RestoreFocus(false));
    EXPECT_EQ(GetFocusWindow(), A());
    EXPECT_EQ(form->GetFocusControl(), A());
}

TEST_F(FormNavigationTest, ADisabledOrMinimisedFormTakesNoFocusBack)
{
    form->SetFocusControl(A());
    form->SetWindowStateFlag(FORM_STATE_MINIMISED);
    EXPECT_FALSE(form->RestoreFocus(true));
    // The state goes back to normal before the form is disabled, so that the second refusal rests
    // on the disabling alone.
    form->SetWindowStateFlag(FORM_STATE_NORMAL);
    form->SetEnabled(false);
    EXPECT_FALSE(form->RestoreFocus(true));
    EXPECT_EQ(GetFocusWindow(), nullptr);
}

TEST_F(FormNavigationTest, TheNextTabControlInsideAContainer)
{
    // B is enabled again and holds C and E's part; only tab stops inside B count.
    B()->SetEnabled(true);
    // A child of B that stands after E in the chain. Finding it from B takes both a walk along the
    // chain and a check of parentage: C, D and E are passed over because they do not lie in B.
    TabControl inner;
    inner.SetApplication(app);
    inner.form = form;
    inner.SetParent(B(), false);
    inner.Place(0, 0, 10, 10);
    inner.SetTabStop(true);
    // In the list after E.
    E()->SetNextControl(&inner);
    inner.SetNextControl(F());
    EXPECT_EQ(form->FindNextTabControl(B()), &inner);
    // Finding is no pure query: the control found is told of a forward tab move.
    EXPECT_EQ(inner.tabFocus, std::vector<int32_t>{1});
    // A holds no controls, so nothing is found even though the inner control follows it in the
    // chain.
    EXPECT_EQ(form->FindNextTabControl(A()), nullptr);
    // The chain is closed again before the local control disappears; otherwise E would point to a
    // dead object.
    E()->SetNextControl(F());
    inner.Unlink();
}

TEST_F(FormNavigationTest, AnAccessKeyFocusesAndClicksItsControl)
{
    struct Case {
        const char* what;
        uint64_t code;
        uint32_t modifiers;
        bool consumed;
        int clickedOrFocused;  // -1: nothing
    };
    const Case cases[] = {
        {"the key of a control that acts on it", 'K', 0, true, 4},
        {"the key of a hidden control", 'H', 0, false, -1},
        {"the key of a control that only answers", 'A', 0, true, -1},
        {"with Ctrl it is no access key", 'K', JAVA_CTRL_DOWN_MASK, false, -1},
        {"no letter or digit", 0xBA, 0, false, -1},
    };
    // K finds E, whose answer 2 leads to focus and click. H belongs to the hidden D alone, so the
    // key stays unconsumed. A answers 1, which consumes the key and does nothing more.
    E()->mnemonic = 'K';
    D()->mnemonic = 'H';
    A()->mnemonic = 'A';
    A()->mnemonicAnswer = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoreFocusWindow(nullptr);
        for (TabControl* control : controls)
            control->clicks = 0;
        // The form takes mnemonic keys; a control of the test does not.
        EXPECT_EQ(key(form, WM_KEYDOWN, c.code, c.modifiers), c.consumed);
        // All six counts are checked, so a click on a second control fails as well.
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(controls[i]->clicks, i == c.clickedOrFocused ? 1 : 0) << i;
        EXPECT_EQ(GetFocusWindow(), c.clickedOrFocused < 0 ? nullptr : controls[c.clickedOrFocused]);
    }
    EXPECT_FALSE(key(E(), WM_KEYDOWN, 'K'));
}

} // namespace
