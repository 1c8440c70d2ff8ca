// A user types a date into the real vornpg's edit mask on a display of the test's own, with real keys,
// while the scripted server reads what the client reports: digits fill the slots past the separator, a
// letter rings the bell once and sends nothing, Home, End, Delete and Backspace move and delete as the
// mask says, and leaving the field sends its lostFocus after the last value.
#include "BellCounter.h"
#include "SessionScreenTest.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "peer/ClientFormRecords.h"
#include "peer/FormRecords.h"
#include "peer/ServerValues.h"

namespace {

constexpr uint32_t kFormId = 7501;
constexpr uint32_t kMaskId = 7502;
constexpr uint32_t kBoxId = 7503;
constexpr int16_t kClientWidth = 320;
constexpr int16_t kClientHeight = 160;
constexpr uint32_t kBackColor = 0x00D09060;
constexpr int32_t kBackRgb = 0x6090D0;
constexpr uint16_t kPropertyText = 1107;
constexpr uint16_t kEventChange = 6;
constexpr uint16_t kEventGotFocus = 12;
constexpr uint16_t kEventLostFocus = 17;
constexpr uint16_t kEventFirstChange = 23;
constexpr uint32_t kMaskEvents = 1u << kEventChange | 1u << kEventGotFocus | 1u << kEventLostFocus | 1u << kEventFirstChange;

struct Place {
    int16_t left, top, width, height;
};
constexpr Place kMask{20, 20, 120, 24};
constexpr Place kBox{20, 80, 160, 24};

ControlSpec placed(uint8_t type, uint32_t id, const Place& p, int32_t tabIndex)
{
    ControlSpec c;
    c.type = type;
    c.objectId = id;
    c.left = p.left;
    c.top = p.top;
    c.width = p.width;
    c.height = p.height;
    c.tabIndex = tabIndex;
    c.flags |= ControlSpec::kTabStop;
    c.backColor = 0x80000005;
    return c;
}

// A date field "dd/MM" (under the US locale month first) that sizes itself, and a text box to leave it for.
FormSpec dateForm()
{
    ControlSpec mask = placed(ControlSpec::kEditMask, kMaskId, kMask, 0);
    mask.fields = {{90, 4, 0x0409}, {94, 1, 0}, {95, 1, 1}, {96, 1, 0}, {97, 1, 1}, {98, 1, 0}, {28, 4, kMaskEvents}};
    mask.classValues = Concat({FormString("_"), FormString("99/99"), FormString("")});
    ControlSpec box = placed(ControlSpec::kTextBox, kBoxId, kBox, 1);
    box.fields = {{28, 4, 0}};
    FormSpec form;
    form.objectId = kFormId;
    form.left = 100;
    form.top = 80;
    form.clientWidth = kClientWidth;
    form.clientHeight = kClientHeight;
    form.backColor = kBackColor;
    form.caption = "Date";
    form.eventMask = 0;
    form.eventMaskHigh = 0;
    form.controls = {mask, box};
    return form;
}

class EditMaskOnScreen : public SessionScreenTest {
protected:
    EditMaskOnScreen() : SessionScreenTest("", true) {}
    void SetUp() override
    {
        SessionScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_bells = std::make_unique<BellCounter>(m_display.name());
        ASSERT_TRUE(m_bells->ok()) << "the display announces no bells";
        m_session->runner().setEnv("LC_ALL", "en_US.UTF-8");
        ASSERT_TRUE(m_session->Start());
        ShowForm(dateForm(), kBackRgb);
    }
    // Serves the client until the mask's text as the server knows it is the one given ("_" an empty
    // position).
    ::testing::AssertionResult AwaitText(const std::string& shown)
    {
        std::string wanted = shown;
        for (char& c : wanted)
            c = c == '_' ? '\x01' : c;
        const Bytes notice = PropertyNoticeRecord(kPropertyText, kMaskId, TextValue(wanted));
        return m_session->ServeUntil([&] {
            for (size_t i = m_from; i < m_session->records().size(); ++i)
                if (m_session->records()[i] == notice) {
                    m_from = i + 1;
                    return true;
                }
            return false;
        });
    }
    // Whether the record has come at all.
    bool Came(const Bytes& record) const
    {
        for (const Bytes& r : m_session->records())
            if (r == record)
                return true;
        return false;
    }
    // The mask's text notices since the index.
    size_t NoticesSince(size_t from) const
    {
        size_t n = 0;
        for (size_t i = from; i < m_session->records().size(); ++i) {
            const Bytes& r = m_session->records()[i];
            n += r.size() > 13 && r[0] == 15 && (r[1] | r[2] << 8) == kPropertyText && RecordTarget(r) == kMaskId;
        }
        return n;
    }
    ::testing::AssertionResult Keys(const std::vector<std::string>& names)
    {
        for (const std::string& name : names)
            if (!m_display.key(name))
                return ::testing::AssertionFailure() << "xdotool key " << name;
        return ::testing::AssertionSuccess();
    }
    int DarkIn(const Place& p) const
    {
        int dark = 0;
        for (int32_t px : m_display.capture(m_clientX + p.left + 3, m_clientY + p.top + 3, p.width - 6, p.height - 6))
            dark += (px >> 16 & 0xFF) < 0x80 && (px >> 8 & 0xFF) < 0x80 && (px & 0xFF) < 0x80;
        return dark;
    }

    std::unique_ptr<BellCounter> m_bells;
    size_t m_from = 0;
};

TEST_F(EditMaskOnScreen, DigitsFillTheSlotsLettersRingAndTheEditingKeysKeepTheLiteral)
{
    // A click into the field: the focus comes to the mask, and its gotFocus goes to the server.
    ASSERT_TRUE(m_display.click(m_clientX + kMask.left + 8, m_clientY + kMask.top + kMask.height / 2));
    ASSERT_TRUE(m_session->ServeUntil([&] { return Came(EventRecord(kEventGotFocus, kMaskId, ControlEventValues(kMaskId))); }));
    ASSERT_TRUE(Keys({"Home"}));
    const int darkBefore = DarkIn(kMask);
    m_from = m_session->records().size();
    ASSERT_TRUE(m_display.type("12"));
    ASSERT_TRUE(AwaitText("12/__")) << "the caret skips the separator";
    EXPECT_TRUE(m_session->ServeUntil([&] { return Came(EventRecord(kEventFirstChange, kMaskId, ControlEventValues(kMaskId))); }));

    // A letter where a digit goes: one bell, nothing sent, the text as it was.
    const uint32_t bells = m_bells->count();
    const size_t beforeLetter = m_session->records().size();
    ASSERT_TRUE(m_display.type("x"));
    EXPECT_TRUE(m_session->ServeUntil([&] { return m_bells->count() > bells; }, 5000)) << "no bell";
    ASSERT_TRUE(m_display.type("34"));
    ASSERT_TRUE(AwaitText("12/34"));
    EXPECT_EQ(m_bells->count(), bells + 1);
    EXPECT_EQ(NoticesSince(beforeLetter), 2u) << "the letter sent nothing";
    EXPECT_TRUE(m_session->ServeUntil([&] { return DarkIn(kMask) > darkBefore + 20; }))
        << "the typed digits do not show";
    m_display.screenshot("EditMaskTyped.png");

    // Home and Delete close the field up; End and Backspace take the last digit, the next one the 3;
    // Backspace after the separator only moves back over it, so that the 7 goes after the 2.
    ASSERT_TRUE(Keys({"Home", "Delete"}));
    ASSERT_TRUE(AwaitText("2_/34"));
    ASSERT_TRUE(Keys({"End", "BackSpace"}));
    ASSERT_TRUE(AwaitText("2_/3_"));
    ASSERT_TRUE(Keys({"BackSpace"}));
    ASSERT_TRUE(AwaitText("2_/__"));
    const size_t beforeMove = m_session->records().size();
    ASSERT_TRUE(Keys({"BackSpace"}));
    ASSERT_TRUE(m_display.type("7"));
    ASSERT_TRUE(AwaitText("27/__"));
    EXPECT_EQ(NoticesSince(beforeMove), 1u) << "the Backspace over the separator deleted something";
    EXPECT_EQ(m_bells->count(), bells + 1);

    // Leaving the field: the server has the value, then the lostFocus.
    const size_t beforeLeaving = m_session->records().size();
    ASSERT_TRUE(m_display.click(m_clientX + kBox.left + 10, m_clientY + kBox.top + kBox.height / 2));
    ASSERT_TRUE(m_session->ServeUntil([&] { return Came(EventRecord(kEventLostFocus, kMaskId, ControlEventValues(kMaskId))); }));
    EXPECT_EQ(NoticesSince(beforeLeaving), 0u) << "the value had gone before";
}

} // namespace
