#pragma once
// The user's input as the window dispatch shares it with the runtime and the application: the window
// under the mouse, the window to which doWindowEvents restricts input, and forms brought to the front.
#include <cstdint>

class CWindow;
namespace Java {
struct Point;
}

// The runtime's window under the mouse, when it belongs to the calling thread's application.
CWindow* GetMouseOverWindow();
// Makes the window (or none) the one under the mouse: the old one hears mouseLeave.
void SetMouseOverWindow(CWindow* window);
// False while the target's application restricts input to a window that the target is not inside.
bool TakesRestrictedInput(const CWindow* target);
// The deepest visible window under a point in outermost coordinates, or none.
CWindow* WindowAtOutermostPoint(CWindow* window, const Java::Point& point);
// Brings the form to the front later, from the application's event queue (internal event 3008).
void PostBringFormToFront(CWindow* form);
// The button of a mouse message (512 to 521) for the server: 1 left, 2 right, 3 middle; a move names the
// first button held in that order, else 0.
int32_t MouseMessageButton(uint32_t message, uint64_t keys);
