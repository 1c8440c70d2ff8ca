// A user types into the real vornpg's text boxes on a display of the test's own, with real keys, while
// the scripted server reads what the client reports: the text as the server rebuilds it from the
// notices, the change events in their order, refused keys that only ring the bell, the clipboard and
// undo keys, the server's own text winning over a typed change not yet sent, Tab and a long fast run of
// keys. One session carries the cases of a form; the German number box has a session of its own.
#include "BellCounter.h"
#include "FormSession.h"
#include "PrivateDisplay.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "peer/ClientFormRecords.h"
#include "peer/ControlParts.h"
#include "peer/FormRecords.h"
#include "peer/ServerValues.h"

namespace {

constexpr uint32_t kFormId = 7101;
constexpr uint32_t kNameId = 7102;
constexpr uint32_t kCodeId = 7103;
constexpr uint32_t kNotesId = 7104;
constexpr uint32_t kQuietId = 7105;
constexpr uint32_t kOkId = 7106;

constexpr int16_t kFormLeft = 100;
constexpr int16_t kFormTop = 80;
constexpr int16_t kClientWidth = 400;
constexpr int16_t kClientHeight = 240;
constexpr uint32_t kBackColor = 0x00D09060;
constexpr int32_t kBackRgb = 0x6090D0;

constexpr uint16_t kPropertyText = 1916;
constexpr uint16_t kPropertyActiveControl = 67;
constexpr uint16_t kEventChange = 6;
constexpr uint16_t kEventGotFocus = 12;
constexpr uint16_t kEventLostFocus = 17;
constexpr uint16_t kEventFirstChange = 23;
// The events the server's logic handles for its text boxes: change, gotFocus, lostFocus, firstChange.
constexpr uint32_t kBoxEvents = 1u << kEventChange | 1u << kEventGotFocus | 1u << kEventLostFocus | 1u << kEventFirstChange;

struct Box {
    uint32_t id;
    int16_t left, top, width, height;
};
constexpr Box kName{kNameId, 20, 20, 220, 24};
constexpr Box kCode{kCodeId, 20, 60, 120, 24};
constexpr Box kNotes{kNotesId, 20, 100, 220, 60};
constexpr Box kQuiet{kQuietId, 260, 20, 120, 24};
constexpr Box kOk{kOkId, 260, 100, 100, 30};

ControlSpec textBox(const Box& b, int32_t tabIndex, const TextBoxPart& part, uint32_t events)
{
    ControlSpec c;
    c.type = ControlSpec::kTextBox;
    c.objectId = b.id;
    c.left = b.left;
    c.top = b.top;
    c.width = b.width;
    c.height = b.height;
    c.tabIndex = tabIndex;
    c.flags |= ControlSpec::kTabStop;
    // The system's window colour, as the server's designer gives a text box.
    c.backColor = 0x80000005;
    c.fields = ClassPartFields(part);
    c.fields.push_back({28, 4, events});
    return c;
}

// "Name" takes any text on one line that scrolls sideways, "Code" at most five characters, "Notes"
// several lines; "Quiet" raises no events, so that what the user types there waits in the client's
// batch; the button "OK" raises its click.
FormSpec entryForm()
{
    TextBoxPart name;
    name.scrollHorizontal = 1;
    TextBoxPart code;
    code.maxLength = 5;
    TextBoxPart notes;
    notes.scrollVertical = 1;
    notes.integralHeight = 0;
    ControlSpec ok;
    ok.type = ControlSpec::kButton;
    ok.objectId = kOkId;
    ok.left = kOk.left;
    ok.top = kOk.top;
    ok.width = kOk.width;
    ok.height = kOk.height;
    ok.caption = "OK";
    ok.tabIndex = 4;
    ok.flags |= ControlSpec::kTabStop;
    ok.backColor = 0x8000000F;
    ok.fields = {{28, 4, 1u << 4}};

    FormSpec form;
    form.objectId = kFormId;
    form.left = kFormLeft;
    form.top = kFormTop;
    form.clientWidth = kClientWidth;
    form.clientHeight = kClientHeight;
    form.backColor = kBackColor;
    form.caption = "Entry";
    form.eventMask = 0;
    form.eventMaskHigh = 0;
    form.controls = {textBox(kName, 0, name, kBoxEvents), textBox(kCode, 1, code, kBoxEvents),
                     textBox(kNotes, 2, notes, kBoxEvents), textBox(kQuiet, 3, TextBoxPart{}, 0), ok};
    return form;
}

bool isTextNotice(const Bytes& r, uint32_t id)
{
    if (r.size() < 13 || r[0] != 15)
        return false;
    const uint16_t property = uint16_t(r[1] | r[2] << 8);
    return (property == 1916 || property == 1918) && uint32_t(r[4] | r[5] << 8 | r[6] << 16 | uint32_t(r[7]) << 24) == id;
}

// Records as hex lines, so that a difference between two lists reads at a glance.
std::vector<std::string> hex(const std::vector<Bytes>& records)
{
    std::vector<std::string> lines;
    for (const Bytes& r : records)
        lines.push_back(ToHex(r, 80));
    return lines;
}

// Characters a user types, in an order that shows any lost, doubled or swapped key.
std::string typedRun(size_t count)
{
    static const char kKeys[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string text;
    uint32_t seed = 12345;
    for (size_t i = 0; i < count; ++i) {
        seed = seed * 1103515245u + 12345u;
        text += kKeys[(seed >> 16) % (sizeof kKeys - 1)];
    }
    return text;
}

// The session of the cases: vornpg, its display, the bells of that display, the client area on the
// screen and, per box, the text as the server knows it from the reports.
class TextBoxSession {
public:
    explicit TextBoxSession(const std::string& locale)
    {
        if (!m_display.ok())
            return;
        m_bells = std::make_unique<BellCounter>(m_display.name());
        m_session = std::make_unique<FormSession>(m_display.name());
        m_session->runner().setEnv("LC_ALL", locale);
    }

    PrivateDisplay& display() { return m_display; }
    FormSession& session() { return *m_session; }
    uint32_t bells() { return m_bells->count(); }

    // Starts vornpg, builds the form while its run waits and shows it; the geometry notice says where.
    ::testing::AssertionResult Show(const FormSpec& form)
    {
        if (!m_display.ok())
            return ::testing::AssertionFailure() << "no Xvfb";
        if (!m_bells->ok())
            return ::testing::AssertionFailure() << "the display announces no bells";
        // The longest a typed change may wait in the batch before it goes on its own.
        if (auto started = m_session->Start("AttemptReconnect=false\nMouseMoveTime=1000\n"); !started)
            return started;
        ClientServing& serving = m_session->serving();
        if (auto sent = m_session->Send(CreateFormRequest(1, FormSession::kApplicationId, FormRecord(form)), 1); !sent)
            return sent;
        if (serving.Last() != ServerReply(1, 0))
            return ::testing::AssertionFailure() << "the form was refused" << serving.Describe();
        if (auto sent = m_session->Send(SetPropertyRequest(1, form.objectId, 62, BooleanValue(true)), 1); !sent)
            return sent;
        if (!m_session->peer().SendBody(ServerReply(1, 0)))
            return ::testing::AssertionFailure() << m_session->peer().Error();
        std::array<int16_t, 8> g{};
        if (!FindGeometryNotice(serving.Records(), form.objectId, &g))
            return ::testing::AssertionFailure() << "no geometry notice" << serving.Describe();
        m_clientX = g[2] + g[6];
        m_clientY = g[3] + g[7];
        return m_session->ServeUntil(
            [&] { return m_display.pixel(m_clientX + form.clientWidth - 3, m_clientY + form.clientHeight - 3) == kBackRgb; });
    }

    // One pixel of the client area, and a rectangle of them row by row.
    int32_t at(int x, int y) const { return m_display.pixel(m_clientX + x, m_clientY + y); }
    std::vector<int32_t> area(int x, int y, int width, int height) const
    {
        return m_display.capture(m_clientX + x, m_clientY + y, width, height);
    }
    // The screen's pixels inside a box's border.
    std::vector<int32_t> inside(const Box& b) const
    {
        return m_display.capture(m_clientX + b.left + 4, m_clientY + b.top + 4, b.width - 8, b.height - 8);
    }
    // How many of them are dark, as text is on the box's white.
    int darkInside(const Box& b) const
    {
        int dark = 0;
        for (int32_t p : inside(b))
            dark += (p >> 16 & 0xFF) < 0x80 && (p >> 8 & 0xFF) < 0x80 && (p & 0xFF) < 0x80;
        return dark;
    }
    bool click(const Box& b) const
    {
        return m_display.click(m_clientX + b.left + b.width / 2, m_clientY + b.top + b.height / 2);
    }
    ::testing::AssertionResult keys(const std::vector<std::string>& names)
    {
        for (const std::string& name : names)
            if (!m_display.key(name))
                return ::testing::AssertionFailure() << "xdotool key " << name;
        return ::testing::AssertionSuccess();
    }

    // The server sets a box's text (property 1916); from now on it knows that text.
    ::testing::AssertionResult SetText(uint32_t id, const std::string& text)
    {
        if (auto sent = m_session->Send(SetPropertyRequest(0, id, kPropertyText, TextValue(text)), 0); !sent)
            return sent;
        if (m_session->serving().Last() != ServerReply(0, 0, {0, 0}))
            return ::testing::AssertionFailure() << "text refused: " << ToHex(m_session->serving().Last(), 40);
        Follow(id);
        m_known[id] = text;
        return ::testing::AssertionSuccess();
    }
    // The box's text read back by request 3, or what went wrong.
    std::string ReadText(uint32_t id)
    {
        if (!m_session->Send(GetPropertyRequest(0, id, kPropertyText, 1), 0))
            return "<no answer>";
        const Bytes& r = m_session->serving().Last();
        if (r.size() < 8 || r[2] != 0 || r[3] != 0 || r[6] != (3 << 6 | 25))
            return "<answer " + ToHex(r, 40) + ">";
        std::string text;
        for (size_t i = 7; i < r.size() && r[i] != 0; ++i)
            text += char(r[i]);
        return text;
    }

    // The text of the box as the server rebuilds it from the reports that have come.
    ::testing::AssertionResult Follow(uint32_t id)
    {
        const std::vector<Bytes>& records = m_session->records();
        size_t& at = m_followed[id];
        for (; at < records.size(); ++at) {
            std::string error;
            if (ApplyTextNotice(records[at], id, &m_known[id], &error) < 0)
                return ::testing::AssertionFailure() << "record " << at << ": " << error;
        }
        return ::testing::AssertionSuccess();
    }
    const std::string& Known(uint32_t id) { return m_known[id]; }
    // Serves the client until the server knows the box's text to be the one given.
    ::testing::AssertionResult AwaitText(uint32_t id, const std::string& text, uint32_t timeoutMs = 10000)
    {
        ::testing::AssertionResult readable = ::testing::AssertionSuccess();
        const auto served = m_session->ServeUntil(
            [&] {
                readable = Follow(id);
                return !readable || m_known[id] == text;
            },
            timeoutMs);
        if (!readable)
            return readable;
        if (!served)
            return ::testing::AssertionFailure() << "the server knows \"" << m_known[id] << "\", not \"" << text
                                                 << "\": " << served.message();
        return served;
    }

    // The box's change reports since the index: its text notices and its firstChange and change events.
    std::vector<Bytes> OfBox(size_t from, uint32_t id) const
    {
        std::vector<Bytes> found;
        const std::vector<Bytes>& records = m_session->records();
        for (size_t i = from; i < records.size(); ++i) {
            const Bytes& r = records[i];
            const bool event = r.size() >= 13 && r[0] == 2 && (r[1] == kEventChange || r[1] == kEventFirstChange) &&
                               r[2] == 0 && uint32_t(r[4] | r[5] << 8 | r[6] << 16 | uint32_t(r[7]) << 24) == id;
            if (event || isTextNotice(r, id))
                found.push_back(r);
        }
        return found;
    }
    // The control the form's last active-control notice names, 0 before any.
    uint32_t ActiveControl() const
    {
        const std::vector<Bytes>& records = m_session->records();
        for (size_t i = records.size(); i-- > 0;) {
            const Bytes& r = records[i];
            if (r.size() == 19 && r[0] == 15 && (r[1] | r[2] << 8) == kPropertyActiveControl && r[13] == 0x7E)
                return uint32_t(r[14] | r[15] << 8 | r[16] << 16 | uint32_t(r[17]) << 24);
        }
        return 0;
    }
    // Serves the client until the record has come since the index (perhaps already).
    ::testing::AssertionResult AwaitSince(size_t from, const Bytes& record, uint32_t timeoutMs = 10000)
    {
        const auto came = m_session->ServeUntil([&] { return Count(from, record) > 0; }, timeoutMs);
        if (came)
            return came;
        return ::testing::AssertionFailure() << "no " << ToHex(record, 40) << ": " << came.message();
    }
    size_t Count(size_t from, const Bytes& record) const
    {
        size_t count = 0;
        for (size_t i = from; i < m_session->records().size(); ++i)
            count += m_session->records()[i] == record;
        return count;
    }

    void Screenshot(const std::string& name) const
    {
        if (m_display.ok() && m_display.screenshot(name + ".png"))
            std::fprintf(stderr, "screenshot: %s.png\n", name.c_str());
    }

private:
    PrivateDisplay m_display;
    std::unique_ptr<BellCounter> m_bells;
    std::unique_ptr<FormSession> m_session;
    int m_clientX = 0;
    int m_clientY = 0;
    std::map<uint32_t, std::string> m_known;
    std::map<uint32_t, size_t> m_followed;
};

bool displayExpected()
{
    const char* ci = std::getenv("CI");
    return ci && std::strcmp(ci, "true") == 0;
}

class TextBoxOnScreen : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_session = new TextBoxSession("en_US.UTF-8");
        s_shown = s_session->Show(entryForm());
    }
    static void TearDownTestSuite()
    {
        delete s_session;
        s_session = nullptr;
    }
    void SetUp() override
    {
        if (!s_session->display().ok()) {
            if (displayExpected())
                FAIL() << "no Xvfb for a display of the test's own";
            GTEST_SKIP() << "no Xvfb";
        }
        ASSERT_TRUE(s_shown) << s_shown.message();
        m_outputBefore = s_session->session().output().size();
    }
    void TearDown() override
    {
        // The Java side handles every key and paint without an uncaught exception.
        if (s_session->display().ok()) {
            const std::string output = s_session->session().output();
            EXPECT_EQ(output.find("Exception in thread", m_outputBefore), std::string::npos) << output.substr(m_outputBefore);
        }
        if (!HasFailure())
            return;
        std::fprintf(stderr, "vornpg's output:%s\n", s_session->session().output().c_str());
        s_session->Screenshot(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }

    // Focuses the box with a click, the caret at the end of its text: the form names it its active control.
    void Focus(const Box& b)
    {
        ASSERT_TRUE(s_session->click(b));
        ASSERT_TRUE(s_session->session().ServeUntil([&] { return s_session->ActiveControl() == b.id; }))
            << "active control " << s_session->ActiveControl();
        ASSERT_TRUE(s_session->keys({"End"}));
    }

    static TextBoxSession* s_session;
    static ::testing::AssertionResult s_shown;
    // How much vornpg had written when the case began.
    size_t m_outputBefore = 0;
};
TextBoxSession* TextBoxOnScreen::s_session = nullptr;
::testing::AssertionResult TextBoxOnScreen::s_shown = ::testing::AssertionFailure();

// Each typed character is reported as the whole short text, then firstChange for the first one and
// change for each; the text shows in the box.
TEST_F(TextBoxOnScreen, TypedTextReachesTheServerAsReportsThenFirstChangeAndChange)
{
    TextBoxSession& s = *s_session;
    ASSERT_TRUE(s.SetText(kNameId, ""));
    Focus(kName);
    const int darkBefore = s.darkInside(kName);
    const uint32_t bells = s.bells();
    const size_t from = s.session().records().size();
    ASSERT_TRUE(s.display().type("abc"));
    ASSERT_TRUE(s.AwaitText(kNameId, "abc"));
    ASSERT_TRUE(s.session().ServeUntil(
        [&] { return s.Count(from, EventRecord(kEventChange, kNameId, ControlEventValues(kNameId))) == 3; }));
    const auto notice = [](const std::string& text) { return PropertyNoticeRecord(kPropertyText, kNameId, TextValue(text)); };
    const auto event = [](uint16_t e) { return EventRecord(e, kNameId, ControlEventValues(kNameId)); };
    const std::vector<Bytes> expected = {notice("a"),  event(kEventFirstChange), event(kEventChange),
                                         notice("ab"), event(kEventChange),      notice("abc"),
                                         event(kEventChange)};
    EXPECT_EQ(hex(s.OfBox(from, kNameId)), hex(expected));
    EXPECT_EQ(s.ReadText(kNameId), "abc");
    EXPECT_EQ(s.bells(), bells);
    EXPECT_TRUE(s.session().ServeUntil([&] { return s.darkInside(kName) > darkBefore + 20; }))
        << "the typed text does not show: " << s.darkInside(kName) << " dark pixels, " << darkBefore << " before";
}

// A key the box's check refuses rings the bell, sends nothing and leaves the text; the next accepted
// key is reported as ever.
TEST_F(TextBoxOnScreen, ARefusedKeyBeepsAndLeavesTheText)
{
    TextBoxSession& s = *s_session;
    ASSERT_TRUE(s.SetText(kCodeId, "xyabc"));
    Focus(kCode);
    const uint32_t bells = s.bells();
    const size_t from = s.session().records().size();
    ASSERT_TRUE(s.display().type("q"));
    EXPECT_TRUE(s.session().ServeUntil([&] { return s.bells() > bells; }, 5000)) << "no bell";
    ASSERT_TRUE(s.keys({"BackSpace"}));
    ASSERT_TRUE(s.AwaitText(kCodeId, "xyab"));
    ASSERT_TRUE(s.session().AwaitRecord(EventRecord(kEventChange, kCodeId, ControlEventValues(kCodeId))));
    EXPECT_EQ(s.bells(), bells + 1);
    EXPECT_EQ(hex(s.OfBox(from, kCodeId)),
              hex({PropertyNoticeRecord(kPropertyText, kCodeId, TextValue("xyab")),
                   EventRecord(kEventFirstChange, kCodeId, ControlEventValues(kCodeId)),
                   EventRecord(kEventChange, kCodeId, ControlEventValues(kCodeId))}));
    EXPECT_EQ(s.ReadText(kCodeId), "xyab");
}

// "abc" and a line break copied from a box of several lines, pasted at the end of a box with room for
// three more characters: the line break that does not fit is dropped and the rest taken, no bell.
TEST_F(TextBoxOnScreen, PasteAtTheEndTakesTheTextWithoutTheLineBreakThatDoesNotFit)
{
    TextBoxSession& s = *s_session;
    ASSERT_TRUE(s.SetText(kNotesId, "abc\n"));
    ASSERT_TRUE(s.SetText(kCodeId, "xy"));
    Focus(kNotes);
    ASSERT_TRUE(s.keys({"ctrl+a", "ctrl+c"}));
    const uint32_t bells = s.bells();
    Focus(kCode);
    ASSERT_TRUE(s.keys({"ctrl+v"}));
    ASSERT_TRUE(s.AwaitText(kCodeId, "xyabc"));
    EXPECT_EQ(s.ReadText(kCodeId), "xyabc");
    EXPECT_EQ(s.ReadText(kNotesId), "abc\n");
    EXPECT_EQ(s.bells(), bells);
}

// Cut, copy and paste through Ctrl+X, Ctrl+C, Ctrl+V, Ctrl+Insert, Shift+Insert and Shift+Delete, undo
// and redo through Ctrl+Z and Ctrl+Y: each step's text reaches the server and reads back.
TEST_F(TextBoxOnScreen, ClipboardUndoAndRedoKeysEditTheText)
{
    TextBoxSession& s = *s_session;
    ASSERT_TRUE(s.SetText(kNameId, "abc"));
    Focus(kName);
    const struct {
        std::vector<std::string> keys;
        const char* text;
    } steps[] = {
        {{"ctrl+a", "ctrl+c", "End", "ctrl+v"}, "abcabc"},
        {{"ctrl+z"}, "abc"},
        {{"ctrl+y"}, "abcabc"},
        {{"ctrl+a", "ctrl+x"}, ""},
        {{"shift+Insert"}, "abcabc"},
        {{"Home", "shift+Right", "shift+Right", "ctrl+Insert", "End", "ctrl+v"}, "abcabcab"},
        {{"Home", "shift+End", "shift+Delete"}, ""},
        {{"ctrl+v"}, "abcabcab"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.keys.back() + " to \"" + step.text + "\"");
        ASSERT_TRUE(s.keys(step.keys));
        ASSERT_TRUE(s.AwaitText(kNameId, step.text));
        EXPECT_EQ(s.ReadText(kNameId), step.text);
    }
    EXPECT_TRUE(s.Follow(kNameId));
}

// The server sets the text while the user's change of the box, which raises no events, still waits in
// the client's batch: the waiting report is dropped, the server's text stays and nothing is told back.
TEST_F(TextBoxOnScreen, TheServersTextDropsATypedChangeThatHasNotGone)
{
    TextBoxSession& s = *s_session;
    ASSERT_TRUE(s.SetText(kQuietId, ""));
    ASSERT_TRUE(s.click(kQuiet));
    // Nothing tells when the box has the focus but its caret: wait until something but the white shows.
    const auto typedShows = [&] { return s.darkInside(kQuiet) > 10; };
    ASSERT_FALSE(typedShows());
    const size_t from = s.session().records().size();
    ASSERT_TRUE(s.display().type("w"));
    ASSERT_TRUE(s.session().ServeUntil(typedShows, 5000)) << "the typed character does not show";
    ASSERT_EQ(hex(s.OfBox(from, kQuietId)), hex({}))
        << "the typed change went before the server set its text (it waits at most a second)";
    const int darkTyped = s.darkInside(kQuiet);
    ASSERT_TRUE(s.SetText(kQuietId, "server"));
    EXPECT_EQ(s.ReadText(kQuietId), "server");
    // A click elsewhere sends what the batch holds.
    ASSERT_TRUE(s.click(kOk));
    ASSERT_TRUE(s.session().AwaitRecord(EventRecord(4, kOkId, ControlEventValues(kOkId))));
    EXPECT_EQ(hex(s.OfBox(from, kQuietId)), hex({}));
    EXPECT_TRUE(s.session().ServeUntil([&] { return s.darkInside(kQuiet) > 2 * darkTyped; }))
        << "the server's text does not show: " << s.darkInside(kQuiet) << " dark pixels, " << darkTyped << " for one letter";
}

// Tab leaves the box for the next control of the tab order and enters no character: the form names
// the new active control, the box loses the focus and the next keys go to the next box; Shift+Tab comes
// back. (The control Tab reaches raises no gotFocus: the form counts itself busy for the whole key
// navigation, inside which the focus moves.)
TEST_F(TextBoxOnScreen, TabMovesTheFocusToTheNextControl)
{
    TextBoxSession& s = *s_session;
    ASSERT_TRUE(s.SetText(kNameId, "abc"));
    ASSERT_TRUE(s.SetText(kCodeId, ""));
    Focus(kName);
    const size_t from = s.session().records().size();
    ASSERT_TRUE(s.keys({"Tab"}));
    ASSERT_TRUE(s.AwaitSince(from, PropertyNoticeRecord(kPropertyActiveControl, kFormId, ObjectReference(kCodeId))));
    ASSERT_TRUE(s.AwaitSince(from, EventRecord(kEventLostFocus, kNameId, ControlEventValues(kNameId))));
    ASSERT_TRUE(s.display().type("z"));
    EXPECT_TRUE(s.AwaitText(kCodeId, "z"));
    EXPECT_EQ(s.Count(from, EventRecord(kEventLostFocus, kNameId, ControlEventValues(kNameId))), 1u);
    EXPECT_EQ(hex(s.OfBox(from, kNameId)), hex({}));
    EXPECT_EQ(s.ReadText(kNameId), "abc");
    const size_t back = s.session().records().size();
    ASSERT_TRUE(s.keys({"shift+Tab"}));
    ASSERT_TRUE(s.AwaitSince(back, PropertyNoticeRecord(kPropertyActiveControl, kFormId, ObjectReference(kNameId))));
    ASSERT_TRUE(s.display().type("d"));
    EXPECT_TRUE(s.AwaitText(kNameId, "abcd"));
    EXPECT_EQ(s.ReadText(kCodeId), "z");
}

// A thousand characters typed fast arrive in order, none lost or doubled: the server rebuilds the text
// from the reports (the difference once the text is long), with one change per key.
TEST_F(TextBoxOnScreen, AThousandCharactersTypedFastArriveInOrder)
{
    TextBoxSession& s = *s_session;
    ASSERT_TRUE(s.SetText(kNameId, ""));
    Focus(kName);
    const std::string typed = typedRun(1000);
    const uint32_t bells = s.bells();
    const size_t from = s.session().records().size();
    bool keyed = false;
    std::thread user([&] { keyed = s.display().type(typed, 2); });
    ::testing::AssertionResult readable = ::testing::AssertionSuccess();
    const auto arrived = s.session().ServeUntil(
        [&] {
            readable = s.Follow(kNameId);
            // A text that has gone astray ends the wait at once.
            return !readable || s.Known(kNameId) == typed || typed.compare(0, s.Known(kNameId).size(), s.Known(kNameId)) != 0;
        },
        120000);
    user.join();
    ASSERT_TRUE(keyed);
    ASSERT_TRUE(readable);
    ASSERT_TRUE(arrived);
    ASSERT_EQ(s.Known(kNameId), typed) << "the first " << s.Known(kNameId).size() << " characters as the server rebuilds them";
    EXPECT_EQ(s.Count(from, EventRecord(kEventChange, kNameId, ControlEventValues(kNameId))), typed.size());
    EXPECT_EQ(s.Count(from, EventRecord(kEventFirstChange, kNameId, ControlEventValues(kNameId))), 1u);
    size_t differences = 0;
    for (const Bytes& r : s.OfBox(from, kNameId))
        differences += r[0] == 15 && (r[1] | r[2] << 8) == 1918;
    EXPECT_GT(differences, 800u) << "the long text is reported by its difference";
    EXPECT_EQ(s.bells(), bells);
    EXPECT_EQ(s.ReadText(kNameId), typed);
}

// A number box with two decimals in a German locale takes the locale's decimal comma and refuses, with
// the bell, a letter and a thousands separator: the number check knows no grouping, and each key is
// checked on the text it would make.
TEST(GermanNumberBox, TakesTheLocalesDecimalCommaAndRefusesLettersAndGrouping)
{
    TextBoxSession s("de_DE.UTF-8");
    if (!s.display().ok()) {
        if (displayExpected())
            FAIL() << "no Xvfb for a display of the test's own";
        GTEST_SKIP() << "no Xvfb";
    }
    TextBoxPart amount;
    amount.dataType = 2;
    amount.decimals = 2;
    amount.maxLength = 12;
    FormSpec form = entryForm();
    form.controls = {textBox(kName, 0, amount, kBoxEvents)};
    ASSERT_TRUE(s.Show(form));
    ASSERT_TRUE(s.click(kName));
    ASSERT_TRUE(s.session().AwaitRecord(EventRecord(kEventGotFocus, kNameId, ControlEventValues(kNameId))));
    const uint32_t bells = s.bells();
    EXPECT_EQ(bells, 0u) << "the bell rang before any key";
    ASSERT_TRUE(s.display().type("1234,5"));
    EXPECT_TRUE(s.AwaitText(kNameId, "1234,5"));
    EXPECT_EQ(s.bells(), bells);
    const struct {
        std::vector<std::string> keys;
        const char* what;
    } refused[] = {{{"Home", "Right", "period"}, "a thousands separator"}, {{"End", "a"}, "a letter"}};
    uint32_t rung = bells;
    for (const auto& r : refused) {
        ASSERT_TRUE(s.keys(r.keys));
        EXPECT_TRUE(s.session().ServeUntil([&] { return s.bells() > rung; }, 5000)) << r.what << ": no bell";
        rung = s.bells();
        EXPECT_EQ(s.ReadText(kNameId), "1234,5") << r.what;
    }
    // A minus in front is allowed.
    ASSERT_TRUE(s.keys({"Home", "minus"}));
    EXPECT_TRUE(s.AwaitText(kNameId, "-1234,5"));
    EXPECT_EQ(s.bells(), bells + 2);
    if (HasFailure()) {
        std::fprintf(stderr, "vornpg's output:%s\n", s.session().output().c_str());
        s.Screenshot("GermanNumberBox");
    }
}


// A box the server skins with a red line border shows that line round it, and its text reaches to within
// the line's one pixel; a box that scrolls sideways with its own bar follows the server's scrollHorzPos:
// the bar's thumb goes from the start of its track to the end, and a position beyond the text's end is
// kept at the end.
TEST(SkinnedAndScrolledBoxes, TheSkinsBorderShowsAndTheBarFollowsTheServersPosition)
{
    TextBoxSession s("en_US.UTF-8");
    if (!s.display().ok()) {
        if (displayExpected())
            FAIL() << "no Xvfb for a display of the test's own";
        GTEST_SKIP() << "no Xvfb";
    }
    constexpr Box kSkinned{kNameId, 20, 20, 220, 30};
    constexpr Box kWide{kCodeId, 20, 80, 220, 44};
    constexpr int32_t kRedRgb = 0xFF0000;
    constexpr int32_t kWhite = 0xFFFFFF;
    // A plain scroll bar's width.
    constexpr int kBarSize = 16;
    TextBoxPart wide;
    wide.scrollBars = 1;
    wide.integralHeight = 0;
    FormSpec form = entryForm();
    form.controls = {textBox(kSkinned, 0, TextBoxPart{}, 0), textBox(kWide, 1, wide, 0)};
    ASSERT_TRUE(s.Show(form));
    FormSession& session = s.session();
    // A text box skin: no frame, border mode 0 (it stands in for any border style of the box), a line
    // border in red (0x0000FF as the server writes colours), default colours, no font, no name, no shape.
    const Bytes skin = {19, 0, 0, 0, 0, 0, 1, 0xFF, 0, 0, 0, 0, 0, 0, 0x80, 0, 0, 0, 0x80, '$', '$', 0};
    ASSERT_TRUE(session.Send(ScriptedPeer::RequestRecord(18, 248, 0, kNameId, Concat({BinaryValue(skin), {0}})), 0));
    const Bytes& reply = session.serving().Last();
    ASSERT_TRUE(reply.size() >= 4 && reply[2] == 0 && reply[3] == 0) << ToHex(reply, 40);
    const Box& b = kSkinned;
    // The top row and the first 16 rows of the left and right columns are the line; the second column is
    // the text's white.
    int red = 0;
    int white = 0;
    EXPECT_TRUE(session.ServeUntil([&] {
        const std::vector<int32_t> p = s.area(b.left, b.top, b.width, 16);
        if (p.size() != size_t(b.width) * 16)
            return false;
        red = 0;
        white = 0;
        for (int x = 0; x < b.width; ++x)
            red += p[size_t(x)] == kRedRgb;
        for (int y = 1; y < 16; ++y) {
            red += (p[size_t(y * b.width)] == kRedRgb) + (p[size_t(y * b.width + b.width - 1)] == kRedRgb);
            white += p[size_t(y * b.width + 2)] == kWhite;
        }
        return red == b.width + 30 && white == 15;
    })) << "the skin's line does not show round the box: " << red << " red, " << white << " white";

    // The bar along the box's foot: its arrows square, the thumb in their face colour, the track between
    // them checkered.
    ASSERT_TRUE(s.SetText(kCodeId, std::string(120, 'W')));
    const int barY = kWide.top + kWide.height - kBarSize / 2;
    const int nearStart = kWide.left + kBarSize + 4;
    const int nearEnd = kWide.left + kWide.width - kBarSize - 5;
    // Where the thumb lies along the row through the bar's middle: at the start, at the end, or elsewhere.
    const auto thumb = [&] {
        const std::vector<int32_t> row = s.area(kWide.left, barY, kWide.width, 1);
        const std::vector<int32_t> arrow = s.area(kWide.left + 2, kWide.top + kWide.height - kBarSize + 2, 1, 1);
        if (row.size() != size_t(kWide.width) || arrow.size() != 1)
            return std::string("nothing read");
        const auto faceAt = [&](int x) { return row[size_t(x)] == arrow[0] && row[size_t(x + 1)] == arrow[0]; };
        const bool start = faceAt(nearStart - kWide.left);
        const bool end = faceAt(nearEnd - kWide.left);
        return std::string(start && !end ? "start" : end && !start ? "end" : "elsewhere");
    };
    EXPECT_TRUE(session.ServeUntil([&] { return thumb() == "start"; })) << "the thumb lies " << thumb();
    ASSERT_TRUE(session.Send(SetPropertyRequest(0, kCodeId, 52, IntegerValue(100000)), 0));
    EXPECT_TRUE(session.ServeUntil([&] { return thumb() == "end"; }))
        << "the thumb did not follow the server's position; it lies " << thumb();
    if (::testing::Test::HasFailure()) {
        std::fprintf(stderr, "vornpg's output:%s\n", session.output().c_str());
        s.Screenshot("SkinnedAndScrolledBoxes");
    }
}

} // namespace
