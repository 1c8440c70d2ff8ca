#pragma once
// The list box class, registered with the control factory at start-up.

void RegisterListControls();
