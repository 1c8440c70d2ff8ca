// vornpg's dock bar on a display of the test's own, driven by the scripted server: the user drags the bar
// off the top of its form with real presses and moves, a floating form shows it, and dragging it back onto
// the form's top edge docks it there again; the server hears of the floating form and of both moves.
#include "FormSession.h"
#include "PrivateDisplay.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "peer/ClientFormRecords.h"
#include "peer/FormRecords.h"
#include "peer/ServerValues.h"

namespace {

constexpr uint32_t kFormId = 7701;
constexpr uint32_t kBarId = 7702;
constexpr uint32_t kButtonId = 7703;
constexpr uint32_t kFloatingId = 7790;
constexpr int16_t kClientWidth = 400;
constexpr int16_t kClientHeight = 260;
// The protocol's colour has blue in the high byte and red in the low one, while the display gives
// red first. So D0 90 60 here is 60 90 D0 in the pixel value below. The bar's colour reads the
// same both ways.
constexpr uint32_t kBackColor = 0x00D09060;
constexpr int32_t kBackRgb = 0x6090D0;
constexpr uint32_t kBarColor = 0x0040A040;
constexpr int32_t kBarRgb = 0x40A040;
constexpr int16_t kBarHeight = 40;
constexpr uint8_t kCreateFloatingForm = 60;
constexpr uint8_t kDestroyWindow = 4;
constexpr uint16_t kEventQueryDock = 26;
constexpr uint16_t kEventDocked = 54;
constexpr uint16_t kEventFloated = 55;

// Reads the object id from bytes 4 to 7, lowest first: 7702 arrives as 16 1E 00 00. The top byte
// is widened before the shift so it cannot run into the sign bit of an int. The length is not
// checked here, so callers must test it first.
uint32_t targetOf(const Bytes& r)
{
    return uint32_t(r[4] | r[5] << 8 | r[6] << 16 | uint32_t(r[7]) << 24);
}

bool isEvent(const Bytes& r, uint16_t event, uint32_t source)
{
    // The size test has to come first, as the later terms read fixed positions. Byte 0 must be 2
    // for an event, and bytes 1 and 2 hold its number, low byte first.
    return r.size() >= 13 && r[0] == 2 && uint16_t(r[1] | r[2] << 8) == event && targetOf(r) == source;
}

bool onCi()
{
    const char* ci = std::getenv("CI");
    return ci && std::strcmp(ci, "true") == 0;
}

class DockOnScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!m_display.ok()) {
            // A missing display fails the test on CI, where a silent skip would hide that the drag
            // is no longer tested. Elsewhere it only skips.
            if (onCi())
                FAIL() << "no Xvfb for a display of the test's own";
            GTEST_SKIP() << "no Xvfb";
        }
        m_session = std::make_unique<FormSession>(m_display.name());
        ASSERT_TRUE(m_session->Start());
        ClientServing& serving = m_session->serving();
        // The floating form gets its object id from the server.
        serving.answer = [](const Bytes& record) {
            // Byte 8 of the request is handed back in the reply, so the client can match the
            // answer to its question. The size test guards that read. For other records an empty
            // reply is returned.
            if (record.size() > 8 && record[0] == kCreateFloatingForm)
                return ServerReply(record[8], 0, Concat({Bytes{0}, IntegerValue(kFloatingId)}));
            return Bytes{};
        };
        FormSpec form;
        form.objectId = kFormId;
        form.left = 100;
        form.top = 80;
        form.clientWidth = kClientWidth;
        form.clientHeight = kClientHeight;
        form.backColor = kBackColor;
        form.caption = "Docks";
        form.eventMask = 0;
        form.eventMaskHigh = 0;
        // Bars may dock at every edge of the form.
        form.header = {{62, 2, 15}};
        ControlSpec bar;
        bar.type = ControlSpec::kDockBar;
        bar.objectId = kBarId;
        bar.width = kClientWidth;
        bar.height = kBarHeight;
        bar.backColor = kBarColor;
        bar.caption = "Tools";
        // Events above 31 go into the second mask with 32 taken off: 54 becomes bit 22 and 55 bit
        // 23. Offsets 90 to 106 follow the bar's record layout: spacing 4, margins 1, then aligned
        // at the top, two grip lines and no resize bar.
        bar.fields = {{28, 4, 1u << kEventQueryDock}, {32, 4, 1u << (kEventDocked - 32) | 1u << (kEventFloated - 32)},
            {90, 2, 4}, {92, 2, 4}, {94, 2, 1}, {96, 2, 1}, {98, 2, 1}, {100, 2, 1}, {102, 1, 0}, {103, 1, 1},
            {104, 1, 2}, {105, 1, 2}, {106, 1, 0}};
        form.controls.push_back(bar);
        ControlSpec button;
        button.type = ControlSpec::kButton;
        button.objectId = kButtonId;
        button.left = 40;
        button.top = 8;
        button.width = 80;
        button.height = 24;
        button.backColor = 0x8000000F;
        button.caption = "Tool";
        button.flags |= ControlSpec::kParentByIndex;
        // The parent is given as an index, and 0 is the bar. The bar must therefore be added to
        // the form before this button.
        button.fields = {{36, 4, 0}};
        form.controls.push_back(button);
        ASSERT_TRUE(m_session->Send(CreateFormRequest(1, FormSession::kApplicationId, FormRecord(form)), 1));
        ASSERT_EQ(serving.Last(), ServerReply(1, 0)) << "the form was refused" << serving.Describe();
        ASSERT_TRUE(m_session->Send(SetPropertyRequest(1, kFormId, 62, BooleanValue(true)), 1));
        ASSERT_TRUE(m_session->peer().SendBody(ServerReply(1, 0)));
        std::array<int16_t, 8> g{};
        ASSERT_TRUE(FindGeometryNotice(serving.Records(), kFormId, &g)) << serving.Describe();
        // The client area's screen origin is the sum of two pairs from the notice. All later mouse
        // and pixel positions are counted from it.
        m_clientX = g[2] + g[6];
        m_clientY = g[3] + g[7];
        // The button ends at 40 + 80 = 120, so the point at 300 shows the bare bar. Waiting for
        // its colour keeps the drag from starting before the bar is drawn.
        ASSERT_TRUE(m_session->ServeUntil([&] { return barAt(m_clientX + 300, m_clientY + 20); }))
            << "the bar never showed at the top of its form";
    }
    void TearDown() override
    {
        if (m_display.ok())
            shot(::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The session is still null when the set-up stopped for want of a display, hence the
        // second test.
        if (HasFailure() && m_session)
            std::fprintf(stderr, "vornpg's output:%s\n%s\n", m_session->output().c_str(),
                         m_session->serving().Describe().c_str());
    }
    void shot(const std::string& name) const
    {
        const std::string path = name + ".png";
        if (m_display.screenshot(path))
            std::fprintf(stderr, "screenshot: %s\n", path.c_str());
    }
    bool barAt(int x, int y) const { return m_display.pixel(x, y) == kBarRgb; }
    // Looks only at records from the given index on, so an event sent before a step cannot pass
    // for its result.
    bool sentSince(size_t from, const std::function<bool(const Bytes&)>& match) const
    {
        for (size_t i = from; i < m_session->records().size(); ++i)
            if (match(m_session->records()[i]))
                return true;
        return false;
    }
    // A drag with the left button from one screen point to another, in steps as a hand moves.
    bool drag(int fromX, int fromY, int toX, int toY) const
    {
        if (!m_display.press(fromX, fromY))
            return false;
        for (int step = 1; step <= 4; ++step) {
            // Multiplying before dividing makes the last step land exactly on the target. For a
            // distance of -50 the steps are -12, -25, -37 and -50.
            if (!m_display.moveTo(fromX + (toX - fromX) * step / 4, fromY + (toY - fromY) * step / 4))
                return false;
        }
        return m_display.release();
    }

    // Declared before the session, so it is destroyed after it and the client does not lose its
    // display while it still runs.
    PrivateDisplay m_display;
    std::unique_ptr<FormSession> m_session;
    int m_clientX = 0;
    int m_clientY = 0;
};

TEST_F(DockOnScreen, ABarDraggedOffItsFormFloatsAndDraggedBackDocks)
{
    ClientServing& serving = m_session->serving();
    size_t from = m_session->records().size();
    // From the bar's body right of its button to the middle of the form.
    ASSERT_TRUE(drag(m_clientX + 300, m_clientY + 20, m_clientX + 250, m_clientY + 170));
    ASSERT_TRUE(m_session->ServeUntil([&] {
        return sentSince(from, [](const Bytes& r) { return r.size() > 8 && r[0] == kCreateFloatingForm; });
    })) << "the server was not asked for the floating form";
    std::array<int16_t, 8> g{};
    // The notice is awaited before any pixel is read, because the floating form's place on the
    // screen is known only from it.
    ASSERT_TRUE(m_session->ServeUntil([&] { return FindGeometryNotice(serving.Records(), kFloatingId, &g); }))
        << "the floating form told nothing of its place";
    int floatX = 0;
    int floatY = 0;
    ASSERT_TRUE(m_session->ServeUntil([&] {
        // The place is read again on each round, since the form may report a new one after the
        // first notice. Both pixels must match in the same round: the bar shown in the floating
        // form and the form's own colour where the bar used to be.
        FindGeometryNotice(serving.Records(), kFloatingId, &g);
        floatX = g[2] + g[6];
        floatY = g[3] + g[7];
        return barAt(floatX + 300, floatY + 20) && m_display.pixel(m_clientX + 300, m_clientY + 20) == kBackRgb;
    })) << "the floating form does not show the bar, or the bar still shows on its form";
    EXPECT_TRUE(m_session->ServeUntil([&] {
        return sentSince(from, [](const Bytes& r) { return isEvent(r, kEventFloated, kBarId); });
    })) << "no floated event";
    shot("DockFloated");

    // Counting starts anew, so records from the first drag cannot satisfy the checks of the
    // second.
    from = m_session->records().size();
    // From the floating bar's body onto the form's top edge.
    ASSERT_TRUE(drag(floatX + 300, floatY + 20, m_clientX + 200, m_clientY + 3));
    EXPECT_TRUE(m_session->ServeUntil([&] {
        // The second pixel is where the first drag was released. It shows the form's colour again
        // only when no floating form covers it.
        return barAt(m_clientX + 300, m_clientY + 20) && m_display.pixel(m_clientX + 250, m_clientY + 170) == kBackRgb;
    })) << "the bar is not docked at the top of its form again";
    EXPECT_TRUE(m_session->ServeUntil([&] {
        return sentSince(from, [](const Bytes& r) { return isEvent(r, kEventDocked, kBarId); });
    })) << "no docked event";
    EXPECT_TRUE(m_session->ServeUntil([&] {
        return sentSince(from, [](const Bytes& r) { return r.size() > 8 && r[0] == kDestroyWindow && targetOf(r) == kFloatingId; });
    })) << "the server was not told that the floating form went";
}

} // namespace
