#pragma once
// Comparison of nul-terminated texts byte by byte, in strcmp order.
#include <cstring>

inline int StringCompare(const char* a, const char* b)
{
    return std::strcmp(a, b);
}

inline bool StringEqual(const char* a, const char* b)
{
    return std::strcmp(a, b) == 0;
}
