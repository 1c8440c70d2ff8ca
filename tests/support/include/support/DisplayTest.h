#pragma once
// The fixture of a test on a display: skipped without one (failed in CI), the robot that reads the screen,
// and a screenshot of a failed test next to its log.
#include <gtest/gtest.h>

#include "support/ScreenRobot.h"

class DisplayTest : public ::testing::Test {
protected:
    // tests names the suite in the failure without a display: "the window tests".
    explicit DisplayTest(const char* tests) : m_tests(tests) {}

    // A fixture's own SetUp calls this first and returns when IsSkipped() or HasFatalFailure().
    void SetUp() override;
    void TearDown() override;

    ScreenRobot m_robot;

private:
    const char* m_tests;
};
