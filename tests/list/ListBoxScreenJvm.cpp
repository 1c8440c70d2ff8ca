// vornpg's list box on a display of the test's own, filled by the scripted server: its rows on the
// screen, a real click on the third row told to the server as the current item and a click event, the
// navigation keys moving the current item and scrolling, Ctrl and Shift clicks of an extended selection,
// and a typed letter jumping to the next item that starts with it.
#include "FormScreen.h"

#include <algorithm>
#include <cstdlib>

namespace {

using namespace formscreen;

constexpr uint32_t kListId = 7102;
// Lines of 20 pixels (at least the font's height), seven of them inside the 3-D border.
constexpr int kLine = 20;
constexpr int kRows = 7;
constexpr Place kListPlace{20, 20, 200, 4 + kRows * kLine};
constexpr uint16_t kListIndex = 1005;
constexpr uint16_t kTopIndex = 1018;
constexpr uint16_t kItemSelected = 1040;
constexpr uint16_t kEventClick = 4;
constexpr uint16_t kEventScrolled = 27;
constexpr int32_t kWhite = 0xFFFFFF;

FormSpec listForm(uint8_t multiSelect)
{
    FormSpec form = ordersForm();
    ControlSpec list = control(ControlSpec::kListBox, kListId, kListPlace, "", 0,
                               {{84, 1, 2}, {87, 1, 2}, {90, 2, kLine}, {95, 1, 0}, {96, 1, multiSelect},
                                {97, 1, 2}, {98, 1, 1}});
    list.fields.back() = {98, 1, 1};
    list.fields.push_back({28, 4, 1u << kEventClick | 1u << kEventScrolled | 1u << 12 | 1u << 17});
    list.backColor = 0x80000005;
    form.controls = {list};
    return form;
}

class ListBoxOnScreen : public FormOnScreen {
protected:
    void Show(uint8_t multiSelect, const std::vector<std::string>& items)
    {
        ShowOrdersForm(false, listForm(multiSelect));
        if (HasFatalFailure())
            return;
        for (const std::string& item : items) {
            ASSERT_TRUE(m_session->Send(
                ScriptedPeer::RequestRecord(18, 201, 0, kListId, Concat({TextValue(item), {0}})), 0));
            ASSERT_EQ(m_session->serving().Last(), ServerReply(0, 0, {0, 0})) << m_session->serving().Describe();
        }
        // The rows show once the list is painted: text in the first and the last row.
        const int last = std::min(kRows, int(items.size())) - 1;
        ASSERT_TRUE(Shows([&] { return darkIn(0) > 10 && darkIn(last) > 10; })) << "no rows";
    }
    // The pixels of a row's band inside the border.
    std::vector<int32_t> row(int line) const
    {
        return m_display.capture(m_client.x + kListPlace.left + 2, m_client.y + kListPlace.top + 2 + line * kLine,
                                 kListPlace.width - 4 - 20, kLine);
    }
    int darkIn(int line) const
    {
        int n = 0;
        for (int32_t p : row(line))
            n += ((p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF)) < 3 * 0x50;
        return n;
    }
    int whiteIn(int line) const
    {
        const std::vector<int32_t> pixels = row(line);
        return int(std::count(pixels.begin(), pixels.end(), kWhite));
    }
    std::pair<int, int> rowPoint(int line) const
    {
        return {m_client.x + kListPlace.left + 60, m_client.y + kListPlace.top + 2 + line * kLine + kLine / 2};
    }
    bool clickRow(int line, const std::string& modifier = "")
    {
        auto [x, y] = rowPoint(line);
        std::string command = "DISPLAY=" + m_display.name() + " xdotool mousemove " + std::to_string(x + 1) + " " +
                              std::to_string(y) + " mousemove --sync " + std::to_string(x) + " " + std::to_string(y);
        if (!modifier.empty())
            command += " keydown " + modifier;
        command += " click 1";
        if (!modifier.empty())
            command += " keyup " + modifier;
        // Two clicks apart, never one double click.
        command += " sleep 0.6";
        return std::system(command.c_str()) == 0;
    }
    bool noticed(size_t from, uint16_t property, int32_t value) const
    {
        const Bytes expected = PropertyNoticeRecord(property, kListId, IntegerValue(uint32_t(value)));
        const std::vector<Bytes>& records = m_session->records();
        for (size_t i = from; i < records.size(); ++i) {
            if (atDepthOne(records[i]) == expected)
                return true;
        }
        return false;
    }
    ::testing::AssertionResult awaitNotice(size_t from, uint16_t property, int32_t value)
    {
        return Shows([&] { return noticed(from, property, value); });
    }
    void screenshot(const std::string& name) const
    {
        if (m_display.screenshot(name + ".png"))
            std::fprintf(stderr, "screenshot: %s.png\n", name.c_str());
    }
};

std::vector<std::string> rows(int count)
{
    std::vector<std::string> made;
    for (int i = 1; i <= count; ++i)
        made.push_back("Row " + std::to_string(i));
    return made;
}

TEST_F(ListBoxOnScreen, AClickOnTheThirdRowSelectsItAndTheKeysMoveAndScroll)
{
    Show(0, rows(30));
    if (HasFatalFailure())
        return;
    size_t from = m_session->records().size();
    ASSERT_TRUE(clickRow(2));
    ASSERT_TRUE(awaitNotice(from, kListIndex, 3)) << m_session->serving().Describe();
    EXPECT_TRUE(Shows([&] { return countEvents(m_session->records(), from, kEventClick, kListId) == 1; }));
    // The third row is drawn in the highlight colour.
    EXPECT_TRUE(Shows([&] { return whiteIn(2) < kLine * 20 && whiteIn(1) > kLine * 100; }));
    screenshot("ListBoxThirdRowSelected");

    struct Step {
        const char* key;
        int32_t index;
        int32_t top;  // 0: the top stays
        int line;     // the current item's line on the page
    } steps[] = {{"Down", 4, 0, 3}, {"Up", 3, 0, 2}, {"End", 30, 24, 6}, {"Home", 1, 1, 0}, {"Next", 8, 2, 6}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.key);
        from = m_session->records().size();
        ASSERT_TRUE(m_display.key(step.key));
        EXPECT_TRUE(awaitNotice(from, kListIndex, step.index)) << m_session->serving().Describe();
        if (step.top != 0) {
            EXPECT_TRUE(awaitNotice(from, kTopIndex, step.top));
            EXPECT_TRUE(Shows([&] { return countEvents(m_session->records(), from, kEventScrolled, kListId) >= 1; }));
        }
        // Only the current line is highlighted: the line left behind is drawn plain again.
        EXPECT_TRUE(Shows([&] {
            for (int line = 0; line < kRows; ++line) {
                if (line == step.line ? whiteIn(line) >= kLine * 20 : whiteIn(line) <= kLine * 100)
                    return false;
            }
            return true;
        }));
    }
    // After PageDown the current item, row 8, is the last line of the page and highlighted.
    EXPECT_TRUE(Shows([&] { return whiteIn(kRows - 1) < kLine * 20; }));
    screenshot("ListBoxAfterPageDown");
}

TEST_F(ListBoxOnScreen, AnExtendedSelectionTakesShiftAndCtrlClicks)
{
    Show(2, rows(12));
    if (HasFatalFailure())
        return;
    size_t from = m_session->records().size();
    ASSERT_TRUE(clickRow(0));
    ASSERT_TRUE(awaitNotice(from, kItemSelected, 1)) << m_session->serving().Describe();
    from = m_session->records().size();
    ASSERT_TRUE(clickRow(3, "shift"));
    for (int32_t item : {2, 3, 4})
        EXPECT_TRUE(awaitNotice(from, kItemSelected, item)) << item;
    from = m_session->records().size();
    ASSERT_TRUE(clickRow(1, "ctrl"));
    EXPECT_TRUE(awaitNotice(from, kItemSelected, -2));
    // Rows 1, 3 and 4 stay highlighted, row 2 is white again.
    EXPECT_TRUE(Shows([&] {
        return whiteIn(0) < kLine * 20 && whiteIn(1) > kLine * 100 && whiteIn(2) < kLine * 20 &&
               whiteIn(3) < kLine * 20 && whiteIn(4) > kLine * 100;
    }));
    screenshot("ListBoxExtendedSelection");
}

TEST_F(ListBoxOnScreen, ATypedLetterJumpsToTheNextItemStartingWithIt)
{
    Show(0, {"apple", "banana", "cherry", "blueberry", "cranberry"});
    if (HasFatalFailure())
        return;
    size_t from = m_session->records().size();
    ASSERT_TRUE(clickRow(0));
    ASSERT_TRUE(awaitNotice(from, kListIndex, 1));
    from = m_session->records().size();
    ASSERT_TRUE(m_display.type("c"));
    EXPECT_TRUE(awaitNotice(from, kListIndex, 3)) << m_session->serving().Describe();
    // A second "c" after a pause moves on to the next item starting with it.
    m_session->ServeUntil([] { return false; }, 700);
    from = m_session->records().size();
    ASSERT_TRUE(m_display.type("c"));
    EXPECT_TRUE(awaitNotice(from, kListIndex, 5)) << m_session->serving().Describe();
    screenshot("ListBoxTypeAhead");
}

} // namespace
