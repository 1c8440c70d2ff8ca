// The option button: its part of the record, the group's exclusion by the server and by the user, the
// arrows that move the choice round the group, and its height.
#include "ControlClassTestSupport.h"

#include <memory>

#include "control/COption.h"
#include "guiObjects/CCanvas.h"
#include "window/WindowMessages.h"

namespace {

// Event numbers as a NotingOption lists them in its events, in the order raised; the tests compare
// whole lists, so an extra, missing or reordered event fails.
constexpr uint32_t kClick = 4;
constexpr uint32_t kChange = 6;
constexpr uint32_t kKeyDown = 13;
constexpr uint32_t kKeyUp = 15;
constexpr uint32_t kMouseDown = 18;
constexpr uint32_t kMouseMove = 21;
constexpr uint32_t kMouseUp = 22;

using NotingOption = Noting<COption>;

// Each entry gives an offset in the record, a width in bytes and a value. The selected flag at 93
// is the last byte of the 94 that the class part takes.
std::vector<FormField> optionPart(uint8_t alignment, uint8_t transparent, uint8_t value, uint32_t tabIndex = 0)
{
    return {{48, 4, tabIndex}, {90, 1, alignment}, {92, 1, transparent}, {93, 1, value}};
}

// The fixture owns the options through unique_ptr, so growing the vector moves the pointers and
// not the controls, and an option keeps its address once loaded.
class OptionTest : public ControlClassTest {
protected:
    // Options loaded in order into the test's form, the given ones selected.
    void MakeGroup(std::initializer_list<bool> selected)
    {
        for (bool on : selected) {
            auto option = std::make_unique<NotingOption>();
            // Read before the push, so the options get tab indexes 0, 1, 2 and so on in the order
            // of the list.
            const auto tabIndex = static_cast<uint32_t>(options.size());
            Bytes record =
                ClassRecord(14, 94, optionPart(0, 0, on ? 1 : 0, tabIndex), ControlCommonValues("Pick", "opt"));
            // A failed ASSERT leaves only this helper, not the test that called it, and the group
            // then stays shorter than asked for.
            ASSERT_EQ(LoadInto(*option, record), 0u);
            options.push_back(std::move(option));
        }
    }
    // The selection in load order, so that one comparison checks both the option chosen and that
    // the others are clear.
    std::vector<bool> Values() const
    {
        std::vector<bool> values;
        for (const auto& option : options)
            values.push_back(option->GetValue());
        return values;
    }
    void TearDown() override
    {
        // The options are destroyed before the base class takes down its own set-up, the reverse
        // of the order in which they were made.
        options.clear();
        ControlClassTest::TearDown();
    }
    std::vector<std::unique_ptr<NotingOption>> options;
};

TEST_F(OptionTest, TheOptionsPartOfTheRecordIsCopied)
{
    struct Case {
        const char* what;
        uint8_t alignment, transparent, value;
    } cases[] = {
        {"every field", 1, 1, 1},
        {"none", 0, 0, 0},
        {"selected only", 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CForm* loaded =
            Load({ClassRecord(14, 94, optionPart(c.alignment, c.transparent, c.value), ControlCommonValues("Cash", "o"))});
        auto* option = Only<COption>(loaded);
        ASSERT_NE(option, nullptr);
        EXPECT_EQ(option->GetType(), 14u);
        EXPECT_EQ(option->GetCaptionAlignment(), c.alignment);
        EXPECT_EQ(option->IsTransparent(), c.transparent != 0);
        EXPECT_EQ(option->GetValue(), c.value != 0);
        // Tab stops at the selected option of a group only.
        EXPECT_EQ(option->AcceptsKey(240), c.value != 0 ? 1 : 0);
        EXPECT_STREQ(option->GetCaption(), "Cash");
    }
}

TEST_F(OptionTest, AShortRecordIsRefused)
{
    Bytes record = ClassRecord(14, 94, {}, ControlCommonValues("", "o"));
    COption option;
    option.SetOwnerForm(form);
    // The buffer holds a full record but the size given is 93, one byte under the class part's 94,
    // so the last field would not fit. Any nonzero result counts as refusal.
    EXPECT_NE(option.LoadFromDefinition(record.data(), 93, nullptr, 0), 0u);
}

TEST_F(OptionTest, TheServerSetsTheOptionAndClearsTheGroupSilently)
{
    // Each row starts with the first option selected and sets a property of the third. Setting the
    // third's value to true clears the first; setting it to false, or giving a wrong type, leaves
    // the first selected.
    struct Case {
        const char* what;
        uint32_t property;
        PropertyValue value;
        uint32_t result;
        std::vector<bool> values;
        uint8_t alignment;
    } cases[] = {
        {"value of the third", 1502, BooleanSetting(true), 0, {false, false, true}, 0},
        {"value cleared", 1502, BooleanSetting(false), 0, {true, false, false}, 0},
        {"value of a text", 1502, TextSetting("1"), VR_WRONG_PARAM_TYPE, {true, false, false}, 0},
        {"alignment", 1500, IntegerSetting(1), 0, {true, false, false}, 1},
        {"caption of an integer", 1501, IntegerSetting(3), VR_WRONG_PARAM_TYPE, {true, false, false}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh group for each row keeps selections, alignment and noted events from carrying
        // over into the next.
        options.clear();
        MakeGroup({true, false, false});
        EXPECT_EQ(SetValue(*options[2], c.property, c.value), c.result);
        EXPECT_EQ(Values(), c.values);
        EXPECT_EQ(options[2]->GetCaptionAlignment(), c.alignment);
        // Silence is asked of the whole group, since the option that loses its selection must
        // raise no change either when the server makes the choice.
        for (const auto& option : options)
            EXPECT_TRUE(option->events.empty());
    }
    ASSERT_EQ(SetValue(*options[1], 1501, TextSetting("Card")), 0u);
    EXPECT_STREQ(options[1]->GetCaption(), "Card");
}

TEST_F(OptionTest, TheUsersChoiceClearsTheGroupAndRaisesChangeOnBoth)
{
    // A step is one window message: its key state and the pointer's x, with y fixed at 5. An x of
    // 5 lies on the option and 500 lies beyond its edge.
    struct Step {
        uint32_t message;
        uint64_t keys;
        int32_t x;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::vector<bool> values;
        // The choice is made on release, not on press: the row released outside has a press but no
        // change. In the first row the release raises change, then mouse up, then click, while the
        // option that was cleared gets change alone.
        std::vector<uint32_t> chosen;   // the events of the second option
        std::vector<uint32_t> cleared;  // those of the first
    } cases[] = {
        {"pressed and released on it", {{WM_LBUTTONDOWN, MK_LBUTTON, 5}, {WM_LBUTTONUP, 0, 5}}, {false, true, false},
            {kMouseDown, kChange, kMouseUp, kClick}, {kChange}},
        {"released outside", {{WM_LBUTTONDOWN, MK_LBUTTON, 5}, {WM_MOUSEMOVE, MK_LBUTTON, 500}, {WM_LBUTTONUP, 0, 500}},
            {true, false, false}, {kMouseDown, kMouseMove, kMouseUp}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        options.clear();
        MakeGroup({true, false, false});
        for (const Step& step : c.steps)
            options[1]->WindowProc(step.message, step.keys, PackedPoint(step.x, 5));
        EXPECT_EQ(Values(), c.values);
        EXPECT_EQ(options[1]->events, c.chosen);
        EXPECT_EQ(options[0]->events, c.cleared);
        EXPECT_TRUE(options[2]->events.empty());
        // The press gives the option the focus, so the stored focus window is reset before the
        // next row destroys that option.
        StoreFocusWindow(nullptr);
    }
}

TEST_F(OptionTest, SpaceChoosesTheOptionAndAChosenOneStaysChosen)
{
    // By key the order differs from the mouse: key up comes before change, then click. Choosing an
    // option that is already chosen raises click without change, since its value stays the same.
    struct Case {
        const char* what;
        bool selected;
        uint64_t key;
        std::vector<uint32_t> events;
    } cases[] = {
        {"space on a clear option", false, 32, {kKeyDown, kKeyUp, kChange, kClick}},
        {"enter on a clear option", false, 13, {kKeyDown, kKeyUp, kChange, kClick}},
        {"space on the chosen option", true, 32, {kKeyDown, kKeyUp, kClick}},
        {"another key", false, 65, {kKeyDown, kKeyUp}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        options.clear();
        MakeGroup({c.selected});
        // The handlers take the key by address and could alter it, so it is set again before the
        // release.
        uint64_t key = c.key;
        options[0]->OnKeyDown(&key);
        key = c.key;
        options[0]->OnKeyUp(&key);
        EXPECT_FALSE(options[0]->IsPressed());
        // A selected option stays selected whatever the key; a clear one becomes selected by 32 or
        // 13 only, so key 65 leaves it false.
        EXPECT_EQ(options[0]->GetValue(), c.selected || c.key == 32 || c.key == 13);
        EXPECT_EQ(options[0]->events, c.events);
    }
}

TEST_F(OptionTest, TheArrowsMoveTheChoiceRoundTheGroupPastHiddenAndDisabledOnes)
{
    // Keys 40 and 39 go forward in the group, 38 and 37 go back, and both directions wrap. From
    // option 0 with option 1 hidden, key 40 passes over it and lands on option 2.
    struct Case {
        const char* what;
        std::size_t from;
        uint64_t key;
        int hidden;    // an option made invisible, or -1
        int disabled;  // an option disabled, or -1
        std::vector<bool> values;
    } cases[] = {
        {"down from the first", 0, 40, -1, -1, {false, true, false, false}},
        {"right from the first", 0, 39, -1, -1, {false, true, false, false}},
        {"down from the last wraps to the first", 3, 40, -1, -1, {true, false, false, false}},
        {"up from the first wraps to the last", 0, 38, -1, -1, {false, false, false, true}},
        {"left from the third", 2, 37, -1, -1, {false, true, false, false}},
        {"down past a hidden one", 0, 40, 1, -1, {false, false, true, false}},
        {"down past a disabled one", 0, 40, -1, 1, {false, false, true, false}},
        {"up past a disabled one", 2, 38, -1, 1, {true, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        options.clear();
        MakeGroup({false, false, false, false});
        // The starting choice is made as the server makes it, which raises no events, so the lists
        // checked below hold only what the arrow caused.
        ASSERT_EQ(SetValue(*options[c.from], 1502, BooleanSetting(true)), 0u);
        // Hiding and disabling come after the choice is set, and in no row do they touch the
        // option the arrow starts from.
        if (c.hidden >= 0)
            options[c.hidden]->SetVisible(false);
        if (c.disabled >= 0)
            options[c.disabled]->SetEnabled(false);
        uint64_t key = c.key;
        // Only the release is sent, so it is the key up that moves the choice.
        options[c.from]->OnKeyUp(&key);
        EXPECT_EQ(Values(), c.values);
        // Finds the one option expected to be set. For key 40 from option 0 that is option 1,
        // which must have change and click, while option 0 has its key up and then change for
        // being cleared.
        for (std::size_t i = 0; i < options.size(); ++i) {
            if (!c.values[i])
                continue;
            EXPECT_EQ(options[i]->events, (std::vector<uint32_t>{kChange, kClick}));
            EXPECT_EQ(options[c.from]->events, (std::vector<uint32_t>{kKeyUp, kChange}));
        }
        // No focus may be left on an option that the next row's clear destroys.
        StoreFocusWindow(nullptr);
    }
}

// A canvas that keeps where the mark, the caption and the focus mark went.
class MarkCanvas : public CCanvas {
public:
    void DrawEllipse(const Rect& r) override { marks.push_back(r); }
    // The rectangle is kept as it was passed in and left unaltered, and nothing is drawn, so the
    // layout can be read without a display.
    void DrawText(const char*, int32_t, Rect& r, uint32_t) override { texts.push_back(r); }
    void DrawFocusRect(const Rect& r) override { focus.push_back(r); }
    std::vector<Rect> marks, texts, focus;
};

TEST_F(OptionTest, TheMarkStandsAtTheAlignedSideAndTheCaptionBesideIt)
{
    // The numbers fit a mark 13 pixels wide in an area of 120 by 30: on the right it starts at 120
    // - 13 = 107, and its top is (30 - 13) / 2 = 8, rounded down. The caption starts at 17, past
    // the left mark, or ends at 104, short of the right one.
    struct Case {
        const char* what;
        uint8_t alignment;
        const char* caption;
        int32_t markLeft;
        int32_t textLeft, textRight;  // -1: no text
        // The option has the focus in every row, so the row without a focus mark shows that an
        // empty caption suppresses it.
        bool focusMark;
    } cases[] = {
        {"mark on the left", 0, "Cash", 0, 17, 120, true},
        {"mark on the right, the caption before it", 1, "Cash", 107, 0, 104, true},
        {"an empty caption: the mark alone", 0, "", 0, -1, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        options.clear();
        MakeGroup({false});
        COption& option = *options[0];
        ASSERT_EQ(SetValue(option, 1500, IntegerSetting(c.alignment)), 0u);
        ASSERT_EQ(SetValue(option, 1501, TextSetting(c.caption)), 0u);
        option.WindowProc(WM_LBUTTONDOWN, MK_LBUTTON, PackedPoint(5, 5));  // takes the focus
        MarkCanvas canvas;
        option.Paint(&canvas, Rect{0, 0, 120, 30}, Rect{0, 0, 120, 30}, 0);
        // Guards the indexing below. Only the first ellipse is examined, so painting may add
        // further ones for the same mark.
        ASSERT_FALSE(canvas.marks.empty());
        EXPECT_EQ(canvas.marks[0].left, c.markLeft);
        EXPECT_EQ(canvas.marks[0].top, 8) << "centred in height";
        if (c.textLeft < 0) {
            EXPECT_TRUE(canvas.texts.empty());
        } else {
            ASSERT_EQ(canvas.texts.size(), 1u);
            EXPECT_EQ(canvas.texts[0].left, c.textLeft);
            EXPECT_EQ(canvas.texts[0].right, c.textRight);
        }
        EXPECT_EQ(!canvas.focus.empty(), c.focusMark);
        // Ends the press with a release outside the option, which makes no choice, and then the
        // focus is dropped before the option is destroyed.
        option.WindowProc(WM_LBUTTONUP, 0, PackedPoint(500, 5));
        StoreFocusWindow(nullptr);
    }
}

TEST_F(OptionTest, AnOptionIsAtLeastSeventeenPixelsHigh)
{
    MakeGroup({false});
    // The height is read back both from the client area and from the control's own field, so a fit
    // that changed one and not the other would fail.
    options[0]->FitHeight();
    EXPECT_EQ(options[0]->GetClientHeight(), 17);
    EXPECT_EQ(options[0]->GetHeightField(), 17);
}

} // namespace
