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
    } cases[] = {{1, 93}, {3, 96}, {4, 94}, {9, 110}, {10, 94}, {15, 103}, {19, 107}, {20, 110}, {22, 94}};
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
    for (uint32_t type : {2u, 5u, 6u, 7u, 8u, 11u, 14u, 16u, 17u, 18u, 21u, 23u, 25u, 26u, 27u, 28u, 29u, 30u})
        EXPECT_EQ(MakeControl(type, type), nullptr) << type;
    ForgetControlMakers();
    EXPECT_EQ(MakeControl(3, 3), nullptr);
}

} // namespace
