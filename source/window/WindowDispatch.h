#pragma once
// The helpers that the message dispatch's files share.
#include <cstdint>

#include "window/CWindow.h"
#include "window/WindowPeers.h"

// The signed 16-bit halves of a packed point.
inline int32_t LowSigned(int64_t value)
{
    return static_cast<int16_t>(value & 0xFFFF);
}

inline int32_t HighSigned(int64_t value)
{
    return static_cast<int16_t>((value >> 16) & 0xFFFF);
}

inline int64_t PackPoint(int32_t x, int32_t y)
{
    return static_cast<int64_t>((static_cast<uint32_t>(y & 0xFFFF) << 16) | static_cast<uint32_t>(x & 0xFFFF));
}
