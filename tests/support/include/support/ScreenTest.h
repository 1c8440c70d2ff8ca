#pragma once
// The fixture of the tests on a display: one application on its Java event thread for the suite, a test
// skipped without a display (failed in CI), the robot that reads the screen, and a screenshot of a failed
// test next to its log.
#include <gtest/gtest.h>

#include "support/EventThreadApp.h"
#include "support/ScreenRobot.h"

class CApplication;

class ScreenTest : public ::testing::Test {
protected:
    // tests names the suite in the failure without a display: "the window tests".
    explicit ScreenTest(const char* tests) : m_tests(tests) {}

    // For SetUpTestSuite: starts the application when there is a display and a Java runtime that shows
    // windows; false, with s_why set, when there is not.
    static bool StartScreenApp(const char* name, const EventThreadHooks& hooks = {});
    // For TearDownTestSuite.
    static void StopScreenApp();

    // A fixture's own SetUp calls this first and returns when IsSkipped() or HasFatalFailure().
    void SetUp() override;
    void TearDown() override;

    ScreenRobot m_robot;
    static const char* s_why;
    static CApplication* s_app;

private:
    const char* m_tests;
};
