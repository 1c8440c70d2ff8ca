// The control base: the common fixed fields and style bits of the record, the form's control list in tab
// order, the placeholder's sizes and answers, and placeholders loaded through a form's definition.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "support/AppTestSupport.h"
#include "applic/CApplication.h"
#include "control/CUnsupportedControl.h"
#include "control/ControlRegistration.h"
#include "form/CForm.h"
#include "applic/FormCreation.h"
#include "controlbase/ControlMakers.h"
#include "form/FormRegistration.h"
#include "general/DskParamOps.h"
#include "controlbase/FormDefinition.h"
#include "peer/FormRecords.h"
#include "vomutil/DskParam.h"

namespace {

// The fourteen common typed values, all absent but the name.
Bytes commonValues(const std::string& name)
{
    // The name is the first of the values; an empty one is written as absent, so the count stays
    // fourteen and the thirteen single bytes below still line up.
    Bytes values = name.empty() ? FormAbsent() : FormString(name);
    for (int i = 0; i < 13; ++i)
        values.push_back(0x24);
    return values;
}

// A control record of a fixed part followed by its typed values.
Bytes controlRecord(uint8_t type, uint32_t fixed, const Bytes& values, uint16_t flags = 0, uint32_t parent = 0,
                    uint32_t objectId = 0, const std::vector<FormField>& fields = {})
{
    // The record is made at its full length first, so that the copy below has room for the values
    // right behind the fixed part. The fixed size must match the control type, or the values would
    // be looked for at the wrong offset.
    Bytes record = ControlDefinitionRecord(type, flags, parent, objectId,
                                           fixed + static_cast<uint32_t>(values.size()), fields);
    std::memcpy(record.data() + fixed, values.data(), values.size());
    return record;
}

// Holds one application with the control classes registered, plus the forms a test loads and the
// bytes they were loaded from. Forms put in the list are destroyed by TearDown, so a test that
// gets a form some other way adds it there itself.
class ControlBase : public ::testing::Test {
protected:
    void SetUp() override
    {
        app = new CApplication("Orders", "Sales", 0);
        CApplication::SetThreadApplication(app);
        RegisterControls();
    }
    void TearDown() override
    {
        // Forms go first, while their application and the control makers still exist; the thread's
        // application pointer is cleared before the object it points to is deleted.
        for (CForm* form : forms)
            form->Destroy();
        ForgetControlMakers();
        CApplication::SetThreadApplication(nullptr);
        delete app;
    }
    CForm* load(const std::vector<Bytes>& controls, uint32_t expected = 0, uint32_t level = 0)
    {
        FormRecordSpec spec;
        spec.header = {{4, 4, level}, {18, 2, 0x4}};
        spec.controls = controls;
        records.push_back(FormDefinitionRecord(spec));
        auto* form = new CForm(app);
        // Listed before loading, so that a form whose definition is refused is destroyed as well.
        forms.push_back(form);
        EXPECT_EQ(form->LoadDefinition(records.back().data(), static_cast<uint32_t>(records.back().size())), expected);
        return form;
    }
    // Index 0 is the control linked last, and an index past the end gives null. The cast is
    // unchecked, so this suits only parents whose children are placeholders.
    static CUnsupportedControl* at(CWindow* form, uint32_t creationIndex)
    {
        // Controls are linked at the head of their parent's creation list.
        CWindow* w = form->GetFirstCreated();
        for (uint32_t i = 0; w && i < creationIndex; ++i)
            w = w->GetNextCreated();
        return static_cast<CUnsupportedControl*>(w);
    }
    CApplication* app = nullptr;
    std::vector<CForm*> forms;
    std::vector<Bytes> records;
};

TEST_F(ControlBase, TheCommonFixedFieldsMakeTheStyle)
{
    // Offset 72 holds flags: 1 for enabled, 0x200 for tab stop, 0x400 for visible. Offsets 40 and
    // 44 hold the levels needed for enabled and visible, met when not above the given level: 3
    // passes at level 3, 5 does not. 0xFFFFFFFF counts as -1 and so passes at level 0. Offset 84
    // is the border and 87 the look that may override it: border 3 becomes 1 under look 1 but
    // stays 3 under look 5.
    struct Case {
        const char* what;
        std::vector<FormField> fields;
        uint32_t level;
        uint32_t style;
        uint8_t border;
    } cases[] = {
        {"enabled and visible at their thresholds", {{72, 2, 0x401}, {40, 4, 3}, {44, 4, 3}}, 3, WS_VISIBLE, 0},
        {"enabled above the level", {{72, 2, 0x401}, {40, 4, 5}}, 3, WS_VISIBLE | WS_DISABLED, 0},
        {"thresholds compare signed", {{72, 2, 0x401}, {40, 4, 0xFFFFFFFF}, {44, 4, 0xFFFFFFFE}}, 0, WS_VISIBLE, 0},
        {"hidden above the level", {{72, 2, 0x401}, {44, 4, 4}}, 3, 0, 0},
        {"no enabled flag", {{72, 2, 0x400}}, 0, WS_VISIBLE | WS_DISABLED, 0},
        {"tab stop", {{72, 2, 0x201}}, 0, WS_TABSTOP, 0},
        {"single border", {{72, 2, 1}, {84, 1, 3}, {87, 1, 1}}, 0, 0x800000, 1},
        {"look 2 forces sunken", {{72, 2, 1}, {84, 1, 0}, {87, 1, 2}}, 0, 0, 2},
        {"look 0 with 88 set forces sunken", {{72, 2, 1}, {84, 1, 0}, {87, 1, 0}, {88, 1, 1}}, 0, 0, 2},
        {"look 0 with 88 clear makes any border single", {{72, 2, 1}, {84, 1, 3}}, 0, 0x800000, 1},
        {"look 0 keeps no border", {{72, 2, 1}, {84, 1, 0}}, 0, 0, 0},
        {"another look changes nothing", {{72, 2, 1}, {84, 1, 3}, {87, 1, 5}}, 0, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CUnsupportedControl control(12);
        // The fixed part alone is enough here, because ApplyDefinition is called directly and the
        // typed values are not read.
        const Bytes record = ControlDefinitionRecord(12, 0, 0, 0, 91, c.fields);
        EXPECT_EQ(control.ApplyDefinition(record.data(), c.level), c.style);
        EXPECT_EQ(control.GetBorderStyle(), c.border);
    }
}

TEST_F(ControlBase, FixedFieldsAreCopied)
{
    CForm plain(app);
    CUnsupportedControl control(12);
    control.SetOwnerForm(&plain);
    // Each field gets a different value, so two swapped offsets would show. The back colour has
    // its top bit set and must come back unchanged, not turned into another colour.
    const Bytes record = ControlDefinitionRecord(
        12, 0, 0, 0, 91,
        {{4, 4, 0x80000005}, {12, 4, 0xFF00}, {20, 4, 0x123456}, {48, 4, 7}, {82, 1, 1}, {85, 1, 9}});
    control.ApplyDefinition(record.data(), 0);
    EXPECT_EQ(control.GetBackColor(), 0x80000005u);
    EXPECT_EQ(control.GetBorderColorSingle(), 0xFF00u);
    EXPECT_EQ(control.GetForeColor(), 0x123456u);
    EXPECT_EQ(control.GetTabIndex(), 7);
    EXPECT_EQ(control.GetIgnoreSkin(), 1);
    EXPECT_EQ(control.GetMousePointer(), 9);
}

TEST_F(ControlBase, TheFormsListRunsByTabIndexWithTheLaterOfEqualOnesFirst)
{
    CForm form(app);
    CUnsupportedControl a(12), b(12), c(12), d(12);
    const int32_t tabs[] = {5, 2, 5, 9};
    CUnsupportedControl* controls[] = {&a, &b, &c, &d};
    for (int i = 0; i < 4; ++i) {
        controls[i]->SetOwnerForm(&form);
        // The tab index has to be stored before linking, since linking picks the place by it. With
        // 5, 2, 5, 9 the list grows as a, then b a, then b c a, then b c a d: the second 5 goes in
        // front of the first.
        controls[i]->StoreTabIndex(tabs[i]);
        controls[i]->LinkInFormList();
    }
    std::vector<CControl*> order;
    for (CWindow* w = form.GetFirstControl(); w; w = static_cast<CControl*>(w)->GetNextControl())
        order.push_back(static_cast<CControl*>(w));
    EXPECT_EQ(order, (std::vector<CControl*>{&b, &c, &a, &d}));
    // Going, a control leaves the list.
    c.Detach(false);
    EXPECT_EQ(b.GetNextControl(), &a);
}

TEST_F(ControlBase, ThePlaceholderKeepsTheFixedSizeOfItsType)
{
    // The type asked for decides the size, while the window type stays Unsupported throughout.
    // Type 3 has no size here and gives 0.
    struct Case {
        uint32_t type;
        uint32_t size;
    } cases[] = {{12, 91}, {24, 91}, {32, 91}, {13, 95}, {21, 107}, {28, 113}, {30, 123}, {31, 90}, {3, 0}};
    for (const Case& c : cases) {
        CUnsupportedControl control(c.type);
        EXPECT_EQ(control.GetType(), WindowType::Unsupported);
        EXPECT_EQ(control.GetDefinitionSize(), c.size) << c.type;
    }
}

TEST_F(ControlBase, ThePlaceholderAnswersAnObjectItDoesNotHaveWithAnEmptyReference)
{
    CUnsupportedControl control(12);
    DskParam out{};
    // Filled with other values beforehand, so the reference and its zero must have been written by
    // the call and cannot be leftovers.
    out.header = {24, 1, 0};
    out.body.integer = 77;
    EXPECT_EQ(control.CallMethod(500, nullptr, &out), 0u);
    EXPECT_EQ(out.header.format, 3);
    EXPECT_EQ(out.header.mode, 3);
    EXPECT_EQ(out.body.integer, 0u);
}

TEST_F(ControlBase, PlaceholdersAreLoadedFromTheFormsDefinition)
{
    // Offsets 62, 68, 70 and 60 are left, top, width and height. They are halved on loading: 40,
    // 64, 200 and 32 become 20, 32, 100 and 16.
    const std::vector<FormField> geometry = {{8, 4, 0x00200010}, {62, 2, 40}, {68, 2, 64}, {70, 2, 200},
                                             {60, 2, 32},        {66, 2, 60}, {64, 2, 32}, {28, 4, 0xFFFFFFFF},
                                             {72, 2, 0x0401},    {48, 4, 3}};
    std::vector<FormField> nested = geometry;
    // These repeat offsets already in the list, and the later entry wins: the tab index becomes 1
    // instead of 3. The added 0x1000 in the flags puts the control inside the one before it.
    nested.push_back({72, 2, 0x1401});
    nested.push_back({48, 4, 1});
    CForm* form = load({controlRecord(12, 91, commonValues("oleHost"), 0x0401, 0, 501, geometry),
                        controlRecord(24, 91, commonValues(""), 0x1401, 0, 502, nested)});
    CUnsupportedControl* host = at(form, 0);
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->GetRequestedType(), 12u);
    EXPECT_EQ(host->GetObjectId(), 501u);
    EXPECT_STREQ(host->GetName(), "oleHost");
    // The record's events are dropped: a placeholder sends none.
    EXPECT_EQ(host->GetEventMask(), 0u);
    // Loading and the holding back of events must both have ended by the time the form's load
    // returns.
    EXPECT_FALSE(host->IsLoading());
    EXPECT_FALSE(host->AreEventsHeld());
    // Design units of a font twice the base: half the pixels; the distances from the converted values.
    EXPECT_EQ(host->GetLeft(), 20);
    EXPECT_EQ(host->GetTop(), 32);
    EXPECT_EQ(host->GetWidthField(), 100);
    EXPECT_EQ(host->GetHeightField(), 16);
    EXPECT_EQ(host->GetDistanceRight(), 30);
    EXPECT_EQ(host->GetDistanceBottom(), 16);
    EXPECT_TRUE(host->IsVisible());

    CUnsupportedControl* inner = at(host, 0);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->GetRequestedType(), 24u);
    EXPECT_EQ(inner->GetParent(), host);
    EXPECT_EQ(inner->GetOwnerForm(), form);
    // The form's list by tabIndex.
    EXPECT_EQ(form->GetFirstControl(), inner);
    // The list runs across nesting levels: the inner control with tab index 1 comes before its own
    // parent with 3.
    EXPECT_EQ(inner->GetNextControl(), host);
}

TEST_F(ControlBase, RequestOneThirtyEightBuildsAFormWithItsPlaceholders)
{
    RegisterForms();
    FormRecordSpec spec;
    // Offset 24 of the header carries the form's object id, by which FindObject returns it below.
    spec.header = {{24, 4, 900}, {18, 2, 0x4}};
    spec.controls = {controlRecord(13, 95, commonValues("ole"), 0x0401, 0, 901),
                     controlRecord(12, 91, commonValues("ocx"), 0x1401, 0, 902)};
    Bytes record = FormDefinitionRecord(spec);
    DskParam value{};
    MakeParamBinaryBlock(&value, record.data(), static_cast<uint32_t>(record.size()));
    EXPECT_EQ(app->CreateForm(&value, nullptr), 0u);
    CForm* form = app->GetFormChain();
    ASSERT_NE(form, nullptr);
    // The application made this form, so it is added by hand for TearDown to destroy.
    forms.push_back(form);
    EXPECT_EQ(app->FindObject(900), form);
    auto* ole = static_cast<CUnsupportedControl*>(app->FindObject(901));
    auto* ocx = static_cast<CUnsupportedControl*>(app->FindObject(902));
    ASSERT_NE(ole, nullptr);
    ASSERT_NE(ocx, nullptr);
    EXPECT_EQ(ole->GetRequestedType(), 13u);
    EXPECT_EQ(ocx->GetParent(), ole);
    // TearDown does not undo the loader's registration, so it is taken back here.
    RegisterFormDefinitionLoader(nullptr);
}

TEST_F(ControlBase, ARecordShortOfItsClassOrItsValuesIsRefused)
{
    // The three cuts fall at different stages: before the end of the fixed part, right after it,
    // and after five of the fourteen typed values, where reading the sixth runs past the end.
    struct Case {
        const char* what;
        Bytes record;
        const char* logged;
    } cases[] = {
        {"fixed part of 90 for a type of 91", ControlDefinitionRecord(12), "shorter than its class"},
        {"no typed values", ControlDefinitionRecord(12, 0, 0, 0, 91), "typed value runs past"},
        {"the values after the caption cut", controlRecord(12, 91, Bytes(5, 0x24)), "typed value runs past"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh capture for each case keeps one refusal's message from satisfying the next.
        LogCapture log;
        load({c.record}, VR_SERVER_RECORD_CUT);
        bool found = false;
        // The refusal text must open the line, not merely occur in it; the reason is looked for
        // separately below.
        for (const std::string& line : log.lines())
            found = found || line.find(std::string("Control definition refused: ")) == 0;
        EXPECT_TRUE(found);
        EXPECT_TRUE(log.contains(c.logged));
    }
}

} // namespace
