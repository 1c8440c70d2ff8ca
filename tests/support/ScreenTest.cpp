#include "support/ScreenTest.h"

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
    DisplayTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_NE(s_app, nullptr) << s_why;
}
