#pragma once
// Thread and process identity and sleeping.
#include "win32/WinTypes.h"

// The kernel's id of the calling thread (gettid), as ps and the log show it.
DWORD GetCurrentThreadId();
DWORD GetCurrentProcessId();
void Sleep(DWORD milliseconds);
