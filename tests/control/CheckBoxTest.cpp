// The check box: its part of the record, its properties, and the user's toggles by mouse, keys and
// access key with the events they raise; the server's value raises none.
#include "ControlClassTestSupport.h"

#include "control/CCheckBox.h"
#include "window/WindowMessages.h"

namespace {

// Drives a check box by a definition record, property requests, window messages and direct calls.
// Each test builds a record of type 4 with a fixed part of 94 bytes, loads it into a box and then
// compares the box's state. Where events matter the box is wrapped in Noting, whose FireEvent
// override notes the event number before passing it on, so the expected lists check the order as
// well as the presence of events. Loading has to come first, since the toggles work on the value
// and the read-only flag that the record gave.
constexpr uint32_t kClick = 4;
constexpr uint32_t kChange = 6;
constexpr uint32_t kKeyDown = 13;
constexpr uint32_t kKeyUp = 15;
constexpr uint32_t kMouseDown = 18;
constexpr uint32_t kMouseMove = 21;
constexpr uint32_t kMouseUp = 22;

using NotingCheckBox = Noting<CCheckBox>;

TEST_F(ControlClassTest, TheCheckBoxsPartOfTheRecordIsCopied)
{
    // The last row sets one field alone, so a getter that reads a neighbouring field would show up
    // there.
    struct Case {
        const char* what;
        CheckBoxPart part;
    } cases[] = {
        {"every field", {1, 1, 1, 1}},
        {"none", {0, 0, 0, 0}},
        {"ticked only", {0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CForm* loaded = Load({ClassRecord(4, 94, ClassPartFields(c.part), ControlCommonValues("Paid", "chk"))});
        auto* box = Only<CCheckBox>(loaded);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->GetCaptionAlignment(), c.part.alignment);
        EXPECT_EQ(box->IsReadOnly(), c.part.readOnly != 0);
        EXPECT_EQ(box->IsTransparent(), c.part.transparent != 0);
        EXPECT_EQ(box->GetValue(), c.part.value != 0);
        // The key answer follows the value: 240 gives 1 on a ticked box and 0 on an unticked one,
        // while 13 gives 0 either way.
        EXPECT_EQ(box->AcceptsKey(240), c.part.value != 0 ? 1 : 0);
        EXPECT_EQ(box->AcceptsKey(13), 0);
        EXPECT_STREQ(box->GetCaption(), "Paid");
    }
}

TEST_F(ControlClassTest, TheServerSetsTheCheckBoxWithoutBeingToldBack)
{
    // Each case starts from a fresh box with an empty class part, so alignment 0, writable and
    // unticked is what a refused value must leave behind. Integer 2 is out of range for property
    // 400 and the alignment stays 0; integer 5 for property 403 counts as true.
    struct Case {
        const char* what;
        uint32_t property;
        PropertyValue value;
        uint32_t result;
        uint8_t alignment;
        bool readOnly;
        bool ticked;
    } cases[] = {
        {"alignment 1", 400, IntegerSetting(1), 0, 1, false, false},
        {"alignment 2", 400, IntegerSetting(2), VR_VALUE_OUT_OF_RANGE, 0, false, false},
        {"alignment of a text", 400, TextSetting("1"), VR_WRONG_PARAM_TYPE, 0, false, false},
        {"caption of an integer", 401, IntegerSetting(1), VR_WRONG_PARAM_TYPE, 0, false, false},
        {"read-only", 402, BooleanSetting(true), 0, 0, true, false},
        {"value", 403, BooleanSetting(true), 0, 0, false, true},
        {"value as a non-zero integer", 403, IntegerSetting(5), 0, 0, false, true},
        {"value of a text", 403, TextSetting("1"), VR_WRONG_PARAM_TYPE, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NotingCheckBox box;
        Bytes record = ClassRecord(4, 94, {}, ControlCommonValues("Paid", "chk"));
        ASSERT_EQ(LoadInto(box, record), 0u);
        EXPECT_EQ(SetValue(box, c.property, c.value), c.result);
        EXPECT_EQ(box.GetCaptionAlignment(), c.alignment);
        EXPECT_EQ(box.IsReadOnly(), c.readOnly);
        EXPECT_EQ(box.GetValue(), c.ticked);
        EXPECT_STREQ(box.GetCaption(), "Paid");
        // Holds for accepted values too: the value rows do tick the box, yet no change event may
        // follow.
        EXPECT_TRUE(box.events.empty());
    }
}

TEST_F(ControlClassTest, TheUsersMouseTogglesTheCheckBoxOnlyWhenReleasedOnIt)
{
    // The box is 120 pixels wide, so x of 5 or 6 is on it and 500 is off it. The position at the
    // release decides, not the path taken there. On a toggle the change is raised before the
    // mouse-up event and the click after it.
    struct Step {
        uint32_t message;
        uint64_t keys;
        int32_t x;
    };
    struct Case {
        const char* what;
        bool readOnly;
        std::vector<Step> steps;
        bool ticked;
        std::vector<uint32_t> events;
    } cases[] = {
        {"pressed and released on it", false, {{WM_LBUTTONDOWN, MK_LBUTTON, 5}, {WM_LBUTTONUP, 0, 5}}, true,
            {kMouseDown, kChange, kMouseUp, kClick}},
        {"moved off and released outside", false,
            {{WM_LBUTTONDOWN, MK_LBUTTON, 5}, {WM_MOUSEMOVE, MK_LBUTTON, 500}, {WM_LBUTTONUP, 0, 500}}, false,
            {kMouseDown, kMouseMove, kMouseUp}},
        {"moved off and back before the release", false,
            {{WM_LBUTTONDOWN, MK_LBUTTON, 5}, {WM_MOUSEMOVE, MK_LBUTTON, 500}, {WM_MOUSEMOVE, MK_LBUTTON, 6},
                {WM_LBUTTONUP, 0, 6}},
            true, {kMouseDown, kMouseMove, kMouseMove, kChange, kMouseUp, kClick}},
        {"read-only", true, {{WM_LBUTTONDOWN, MK_LBUTTON, 5}, {WM_LBUTTONUP, 0, 5}}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NotingCheckBox box;
        Bytes record =
            ClassRecord(4, 94, ClassPartFields(CheckBoxPart{0, c.readOnly, 0, 0}), ControlCommonValues("", "chk"));
        ASSERT_EQ(LoadInto(box, record), 0u);
        for (const Step& step : c.steps)
            box.WindowProc(step.message, step.keys, PackedPoint(step.x, 5));
        EXPECT_EQ(box.GetValue(), c.ticked);
        EXPECT_EQ(box.events, c.events);
        EXPECT_FALSE(box.IsPressed());
        // The press gave the focus to this local box, which dies at the end of the pass, so the
        // focus is cleared here and not left to TearDown.
        StoreFocusWindow(nullptr);
    }
}

TEST_F(ControlClassTest, SpaceAndEnterToggleTheCheckBoxOnTheirRelease)
{
    // Unlike the mouse, a key raises its release event before the change. Key 65 still raises both
    // key events without pressing the box, whereas a read-only box raises none at all.
    struct Case {
        const char* what;
        uint64_t key;
        bool readOnly;
        bool pressedWhileDown;
        bool ticked;
        std::vector<uint32_t> events;
    } cases[] = {
        {"space", 32, false, true, true, {kKeyDown, kKeyUp, kChange, kClick}},
        {"enter", 13, false, true, true, {kKeyDown, kKeyUp, kChange, kClick}},
        {"another key", 65, false, false, false, {kKeyDown, kKeyUp}},
        {"space on a read-only box", 32, true, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NotingCheckBox box;
        Bytes record =
            ClassRecord(4, 94, ClassPartFields(CheckBoxPart{0, c.readOnly, 0, 0}), ControlCommonValues("", "chk"));
        ASSERT_EQ(LoadInto(box, record), 0u);
        uint64_t key = c.key;
        box.OnKeyDown(&key);
        EXPECT_EQ(box.IsPressed(), c.pressedWhileDown);
        // The key is handed over by pointer, so it is set again in case the first handler changed
        // it.
        key = c.key;
        box.OnKeyUp(&key);
        EXPECT_FALSE(box.IsPressed());
        EXPECT_EQ(box.GetValue(), c.ticked);
        EXPECT_EQ(box.events, c.events);
    }
}

TEST_F(ControlClassTest, EachUserToggleInvertsTheValueAndReportsAChange)
{
    // The record starts ticked: Click takes the value to false and ToggleValue back to true, with
    // one change event each.
    NotingCheckBox box;
    Bytes record = ClassRecord(4, 94, ClassPartFields(CheckBoxPart{0, 0, 0, 1}), ControlCommonValues("", "chk"));
    ASSERT_EQ(LoadInto(box, record), 0u);
    box.Click();
    EXPECT_FALSE(box.GetValue());
    EXPECT_FALSE(box.IsPressed());
    box.ToggleValue();
    EXPECT_TRUE(box.GetValue());
    // The access key's click is raised later, from the window's own message.
    EXPECT_EQ(box.events, (std::vector<uint32_t>{kChange, kChange}));
}

TEST_F(ControlClassTest, ACheckBoxIsAtLeastSeventeenPixelsHigh)
{
    CCheckBox box;
    // The record asks for a height of 30, so the 17 expected below can only come from FitHeight.
    Bytes record = ClassRecord(4, 94, {}, ControlCommonValues("", "chk"));
    ASSERT_EQ(LoadInto(box, record), 0u);
    box.FitHeight();
    EXPECT_EQ(box.GetClientHeight(), 17);
    EXPECT_EQ(box.GetHeightField(), 17);
}

} // namespace
