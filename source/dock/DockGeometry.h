#pragma once
// Rectangles of windows in screen coordinates, in which a dock's drag works: the mouse, the outline and
// the places a dock may go.
#include "general/Rect.h"

class CWindow;

// The window's outer rectangle on the screen.
Rect DockScreenRect(CWindow* window);
// The window's client rectangle on the screen.
Rect DockScreenClientRect(CWindow* window);
// Whether the point lies in the rectangle, its left and top inside, its right and bottom outside.
bool DockRectHolds(const Rect& rect, int32_t x, int32_t y);
