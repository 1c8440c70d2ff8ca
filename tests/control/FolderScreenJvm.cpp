// vornpg's folder on a display of the test's own, driven by the scripted server: three sheets, each with a
// button of its own, turned by a click on a tab, by Ctrl+Tab and by Ctrl+PageDown; only the current
// sheet's button shows, and the server hears of every change.
#include "SessionScreenTest.h"

#include <functional>
#include <string>

namespace {

constexpr uint32_t kFormId = 7601;
constexpr uint32_t kFolderId = 7602;
constexpr uint32_t kSheetIds[] = {7603, 7604, 7605};
constexpr uint32_t kButtonIds[] = {7606, 7607, 7608};
constexpr int16_t kClientWidth = 400;
constexpr int16_t kClientHeight = 260;
constexpr uint32_t kBackColor = 0x00D09060;
constexpr int32_t kBackRgb = 0x6090D0;
constexpr uint16_t kEventSheetChg = 31;
constexpr uint16_t kPropertyTopSheet = 602;
constexpr int16_t kFolderLeft = 20, kFolderTop = 20, kFolderWidth = 360, kFolderHeight = 220;
// Each sheet's button lies at a place of its own, so that the screen tells which one shows.
constexpr int16_t kButtonLeft = 20, kButtonWidth = 100, kButtonHeight = 30;
constexpr int16_t kButtonTops[] = {20, 70, 120};

ControlSpec control(uint8_t type, uint32_t id, int16_t left, int16_t top, int16_t width, int16_t height,
                    const std::string& caption)
{
    ControlSpec c;
    c.type = type;
    c.objectId = id;
    c.left = left;
    c.top = top;
    c.width = width;
    c.height = height;
    c.backColor = 0x8000000F;
    c.caption = caption;
    c.flags |= ControlSpec::kTabStop;
    return c;
}

class FolderOnScreen : public SessionScreenTest {
protected:
    FolderOnScreen() : SessionScreenTest("", true) {}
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
        form.caption = "Folder";
        form.eventMask = 0;
        form.eventMaskHigh = 0;
        ControlSpec folder =
            control(ControlSpec::kFolder, kFolderId, kFolderLeft, kFolderTop, kFolderWidth, kFolderHeight, "");
        folder.fields = {{28, 4, 1u << kEventSheetChg}, {90, 4, 0x8000000F}, {94, 4, 0x8000000F}};
        form.controls.push_back(folder);
        const char* captions[] = {"General", "Address", "Notes"};
        for (int i = 0; i < 3; ++i) {
            ControlSpec sheet = control(ControlSpec::kSheet, kSheetIds[i], 0, 0, 100, 100, captions[i]);
            sheet.flags |= ControlSpec::kParentByIndex;
            sheet.tabIndex = i + 1;
            sheet.fields = {{36, 4, 0}};
            form.controls.push_back(sheet);
        }
        const char* buttons[] = {"First", "Second", "Third"};
        for (int i = 0; i < 3; ++i) {
            ControlSpec button = control(ControlSpec::kButton, kButtonIds[i], kButtonLeft, kButtonTops[i], kButtonWidth,
                                         kButtonHeight, buttons[i]);
            button.flags |= ControlSpec::kParentByIndex;
            button.tabIndex = 4 + i;
            button.fields = {{36, 4, static_cast<uint32_t>(1 + i)}};
            form.controls.push_back(button);
        }
        ShowForm(form, kBackRgb);
        if (HasFatalFailure())
            return;
        ClientServing& serving = m_session->serving();
        std::array<int16_t, 8> sheet{};
        ASSERT_TRUE(m_session->ServeUntil([&] { return FindGeometryNotice(serving.Records(), kSheetIds[0], &sheet); }))
            << serving.Describe();
        m_sheetX = sheet[2];
        m_sheetY = sheet[3];
    }
    // Whether sheet i's button shows: its caption's letters are dark. The sheets lie below the strip of
    // tabs, whose height follows the font; the sheet's place comes from the client's geometry notice.
    bool buttonShows(int i) const
    {
        int n = 0;
        for (int32_t p : m_display.capture(m_clientX + kFolderLeft + m_sheetX + kButtonLeft + 5,
                                           m_clientY + kFolderTop + m_sheetY + kButtonTops[i] + 5, kButtonWidth - 10,
                                           kButtonHeight - 10))
            n += IsDark(p);
        return n > 10;
    }
    bool onlyButton(int shown) const
    {
        for (int i = 0; i < 3; ++i) {
            if (buttonShows(i) != (i == shown))
                return false;
        }
        return true;
    }
    bool xdotool(const std::string& arguments) const
    {
        return std::system(("DISPLAY=" + m_display.name() + " xdotool " + arguments).c_str()) == 0;
    }
    bool click(int x, int y) const
    {
        return xdotool("mousemove --sync " + std::to_string(m_clientX + x) + " " + std::to_string(m_clientY + y) +
                       " click 1");
    }
    bool sentSince(size_t from, const std::function<bool(const Bytes&)>& match) const
    {
        for (size_t i = from; i < m_session->records().size(); ++i)
            if (match(m_session->records()[i]))
                return true;
        return false;
    }
    // Waits until the server has heard that the sheet is on top and the screen shows its button.
    void expectTurnedTo(size_t from, int sheet, const char* how)
    {
        SCOPED_TRACE(how);
        EXPECT_TRUE(m_session->ServeUntil([&] {
            return sentSince(from, [&](const Bytes& r) { return IsNoticeOf(r, kPropertyTopSheet, kFolderId); });
        })) << "no topSheet notice";
        EXPECT_TRUE(m_session->ServeUntil([&] {
            return sentSince(from, [](const Bytes& r) { return IsEventOf(r, kEventSheetChg, kFolderId); });
        })) << "no sheetChg";
        EXPECT_TRUE(m_session->ServeUntil([&] { return onlyButton(sheet); })) << "the screen does not show sheet " << sheet;
    }

    int m_sheetX = 0;
    int m_sheetY = 0;
};

TEST_F(FolderOnScreen, PagesTurnByClickCtrlTabAndCtrlPageDown)
{
    ASSERT_TRUE(m_session->ServeUntil([&] { return onlyButton(0); })) << "the first sheet alone does not show";

    size_t from = m_session->records().size();
    // The middle tab of three that share the strip's width.
    ASSERT_TRUE(click(kFolderLeft + kFolderWidth / 2, kFolderTop + 8));
    expectTurnedTo(from, 1, "a click on the second tab");

    from = m_session->records().size();
    ASSERT_TRUE(xdotool("key ctrl+Tab"));
    expectTurnedTo(from, 2, "Ctrl+Tab");

    from = m_session->records().size();
    ASSERT_TRUE(xdotool("key ctrl+Next"));
    expectTurnedTo(from, 0, "Ctrl+PageDown past the last sheet");
}

} // namespace
