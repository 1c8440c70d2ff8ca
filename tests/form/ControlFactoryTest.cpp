// The control factory: the maker of every window type, the placeholders of the types the
// client does not build, and the owner of a new control.
#include <gtest/gtest.h>

#include "support/AppTestSupport.h"
#include "ControlDoubles.h"
#include "FormTestSupport.h"

namespace {

// Holds the factory to a table that says, for each window type, whether a form makes a control and
// whose maker it uses. The Factory tests register recording makers for types 0 to 63, so a refusal
// of 0, 29, 34 or 35 is the factory's own decision and not a missing maker. The same table then
// runs in compact mode and with no makers at all, and a last test asks the application alone which
// types it supports.
struct Build {
    uint32_t type;
    bool made;
    // The type whose maker made it: its own, or the placeholder's, which keeps the requested type.
    uint32_t madeAs;
};

// The placeholder's own type. In {12, true, U} the maker of 33 is called, but the control it makes
// still records 12 as requested.
constexpr uint32_t U = 33;

// An ordinary application.
const Build kOrdinary[] = {
    {0, false, 0},
    {1, true, 1},
    {2, true, 2},
    {3, true, 3},
    {4, true, 4},
    {5, true, 5},
    {6, true, 6},
    {7, true, 7},
    {8, true, 8},
    {9, true, 9},
    {10, true, 10},
    {11, true, 11},
    {12, true, U},
    {13, true, U},
    {14, true, 14},
    {15, true, 15},
    {16, true, 16},
    {17, true, 17},
    {18, true, 18},
    {19, true, 19},
    {20, true, 20},
    {21, true, 21},
    {22, true, 22},
    {23, true, 23},
    {24, true, U},
    {25, true, 25},
    {26, true, 26},
    {27, true, 27},
    {28, true, 28},
    {29, false, 0},
    {30, true, 30},
    {31, true, U},
    {32, true, U},
    {33, true, U},
    {34, false, 0},
    {35, false, 0},
    {1000, false, 0},
    {0xFFFFFFFF, false, 0},
};

// The controls member registers the makers when each test's fixture is built and forgets them when
// it is destroyed, so tests on plain FormTest start without makers.
class Factory : public FormTest {
protected:
    void check(const Build& b)
    {
        SCOPED_TRACE(b.type);
        CForm form(app);
        const std::size_t before = controls.made.size();
        LogCapture log;
        CWindow* control = form.CreateControl(b.type, &form);
        // A failing ASSERT leaves only this call of check, so the loops go on with the next type.
        ASSERT_EQ(control != nullptr, b.made);
        // A type refused is named in the log; nothing is logged for a type made.
        EXPECT_EQ(log.contains("Control of unknown type " + std::to_string(b.type) + " refused"), !b.made);
        if (!control)
            return;
        ASSERT_EQ(controls.made.size(), before + 1);
        RecordedControl* c = RecordingControls::recorded(control);
        EXPECT_EQ(c->madeAs, b.madeAs);
        EXPECT_EQ(c->requested, b.type);
        EXPECT_EQ(c->owner(), &form);
        // The control was never loaded and so never linked under the form; the test has to delete
        // it, and does so while its owner form still exists.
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
    // Takes each row by copy, so that the three types that differ in compact mode can be replaced
    // without touching the shared table.
    for (Build b : kOrdinary) {
        if (b.type == 21 || b.type == 28 || b.type == 30)
            b = Build{b.type, true, U};
        check(b);
    }
}

TEST_F(Factory, TheOwnerOfANewControlIsTheOwnerArgument)
{
    // Two forms are used so that the owner passed in can be told from the form that does the
    // making.
    CForm form(app);
    CForm other(app);
    CWindow* control = form.CreateControl(3, &other);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(RecordingControls::recorded(control)->owner(), &other);
    delete control;
}

TEST_F(FormTest, WithoutControlClassesNoTypeCanBeMade)
{
    CForm form(app);
    for (const Build& b : kOrdinary)
        EXPECT_EQ(form.CreateControl(b.type, &form), nullptr) << b.type;
}

// Support is a different question from making: 0, 29, 34 and 500 count as supported although the
// factory refuses them. The answer is no just for the types that get a placeholder, which in
// compact mode include 21, 28 and 30.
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
