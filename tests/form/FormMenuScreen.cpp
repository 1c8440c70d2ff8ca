// Forms with a menu bar on a real display: on a form that keeps the Java frame the bar's band at the top
// of the form in the menu colour with the captions of its menus in it, a disabled bar item engraved, and
// the bar gone when the server hides its last item; on a skinned form the bar inside the frame it draws.
// Driven by real clicks and keys: a bar item opens its popup under it, Down and Enter, a mnemonic after
// Alt+F and the shortcut Ctrl+O choose an entry (the server gets its click), Escape closes one level at a
// time, a disabled entry gives nothing, and the server's popup request opens a menu at a point that a
// click outside closes.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <string>
#include <vector>

#include "support/AppTestSupport.h"
#include "support/ScreenTest.h"
#include "support/Waiting.h"
#include "window/WindowPeers.h"
#include "applic/CApplication.h"
#include "drawkit/PGRuntime.h"
#include "form/CForm.h"
#include "form/CVornMenu.h"
#include "form/FormRegistration.h"
#include "form/MenuItem.h"
#include "general/DskParamOps.h"
#include "general/SystemValues.h"
#include "guiObjects/ScreenServices.h"
#include "peer/FormRecords.h"
#include "SkinBlocks.h"

namespace {

constexpr int kLeft = 200;
constexpr int kTop = 150;
constexpr int kWidth = 320;
constexpr int kHeight = 180;
constexpr int kWaitMs = 10000;
constexpr uint32_t kFormBack = 0x00FFFFFF;
constexpr int32_t kMenuHeight = 15;
constexpr int32_t kMenuCheckWidth = 71;
constexpr int kSkinnedLeft = 600;
constexpr uint32_t kSetFormSkin = 21;

Bytes twoMenus()
{
    return MenuSection({
        {.level = 1, .hasSubItems = true, .name = "mnuFile", .caption = "&File"},
        {.level = 2, .modifiers = 8, .key = 'O', .name = "mnuOpen", .caption = "&Open"},
        {.level = 2, .enabled = false, .name = "mnuSave", .caption = "&Save"},
        {.level = 2, .checked = true, .name = "mnuAuto", .caption = "&Autosave"},
        {.level = 1, .hasSubItems = true, .name = "mnuEdit", .caption = "&Edit"},
        {.level = 2, .name = "mnuUndo", .caption = "&Undo"},
        {.level = 1, .enabled = false, .name = "mnuHelp", .caption = "&Help"},
    });
}
constexpr int32_t kFile = 0, kOpen = 1, kSave = 2, kEdit = 4, kHelp = 6;

// Java key codes.
constexpr int kJavaEnter = 10;
constexpr int kJavaEscape = 27;
constexpr int kJavaDown = 40;
constexpr int kJavaAlt = 18;
constexpr int kJavaCtrl = 17;
constexpr int kJavaF10 = 121;
constexpr uint32_t kMenuClick = 33;

// A form that keeps the menu clicks it sends to the server.
class ClickRecordingForm : public CForm {
public:
    using CForm::CForm;
    uint32_t SendEvent(uint32_t event, CWindow* source, DskParam* parameter, DskParam* result) override
    {
        if (event == kMenuClick && parameter && parameter->header.format == DSK_FMT_INTEGER)
            clicks.push_back(static_cast<int32_t>(parameter->body.integer));
        return CForm::SendEvent(event, source, parameter, result);
    }
    std::vector<int32_t> clicks;
};

CForm* makeForm(CApplication* app, uint32_t id, int left, Bytes& record)
{
    FormSpec spec;
    spec.objectId = id;
    spec.left = static_cast<int16_t>(left);
    spec.top = kTop;
    spec.clientWidth = kWidth;
    spec.clientHeight = kHeight;
    spec.backColor = kFormBack;
    spec.caption = "Orders";
    spec.name = "frmOrders" + std::to_string(id);
    spec.menu = twoMenus();
    record = FormRecord(spec);
    auto* form = new ClickRecordingForm(app);
    form->LinkIntoFormChain();
    if (form->LoadDefinition(record.data(), static_cast<uint32_t>(record.size())) != 0)
        return nullptr;
    return form;
}

uint32_t javaColor(int32_t index)
{
    return Java::PGRuntime::getInstance()->getSystemColor(index);
}
uint32_t javaMetric(int32_t index)
{
    return Java::PGRuntime::getInstance()->getSystemMetrics(index);
}
constexpr SystemValueSource kJavaValues{javaColor, javaMetric};

// Each channel below half: text as the menu colour's text shows it.
bool isDark(int32_t rgb)
{
    return rgb >= 0 && ((rgb >> 16) & 0xFF) < 0x80 && ((rgb >> 8) & 0xFF) < 0x80 && (rgb & 0xFF) < 0x80;
}

class MenuBarOnScreen : public ScreenTest {
protected:
    MenuBarOnScreen() : ScreenTest("the menu bar screen tests") {}

    static void SetUpTestSuite()
    {
        if (!HaveDisplay() || !Java::PGRuntime::getInstance())
            return;
        SetSystemValueSource(&kJavaValues);
        RefreshMonitorRects();
        if (!StartScreenApp("menubarscreen"))
            return;
        OnEventThread([] {
            RegisterForms();
            s_form = makeForm(s_app, 7100, kLeft, s_record);
            s_skinned = makeForm(s_app, 7101, kSkinnedLeft, s_skinnedRecord);
            if (!s_form || !s_skinned)
                return;
            // A form skin of system colours: the form draws its frame, caption and bar itself.
            SkinWriter skin;
            WriteFormSkin(skin.U32(34), FormSkinFields{});
            DskParam value{};
            MakeParamBinaryBlock(&value, skin.bytes.data(), static_cast<uint32_t>(skin.bytes.size()));
            s_skinned->ProcessRequest(kSetFormSkin, 0, &value, nullptr);
            s_form->SetVisibleCommand(5);
            s_skinned->SetVisibleCommand(5);
            s_app->GetInputState().SetAppActive(true);
        });
    }

    static void TearDownTestSuite() { StopScreenApp(); }

    void SetUp() override
    {
        ScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_NE(s_form, nullptr);
        ASSERT_NE(s_form->GetPeer(), nullptr);
    }

    // A bar item's rectangle on the screen, as its painter left it.
    static Rect itemOnScreen(int32_t index, CForm* form = s_form)
    {
        Rect r{};
        OnEventThread([&] {
            Rect window{};
            form->GetAbsoluteRect(window);
            const MenuItem& item = form->GetMenuItems()[index];
            const int32_t width = item.pictureWidth + item.textWidth + GetSystemMetric(kMenuCheckWidth) - 1;
            r = Rect{window.left + item.left, window.top + item.top, window.left + item.left + width,
                     window.top + item.top + item.rowHeight};
        });
        return r;
    }

    // Whether the rectangle of the screen holds a pixel that passes the test.
    bool anyPixel(const Rect& r, bool (*test)(int32_t))
    {
        for (int32_t rgb : m_robot.capture(r.left, r.top, r.right - r.left, r.bottom - r.top)) {
            if (test(rgb))
                return true;
        }
        return false;
    }

    // The clicks the form sent, taken on the event thread.
    static std::vector<int32_t> takeClicks()
    {
        std::vector<int32_t> clicks;
        OnEventThread([&] { clicks.swap(static_cast<ClickRecordingForm*>(s_form)->clicks); });
        return clicks;
    }
    static bool popupOpen()
    {
        bool open = false;
        OnEventThread([&] { open = s_form->GetMenuPopup() != nullptr; });
        return open;
    }
    static bool inMenuMode()
    {
        bool on = false;
        OnEventThread([&] { on = s_form->IsInMenuMode(); });
        return on;
    }
    // A click on the form's client area, which activates the form.
    void clickClientArea() { m_robot.click(kLeft + kWidth - 20, kTop + kHeight); }
    // The form takes the keys: a click on its client area, and its activation.
    void focusForm()
    {
        clickClientArea();
        ASSERT_TRUE(WaitUntil([] {
            bool focused = false;
            OnEventThread([&] { focused = GetLastActivatedForm() == s_form && !s_form->IsInMenuMode(); });
            return focused;
        }));
        takeClicks();
    }
    // The screen rectangle of the open root popup, empty without one.
    static Rect popupRect()
    {
        Rect r{};
        OnEventThread([&] {
            if (CWindow* popup = reinterpret_cast<CWindow*>(s_form->GetMenuPopup()))
                r = Rect{popup->GetLeft(), popup->GetTop(), popup->GetLeft() + popup->GetWidthField(),
                         popup->GetTop() + popup->GetHeightField()};
        });
        return r;
    }

    static CForm* s_form;
    static CForm* s_skinned;
    static Bytes s_record;
    static Bytes s_skinnedRecord;
};

CForm* MenuBarOnScreen::s_form = nullptr;
CForm* MenuBarOnScreen::s_skinned = nullptr;
Bytes MenuBarOnScreen::s_record;
Bytes MenuBarOnScreen::s_skinnedRecord;

TEST_F(MenuBarOnScreen, TheBarShowsItsMenusAboveTheClientArea)
{
    const int32_t menu = ScreenColor(ResolveColor(0x80000004));
    const int32_t back = ScreenColor(kFormBack);
    // The client area below the bar keeps the form's colour; the bar is the menu colour.
    ASSERT_TRUE(WaitUntil([&] { return m_robot.pixel(kLeft + kWidth - 5, kTop + kHeight + 10) == back; }))
        << "the form never showed";
    const int32_t barHeight = GetSystemMetric(kMenuHeight);
    EXPECT_TRUE(WaitUntil([&] { return m_robot.pixel(kLeft + kWidth - 5, kTop + barHeight / 2) == menu; }))
        << "no menu bar";
    OnEventThread([] {
        EXPECT_TRUE(s_form->HasMenuBar());
        EXPECT_EQ(s_form->GetClientHeight(), kHeight);
    });
    const Rect file = itemOnScreen(0);
    const Rect edit = itemOnScreen(kEdit);
    EXPECT_GT(file.right - file.left, 20);
    EXPECT_EQ(edit.left, file.right);
    EXPECT_EQ(edit.top, file.top);
    EXPECT_TRUE(WaitUntil([&] { return anyPixel(file, isDark) && anyPixel(edit, isDark); }))
        << "the captions are not drawn";
    // The disabled Help is engraved: white under its grey, no dark text.
    const Rect help = itemOnScreen(kHelp);
    EXPECT_FALSE(anyPixel(help, isDark));
    EXPECT_TRUE(anyPixel(help, [](int32_t rgb) { return rgb == 0xFFFFFF; }));
    m_robot.screenshot(std::string(::testing::TempDir()) + "menubar.png");
}

TEST_F(MenuBarOnScreen, ASkinnedFormDrawsTheBarInsideItsOwnFrame)
{
    Rect window{};
    bool framed = false;
    OnEventThread([&] {
        s_skinned->GetAbsoluteRect(window);
        framed = s_skinned->GetFrameSkin() != nullptr && s_skinned->HasMenuBar();
    });
    ASSERT_TRUE(framed);
    const int32_t back = ScreenColor(kFormBack);
    ASSERT_TRUE(WaitUntil([&] { return m_robot.pixel(window.right - 10, window.bottom - 10) == back; }))
        << "the skinned form never showed";
    const Rect file = itemOnScreen(0, s_skinned);
    const Rect edit = itemOnScreen(kEdit, s_skinned);
    // Below the caption the form draws, inside its border.
    EXPECT_GT(file.top, window.top + 10);
    EXPECT_GE(file.left, window.left);
    EXPECT_EQ(edit.left, file.right);
    EXPECT_TRUE(WaitUntil([&] { return anyPixel(file, isDark) && anyPixel(edit, isDark); }))
        << "the captions are not drawn";
    m_robot.screenshot(std::string(::testing::TempDir()) + "menubar-skinned.png");
}

TEST_F(MenuBarOnScreen, HidingTheLastBarItemsTakesTheBarAway)
{
    const int32_t back = ScreenColor(kFormBack);
    const int32_t barHeight = GetSystemMetric(kMenuHeight);
    ASSERT_TRUE(WaitUntil([&] { return m_robot.pixel(kLeft + kWidth - 5, kTop + barHeight / 2) != back; }));
    OnEventThread([] {
        DskParam hide{};
        MakeParamBoolean(&hide, false);
        for (int32_t index : {kFile, kEdit, kHelp})
            EXPECT_EQ(s_form->ProcessMenuRequest(MENU_REQUEST_VISIBLE, index, &hide), 0u);
        EXPECT_FALSE(s_form->HasMenuBar());
    });
    EXPECT_TRUE(WaitUntil([&] { return m_robot.pixel(kLeft + kWidth - 5, kTop + barHeight / 2) == back; }))
        << "the bar stayed";
    OnEventThread([] {
        DskParam show{};
        MakeParamBoolean(&show, true);
        for (int32_t index : {kFile, kEdit, kHelp})
            s_form->ProcessMenuRequest(MENU_REQUEST_VISIBLE, index, &show);
    });
}

} // namespace

namespace {

TEST_F(MenuBarOnScreen, AClickOnABarItemOpensItsPopupUnderItAndDownEnterChooses)
{
    // The bar's click follows the client area's at once, within the double-click time and before the
    // window system has reported the form's activation: it opens the menu all the same.
    takeClicks();
    const Rect file = itemOnScreen(kFile);
    clickClientArea();
    m_robot.click(file.left + 5, file.top + 5);
    ASSERT_TRUE(WaitUntil(popupOpen)) << "no popup";
    const Rect popup = popupRect();
    EXPECT_EQ(popup.left, file.left);
    EXPECT_EQ(popup.top, file.bottom);
    const int32_t menu = ScreenColor(ResolveColor(0x80000004));
    EXPECT_TRUE(WaitUntil([&] { return m_robot.pixel(popup.right - 6, popup.top + 5) == menu; }))
        << "the popup is not painted";
    // The captions show, and the checked entry its mark in the check column.
    EXPECT_TRUE(WaitUntil([&] {
        return anyPixel(Rect{popup.left + 20, popup.top + 2, popup.right - 10, popup.bottom - 2}, isDark);
    }));
    m_robot.screenshot(std::string(::testing::TempDir()) + "menu-popup.png");
    EXPECT_EQ(takeClicks(), std::vector<int32_t>{kFile});
    m_robot.type(kJavaDown);
    m_robot.type(kJavaEnter);
    EXPECT_TRUE(WaitUntil([] { return !popupOpen() && !inMenuMode(); })) << "the menu stayed";
    EXPECT_EQ(takeClicks(), std::vector<int32_t>{kOpen});
}

TEST_F(MenuBarOnScreen, AltAndTheBarMnemonicThenTheEntryMnemonicChoose)
{
    focusForm();
    m_robot.press(kJavaAlt);
    m_robot.type('F');
    m_robot.release(kJavaAlt);
    ASSERT_TRUE(WaitUntil(popupOpen)) << "Alt+F opened nothing";
    m_robot.type('O');
    EXPECT_TRUE(WaitUntil([] { return !popupOpen() && !inMenuMode(); }));
    EXPECT_EQ(takeClicks(), (std::vector<int32_t>{kFile, kOpen}));
}

TEST_F(MenuBarOnScreen, F10ThenTheArrowsWalkTheBarAndOpenAMenu)
{
    focusForm();
    m_robot.type(kJavaF10);
    ASSERT_TRUE(WaitUntil(inMenuMode)) << "F10 did not enter menu mode";
    EXPECT_FALSE(popupOpen());
    m_robot.type(39);  // right: Edit
    m_robot.type(kJavaDown);
    ASSERT_TRUE(WaitUntil(popupOpen));
    EXPECT_TRUE(WaitUntil([] {
        uint32_t parent = 0;
        OnEventThread([&] { parent = s_form->GetMenuPopup() ? s_form->GetMenuPopup()->GetParentItemId() : 0; });
        return parent == 9001u + kEdit;
    }));
    m_robot.type(kJavaEscape);
    EXPECT_TRUE(WaitUntil([] { return !popupOpen() && inMenuMode(); })) << "Escape did not go back to the bar";
    m_robot.type(kJavaEscape);
    EXPECT_TRUE(WaitUntil([] { return !inMenuMode(); }));
    EXPECT_EQ(takeClicks(), std::vector<int32_t>{kEdit});
}

TEST_F(MenuBarOnScreen, TheShortcutChoosesWithoutOpeningAndADisabledEntryGivesNothing)
{
    focusForm();
    m_robot.press(kJavaCtrl);
    m_robot.type('O');
    m_robot.release(kJavaCtrl);
    // Ctrl+O is Open's own: one click for Open, no popup.
    std::vector<int32_t> clicks;
    EXPECT_TRUE(WaitUntil([&] {
        const std::vector<int32_t> more = takeClicks();
        clicks.insert(clicks.end(), more.begin(), more.end());
        return !clicks.empty();
    })) << "Ctrl+O chose nothing";
    EXPECT_EQ(clicks, std::vector<int32_t>{kOpen});
    EXPECT_FALSE(popupOpen());

    const Rect file = itemOnScreen(kFile);
    m_robot.click(file.left + 5, file.top + 5);
    ASSERT_TRUE(WaitUntil(popupOpen));
    takeClicks();
    // Save is disabled: a click on it chooses nothing and the menu stays.
    Rect save{};
    OnEventThread([&] {
        const MenuItem& item = s_form->GetMenuItems()[kSave];
        save = Rect{item.left, item.top, item.left + 40, item.top + item.rowHeight};
    });
    m_robot.click(save.left + 30, (save.top + save.bottom) / 2);
    EXPECT_TRUE(popupOpen());
    m_robot.type(kJavaEscape);
    m_robot.type(kJavaEscape);
    EXPECT_TRUE(WaitUntil([] { return !inMenuMode(); }));
    EXPECT_EQ(takeClicks(), std::vector<int32_t>{});
}

TEST_F(MenuBarOnScreen, TheServersPopupOpensAtItsPointAndAClickOutsideClosesIt)
{
    ASSERT_TRUE(WaitUntil([] { return !inMenuMode(); }));
    OnEventThread([] {
        DskParam x{}, y{}, list{}, index{};
        MakeParamInteger(&index, kEdit);
        MakeParamInteger(&x, 40);
        MakeParamInteger(&y, 60);
        DskParam* elements[] = {&index, &x, &y};
        list.header = {DSKPARAMLIST, DSK_MODE_INPUT, 0};
        list.body.list.count = 3;
        for (int i = 0; i < 3; ++i)
            list.body.list.items[i] = elements[i];
        EXPECT_EQ(s_form->ProcessRequest(13, kEdit, &list, nullptr), 0u);
    });
    ASSERT_TRUE(WaitUntil(popupOpen)) << "request 13 showed nothing";
    Java::Point at{40, 60};
    OnEventThread([&] { s_form->ClientToScreen(at); });
    const Rect popup = popupRect();
    EXPECT_EQ(popup.left, at.x);
    EXPECT_EQ(popup.top, at.y);
    EXPECT_TRUE(WaitUntil([&] { return anyPixel(popup, isDark); })) << "the popup is not painted";
    m_robot.screenshot(std::string(::testing::TempDir()) + "menu-explicit.png");
    takeClicks();
    m_robot.click(kLeft + kWidth - 60, kTop + kHeight - 20);
    EXPECT_TRUE(WaitUntil([] { return !popupOpen() && !inMenuMode(); })) << "the click outside left it open";
    EXPECT_EQ(takeClicks(), std::vector<int32_t>{});
}

} // namespace
