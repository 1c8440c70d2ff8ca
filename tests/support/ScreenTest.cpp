/*
 * Starts the application that the screen tests share through s_app and fails a test's SetUp when
 * there is none, with s_why keeping the reason of a failed start for that message.
 */
#include "support/ScreenTest.h"

#include <cstdlib>

#include "window/CWindow.h"

const char* ScreenTest::s_why = "no display";
CApplication* ScreenTest::s_app = nullptr;

// Swaps the outer bytes, from red in the lowest to red in the highest: 0x0000FF becomes 0xFF0000.
int32_t ScreenColor(uint32_t color)
{
    return static_cast<int32_t>(((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF));
}

bool NearColor(int32_t seen, int32_t rgb, int tolerance)
{
    for (int shift : {0, 8, 16}) {
        if (std::abs(((seen >> shift) & 0xFF) - ((rgb >> shift) & 0xFF)) > tolerance)
            return false;
    }
    // A failed read of -1 has 0xFF in each channel and would pass as white, so the sign decides.
    return seen >= 0;
}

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

void ScreenTest::AssertFormShows(CWindow* form, int x, int y, int32_t rgb, int timeoutMs)
{
    ASSERT_NE(form, nullptr);
    ASSERT_NE(form->GetPeer(), nullptr);
    ASSERT_TRUE(m_robot.waitForPixel(x, y, rgb, timeoutMs)) << "the form never showed";
}
