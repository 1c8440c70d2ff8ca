#pragma once
// The screen's answers in the Windows vocabulary: the monitors and their work areas, the frame a window
// style adds, the keys of the last input event, the locking keys and the clipboard.
#include <cstdint>

#include "general/Rect.h"

constexpr uint32_t MAX_MONITORS = 9;

// Reads the monitor tables from the Java runtime; answers the count (1 when only one exists).
uint32_t RefreshMonitorRects();
// The count without touching the tables.
uint32_t GetMonitorCount();
// The monitor whose bounds overlap the rectangle most (the primary without any overlap); its bounds.
uint32_t GetScreenRect(const Rect& rect, Rect& out);
// The first monitor holding the point, else the primary; its bounds.
uint32_t GetMonitorRectAtPoint(int32_t x, int32_t y, Rect& out);
void GetPrimaryWorkArea(Rect& out);
// The work area of a monitor by its index (the primary's for an index beyond the count).
void GetWorkAreaRect(uint32_t monitor, Rect& out);
// Reads the screen's resolution from the Java runtime again (start-up and display changes).
void RefreshScreenResolution();
// The colour of disabled text: the setting "disabledTextColor" of section "Vorn" when it is not 0, else
// the system colour of grey text. The setting is read once.
bool HasDisabledTextColor();
uint32_t GetDisabledTextColor();
// Forgets the setting so that the next question reads it again (the tests).
void ResetDisabledTextColor();
// Grows a client rectangle by the caption, menu bar and frame that a style adds.
void AdjustRectForStyle(Rect& rect, uint32_t style, bool hasMenu, uint32_t exStyle);
// 1 when the key (16 Shift, 17 Ctrl, 18 Alt, 1, 2, 4 the buttons) was down at the last input event.
int32_t GetKeyStateFlag(uint32_t virtualKey);
bool GetLockingKeyState(int32_t virtualKey);
// Whether the text went onto the clipboard of the calling thread's application.
bool CopyStringToClipboard(const char* text);
// The clipboard's text on the private heap (the caller frees it), or null.
char* CopyStringFromClipboard();
