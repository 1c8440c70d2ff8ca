#pragma once
// The fixture of the tests on a display with one application on its Java event thread for the suite.
#include <cstdint>

#include "support/DisplayTest.h"
#include "support/EventThreadApp.h"

class CApplication;
class CWindow;

// A Windows colour value (red in the low byte) as the screen reads it (0xRRGGBB).
int32_t ScreenColor(uint32_t color);
// True when a pixel read (-1 when it was not) lies within tolerance of rgb in each channel.
bool NearColor(int32_t seen, int32_t rgb, int tolerance);

class ScreenTest : public DisplayTest {
protected:
    // tests names the suite in the failure without a display: "the window tests".
    explicit ScreenTest(const char* tests) : DisplayTest(tests) {}

    // For SetUpTestSuite: starts the application when there is a display and a Java runtime that shows
    // windows; false, with s_why set, when there is not.
    static bool StartScreenApp(const char* name, const EventThreadHooks& hooks = {});
    // For TearDownTestSuite.
    static void StopScreenApp();

    // A fixture's own SetUp calls this first and returns when IsSkipped() or HasFatalFailure().
    void SetUp() override;
    // For a fixture's SetUp: the form was made with its peer, and the screen shows rgb at the point.
    void AssertFormShows(CWindow* form, int x, int y, int32_t rgb, int timeoutMs);

    static const char* s_why;
    static CApplication* s_app;
};
