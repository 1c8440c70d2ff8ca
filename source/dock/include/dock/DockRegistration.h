#pragma once
// The makers of the dock bar and the dock container.
void RegisterDockControls();
