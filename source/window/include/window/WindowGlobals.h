#pragma once
// Process-wide values of the window code. Each belongs to the application whose window it points at;
// readers check that application against the calling thread's before using one.
#include <atomic>
#include <cstdint>

class CWindow;

extern std::atomic<CWindow*> g_pTrackingWindow;
extern std::atomic<CWindow*> g_pLastActivatedForm;
extern std::atomic<CWindow*> g_pMouseOverWindow;
// Lines per wheel notch as the Java side last reported it; -1 is one page.
extern std::atomic<int32_t> g_wheelScrollLines;
// The last mouse position in outermost coordinates; 0x7FFFFFFF in both when the mouse has left.
extern std::atomic<int32_t> g_lastMouseScreenX;
extern std::atomic<int32_t> g_lastMouseScreenY;
// The desktop outline window drawn while something is dragged; it goes at the next mouse release.
extern std::atomic<CWindow*> g_pDeskTopOverlay;
