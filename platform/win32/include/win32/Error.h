#pragma once
// The calling thread's last error. On Linux it holds errno values, so an error text comes from strerror.
#include "win32/WinTypes.h"

constexpr DWORD ERROR_SUCCESS = 0;

DWORD GetLastError();
void SetLastError(DWORD error);
