#pragma once
// The control classes' answers to the forms, registered once at start-up.

#include <cstdint>

#include "form/ControlServices.h"

class CControl;

void RegisterControls();

// A class of a component above the control base is made by its maker (the constructor argument given);
// none takes it back.
using ControlMaker = CControl* (*)(uint32_t argument);
void RegisterControlClass(ControlClass kind, ControlMaker maker);
