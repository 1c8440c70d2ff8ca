// The real vornpg shows a rich text the scripted server fills, on a display of the test's own: its bold,
// italic and red runs are drawn as such; a user clicks into it and types with real keys, the server gets
// firstChange and change and reads the typed text back, plain and as RTF.
#include "SessionScreenTest.h"

#include <unistd.h>

#include <cstdio>
#include <string>

#include "peer/ScriptedPeer.h"
#include "peer/ServerRecords.h"

namespace {

constexpr uint32_t kFormId = 7601;
constexpr uint32_t kRichId = 7602;
constexpr int16_t kClientWidth = 360;
constexpr int16_t kClientHeight = 160;
constexpr uint32_t kBackColor = 0x00D09060;
constexpr int32_t kBackRgb = 0x6090D0;
constexpr uint16_t kPropertyText = 2016;
constexpr uint16_t kPropertyTextRtf = 2034;
constexpr uint16_t kEventChange = 6;
constexpr uint16_t kEventFirstChange = 23;
constexpr uint32_t kRichEvents = 1u << kEventChange | 1u << kEventFirstChange;

struct Place {
    int16_t left, top, width, height;
};
constexpr Place kRich{20, 20, 320, 120};

// A plain word, a bold one, an italic one and a red one, large enough to count their pixels.
const char* const kContent =
    "{\\rtf1\\ansi{\\fonttbl{\\f0 Dialog;}}{\\colortbl;\\red255\\green0\\blue0;}\\f0\\fs36 "
    "plain {\\b BOLD} {\\i ital} {\\cf1 RED}\\par}";

FormSpec richForm()
{
    ControlSpec rich;
    rich.type = ControlSpec::kRichText;
    rich.objectId = kRichId;
    rich.left = kRich.left;
    rich.top = kRich.top;
    rich.width = kRich.width;
    rich.height = kRich.height;
    rich.tabIndex = 0;
    rich.flags |= ControlSpec::kTabStop;
    rich.backColor = 0x00FFFFFF;
    rich.fields = {{28, 4, kRichEvents}};
    rich.classValues = FormString(kContent);
    FormSpec form;
    form.objectId = kFormId;
    form.left = 100;
    form.top = 80;
    form.clientWidth = kClientWidth;
    form.clientHeight = kClientHeight;
    form.backColor = kBackColor;
    form.caption = "Rich";
    form.eventMask = 0;
    form.eventMaskHigh = 0;
    form.controls = {rich};
    return form;
}

// An integer array value (format 10): its count in one byte, then the elements.
Bytes IntegerArrayValue(std::initializer_list<uint32_t> values)
{
    Bytes bytes = {10, uint8_t(values.size())};
    for (uint32_t v : values) {
        const Bytes le = Le32(v);
        bytes.insert(bytes.end(), le.begin(), le.end());
    }
    return bytes;
}

class RichTextOnScreen : public SessionScreenTest {
protected:
    RichTextOnScreen() : SessionScreenTest("", true) {}
    void SetUp() override
    {
        SessionScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(m_session->Start());
        ShowForm(richForm(), kBackRgb);
    }
    bool Came(const Bytes& record) const
    {
        for (const Bytes& r : m_session->records())
            if (r == record)
                return true;
        return false;
    }
    // The pixels of the control's inside that are pure enough red, and those that are dark.
    void Count(int& red, int& dark) const
    {
        red = dark = 0;
        for (int32_t px : m_display.capture(m_clientX + kRich.left + 3, m_clientY + kRich.top + 3, kRich.width - 6,
                                            kRich.height - 6)) {
            const int r = px >> 16 & 0xFF;
            const int gr = px >> 8 & 0xFF;
            const int b = px & 0xFF;
            red += r > 0xC0 && gr < 0x60 && b < 0x60;
            dark += r < 0x80 && gr < 0x80 && b < 0x80;
        }
    }
    // A text property read back by request 3, or what went wrong.
    std::string Read(uint16_t property)
    {
        if (!m_session->Send(GetPropertyRequest(0, kRichId, property, 1), 0))
            return "<no answer>";
        const Bytes& r = m_session->serving().Last();
        if (r.size() < 8 || r[2] != 0 || r[3] != 0)
            return "<refused>";
        std::string text;
        for (size_t i = 7; i < r.size() && r[i] != 0; ++i)
            text += char(r[i]);
        return text;
    }

    // A method called by request 65; the reply's result code.
    uint32_t Call(uint16_t method, const Bytes& params)
    {
        if (!m_session->Send(ScriptedPeer::RequestRecord(65, int16_t(method), 0, kRichId, Concat({params, {0}})), 0))
            return 0xFFFFFFFF;
        const Bytes& r = m_session->serving().Last();
        if (r.size() < 6)
            return 0xFFFFFFFE;
        return uint32_t(r[2] | r[3] << 8 | r[4] << 16 | uint32_t(r[5]) << 24);
    }
    // A boolean property read back, -1 when the answer is none.
    int ReadFlag(uint16_t property)
    {
        if (!m_session->Send(GetPropertyRequest(0, kRichId, property, 7), 0))
            return -1;
        const Bytes& r = m_session->serving().Last();
        if (r.size() < 8 || r[2] != 0 || r[3] != 0 || (r[6] & 0x3F) != 7)
            return -1;
        return r[7];
    }

};

TEST_F(RichTextOnScreen, StyledRunsShowAndTypedTextComesBackToTheServer)
{
    int red = 0;
    int dark = 0;
    EXPECT_TRUE(m_session->ServeUntil([&] {
        Count(red, dark);
        return red > 40 && dark > 150;
    })) << "the red run and the dark text do not show: red " << red << ", dark " << dark;
    EXPECT_EQ(Read(kPropertyText).rfind("plain BOLD ital RED", 0), 0u);
    const std::string rtf = Read(kPropertyTextRtf);
    EXPECT_NE(rtf.find("\\b"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("\\i"), std::string::npos) << rtf;
    m_display.screenshot("RichTextShown.png");

    // A click at the text's start and keys typed there: the peer edits, the server hears of it.
    ASSERT_TRUE(m_display.click(m_clientX + kRich.left + 6, m_clientY + kRich.top + 14));
    ASSERT_TRUE(m_display.key("ctrl+Home"));
    const int darkBefore = dark;
    ASSERT_TRUE(m_display.type("xyz "));
    EXPECT_TRUE(m_session->ServeUntil([&] { return Came(EventRecord(kEventFirstChange, kRichId, ControlEventValues(kRichId))); }))
        << "no firstChange";
    EXPECT_TRUE(m_session->ServeUntil([&] { return Came(EventRecord(kEventChange, kRichId, ControlEventValues(kRichId))); }))
        << "no change";
    EXPECT_TRUE(m_session->ServeUntil([&] { return Read(kPropertyText).rfind("xyz plain", 0) == 0; }))
        << Read(kPropertyText);
    EXPECT_TRUE(m_session->ServeUntil([&] {
        Count(red, dark);
        return dark > darkBefore + 20;
    })) << "the typed letters do not show";
    m_display.screenshot("RichTextTyped.png");
}

TEST_F(RichTextOnScreen, TheServerFillsAndReadsBackFormattedText)
{
    constexpr uint16_t kLoad = 251;
    constexpr uint16_t kAppend = 255;
    constexpr uint16_t kSetCharFormat = 254;
    constexpr uint16_t kGetLine = 5;
    constexpr uint16_t kSaveInFile = 57;
    constexpr uint16_t kReadFile = 54;
    constexpr uint16_t kSelStart = 2013;
    constexpr uint16_t kSelLength = 2012;
    constexpr uint16_t kSelFontBold = 2037;
    constexpr uint16_t kSelFontItalic = 2038;

    // A text set by property replaces the one there; load replaces everything, append adds at the end.
    constexpr uint16_t kTextRtf = 2034;
    ASSERT_TRUE(m_session->Send(SetPropertyRequest(0, kRichId, kTextRtf, TextValue("{\\rtf1\\ansi first}")), 0));
    ASSERT_TRUE(m_session->Send(SetPropertyRequest(0, kRichId, kTextRtf, TextValue("{\\rtf1\\ansi second}")), 0));
    EXPECT_EQ(Read(kPropertyText), "second");
    ASSERT_EQ(Call(kLoad, ListValue({TextValue("{\\rtf1\\ansi one {\\i two}}"), IntegerValue(1)})), 0u);
    ASSERT_EQ(Call(kAppend, TextValue(" three")), 0u);
    EXPECT_EQ(Read(kPropertyText).rfind("one two three", 0), 0u) << Read(kPropertyText);

    // The selection's styles: "two" is italic and not bold; bold set on "one" reads back bold.
    ASSERT_TRUE(m_session->Send(SetPropertyRequest(0, kRichId, kSelStart, IntegerValue(4)), 0));
    ASSERT_TRUE(m_session->Send(SetPropertyRequest(0, kRichId, kSelLength, IntegerValue(3)), 0));
    EXPECT_EQ(ReadFlag(kSelFontItalic), 1);
    EXPECT_EQ(ReadFlag(kSelFontBold), 0);
    ASSERT_TRUE(m_session->Send(SetPropertyRequest(0, kRichId, kSelStart, IntegerValue(0)), 0));
    ASSERT_TRUE(m_session->Send(SetPropertyRequest(0, kRichId, kSelLength, IntegerValue(3)), 0));
    ASSERT_EQ(Call(kSetCharFormat, ListValue({BooleanValue(true), TextValue(""), IntegerValue(0), IntegerValue(0),
                                             BooleanValue(true), BooleanValue(false), BooleanValue(false),
                                             BooleanValue(false)})),
              0u);
    EXPECT_EQ(ReadFlag(kSelFontBold), 1);
    EXPECT_NE(Read(kPropertyTextRtf).find("\\b"), std::string::npos);

    // Line numbers outside the text are refused.
    EXPECT_EQ(Call(kGetLine, ListValue({IntegerValue(0), BooleanValue(true), OutValue(4), OutValue(4), OutValue(4)})),
              14225u);
    EXPECT_EQ(Call(kGetLine, ListValue({IntegerValue(99), BooleanValue(true), OutValue(4), OutValue(4), OutValue(4)})),
              14225u);

    // The context menu's commands: a list of the wrong form is reported and changes nothing; a table goes
    // in at the caret.
    constexpr uint16_t kMenuCommand = 51;
    constexpr uint16_t kInsertTable = 252;
    const std::string before = Read(kPropertyText);
    EXPECT_EQ(Call(kMenuCommand, ListValue({IntegerValue(128), BooleanValue(true)})), 0u);
    EXPECT_EQ(Call(kMenuCommand, ListValue({IntegerValue(64), TextValue("one"), TextValue("ONE")})), 0u);
    EXPECT_EQ(Read(kPropertyText), before) << "a short list is not read past its end";
    EXPECT_EQ(Call(kMenuCommand, IntegerValue(8)), 0u) << "a plain Integer copies";
    EXPECT_EQ(Call(kMenuCommand, ListValue({IntegerValue(64), TextValue("three"), TextValue("3"), IntegerValue(0),
                                            IntegerValue(-1), IntegerValue(0)})),
              0u);
    EXPECT_EQ(Read(kPropertyText).rfind("one two 3", 0), 0u) << Read(kPropertyText);
    ASSERT_TRUE(m_session->Send(SetPropertyRequest(0, kRichId, kSelStart, IntegerValue(0)), 0));
    const size_t withoutTable = Read(kPropertyText).size();
    EXPECT_EQ(Call(kInsertTable, ListValue({IntegerValue(2), IntegerValue(2), IntegerValue(0),
                                            IntegerArrayValue({96, 96})})),
              0u);
    EXPECT_GT(Read(kPropertyText).size(), withoutTable) << "the table's cells went in";
    ASSERT_EQ(Call(kLoad, ListValue({TextValue("{\\rtf1\\ansi {\\b one} two three}"), IntegerValue(1)})), 0u);

    // Saved as RTF, the text cleared, then read back by the client itself: the runs come back.
    const std::string file = "/tmp/vorn-richtext-" + std::to_string(::getpid()) + ".rtf";
    ASSERT_EQ(Call(kSaveInFile, ListValue({TextValue(file), IntegerValue(0), IntegerValue(0)})), 0u);
    EXPECT_EQ(Call(kSaveInFile, ListValue({TextValue("/nonexistent/dir/x.rtf"), IntegerValue(0), IntegerValue(0)})),
              14227u);
    ASSERT_EQ(Call(kLoad, ListValue({TextValue(""), IntegerValue(1)})), 0u);
    EXPECT_EQ(Read(kPropertyText), "");
    ASSERT_EQ(Call(kReadFile, ListValue({TextValue(file), IntegerValue(0), BooleanValue(true)})), 0u);
    EXPECT_EQ(Read(kPropertyText).rfind("one two three", 0), 0u) << Read(kPropertyText);
    ASSERT_TRUE(m_session->Send(SetPropertyRequest(0, kRichId, kSelStart, IntegerValue(0)), 0));
    ASSERT_TRUE(m_session->Send(SetPropertyRequest(0, kRichId, kSelLength, IntegerValue(3)), 0));
    EXPECT_EQ(ReadFlag(kSelFontBold), 1) << "the bold run came back from the file";
    EXPECT_NE(Call(kReadFile, ListValue({TextValue("/nonexistent/x.rtf"), IntegerValue(0), BooleanValue(true)})), 0u);
    std::remove(file.c_str());

    // RTF the kit cannot read leaves the text as it was.
    ASSERT_EQ(Call(kLoad, ListValue({TextValue("{\\rtf1 }}}}} x"), IntegerValue(1)})), 0u);
    EXPECT_EQ(Read(kPropertyText).rfind("one two three", 0), 0u) << Read(kPropertyText);
    EXPECT_TRUE(m_session->ServeUntil([&] {
        int red = 0;
        int dark = 0;
        Count(red, dark);
        return red == 0 && dark > 50;
    })) << "the loaded text does not show";
    m_display.screenshot("RichTextFilled.png");
}

} // namespace
