/*
 * Process-wide window state held in atomics; both mouse coordinates start at 0x7FFFFFFF, the value
 * a mouse exit stores again.
 */
#include "window/WindowGlobals.h"

std::atomic<CWindow*> g_pTrackingWindow{nullptr};
std::atomic<CWindow*> g_pLastActivatedForm{nullptr};
std::atomic<CWindow*> g_pMouseOverWindow{nullptr};
std::atomic<int32_t> g_wheelScrollLines{3};
std::atomic<int32_t> g_lastMouseScreenX{0x7FFFFFFF};
std::atomic<int32_t> g_lastMouseScreenY{0x7FFFFFFF};
std::atomic<CWindow*> g_pDeskTopOverlay{nullptr};
