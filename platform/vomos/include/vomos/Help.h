#pragma once
// The help viewer.
#include <cstdint>

constexpr uint32_t VOS_HELP_NO_VIEWER = 1155; // no help viewer on this system

// Help commands, as the callers pass them: 1 a context number as data, 2 close, 3 contents, 4 help on
// help, 11 finder, 261 a key word as data.
constexpr uint32_t VOS_HELP_CONTEXT = 1;
constexpr uint32_t VOS_HELP_QUIT = 2;
constexpr uint32_t VOS_HELP_CONTENTS = 3;

// Shows the help file; 0, or VOS_HELP_NO_VIEWER when the system has no viewer for it.
uint32_t vosHelp(const char* file, uint32_t command, uintptr_t data);
