#pragma once
// A text the styled peer answers (a copy on the private heap, or null) taken over as a string.
#include <string>

#include "vomos/XHeap.h"

inline std::string TakePeerText(char* text)
{
    std::string copy = text ? text : "";
    if (text)
        vosPrivateHeap().free(text);
    return copy;
}
