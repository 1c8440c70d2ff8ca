#pragma once
// The control classes' answers to the forms, registered once at start-up.

void RegisterControls();
