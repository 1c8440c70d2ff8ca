// A user types into the real vornpg's code editor on a display of the test's own, with real keys, while
// the scripted server has set its language and keywords and reads what the client reports: the keyword
// shows in the keyword colour, the margin numbers the lines, Ctrl+Z and Ctrl+Y undo and redo the typing,
// and Shift+Left selects.
#include "SessionScreenTest.h"

#include "peer/ScriptedPeer.h"

namespace {

constexpr uint32_t kFormId = 7601;
constexpr uint32_t kEditorId = 7602;
constexpr int16_t kClientWidth = 360;
constexpr int16_t kClientHeight = 200;
constexpr uint32_t kBackColor = 0x00D09060;
constexpr int32_t kBackRgb = 0x6090D0;
constexpr uint16_t kLanguage = 2124;
constexpr uint16_t kSelLength = 2134;
constexpr uint16_t kTextLength = 2139;
constexpr uint16_t kChangeKeywords = 262;
constexpr uint32_t kEditorEvents = 1u << 6 | 1u << 15;  // change, keyUp
constexpr int32_t kKeywordRgb = 0x0000FF;  // the keyword style's colour 0xFF0000 in the Windows byte order
constexpr int32_t kMarginRgb = 0xE8E8E8;
constexpr uint32_t kSelectionColor = 0x00C0C0C0;
constexpr int32_t kSelectionRgb = 0xC0C0C0;

struct Place {
    int16_t left, top, width, height;
};
constexpr Place kEditor{10, 10, 300, 150};

FormSpec editorForm()
{
    ControlSpec editor;
    editor.type = ControlSpec::kCodeEditor;
    editor.objectId = kEditorId;
    editor.left = kEditor.left;
    editor.top = kEditor.top;
    editor.width = kEditor.width;
    editor.height = kEditor.height;
    editor.flags |= ControlSpec::kTabStop;
    // The server asks for change and key-up events: the notices of the editor's state go with them.
    editor.fields = {{28, 4, kEditorEvents}, {98, 4, kSelectionColor}, {118, 1, 1}, {122, 1, 1}};
    FormSpec form;
    form.objectId = kFormId;
    form.left = 100;
    form.top = 80;
    form.clientWidth = kClientWidth;
    form.clientHeight = kClientHeight;
    form.backColor = kBackColor;
    form.caption = "Source";
    form.eventMask = 0;
    form.eventMaskHigh = 0;
    form.controls = {editor};
    return form;
}

class CodeEditOnScreen : public SessionScreenTest {
protected:
    CodeEditOnScreen() : SessionScreenTest("", true) {}
    void SetUp() override
    {
        SessionScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(m_session->Start());
        ShowForm(editorForm(), kBackRgb);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(m_session->Send(SetPropertyRequest(1, kEditorId, kLanguage, IntegerValue(1)), 1));
        const Bytes keywords = ListValue({IntegerValue(1), IntegerValue(1), TextValue("int return")});
        ASSERT_TRUE(m_session->Send(
            ScriptedPeer::RequestRecord(65, kChangeKeywords, 1, kEditorId, Concat({keywords, OutValue(4)})), 1));
    }
    // Serves the client until the editor has told the server the property's value.
    ::testing::AssertionResult AwaitNotice(uint16_t property, uint32_t value)
    {
        return m_session->AwaitRecord(PropertyNoticeRecord(property, kEditorId, IntegerValue(value)));
    }
    // The editor's pixels of one colour.
    int CountIn(const Place& p, int32_t rgb) const
    {
        int n = 0;
        for (int32_t px : m_display.capture(m_clientX + p.left, m_clientY + p.top, p.width, p.height))
            n += px == rgb;
        return n;
    }
    ::testing::AssertionResult Keys(const std::vector<std::string>& names)
    {
        for (const std::string& name : names)
            if (!m_display.key(name))
                return ::testing::AssertionFailure() << "xdotool key " << name;
        return ::testing::AssertionSuccess();
    }
};

TEST_F(CodeEditOnScreen, TypedKeywordsAreColouredUndoneRedoneAndSelected)
{
    // The margin shows the first line's number on its own grey.
    ASSERT_TRUE(m_session->ServeUntil([&] { return CountIn(kEditor, kMarginRgb) > 100; })) << "no margin";
    // The numbers stand at the margin's right edge, 40 pixels in.
    const Place numbers{kEditor.left, kEditor.top, 40, 18};
    EXPECT_TRUE(m_session->ServeUntil([&] {
        int ink = 0;
        for (int32_t px : m_display.capture(m_clientX + numbers.left, m_clientY + numbers.top, numbers.width, numbers.height))
            ink += px != kMarginRgb && px != 0xFFFFFF;
        return ink > 3;
    })) << "the margin numbers no line";

    ASSERT_TRUE(m_display.click(m_clientX + kEditor.left + kEditor.width - 40, m_clientY + kEditor.top + 8));
    ASSERT_TRUE(m_display.type("int x;"));
    ASSERT_TRUE(AwaitNotice(kTextLength, 6)) << "the typed text did not arrive";
    EXPECT_TRUE(m_session->ServeUntil([&] { return CountIn(kEditor, kKeywordRgb) > 10; }))
        << "the keyword is not in its colour";
    m_display.screenshot("CodeEditTyped.png");

    ASSERT_TRUE(Keys({"ctrl+z"}));
    ASSERT_TRUE(AwaitNotice(kTextLength, 0)) << "Ctrl+Z did not undo the typing";
    EXPECT_TRUE(m_session->ServeUntil([&] { return CountIn(kEditor, kKeywordRgb) == 0; }));
    ASSERT_TRUE(Keys({"ctrl+y"}));
    ASSERT_TRUE(AwaitNotice(kTextLength, 6)) << "Ctrl+Y did not redo it";

    ASSERT_TRUE(Keys({"End", "shift+Left", "shift+Left"}));
    ASSERT_TRUE(AwaitNotice(kSelLength, 2)) << "Shift+Left did not select";
    EXPECT_TRUE(m_session->ServeUntil([&] { return CountIn(kEditor, kSelectionRgb) > 10; }))
        << "the selection does not show";
    m_display.screenshot("CodeEditSelected.png");
    ASSERT_TRUE(m_display.type("y"));
    ASSERT_TRUE(AwaitNotice(kTextLength, 5)) << "the typed character did not replace the selection";
    EXPECT_TRUE(m_session->ServeUntil([&] { return CountIn(kEditor, kSelectionRgb) == 0; }));
}

}  // namespace
