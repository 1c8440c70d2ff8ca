#pragma once
// The few Windows scalar types the program's code is written in.
#include <cstdint>

using DWORD = uint32_t;
using BOOL = int;
using LONG = int32_t;
using LONGLONG = int64_t;
using ULONGLONG = uint64_t;
using LPVOID = void*;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
