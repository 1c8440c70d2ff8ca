/*
 * Skips a test when there is no display, but fails it in CI, and saves a screenshot named like
 * Suite.Test.png when a test has failed.
 */
#include "support/DisplayTest.h"

#include <string>

void DisplayTest::SetUp()
{
    if (!HaveDisplay()) {
        if (InCI())
            FAIL() << "no display for " << m_tests << " (DISPLAY is not set)";
        GTEST_SKIP() << "no display";
    }
    ASSERT_TRUE(m_robot.ok());
}

void DisplayTest::TearDown()
{
    // Runs after a failed SetUp too, when the robot may not be usable.
    if (!HasFailure() || !m_robot.ok())
        return;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    m_robot.screenshot(std::string(info->test_suite_name()) + "." + info->name() + ".png");
}
