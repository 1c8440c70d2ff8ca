#pragma once
// The table control class, registered with the control factory at start-up.

void RegisterTableControls();
