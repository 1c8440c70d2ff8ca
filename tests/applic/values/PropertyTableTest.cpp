// The property table's reader on a small object: each kind of row, the range's code, and which effects
// a store, a change and a refused value cause.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "applic/PropertyTable.h"
#include "general/DskParamOps.h"
#include "vomutil/DskParam.h"

namespace {

// Each follow-up adds a word to effects, so one string shows both which of them ran and in what
// order.
struct CSample {
    void Invalidate() { effects += "repaint "; }
    void InvalidateFrame() { effects += "frame "; }
    void RecalcGeometry() { effects += "layout "; }
    void RealignContainer() { effects += "realign "; }
    void Fit() { effects += "fit "; }
    void SetIndex(int32_t value) { index = value; }
    void SetTitle(const char* text) { title = text; }

    bool flag = false;
    // Starts between the row's limits 0 and 2, so that storing either limit is a change.
    uint8_t small = 1;
    uint32_t color = 5;
    int32_t index = 0;
    std::string title;
    std::string effects;
};

constexpr uint32_t kFlag = 1, kSmall = 2, kColor = 3, kIndex = 4, kTitle = 5;
constexpr VRESULT kOwnRangeCode = 14290;

using Row = PropertyRow<CSample>;
// A row names its target by member pointer: a field to store into, or a setter to call. Members
// left out keep the defaults of PropertyRow. The position counts too, since the find test expects
// kTitle at index 4.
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

// Turns the symbolic value into a parameter. None leaves the parameter as the caller set it up, so
// callers must pass a cleared one.
void make(Value v, DskParam& value)
{
    // Static so that the characters outlive this call; the parameter is used only after make has
    // returned.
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
        // Travels as 4294967295. The colour stores it as that, SetIndex receives -1, and the byte
        // with limits 0 and 2 refuses it as too low.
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
    // The words expected in effects, in order and each with its trailing blank; empty when nothing
    // may follow.
    std::string effects;
    std::string stored;
};

// Puts the whole object into one string, so a row that stores into the wrong field fails as well.
// An untouched sample reads "0 1 5 0 ''". The byte is promoted to int and printed as a number, not
// as a character.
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
    // Fatal, because the row is dereferenced below.
    ASSERT_NE(row, nullptr);
    DskParam value{};
    make(GetParam().value, value);
    EXPECT_EQ(ApplyPropertyRow(sample, *row, &value), GetParam().result);
    EXPECT_EQ(sample.effects, GetParam().effects);
    EXPECT_EQ(storedOf(sample), GetParam().stored);
}

// Both limits belong to the range: kSmall takes 0 and 2 but answers 3 with its own code 14290,
// stores nothing and runs no follow-up. Setting the flag to the false it already holds causes no
// repaint, since its row lacks kPropertyAlways. A boolean row takes the integer 2 as true and
// stores 1.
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
    // Compares addresses: the row found is the table's own and not a copy.
    EXPECT_EQ(FindPropertyRow(kRows, kTitle), &kRows[4]);
}

} // namespace

namespace {

// The rows that compare first, keep booleans in bytes, read reals and object ids, refuse through their
// setters, and follow up only when they apply, take the value or are set on.
struct CGuarded {
    void Invalidate() { effects += "repaint "; }
    void InvalidateFrame() { effects += "frame "; }
    void RecalcGeometry() { effects += "layout "; }
    void RealignContainer() { effects += "realign "; }
    void Fit() { effects += "fit "; }
    void Place() { effects += "place "; }
    // Asked through .applies before the value is read: when it says no, even a text for a real
    // property is answered with VR_OK.
    bool Shown() const { return shown; }
    // Asked through .takes after the value has been read: a good value is dropped with VR_OK, but
    // one of the wrong type is still refused.
    bool Keeps() const { return keeps; }
    // The code returned here becomes the answer of the row, and follow-ups run only for VR_OK. A
    // text starting with 'x' plays the setter that fails.
    VRESULT SetName(const char* text)
    {
        if (*text == 'x')
            return VR_OUT_OF_MEMORY;
        name = text;
        return VR_OK;
    }
    // Id 7 plays the owner that refuses; the field then keeps its old value.
    VRESULT SetOwner(uint32_t id)
    {
        if (id == 7)
            return VR_PARENT_REFUSED;
        owner = id;
        return VR_OK;
    }

    uint8_t alignment = 9;  // from outside the range, as a record may bring it
    uint8_t wrap = 2;       // set, though not 1
    float angle = 0;
    bool held = false;
    bool relative = false;
    bool shown = true;
    bool keeps = true;
    uint32_t owner = 0;
    std::string name;
    std::string effects;
};

constexpr uint32_t kAlign = 1, kWrap = 2, kAngle = 3, kHeld = 4, kRelative = 5, kName = 6, kOwner = 7;

using GuardedRow = PropertyRow<CGuarded>;
// The rows differ in what stands between value and store. kAlign compares first, so the 9 already
// held passes although its limits are 0 and 8, while any other value is checked. kHeld has two
// follow-ups of its own, after and then, which run around the repaint.
constexpr GuardedRow kGuardedRows[] = {
    {.number = kAlign, .kind = PropertyKind::Integer, .low = 0, .high = 8, .compareFirst = true,
     .byte = &CGuarded::alignment, .effects = kPropertyRepaint},
    {.number = kWrap, .kind = PropertyKind::Boolean, .byte = &CGuarded::wrap, .effects = kPropertyRepaint,
     .after = &CGuarded::Fit},
    {.number = kAngle, .kind = PropertyKind::Real, .real = &CGuarded::angle, .applies = &CGuarded::Shown,
     .effects = kPropertyRepaint},
    {.number = kHeld, .kind = PropertyKind::Boolean, .flag = &CGuarded::held, .takes = &CGuarded::Keeps,
     .effects = kPropertyRepaint | kPropertyRealign, .after = &CGuarded::Fit, .then = &CGuarded::Place},
    {.number = kRelative, .kind = PropertyKind::Boolean, .flag = &CGuarded::relative,
     .effects = kPropertyAlways | kPropertyWhenOn, .after = &CGuarded::Place},
    {.number = kName, .kind = PropertyKind::Text, .applyText = &CGuarded::SetName, .after = &CGuarded::Fit},
    {.number = kOwner, .kind = PropertyKind::ObjectId, .applyObject = &CGuarded::SetOwner,
     .effects = kPropertyRealign},
};

enum class Given { True, False, Nine, Three, Minus, Real, ControlId, Refused, Text, Refusing, None };

void give(Given v, DskParam& value)
{
    static char text[] = "north";
    static char refusing[] = "x";
    switch (v) {
    case Given::True:
        MakeParamBoolean(&value, true);
        break;
    case Given::False:
        MakeParamBoolean(&value, false);
        break;
    case Given::Nine:
        MakeParamInteger(&value, 9);
        break;
    case Given::Three:
        MakeParamInteger(&value, 3);
        break;
    case Given::Minus:
        // Sent as 4294967206. A real row has to read it as signed to get -90; the integer row
        // kAlign finds it outside its range.
        MakeParamInteger(&value, static_cast<uint32_t>(-90));
        break;
    case Given::Real:
        // Format and value are set by hand and have to agree, as the format tells the reader which
        // member of the body to use.
        value.header.format = DSK_FMT_DOUBLE;
        value.body.doubleValue = 12.5;
        break;
    case Given::ControlId:
        value.header.format = DSK_FMT_CONTROL_ID;
        value.body.integer = 42;
        break;
    case Given::Refused:
        // A plain integer, which shows that an object id row accepts this format beside the
        // control id; the refusal comes from SetOwner.
        MakeParamInteger(&value, 7);
        break;
    case Given::Text:
        MakeParamText(&value, text);
        break;
    case Given::Refusing:
        MakeParamText(&value, refusing);
        break;
    case Given::None:
        break;
    }
}

struct GuardedCase {
    const char* name;
    uint32_t property;
    Given value;
    bool shown;
    bool keeps;
    VRESULT result;
    std::string effects;
    std::string stored;
};

// An untouched object reads "9 2 0 0 0 0 ''". Shown and keeps are left out because they are
// conditions set by the test and no row stores them.
std::string storedOf(const CGuarded& s)
{
    char angle[16];
    // %g writes at most six significant digits, so the longest float, such as -3.40282e+38, takes
    // 12 characters and fits the buffer.
    std::snprintf(angle, sizeof angle, "%g", static_cast<double>(s.angle));
    return std::to_string(s.alignment) + " " + std::to_string(s.wrap) + " " + angle + " " +
           std::to_string(s.held) + " " + std::to_string(s.relative) + " " + std::to_string(s.owner) + " '" +
           s.name + "'";
}

class GuardedPropertyTest : public ::testing::TestWithParam<GuardedCase> {};

TEST_P(GuardedPropertyTest, StoresAndFollowsUp)
{
    CGuarded sample;
    // Both conditions must be in place before the row is applied, because it asks them while
    // working.
    sample.shown = GetParam().shown;
    sample.keeps = GetParam().keeps;
    const GuardedRow* row = FindPropertyRow(kGuardedRows, GetParam().property);
    ASSERT_NE(row, nullptr);
    DskParam value{};
    give(GetParam().value, value);
    EXPECT_EQ(ApplyPropertyRow(sample, *row, &value), GetParam().result);
    EXPECT_EQ(sample.effects, GetParam().effects);
    EXPECT_EQ(storedOf(sample), GetParam().stored);
}

// kWrap starts at 2, which already counts as true, so setting true is no change and the 2 stays;
// clearing stores 0 and follows up. Taking kHeld runs after, repaint, then and realign, giving
// "fit repaint place realign ". kRelative has kPropertyAlways, yet setting it off causes nothing,
// because kPropertyWhenOn limits the follow-up to true.
INSTANTIATE_TEST_SUITE_P(
    Rows, GuardedPropertyTest,
    ::testing::Values(
        GuardedCase{"SameValueOutsideTheRangeIsNoChange", kAlign, Given::Nine, true, true, VR_OK, "",
                    "9 2 0 0 0 0 ''"},
        GuardedCase{"OtherValueIsStillChecked", kAlign, Given::Minus, true, true, VR_VALUE_OUT_OF_RANGE, "",
                    "9 2 0 0 0 0 ''"},
        GuardedCase{"ValueInTheRangeIsStored", kAlign, Given::Three, true, true, VR_OK, "repaint ",
                    "3 2 0 0 0 0 ''"},
        GuardedCase{"ByteThatIsSetCountsAsTrue", kWrap, Given::True, true, true, VR_OK, "", "9 2 0 0 0 0 ''"},
        GuardedCase{"ByteClearedHoldsZero", kWrap, Given::False, true, true, VR_OK, "fit repaint ",
                    "9 0 0 0 0 0 ''"},
        GuardedCase{"RealTakesADouble", kAngle, Given::Real, true, true, VR_OK, "repaint ", "9 2 12.5 0 0 0 ''"},
        GuardedCase{"RealTakesASignedInteger", kAngle, Given::Minus, true, true, VR_OK, "repaint ",
                    "9 2 -90 0 0 0 ''"},
        GuardedCase{"RealRefusesText", kAngle, Given::Text, true, true, VR_WRONG_PARAM_TYPE, "", "9 2 0 0 0 0 ''"},
        GuardedCase{"RowThatDoesNotApplyReadsNothing", kAngle, Given::Text, false, true, VR_OK, "",
                    "9 2 0 0 0 0 ''"},
        GuardedCase{"TakenValueFollowsUpInOrder", kHeld, Given::True, true, true, VR_OK,
                    "fit repaint place realign ", "9 2 0 1 0 0 ''"},
        GuardedCase{"ValueNotTakenIsIgnored", kHeld, Given::True, true, false, VR_OK, "", "9 2 0 0 0 0 ''"},
        GuardedCase{"ValueNotTakenIsStillRead", kHeld, Given::Text, true, false, VR_WRONG_PARAM_TYPE, "",
                    "9 2 0 0 0 0 ''"},
        GuardedCase{"SetOnFollowsUpEvenUnchanged", kRelative, Given::True, true, true, VR_OK, "place ",
                    "9 2 0 0 1 0 ''"},
        GuardedCase{"SetOffFollowsNothing", kRelative, Given::False, true, true, VR_OK, "", "9 2 0 0 0 0 ''"},
        GuardedCase{"TextSetterStores", kName, Given::Text, true, true, VR_OK, "fit ", "9 2 0 0 0 0 'north'"},
        GuardedCase{"TextSetterRefusalCausesNothing", kName, Given::Refusing, true, true, VR_OUT_OF_MEMORY, "",
                    "9 2 0 0 0 0 ''"},
        GuardedCase{"ObjectIdTakesAControlId", kOwner, Given::ControlId, true, true, VR_OK, "realign ",
                    "9 2 0 0 0 42 ''"},
        GuardedCase{"ObjectRefusedAnswersTheSettersCode", kOwner, Given::Refused, true, true, VR_PARENT_REFUSED,
                    "", "9 2 0 0 0 0 ''"},
        GuardedCase{"ObjectIdRefusesNoValue", kOwner, Given::None, true, true, VR_WRONG_PARAM_TYPE, "",
                    "9 2 0 0 0 0 ''"}),
    [](const ::testing::TestParamInfo<GuardedCase>& info) { return info.param.name; });

} // namespace

namespace {

// Rows whose setters say whether anything changed: a scalar handed on as it came, a real in a range.
struct CFontLike {
    void Invalidate() { effects += "repaint "; }
    void InvalidateFrame() { effects += "frame "; }
    void RecalcGeometry() { effects += "layout "; }
    void RealignContainer() { effects += "realign "; }
    // Receives the parameter unconverted, so the recorded format shows that a boolean arrives as a
    // boolean. The result says whether anything changed, not whether the call succeeded.
    bool ChangePart(uint32_t property, DskParam* element)
    {
        parts += std::to_string(property) + ":" + std::to_string(element->header.format) + " ";
        return makes;
    }
    // Stores nothing; an empty text plays the name that changes nothing.
    bool ChangeName(const char* text) { return *text != '\0'; }

    // Lets a test choose the answer of ChangePart.
    bool makes = true;
    std::string parts;
    std::string effects;
};

constexpr uint32_t kBold = 26, kFace = 28, kSize = 29;

using FontRow = PropertyRow<CFontLike>;
// The two limits of the size differ in kind: realAbove is itself excluded and realAtMost included,
// so 0 is refused and 32767 accepted.
constexpr FontRow kFontRows[] = {
    {.number = kBold, .kind = PropertyKind::Scalar, .changeElement = &CFontLike::ChangePart,
     .effects = kPropertyRelayout | kPropertyRealign},
    {.number = kFace, .kind = PropertyKind::Text, .changeText = &CFontLike::ChangeName,
     .effects = kPropertyRelayout | kPropertyRealign},
    {.number = kSize, .kind = PropertyKind::Real, .realAbove = 0, .realAtMost = 0x7FFF,
     .changeElement = &CFontLike::ChangePart, .effects = kPropertyRelayout | kPropertyRealign},
};

// Only for properties listed in kFontRows; the row is used without a null check.
VRESULT applyFont(CFontLike& font, uint32_t property, DskParam& value)
{
    return ApplyPropertyRow(font, *FindPropertyRow(kFontRows, property), &value);
}

TEST(PropertyTableChangeTest, ScalarsAreHandedOnAndOnlyAChangeIsFollowedUp)
{
    CFontLike font;
    DskParam on{};
    MakeParamBoolean(&on, true);
    EXPECT_EQ(applyFont(font, kBold, on), VR_OK);
    EXPECT_EQ(font.parts, "26:" + std::to_string(DSK_FMT_BOOLEAN) + " ");
    EXPECT_EQ(font.effects, "layout realign ");
    // No variant made: nothing to follow up.
    font = CFontLike{};
    // The setter is still called and the answer is still VR_OK, but a false result must keep
    // layout and realign from running.
    font.makes = false;
    DskParam number{};
    MakeParamInteger(&number, 1);
    EXPECT_EQ(applyFont(font, kBold, number), VR_OK);
    EXPECT_EQ(font.effects, "");
    static char text[] = "Arial";
    DskParam named{};
    MakeParamText(&named, text);
    font = CFontLike{};
    EXPECT_EQ(applyFont(font, kBold, named), VR_WRONG_PARAM_TYPE) << "a text is no scalar";
    // Empty parts show that the text was refused before it reached the setter.
    EXPECT_EQ(font.parts, "");
    EXPECT_EQ(applyFont(font, kFace, named), VR_OK);
    EXPECT_EQ(font.effects, "layout realign ");
    static char empty[] = "";
    DskParam none{};
    MakeParamText(&none, empty);
    // A fresh object, so that effects left by the call before cannot hide a follow-up.
    font = CFontLike{};
    EXPECT_EQ(applyFont(font, kFace, none), VR_OK);
    EXPECT_EQ(font.effects, "");
}

TEST(PropertyTableChangeTest, RealsOutsideTheirRangeAreRefusedBeforeTheSetter)
{
    struct RealCase {
        double number;
        VRESULT result;
    };
    // 0x7FFF is the last number accepted and 0x8000 the first one too large. Comparisons with NaN
    // are false, so a check asking only whether a number is too small or too large would let it
    // through; the check has to ask whether it lies inside.
    const RealCase cases[] = {
        {12.5, VR_OK},
        {0x7FFF, VR_OK},
        {0, VR_VALUE_OUT_OF_RANGE},
        {-3, VR_VALUE_OUT_OF_RANGE},
        {0x8000, VR_VALUE_OUT_OF_RANGE},
        {std::nan(""), VR_VALUE_OUT_OF_RANGE},
        {INFINITY, VR_VALUE_OUT_OF_RANGE},
    };
    for (const RealCase& c : cases) {
        CFontLike font;
        DskParam value{};
        value.header.format = DSK_FMT_DOUBLE;
        value.body.doubleValue = c.number;
        EXPECT_EQ(applyFont(font, kSize, value), c.result) << c.number;
        // The setter must have been called exactly when the answer is VR_OK; a refused number
        // never reaches it.
        EXPECT_EQ(font.parts.empty(), c.result != VR_OK) << c.number;
    }
}

} // namespace
