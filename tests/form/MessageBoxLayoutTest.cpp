// The message box's arithmetic without a display: the buttons of each type with the ones Enter and Esc
// press, and how the box is fitted round its text, its caption and the work area.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "form/MessageBoxLayout.h"

namespace {

struct ButtonCase {
    uint32_t flags;
    std::vector<std::string> captions;  // by the built-in table; "#11" and "#12" the two message texts
    std::vector<int32_t> results;
    int cancel;  // -1 none
    uint32_t defaultIndex;
};

std::string captionOf(uint32_t index)
{
    if (index == MSGBOX_CAPTION_GIVE_UP || index == MSGBOX_CAPTION_DETAILS)
        return "#" + std::to_string(index);
    return GetBuiltInButtonCaption(index);
}

TEST(MessageBoxButtons, EachTypeHasItsButtonsResultsAndTheButtonsEnterAndEscPress)
{
    const ButtonCase cases[] = {
        {0, {"OK"}, {1}, 0, 0},
        {1, {"OK", "Cancel"}, {1, 2}, 1, 0},
        {2, {"&Abort", "&Retry", "&Ignore"}, {3, 4, 5}, -1, 0},
        {3, {"&Yes", "&No", "Cancel"}, {6, 7, 2}, 2, 0},
        {4, {"&Yes", "&No"}, {6, 7}, -1, 0},
        {5, {"&Retry", "Cancel"}, {4, 2}, 1, 0},
        {6, {"Cancel", "&Try Again", "&Continue"}, {2, 10, 11}, 0, 0},
        {13, {"#11", "&Retry", "#12"}, {3, 4, 20}, -1, 0},
        {14, {"#11", "&Retry"}, {3, 4}, -1, 0},
        {15, {"#11", "#12"}, {3, 20}, -1, 0},
        // The default bits name the second or third button; Esc still presses the cancel button.
        {0x103, {"&Yes", "&No", "Cancel"}, {6, 7, 2}, 2, 1},
        {0x203, {"&Yes", "&No", "Cancel"}, {6, 7, 2}, 2, 2},
        // Icon bits change nothing of the buttons; a default beyond the row falls back to the first.
        {0x34, {"&Yes", "&No"}, {6, 7}, -1, 0},
        {0x200, {"OK"}, {1}, 0, 0},
        // A type without a set of its own shows a single OK.
        {9, {"OK"}, {1}, 0, 0},
    };
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE("flags 0x" + std::to_string(c.flags));
        const MessageBoxButtonSet set = GetMessageBoxButtons(c.flags);
        ASSERT_EQ(set.count, c.captions.size());
        int cancel = -1;
        for (uint32_t i = 0; i < set.count; ++i) {
            EXPECT_EQ(captionOf(set.buttons[i].captionIndex), c.captions[i]);
            EXPECT_EQ(set.buttons[i].result, c.results[i]);
            if (set.buttons[i].cancel) {
                EXPECT_EQ(cancel, -1) << "two cancel buttons";
                cancel = static_cast<int>(i);
            }
        }
        EXPECT_EQ(cancel, c.cancel);
        EXPECT_EQ(set.defaultIndex, c.defaultIndex);
    }
}

// A 1280 x 1024 screen with a task bar: the work area is 1280 x 994, the first window 853 wide.
MessageBoxMetrics screenMetrics(uint32_t buttons)
{
    MessageBoxMetrics m;
    m.workArea = Rect{0, 0, 1280, 994};
    m.firstWindowWidth = 1280 * 2 / 3;
    m.frameWidth = 8;
    m.frameHeight = 30;
    m.clientTop = 26;
    m.scrollBarWidth = 16;
    m.buttonCount = buttons;
    return m;
}

TEST(MessageBoxLayout, ButtonsAndTextPlacesFollowTheIconAndTheKindOfApplication)
{
    struct {
        bool compact;
        int32_t icon;
        uint32_t buttons;
        int32_t width, height, textLeft, textTop, iconRoom, rowWidth, minimumLabel;
    } cases[] = {
        {false, 0, 1, 80, 25, 10, 15, 0, 90, 100},
        {false, 32, 3, 80, 25, 67, 15, 57, 270, 223},
        {true, 0, 2, 60, 20, 10, 10, 0, 140, 150},
    };
    for (const auto& c : cases) {
        MessageBoxMetrics m = screenMetrics(c.buttons);
        m.compact = c.compact;
        m.iconWidth = c.icon;
        const MessageBoxPlacement p = PlaceMessageBox(m);
        EXPECT_EQ(p.buttonWidth, c.width);
        EXPECT_EQ(p.buttonHeight, c.height);
        EXPECT_EQ(p.textLeft, c.textLeft);
        EXPECT_EQ(p.textTop, c.textTop);
        EXPECT_EQ(p.iconRoom, c.iconRoom);
        EXPECT_EQ(p.rowWidth, c.rowWidth);
        EXPECT_EQ(p.minimumLabelWidth, c.minimumLabel);
    }
}

TEST(MessageBoxLayout, TheBoxIsAsWideAsItsTextButtonsOrCaptionButTheCaptionOnlyUpToTheRoomBesideTheText)
{
    struct {
        const char* what;
        int32_t caption;
        int32_t labelRight;
        uint32_t buttons;
        int32_t clientWidth;
        int32_t firstButtonLeft;
    } cases[] = {
        {"a short text and one button: the button row", 20, 60, 1, 90, 5},
        {"a wide text", 20, 400, 2, 410, 120},
        {"three buttons wider than the text", 20, 100, 3, 270, 5},
        {"a caption wider than text and buttons", 500, 100, 1, 510, 215},
        // 853 - 10 - 20: the caption is cut to the room beside the text.
        {"a very long caption", 5000, 100, 1, 823, 371},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MessageBoxMetrics m = screenMetrics(c.buttons);
        m.captionWidth = c.caption;
        const MessageBoxPlacement p = PlaceMessageBox(m);
        const MessageBoxLayout l = LayoutMessageBox(m, p, c.labelRight, 40);
        EXPECT_EQ(l.clientWidth, c.clientWidth);
        EXPECT_EQ(l.firstButtonLeft, c.firstButtonLeft);
        EXPECT_FALSE(l.scrolls);
        // The buttons sit 18 below the text and the box ends 10 below them.
        EXPECT_EQ(l.buttonsTop, 15 + 40 + 18);
        EXPECT_EQ(l.clientHeight, l.buttonsTop + 25 + 10);
        EXPECT_EQ(l.panelHeight, l.buttonsTop - 3);
    }
}

TEST(MessageBoxLayout, ATextTooTallForTheWorkAreaScrollsWhileTheButtonsStayAtTheBottomOfAFullHeightBox)
{
    MessageBoxMetrics m = screenMetrics(2);
    const MessageBoxPlacement p = PlaceMessageBox(m);
    // The last height that fits: 15 + h + 18 + 25 + 10 stays below 994 - 26.
    EXPECT_FALSE(LayoutMessageBox(m, p, 300, 899).scrolls);
    const MessageBoxLayout tall = LayoutMessageBox(m, p, 300, 900);
    ASSERT_TRUE(tall.scrolls);
    // 994 - 30 - 25 - 10: the window is exactly as tall as the work area.
    EXPECT_EQ(tall.buttonsTop, 929);
    EXPECT_EQ(tall.clientHeight + m.frameHeight, 994);
    EXPECT_EQ(tall.panelHeight, 926);
    EXPECT_EQ(tall.scrollMaximum, 900 - 929 + 30);
    // The box grows by the scroll bar when the screen has room for it.
    EXPECT_EQ(tall.clientWidth, 310 + 16);
    EXPECT_EQ(tall.labelNarrowing, 0);

    // A box already as wide as the work area narrows its text instead.
    m.captionWidth = 0;
    m.workArea.right = 1100;
    const MessageBoxLayout wide = LayoutMessageBox(m, p, 1080, 3000);
    ASSERT_TRUE(wide.scrolls);
    EXPECT_EQ(wide.clientWidth, 1090);
    EXPECT_EQ(wide.labelNarrowing, 16);
    EXPECT_EQ(wide.scrollMaximum, 3000 - wide.buttonsTop + 30);
}

} // namespace

TEST(MessageBoxCaptions, TheServersTableReplacesOnlyTheCaptionsItHasATextFor)
{
    const auto merged = [](const char* const (&server)[MSGBOX_SERVER_CAPTION_COUNT]) {
        std::string captions[MSGBOX_CAPTION_COUNT];
        for (uint32_t i = 0; i < MSGBOX_CAPTION_COUNT; ++i)
            captions[i] = GetBuiltInButtonCaption(i);
        captions[MSGBOX_CAPTION_GIVE_UP] = "Give up";
        MergeServerButtonCaptions(captions, server);
        return std::vector<std::string>(std::begin(captions), std::end(captions));
    };
    const char* const none[MSGBOX_SERVER_CAPTION_COUNT] = {};
    EXPECT_EQ(merged(none), (std::vector<std::string>{"OK", "Cancel", "&Abort", "&Retry", "&Ignore", "&Yes", "&No", "",
                                                      "", "&Try Again", "&Continue", "Give up", ""}));
    const char* const german[MSGBOX_SERVER_CAPTION_COUNT] = {"OK",  "Abbrechen", nullptr, "", "&Ignorieren", "&Ja",
                                                             "&Nein", "", "Hilfe", "&Wiederholen", "&Weiter"};
    EXPECT_EQ(merged(german),
              (std::vector<std::string>{"OK", "Abbrechen", "&Abort", "&Retry", "&Ignorieren", "&Ja", "&Nein", "",
                                        "Hilfe", "&Wiederholen", "&Weiter", "Give up", ""}));
}
