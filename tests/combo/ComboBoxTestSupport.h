/*
 * Builds a combo box the way a form does: a ComboPart becomes the fields of a class record,
 * ComboValues adds the values that follow, and Make loads the result into a TestCombo. The fixture
 * registers the control classes first, so SetUp has to run before Make. From there the tests act
 * through methods, properties and window messages, and read the outcome through the static helpers
 * or from the events that TestCombo counts. The Java modifier mask is state shared by all windows,
 * so it is put back to 0 around tests and after each key.
 */
#pragma once
// Combo boxes made from their records in a form, with the text box, list box and combo box classes
// registered, and a combo box whose dropDown event the test may refuse as a server would.
#include <string>
#include <vector>

#include "ControlClassTestSupport.h"
#include "applic/RequestValues.h"
#include "combo/CComboBox.h"
#include "combo/ComboRegistration.h"
#include "general/DskParamOps.h"
#include "general/KeyState.h"
#include "general/protocol/Events.h"
#include "general/protocol/Methods.h"
#include "general/protocol/Properties.h"
#include "list/CListBox.h"
#include "list/ListRegistration.h"
#include "textedit/CTextBox.h"
#include "textedit/TextEditRegistration.h"

// The class part of the record, from offset 90.
struct ComboPart {
    // With the defaults the record describes style 0, unsorted, with no limit or list width given.
    uint16_t maxLength = 0;
    int16_t listWidth = 0;
    uint8_t hasPictures = 0;
    uint8_t sortCased = 0;
    uint8_t sorted = 0;
    uint8_t style = 0;
};

// Each entry is an offset, a size in bytes and a value. The last one, the style at 99, ends the
// definition at 100 bytes, the size that Make gives to ClassRecord. The signed listWidth is cast
// so that its 16 bits go into the record unchanged.
inline std::vector<FormField> ComboFields(const ComboPart& p)
{
    return {{84, 1, 2},
            {87, 1, 2},  // the 3-D border
            {90, 2, p.maxLength},
            {92, 2, static_cast<uint16_t>(p.listWidth)},
            {94, 1, p.hasPictures},
            {97, 1, p.sortCased},
            {98, 1, p.sorted},
            {99, 1, p.style}};
}

// The common values, then the list's five tree pictures, all absent.
inline Bytes ComboValues()
{
    Bytes values = ControlCommonValues("", "cmb");
    for (int i = 0; i < 5; ++i) {
        const Bytes absent = FormAbsent();
        values.insert(values.end(), absent.begin(), absent.end());
    }
    return values;
}

class TestCombo : public Noting<CComboBox> {
public:
    bool refuseDropDown = false;
    // A refusal only turns the event's boolean parameter to 0. The event is passed on either way,
    // so Count includes drops that were refused.
    uint32_t FireEvent(uint32_t event, DskParam* parameters = nullptr, DskParam* result = nullptr) override
    {
        if (event == EventNumber::DropDown && refuseDropDown && parameters &&
            parameters->header.format == DSK_FMT_BOOLEAN)
            parameters->body.boolean = 0;
        return Noting<CComboBox>::FireEvent(event, parameters, result);
    }
    size_t Count(uint32_t event) const
    {
        size_t n = 0;
        for (uint32_t e : events)
            n += e == event ? 1 : 0;
        return n;
    }
};

class ComboBoxTest : public ControlClassTest {
protected:
    // The text box and list classes are registered along with the combo box, which is made up of
    // both.
    void SetUp() override
    {
        ControlClassTest::SetUp();
        RegisterTextEditControls();
        RegisterListControls();
        RegisterComboControls();
        SetJavaModifierMask(0);
    }
    void TearDown() override
    {
        SetJavaModifierMask(0);
        ControlClassTest::TearDown();
    }
    // The record goes into the fixture's own list and is loaded from there, so its bytes stay
    // alive after this call returns.
    void Make(TestCombo& combo, const ComboPart& part = {})
    {
        records.push_back(ClassRecord(5, 100, ComboFields(part), ComboValues()));
        ASSERT_EQ(LoadInto(combo, records.back()), 0u);
    }
    // Adds the items through the method a server would call, in the order given. The return type
    // is void because the ASSERT macros need it.
    static void Fill(CComboBox& combo, const std::vector<std::string>& items)
    {
        for (const std::string& item : items) {
            DskParam param;
            MakeParamText(&param, const_cast<char*>(item.c_str()));
            ASSERT_EQ(combo.CallMethod(WindowMethod::AddItemAt, &param, nullptr), 0u);
        }
    }
    // The numbers start at 1 like the list's indexes, so in an unsorted list "Item 30" is the
    // entry at index 30.
    static void FillNumbered(CComboBox& combo, int32_t count)
    {
        std::vector<std::string> items;
        for (int32_t i = 1; i <= count; ++i)
            items.push_back("Item " + std::to_string(i));
        Fill(combo, items);
    }
    static std::string EditText(CComboBox& combo)
    {
        // The marker text tells a combo box without a field from one whose field is empty.
        return combo.GetEditBox() ? combo.GetEditBox()->GetTextString() : std::string("<none>");
    }
    static std::string TextProperty(CComboBox& combo)
    {
        DskParam out{};
        if (combo.GetProperty(ListBoxProperty::Text, &out) != 0)
            return "<error>";
        const char* text = CommandText(&out, 0);
        // The text belongs to the parameter, so it is copied before the parameter is released.
        const std::string copy = text ? text : "";
        DeleteDskParam(&out, 1);
        return copy;
    }
    static bool Dropped(CComboBox& combo)
    {
        DskParam out{};
        combo.GetProperty(ComboBoxProperty::IsDroppedDown, &out);
        // An answer that isn't a boolean counts as not dropped.
        return out.header.format == DSK_FMT_BOOLEAN && out.body.boolean != 0;
    }
    static void Key(CWindow& window, uint32_t message, uint64_t key, uint32_t modifiers = 0)
    {
        // The message has no place for the modifiers, so they are set for the time of the call and
        // cleared again; otherwise the next key would also count as pressed with Alt.
        SetJavaModifierMask(modifiers);
        window.WindowProc(message, key, 0);
        SetJavaModifierMask(0);
    }
};
