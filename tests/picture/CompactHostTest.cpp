// The compact host form and its parts: a host named "Compact Host Form" in a compact application with
// picture controls for the keyboard, its icon and the close button, and a form it shows. Finding a part,
// showing and hiding the keyboard with its icon, and the clicks on the icon, the close button and the
// menu bar part.
#include <gtest/gtest.h>

#include <cstring>
#include <list>
#include <vector>

#include "PictureTestSupport.h"
#include "cfont/CFont.h"
#include "control/CPicture.h"
#include "control/ControlRegistration.h"
#include "form/CForm.h"
#include "form/MenuItem.h"
#include "general/DskParamOps.h"
#include "peer/FormRecords.h"
#include "controlbase/ControlMakers.h"
#include "form/FormRegistration.h"
#include "general/PictureInfo.h"
#include "general/SystemValues.h"
#include "guiObjects/ProgramResources.h"
#include "peer/ScrollPictureParts.h"
#include "window/FormServices.h"
#include "window/WindowGlobals.h"
#include "window/WindowMessages.h"
#include "window/WindowPeers.h"

namespace {

// Builds a small compact application for each test: an unowned host form with three picture parts,
// and a form "Orders" owned by the host and set as the active one. The tests then call CForm's
// static functions, send mouse messages to the parts or paint them, and check visibility, icons
// and the chain of forms. The application's compact flag, the form names and g_pLastActivatedForm
// are the shared state that decides each result, so many cases change just one of them. SetUp
// registers forms and controls before it makes any, and TearDown destroys the forms before it
// forgets the makers.
constexpr int kTypePicture = 15;
constexpr uint32_t kMenuClick = 33;

// A form whose window counts as made, as one shown on a display.
class MadeForm : public CForm {
public:
    using CForm::CForm;
    void MarkCreated(bool on) { m_created = on; }
    void MarkVisible(bool on) { m_visible = on; }
    // The menu clicks it would send, with the item index.
    uint32_t SendEvent(uint32_t event, CWindow* source, DskParam* parameter, DskParam* result) override
    {
        // A menu click with an integer parameter is recorded and answered with 0 here, so it never
        // reaches CForm. Every other event takes the normal path.
        if (event == kMenuClick && parameter && parameter->header.format == DSK_FMT_INTEGER) {
            menuClicks.push_back(static_cast<int32_t>(parameter->body.integer));
            return 0;
        }
        return CForm::SendEvent(event, source, parameter, result);
    }
    std::vector<int32_t> menuClicks;
};

class CompactHostTest : public PictureTest {
protected:
    void SetUp() override
    {
        PictureTest::SetUp();
        RegisterForms();
        RegisterControls();
        app->SetCompact(true);
        host = makeForm("Compact Host Form", nullptr);
        // The keyboard starts hidden and the other two parts visible, so a test that shows the
        // keyboard sees a real change.
        keyboard = makePart(host, "Compact Keyboard", false);
        icon = makePart(host, "Compact Keyboard Icon", true);
        close = makePart(host, "Compact Close Btn", true);
        hosted = makeForm("Orders", host);
        g_pLastActivatedForm.store(hosted);
    }
    void TearDown() override
    {
        // Cleared before the forms are destroyed, so the global does not go on pointing at a form
        // that is gone.
        g_pLastActivatedForm.store(nullptr);
        ClearTrackingWindow();
        // The forms left, children first.
        while (CForm* f = app->GetFormChain()) {
            CForm* last = f;
            for (CForm* g = f; g; g = g->GetNextForm()) {
                if (g->GetOwnerForm())
                    last = g;
            }
            last->Destroy();
        }
        app->DestroyDeferredNow();
        ForgetControlMakers();
        RegisterFormServices(nullptr);
        CFont::ClearCache();
        PictureTest::TearDown();
    }
    CForm* makeForm(const char* name, CForm* parent)
    {
        CForm* form = new MadeForm(app);
        form->SetName(name);
        form->SetGeometry(0, 0, 240, 320);
        form->SetClientArea(0, 0, 240, 320);
        // A form the host shows is owned by it.
        form->SetOwnerForm(parent);
        form->LinkIntoFormChain();
        return form;
    }
    // Makes a picture control the way a form definition does: it writes a whole record, creates
    // the control and loads the record into it. The part is found later by the name the record
    // carries.
    CPicture* makePart(CForm* form, const char* name, bool visible)
    {
        ControlSpec spec;
        // The number of records so far keeps the ids apart: the three parts of SetUp get 7400,
        // 7401 and 7402.
        spec.objectId = 7400 + static_cast<uint32_t>(records.size());
        spec.width = 36;
        spec.height = 24;
        spec.name = name;
        spec.flags = ControlSpec::kEnabled | (visible ? ControlSpec::kVisible : 0);
        records.push_back(PictureRecord(spec, PicturePart{}));
        CControl* made = form->CreateControl(kTypePicture, form);
        EXPECT_NE(made, nullptr);
        // The ASSERT macros return without a value and so cannot be used in a function that
        // returns a pointer. The EXPECT above reports the failure and this return avoids the null
        // call.
        if (!made)
            return nullptr;
        Bytes& record = records.back();
        EXPECT_EQ(made->LoadFromDefinition(record.data(), static_cast<uint32_t>(record.size()),
                                                       form, 0),
                  0u);
        EXPECT_STREQ(made->GetName(), name);
        return static_cast<CPicture*>(made);
    }
    // The position has y in the high word and x in the low word, so this is the point (5, 5),
    // inside a part of 36 by 24. A click needs both messages, the press and the release.
    void click(CWindow* window)
    {
        window->WindowProc(WM_LBUTTONDOWN, MK_LBUTTON, (5 << 16) | 5);
        window->WindowProc(WM_LBUTTONUP, 0, (5 << 16) | 5);
    }
    // The tests compare pictures by pointer, which works only while loading the same icon number
    // again gives the same object.
    static CInUsePic* keyboardIcon(bool shown) { return LoadIconResource(shown ? 105 : 104, PICTURE_ICON); }
    // Compares pointers and never reads through the form passed in, so it may be asked about a
    // form that has already been destroyed.
    bool linked(CForm* form) const
    {
        for (CForm* f = app->GetFormChain(); f; f = f->GetNextForm()) {
            if (f == form)
                return true;
        }
        return false;
    }

    // A list, since its elements stay where they are when another record is added. A vector could
    // move the earlier records while their controls still exist.
    std::list<Bytes> records;
    CForm* host = nullptr;
    CForm* hosted = nullptr;
    CPicture* keyboard = nullptr;
    CPicture* icon = nullptr;
    CPicture* close = nullptr;
};

TEST_F(CompactHostTest, APartIsFoundOnlyOnTheHostOfACompactApplication)
{
    // This form has a part with the same name as one of the host's. A search that took the name
    // from any form, and not from the host alone, would return it and fail the cases below.
    CForm* other = makeForm("Customers", nullptr);
    CWindow* otherPart = makePart(other, "Compact Keyboard", true);
    struct Case {
        const char* what;
        bool compact;
        CWindow* window;
        const char* name;
        CWindow* expected;
    };
    const Case cases[] = {
        {"the host itself", true, host, "Compact Close Btn", close},
        {"a part of the host", true, icon, "Compact Keyboard", keyboard},
        {"a form the host shows", true, hosted, "Compact Keyboard Icon", icon},
        {"a name the host has no part of", true, hosted, "Compact Menu Bar", nullptr},
        {"a form outside the host", true, other, "Compact Keyboard", nullptr},
        {"a control of a form outside the host", true, otherPart, "Compact Keyboard", nullptr},
        {"an application that is not compact", false, hosted, "Compact Keyboard", nullptr},
        {"no window", true, nullptr, "Compact Keyboard", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app->SetCompact(c.compact);
        EXPECT_EQ(CForm::FindCompactPart(c.window, c.name), c.expected);
    }
}

TEST_F(CompactHostTest, TheKeyboardShowsAndHidesWithItsIcon)
{
    // An icon part has no picture at first. If the icons failed to load, the comparisons below
    // could hold as null against null, so the test stops here instead.
    ASSERT_NE(keyboardIcon(true), nullptr);
    ASSERT_NE(keyboardIcon(false), nullptr);
    CForm::ShowCompactKeyboard(hosted, true);
    EXPECT_TRUE(keyboard->IsVisible());
    EXPECT_EQ(icon->GetPicture(), keyboardIcon(true));
    // The keyboard lies over the other children of the host.
    EXPECT_EQ(host->GetTopChild(), keyboard);
    // Shown twice it stays shown, with the same icon.
    CForm::ShowCompactKeyboard(hosted, true);
    EXPECT_TRUE(keyboard->IsVisible());
    EXPECT_EQ(icon->GetPicture(), keyboardIcon(true));
    CForm::ShowCompactKeyboard(hosted, false);
    EXPECT_FALSE(keyboard->IsVisible());
    EXPECT_EQ(icon->GetPicture(), keyboardIcon(false));
}

TEST_F(CompactHostTest, WithoutAKeyboardOnlyTheIconSwitches)
{
    // Renaming takes the part out of the search by name, while the fixture's pointer still reaches
    // the control to check that it stayed hidden.
    keyboard->SetName("Spare");
    CForm::ShowCompactKeyboard(hosted, true);
    EXPECT_FALSE(keyboard->IsVisible());
    EXPECT_EQ(icon->GetPicture(), keyboardIcon(true));
}

TEST_F(CompactHostTest, WithoutAHostNothingChanges)
{
    struct Case {
        const char* what;
        bool compact;
        const char* hostName;
    };
    const Case cases[] = {
        {"a host of another name", true, "Compact Host"},
        {"an application that is not compact", false, "Compact Host Form"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app->SetCompact(c.compact);
        // The second case gives the host its proper name back, so there the compact flag alone is
        // what stops the keyboard.
        host->SetName(c.hostName);
        CForm::ShowCompactKeyboard(hosted, true);
        EXPECT_FALSE(keyboard->IsVisible());
        EXPECT_EQ(icon->GetPicture(), nullptr);
    }
    // A null window has no outcome to compare; the call only has to return.
    CForm::ShowCompactKeyboard(nullptr, true);
}

TEST_F(CompactHostTest, TheKeyboardIconSwitchesTheKeyboard)
{
    click(icon);
    EXPECT_TRUE(keyboard->IsVisible());
    EXPECT_EQ(icon->GetPicture(), keyboardIcon(true));
    // The second click starts from the shown state the first one left, so the pair proves that the
    // icon toggles and does not merely show.
    click(icon);
    EXPECT_FALSE(keyboard->IsVisible());
    EXPECT_EQ(icon->GetPicture(), keyboardIcon(false));
    // Without a keyboard part the icon does nothing.
    keyboard->SetName("Spare");
    click(icon);
    EXPECT_EQ(icon->GetPicture(), keyboardIcon(false));
}

TEST_F(CompactHostTest, TheHostSeesThroughToTheFormItShows)
{
    CFormServices& forms = FormServices();
    EXPECT_EQ(forms.FindHostForm(app), hosted);
    // The host active (its parts never activate it, but its frame may): the first form it shows.
    g_pLastActivatedForm.store(host);
    EXPECT_EQ(forms.FindHostForm(app), hosted);
    app->SetCompact(false);
    // The active form is still the host. Without the compact flag it is returned itself and no
    // longer passed over for the form it shows.
    EXPECT_EQ(forms.FindHostForm(app), host);
}

// The chain goes from host, "Orders" and "Invoices" to host and "Orders" after the first click,
// and to nothing after the second. The host stays while it still shows a form and goes along with
// the last one.
TEST_F(CompactHostTest, TheCloseButtonUnloadsTheShownFormAndTheHostGoesWithTheLast)
{
    CForm* second = makeForm("Invoices", host);
    g_pLastActivatedForm.store(second);
    // The click is in handling of the host, as the message dispatch has it, so the host's windows stay
    // until the click has returned.
    CApplication::HandlerScope handling(*app, close);
    click(close);
    EXPECT_FALSE(linked(second));
    EXPECT_TRUE(linked(hosted));
    EXPECT_TRUE(linked(host));
    // The active form is the one a click on the close button unloads, so it is set by hand to the
    // form that remains.
    g_pLastActivatedForm.store(hosted);
    click(close);
    EXPECT_FALSE(linked(hosted));
    EXPECT_EQ(app->GetFormChain(), nullptr);
}

// A drawing kit that keeps the rectangles filled.
class FillKit : public Java::PGDraw {
public:
    // Only erased rectangles are kept, in order; they are the sign that a menu bar was painted.
    void pdrawEraseRectangle(Java::Graphics*, const Rect& r, int32_t) override { filled.push_back(r); }
    std::vector<Rect> filled;
};

TEST_F(CompactHostTest, TheMenuBarPartShowsTheMenuBarOfAFormButTheHost)
{
    CPicture* bar = makePart(host, "Compact Menu Bar", true);
    struct Case {
        const char* what;
        bool compact;
        CForm* active;
        bool hostedVisible;
        bool painted;
    };
    const Case cases[] = {
        {"the form the host shows", true, hosted, false, true},
        {"no active form: the first visible form but the host", true, nullptr, true, true},
        {"no active form and no other form visible", true, nullptr, false, false},
        {"an application that is not compact", false, hosted, true, false},
    };
    const Rect r{0, 0, 240, 20};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app->SetCompact(c.compact);
        g_pLastActivatedForm.store(c.active);
        static_cast<MadeForm*>(hosted)->MarkVisible(c.hostedVisible);
        // The host is visible in every case. A search for the first visible form that forgot to
        // skip the host would therefore paint in the third case, where nothing may be painted.
        static_cast<MadeForm*>(host)->MarkVisible(true);
        // The kit is new for each case, so a fill from an earlier one cannot count as painting in
        // this one.
        FillKit kit;
        KitCanvas canvas(&kit, &graphics);
        bar->Paint(&canvas, r, r, 0);
        EXPECT_EQ(!kit.filled.empty(), c.painted);
        if (!kit.filled.empty()) {
            EXPECT_EQ(kit.filled[0].left, r.left);
            EXPECT_EQ(kit.filled[0].right, r.right);
            EXPECT_EQ(kit.filled[0].top, r.top);
        }
    }
}

TEST_F(CompactHostTest, APressOnTheMenuBarPartRunsTheShownFormsBarItemUnderItOutsideMenuMode)
{
    CPicture* bar = makePart(host, "Compact Menu Bar", true);
    const Bytes menu = MenuSection({
        {.level = 1, .name = "mnuGo", .caption = "&Go"},
        {.level = 1, .name = "mnuStop", .caption = "&Stop"},
    });
    ASSERT_EQ(hosted->LoadMenuDefinition(menu.data(), static_cast<uint32_t>(menu.size()), 0), 0u);
    // The bar's layout, as painting it into the part leaves it: Go at 0..30, Stop at 30..60.
    MenuItem* items = hosted->GetMenuItems();
    for (int32_t i = 0; i < 2; ++i) {
        items[i].left = 30 * i;
        items[i].top = 0;
        items[i].rowHeight = 20;
        // Chosen so that the text width plus the metric minus 1 is 30, whatever the metric is.
        // With a metric of 15 the text width is 16, and 16 + 15 - 1 = 30.
        items[i].textWidth = 30 - static_cast<uint16_t>(GetSystemMetric(71)) + 1;
        items[i].pictureWidth = 0;
        items[i].shortcutWidth = 0;
    }
    auto* shown = static_cast<MadeForm*>(hosted);
    const auto clickAt = [&](int32_t x) {
        bar->WindowProc(WM_LBUTTONDOWN, MK_LBUTTON, (5 << 16) | x);
        bar->WindowProc(WM_LBUTTONUP, 0, (5 << 16) | x);
    };
    // x = 35 lies in 30..60, the second item, so the recorded index is 1. The y of 5 lies within
    // the row height of 20.
    clickAt(35);
    EXPECT_EQ(shown->menuClicks, std::vector<int32_t>{1});
    EXPECT_FALSE(hosted->IsInMenuMode());
    // In menu mode already the press opens nothing more.
    shown->menuClicks.clear();
    // The list was cleared just before, so it stays empty only if this press sends no click. The
    // same press after ExitMenuMode gives index 0, which shows that the mode made the difference.
    hosted->EnterMenuMode();
    clickAt(5);
    EXPECT_TRUE(shown->menuClicks.empty());
    hosted->ExitMenuMode(false);
    clickAt(5);
    EXPECT_EQ(shown->menuClicks, std::vector<int32_t>{0});
}

TEST_F(CompactHostTest, TheCloseButtonShowsForAMaximisedFormOnly)
{
    auto* made = static_cast<MadeForm*>(hosted);
    struct Case {
        const char* what;
        bool created;
        uint8_t state;
        bool shown;
    };
    const Case cases[] = {
        {"maximised", true, FORM_STATE_MAXIMISED, true},
        {"normal", true, 0, false},
        {"minimised", true, FORM_STATE_MINIMISED, false},
        {"maximised before its window is made", false, FORM_STATE_MAXIMISED, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The created flag and the window state are set before SetActive, because activation is
        // the moment at which the button is shown or hidden.
        made->MarkCreated(c.created);
        made->SetWindowStateFlag(c.state);
        hosted->SetActive(true, nullptr);
        EXPECT_EQ(close->IsShown(), c.shown);
    }
    // The host's own activation leaves the button as it is.
    made->MarkCreated(true);
    made->SetWindowStateFlag(FORM_STATE_MAXIMISED);
    // The last case left the button hidden, so this activation has to show it again. The state
    // then drops to 0 with no activation of this form, and the host's own must not hide the
    // button.
    hosted->SetActive(true, nullptr);
    made->SetWindowStateFlag(0);
    host->SetActive(true, nullptr);
    EXPECT_TRUE(close->IsShown());
}

} // namespace
