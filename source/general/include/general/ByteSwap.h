#pragma once
// 16- and 32-bit byte swaps, for values written in the other byte order.
#include <cstdint>

#include "vomvdi/ByteSwap.h"

inline uint16_t SwapBytes16(uint16_t value)
{
    return vdiSwap16(value);
}

inline uint32_t SwapBytes32(uint32_t value)
{
    return vdiSwap32(value);
}
