#pragma once
// The text box class made by the control factory, registered once at start-up.

void RegisterTextEditControls();
