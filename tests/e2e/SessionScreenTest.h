#pragma once
// The fixture of the screen tests that run the real vornpg on a display of the test's own (with or without
// a window manager) against the scripted server, while the test reads the screen and clicks and types as a
// user does. Without Xvfb (or the window manager asked for) a test is skipped, and fails under CI. After a
// failure the client's output goes to stderr, and a screenshot named after the test is left.
#include "FormSession.h"
#include "PrivateDisplay.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "peer/ClientFormRecords.h"
#include "peer/FormRecords.h"
#include "peer/ServerValues.h"

// On CI a missing display or window manager fails the test instead of skipping it.
inline bool onCi()
{
    const char* ci = std::getenv("CI");
    return ci && std::strcmp(ci, "true") == 0;
}

// The object a client record is about (its bytes 4 to 7).
inline uint32_t RecordTarget(const Bytes& r)
{
    return uint32_t(r[4] | r[5] << 8 | r[6] << 16 | uint32_t(r[7]) << 24);
}

// Whether a client record is the event (kind 2) of the source, or the notice (kind 15) of the target's
// property.
inline bool IsEventOf(const Bytes& r, uint16_t event, uint32_t source)
{
    return r.size() >= 13 && r[0] == 2 && uint16_t(r[1] | r[2] << 8) == event && RecordTarget(r) == source;
}
inline bool IsNoticeOf(const Bytes& r, uint16_t property, uint32_t target)
{
    return r.size() >= 13 && r[0] == 15 && uint16_t(r[1] | r[2] << 8) == property && RecordTarget(r) == target;
}

// A screen pixel (0xRRGGBB) dark enough to be part of a caption's letters.
inline bool IsDark(int32_t rgb)
{
    return ((rgb >> 16 & 0xFF) + (rgb >> 8 & 0xFF) + (rgb & 0xFF)) < 3 * 0x50;
}

class SessionScreenTest : public ::testing::Test {
protected:
    // everyScreenshot leaves a screenshot after every test, for a person to look at, not only after a failure.
    explicit SessionScreenTest(const std::string& windowManager = "", bool everyScreenshot = false)
        : m_display(windowManager), m_manager(windowManager), m_everyScreenshot(everyScreenshot)
    {
    }

    // Makes the session, not yet started. A fixture's own SetUp calls this first and returns when
    // IsSkipped() or HasFatalFailure().
    void SetUp() override
    {
        if (!m_display.ok()) {
            if (onCi())
                FAIL() << "no Xvfb for a display of the test's own";
            GTEST_SKIP() << "no Xvfb";
        }
        if (!m_manager.empty() && !m_display.managerReady()) {
            if (onCi())
                FAIL() << "no window manager " << m_manager << " on the test's display";
            GTEST_SKIP() << "no " << m_manager;
        }
        m_session = std::make_unique<FormSession>(m_display.name());
    }
    void TearDown() override
    {
        if (HasFailure() && m_session)
            std::fprintf(stderr, "vornpg's output:%s\n", m_session->output().c_str());
        if ((HasFailure() || m_everyScreenshot) && m_display.ok()) {
            const std::string path =
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".png";
            if (m_display.screenshot(path))
                std::fprintf(stderr, "screenshot: %s\n", path.c_str());
        }
    }

    // With the session started: the server creates the form and makes it visible (property 62) while the
    // run waits, then answers the run, and waits until the bottom right corner of the client area, which
    // no control may cover, shows backRgb; m_clientX and m_clientY are then the client area's place.
    void ShowForm(const FormSpec& form, int32_t backRgb)
    {
        ClientServing& serving = m_session->serving();
        ASSERT_TRUE(m_session->Send(CreateFormRequest(1, FormSession::kApplicationId, FormRecord(form)), 1));
        ASSERT_EQ(serving.Last(), ServerReply(1, 0)) << "the form was refused" << serving.Describe();
        ASSERT_TRUE(m_session->Send(SetPropertyRequest(1, form.objectId, 62, BooleanValue(true)), 1));
        ASSERT_TRUE(m_session->peer().SendBody(ServerReply(1, 0)));
        std::array<int16_t, 8> g{};
        ASSERT_TRUE(FindGeometryNotice(serving.Records(), form.objectId, &g)) << serving.Describe();
        m_clientX = g[2] + g[6];
        m_clientY = g[3] + g[7];
        ASSERT_TRUE(m_session->ServeUntil([&] {
            return m_display.pixel(m_clientX + form.clientWidth - 3, m_clientY + form.clientHeight - 3) == backRgb;
        })) << "the form never showed";
    }

    PrivateDisplay m_display;
    std::string m_manager;
    std::unique_ptr<FormSession> m_session;
    int m_clientX = 0;
    int m_clientY = 0;

private:
    bool m_everyScreenshot;
};
