// The properties every control answers before the window: a value of another format, or beyond what the
// property holds, is refused and changes nothing; accepted values change the border, font, colours,
// parent, tab order, relative flags and skin choice as the server asked.
#include <cmath>
#include <cstring>
#include <limits>

#include "ControlTestSupport.h"
#include "cfont/CFont.h"

namespace {

// What a refused value must leave as it was.
struct Snapshot {
    uint8_t border;
    uint32_t foreColor;
    uint32_t borderColor;
    int32_t tabIndex;
    CWindow* parent;
    bool relative[4];
    uint8_t aspect;
    // The control's own font, null while it inherits. Comparing the pointer also catches a refused
    // value that made a new font of equal looks.
    CFont* font;
    std::string skinCategory;
    // The client offset follows the border, so it shows whether a refused border style still
    // reached the geometry.
    uint32_t clientX;

    // The values are listed in the order of the fields, which has to be kept when a field is
    // added. A missing skin category is taken as an empty string, because a std::string cannot be
    // made from null.
    static Snapshot of(TestControl* c)
    {
        return {c->GetBorderStyle(),
                c->GetForeColorField(),
                c->GetBorderColorSingle(),
                c->GetTabIndex(),
                c->GetParent(),
                {c->IsRelativeLeft(), c->IsRelativeTop(), c->IsRelativeWidth(), c->IsRelativeHeight()},
                c->GetParentAspect(),
                c->GetOwnFont(),
                c->GetSkinCategoryName() ? c->GetSkinCategoryName() : "",
                static_cast<uint32_t>(c->GetClientOffsetX())};
    }
    // A new field needs its comparison here too, or a change to it would go unnoticed.
    bool operator==(const Snapshot& o) const
    {
        return border == o.border && foreColor == o.foreColor && borderColor == o.borderColor &&
               tabIndex == o.tabIndex && parent == o.parent && std::memcmp(relative, o.relative, 4) == 0 &&
               aspect == o.aspect && font == o.font && skinCategory == o.skinCategory && clientX == o.clientX;
    }
};

using ControlProperties = ControlTest;

// Each value goes through the full request path with command 64, and the control is compared with
// a snapshot taken just before.
TEST_F(ControlProperties, AValueOfAnotherFormatOrRangeIsRefusedAndChangesNothing)
{
    make(601, 0, 0, 10, 10);
    // A second form, registered under its own id, so that the id of a control on it belongs to a
    // real control and is refused for the form it is on.
    CForm elsewhere(app);
    elsewhere.SetObjectId(950);
    app->RegisterObject(&elsewhere);
    auto* stranger = new TestControl();
    stranger->SetOwnerForm(&elsewhere);
    stranger->SetObjectId(951);
    ASSERT_EQ(stranger->Create(0, "", 0x44000000, 0, 0, 5, 5, &elsewhere), 0u);

    // The text reads as a valid number, yet it is refused: formats are not converted.
    TestValue text = TextParam("3");
    TestValue number = IntegerParam(3);
    // The first value that no longer fits a byte; stored without a check it would become border
    // style 0.
    TestValue big = IntegerParam(256);
    TestValue negative = IntegerParam(0xFFFFFFFF);
    // NaN compares false with everything, so a plain test for a size of 0 or less would let it
    // through; it needs its own answer.
    TestValue notANumber = DoubleParam(std::numeric_limits<double>::quiet_NaN());
    TestValue zeroSize = DoubleParam(0);
    TestValue unknownId = IntegerParam(4242);
    TestValue otherForm = IntegerParam(951);
    // The id of the control under test, which is made further down; a control that was its own
    // parent would make an endless chain.
    TestValue self = IntegerParam(600);
    struct Case {
        const char* what;
        uint32_t property;
        DskParam* value;
        // 14006 is a value of the wrong format or none at all, 14008 the right format with a value
        // out of range, and 14033 a parent id that leads to no usable parent.
        uint32_t result;
    } cases[] = {
        {"border style as text", 3, &text.param, 14006},
        {"border style beyond a byte", 3, &big.param, 14008},
        {"border style negative", 3, &negative.param, 14008},
        {"bold as text", 26, &text.param, 14006},
        {"italic as text", 27, &text.param, 14006},
        {"font name as a number", 28, &number.param, 14006},
        {"font size as text", 29, &text.param, 14006},
        {"font size no number", 29, &notANumber.param, 14008},
        {"font size 0", 29, &zeroSize.param, 14008},
        {"underline as text", 30, &text.param, 14006},
        {"strike-through as text", 31, &text.param, 14006},
        {"fore colour as text", 32, &text.param, 14006},
        {"parent as text", 41, &text.param, 14006},
        {"parent not registered", 41, &unknownId.param, 14033},
        {"parent on another form", 41, &otherForm.param, 14033},
        {"the control its own parent", 41, &self.param, 14033},
        {"relativeHeight as text", 42, &text.param, 14006},
        {"relativeLeft as text", 43, &text.param, 14006},
        {"relativeTop as text", 44, &text.param, 14006},
        {"relativeWidth as text", 45, &text.param, 14006},
        {"tabIndex as text", 57, &text.param, 14006},
        {"automaticCellControl as text", 70, &text.param, 14006},
        {"ignoreSkin as text", 72, &text.param, 14006},
        {"parentAspect as text", 75, &text.param, 14006},
        {"parentAspect beyond a byte", 75, &big.param, 14008},
        {"skin category as a number", 76, &number.param, 14006},
        {"single border colour as text", 80, &text.param, 14006},
        {"no value at all", 32, nullptr, 14006},
    };
    TestControl* control = make(600, 10, 10, 50, 20);
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken anew for each case, so a failure points at the case that caused it and not at a
        // later one.
        const Snapshot before = Snapshot::of(control);
        EXPECT_EQ(control->ProcessRequest(64, c.property, c.value, nullptr), c.result);
        EXPECT_TRUE(Snapshot::of(control) == before);
    }
    stranger->Destroy();
    // The application was given the address of a local form, so the form has to be unregistered
    // before it goes out of scope.
    app->UnregisterObject(&elsewhere);
}

// Besides the stored value, the test looks at what has to follow from it, such as the client area
// and the parent's list of children.
TEST_F(ControlProperties, AcceptedValuesChangeTheControl)
{
    TestControl* control = make(600, 10, 10, 50, 20);
    TestControl* box = make(601, 100, 100, 80, 80);

    TestValue sunken = IntegerParam(2);
    EXPECT_EQ(control->SetProperty(3, &sunken.param), 0u);
    EXPECT_EQ(control->GetBorderStyle(), 2);
    EXPECT_EQ(control->GetClientOffsetX(), 2);
    // The geometry is recomputed with the border at once: 50 less 2 on each side is 46.
    EXPECT_EQ(control->GetClientWidth(), 46);

    TestValue colour = IntegerParam(0x00FF00);
    EXPECT_EQ(control->SetProperty(32, &colour.param), 0u);
    EXPECT_EQ(control->GetForeColor(), 0x00FF00u);
    TestValue frame = IntegerParam(0x80000006);
    EXPECT_EQ(control->SetProperty(80, &frame.param), 0u);
    EXPECT_EQ(control->GetBorderColorSingle(), 0x80000006u);

    TestValue parent = IntegerParam(601);
    EXPECT_EQ(control->SetProperty(41, &parent.param), 0u);
    EXPECT_EQ(control->GetParent(), box);
    // A new parent must also take the control into its own list, not just be remembered by the
    // control.
    EXPECT_EQ(box->GetFirstCreated(), control);

    TestValue skin = TextParam("Dark");
    EXPECT_EQ(control->SetProperty(76, &skin.param), 0u);
    EXPECT_STREQ(control->GetSkinCategoryName(), "Dark");
    TestValue noSkin = TextParam("");
    EXPECT_EQ(control->SetProperty(76, &noSkin.param), 0u);
    // An empty name clears the category to null instead of storing an empty string.
    EXPECT_EQ(control->GetSkinCategoryName(), nullptr);

    TestValue on = BooleanParam(true);
    EXPECT_EQ(control->SetProperty(72, &on.param), 0u);
    EXPECT_EQ(control->GetIgnoreSkin(), 1);
}

// Until a font property really differs, the control has no font of its own and uses the inherited
// one. Each accepted change starts from the font in force, so earlier changes are kept.
TEST_F(ControlProperties, FontPropertiesMakeAVariantOfTheFontInForce)
{
    TestControl* control = make(600, 0, 0, 50, 20);
    // Kept to show at the end that the control returns to this very font object.
    CFont* inherited = control->GetFont();
    ASSERT_NE(inherited, nullptr);
    EXPECT_STREQ(inherited->GetName(), "Arial");

    // The name of the font in force, after blanks and in any case, changes nothing.
    TestValue same = TextParam("   aRIAL");
    EXPECT_EQ(control->SetProperty(28, &same.param), 0u);
    EXPECT_EQ(control->GetOwnFont(), nullptr);
    // No name on a control without its own font changes nothing either.
    TestValue none = TextParam("");
    EXPECT_EQ(control->SetProperty(28, &none.param), 0u);
    EXPECT_EQ(control->GetOwnFont(), nullptr);

    TestValue bold = BooleanParam(true);
    EXPECT_EQ(control->SetProperty(26, &bold.param), 0u);
    ASSERT_NE(control->GetOwnFont(), nullptr);
    EXPECT_TRUE(control->GetOwnFont()->IsBold());
    TestValue size = DoubleParam(12);
    EXPECT_EQ(control->SetProperty(29, &size.param), 0u);
    EXPECT_EQ(control->GetFont()->GetSize(), 12.0f);
    // Bold was set before the size; it is still there because the new variant was made from the
    // bold font.
    EXPECT_TRUE(control->GetFont()->IsBold());
    TestValue courier = TextParam("Courier");
    EXPECT_EQ(control->SetProperty(28, &courier.param), 0u);
    EXPECT_STREQ(control->GetFont()->GetName(), "Courier");
    // An empty name lets the control inherit again.
    EXPECT_EQ(control->SetProperty(28, &none.param), 0u);
    EXPECT_EQ(control->GetOwnFont(), nullptr);
    EXPECT_EQ(control->GetFont(), inherited);
}

// Only controls in the way are moved, each by one, and the shift ends at the first free index.
// Given 3 among 1, 3, 4, 6: the old 3 becomes 4, the old 4 becomes 5, and 6 stays because 5 was
// free. Given 5, nothing collides and nothing moves.
TEST_F(ControlProperties, ANewTabIndexMovesTheCollidingControlsUp)
{
    struct Case {
        const char* what;
        std::vector<int32_t> others;
        int32_t given;
        std::vector<int32_t> after;
        // How many controls stand before the moved one in the form's list afterwards: 3 into 1, 4,
        // 5, 6 gives place 1.
        std::size_t place;
    } cases[] = {
        {"into a run", {1, 3, 4, 6}, 3, {1, 4, 5, 6}, 1},
        {"into a gap", {1, 3, 4, 6}, 5, {1, 3, 4, 6}, 3},
        {"before all", {1, 2}, 0, {1, 2}, 0},
        {"onto the first", {1, 2, 3}, 1, {2, 3, 4}, 0},
        {"after all", {1, 2}, 9, {1, 2}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A form of its own for each case, so that its list holds these controls and no others.
        CForm list(app);
        std::vector<TestControl*> others;
        for (int32_t index : c.others) {
            auto* other = new TestControl();
            other->SetOwnerForm(&list);
            // The index is stored directly, without the shifting that property 57 does, and before
            // linking, so the list starts out exactly as the case describes.
            other->StoreTabIndex(index);
            other->LinkInFormList();
            others.push_back(other);
        }
        TestControl moved;
        moved.SetOwnerForm(&list);
        // Higher than any index in the cases, so the control starts behind the others and collides
        // with none of them.
        moved.StoreTabIndex(99);
        moved.LinkInFormList();
        TestValue index = IntegerParam(static_cast<uint32_t>(c.given));
        EXPECT_EQ(moved.SetProperty(57, &index.param), 0u);
        std::vector<int32_t> after;
        for (TestControl* other : others)
            after.push_back(other->GetTabIndex());
        EXPECT_EQ(after, c.after);
        std::size_t place = 0;
        // The cast holds because everything in this list was linked in as a control just above.
        for (CWindow* w = list.GetFirstControl(); w && w != &moved; w = static_cast<CControl*>(w)->GetNextControl())
            ++place;
        EXPECT_EQ(place, c.place);
        // The moved control lives on the stack and the others are deleted by hand; all of this
        // happens while the form they are linked to still exists.
        moved.Detach(false);
        for (TestControl* other : others)
            delete other;
    }
}

// Switching a flag on takes the present place as the new reference for all four ratios and both
// distances, not only for the flag's own side. Switching it off leaves the numbers alone.
TEST_F(ControlProperties, ARelativeFlagSetRecomputesTheRatiosAndDistancesClearedOnlyChangesTheFlag)
{
    TestControl* box = make(601, 0, 0, 200, 100);
    TestControl* control = make(600, 20, 10, 100, 50, box);
    // Values that do not match the place, so it shows whether they were recomputed: the left ratio
    // must become 20 / 200 = 0.1 and the top ratio 10 / 100 = 0.1.
    control->SetRatios(0.5, 0.5, 0.5, 0.5);
    control->SetDistances(7, 7);
    TestValue off = BooleanParam(false);
    EXPECT_EQ(control->SetProperty(43, &off.param), 0u);
    EXPECT_DOUBLE_EQ(control->GetLeftRatio(), 0.5);
    EXPECT_EQ(control->GetDistanceRight(), 7);

    TestValue on = BooleanParam(true);
    EXPECT_EQ(control->SetProperty(43, &on.param), 0u);
    EXPECT_TRUE(control->IsRelativeLeft());
    EXPECT_DOUBLE_EQ(control->GetLeftRatio(), 0.1);
    EXPECT_DOUBLE_EQ(control->GetTopRatio(), 0.1);
    EXPECT_DOUBLE_EQ(control->GetWidthRatio(), 0.5);
    EXPECT_DOUBLE_EQ(control->GetHeightRatio(), 0.5);
    // 200 - 20 - 100 = 80 to the right and 100 - 10 - 50 = 40 to the bottom, in place of the
    // preset 7.
    EXPECT_EQ(control->GetDistanceRight(), 80);
    EXPECT_EQ(control->GetDistanceBottom(), 40);
}

} // namespace
