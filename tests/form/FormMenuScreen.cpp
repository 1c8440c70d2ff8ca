// Forms with a menu bar on a real display: on a form that keeps the Java frame the bar's band at the top
// of the form in the menu colour with the captions of its menus in it, a disabled bar item engraved, and
// the bar gone when the server hides its last item; on a skinned form the bar inside the frame it draws.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/AppTestSupport.h"
#include "support/ScreenTest.h"
#include "support/Waiting.h"
#include "applic/CApplication.h"
#include "drawkit/PGRuntime.h"
#include "form/CForm.h"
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
        {.level = 1, .hasSubItems = true, .name = "mnuEdit", .caption = "&Edit"},
        {.level = 2, .name = "mnuUndo", .caption = "&Undo"},
        {.level = 1, .enabled = false, .name = "mnuHelp", .caption = "&Help"},
    });
}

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
    auto* form = new CForm(app);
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
    const Rect edit = itemOnScreen(2);
    EXPECT_GT(file.right - file.left, 20);
    EXPECT_EQ(edit.left, file.right);
    EXPECT_EQ(edit.top, file.top);
    EXPECT_TRUE(WaitUntil([&] { return anyPixel(file, isDark) && anyPixel(edit, isDark); }))
        << "the captions are not drawn";
    // The disabled Help is engraved: white under its grey, no dark text.
    const Rect help = itemOnScreen(4);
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
    const Rect edit = itemOnScreen(2, s_skinned);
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
        for (int32_t index : {0, 2, 4})
            EXPECT_EQ(s_form->ProcessMenuRequest(MENU_REQUEST_VISIBLE, index, &hide), 0u);
        EXPECT_FALSE(s_form->HasMenuBar());
    });
    EXPECT_TRUE(WaitUntil([&] { return m_robot.pixel(kLeft + kWidth - 5, kTop + barHeight / 2) == back; }))
        << "the bar stayed";
    OnEventThread([] {
        DskParam show{};
        MakeParamBoolean(&show, true);
        for (int32_t index : {0, 2, 4})
            s_form->ProcessMenuRequest(MENU_REQUEST_VISIBLE, index, &show);
    });
}

} // namespace
