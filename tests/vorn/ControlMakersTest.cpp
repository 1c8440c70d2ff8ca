// The makers the control components register at start-up: each makes a control of its own window type
// with the fixed record size of its row, the placeholder keeps the type it stands for, and a type whose
// class is still to come has no maker.
#include <gtest/gtest.h>

#include <memory>

#include "control/ControlRegistration.h"
#include "control/CUnsupportedControl.h"
#include "controlbase/CControl.h"
#include "controlbase/ControlMakers.h"
#include "general/ControlTypeTable.h"
#include "scroll/ScrollRegistration.h"
#include "textedit/TextEditRegistration.h"
#include "applic/CApplication.h"
#include "cfont/CFont.h"
#include "form/CForm.h"
#include "peer/FormRecords.h"

namespace {

class ControlMakers : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterControls();
        RegisterScrollControls();
        RegisterTextEditControls();
    }
    void TearDown() override { ForgetControlMakers(); }
};

TEST_F(ControlMakers, EachComponentMakesItsOwnTypes)
{
    struct Case {
        uint32_t type;
        uint32_t size;
    } cases[] = {{1, 93},   {2, 90},   {3, 96},   {4, 94},   {6, 106},  {7, 116},  {8, 92},   {9, 110},  {10, 94},  {14, 94},
                 {15, 103}, {16, 92},  {17, 112}, {19, 107}, {20, 110}, {21, 107}, {22, 94},  {23, 224}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        std::unique_ptr<CControl> made(MakeControl(c.type, c.type));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetType(), c.type);
        EXPECT_EQ(made->GetDefinitionSize(), c.size);
        EXPECT_EQ(FindControlType(c.type)->definitionSize, c.size);
    }
}

TEST_F(ControlMakers, ThePlaceholderStandsForTheRequestedType)
{
    std::unique_ptr<CControl> made(MakeControl(33, 21));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetType(), WindowType::Unsupported);
    EXPECT_EQ(made->GetDefinitionSize(), 107u);
}

TEST_F(ControlMakers, TypesWithoutAClassYetHaveNoMaker)
{
    for (uint32_t type : {5u, 11u, 18u, 25u, 26u, 27u, 28u, 29u, 30u})
        EXPECT_EQ(MakeControl(type, type), nullptr) << type;
    ForgetControlMakers();
    EXPECT_EQ(MakeControl(3, 3), nullptr);
}

TEST_F(ControlMakers, AFormHoldingEveryBuiltTypeLoads)
{
    auto* app = new CApplication("Orders", "Sales", 0);
    CApplication::SetThreadApplication(app);
    FormRecordSpec spec;
    spec.header = {{18, 2, 0x4}};
    // Every type the client builds itself, each at its record's size with its own values absent.
    for (uint8_t type : {1, 3, 4, 6, 7, 8, 9, 10, 14, 15, 16, 17, 19, 20, 22, 23}) {
        ControlSpec control;
        control.type = type;
        control.objectId = 9000u + type;
        control.width = 60;
        control.height = 20;
        const uint32_t fixed = FindControlType(type)->definitionSize;
        // The base control's record is longer than the common part alone.
        Bytes record = ControlRecord(control);
        if (ControlFixedSize(type) < fixed) {
            Bytes longer(record.begin(), record.begin() + ControlFixedSize(type));
            longer.resize(fixed, 0);
            longer.insert(longer.end(), record.begin() + ControlFixedSize(type), record.end());
            PutFormField(longer, {0, 4, static_cast<uint32_t>(longer.size())});
            record = longer;
        }
        spec.controls.push_back(record);
    }
    Bytes definition = FormDefinitionRecord(spec);
    auto* form = new CForm(app);
    EXPECT_EQ(form->LoadDefinition(definition.data(), static_cast<uint32_t>(definition.size())), 0u);
    int loaded = 0;
    for (CControl* c = form->GetFirstControl(); c; c = c->GetNextControl())
        ++loaded;
    EXPECT_EQ(loaded, 16);
    form->Destroy();
    CApplication::SetThreadApplication(nullptr);
    delete app;
    CFont::ClearCache();
}

} // namespace
