#pragma once
// The editing library's five entry points, looked up once under the mutex "ScintillaIface". A library
// that is missing is sought again at the next look-up.
#include <cstdint>

#include "vrnedit/VrnEdit.h"

struct VornTextEditLibrary {
    VrnEditCreateFn create = nullptr;
    VrnEditDeleteFn destroy = nullptr;
    VrnEditDirectCallFn directCall = nullptr;
    VrnEditCallFn call = nullptr;
    VrnEditAppCallFn appCall = nullptr;
};

// 1 when all five are known, else 15608.
uint32_t LoadScintillaIface();
const VornTextEditLibrary& ScintillaLibrary();
// The library's name ("vrnedit"); tests name one that is not there.
void SetScintillaLibraryName(const char* name);
