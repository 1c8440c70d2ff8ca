#include "support/ScreenTest.h"

#include <string>

const char* ScreenTest::s_why = "no display";
CApplication* ScreenTest::s_app = nullptr;

bool ScreenTest::StartScreenApp(const char* name, const EventThreadHooks& hooks)
{
    if (!HaveDisplay())
        return false;
    const char* why = StartAppOnDisplay(name, "Tests", &s_app, hooks);
    if (why)
        s_why = why;
    return s_app != nullptr;
}

void ScreenTest::StopScreenApp()
{
    if (s_app)
        StopEventThreadApp();
}

void ScreenTest::SetUp()
{
    if (!HaveDisplay()) {
        if (InCI())
            FAIL() << "no display for " << m_tests << " (DISPLAY is not set)";
        GTEST_SKIP() << "no display";
    }
    ASSERT_NE(s_app, nullptr) << s_why;
    ASSERT_TRUE(m_robot.ok());
}

void ScreenTest::TearDown()
{
    if (!HasFailure() || !m_robot.ok())
        return;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    m_robot.screenshot(std::string(info->test_suite_name()) + "." + info->name() + ".png");
}
