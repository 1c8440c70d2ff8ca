// The message box's buttons per type and the fitting of the box round its text.
#include "form/MessageBoxLayout.h"

#include <algorithm>

namespace {

// Holds the button sets and the arithmetic of the message box, without touching any window.
// GetMessageBoxButtons picks a row by type, and the caption functions supply the texts its indexes
// refer to. The fitting takes two steps because the label has to be made in between:
// PlaceMessageBox says where the text starts and how narrow it may be, then LayoutMessageBox takes
// the measured label and settles the box, its buttons and any scrolling.
constexpr const char* kBuiltInCaptions[MSGBOX_CAPTION_COUNT] = {
    "OK", "Cancel", "&Abort", "&Retry", "&Ignore", "&Yes", "&No", "", "", "&Try Again", "&Continue", "", "",
};

// These are positions in kBuiltInCaptions, so moving a caption there means changing its number
// here.
constexpr uint32_t kOk = 0, kCancel = 1, kAbort = 2, kRetry = 3, kIgnore = 4, kYes = 5, kNo = 6, kTryAgain = 9,
                   kContinue = 10;

// Only the first count entries are meant to be read; the rest of a shorter row is zero-filled and
// would pass for an OK button with result 0.
struct ButtonRow {
    uint32_t count;
    MessageBoxButton buttons[3];
};

// By type 0 to 15; the types without a set of their own show type 0's.
constexpr ButtonRow kRows[16] = {
    {1, {{kOk, 1, true}}},
    {2, {{kOk, 1, false}, {kCancel, 2, true}}},
    {3, {{kAbort, 3, false}, {kRetry, 4, false}, {kIgnore, 5, false}}},
    {3, {{kYes, 6, false}, {kNo, 7, false}, {kCancel, 2, true}}},
    {2, {{kYes, 6, false}, {kNo, 7, false}}},
    {2, {{kRetry, 4, false}, {kCancel, 2, true}}},
    {3, {{kCancel, 2, true}, {kTryAgain, 10, false}, {kContinue, 11, false}}},
    {1, {{kOk, 1, true}}},
    {1, {{kOk, 1, true}}},
    {1, {{kOk, 1, true}}},
    {1, {{kOk, 1, true}}},
    {1, {{kOk, 1, true}}},
    {1, {{kOk, 1, true}}},
    {3, {{MSGBOX_CAPTION_GIVE_UP, 3, false}, {kRetry, 4, false}, {MSGBOX_CAPTION_DETAILS, 20, false}}},
    {2, {{MSGBOX_CAPTION_GIVE_UP, 3, false}, {kRetry, 4, false}}},
    {2, {{MSGBOX_CAPTION_GIVE_UP, 3, false}, {MSGBOX_CAPTION_DETAILS, 20, false}}},
};

} // namespace

MessageBoxButtonSet GetMessageBoxButtons(uint32_t typeFlags)
{
    const ButtonRow& row = kRows[typeFlags & 0xF];
    MessageBoxButtonSet set{};
    set.count = row.count;
    for (uint32_t i = 0; i < row.count; ++i)
        set.buttons[i] = row.buttons[i];
    // Type 0x103 gives Yes, No, Cancel with No as the default. Type 0x303 asks for a fourth button
    // that the row lacks, so the first one is the default.
    const uint32_t asked = (typeFlags >> 8) & 0xF;
    set.defaultIndex = asked < row.count ? asked : 0;
    return set;
}

const char* GetBuiltInButtonCaption(uint32_t index)
{
    return index < MSGBOX_CAPTION_COUNT ? kBuiltInCaptions[index] : "";
}

void MergeServerButtonCaptions(std::string (&captions)[MSGBOX_CAPTION_COUNT],
                               const char* const (&server)[MSGBOX_SERVER_CAPTION_COUNT])
{
    for (uint32_t i = 0; i < MSGBOX_SERVER_CAPTION_COUNT; ++i) {
        // A null or empty server caption keeps the built-in one. Both arrays share the same index
        // order.
        if (server[i] && *server[i])
            captions[i] = server[i];
    }
}

MessageBoxPlacement PlaceMessageBox(const MessageBoxMetrics& metrics)
{
    MessageBoxPlacement place;
    place.buttonWidth = metrics.compact ? 60 : 80;
    place.buttonHeight = metrics.compact ? 20 : 25;
    if (metrics.iconWidth > 0) {
        // An icon 32 wide gives an icon room of 57 and starts the text at 67.
        place.iconRoom = metrics.iconWidth + 25;
        place.textLeft = metrics.iconWidth + 35;
    } else {
        place.textLeft = 10;
    }
    place.textTop = metrics.compact ? 10 : 15;
    // Each button counts with a gap of 10 after it, so three buttons of 80 make 270, the last gap
    // included.
    place.rowWidth = (place.buttonWidth + 10) * static_cast<int32_t>(metrics.buttonCount);
    place.minimumLabelWidth = place.rowWidth - place.iconRoom + 10;
    return place;
}

MessageBoxLayout LayoutMessageBox(const MessageBoxMetrics& metrics, const MessageBoxPlacement& place,
                                  int32_t labelRight, int32_t labelHeight)
{
    MessageBoxLayout layout;
    // A long caption widens the box, but only up to what the first window leaves beside the text.
    const int32_t captionNeed = metrics.captionWidth + 10;
    const int32_t room = metrics.firstWindowWidth - place.textLeft - 20;
    // The text and the button row set the least width. A caption can raise it no further than
    // room: with a first window of 1280 and text at 67 that is 1193, even for a caption of 1500.
    layout.clientWidth = std::max(std::min(captionNeed, room), std::max(labelRight + 10, place.rowWidth));

    int32_t buttonsTop = place.textTop + labelHeight + 18;
    const int32_t workHeight = metrics.workArea.bottom - metrics.workArea.top;
    const int32_t workWidth = metrics.workArea.right - metrics.workArea.left;
    if (buttonsTop + place.buttonHeight + 10 >= workHeight - metrics.clientTop) {
        // Too tall: the text scrolls in its panel and the buttons stay at the bottom of a box as tall as
        // the work area.
        layout.scrolls = true;
        const int32_t windowWidth = layout.clientWidth + metrics.frameWidth;
        // The bar gets extra width where the work area has it; otherwise the box keeps its width
        // and the label shrinks by the bar.
        if (windowWidth + metrics.scrollBarWidth <= workWidth)
            layout.clientWidth += metrics.scrollBarWidth;
        else
            layout.labelNarrowing = metrics.scrollBarWidth;
        // Worked back from the work area: height 1040, frame 39 and button 25 put the buttons at
        // 966. A label 1500 high then scrolls up to 1500 - 966 + 30 = 564.
        buttonsTop = workHeight - metrics.frameHeight - place.buttonHeight - 10;
        layout.scrollMaximum = labelHeight - buttonsTop + 30;
    }
    layout.buttonsTop = buttonsTop;
    // The 10 gives back the gap after the last button. A client width of 300 with a row of 270
    // starts at 20 and ends at 280, leaving 20 on both sides.
    layout.firstButtonLeft = (layout.clientWidth - place.rowWidth + 10) / 2;
    layout.panelHeight = buttonsTop - 3;
    layout.clientHeight = buttonsTop + place.buttonHeight + 10;
    return layout;
}
