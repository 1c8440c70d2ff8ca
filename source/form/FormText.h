#pragma once
// Texts the form owns live on the heap "vex".
#include <cstring>

#include "vomos/XHeap.h"

// A copy of the text (an empty one for none), or null when there is no memory.
inline char* CopyFormText(const char* text)
{
    const std::size_t length = text ? std::strlen(text) : 0;
    char* copy = static_cast<char*>(vosPrivateHeap().alloc(length + 1));
    if (!copy)
        return nullptr;
    if (length)
        std::memcpy(copy, text, length);
    copy[length] = '\0';
    return copy;
}

inline void FreeFormText(char*& text)
{
    if (text)
        vosPrivateHeap().free(text);
    text = nullptr;
}
