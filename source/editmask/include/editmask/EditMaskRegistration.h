#pragma once
// Registers the edit mask's maker with the control factory.
void RegisterEditMaskControls();
