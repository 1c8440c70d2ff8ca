#pragma once
// The makers of the control types: each control component registers the makers of its types at start-up,
// and the form's factory makes its controls through them.
#include <cstdint>

class CControl;

// Makes a control of its type on the heap "vex"; requested is the window type asked for, which only the
// placeholder, made in place of a type the client does not build, keeps.
using ControlMaker = CControl* (*)(uint32_t requested);

// None takes the type's maker back.
void RegisterControlMaker(uint32_t type, ControlMaker maker);
// None when the type has no maker or there is no memory.
CControl* MakeControl(uint32_t type, uint32_t requested);
bool HasControlMaker(uint32_t type);
// Takes every maker back, so that no control can be made.
void ForgetControlMakers();
