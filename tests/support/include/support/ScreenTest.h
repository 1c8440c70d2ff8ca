#pragma once
// The fixture of the tests on a display with one application on its Java event thread for the suite.
#include "support/DisplayTest.h"
#include "support/EventThreadApp.h"

class CApplication;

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

    static const char* s_why;
    static CApplication* s_app;
};
