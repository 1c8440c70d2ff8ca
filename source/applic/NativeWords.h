#pragma once
// Words in the client's own byte order at any address: form definitions and the picture references
// the server echoes as the client wrote them.
#include <cstdint>
#include <cstring>

inline uint32_t loadNative32(const uint8_t* bytes)
{
    uint32_t value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

inline uint16_t loadNative16(const uint8_t* bytes)
{
    uint16_t value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}
