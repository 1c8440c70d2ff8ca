// vornpg's scroll bar and picture controls on a display of the test's own, driven by the scripted server:
// the bar's arrows, track and thumb and the stretched picture read from the screen's pixels; the thumb
// dragged down with the mouse tells the server each new value as its notice and a scrolled event, then one
// change when the button is released.
#include "SessionScreenTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "peer/ClientFormRecords.h"
#include "peer/FormRecords.h"
#include "peer/ScrollPictureParts.h"
#include "peer/ServerValues.h"

namespace {

constexpr uint32_t kFormId = 7401;
constexpr uint32_t kBarId = 7402;
constexpr uint32_t kPictureId = 7403;
constexpr int16_t kClientWidth = 300;
constexpr int16_t kClientHeight = 220;
constexpr uint32_t kBackColor = 0x00D09060;
constexpr int32_t kBackRgb = 0x6090D0;
// The picture's one colour as the screen shows it.
constexpr int32_t kPictureRgb = 0x20C040;
constexpr uint16_t kEventChange = 6;
constexpr uint16_t kEventScrolled = 27;
constexpr uint16_t kPropertyScrollVertPos = 53;

struct Place {
    int16_t left, top, width, height;
};
constexpr Place kBar{20, 20, 20, 180};
constexpr Place kPicture{80, 20, 120, 90};

// A 4 by 4 BMP of 24 bits in the picture's colour.
Bytes solidBmp()
{
    Bytes pixels;
    for (int i = 0; i < 16; ++i)
        pixels.insert(pixels.end(), {uint8_t(kPictureRgb & 0xFF), uint8_t(kPictureRgb >> 8 & 0xFF), uint8_t(kPictureRgb >> 16)});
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

ControlSpec at(const Place& p, uint32_t id)
{
    ControlSpec c;
    c.objectId = id;
    c.left = p.left;
    c.top = p.top;
    c.width = p.width;
    c.height = p.height;
    c.backColor = 0x8000000F;
    c.flags |= ControlSpec::kTabStop;
    return c;
}

// The value a notice carries, as the server's value writer spells it after the record's 13-byte head;
// -1 when it is none of 0 to 1000.
int32_t noticeValue(const Bytes& r)
{
    for (uint32_t v = 0; v <= 1000; ++v) {
        const Bytes value = IntegerValue(v);
        if (r.size() >= 13 + value.size() && std::equal(value.begin(), value.end(), r.begin() + 13))
            return int32_t(v);
    }
    return -1;
}

class ScrollBarOnScreen : public SessionScreenTest {
protected:
    ScrollBarOnScreen() : SessionScreenTest("", true) {}
    void SetUp() override
    {
        SessionScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(m_session->Start());
        ScrollBarPart range;
        range.largeChange = 10;
        range.max = 100;
        range.min = 0;
        range.smallChange = 1;
        range.value = 0;
        ControlSpec bar = at(kBar, kBarId);
        ControlSpec picture = at(kPicture, kPictureId);
        FormSpec form;
        form.objectId = kFormId;
        form.left = 100;
        form.top = 80;
        form.clientWidth = kClientWidth;
        form.clientHeight = kClientHeight;
        form.backColor = kBackColor;
        form.caption = "Scrolling";
        form.eventMask = 0;
        form.eventMaskHigh = 0;
        bar.type = ControlSpec::kVScrollBar;
        bar.fields = ClassPartFields(range);
        bar.fields.push_back({28, 4, 1u << kEventChange | 1u << kEventScrolled});
        PicturePart stretched;
        stretched.stretch = 1; // stretched to the whole control
        picture.type = ControlSpec::kPicture;
        picture.fields = ClassPartFields(stretched);
        picture.fields.push_back({28, 4, 0});
        picture.classValues = PictureClassValues(solidBmp());
        form.controls = {bar, picture};
        ShowForm(form, kBackRgb);
    }
    // The pixels of a rectangle of the client area with the colour.
    int count(int left, int top, int width, int height, int32_t rgb) const
    {
        int n = 0;
        for (int32_t p : m_display.capture(m_clientX + left, m_clientY + top, width, height))
            n += p == rgb;
        return n;
    }
    // A press at one point, a move in steps to another and the release, as a user drags.
    bool drag(int x, int y, int toX, int toY) const
    {
        std::string command = "DISPLAY=" + m_display.name() + " xdotool mousemove --sync " + std::to_string(x) + " " +
                              std::to_string(y) + " mousedown 1";
        for (int step = 1; step <= 6; ++step)
            command += " sleep 0.05 mousemove --sync " + std::to_string(x + (toX - x) * step / 6) + " " +
                       std::to_string(y + (toY - y) * step / 6);
        command += " sleep 0.1 mouseup 1";
        return std::system(command.c_str()) == 0;
    }

};

TEST_F(ScrollBarOnScreen, TheBarAndThePictureAreDrawn)
{
    // The stretched picture fills its control.
    EXPECT_TRUE(m_session->ServeUntil([&] {
        return count(kPicture.left, kPicture.top, kPicture.width, kPicture.height, kPictureRgb) >
               kPicture.width * kPicture.height * 9 / 10;
    })) << "no picture";
    // The bar: the button face of its arrows and thumb at the top, the checkered track below the thumb
    // with the button face nowhere in its middle, the second arrow's face at the bottom.
    const std::vector<int32_t> column =
        m_display.capture(m_clientX + kBar.left + kBar.width / 2, m_clientY + kBar.top, 1, kBar.height);
    ASSERT_EQ(column.size(), size_t(kBar.height));
    int dark = 0;
    for (int32_t p : column)
        dark += ((p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF)) < 3 * 0x60;
    // The arrow glyphs, the thumb's shadows and the track's checker are dark in places.
    EXPECT_GT(dark, 4);
    EXPECT_EQ(count(kBar.left, kBar.top, kBar.width, kBar.height, kBackRgb), 0) << "the form shows through the bar";
}

TEST_F(ScrollBarOnScreen, DraggingTheThumbTellsEachValueThenOneChange)
{
    const size_t from = m_session->records().size();
    // The thumb lies just below the first arrow while the value is 0: press a few pixels into it.
    const int x = m_clientX + kBar.left + kBar.width / 2;
    const int y = m_clientY + kBar.top + 20 + 3;
    ASSERT_TRUE(drag(x, y, x, y + 80));
    ASSERT_TRUE(m_session->ServeUntil([&] {
        for (size_t i = from; i < m_session->records().size(); ++i)
            if (IsEventOf(m_session->records()[i], kEventChange, kBarId))
                return true;
        return false;
    })) << "no change";
    // Give the client a moment longer to send anything that would follow.
    m_session->ServeUntil([] { return false; }, 300);
    int notices = 0;
    int scrolls = 0;
    int changes = 0;
    int32_t last = -1;
    bool changeLast = false;
    for (size_t i = from; i < m_session->records().size(); ++i) {
        const Bytes& r = m_session->records()[i];
        if (IsNoticeOf(r, kPropertyScrollVertPos, kBarId)) {
            ++notices;
            EXPECT_GT(noticeValue(r), last) << "the value went back";
            last = noticeValue(r);
            changeLast = false;
        }
        if (IsEventOf(r, kEventScrolled, kBarId)) {
            ++scrolls;
            changeLast = false;
        }
        if (IsEventOf(r, kEventChange, kBarId)) {
            ++changes;
            changeLast = true;
        }
    }
    EXPECT_GE(notices, 2);
    EXPECT_EQ(scrolls, notices);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(changeLast) << "change came before the last value";
    EXPECT_GT(last, 20);
    EXPECT_LE(last, 100);
}

} // namespace
