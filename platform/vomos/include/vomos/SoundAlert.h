#pragma once
// The alert sound of refused input. The library counts every alert, so that a test can see it; it is
// heard when a handler is set (the windowing runtime sets one that beeps where there is a display).
#include <cstdint>

using VosSoundAlertHandler = void (*)();

void vosSoundAlert();
// How many alerts the process has sounded.
uint32_t vosSoundAlertCount();
// The handler that makes the alert audible; null for none.
void vosSetSoundAlertHandler(VosSoundAlertHandler handler);
