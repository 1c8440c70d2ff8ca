#pragma once
// The label, progress bar, check box and button without a display: an application with the control
// classes registered, their records built field by field, and controls that note the events they raise.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/AppTestSupport.h"
#include "applic/CApplication.h"
#include "cfont/CFont.h"
#include "control/ControlRegistration.h"
#include "form/CForm.h"
#include "controlbase/ControlMakers.h"
#include "general/DskParamOps.h"
#include "peer/ControlParts.h"
#include "peer/FormRecords.h"
#include "vomutil/DskParam.h"
#include "window/WindowPeers.h"

// A visible, enabled control record of the fixed size with the class part and the values after it, in
// pixels at (10, 20) of 120 by 30.
inline Bytes ClassRecord(uint8_t type, uint32_t fixed, const std::vector<FormField>& part, const Bytes& values,
                         uint32_t objectId = 0)
{
    std::vector<FormField> fields = {{62, 2, 10}, {68, 2, 20}, {70, 2, 120}, {60, 2, 30}};
    fields.insert(fields.end(), part.begin(), part.end());
    Bytes record = ControlDefinitionRecord(type, 0x0601, 0, objectId, fixed + static_cast<uint32_t>(values.size()),
                                           fields);
    if (!values.empty())
        std::memcpy(record.data() + fixed, values.data(), values.size());
    return record;
}

// A control of a class that notes every event it raises, in order.
template <typename Control>
class Noting : public Control {
public:
    uint32_t FireEvent(uint32_t event, DskParam* parameters = nullptr, DskParam* result = nullptr) override
    {
        events.push_back(event);
        return Control::FireEvent(event, parameters, result);
    }
    std::vector<uint32_t> events;
};

inline int64_t PackedPoint(int32_t x, int32_t y)
{
    return static_cast<int64_t>((static_cast<uint32_t>(y & 0xFFFF) << 16) | static_cast<uint32_t>(x & 0xFFFF));
}

class ControlClassTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        app = new CApplication("Orders", "Sales", 0);
        CApplication::SetThreadApplication(app);
        RegisterControls();
        form = new CForm(app);
    }
    void TearDown() override
    {
        // A pressed control took the focus; the process's focus must not outlive it.
        StoreFocusWindow(nullptr);
        for (CForm* loaded : forms)
            loaded->Destroy();
        form->Destroy();
        ForgetControlMakers();
        CApplication::SetThreadApplication(nullptr);
        delete app;
        // The default font the controls measured in stays in the font table otherwise.
        CFont::ClearCache();
    }
    // A form loaded from the control records; the loader's answer checked.
    CForm* Load(const std::vector<Bytes>& controls, uint32_t expected = 0)
    {
        FormRecordSpec spec;
        spec.header = {{18, 2, 0x4}};
        spec.controls = controls;
        records.push_back(FormDefinitionRecord(spec));
        auto* loaded = new CForm(app);
        forms.push_back(loaded);
        EXPECT_EQ(loaded->LoadDefinition(records.back().data(), static_cast<uint32_t>(records.back().size())),
                  expected);
        return loaded;
    }
    // The only control of a loaded form.
    template <typename Control>
    static Control* Only(CForm* loaded)
    {
        return static_cast<Control*>(loaded->GetFirstCreated());
    }
    // A control of the test's own class loaded from the record into the test's form.
    template <typename Control>
    uint32_t LoadInto(Control& control, Bytes& record)
    {
        control.SetOwnerForm(form);
        return control.LoadFromDefinition(record.data(), static_cast<uint32_t>(record.size()), nullptr, 0);
    }

    CApplication* app = nullptr;
    CForm* form = nullptr;
    std::vector<CForm*> forms;
    std::vector<Bytes> records;
};

// Values of property requests, made into a parameter when set.
struct PropertyValue {
    char kind;  // i integer, b boolean, t text, l empty list
    int32_t number = 0;
    const char* text = nullptr;
};
inline PropertyValue IntegerSetting(int32_t value)
{
    return {'i', value, nullptr};
}
inline PropertyValue BooleanSetting(bool value)
{
    return {'b', value ? 1 : 0, nullptr};
}
inline PropertyValue TextSetting(const char* text)
{
    return {'t', 0, text};
}
inline PropertyValue EmptyListSetting()
{
    return {'l', 0, nullptr};
}
inline uint32_t SetValue(CWindow& window, uint32_t property, const PropertyValue& value)
{
    DskParam param{};
    switch (value.kind) {
    case 'i':
        MakeParamInteger(&param, static_cast<uint32_t>(value.number));
        break;
    case 'b':
        MakeParamBoolean(&param, value.number != 0);
        break;
    case 't':
        MakeParamText(&param, const_cast<char*>(value.text));
        break;
    default:
        param.header = {DSKPARAMLIST, DSK_MODE_INPUT, 0};
        break;
    }
    return window.SetProperty(property, &param);
}
