// The form definition loader without a display: what every header field and flag makes of the form, the
// scaling of the design sizes, the MDI rules, the controls of the control section, and the refusal of a
// malformed record before anything is built.
#include <gtest/gtest.h>

#include <string>

#include "support/AppTestSupport.h"
#include "ControlDoubles.h"
#include "FormTestSupport.h"
#include "form/FormRegistration.h"
#include "guiObjects/ScreenServices.h"
#include "peer/FormRecords.h"
#include "window/CWindowScrollBar.h"

namespace {

// Each test writes a record, loads it through load() and reads the result off the form. The
// fixture keeps every form it made, including one whose load failed, because a refused or
// half-loaded form still has to be destroyed in TearDown.
class FormLoad : public FormTest {
protected:
    // Runs before the base class takes down what the forms still need, and while the control
    // doubles, which are members of this fixture, still exist.
    void TearDown() override
    {
        // The latest first, so that an MDI child goes before its frame.
        for (auto form = forms.rbegin(); form != forms.rend(); ++form)
            (*form)->Destroy();
        FormTest::TearDown();
    }
    // A new form of the application loaded from the record.
    CForm* load(Bytes& record, uint32_t expected = 0)
    {
        // The form goes into the list before it loads, so a failing load leaves nothing that
        // TearDown would miss.
        auto* form = new CForm(app);
        forms.push_back(form);
        // In the application's form list before it loads, as a server's form is.
        form->LinkIntoFormChain();
        // A non-fatal check: the form is returned whatever the result, so that a test expecting an
        // error can look at what the failed load left in it. The record is passed as writable
        // bytes because loading writes into it.
        EXPECT_EQ(form->LoadDefinition(record.data(), static_cast<uint32_t>(record.size())), expected);
        return form;
    }
    // Builds a fresh record on each call, so one spec can be loaded several times without seeing
    // what an earlier load wrote into its bytes.
    CForm* load(const FormRecordSpec& spec, uint32_t expected = 0)
    {
        records.push_back(FormDefinitionRecord(spec));
        return load(records.back(), expected);
    }
    std::vector<CForm*> forms;
    // Holds the built records for the whole test, not just for the call that loads them.
    std::vector<Bytes> records;
    RecordingControls controls;
};

// Gives nearly every field a value of its own, so that a field read from the wrong offset shows up
// as a wrong number in a getter.
TEST_F(FormLoad, HeaderFieldsReachTheForm)
{
    FormRecordSpec spec;
    // Each entry is an offset in the header, a size in bytes and the value put there. Heights come
    // before widths: 66 and 74 hold the height and the minimum height, 68 and 76 the width and the
    // minimum width.
    spec.header = {{4, 4, 5},           {8, 4, 0x00000401}, {12, 4, 0x80000000}, {18, 2, 0x0001 | 0x0004},
                   {24, 4, 777},        {42, 4, 0x00FF8040}, {50, 4, 5},         {62, 2, 3},
                   {66, 2, 120},        {68, 2, 200},       {72, 2, 40},         {74, 2, 90},
                   {76, 2, 110},        {78, 2, 50},        {82, 1, 2},          {83, 1, 0},
                   {84, 1, 11},         {85, 1, 2},         {86, 1, 1},          {87, 1, 1}};
    spec.values = Concat({FormAbsent(), FormString("frmOrders"), FormString("blue"), FormAbsent(), FormAbsent(),
                          FormAbsent()});
    CForm* form = load(spec);

    EXPECT_EQ(form->GetObjectId(), 777u);
    EXPECT_STREQ(form->GetName(), "frmOrders");
    EXPECT_STREQ(form->GetSkinCategoryName(), "blue");
    // The two 32-bit halves join into one mask: 0x00000401 at offset 8 is the low half, 0x80000000
    // at offset 12 the high one.
    EXPECT_EQ(form->GetEventMask(), 0x8000000000000401u);
    EXPECT_EQ(form->GetBackColor(), 0x00FF8040u);
    EXPECT_EQ(form->GetLayoutValue(), 3);
    EXPECT_EQ(form->GetMinimumHeight(), 90);
    EXPECT_EQ(form->GetMinimumWidth(), 110);
    EXPECT_EQ(form->GetBackBrushStyle(), 2);
    EXPECT_EQ(form->GetBorderStyle(), 0);
    EXPECT_EQ(form->GetMousePointer(), 11);
    EXPECT_EQ(form->GetScrollBarSetting(), 2);
    EXPECT_EQ(form->GetWindowState(), 1);
    EXPECT_EQ(form->GetIgnoreSkin(), 1);
    EXPECT_TRUE(form->ClipsControls());
    // Flag 0x4 is set and the threshold 5 at offset 50 does not exceed the level 5 at offset 4.
    EXPECT_TRUE(form->IsEnabledProperty());
    EXPECT_EQ(form->GetLeft(), 40);
    EXPECT_EQ(form->GetTop(), 50);
    // Border style 0 adds no frame; the vertical bar adds its width to the window.
    EXPECT_EQ(form->GetClientWidth(), 200);
    EXPECT_EQ(form->GetClientHeight(), 120);
    // Setting 2 is the vertical bar alone, so only the width grows. The client area keeps the
    // design's 200 by 120, and the bar lies outside it.
    EXPECT_EQ(form->GetWidthField(), 200 + SCROLL_BAR_SIZE);
    EXPECT_EQ(form->GetHeightField(), 120);
    EXPECT_NE(form->GetScrollBar(1), nullptr);
    EXPECT_EQ(form->GetScrollBar(0), nullptr);
    // Registered, loaded and able to send events again.
    EXPECT_EQ(app->FindObject(777), form);
    EXPECT_FALSE(form->IsLoadingControls());
    EXPECT_FALSE(form->HasNoEventsMark());
    EXPECT_FALSE(form->IsLoadingMark());
}

// Loads one form for each combination of header flags, border and compact setting. Border 0
// suppresses the boxes and the control box even when their flags are set, and a compact
// application reduces borders 2 and 3 to 1.
TEST_F(FormLoad, FlagsMakeTheFrameAndTheStyle)
{
    constexpr uint32_t kPopup = 0x80000000;
    struct Case {
        const char* what;
        uint16_t flags;
        uint8_t border;
        bool compact;
        // Must lie within styleMask, since the form's style is masked before the two are compared.
        uint32_t style;   // the bits the test looks at
        // The wide masks leave out 0x08000000, which is WS_DISABLED and has its own test; the
        // narrow ones look only at the bits the row is about.
        uint32_t styleMask;
        uint8_t borderAfter;
        bool maxBox;
        bool minBox;
        bool plain;
    } cases[] = {
        {"no border, no bits", 0, 0, false, kPopup, 0xFFFFFFFF & ~0x08000000u, 0, false, false, false},
        {"single border", 0, 1, false, kPopup | 0x800000, 0xFFFFFFFF & ~0x08000000u, 1, false, false, false},
        {"sizable border", 0, 2, false, kPopup | 0x840000, 0xFFFFFFFF & ~0x08000000u, 2, false, false, false},
        {"boxes", 0x10 | 0x40, 2, false, 0x30000, 0x30000, 2, true, true, false},
        {"boxes need a border", 0x10 | 0x40, 0, false, 0, 0x30000, 0, false, false, false},
        {"boxes in a compact application", 0x10 | 0x40, 2, true, 0, 0x30000, 1, false, false, false},
        {"compact dialog frame", 0, 3, true, kPopup | 0x800000, 0xFFFFFFFF & ~0x08000000u, 1, false, false, false},
        {"control box", 0x2, 2, false, 0xC80000, 0xC80000, 2, false, false, false},
        {"control box needs a border", 0x2, 0, false, 0, 0xC80000, 0, false, false, false},
        {"plain MDI child is top-level", 0x200 | 0x20, 0, false, kPopup, kPopup, 0, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set for every row, because the application outlives the form and would carry the setting
        // into the next one.
        app->SetCompact(c.compact);
        FormRecordSpec spec;
        // Flag 0x4 is added to every row so that the forms load enabled.
        spec.header = {{18, 2, static_cast<uint32_t>(c.flags | 0x4)}, {83, 1, c.border}};
        CForm* form = load(spec);
        EXPECT_EQ(form->GetWindowStyleBits() & c.styleMask, c.style);
        EXPECT_EQ(form->GetBorderStyle(), c.borderAfter);
        EXPECT_EQ(form->HasMaxBox(), c.maxBox);
        EXPECT_EQ(form->HasMinBox(), c.minBox);
        EXPECT_EQ(form->IsPlainForm(), c.plain);
        // Holds for the last row too: flag 0x200 beside 0x20 makes a plain top-level form, which
        // needs no MDI frame and ignores the skin.
        EXPECT_FALSE(form->IsMdiChild());
        if (c.plain) {
            EXPECT_EQ(form->GetIgnoreSkin(), 1);
        }
    }
}

// The level at offset 4 and the threshold at offset 50 are compared as signed numbers. The last
// two rows show it: threshold 0xFFFFFFFF is -1 and lies below level 0, so the form is enabled,
// while level 0xFFFFFFFF is -1 and lies below threshold 0. An unsigned comparison would turn both
// results round.
TEST_F(FormLoad, EnabledNeedsTheFlagAndAThresholdNotAboveTheLevel)
{
    struct Case {
        uint32_t level;
        uint32_t threshold;
        bool flag;
        bool enabled;
    } cases[] = {{5, 5, true, true},          {5, 4, true, true},          {5, 6, true, false}, {5, 5, false, false},
                 {0, 0xFFFFFFFF, true, true}, {0xFFFFFFFF, 0, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << " " << c.threshold << " " << c.flag);
        FormRecordSpec spec;
        spec.header = {{4, 4, c.level}, {50, 4, c.threshold}, {18, 2, c.flag ? 0x4u : 0u}};
        CForm* form = load(spec);
        EXPECT_EQ(form->IsEnabledProperty(), c.enabled);
        // The property and the window style have to agree: a form that is not enabled carries
        // WS_DISABLED.
        EXPECT_EQ((form->GetWindowStyleBits() & WS_DISABLED) != 0, !c.enabled);
    }
}

TEST_F(FormLoad, ScrollBarSettingsAboveThreeCountAsOneOfTheFirstThree)
{
    // Indexed by the value in the record: 4, 5 and 6 become 1, 2 and 3, and the larger values
    // tried here end at 3.
    const uint8_t expected[] = {0, 1, 2, 3, 1, 2, 3, 3, 3};
    for (uint8_t value = 0; value < 9; ++value) {
        SCOPED_TRACE(value);
        FormRecordSpec spec;
        spec.header = {{85, 1, value}, {66, 2, 100}, {68, 2, 100}};
        CForm* form = load(spec);
        const uint8_t s = expected[value];
        EXPECT_EQ(form->GetScrollBarSetting(), s);
        // Bit 2 is the vertical bar, which widens the window, and bit 1 the horizontal one, which
        // makes it taller; 3 does both.
        EXPECT_EQ(form->GetWidthField(), 100 + ((s & 2) ? SCROLL_BAR_SIZE : 0));
        EXPECT_EQ(form->GetHeightField(), 100 + ((s & 1) ? SCROLL_BAR_SIZE : 0));
        EXPECT_EQ(form->GetScrollBar(0) != nullptr, (s & 1) != 0);
        EXPECT_EQ(form->GetScrollBar(1) != nullptr, (s & 2) != 0);
    }
}

// Sizes are scaled by the base font, 8 wide and 16 high, over the design font, and the edges move
// by half the growth so that the window keeps its centre. With a design font of 16 by 32, width
// 400 becomes 400 * 8 / 16 = 200, and the left edge moves from 0 to 0 - (200 - 400) / 2 = 100.
TEST_F(FormLoad, DesignSizesScaleWithTheDesignFont)
{
    struct Case {
        const char* what;
        uint16_t flags;
        // The design font's height in the high word and its width in the low word: 0x00200010 is
        // 32 high and 16 wide. A zero in either half switches off the scaling in both directions.
        uint32_t metrics;
        int16_t width, height, left, top;
        // Edges never go below 0: at 100, a growth from 400 to 800 would give 100 - 200 = -100,
        // and 0 is kept. The halving truncates, so a growth of 1 moves the edge by 0 and a growth
        // of 5 by 2. The width 20000 * 8 = 160000 keeps its low 16 bits, 28928.
        int16_t newWidth, newHeight, newLeft, newTop;
    } cases[] = {
        {"twice the base font", 0x80, 0x00200010, 400, 300, 0, 0, 200, 150, 100, 75},
        {"from a placed window", 0x80, 0x00200010, 400, 300, 50, 30, 200, 150, 150, 105},
        {"the base font", 0x80, 0x00100008, 400, 300, 10, 10, 400, 300, 10, 10},
        {"no metrics", 0x80, 0, 400, 300, 10, 10, 400, 300, 10, 10},
        {"no scale flag", 0, 0x00200010, 400, 300, 10, 10, 400, 300, 10, 10},
        {"half the base font grows, edges stop at 0", 0x80, 0x00080004, 400, 300, 100, 100, 800, 600, 0, 0},
        {"a width of zero in the metrics", 0x80, 0x00200000, 400, 300, 10, 10, 400, 300, 10, 10},
        {"a height of zero in the metrics", 0x80, 0x00000010, 400, 300, 10, 10, 400, 300, 10, 10},
        {"odd growth truncates towards zero", 0x80, 0x00100007, 7, 16, 10, 10, 8, 16, 10, 10},
        {"a growth of five moves the edge by two", 0x80, 0x00100003, 3, 16, 10, 10, 8, 16, 8, 10},
        {"result cut to 16 bits", 0x80, 0x00100001, 20000, 16, 0, 0, static_cast<int16_t>(160000 & 0xFFFF), 16, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FormRecordSpec spec;
        spec.header = {{18, 2, c.flags},
                       {46, 4, c.metrics},
                       {68, 2, static_cast<uint16_t>(c.width)},
                       {66, 2, static_cast<uint16_t>(c.height)},
                       {72, 2, static_cast<uint16_t>(c.left)},
                       {78, 2, static_cast<uint16_t>(c.top)}};
        CForm* form = load(spec);
        EXPECT_EQ(form->GetClientWidth(), c.newWidth);
        EXPECT_EQ(form->GetClientHeight(), c.newHeight);
        EXPECT_EQ(form->GetLeft(), c.newLeft);
        EXPECT_EQ(form->GetTop(), c.newTop);
    }
}

TEST_F(FormLoad, TheFrameOfTheStyleSurroundsTheDesignClient)
{
    FormRecordSpec spec;
    spec.header = {{83, 1, 1}, {68, 2, 300}, {66, 2, 200}, {72, 2, 20}, {78, 2, 30}, {70, 2, 999}, {80, 2, 999}};
    CForm* form = load(spec);
    // A single border without a caption is one pixel wide; the window sizes at 70 and 80 count for nothing.
    EXPECT_EQ(form->GetWidthField(), 302);
    EXPECT_EQ(form->GetHeightField(), 202);
    EXPECT_EQ(form->GetClientOffsetX(), 1);
    EXPECT_EQ(form->GetClientOffsetY(), 1);
    EXPECT_EQ(form->GetClientWidth(), 300);
    EXPECT_EQ(form->GetClientHeight(), 200);
    // The normal rectangle holds edges, not sizes, and covers the whole window with its border: 20
    // + 302 = 322 and 30 + 202 = 232.
    const Rect& normal = form->GetNormalRect();
    EXPECT_EQ(normal.left, 20);
    EXPECT_EQ(normal.top, 30);
    EXPECT_EQ(normal.right, 322);
    EXPECT_EQ(normal.bottom, 232);
}

TEST_F(FormLoad, ACompactApplicationFillsTheWorkAreaBelowItsHost)
{
    app->SetCompact(true);
    FormRecordSpec spec;
    spec.header = {{78, 2, 10}, {68, 2, 100}, {66, 2, 100}};
    CForm* form = load(spec);
    Rect work{};
    // Read at run time, since the work area differs from one machine to another.
    GetPrimaryWorkArea(work);
    EXPECT_EQ(form->GetLeft(), work.left);
    EXPECT_EQ(form->GetTop(), work.top);
    // The design's width of 100 gives way to the work area's.
    EXPECT_EQ(form->GetWidthField(), work.right - work.left);
    app->SetCompact(false);
    // The same design outside a compact application keeps its own top and width, so the difference
    // above comes from the application's setting alone.
    CForm* ordinary = load(spec);
    EXPECT_EQ(ordinary->GetTop(), 10);
    EXPECT_EQ(ordinary->GetWidthField(), 100);
}

TEST_F(FormLoad, AnMdiChildNeedsItsFrame)
{
    FormRecordSpec frameSpec;
    frameSpec.header = {{24, 4, 40}};
    // The frame has to be loaded first: the child looks it up by its id among the application's
    // objects.
    CForm* frame = load(frameSpec);
    ASSERT_EQ(app->FindObject(40), frame);

    FormRecordSpec child;
    // Offset 20 names the frame's id, offset 24 the child's own.
    child.header = {{18, 2, 0x20}, {20, 4, 40}, {24, 4, 41}};
    CForm* form = load(child);
    EXPECT_EQ(form->GetMdiFrame(), frame);
    EXPECT_TRUE(form->IsMdiChild());
    // An MDI child lives inside its frame, so it must not have WS_POPUP.
    EXPECT_EQ(form->GetWindowStyleBits() & 0x80000000, 0u);

    // No frame by that id: the default MDI frame is made on first use, kept for the next one, and goes
    // with its last child.
    RegisterBuiltInFormBuilders();
    child.header = {{18, 2, 0x20}, {20, 4, 99}, {24, 4, 42}};
    CForm* orphan = load(child);
    // This frame is not in the fixture's list, so TearDown does not destroy it directly.
    CForm* fallback = app->GetDefaultMdiFrame();
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(orphan->GetMdiFrame(), fallback);
    EXPECT_STREQ(fallback->GetName(), "Default Mdi Frame");
    child.header = {{18, 2, 0x20}, {20, 4, 99}, {24, 4, 43}};
    EXPECT_EQ(load(child)->GetMdiFrame(), fallback);
    // In a compact application flag 0x20 makes no MDI child.
    app->SetCompact(true);
    child.header = {{18, 2, 0x20}, {20, 4, 99}, {24, 4, 44}};
    EXPECT_FALSE(load(child)->IsMdiChild());
}

TEST_F(FormLoad, CaptionAndBinaryValuesAreTaken)
{
    FormRecordSpec spec;
    spec.header = {{83, 1, 2}};
    // The values come in a fixed order: caption, name, skin category, then three binary values,
    // the last of them present but empty.
    spec.values = Concat({FormString("Orders"), FormString("a name longer than thirty-one characters"), FormAbsent(),
                          FormBinary({1, 2}), FormBinary({3}), FormBinary({})});
    CForm* form = load(spec);
    EXPECT_STREQ(form->GetFormCaption(), "Orders");
    // The name is cut to 31 characters; the caption is not bound to that here.
    EXPECT_EQ(std::string(form->GetName()), std::string("a name longer than thirty-one characters").substr(0, 31));
    EXPECT_EQ(form->GetSkinCategoryName(), nullptr);
    // A caption on a sizable border asks for the caption bar.
    EXPECT_EQ(form->GetWindowStyleBits() & 0xC00000, 0xC00000u);
}

// The record carries UTF-8 and the form keeps Windows-1252: C3 A9 becomes the single byte E9, and
// E2 82 AC becomes 80. A text with an incomplete sequence is dropped whole, so "bad" does not
// survive either, yet the load itself still succeeds.
TEST_F(FormLoad, TextsAreConvertedFromTheServersCharacterSet)
{
    struct Case {
        const char* what;
        std::string sent;
        std::string kept;
    } cases[] = {{"an accented letter", "caf\xC3\xA9", "caf\xE9"},
                 {"the euro sign", "\xE2\x82\xAC", "\x80"},
                 {"a cut sequence", "bad\xC3", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FormRecordSpec spec;
        spec.values = Concat({FormString(c.sent), FormString(c.sent), FormString(c.sent), FormAbsent(), FormAbsent(),
                              FormAbsent()});
        CForm* form = load(spec);
        // Caption and skin category may be null when nothing was kept, and a std::string must not
        // be built from null.
        EXPECT_EQ(std::string(form->GetFormCaption() ? form->GetFormCaption() : ""), c.kept);
        // A window made without a name gets the window code's stand-in.
        EXPECT_EQ(std::string(form->GetName()), c.kept.empty() ? " - no name -" : c.kept);
        EXPECT_EQ(std::string(form->GetSkinCategoryName() ? form->GetSkinCategoryName() : ""), c.kept);
    }
}

// A control with flag 0x1000 names its parent by the zero-based position of an earlier control in
// the section; without the flag the form is the parent. Here the third control sits in the second,
// and the second in the first.
TEST_F(FormLoad, ControlsAreMadeUnderTheirParentsAndNumberedBackIntoTheRecord)
{
    FormRecordSpec spec;
    spec.header = {{4, 4, 9}};
    spec.controls = {ControlDefinitionRecord(7, 0, 0, 1, 100), ControlDefinitionRecord(3, 0x1000, 0, 2),
                     ControlDefinitionRecord(19, 0x1000, 1, 3, 120), ControlDefinitionRecord(10, 0, 5, 4)};
    Bytes record = FormDefinitionRecord(spec);
    CForm* form = load(record);
    // Fatal, because the lines below index the list without further checks.
    ASSERT_EQ(controls.made.size(), 4u);
    RecordedControl* const* c = controls.made.data();
    EXPECT_EQ(c[0]->madeAs, 7u);
    EXPECT_EQ(c[1]->madeAs, 3u);
    EXPECT_EQ(c[2]->madeAs, 19u);
    EXPECT_EQ(c[3]->madeAs, 10u);
    EXPECT_EQ(c[0]->GetParent(), form);
    EXPECT_EQ(c[1]->GetParent(), c[0]);
    EXPECT_EQ(c[2]->GetParent(), c[1]);
    // Without flag 0x1000 the index at 36 is not read.
    EXPECT_EQ(c[3]->GetParent(), form);
    const uint32_t lengths[] = {100, 90, 120, 90};
    // Where the control section starts in this record. Adding each control's length reaches the
    // next one: 94, 194, 284, 404.
    uint32_t offset = 94;
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(c[i]->owner(), form);
        EXPECT_EQ(c[i]->loadLevel, 9u);
        EXPECT_EQ(c[i]->recordLength, lengths[i]);
        EXPECT_EQ(c[i]->formLoaded, 1);
        // The controls are told that the form is loaded in the order of the record, parents before
        // their children.
        EXPECT_EQ(controls.loadedOrder[i], c[i]);
        // The loader changes the caller's record: after the load the four controls hold 1001 to
        // 1004 at offset 56.
        EXPECT_EQ(FormDefLoad32(record.data() + offset + 56), 1001u + i);
        offset += lengths[i];
    }
}

// Four ways to fail, each on a new form: a type that cannot be made, a control whose load fails,
// one that fails after its window exists, and a refusal to make any control. The loader stops at
// the first failure and returns its error.
TEST_F(FormLoad, AControlThatCannotBeMadeOrLoadedStopsTheLoad)
{
    FormRecordSpec spec;
    spec.controls = {ControlDefinitionRecord(3, 0, 0, 1), ControlDefinitionRecord(29, 0, 0, 2),
                     ControlDefinitionRecord(4, 0, 0, 3)};
    CForm* form = load(spec, VR_OUT_OF_MEMORY);
    // The first stays in the form for the caller's destruction; nothing after the failure is made.
    ASSERT_EQ(controls.made.size(), 1u);
    EXPECT_EQ(controls.made[0]->GetParent(), form);
    // A stopped load never reaches the step that tells controls the form is loaded, and the form
    // stays barred from sending events.
    EXPECT_EQ(controls.made[0]->formLoaded, 0);
    EXPECT_TRUE(form->HasNoEventsMark());

    // Only the list of the doubles is emptied; the earlier form and its control stay until
    // TearDown.
    controls.made.clear();
    controls.failingType = 4;
    controls.loadError = 14222;
    spec.controls = {ControlDefinitionRecord(3, 0, 0, 1), ControlDefinitionRecord(4, 0, 0, 2),
                     ControlDefinitionRecord(5, 0, 0, 3)};
    form = load(spec, 14222);
    // The failing control was made, so it is counted here, but it is not in the form's own list,
    // which ends after the first.
    ASSERT_EQ(controls.made.size(), 2u);
    EXPECT_EQ(form->GetFirstCreated(), controls.made[0]);
    EXPECT_EQ(controls.made[0]->GetNextCreated(), nullptr);

    // A control that fails once its window is made leaves neither the tree nor the form's list behind.
    controls.made.clear();
    // Switches the early failure off, so that type 4 gets as far as having its window before it
    // fails.
    controls.failingType = 0xFF;
    controls.lateFailingType = 4;
    form = load(spec, 14222);
    ASSERT_EQ(controls.made.size(), 2u);
    // Only the failed control is destroyed by the loader; the one that loaded before it stays with
    // the form.
    EXPECT_EQ(controls.destroyed, 1);
    EXPECT_EQ(form->GetFirstCreated(), controls.made[0]);
    EXPECT_EQ(controls.made[0]->GetNextCreated(), nullptr);
    EXPECT_EQ(form->GetFirstControl(), nullptr);

    controls.made.clear();
    controls.refuseMaking = true;
    // The late failure is still set for type 4, but the refusal strikes at the first control, so
    // its error is the one returned.
    load(spec, VR_OUT_OF_MEMORY);
}

TEST_F(FormLoad, AnEmptyControlSectionMakesNoControls)
{
    CForm* form = load(FormRecordSpec{});
    EXPECT_TRUE(controls.made.empty());
    EXPECT_EQ(form->GetFirstCreated(), nullptr);
    // Loading the definition succeeds without moving the load state, so this state cannot be used
    // to tell whether LoadDefinition has run.
    EXPECT_EQ(form->GetLoadState(), FORM_NOT_LOADED);
}

// The header, the values and the first control are well formed and the fault sits in the last
// control, so a loader that built while it checked would leave traces. The checks below look for
// them in the controls, the application, the window and the form's fields.
TEST_F(FormLoad, AMalformedRecordIsRefusedBeforeAnythingIsBuilt)
{
    FormRecordSpec spec;
    spec.header = {{24, 4, 555}};
    spec.values = Concat({FormString("Caption"), FormString("frmBad"), FormAbsent(), FormAbsent(), FormAbsent(),
                          FormAbsent()});
    // The second control, at position 1, names position 1 as its parent, which is itself; a parent
    // has to come earlier.
    spec.controls = {ControlDefinitionRecord(3, 0, 0, 1), ControlDefinitionRecord(4, 0x1000, 1, 2)};
    // Has to exist before the load to catch the line it logs.
    LogCapture log;
    CForm* form = load(spec, VR_SERVER_RECORD_CUT);
    EXPECT_TRUE(log.contains("Form definition refused"));
    EXPECT_TRUE(controls.made.empty());
    EXPECT_EQ(app->FindObject(555), nullptr);
    EXPECT_FALSE(form->IsCreated());
    EXPECT_EQ(form->GetObjectId(), 0u);
    EXPECT_STREQ(form->GetName(), "");
    EXPECT_EQ(form->GetFormCaption(), nullptr);
}

} // namespace
