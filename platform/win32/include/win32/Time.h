#pragma once
// Milliseconds since an arbitrary start, from the monotonic clock: never jumps with the wall clock.
#include "win32/WinTypes.h"

DWORD GetTickCount();
ULONGLONG GetTickCount64();
// The longest time between two clicks that still make a double click, in milliseconds.
DWORD GetDoubleClickTime();
// Sets it for the process; 0 restores the default of 500 ms.
BOOL SetDoubleClickTime(DWORD milliseconds);
