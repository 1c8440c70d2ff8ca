#pragma once
// The combo box class, registered with the control factory at start-up.

void RegisterComboControls();
