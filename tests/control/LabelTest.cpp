// The label and the progress bar: their part of the record, their properties and their text flags.
#include "ControlClassTestSupport.h"

#include "control/CLabel.h"
#include "control/CProgressBar.h"
#include "controlbase/FormDefinition.h"

namespace {

TEST_F(ControlClassTest, TheLabelsPartOfTheRecordIsCopied)
{
    struct Case {
        const char* what;
        uint8_t type;
        LabelPart part;
    } cases[] = {
        {"label with every field", 10, {5, 1, 1, 1}},
        {"label with none", 10, {0, 0, 0, 0}},
        {"progress bar", 22, {7, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CForm* loaded = Load({ClassRecord(c.type, 94, ClassPartFields(c.part), ControlCommonValues("Total", "lbl"))});
        auto* label = Only<CLabel>(loaded);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->GetType(), c.type);
        EXPECT_EQ(label->GetCaptionAlignment(), c.part.alignment);
        EXPECT_EQ(label->IsAutoSize(), c.part.autoSize != 0);
        EXPECT_EQ(label->HasAutoHeight(), c.part.autoSize != 0);
        EXPECT_EQ(label->HasAutoWidth(), c.part.autoSize != 0);
        EXPECT_EQ(label->IsTransparent(), c.part.transparent != 0);
        EXPECT_EQ(label->IsWordWrap(), c.part.wordWrap != 0);
        EXPECT_FALSE(label->ExpandsTabs());
        EXPECT_STREQ(label->GetCaption(), "Total");
    }
}

TEST_F(ControlClassTest, TheLabelsPropertiesAreCheckedAndStored)
{
    struct Case {
        const char* what;
        uint32_t property;
        PropertyValue value;
        uint32_t result;
        uint8_t alignment;
        bool wordWrap;
        const char* caption;
    } cases[] = {
        {"alignment 8", 900, IntegerSetting(8), 0, 8, false, "Total"},
        {"alignment 9", 900, IntegerSetting(9), VR_VALUE_OUT_OF_RANGE, 0, false, "Total"},
        {"a negative alignment", 900, IntegerSetting(-1), VR_VALUE_OUT_OF_RANGE, 0, false, "Total"},
        {"alignment of a text", 900, TextSetting("4"), VR_WRONG_PARAM_TYPE, 0, false, "Total"},
        {"caption", 902, TextSetting("Sum"), 0, 0, false, "Sum"},
        {"caption of an integer", 902, IntegerSetting(5), VR_WRONG_PARAM_TYPE, 0, false, "Total"},
        {"word wrap", 903, BooleanSetting(true), 0, 0, true, "Total"},
        {"auto size", 901, BooleanSetting(true), 0, 0, false, "Total"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CForm* loaded = Load({ClassRecord(10, 94, {}, ControlCommonValues("Total", "lbl"))});
        auto* label = Only<CLabel>(loaded);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(SetValue(*label, c.property, c.value), c.result);
        EXPECT_EQ(label->GetCaptionAlignment(), c.alignment);
        EXPECT_EQ(label->IsWordWrap(), c.wordWrap);
        EXPECT_EQ(label->IsAutoSize(), c.property == 901);
        EXPECT_STREQ(label->GetCaption(), c.caption);
    }
}

TEST_F(ControlClassTest, TheLabelTakesAgainWhatItsRecordBroughtFromOutsideTheRanges)
{
    // Alignment 9 and an automatic size of 2 from the record: the same values again change nothing.
    CForm* loaded =
        Load({ClassRecord(10, 94, ClassPartFields(LabelPart{9, 2, 0, 0}), ControlCommonValues("Total", "lbl"))});
    auto* label = Only<CLabel>(loaded);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(SetValue(*label, 900, IntegerSetting(9)), 0u);
    EXPECT_EQ(label->GetCaptionAlignment(), 9);
    EXPECT_EQ(SetValue(*label, 901, BooleanSetting(true)), 0u);
    EXPECT_TRUE(label->IsAutoSize());
    // Another value out of range is still refused.
    EXPECT_EQ(SetValue(*label, 900, IntegerSetting(10)), VR_VALUE_OUT_OF_RANGE);
    EXPECT_EQ(label->GetCaptionAlignment(), 9);
    EXPECT_EQ(SetValue(*label, 901, BooleanSetting(false)), 0u);
    EXPECT_FALSE(label->IsAutoSize());
}

TEST_F(ControlClassTest, AnAmpersandShowsAsItselfOnlyOnTheMessageBoxForm)
{
    struct Case {
        const char* formName;
        bool wordWrap;
        uint32_t flags;
    } cases[] = {
        {"MsgBox Form", false, 0x800},
        {"MsgBox Form", true, 0x810},
        {"Orders", false, 0},
        {"Orders", true, 0x10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formName);
        form->SetName(c.formName);
        CLabel label;
        Bytes record =
            ClassRecord(10, 94, ClassPartFields(LabelPart{0, 0, 0, c.wordWrap}), ControlCommonValues("", "lbl"));
        ASSERT_EQ(LoadInto(label, record), 0u);
        EXPECT_EQ(label.GetTextFlags(), c.flags);
    }
}

TEST_F(ControlClassTest, TheProgressBarsPercentIsKeptInSixteenBitsUnchecked)
{
    struct Case {
        PropertyValue value;
        uint32_t result;
        uint16_t percent;
    } cases[] = {
        {IntegerSetting(45), 0, 45},
        {IntegerSetting(250), 0, 250},
        {IntegerSetting(70000), 0, 70000 & 0xFFFF},
        {TextSetting("45"), VR_WRONG_PARAM_TYPE, 0},
    };
    for (const Case& c : cases) {
        CProgressBar bar;
        Bytes record = ClassRecord(22, 94, {}, ControlCommonValues("", "bar"));
        ASSERT_EQ(LoadInto(bar, record), 0u);
        EXPECT_EQ(SetValue(bar, 910, c.value), c.result);
        EXPECT_EQ(bar.GetPercent(), c.percent);
        // The label's own numbers still reach the label.
        EXPECT_EQ(SetValue(bar, 900, IntegerSetting(7)), 0u);
        EXPECT_EQ(bar.GetCaptionAlignment(), 7);
    }
}

// A form of a label and a check box placed on it.
class ControlOnLabel : public ControlClassTest {
protected:
    CForm* LoadCheckBoxOnLabel(CWindow** label, CWindow** box)
    {
        Bytes onLabel = ClassRecord(4, 94, {}, ControlCommonValues("Paid", "chk"));
        PutFormField(onLabel, {72, 2, 0x0601 | CONTROL_FLAG_PARENT_BY_INDEX});
        PutFormField(onLabel, {36, 4, 0});
        CForm* loaded = Load({ClassRecord(10, 94, {}, ControlCommonValues("Total", "lbl")), onLabel});
        for (CWindow* child = loaded->GetFirstCreated(); child; child = child->GetNextCreated())
            (child->GetType() == 10 ? *label : *box) = child;
        return loaded;
    }
};

// A control whose parent record is a label is drawn in the label but listed with the label's parent; when
// it goes, neither the form's list nor the label's children keep it.
TEST_F(ControlOnLabel, AControlOnALabelLeavesEveryListWhenItGoes)
{
    CWindow* label = nullptr;
    CWindow* box = nullptr;
    CForm* loaded = LoadCheckBoxOnLabel(&label, &box);
    ASSERT_NE(label, nullptr);
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->GetParentBase(), label);
    EXPECT_EQ(label->GetTopChild(), box);

    box->Destroy();
    EXPECT_EQ(loaded->GetFirstCreated(), label);
    EXPECT_EQ(label->GetNextCreated(), nullptr);
    EXPECT_EQ(label->GetTopChild(), nullptr);
}

// A label that goes takes the control drawn in it along, so that no control keeps a window that is gone
// as its parent.
TEST_F(ControlOnLabel, AControlOnALabelGoesWithTheLabel)
{
    CWindow* label = nullptr;
    CWindow* box = nullptr;
    CForm* loaded = LoadCheckBoxOnLabel(&label, &box);
    ASSERT_NE(label, nullptr);
    ASSERT_NE(box, nullptr);

    // The server deletes the label; the deletion runs once nothing of it is in handling.
    EXPECT_EQ(label->ProcessRequest(52, 0, nullptr, nullptr), 0u);
    app->DestroyDeferredNow();
    EXPECT_EQ(loaded->GetFirstCreated(), nullptr);
    EXPECT_EQ(loaded->GetTopChild(), nullptr);
}

// A deleted control keeps its parent while it waits: when the application goes, the control on the
// label goes before the label that also waits.
TEST_F(ControlOnLabel, WaitingControlsGoBeforeTheWaitingLabelTheyLieIn)
{
    CWindow* label = nullptr;
    CWindow* box = nullptr;
    CForm* loaded = LoadCheckBoxOnLabel(&label, &box);
    ASSERT_NE(label, nullptr);
    ASSERT_NE(box, nullptr);

    EXPECT_EQ(label->ProcessRequest(52, 0, nullptr, nullptr), 0u);
    EXPECT_EQ(box->ProcessRequest(52, 0, nullptr, nullptr), 0u);
    ASSERT_TRUE(app->IsDeferred(label));
    ASSERT_TRUE(app->IsDeferred(box));
    app->DestroyDeferredNow();
    EXPECT_EQ(app->GetDeferredWindows().count(), 0u);
    EXPECT_EQ(loaded->GetFirstCreated(), nullptr);
}

} // namespace
