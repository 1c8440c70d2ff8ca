// vornpg's option buttons, group box, frame and masked picture button on a display of the test's own,
// driven by the scripted server: the group box's and frame's captions and borders read from the screen's
// pixels, three options of which a user's click and arrow key keep exactly one set, and a masked button
// that a click works only inside its shape.
#include "SessionScreenTest.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "peer/ClientFormRecords.h"
#include "peer/FormRecords.h"
#include "peer/ServerValues.h"

namespace {

constexpr uint32_t kFormId = 7501;
constexpr uint32_t kOptionIds[] = {7502, 7503, 7504};
constexpr uint32_t kGroupId = 7505;
constexpr uint32_t kFrameId = 7506;
constexpr uint32_t kMaskId = 7507;
constexpr int16_t kClientWidth = 400;
constexpr int16_t kClientHeight = 260;
constexpr uint32_t kBackColor = 0x00D09060;
constexpr int32_t kBackRgb = 0x6090D0;
// The frame's boundary band, red as the server and the screen write it.
constexpr uint32_t kBoundaryColor = 0x000000FF;
constexpr int32_t kBoundaryRgb = 0xFF0000;
// The mask's colour where the button reacts: green both ways round.
constexpr uint32_t kActiveColor = 0x0000FF00;
constexpr uint16_t kEventClick = 4;
constexpr uint16_t kEventChange = 6;
constexpr uint16_t kPropertyOptionValue = 1502;

struct Place {
    int16_t left, top, width, height;
};
constexpr Place kOptions[] = {{20, 20, 110, 20}, {20, 45, 110, 20}, {20, 70, 110, 20}};
constexpr Place kGroup{160, 20, 200, 100};
constexpr Place kFrame{160, 140, 200, 100};
constexpr Place kMask{20, 140, 100, 100};

// A 4 by 4 BMP of 24 bits: the left half green, the right half black.
Bytes halfGreenBmp()
{
    Bytes pixels;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            pixels.insert(pixels.end(), {0, uint8_t(column < 2 ? 0xFF : 0), 0});
    Bytes file = {'B', 'M'};
    const auto put32 = [&file](uint32_t v) { file.insert(file.end(), {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}); };
    const auto put16 = [&file](uint16_t v) { file.insert(file.end(), {uint8_t(v), uint8_t(v >> 8)}); };
    put32(54 + uint32_t(pixels.size()));
    put32(0);
    put32(54);
    put32(40);
    put32(4);
    put32(4);
    put16(1);
    put16(24);
    put32(0);
    put32(uint32_t(pixels.size()));
    put32(2835);
    put32(2835);
    put32(0);
    put32(0);
    file.insert(file.end(), pixels.begin(), pixels.end());
    return file;
}

ControlSpec at(const Place& p, uint8_t type, uint32_t id, const std::string& caption)
{
    ControlSpec c;
    c.type = type;
    c.objectId = id;
    c.left = p.left;
    c.top = p.top;
    c.width = p.width;
    c.height = p.height;
    c.backColor = 0x8000000F;
    c.caption = caption;
    c.flags |= ControlSpec::kTabStop;
    return c;
}

class StandardControlsOnScreen : public SessionScreenTest {
protected:
    StandardControlsOnScreen() : SessionScreenTest("", true) {}
    void SetUp() override
    {
        SessionScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(m_session->Start());
        FormSpec form;
        form.objectId = kFormId;
        form.left = 100;
        form.top = 80;
        form.clientWidth = kClientWidth;
        form.clientHeight = kClientHeight;
        form.backColor = kBackColor;
        form.caption = "Controls";
        form.eventMask = 0;
        form.eventMaskHigh = 0;
        const char* captions[] = {"Cash", "Card", "Cheque"};
        for (int i = 0; i < 3; ++i) {
            ControlSpec option = at(kOptions[i], ControlSpec::kOption, kOptionIds[i], captions[i]);
            option.tabIndex = i;
            option.fields = {{93, 1, i == 0 ? 1u : 0u}, {28, 4, 1u << kEventClick | 1u << kEventChange}};
            form.controls.push_back(option);
        }
        ControlSpec group = at(kGroup, ControlSpec::kGroupBox, kGroupId, "Delivery");
        // Border style 2, the etched frame.
        group.fields = {{84, 1, 2}, {87, 1, 2}};
        form.controls.push_back(group);
        ControlSpec frame = at(kFrame, ControlSpec::kFrame, kFrameId, "Notes");
        // Outer bevel sunken 2, inner raised 2, a solid red band of 4, the caption centred.
        frame.fields = {{90, 4, 0x80000014}, {94, 4, 0x80000010}, {98, 4, kBoundaryColor}, {106, 1, 7}, {107, 1, 1},
                        {108, 1, 2}, {109, 1, 2}, {110, 1, 2}, {111, 1, 0}, {112, 1, 4}, {115, 1, 1}};
        form.controls.push_back(frame);
        ControlSpec mask = at(kMask, ControlSpec::kMaskedButton, kMaskId, "Go");
        mask.fields = {{193, 4, kActiveColor}, {218, 1, 1}, {28, 4, 1u << kEventClick}};
        mask.classValues = Concat({Bytes(9, 0x24), FormBinary(halfGreenBmp())});
        form.controls.push_back(mask);
        ShowForm(form, kBackRgb);
    }
    int count(const Place& p, const std::function<bool(int32_t)>& test) const
    {
        int n = 0;
        for (int32_t pixel : m_display.capture(m_clientX + p.left, m_clientY + p.top, p.width, p.height))
            n += test(pixel);
        return n;
    }
    // Whether the option's round mark shows its dot: the mark's middle, 7 pixels in, is dark.
    bool isSet(int i) const
    {
        const Place& p = kOptions[i];
        return IsDark(m_display.pixel(m_clientX + p.left + 6, m_clientY + p.top + p.height / 2));
    }
    std::array<bool, 3> shown() const { return {isSet(0), isSet(1), isSet(2)}; }
    bool xdotool(const std::string& arguments) const
    {
        return std::system(("DISPLAY=" + m_display.name() + " xdotool " + arguments).c_str()) == 0;
    }
    bool click(int x, int y) const
    {
        return xdotool("mousemove --sync " + std::to_string(m_clientX + x) + " " + std::to_string(m_clientY + y) +
                       " click 1");
    }
    // Whether a record from the index on matches.
    bool sentSince(size_t from, const std::function<bool(const Bytes&)>& match) const
    {
        for (size_t i = from; i < m_session->records().size(); ++i)
            if (match(m_session->records()[i]))
                return true;
        return false;
    }

};

TEST_F(StandardControlsOnScreen, TheGroupBoxAndFrameDrawTheirCaptionsAndBorders)
{
    // The group box's etched line runs down its left side; its caption's letters are dark at the top.
    ASSERT_TRUE(m_session->ServeUntil([&] {
        const std::vector<int32_t> left =
            m_display.capture(m_clientX + kGroup.left, m_clientY + kGroup.top + 20, 1, kGroup.height - 30);
        int lined = 0;
        for (int32_t p : left)
            lined += p != kBackRgb && p != 0xD4D0C8;
        return lined > kGroup.height - 40;
    })) << "no line down the group box";
    EXPECT_GT(count(Place{kGroup.left + 9, kGroup.top, 60, 16}, IsDark), 10) << "no caption on the group box";
    // Etched: the shadow line, and the highlight one pixel inside it, lighter than the shadow.
    const int32_t shadow = m_display.pixel(m_clientX + kGroup.left, m_clientY + kGroup.top + 50);
    const int32_t highlight = m_display.pixel(m_clientX + kGroup.left + 1, m_clientY + kGroup.top + 50);
    const auto light = [](int32_t p) { return (p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF); };
    EXPECT_NE(shadow, 0) << "the shadow line is black, not the system's shadow";
    EXPECT_GT(light(highlight), light(shadow) + 100) << "no highlight inside the shadow";
    // The frame: its red band all round, and its centred caption.
    const int band = count(kFrame, [](int32_t p) { return p == kBoundaryRgb; });
    const int expected = 2 * 4 * (kFrame.width - 8) + 2 * 4 * (kFrame.height - 8) - 4 * 4 * 4;
    EXPECT_GT(band, expected * 8 / 10) << "the band is missing";
    EXPECT_LT(band, expected * 13 / 10);
    EXPECT_GT(count(Place{kFrame.left + 60, kFrame.top + 35, 80, 30}, IsDark), 10) << "no caption in the frame";
    EXPECT_EQ(count(Place{kFrame.left + 20, kFrame.top + 20, 20, 20}, [](int32_t p) { return p == kBoundaryRgb; }), 0)
        << "the band reaches inside";
}

TEST_F(StandardControlsOnScreen, ThreeOptionsKeepExactlyOneSetByClickAndArrow)
{
    ASSERT_TRUE(m_session->ServeUntil([&] { return shown() == std::array<bool, 3>{true, false, false}; }))
        << "the first option is not shown set";
    size_t from = m_session->records().size();
    ASSERT_TRUE(click(kOptions[1].left + 40, kOptions[1].top + 10));
    ASSERT_TRUE(m_session->ServeUntil([&] {
        return sentSince(from, [](const Bytes& r) { return IsEventOf(r, kEventChange, kOptionIds[0]); });
    })) << "no change of the option cleared";
    EXPECT_TRUE(sentSince(from, [](const Bytes& r) { return IsNoticeOf(r, kPropertyOptionValue, kOptionIds[1]); }));
    EXPECT_TRUE(sentSince(from, [](const Bytes& r) { return IsEventOf(r, kEventChange, kOptionIds[1]); }));
    EXPECT_TRUE(m_session->ServeUntil([&] { return shown() == std::array<bool, 3>{false, true, false}; }))
        << "the click did not move the choice";

    from = m_session->records().size();
    ASSERT_TRUE(xdotool("key Down"));
    ASSERT_TRUE(m_session->ServeUntil([&] {
        return sentSince(from, [](const Bytes& r) { return IsNoticeOf(r, kPropertyOptionValue, kOptionIds[2]); });
    })) << "the arrow did not choose the third";
    EXPECT_TRUE(m_session->ServeUntil([&] { return shown() == std::array<bool, 3>{false, false, true}; }));

    // Down on the last goes round to the first.
    from = m_session->records().size();
    ASSERT_TRUE(xdotool("key Down"));
    ASSERT_TRUE(m_session->ServeUntil([&] {
        return sentSince(from, [](const Bytes& r) { return IsNoticeOf(r, kPropertyOptionValue, kOptionIds[0]); });
    }));
    EXPECT_TRUE(m_session->ServeUntil([&] { return shown() == std::array<bool, 3>{true, false, false}; }));
}

TEST_F(StandardControlsOnScreen, AMaskedButtonReactsOnlyInsideItsShape)
{
    // Off the shape (the mask's black half) a click does nothing.
    size_t from = m_session->records().size();
    ASSERT_TRUE(click(kMask.left + kMask.width * 3 / 4, kMask.top + kMask.height / 2));
    m_session->ServeUntil([] { return false; }, 600);
    EXPECT_FALSE(sentSince(from, [](const Bytes& r) { return IsEventOf(r, kEventClick, kMaskId); }))
        << "a click off the shape worked the button";
    // On it the button clicks.
    from = m_session->records().size();
    ASSERT_TRUE(click(kMask.left + kMask.width / 4, kMask.top + kMask.height / 2));
    EXPECT_TRUE(m_session->ServeUntil([&] {
        return sentSince(from, [](const Bytes& r) { return IsEventOf(r, kEventClick, kMaskId); });
    })) << "a click on the shape did not work the button";
}

} // namespace
