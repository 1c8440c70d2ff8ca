#include "support/ScreenTest.h"

#include <string>

#include "drawkit/PGRuntime.h"

const char* ScreenTest::s_why = "no display";
CApplication* ScreenTest::s_app = nullptr;

bool ScreenTest::StartScreenApp(const char* name, const EventThreadHooks& hooks)
{
    s_app = nullptr;
    if (!HaveDisplay())
        return false;
    Java::PGRuntime* runtime = Java::PGRuntime::getInstance();
    // The wrapper answers true when windows can be shown.
    if (!runtime || !runtime->isHeadless()) {
        s_why = "no Java runtime that shows windows";
        return false;
    }
    s_app = StartEventThreadApp(name, &s_why, "Tests", hooks);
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
