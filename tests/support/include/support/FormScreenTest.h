#pragma once
// The fixture of the screen tests that draw on one plain form: white before each test, drawn on through its
// canvas on the event thread, and read back from the screen.
#include <cstdint>
#include <functional>

#include "support/ScreenTest.h"

class CCanvas;
class CWindow;

class FormScreenTest : public ScreenTest {
protected:
    // tolerance is how far in each channel a colour read back may lie from the one drawn.
    FormScreenTest(const char* tests, int tolerance) : ScreenTest(tests), m_tolerance(tolerance) {}

    // For SetUpTestSuite: the application and its white form, shown at the screen's rectangle.
    static void StartFormApp(const char* name, int left, int top, int width, int height);

    // Clears the form to white and waits until the screen shows it.
    void SetUp() override;

    // Draws on the form's graphics on the event thread, as a paint routine does.
    static void OnCanvas(const std::function<void(CCanvas&)>& draw);
    // Waits until the screen pixel at the form's (x, y) is near the colour.
    bool Shows(int x, int y, uint32_t color);

    static CWindow* s_form;

private:
    int m_tolerance;
    static int s_left;
    static int s_top;
    static int s_width;
    static int s_height;
};
