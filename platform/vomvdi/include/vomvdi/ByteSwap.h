#pragma once
// Byte-order swaps for values written in a receiver's byte order. Each answers its value with the bytes
// in reverse order; the in-place forms turn the 2, 4 or 8 bytes at an address around, whatever their
// alignment (integers, floats and doubles alike).
#include <cstdint>
#include <cstring>

inline uint16_t vdiSwap16(uint16_t value)
{
    return __builtin_bswap16(value);
}

inline uint32_t vdiSwap32(uint32_t value)
{
    return __builtin_bswap32(value);
}

inline uint64_t vdiSwap64(uint64_t value)
{
    return __builtin_bswap64(value);
}

inline void vdiSwapSize2Endian(void* value)
{
    uint16_t v;
    std::memcpy(&v, value, sizeof v);
    v = vdiSwap16(v);
    std::memcpy(value, &v, sizeof v);
}

inline void vdiSwapSize4Endian(void* value)
{
    uint32_t v;
    std::memcpy(&v, value, sizeof v);
    v = vdiSwap32(v);
    std::memcpy(value, &v, sizeof v);
}

inline void vdiSwapSize8Endian(void* value)
{
    uint64_t v;
    std::memcpy(&v, value, sizeof v);
    v = vdiSwap64(v);
    std::memcpy(value, &v, sizeof v);
}

inline float vdiSwapFloat(float value)
{
    vdiSwapSize4Endian(&value);
    return value;
}

inline double vdiSwapDouble(double value)
{
    vdiSwapSize8Endian(&value);
    return value;
}
