#pragma once
// The scroll-bar control class, registered with the control factory at start-up, and the skin painter
// of every window's own bars.

void RegisterScrollControls();
