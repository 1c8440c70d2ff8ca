#pragma once
// A control class of the tests that records which of the base's operations a request reached, and the
// application with a form and made controls the headless control tests share.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/AppTestSupport.h"
#include "applic/CApplication.h"
#include "cfont/CFont.h"
#include "controlbase/CControl.h"
#include "control/ControlRegistration.h"
#include "form/CForm.h"
#include "controlbase/ControlMakers.h"
#include "general/DskParamOps.h"
#include "vomutil/DskParam.h"

class TestControl : public CControl {
public:
    explicit TestControl(uint32_t type = 1) : m_type(type) {}
    uint32_t GetType() const override { return m_type; }
    uint32_t GetDefinitionSize() override { return 90; }
    bool CanHaveFocus() override { return focusable; }
    bool IsDefaultButton() override { return defaultButton; }
    bool IsPushButton() override { return pushButton; }
    void ShowAsDefault(bool on) override { shownAsDefault.push_back(on); }
    bool HasAutoHeight() override { return autoHeight; }
    bool HasAutoWidth() override { return autoWidth; }
    void ReleasePictures(bool) override
    {
        ++picturesReleased;
        if (releaseCount)
            ++*releaseCount;
    }

    // Test access to the base's fields.
    void SetRelative(bool left, bool top, bool width, bool height)
    {
        m_relativeLeft = left;
        m_relativeTop = top;
        m_relativeWidth = width;
        m_relativeHeight = height;
    }
    void SetAspect(uint8_t aspect) { m_parentAspect = aspect; }
    void SetDistances(int16_t right, int16_t bottom)
    {
        m_distanceRight = right;
        m_distanceBottom = bottom;
    }
    void SetRatios(double left, double top, double width, double height)
    {
        m_leftRatio = left;
        m_topRatio = top;
        m_widthRatio = width;
        m_heightRatio = height;
    }
    void SetForeColorField(uint32_t color) { m_foreColor = color; }
    void SetBorderStyleField(uint8_t style) { m_borderStyle = style; }
    void SetScrollBarMode(uint8_t mode) { m_scrollBarSetting = mode; }
    void SetLentToTable(bool on)
    {
        m_lentToTable = on;
        m_cellControl = on;
    }
    void SetEnabledField(bool on) { m_enabled = on; }

    bool focusable = true;
    bool defaultButton = false;
    bool pushButton = false;
    bool autoHeight = false;
    bool autoWidth = false;
    std::vector<bool> shownAsDefault;
    int picturesReleased = 0;
    int* releaseCount = nullptr;

private:
    uint32_t m_type;
};

// An application on the test's thread with a form; the controls are made under it or under another
// control, created without peers.
class ControlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        app = new CApplication("Orders", "Sales", 0);
        CApplication::SetThreadApplication(app);
        RegisterControls();
        form = new CForm(app);
        form->SetObjectId(900);
        form->SetGeometry(0, 0, 400, 300);
        form->SetClientArea(0, 0, 400, 300);
    }
    void TearDown() override
    {
        form->Destroy();
        ForgetControlMakers();
        CApplication::SetThreadApplication(nullptr);
        delete app;
        // The font table keeps every font it made until it is emptied.
        CFont::ClearCache();
    }
    // A control of the form, created under the parent (the form when none) at the place given.
    TestControl* make(uint32_t objectId, int32_t left, int32_t top, int32_t width, int32_t height,
                      CWindow* parent = nullptr, uint32_t type = 1, int32_t tabIndex = 0)
    {
        auto* control = new TestControl(type);
        control->SetOwnerForm(form);
        control->SetObjectId(objectId);
        control->StoreTabIndex(tabIndex);
        control->LinkInFormList();
        const uint32_t created =
            control->Create(0, "", WS_VISIBLE | 0x44000000, left, top, width, height, parent ? parent : form);
        EXPECT_EQ(created, 0u);
        return control;
    }

    CApplication* app = nullptr;
    CForm* form = nullptr;
};

// A value as the server sends it.
struct TestValue {
    enum class Kind { Integer, Boolean, Text, Double };
    TestValue(Kind kind, uint32_t integer, const char* text, double real)
    {
        switch (kind) {
        case Kind::Integer:
            MakeParamInteger(&param, integer);
            break;
        case Kind::Boolean:
            MakeParamBoolean(&param, integer != 0);
            break;
        case Kind::Text:
            MakeParamText(&param, const_cast<char*>(text));
            break;
        case Kind::Double:
            param.header = {DSK_FMT_DOUBLE, DSK_MODE_INPUT, 0};
            param.body.doubleValue = real;
            break;
        }
    }
    DskParam param;
};

inline TestValue IntegerParam(uint32_t value)
{
    return TestValue(TestValue::Kind::Integer, value, nullptr, 0);
}

inline TestValue BooleanParam(bool value)
{
    return TestValue(TestValue::Kind::Boolean, value ? 1 : 0, nullptr, 0);
}

inline TestValue TextParam(const char* text)
{
    return TestValue(TestValue::Kind::Text, 0, text, 0);
}

inline TestValue DoubleParam(double value)
{
    return TestValue(TestValue::Kind::Double, 0, nullptr, value);
}
