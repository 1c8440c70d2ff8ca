// The text box from its record and its settings: the style its settings give, the refusals of settings
// that do not fit together or that the text in the box would fail, and the text the server sets.
#include "TextBoxTestSupport.h"

namespace {

// Builds text boxes from records and then changes them as the server would, comparing result
// codes, getters and noted events. One test lets the factory create the box; the others load a
// record into a local box that notes its events. Settings are brought into agreement while the
// record is loaded, so the getters may answer something other than what the record asked for.
// Later settings go through SetValue one at a time, each judged against the settings and text
// already in the box, which makes the order of steps part of each case.
TEST_F(TextBoxTest, TheFactoryMakesATextBoxFromItsRecord)
{
    TextBoxPart part;
    part.maxLength = 12;
    part.decimals = 2;
    part.dataType = 2;
    part.selectionStyle = 3;
    part.autoTab = 1;
    // Load has the maker registered in SetUp create the box, whereas Make fills an object the test
    // already owns. The box must therefore be looked up in the form, and the ASSERT guards the
    // calls through that pointer.
    CForm* loaded = Load({ClassRecord(19, 107, TextBoxFields(part), ControlCommonValues("12", "amount"))});
    auto* box = Only<CTextBox>(loaded);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetType(), 19u);
    EXPECT_EQ(box->GetMaxLength(), 12);
    EXPECT_EQ(box->GetDecimals(), 2);
    EXPECT_EQ(box->GetDataType(), 2u);
    EXPECT_EQ(box->GetSelectionStyle(), 3);
    EXPECT_TRUE(box->IsAutoTab());
    EXPECT_EQ(box->GetTextString(), "12");
}

TEST_F(TextBoxTest, TheSettingsAreMadeConsistentBeforeTheStyle)
{
    struct Case {
        const char* what;
        TextBoxPart part;
        uint32_t style;  // the box's own bits
        // What the box ends with, not what the record holds: the password row asks for alignment 2
        // and bars 3 and must come out with 0 and 0, and the right-aligned row turns bars 3 into
        // 2.
        uint8_t alignment;
        uint8_t scrollBars;
        bool horizontal;
        bool vertical;
    } cases[] = {
        {"plain", {}, 0x4 | 0x100, 0, 0, false, false},
        {"password forces left and no bars",
         {0, 0, 2, 0, 0, 0, 1, 1, 0, 3, 0, 1, 1}, 0x20, 0, 0, false, false},
        {"right alignment turns both bars into vertical",
         {0, 0, 1, 0, 0, 0, 1, 0, 0, 3, 1, 0, 1}, 0x4 | 0x2 | 0x40, 1, 2, false, true},
        {"horizontal bar scrolls sideways", {0, 0, 0, 0, 2, 0, 1, 0, 1, 1, 0, 0, 1},
         0x4 | 0x800 | 0x80 | 0x8 | 0x100000, 0, 1, true, false},
        {"centred, lower case", {0, 0, 2, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0}, 0x4 | 0x1 | 0x10 | 0x100, 2, 0, false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NotingTextBox box;
        Make(box, c.part);
        // All bits are offered and the mask then keeps those this table speaks for, so a change in
        // another bit goes unnoticed here. The row with the horizontal bar, for example, must give
        // 0x10098C.
        EXPECT_EQ(box.ComputeStyle(0xFFFFFFFF) & 0xB009FF, c.style);
        EXPECT_EQ(box.GetTextAlignment(), c.alignment);
        EXPECT_EQ(box.GetScrollBarsSetting(), c.scrollBars);
        EXPECT_EQ(box.IsScrollHorizontal(), c.horizontal);
        EXPECT_EQ(box.IsScrollVertical(), c.vertical);
    }
}

TEST_F(TextBoxTest, SettingsThatDoNotFitAreRefusedAndTheOldOnesStay)
{
    // Each step has its own expected result, so accepted steps can prepare the one that is
    // refused. Type 2 and then 5 decimals are taken with 0, after which a maximum length of 5 gets
    // 14043, as it is not above the decimals.
    struct Step {
        uint32_t property;
        PropertyValue value;
        uint32_t result;
    };
    struct Case {
        const char* what;
        const char* text;
        std::vector<Step> steps;
        // This and the next three fields are the state after the last step. A refused setting must
        // show the value it had before, which need not be 0: the case stays 2 when number type 1
        // is refused for "abc".
        uint32_t dataType;
        int16_t decimals;
        uint8_t caseMode;
        int32_t maxLength;
    } cases[] = {
        {"alignment beyond 2", "", {{1900, IntegerSetting(3), 14008}}, 0, 0, 0, 0},
        {"case beyond 4", "", {{1901, IntegerSetting(5), 14008}}, 0, 0, 0, 0},
        {"data type beyond 6", "", {{1902, IntegerSetting(7), 14008}}, 0, 0, 0, 0},
        {"first letter upper on a digit", "1abc", {{1901, IntegerSetting(3), 14067}}, 0, 0, 0, 0},
        {"currency takes the formatter's decimals", "", {{1902, IntegerSetting(3), 0}}, 3, -1, 0, 0},
        {"decimals on free text", "", {{1903, IntegerSetting(2), 14041}}, 0, 0, 0, 0},
        {"decimals below -1", "", {{1902, IntegerSetting(2), 0}, {1903, IntegerSetting(-2), 14043}}, 2, 0, 0, 0},
        {"max length not above decimals", "",
         {{1902, IntegerSetting(2), 0}, {1903, IntegerSetting(5), 0}, {1907, IntegerSetting(5), 14043}}, 2, 5, 0, 0},
        {"max length shorter than the text", "abcdef", {{1907, IntegerSetting(3), 14079}}, 0, 0, 0, 0},
        {"a refused number type leaves the case", "abc",
         {{1901, IntegerSetting(2), 0}, {1902, IntegerSetting(1), 14074}}, 0, 0, 2, 0},
        {"a refused case leaves the number type and its decimals", "12",
         {{1902, IntegerSetting(2), 0}, {1903, IntegerSetting(2), 0}, {1901, IntegerSetting(3), 14067}}, 2, 2, 0, 0},
        {"upper case converts the text", "abc", {{1901, IntegerSetting(2), 0}}, 0, 0, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NotingTextBox box;
        Make(box, {}, c.text);
        // The steps share one box and run in order; a wrong result is reported with its property
        // number and the remaining steps still run.
        for (const Step& step : c.steps)
            EXPECT_EQ(SetValue(box, step.property, step.value), step.result) << step.property;
        EXPECT_EQ(box.GetDataType(), c.dataType);
        // The decimals can move without a step of their own: choosing type 3 takes them from 0 to
        // -1, while type 2 leaves them at 0 until 1903 is set.
        EXPECT_EQ(box.GetDecimals(), c.decimals);
        EXPECT_EQ(box.GetCase(), c.caseMode);
        EXPECT_EQ(box.GetMaxLength(), c.maxLength);
    }
}

TEST_F(TextBoxTest, TheServersTextIsCheckedAndNotToldBack)
{
    NotingTextBox box;
    TextBoxPart part;
    part.maxLength = 4;
    part.caseMode = 2;
    Make(box, part);
    // Six characters against a limit of 4: the whole text is refused and none of it is kept, so
    // the box is still empty.
    EXPECT_EQ(SetValue(box, 1916, TextSetting("abcdef")), 14079u);
    EXPECT_EQ(box.GetTextString(), "");
    EXPECT_EQ(SetValue(box, 1916, TextSetting("ab")), 0u);
    EXPECT_EQ(box.GetTextString(), "AB") << "the case mode converts what the server sets";
    // The server's text must not use up the first-change report, which stays pending for a later
    // edit.
    EXPECT_TRUE(box.IsFirstChangePending());
    EXPECT_TRUE(box.events.empty()) << "the server's own text raises no events";

    DskParam out{};
    // The dots show up a missing terminator: "AB" written without its closing zero would read back
    // with dots behind it and fail the comparison.
    char buffer[32] = "................";
    MakeParamText(&out, buffer, DSK_MODE_OUTPUT);
    ASSERT_EQ(box.GetProperty(1916, &out), 0u);
    EXPECT_STREQ(out.body.cstring, "AB");
}

} // namespace
