// The base control from its record: its three class bytes, its bars over children that reach beyond it,
// its properties; and a relative control placed inside the parent size its record gives.
#include <cstring>

#include "support/AppTestSupport.h"
#include "ControlTestSupport.h"
#include "control/CBaseControl.h"
#include "peer/FormRecords.h"

namespace {

// Builds a record whose fixed part is followed directly by the common values. The total size has
// to be passed in first, because the values are then copied into room that must already exist
// behind the fixed part.
Bytes baseRecord(uint32_t objectId, uint16_t flags, const std::vector<FormField>& fields, uint32_t fixed = 93)
{
    const Bytes values = ControlCommonValues();
    Bytes record = ControlDefinitionRecord(1, flags, 0, objectId, fixed + static_cast<uint32_t>(values.size()), fields);
    std::memcpy(record.data() + fixed, values.data(), values.size());
    return record;
}

class BaseControlTest : public ControlTest {
protected:
    // Wraps the control records in a form record, loads it and checks the result code. The form is
    // returned even when loading was expected to fail, so the caller must end with Destroy() in
    // either case.
    CForm* load(const std::vector<Bytes>& controls, uint32_t expected = 0)
    {
        FormRecordSpec spec;
        spec.header = {{18, 2, 0x4}};
        spec.controls = controls;
        record = FormDefinitionRecord(spec);
        auto* loaded = new CForm(app);
        EXPECT_EQ(loaded->LoadDefinition(record.data(), static_cast<uint32_t>(record.size())), expected);
        return loaded;
    }
    Bytes record;
};

TEST_F(BaseControlTest, ItsClassBytesAndItsBarsOverChildrenBeyondIt)
{
    const std::vector<FormField> place = {{62, 2, 10}, {68, 2, 10}, {70, 2, 100}, {60, 2, 80}};
    // The inner control starts at 50, 60 and is 300 by 200, so it reaches 350 across and 260 down,
    // well past the box's 100 by 80. Both directions therefore need a bar.
    std::vector<FormField> inner = {{62, 2, 50}, {68, 2, 60}, {70, 2, 300}, {60, 2, 200}};
    CForm* loaded = load({baseRecord(801, 0x0401, {place[0], place[1], place[2], place[3], {90, 1, 1}, {91, 1, 3},
                                                   {92, 1, 1}}),
                          baseRecord(802, 0x1401, inner)});
    auto* box = static_cast<CBaseControl*>(app->FindObject(801));
    // Stops here on a failed lookup, as everything below goes through the pointer.
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetType(), 1u);
    EXPECT_TRUE(box->GetClipControls());
    EXPECT_TRUE(box->IsTransparent());
    EXPECT_EQ(box->GetScrollBarMode(), 3);
    EXPECT_TRUE(box->HasHorzScrollBar());
    EXPECT_TRUE(box->HasVertScrollBar());
    EXPECT_TRUE(box->IsContainer());
    EXPECT_TRUE(box->CanHaveFocus());

    TestValue text = TextParam("1");
    EXPECT_EQ(box->SetProperty(51, &text.param), VR_WRONG_PARAM_TYPE);
    TestValue four = IntegerParam(4);
    // Modes run from 0 to 3. The type is checked before the range, and neither refusal may change
    // the mode.
    EXPECT_EQ(box->SetProperty(51, &four.param), VR_VALUE_OUT_OF_RANGE);
    TestValue none = IntegerParam(0);
    // Mode 0 takes both bars away although the inner control still reaches beyond the box.
    EXPECT_EQ(box->SetProperty(51, &none.param), 0u);
    EXPECT_FALSE(box->HasHorzScrollBar());
    EXPECT_FALSE(box->HasVertScrollBar());
    TestValue off = BooleanParam(false);
    EXPECT_EQ(box->SetProperty(280, &off.param), 0u);
    EXPECT_FALSE(box->CanHaveFocus());
    // Others go to the control base.
    TestValue colour = IntegerParam(0xABCDEF);
    EXPECT_EQ(box->SetProperty(32, &colour.param), 0u);
    EXPECT_EQ(box->GetForeColor(), 0xABCDEFu);
    loaded->Destroy();
}

TEST_F(BaseControlTest, ARecordShortOfTheBaseControlsFixedPartIsRefused)
{
    LogCapture log;
    // 92 bytes is one short of the 93 in baseRecord. The load reports the cut record and no
    // control with this id is registered.
    CForm* loaded = load({ControlDefinitionRecord(1, 0x0401, 0, 801, 92)}, VR_SERVER_RECORD_CUT);
    EXPECT_EQ(app->FindObject(801), nullptr);
    EXPECT_TRUE(log.contains("shorter than its class"));
    loaded->Destroy();
}

TEST_F(BaseControlTest, ARelativeControlIsPlacedInsideTheParentItsRecordGives)
{
    // Parent 200 wide (20 + 100 + 80) and 100 high (10 + 40 + 50) in the record's units.
    struct Case {
        const char* what;
        uint32_t metrics;
        uint8_t aspect;
        uint16_t flags;
        // Holds a position and a size, not four edges: right is compared with the width and bottom
        // with the height.
        Rect placed;
        // Distances from the control's far edges to the parent's, in the same scaled units as the
        // placement.
        int16_t right, bottom;
    } cases[] = {
        {"relative width in pixels", 0, 0, 0x0401 | 0x100, {20, 10, 100, 40}, 80, 50},
        {"centred across the design's parent", 0, 16, 0x0401, {50, 10, 100, 40}, 80, 50},
        {"a width half of 0 scales nothing", 0x00200000, 16, 0x0401, {50, 10, 100, 40}, 80, 50},
        {"centred in design units of a font twice the base", 0x00200010, 16, 0x0401, {25, 5, 50, 20}, 40, 25},
    };
    // Centring gives (200 - 100) / 2 = 50 for the left edge in place of the recorded 20. In the
    // last case the metrics are 16 and 32 and everything is halved: left 50 becomes 25, top 10
    // becomes 5, the size 50 by 20.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<FormField> fields = {{8, 4, c.metrics}, {62, 2, 20}, {68, 2, 10}, {70, 2, 100},
                                               {60, 2, 40},       {66, 2, 80}, {64, 2, 50}, {86, 1, c.aspect}};
        // Its parent has the size the record gives, so that the form's layout after loading agrees.
        const std::vector<FormField> parent = {{8, 4, c.metrics}, {70, 2, 200}, {60, 2, 100}};
        CForm* loaded = load({baseRecord(800, 0x0401, parent), baseRecord(801, c.flags | 0x1000, fields)});
        auto* control = static_cast<CBaseControl*>(app->FindObject(801));
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->GetLeft(), c.placed.left);
        EXPECT_EQ(control->GetTop(), c.placed.top);
        EXPECT_EQ(control->GetWidthField(), c.placed.right);
        EXPECT_EQ(control->GetHeightField(), c.placed.bottom);
        EXPECT_DOUBLE_EQ(control->GetWidthRatio(), 0.5);
        // The ratio comes from the recorded left, 20 / 200 = 0.1, even where centring has put the
        // control at 50. Width gives 100 / 200 = 0.5, and scaling leaves both unchanged because
        // parent and child shrink alike.
        EXPECT_DOUBLE_EQ(control->GetLeftRatio(), 0.1);
        EXPECT_EQ(control->GetDistanceRight(), c.right);
        EXPECT_EQ(control->GetDistanceBottom(), c.bottom);
        loaded->Destroy();
    }
}

} // namespace
