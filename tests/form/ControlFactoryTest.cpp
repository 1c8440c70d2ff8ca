// The control factory: the class and argument of every window type, the placeholders of the types the
// client does not build, and the owner of a new control.
#include <gtest/gtest.h>

#include "support/AppTestSupport.h"
#include "ControlDoubles.h"
#include "FormTestSupport.h"

namespace {

struct Build {
    uint32_t type;
    bool made;
    ControlClass kind;
    uint32_t argument;
};

constexpr ControlClass U = ControlClass::Unsupported;

// An ordinary application; the placeholder's argument is the requested type.
const Build kOrdinary[] = {
    {0, false, U, 0},
    {1, true, ControlClass::BaseControl, 0},
    {2, true, ControlClass::Browse, 0},
    {3, true, ControlClass::Button, 0},
    {4, true, ControlClass::CheckBox, 0},
    {5, true, ControlClass::ComboBox, 0},
    {6, true, ControlClass::Folder, 0},
    {7, true, ControlClass::Frame, 1},
    {8, true, ControlClass::GroupBox, 0},
    {9, true, ControlClass::ScrollBar, 0},
    {10, true, ControlClass::Label, 0},
    {11, true, ControlClass::ListBox, 0},
    {12, true, U, 12},
    {13, true, U, 13},
    {14, true, ControlClass::Option, 0},
    {15, true, ControlClass::Picture, 0},
    {16, true, ControlClass::GroupBox, 1},
    {17, true, ControlClass::Frame, 0},
    {18, true, ControlClass::Table, 0},
    {19, true, ControlClass::TextBox, 0},
    {20, true, ControlClass::ScrollBar, 1},
    {21, true, ControlClass::MultiMedia, 0},
    {22, true, ControlClass::ProgressBar, 0},
    {23, true, ControlClass::VornMask, 0},
    {24, true, U, 24},
    {25, true, ControlClass::EditMask, 0},
    {26, true, ControlClass::DockBar, 0},
    {27, true, ControlClass::DockContainer, 0},
    {28, true, ControlClass::RichText, 0},
    {29, false, U, 0},
    {30, true, ControlClass::VornTextEdit, 0},
    {31, true, U, 31},
    {32, true, U, 32},
    {33, true, U, 33},
    {34, false, U, 0},
    {35, false, U, 0},
    {1000, false, U, 0},
    {0xFFFFFFFF, false, U, 0},
};

class Factory : public FormTest {
protected:
    void check(const Build& b)
    {
        SCOPED_TRACE(b.type);
        CForm form(app);
        const std::size_t before = controls.made.size();
        LogCapture log;
        CWindow* control = form.CreateControl(b.type, &form);
        ASSERT_EQ(control != nullptr, b.made);
        // A type refused is named in the log; nothing is logged for a type made.
        EXPECT_EQ(log.contains("Control of unknown type " + std::to_string(b.type) + " refused"), !b.made);
        if (!control)
            return;
        ASSERT_EQ(controls.made.size(), before + 1);
        RecordedControl* c = RecordingControls::recorded(control);
        EXPECT_EQ(c->kind, b.kind);
        EXPECT_EQ(c->argument, b.argument);
        EXPECT_EQ(c->owner, &form);
        delete control;
    }
    RecordingControls controls;
};

TEST_F(Factory, EveryWindowTypeGetsItsClassInAnOrdinaryApplication)
{
    for (const Build& b : kOrdinary)
        check(b);
}

TEST_F(Factory, ACompactApplicationGetsPlaceholdersForMediaRichTextAndTheEditor)
{
    app->SetCompact(true);
    for (Build b : kOrdinary) {
        if (b.type == 21 || b.type == 28 || b.type == 30)
            b = Build{b.type, true, U, b.type};
        check(b);
    }
}

TEST_F(Factory, TheOwnerOfANewControlIsTheOwnerArgument)
{
    CForm form(app);
    CForm other(app);
    CWindow* control = form.CreateControl(3, &other);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(RecordingControls::recorded(control)->owner, &other);
    delete control;
}

TEST_F(FormTest, WithoutControlClassesNoTypeCanBeMade)
{
    CForm form(app);
    for (const Build& b : kOrdinary)
        EXPECT_EQ(form.CreateControl(b.type, &form), nullptr) << b.type;
}

TEST_F(FormTest, TheClientBuildsTheTypesOfItsOwn)
{
    struct Case {
        uint32_t type;
        bool ordinary;
        bool compact;
    } cases[] = {{0, true, true},    {1, true, true},    {11, true, true},   {12, false, false}, {13, false, false},
                 {14, true, true},   {20, true, true},   {21, true, false},  {22, true, true},   {24, false, false},
                 {28, true, false},  {29, true, true},   {30, true, false},  {31, false, false}, {32, false, false},
                 {33, false, false}, {34, true, true},   {500, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        app->SetCompact(false);
        EXPECT_EQ(app->IsControlTypeSupported(c.type), c.ordinary);
        app->SetCompact(true);
        EXPECT_EQ(app->IsControlTypeSupported(c.type), c.compact);
    }
}

} // namespace
