#pragma once
// Where windows lie on the screens: the window under a point, the monitor of a window, and the place
// of a new form.
#include <cstdint>

#include "drawkit/JavaPoint.h"
#include "general/Rect.h"

class CWindow;

// The window under a point among the calling thread's application's visible forms (MDI children
// left to their frames), or none.
CWindow* FindWindowAtPoint(const Java::Point& point);
// The monitor that the window overlaps most (a minimised window by its normal place); its bounds.
uint32_t GetMonitorRectForWindow(CWindow* window, Rect& out);
// Centres the rectangle in the work area of the focus window's monitor (else the mouse's), or, without
// centre, moves it by that monitor's origin.
void CenterFormOnScreen(Rect& rect, bool centre);
