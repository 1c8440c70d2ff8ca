#pragma once
// Thread-local slots: a slot holds one pointer per thread, null until the thread sets it.
#include "win32/WinTypes.h"

constexpr DWORD TLS_OUT_OF_INDEXES = 0xFFFFFFFF;

DWORD TlsAlloc();
BOOL TlsFree(DWORD index);
LPVOID TlsGetValue(DWORD index);
BOOL TlsSetValue(DWORD index, LPVOID value);
