#pragma once
// The standard controls register the makers of their window types, once at start-up.

void RegisterControls();
