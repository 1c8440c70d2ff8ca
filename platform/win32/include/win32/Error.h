#pragma once
// The calling thread's last error. On Linux it holds errno values, so an error text comes from strerror.
#include "win32/WinTypes.h"

constexpr DWORD ERROR_SUCCESS = 0;

DWORD GetLastError();
void SetLastError(DWORD error);

// The system's wording of an error number, as FormatMessage gives it: an errno value (what the last error
// holds here) by strerror, a Windows socket number (10000 and above) by its own text, and an errno the
// socket layer carries as 10000 + errno by strerror again. The text is cut to size - 1 characters and
// always terminated. Answers the characters written, 0 (an empty buffer) when the number has no text.
DWORD FormatMessageText(DWORD error, char* buffer, DWORD size);
