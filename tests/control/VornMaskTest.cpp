// The masked picture button: its part of the record and its five pictures after the picture control's,
// its properties, the value by style and the group of its siblings, and where it reacts to the mouse.
#include "ControlClassTestSupport.h"

#include "control/CVornMask.h"
#include "window/WindowMessages.h"

namespace {

// Event numbers as the Noting wrapper collects them in events. A left press and release over the
// button must give 18, 22, 4, so the click comes after the mouse-up.
constexpr uint32_t kClick = 4;
constexpr uint32_t kMouseDown = 18;
constexpr uint32_t kMouseUp = 22;

using NotingMask = Noting<CVornMask>;

// The picture control's three pictures and the masked button's five, all absent, after the common values.
Bytes maskValues(size_t pictures = 5)
{
    // Five absent values stand here and the loop adds the rest, ten with the default. Passing 4
    // leaves the list one value short at its end, which the cut-record cases build on.
    Bytes values = Concat({ControlCommonValues("Go", "mask"), FormAbsent(), FormAbsent(), FormAbsent(),
                           FormAbsent(), FormAbsent()});
    for (size_t i = 0; i < pictures; ++i)
        values = Concat({values, FormAbsent()});
    return values;
}

// A field is given as offset, size in bytes and value, so {222, 1, style} puts the style into the
// one byte at 222.
std::vector<FormField> maskPart(uint8_t style, uint8_t value, uint32_t tabIndex = 0)
{
    return {{48, 4, tabIndex}, {218, 1, 1}, {222, 1, style}, {223, 1, value}};
}

class VornMaskTest : public ControlClassTest {
protected:
    // The buttons go first, while what the base fixture set up still stands. Left to the
    // destructor, the vector would be emptied only after the base TearDown had run.
    void TearDown() override
    {
        buttons.clear();
        ControlClassTest::TearDown();
    }
    // Loads a button from a record of its own, with the number of buttons already held as its tab
    // index, so the order of the calls is the order within the group. The reference outlives later
    // calls, since the vector holds pointers, but not buttons.clear(). A failed load is reported
    // and the button is still added.
    NotingMask& Add(uint8_t style, uint8_t value)
    {
        auto button = std::make_unique<NotingMask>();
        Bytes record = ClassRecord(23, 224, maskPart(style, value, static_cast<uint32_t>(buttons.size())), maskValues());
        EXPECT_EQ(LoadInto(*button, record), 0u);
        buttons.push_back(std::move(button));
        return *buttons.back();
    }
    std::vector<std::unique_ptr<NotingMask>> buttons;
};

TEST_F(VornMaskTest, TheButtonsPartOfTheRecordIsCopied)
{
    // The fields lie end to end: 193 + 4 = 197, and so on up to the byte at 223. The four-byte
    // fields have different values, so a getter that reads its neighbour's offset is caught.
    const std::vector<FormField> part = {{193, 4, 0xFF00}, {197, 4, 3}, {201, 4, 4}, {205, 4, 20}, {209, 4, 50},
                                         {213, 4, 0x808080}, {217, 1, 4}, {218, 1, 1}, {219, 1, 1}, {220, 1, 1},
                                         {221, 1, 1}, {222, 1, 2}, {223, 1, 1}};
    CForm* loaded = Load({ClassRecord(23, 224, part, maskValues())});
    auto* button = Only<CVornMask>(loaded);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetType(), 23u);
    EXPECT_EQ(button->GetActiveColor(), 0xFF00u);
    EXPECT_EQ(button->GetCaptionLeft(), 3);
    EXPECT_EQ(button->GetCaptionTop(), 4);
    EXPECT_EQ(button->GetCaptionHeight(), 20);
    EXPECT_EQ(button->GetCaptionWidth(), 50);
    EXPECT_EQ(button->GetDisabledForeColor(), 0x808080u);
    EXPECT_EQ(button->GetCaptionAlignment(), 4);
    EXPECT_TRUE(button->IsPushButton());
    EXPECT_TRUE(button->IsCancelButton());
    EXPECT_TRUE(button->IsDefaultButton());
    EXPECT_EQ(button->GetStyle(), VORN_MASK_TOGGLE);
    EXPECT_TRUE(button->GetValue());
    EXPECT_STREQ(button->GetCaption(), "Go");
}

TEST_F(VornMaskTest, ItsPicturesAreReadWithinTheRecord)
{
    struct Case {
        const char* what;
        Bytes values;
        uint32_t result;
    } cases[] = {
        {"every picture absent", maskValues(), 0},
        {"the last picture missing", maskValues(4), VR_SERVER_RECORD_CUT},
        {"a picture of another type", Concat({maskValues(4), FormString("x")}), VR_SERVER_RECORD_CUT},
        {"a picture past the record", Concat({maskValues(4), {11, 0x40, 0, 0, 0, 1, 2}}), VR_SERVER_RECORD_CUT},
    };
    // With four pictures the fifth is where reading must fail: nothing is there, a string stands
    // in its place, or a binary announces 0x40 = 64 bytes and carries two.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CVornMask button;
        Bytes record = ClassRecord(23, 224, maskPart(0, 0), c.values);
        EXPECT_EQ(LoadInto(button, record), c.result);
        EXPECT_EQ(button.GetPictureMask(), nullptr);
    }
}

// A refused setting leaves style and value as they were. Setting the value of style 0 or 3 is
// answered with 0 but does not take, so the result alone does not tell whether the value changed.
TEST_F(VornMaskTest, ThePropertiesKeepTheirRangesAndTheValueItsStyle)
{
    struct Case {
        const char* what;
        uint8_t style, value;
        uint32_t property;
        PropertyValue setting;
        uint32_t result;
        uint8_t styleAfter;
        bool valueAfter;
    } cases[] = {
        {"alignment above 8", 0, 0, 1651, IntegerSetting(9), VR_VALUE_OUT_OF_RANGE, 0, false},
        {"style above 3", 0, 0, 1663, IntegerSetting(4), VR_VALUE_OUT_OF_RANGE, 0, false},
        {"value of a push button", 0, 0, 1664, BooleanSetting(true), 0, 0, false},
        {"value of a colour map", 3, 0, 1664, BooleanSetting(true), 0, 3, false},
        {"value of a toggle", 2, 0, 1664, BooleanSetting(true), 0, 2, true},
        {"style push clears the value", 2, 1, 1663, IntegerSetting(0), 0, 0, false},
        {"style toggle keeps it", 1, 1, 1663, IntegerSetting(2), 0, 2, true},
        {"caption of an integer", 0, 0, 1654, IntegerSetting(1), VR_WRONG_PARAM_TYPE, 0, false},
        {"mask of an integer", 0, 0, 1662, IntegerSetting(1), VR_WRONG_PARAM_TYPE, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the previous case's button would still be held, and the new one would get
        // tab index 1 instead of 0.
        buttons.clear();
        NotingMask& button = Add(c.style, c.value);
        EXPECT_EQ(SetValue(button, c.property, c.setting), c.result);
        EXPECT_EQ(button.GetStyle(), c.styleAfter);
        EXPECT_EQ(button.GetValue(), c.valueAfter);
        // The record leaves the alignment unset, so 0 here also shows that the refused 9 was not
        // stored.
        EXPECT_EQ(button.GetCaptionAlignment(), 0);
    }
}

// Style 1 forms the group. With values 1, 0 a step on the second gives 0, 1, while a step on the
// first changes nothing; only a member without siblings goes from 1 to 0. A style 2 neighbour
// keeps its 1, as it is not cleared with the group.
TEST_F(VornMaskTest, TheValueStepFollowsTheStyleAndTheGroup)
{
    struct Case {
        const char* what;
        std::vector<std::pair<uint8_t, uint8_t>> buttons;  // style, value
        size_t stepped;
        std::vector<bool> values;
    } cases[] = {
        {"a toggle goes down", {{2, 0}}, 0, {true}},
        {"a toggle goes up", {{2, 1}}, 0, {false}},
        {"a push button's value is cleared", {{0, 1}}, 0, {false}},
        {"a lone group member toggles", {{1, 1}}, 0, {false}},
        {"the second member clears the first", {{1, 1}, {1, 0}}, 1, {false, true}},
        {"a chosen member stays chosen", {{1, 1}, {1, 0}}, 0, {true, false}},
        {"a toggle beside the group is no member", {{2, 1}, {1, 0}}, 1, {true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        buttons.clear();
        for (const auto& [style, value] : c.buttons)
            Add(style, value);
        buttons[c.stepped]->ValueStep();
        std::vector<bool> values;
        for (const auto& button : buttons)
            values.push_back(button->GetValue());
        EXPECT_EQ(values, c.values);
    }
}

TEST_F(VornMaskTest, TheArrowsMoveTheChoiceRoundTheGroup)
{
    Add(1, 0);
    Add(1, 0);
    Add(1, 1);
    // Key 40 is the down arrow and 38 the up arrow. Down takes the choice from index 2 to 0, and
    // up from there takes it back to 2, so both ends wrap.
    uint64_t key = 40;
    buttons[2]->OnKeyUp(&key);
    EXPECT_TRUE(buttons[0]->GetValue()) << "down on the last member wraps to the first";
    EXPECT_FALSE(buttons[2]->GetValue());
    // The member that gains the choice notes the click, although the key went to another button.
    EXPECT_EQ(buttons[0]->events, std::vector<uint32_t>{kClick});
    key = 38;
    buttons[0]->OnKeyUp(&key);
    EXPECT_TRUE(buttons[2]->GetValue());
    // The stored focus window is reset before TearDown destroys the buttons, so it cannot name one
    // of them.
    StoreFocusWindow(nullptr);
}

// Style 0 is down only while pressed, and style 1 when it is chosen or pressed. For style 2 a
// press turns the look round: value 1 pressed looks up, value 0 pressed looks down.
TEST_F(VornMaskTest, ThePlainButtonLooksDownByStyle)
{
    struct Case {
        uint8_t style, value;
        bool pressed, down;
    } cases[] = {
        {0, 0, true, true}, {0, 0, false, false}, {1, 1, false, true}, {1, 0, true, true},
        {2, 1, false, true}, {2, 1, true, false}, {2, 0, true, true}, {3, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.style) << int(c.value) << c.pressed);
        buttons.clear();
        NotingMask& button = Add(c.style, c.value);
        if (c.pressed) {
            // Key 32 is the space bar. No key-up follows, so the button is still held when IsDown
            // is asked.
            uint64_t key = 32;
            button.OnKeyDown(&key);
        }
        EXPECT_EQ(button.IsDown(), c.down);
    }
}

TEST_F(VornMaskTest, WithoutAMaskTheWholeClientAreaReacts)
{
    NotingMask& button = Add(0, 0);
    struct Case {
        int32_t x, y;
        bool on;
    } cases[] = {{0, 0, true}, {119, 29, true}, {60, 15, true}, {-1, 5, false}, {120, 5, false}, {5, 30, false}};
    // The right and bottom edges are exclusive: 119,29 is the last point inside, while x = 120 or
    // y = 30 is already outside.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(button.IsPointOnMask(c.x, c.y, false), c.on);
    }
    button.WindowProc(WM_LBUTTONDOWN, MK_LBUTTON, PackedPoint(5, 5));
    button.WindowProc(WM_LBUTTONUP, 0, PackedPoint(5, 5));
    EXPECT_EQ(button.events, (std::vector<uint32_t>{kMouseDown, kMouseUp, kClick}));
    StoreFocusWindow(nullptr);
}

} // namespace
