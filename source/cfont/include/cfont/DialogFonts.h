#pragma once
// The standard fonts of the client's dialogs, made once each and kept for the process.
#include <cstdint>

class CFont;

constexpr int32_t DIALOG_FONT_CAPTION = 1;
constexpr int32_t DIALOG_FONT_MENU = 2;
constexpr int32_t DIALOG_FONT_STATUS = 3;
constexpr int32_t DIALOG_FONT_MESSAGE_BOX = 4;

// The standard font with the index as the Java side describes it, else "Dialog" 12; none only when no
// font can be made. The cache keeps the use; callers take one of their own when they hold the font.
CFont* GetDialogFont(int32_t index);
// Forgets the kept fonts when the font table is cleared.
void ForgetDialogFonts();
