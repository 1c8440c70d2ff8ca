#pragma once
// Text boxes made from their records in a form, with the text box class registered with the factory.
#include "ControlClassTestSupport.h"
#include "control/ControlRegistration.h"
#include "textedit/CTextBox.h"
#include "textedit/TextEditRegistration.h"

// The class part of the record at its offsets; the unset fields are 0.
struct TextBoxPart {
    int32_t maxLength = 0;
    int16_t decimals = 0;
    uint8_t alignment = 0;
    uint8_t autoTab = 0;
    uint8_t caseMode = 0;
    uint8_t dataType = 0;
    uint8_t integralHeight = 1;
    uint8_t password = 0;
    uint8_t readOnly = 0;
    uint8_t scrollBars = 0;
    uint8_t scrollHorizontal = 0;
    uint8_t scrollVertical = 0;
    uint8_t selectionStyle = 0;
};

inline std::vector<FormField> TextBoxFields(const TextBoxPart& p)
{
    return {{90, 4, static_cast<uint32_t>(p.maxLength)},
            {94, 2, static_cast<uint16_t>(p.decimals)},
            {96, 1, p.alignment},
            {97, 1, p.autoTab},
            {98, 1, p.caseMode},
            {99, 1, p.dataType},
            {100, 1, p.integralHeight},
            {101, 1, p.password},
            {102, 1, p.readOnly},
            {103, 1, p.scrollBars},
            {104, 1, p.scrollHorizontal},
            {105, 1, p.scrollVertical},
            {106, 1, p.selectionStyle}};
}

using NotingTextBox = Noting<CTextBox>;

class TextBoxTest : public ControlClassTest {
protected:
    void SetUp() override
    {
        ControlClassTest::SetUp();
        RegisterTextEditControls();
    }
    void TearDown() override
    {
        RegisterControlClass(ControlClass::TextBox, nullptr);
        ControlClassTest::TearDown();
    }
    // A box of the test's own class from its record, with its text.
    void Make(NotingTextBox& box, const TextBoxPart& part, const char* text = "")
    {
        Bytes record = ClassRecord(19, 107, TextBoxFields(part), ControlCommonValues(text, "txt"));
        records.push_back(record);
        ASSERT_EQ(LoadInto(box, records.back()), 0u);
    }
    static void Type(CTextBox& box, uint64_t character)
    {
        uint64_t key = character;
        box.OnChar(&key);
    }
};
