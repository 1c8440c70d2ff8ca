#pragma once
// Text boxes made from their records in a form, with the text box class registered with the factory.
#include "ControlClassTestSupport.h"
#include "control/ControlRegistration.h"
#include "peer/ControlParts.h"
#include "textedit/CTextBox.h"
#include "textedit/TextEditRegistration.h"

// The class part of the record at its offsets (the scripted server's table of its fields).
inline std::vector<FormField> TextBoxFields(const TextBoxPart& p)
{
    return ClassPartFields(p);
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
        RegisterControlMaker(WindowType::TextBox, nullptr);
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
