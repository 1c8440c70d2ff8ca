#pragma once
// The scroll-bar control class, registered with the control factory at start-up.

void RegisterScrollControls();
