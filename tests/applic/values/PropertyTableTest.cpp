// The property table's reader on a small object: each kind of row, the range's code, and which effects
// a store, a change and a refused value cause.
#include <gtest/gtest.h>

#include <string>

#include "applic/PropertyTable.h"
#include "general/DskParamOps.h"
#include "vomutil/DskParam.h"

namespace {

struct CSample {
    void Invalidate() { effects += "repaint "; }
    void InvalidateFrame() { effects += "frame "; }
    void RecalcGeometry() { effects += "layout "; }
    void RealignContainer() { effects += "realign "; }
    void Fit() { effects += "fit "; }
    void SetIndex(int32_t value) { index = value; }
    void SetTitle(const char* text) { title = text; }

    bool flag = false;
    uint8_t small = 1;
    uint32_t color = 5;
    int32_t index = 0;
    std::string title;
    std::string effects;
};

constexpr uint32_t kFlag = 1, kSmall = 2, kColor = 3, kIndex = 4, kTitle = 5;
constexpr VRESULT kOwnRangeCode = 14290;

using Row = PropertyRow<CSample>;
constexpr Row kRows[] = {
    {.number = kFlag, .kind = PropertyKind::Boolean, .flag = &CSample::flag, .effects = kPropertyRepaint},
    {.number = kSmall, .kind = PropertyKind::Integer, .low = 0, .high = 2, .outside = kOwnRangeCode,
     .byte = &CSample::small, .effects = kPropertyRelayout | kPropertyRepaint | kPropertyRealign,
     .after = &CSample::Fit},
    {.number = kColor, .kind = PropertyKind::Integer, .word = &CSample::color,
     .effects = kPropertyRepaintFrame | kPropertyAlways},
    {.number = kIndex, .kind = PropertyKind::Integer, .setNumber = &CSample::SetIndex},
    {.number = kTitle, .kind = PropertyKind::Text, .setText = &CSample::SetTitle,
     .effects = kPropertyRepaint | kPropertyAlways},
};

enum class Value { True, False, Zero, Two, Three, Minus, Text, None };

void make(Value v, DskParam& value)
{
    static char text[] = "caption";
    switch (v) {
    case Value::True:
        MakeParamBoolean(&value, true);
        break;
    case Value::False:
        MakeParamBoolean(&value, false);
        break;
    case Value::Zero:
        MakeParamInteger(&value, 0);
        break;
    case Value::Two:
        MakeParamInteger(&value, 2);
        break;
    case Value::Three:
        MakeParamInteger(&value, 3);
        break;
    case Value::Minus:
        MakeParamInteger(&value, static_cast<uint32_t>(-1));
        break;
    case Value::Text:
        MakeParamText(&value, text);
        break;
    case Value::None:
        break;
    }
}

struct TableCase {
    const char* name;
    uint32_t property;
    Value value;
    VRESULT result;
    std::string effects;
    std::string stored;
};

std::string storedOf(const CSample& s)
{
    return std::to_string(s.flag) + " " + std::to_string(s.small) + " " + std::to_string(s.color) + " " +
           std::to_string(s.index) + " '" + s.title + "'";
}

class PropertyTableTest : public ::testing::TestWithParam<TableCase> {};

TEST_P(PropertyTableTest, StoresAndFollowsUp)
{
    CSample sample;
    const Row* row = FindPropertyRow(kRows, GetParam().property);
    ASSERT_NE(row, nullptr);
    DskParam value{};
    make(GetParam().value, value);
    EXPECT_EQ(ApplyPropertyRow(sample, *row, &value), GetParam().result);
    EXPECT_EQ(sample.effects, GetParam().effects);
    EXPECT_EQ(storedOf(sample), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PropertyTableTest,
    ::testing::Values(
        TableCase{"FlagChanged", kFlag, Value::True, VR_OK, "repaint ", "1 1 5 0 ''"},
        TableCase{"FlagUnchangedCausesNothing", kFlag, Value::False, VR_OK, "", "0 1 5 0 ''"},
        TableCase{"FlagTakesAnInteger", kFlag, Value::Two, VR_OK, "repaint ", "1 1 5 0 ''"},
        TableCase{"FlagRefusesText", kFlag, Value::Text, VR_WRONG_PARAM_TYPE, "", "0 1 5 0 ''"},
        // The class's own follow-up comes first, then the layout, the repaint and the container's.
        TableCase{"ByteAtTheTopOfItsRange", kSmall, Value::Two, VR_OK, "fit layout repaint realign ", "0 2 5 0 ''"},
        TableCase{"ByteAtTheBottomOfItsRange", kSmall, Value::Zero, VR_OK, "fit layout repaint realign ",
                  "0 0 5 0 ''"},
        TableCase{"ByteAboveItsRangeAnswersTheRowsCode", kSmall, Value::Three, kOwnRangeCode, "", "0 1 5 0 ''"},
        TableCase{"ByteBelowItsRange", kSmall, Value::Minus, kOwnRangeCode, "", "0 1 5 0 ''"},
        TableCase{"ByteRefusesNoValue", kSmall, Value::None, VR_WRONG_PARAM_TYPE, "", "0 1 5 0 ''"},
        TableCase{"WordUnchangedStillRepaintsItsFrame", kColor, Value::Zero, VR_OK, "frame ", "0 1 0 0 ''"},
        TableCase{"WordTakesEveryNumber", kColor, Value::Minus, VR_OK, "frame ", "0 1 4294967295 0 ''"},
        TableCase{"SetterGetsTheNumber", kIndex, Value::Minus, VR_OK, "", "0 1 5 -1 ''"},
        TableCase{"TextGoesToItsSetter", kTitle, Value::Text, VR_OK, "repaint ", "0 1 5 0 'caption'"},
        TableCase{"TextRefusesAnInteger", kTitle, Value::Two, VR_WRONG_PARAM_TYPE, "", "0 1 5 0 ''"}),
    [](const ::testing::TestParamInfo<TableCase>& info) { return info.param.name; });

TEST(PropertyTableFindTest, AnUnlistedPropertyHasNoRow)
{
    EXPECT_EQ(FindPropertyRow(kRows, 99u), nullptr);
    EXPECT_EQ(FindPropertyRow(kRows, kTitle), &kRows[4]);
}

} // namespace
