#pragma once
// The arithmetic of the client's message box: which buttons a box type has, which of them Enter and Esc
// press, and where the text, the panel and the buttons go. The box itself is built in MessageBox.cpp.
#include <cstdint>
#include <string>

#include "general/Rect.h"

// The captions of the buttons, by their index in the caption table.
constexpr uint32_t MSGBOX_CAPTION_COUNT = 13;
constexpr uint32_t MSGBOX_CAPTION_GIVE_UP = 11;  // message 14601
constexpr uint32_t MSGBOX_CAPTION_DETAILS = 12;  // message 14602

struct MessageBoxButton {
    uint32_t captionIndex;
    int32_t result;
    bool cancel;
};

struct MessageBoxButtonSet {
    uint32_t count;
    MessageBoxButton buttons[3];
    // The button that Enter presses (the type flags' default bits; the first when they name none).
    uint32_t defaultIndex;
};

// The buttons of the type flags (bits 0-3 the set, 8-11 the default button). The types that have no
// set of their own (7 to 12) show the single OK of type 0.
MessageBoxButtonSet GetMessageBoxButtons(uint32_t typeFlags);
// The built-in caption of a table entry ("" for 7 and 8, and beyond the table).
const char* GetBuiltInButtonCaption(uint32_t index);
// The entries the server's caption table can replace.
constexpr uint32_t MSGBOX_SERVER_CAPTION_COUNT = 11;
// Each entry of the server's table (none: no table) that holds a text replaces the caption of its index.
void MergeServerButtonCaptions(std::string (&captions)[MSGBOX_CAPTION_COUNT],
                               const char* const (&server)[MSGBOX_SERVER_CAPTION_COUNT]);

struct MessageBoxMetrics {
    bool compact = false;
    Rect workArea{0, 0, 0, 0};
    int32_t firstWindowWidth = 0;  // the box's window before it is fitted
    int32_t frameWidth = 0;        // window width less client width
    int32_t frameHeight = 0;       // window height less client height
    int32_t clientTop = 0;         // the client area's top inside the window
    int32_t iconWidth = 0;         // 0 without an icon
    int32_t captionWidth = 0;      // the caption's text width (plus a frame skin's extra)
    int32_t scrollBarWidth = 0;
    uint32_t buttonCount = 1;
};

struct MessageBoxPlacement {
    int32_t buttonWidth = 0;
    int32_t buttonHeight = 0;
    int32_t textLeft = 0;
    int32_t textTop = 0;
    int32_t iconRoom = 0;
    int32_t rowWidth = 0;  // the buttons with their gaps, one gap more
    // The narrowest the text's label may be so that the buttons fit under the box.
    int32_t minimumLabelWidth = 0;
};

struct MessageBoxLayout {
    int32_t clientWidth = 0;
    int32_t clientHeight = 0;
    int32_t buttonsTop = 0;
    int32_t firstButtonLeft = 0;
    int32_t panelHeight = 0;
    // Too tall for the work area: the panel scrolls up to scrollMaximum (else 0).
    bool scrolls = false;
    int32_t scrollMaximum = 0;
    // The label narrowed by a scroll bar's width because the box could not grow.
    int32_t labelNarrowing = 0;
};

// The sizes and places that do not depend on the text.
MessageBoxPlacement PlaceMessageBox(const MessageBoxMetrics& metrics);
// The box fitted round its label (its right edge and height once sized to the text).
MessageBoxLayout LayoutMessageBox(const MessageBoxMetrics& metrics, const MessageBoxPlacement& place,
                                  int32_t labelRight, int32_t labelHeight);
