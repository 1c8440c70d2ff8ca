// vornpg's combo box on a display of the test's own, filled by the scripted server: a real click on the
// drop button drops the list below it, a click on an item picks it, closes the list and shows the item in
// the field, with the server told the current item, click and closeup; Alt+Down drops it again and
// Escape closes it.
#include "FormScreen.h"

#include <algorithm>

namespace {

using namespace formscreen;

constexpr uint32_t kComboId = 7202;
constexpr Place kComboPlace{20, 20, 160, 24};
constexpr uint16_t kListIndex = 1005;
constexpr uint16_t kEventClick = 4;
constexpr uint16_t kEventCloseup = 5;
constexpr uint16_t kEventDropDown = 10;
constexpr int32_t kWhite = 0xFFFFFF;
// The drop button is a scroll bar wide at the right inside the 3-D border.
constexpr int kButtonInset = 10;

FormSpec comboForm()
{
    FormSpec form = ordersForm();
    ControlSpec combo = control(ControlSpec::kComboBox, kComboId, kComboPlace, "", 0,
                                {{84, 1, 2}, {87, 1, 2}, {99, 1, 2}});
    combo.fields.push_back({28, 4, 1u << kEventClick | 1u << kEventCloseup | 1u << kEventDropDown});
    combo.backColor = 0x80000005;
    form.controls = {combo};
    return form;
}

class ComboBoxOnScreen : public FormOnScreen {
protected:
    void Show(const std::vector<std::string>& items)
    {
        ShowOrdersForm(false, comboForm());
        if (HasFatalFailure())
            return;
        for (const std::string& item : items) {
            ASSERT_TRUE(m_session->Send(
                ScriptedPeer::RequestRecord(18, 201, 0, kComboId, Concat({TextValue(item), {0}})), 0));
            ASSERT_EQ(m_session->serving().Last(), ServerReply(0, 0, {0, 0})) << m_session->serving().Describe();
        }
    }
    // The band below the combo box where the dropped list lies.
    int whiteBelow() const
    {
        const std::vector<int32_t> pixels =
            m_display.capture(m_client.x + kComboPlace.left + 4, m_client.y + kComboPlace.top + 30,
                              kComboPlace.width - 8, 30);
        return int(std::count(pixels.begin(), pixels.end(), kWhite));
    }
    // White pixels inside the field: the text of the current item on the focused field's highlight.
    int whiteInField() const
    {
        const std::vector<int32_t> pixels = m_display.capture(
            m_client.x + kComboPlace.left + 4, m_client.y + kComboPlace.top + 4, kComboPlace.width - 30, 12);
        return int(std::count(pixels.begin(), pixels.end(), kWhite));
    }
    bool dropped() const { return whiteBelow() > 1500; }
    bool noticed(size_t from, uint16_t property, int32_t value) const
    {
        const Bytes expected = PropertyNoticeRecord(property, kComboId, IntegerValue(uint32_t(value)));
        const std::vector<Bytes>& records = m_session->records();
        for (size_t i = from; i < records.size(); ++i) {
            if (atDepthOne(records[i]) == expected)
                return true;
        }
        return false;
    }
    int events(size_t from, uint16_t event) const { return countEvents(m_session->records(), from, event, kComboId); }
    void screenshot(const std::string& name) const
    {
        if (m_display.screenshot(name + ".png"))
            std::fprintf(stderr, "screenshot: %s.png\n", name.c_str());
    }
};

TEST_F(ComboBoxOnScreen, TheButtonDropsTheListAndAClickPicksAnItem)
{
    Show({"Apple", "Banana", "Cherry"});
    if (HasFatalFailure())
        return;
    EXPECT_FALSE(dropped());
    // The focused field is highlighted and empty.
    EXPECT_TRUE(Shows([&] { return whiteInField() < 5; }));
    size_t from = m_session->records().size();
    const int buttonX = m_client.x + kComboPlace.left + kComboPlace.width - kButtonInset;
    const int buttonY = m_client.y + kComboPlace.top + kComboPlace.height / 2;
    ASSERT_TRUE(m_display.click(buttonX, buttonY));
    ASSERT_TRUE(Shows([&] { return dropped(); })) << m_session->serving().Describe();
    EXPECT_TRUE(Shows([&] { return events(from, kEventDropDown) == 1; }));
    screenshot("ComboBoxDropped");

    // The first row of the list, just below the combo box.
    from = m_session->records().size();
    ASSERT_TRUE(m_display.click(m_client.x + kComboPlace.left + 40, m_client.y + kComboPlace.top + 30));
    EXPECT_TRUE(Shows([&] { return noticed(from, kListIndex, 1); })) << m_session->serving().Describe();
    EXPECT_TRUE(Shows([&] { return events(from, kEventClick) == 1 && events(from, kEventCloseup) == 1; }));
    EXPECT_TRUE(Shows([&] { return !dropped(); }));
    // The field shows the item picked.
    EXPECT_TRUE(Shows([&] { return whiteInField() > 20; }));
    screenshot("ComboBoxPicked");

    from = m_session->records().size();
    ASSERT_TRUE(m_display.key("alt+Down"));
    EXPECT_TRUE(Shows([&] { return dropped(); }));
    EXPECT_TRUE(Shows([&] { return events(from, kEventDropDown) == 1; }));
    ASSERT_TRUE(m_display.key("Escape"));
    EXPECT_TRUE(Shows([&] { return !dropped(); }));
    EXPECT_TRUE(Shows([&] { return events(from, kEventCloseup) == 1; }));
    screenshot("ComboBoxClosedByEscape");
}

} // namespace
