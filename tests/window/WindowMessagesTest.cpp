// The message families of the dispatch beyond keys and painting: what each message asks of the window's
// form, what it changes in the application and the window, and what reaches the window's handlers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/AppTestSupport.h"
#include "RecordingFormServices.h"
#include "WindowTestSupport.h"
#include "applic/CApplication.h"
#include "applic/RunTimeState.h"
#include "general/DskParamOps.h"
#include "win32/Time.h"
#include "window/CWindowTable.h"
#include "window/WindowGlobals.h"
#include "window/WindowMessages.h"
#include "window/WindowPeers.h"

namespace {

int64_t PackedPoint(int32_t x, int32_t y)
{
    return (static_cast<int64_t>(y) << 16) | (x & 0xFFFF);
}

// A window that records its events, cursors, context menus and focus handlers, and can be its own form.
class EventWindow : public TestWindow {
public:
    using TestWindow::TestWindow;
    CWindow* GetForm() override { return form; }
    uint32_t FireEvent(uint32_t event, DskParam* parameters, DskParam*) override
    {
        int64_t value = -1;
        if (parameters && parameters->header.format == DSK_FMT_INTEGER)
            value = parameters->body.integer;
        // A drag-over's state is the list's fourth value.
        if (parameters && parameters->header.format == DSKPARAMLIST && parameters->body.list.count == 4)
            value = parameters->body.list.items[3]->body.integer;
        events.push_back(Event{event, value, parameters});
        return 0;
    }
    int64_t OnSetCursor(uint32_t hit) override
    {
        cursors.push_back(hit);
        return 0x105;
    }
    void OnContextMenu(CWindow* source, int64_t point) override
    {
        menus.push_back(source);
        menuPoints.push_back(point);
    }
    bool CanHaveFocus() override { return focusable; }
    bool CanLoseFocus(CWindow*) override { return letsFocusGo; }
    int64_t OnSetFocus(CWindow*) override
    {
        ++setFocus;
        return 0;
    }
    int64_t OnKillFocus(CWindow*) override
    {
        ++killFocus;
        return 0;
    }
    void OnGotFocus() override { ++gotFocus; }
    void OnLoseFocusTo(CWindow*) override { ++lostFocusTo; }
    void OnChildActivate(CWindow* window) override { activated.push_back(window); }
    void SetMousePointer(uint8_t pointer) { m_mousePointer = pointer; }
    void SetPressed(bool on) { m_buttonPressed = on; }
    void SetCellControl(bool on) { m_cellControl = on; }

    struct Event {
        uint32_t event;
        int64_t value;
        DskParam* parameters;
    };
    CWindow* form = nullptr;
    std::vector<Event> events;
    std::vector<uint32_t> cursors;
    std::vector<CWindow*> menus;
    std::vector<int64_t> menuPoints;
    std::vector<CWindow*> activated;
    bool focusable = true;
    bool letsFocusGo = true;
    int setFocus = 0;
    int killFocus = 0;
    int gotFocus = 0;
    int lostFocusTo = 0;
};

// A table that keeps the tick count of its last click and counts the edits of its cell editor committed.
class TableWindow : public EventWindow, public CWindowTable {
public:
    TableWindow() : EventWindow(18) {}
    CWindowTable* AsTable() override { return this; }
    uint32_t TakeLastClick() override
    {
        const uint32_t was = lastClick;
        lastClick = 0;
        return was;
    }
    void CommitPendingEdit() override { ++commits; }

    uint32_t lastClick = 0;
    int commits = 0;
};

class Messages : public ::testing::Test {
protected:
    void SetUp() override
    {
        app = new CApplication("Orders", "Sales", 0);
        CApplication::SetThreadApplication(app);
        for (EventWindow* w : {&form, &control, &other}) {
            w->SetApplication(app);
            w->form = &form;
        }
        place(form, nullptr, 100, 100, 400, 300);
        place(control, &form, 10, 10, 100, 30);
        place(other, &form, 10, 60, 100, 30);
    }
    void TearDown() override
    {
        for (EventWindow* w : {&form, &control, &other})
            ForgetWindow(w);
        CApplication::SetThreadApplication(nullptr);
        delete app;
    }
    CApplication* app = nullptr;
    RecordingFormServices forms;
    EventWindow form{34, 6};
    EventWindow control;
    EventWindow other;
};

TEST_F(Messages, FormMessagesReachTheFormOnlyFromTheForm)
{
    struct Case {
        uint32_t message;
        uint64_t wParam;
        const char* call;
    };
    const Case cases[] = {
        {WM_CLOSE, 0, "CloseForm"},
        {WM_QUERYENDSESSION, 0, "CloseAllForms"},
        {WM_CHILDACTIVATE, 0, "ActivateMdiChild"},
        {WM_NCACTIVATE, 1, "SetActive"},
    };
    for (const Case& c : cases) {
        forms.calls.clear();
        control.WindowProc(c.message, c.wParam, 0);
        EXPECT_TRUE(forms.calls.empty()) << c.call << " from a control";
        form.WindowProc(c.message, c.wParam, 0);
        ASSERT_EQ(forms.calls.size(), 1u) << c.call;
        EXPECT_EQ(forms.calls[0].what, c.call);
        EXPECT_EQ(forms.calls[0].form, &form) << c.call;
    }
}

TEST_F(Messages, FormAnswersComeBackAsTheirLowByte)
{
    // Ending the session is refused unless the system itself ends the process.
    forms.closeAllAnswer = 0x201;
    EXPECT_EQ(form.WindowProc(WM_QUERYENDSESSION, 0, 0), 0);
    forms.closeAllAnswer = 0;
    EXPECT_EQ(form.WindowProc(WM_QUERYENDSESSION, 0, 0), 0);
    // The other window of the activation is the one whose peer lParam names.
    other.SetPeer(fakePeer(0x7100));
    app->RegisterObject(&other);
    forms.setActiveAnswer = 0x1FE;
    EXPECT_EQ(form.WindowProc(WM_NCACTIVATE, 3, 0x7100), 0xFE);
    EXPECT_EQ(forms.calls.back().value, 1);
    EXPECT_EQ(forms.activeOther, &other);
    app->UnregisterObject(&other);
    other.SetPeer(nullptr);
}

TEST_F(Messages, PaletteChangeRepaintsALoadedFormOnly)
{
    control.WindowProc(WM_PALETTECHANGED, 0, 0);
    EXPECT_EQ(forms.names(), std::vector<std::string>{"InvalidateAll"});
    forms.calls.clear();
    forms.unloading = true;
    control.WindowProc(WM_PALETTECHANGED, 0, 0);
    EXPECT_TRUE(forms.calls.empty());
    ASSERT_FALSE(control.defaults.empty());
    EXPECT_EQ(control.defaults.back().message, WM_PALETTECHANGED);
}

TEST_F(Messages, MdiActivationCountsOnlyForTheWindowsOwnPeer)
{
    form.SetPeer(fakePeer(0x5000));
    form.WindowProc(WM_MDIACTIVATE, 0, 0x5008);
    EXPECT_TRUE(forms.calls.empty());
    form.WindowProc(WM_MDIACTIVATE, 0, 0x5000);
    EXPECT_EQ(forms.names(), std::vector<std::string>{"OnMdiChildActivated"});
    form.SetPeer(nullptr);
    forms.calls.clear();
    form.WindowProc(WM_FORM_ACTIVATE, 0, 0);
    EXPECT_EQ(forms.names(), std::vector<std::string>{"OnActivate"});
}

TEST_F(Messages, DeferredEventsFireOrSendTheResizeOnce)
{
    // A form's resize goes only while it is pending, and only once.
    forms.resizePending = true;
    form.WindowProc(WM_DEFERRED_EVENT, 28, 0);
    form.WindowProc(WM_DEFERRED_EVENT, 28, 0);
    EXPECT_EQ(forms.names(), std::vector<std::string>{"SendEvent"});
    EXPECT_EQ(forms.calls[0].value, 28);
    EXPECT_TRUE(form.events.empty());
    // Any other window fires its events, resize among them.
    for (uint64_t event : {28u, 20u, 4u})
        control.WindowProc(WM_DEFERRED_EVENT, event, 0);
    ASSERT_EQ(control.events.size(), 3u);
    EXPECT_EQ(control.events[0].event, 28u);
    EXPECT_EQ(control.events[1].event, 20u);
    EXPECT_EQ(control.events[2].event, 4u);
}

TEST_F(Messages, UserEventGoesUnderItsNameWithItsParameter)
{
    DskParam value;
    MakeParamInteger(&value, 77);
    control.WindowProc(WM_USER_EVENT, reinterpret_cast<uint64_t>(&value), reinterpret_cast<int64_t>("orderDone"));
    ASSERT_EQ(control.events.size(), 1u);
    EXPECT_EQ(control.events[0].event, 255u);
    EXPECT_EQ(control.events[0].parameters, &value);
    EXPECT_STREQ(app->GetInputState().GetUserEventName(), "orderDone");
}

TEST_F(Messages, TrayClicksBecomeCodesOnAFormWithATrayEntry)
{
    struct Case {
        int64_t mouse;
        int64_t code;
    };
    const Case cases[] = {{WM_LBUTTONDOWN, 1}, {WM_RBUTTONDOWN, 2}, {WM_LBUTTONDBLCLK, 3}, {WM_RBUTTONDBLCLK, 4},
                          {WM_MOUSEMOVE, -1}, {WM_LBUTTONUP, -1}};
    forms.trayEntry = true;
    for (const Case& c : cases) {
        form.events.clear();
        form.WindowProc(WM_TRAY_NOTIFY, 0, c.mouse);
        if (c.code < 0) {
            EXPECT_TRUE(form.events.empty()) << c.mouse;
            continue;
        }
        ASSERT_EQ(form.events.size(), 1u) << c.mouse;
        EXPECT_EQ(form.events[0].event, 56u);
        EXPECT_EQ(form.events[0].value, c.code) << c.mouse;
    }
    forms.trayEntry = false;
    form.WindowProc(WM_TRAY_NOTIFY, 0, WM_LBUTTONDOWN);
    EXPECT_TRUE(form.events.empty());
    EXPECT_EQ(form.defaults.back().message, WM_TRAY_NOTIFY);
}

TEST_F(Messages, SysCommandsGoToTheMenuTheMnemonicsOrTheForm)
{
    // A menu window looks the character up itself.
    EventWindow menu(29);
    menu.SetApplication(app);
    menu.form = &form;
    EXPECT_EQ(menu.WindowProc(WM_SYSCOMMAND, SC_KEYMENU, 'f'), 0);
    EXPECT_EQ(forms.names(), std::vector<std::string>{"FindMenuMnemonic"});
    EXPECT_EQ(forms.calls[0].value, 'f');
    // A handled mnemonic ends the message.
    forms.calls.clear();
    forms.mnemonicHandled = true;
    control.WindowProc(WM_SYSCOMMAND, SC_KEYMENU, 'f');
    EXPECT_EQ(forms.names(), std::vector<std::string>{"HandleMnemonic"});
    // The form itself answers its system commands.
    forms.calls.clear();
    forms.sysCommandAnswer = 9;
    EXPECT_EQ(form.WindowProc(WM_SYSCOMMAND, 0xF060, 0), 9);
    EXPECT_EQ(forms.names(), std::vector<std::string>{"OnSysCommand"});
    // A control of a hosted form has its host's answer, and the message answers 0.
    forms.calls.clear();
    EventWindow hostForm(34, 6);
    hostForm.SetApplication(app);
    forms.host = &hostForm;
    EXPECT_EQ(control.WindowProc(WM_SYSCOMMAND, 0xF060, 0), 0);
    ASSERT_EQ(forms.names(), std::vector<std::string>{"OnSysCommand"});
    EXPECT_EQ(forms.calls[0].form, &hostForm);
    ForgetWindow(&menu);
}

TEST_F(Messages, MouseActivationAnswersByKindAndFocus)
{
    const int64_t press = int64_t{WM_LBUTTONDOWN} << 16;
    EventWindow bubble(37);
    bubble.SetApplication(app);
    EXPECT_EQ(bubble.WindowProc(WM_MOUSEACTIVATE, 0, press), 3);
    // A focus control that keeps the focus eats the click.
    other.letsFocusGo = false;
    forms.focusControl = &other;
    other.SetObjectId(88);
    EXPECT_EQ(control.WindowProc(WM_MOUSEACTIVATE, 0, press), 4);
    EXPECT_EQ(forms.names(), std::vector<std::string>{"ExitMenuMode"});
    // Otherwise the form hears of the activation and remembers its new focus control.
    other.letsFocusGo = true;
    forms.calls.clear();
    EXPECT_EQ(control.WindowProc(WM_MOUSEACTIVATE, 0, press), 1);
    EXPECT_EQ(forms.names(), (std::vector<std::string>{"ExitMenuMode", "SetFocusControl"}));
    EXPECT_EQ(forms.focusControl, &control);
    ASSERT_EQ(form.activated.size(), 1u);
    EXPECT_EQ(form.activated[0], &control);
    // A right press, or a window that cannot take the focus, only activates.
    forms.calls.clear();
    EXPECT_EQ(control.WindowProc(WM_MOUSEACTIVATE, 0, int64_t{WM_RBUTTONDOWN} << 16), 1);
    control.focusable = false;
    EXPECT_EQ(control.WindowProc(WM_MOUSEACTIVATE, 0, press), 1);
    EXPECT_TRUE(forms.calls.empty());
    ForgetWindow(&bubble);
}

TEST_F(Messages, SetCursorFindsTheFirstWindowUpWithAPointer)
{
    // The mouse is over a child peer: the first window up with a pointer of its own sets the cursor.
    form.SetMousePointer(11);
    EXPECT_EQ(control.WindowProc(WM_SETCURSOR, 0x9000, 1), 0x05);
    EXPECT_TRUE(control.cursors.empty());
    ASSERT_EQ(form.cursors.size(), 1u);
    EXPECT_EQ(form.cursors[0], 1u);
    // Without one nothing is set.
    form.SetMousePointer(0);
    EXPECT_EQ(control.WindowProc(WM_SETCURSOR, 0x9000, 1), 0);
    // Over the window itself, or outside a client area, the window chooses.
    control.WindowProc(WM_SETCURSOR, 0x9000, 12);
    ASSERT_EQ(control.cursors.size(), 1u);
    EXPECT_EQ(control.cursors[0], 12u);
}

TEST_F(Messages, ApplicationActivationKeepsTheFlagAndForgetsThePress)
{
    CRunTimeTestAccess::install(nullptr, true);
    AppRunTime()->SetHoverWindow(&control);
    app->GetInputState().SetPressedWindow(&control);
    control.SetPressed(true);
    form.WindowProc(WM_ACTIVATEAPP, 1, 0);
    EXPECT_TRUE(app->GetInputState().IsAppActive());
    EXPECT_EQ(AppRunTime()->GetHoverWindow(), &control);
    form.WindowProc(WM_ACTIVATEAPP, 0, 0);
    EXPECT_FALSE(app->GetInputState().IsAppActive());
    EXPECT_EQ(AppRunTime()->GetHoverWindow(), nullptr);
    EXPECT_EQ(app->GetInputState().GetPressedWindow(), nullptr);
    EXPECT_FALSE(control.IsPressed());
    EXPECT_EQ(form.defaults.back().message, WM_ACTIVATEAPP);
    CRunTimeTestAccess::remove();
}

TEST_F(Messages, DisablingAWindowForgetsTheMouseOverItOrInside)
{
    CRunTimeTestAccess::install(nullptr, true);
    AppRunTime()->SetHoverWindow(&control);
    other.WindowProc(WM_ENABLE, 0, 0);
    EXPECT_EQ(AppRunTime()->GetHoverWindow(), &control);
    form.WindowProc(WM_ENABLE, 0, 0);
    EXPECT_FALSE(form.IsEnabledProperty());
    EXPECT_EQ(AppRunTime()->GetHoverWindow(), nullptr);
    CRunTimeTestAccess::remove();
}

TEST_F(Messages, MenuLoopFlagFollowsEnterAndExit)
{
    control.WindowProc(WM_ENTERMENULOOP, 0, 0);
    EXPECT_TRUE(app->GetInputState().IsInMenuLoop());
    // A menu in a menu loop takes the release of a press it did not see; other windows do not.
    EventWindow menu(29);
    menu.SetApplication(app);
    menu.WindowProc(WM_LBUTTONUP, 0, 0);
    control.WindowProc(WM_LBUTTONUP, 0, 0);
    EXPECT_EQ(menu.mouse.size(), 1u);
    EXPECT_TRUE(control.mouse.empty());
    control.WindowProc(WM_EXITMENULOOP, 0, 0);
    EXPECT_FALSE(app->GetInputState().IsInMenuLoop());
    menu.WindowProc(WM_LBUTTONUP, 0, 0);
    EXPECT_EQ(menu.mouse.size(), 1u);
    ForgetWindow(&menu);
}

TEST_F(Messages, FocusMessagesMoveTheFocusAndTellTheCompositeControl)
{
    // control is an inner part of other's composite: other hears that it got and lost the focus.
    control.SetParent(&other, true);
    control.SetOwnedPart(true);
    control.WindowProc(WM_SETFOCUS, 0, 0);
    EXPECT_EQ(GetFocusWindow(), &control);
    EXPECT_TRUE(control.HasFocusFlag());
    EXPECT_EQ(control.setFocus, 1);
    EXPECT_EQ(other.gotFocus, 1);
    EXPECT_EQ(other.setFocus, 0);
    control.WindowProc(WM_KILLFOCUS, 0, 0);
    EXPECT_EQ(GetFocusWindow(), nullptr);
    EXPECT_FALSE(control.HasFocusFlag());
    EXPECT_EQ(control.killFocus, 1);
    EXPECT_EQ(other.lostFocusTo, 1);
    // A window that is no part tells only itself.
    other.WindowProc(WM_SETFOCUS, 0, 0);
    EXPECT_EQ(GetFocusWindow(), &other);
    EXPECT_EQ(other.setFocus, 1);
    EXPECT_EQ(other.gotFocus, 1);
    // Back under the form, which outlives both.
    control.SetParent(&form, true);
}

TEST_F(Messages, TableCellPressBecomesTheTablesDoubleClickWithinTheTime)
{
    // A cell editor inside a table: a press soon after the table's click is the table's double click.
    TableWindow table;
    table.SetApplication(app);
    table.form = &form;
    place(table, &form, 200, 100, 150, 150);
    table.SetObjectId(501);
    EventWindow cell;
    cell.SetApplication(app);
    place(cell, &table, 20, 30, 60, 20);
    cell.SetCellControl(true);
    ASSERT_EQ(GetDoubleClickTime(), 500u);
    struct Case {
        uint32_t ago;
        bool doubleClick;
    };
    const Case cases[] = {{400, true}, {600, false}, {0, false}};
    for (const Case& c : cases) {
        table.mouse.clear();
        cell.mouse.clear();
        table.lastClick = c.ago == 0 ? 0 : GetTickCount() - c.ago;
        cell.WindowProc(WM_LBUTTONDOWN, MK_LBUTTON, PackedPoint(5, 6));
        EXPECT_EQ(table.lastClick, 0u) << c.ago;
        if (c.doubleClick) {
            ASSERT_EQ(table.mouse.size(), 1u) << c.ago;
            EXPECT_EQ(table.mouse[0].message, WM_LBUTTONDBLCLK);
            EXPECT_EQ(table.mouse[0].x, 25);
            EXPECT_EQ(table.mouse[0].y, 36);
            EXPECT_TRUE(cell.mouse.empty());
            EXPECT_EQ(GetTrackingWindow(), &table);
            EXPECT_EQ(GetMouseDownWindow(), &table);
        } else {
            EXPECT_TRUE(table.mouse.empty()) << c.ago;
            ASSERT_EQ(cell.mouse.size(), 1u) << c.ago;
            EXPECT_EQ(cell.mouse[0].message, WM_LBUTTONDOWN);
        }
        ClearTrackingWindow();
    }
    ForgetWindow(&table);
    ForgetWindow(&cell);
}

TEST_F(Messages, ALongDoubleClickTimeStillBoundsTheTablesDoubleClick)
{
    TableWindow table;
    table.SetApplication(app);
    table.form = &form;
    place(table, &form, 200, 100, 150, 150);
    table.SetObjectId(501);
    EventWindow cell;
    cell.SetApplication(app);
    place(cell, &table, 20, 30, 60, 20);
    cell.SetCellControl(true);
    struct Case {
        uint32_t doubleClickTime;
        uint32_t ago;
        bool doubleClick;
    };
    // Every press within the time is a double click, and none after it, however long the time.
    const Case cases[] = {{1500, 100, true}, {1500, 600, true}, {1500, 1400, true}, {1500, 1700, false},
                          {3000, 2500, true}, {3000, 3200, false}, {500, 600, false}};
    for (const Case& c : cases) {
        SetDoubleClickTime(c.doubleClickTime);
        table.mouse.clear();
        cell.mouse.clear();
        table.lastClick = GetTickCount() - c.ago;
        cell.WindowProc(WM_LBUTTONDOWN, MK_LBUTTON, PackedPoint(5, 6));
        EXPECT_EQ(table.mouse.size(), c.doubleClick ? 1u : 0u) << c.doubleClickTime << " " << c.ago;
        EXPECT_EQ(cell.mouse.size(), c.doubleClick ? 0u : 1u) << c.doubleClickTime << " " << c.ago;
        ClearTrackingWindow();
    }
    SetDoubleClickTime(0);
    EXPECT_EQ(GetDoubleClickTime(), 500u);
    ForgetWindow(&table);
    ForgetWindow(&cell);
}

TEST_F(Messages, FocusLeavingATablesCellEditorCommitsTheEdit)
{
    TableWindow table;
    table.SetApplication(app);
    table.form = &form;
    place(table, &form, 200, 100, 150, 150);
    EventWindow cell;
    cell.SetApplication(app);
    place(cell, &table, 20, 30, 60, 20);
    EventWindow part;
    part.SetApplication(app);
    place(part, &cell, 0, 0, 10, 10);
    struct Case {
        const char* what;
        bool cellControl;
        uint32_t cellId;
        CWindow* next;
        int commits;
    };
    // Only a cell editor commits, and not while the focus stays within the server's window it is.
    const Case cases[] = {{"to a window outside the table", true, 0, &other, 1},
                          {"to none", true, 0, nullptr, 1},
                          {"to a part of the cell editor", true, 77, &part, 0},
                          {"from a window that edits no cell", false, 0, &other, 0}};
    for (const Case& c : cases) {
        table.commits = 0;
        cell.SetCellControl(c.cellControl);
        cell.SetObjectId(c.cellId);
        cell.LoseFocus(c.next);
        EXPECT_EQ(table.commits, c.commits) << c.what;
    }
    // A parent of type table without the table's hooks is not asked.
    EventWindow plain(18);
    plain.SetApplication(app);
    place(plain, &form, 0, 0, 50, 50);
    cell.SetParent(&plain, true);
    cell.SetObjectId(0);
    cell.SetCellControl(true);
    cell.LoseFocus(&other);
    EXPECT_EQ(table.commits, 0);
    cell.SetParent(&table, true);
    ForgetWindow(&part);
    ForgetWindow(&cell);
    ForgetWindow(&plain);
    ForgetWindow(&table);
}

TEST_F(Messages, DragReportsOverLeaveAndDropToTheWindowsUnderTheMouse)
{
    form.SetObjectId(1);
    control.SetObjectId(2);
    other.SetObjectId(3);
    for (EventWindow* w : {&form, &control, &other})
        app->RegisterObject(w);
    app->BeginDrag(&control);
    struct Step {
        uint32_t message;
        int64_t point;     // in control's client coordinates
        EventWindow* over; // the window whose events are checked
        uint32_t event;
        int64_t state;
    };
    // other lies 50 pixels below control; the form's bare client area lies beyond both.
    const Step steps[] = {
        {WM_MOUSEMOVE, PackedPoint(5, 55), &other, 9, 0},
        {WM_MOUSEMOVE, PackedPoint(6, 56), &other, 9, 1},
        {WM_MOUSEMOVE, PackedPoint(200, 200), &other, 9, 2},
        {WM_LBUTTONUP, PackedPoint(5, 55), &form, 9, 2},
    };
    for (const Step& s : steps) {
        for (EventWindow* w : {&form, &control, &other})
            w->events.clear();
        control.WindowProc(s.message, 0, s.point);
        ASSERT_FALSE(s.over->events.empty()) << s.message;
        EXPECT_EQ(s.over->events[0].event, s.event);
        EXPECT_EQ(s.over->events[0].value, s.state);
    }
    // The release dropped on other and ended the drag; the release then reached the window itself.
    ASSERT_EQ(other.events.size(), 1u);
    EXPECT_EQ(other.events[0].event, 36u);
    EXPECT_EQ(app->GetInputState().GetDragWindow(), nullptr);
    EXPECT_EQ(app->GetInputState().GetDropTarget(), nullptr);
    // Presses during a drag are swallowed; with no drag they reach the handler again.
    app->BeginDrag(&control);
    control.WindowProc(WM_LBUTTONDOWN, MK_LBUTTON, PackedPoint(5, 5));
    EXPECT_TRUE(control.mouse.empty());
    app->BeginDrag(nullptr);
    control.WindowProc(WM_LBUTTONDOWN, MK_LBUTTON, PackedPoint(5, 5));
    EXPECT_EQ(control.mouse.size(), 1u);
    for (EventWindow* w : {&form, &control, &other})
        app->UnregisterObject(w);
}

} // namespace
