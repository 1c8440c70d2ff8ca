/*
 * Computes two 32-bit check values over a byte buffer: a seeded XOR of its little-endian words,
 * and a table-driven CRC that never returns 0.
 */
#include "thintcp/ThinTcpChecksum.h"

#include <array>

namespace {

uint32_t loadLittle32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

std::array<uint32_t, 256> makeCrcTable()
{
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i << 24;
        for (int bit = 0; bit < 8; ++bit)
            c = (c & 0x80000000u) ? (c << 1) ^ 0x04C11DB7u : c << 1;
        // Swapped so that the register's leading byte sits lowest, which lets Crc32Words index by
        // the low byte and shift right.
        table[i] = __builtin_bswap32(c);
    }
    return table;
}

} // namespace

uint32_t ThinTcpChecksum(const uint8_t* body, uint32_t length)
{
    uint32_t sum = 0x34693469u;
    const uint32_t words = length / 4;
    for (uint32_t i = 0; i < words; ++i)
        sum ^= loadLittle32(body + 4 * i);
    // The up to three leftover bytes all land in the low byte, so their order does not count.
    for (uint32_t i = words * 4; i < length; ++i)
        sum ^= body[i];
    return sum;
}

uint32_t Crc32Words(const uint8_t* buffer, uint32_t length)
{
    static const std::array<uint32_t, 256> table = makeCrcTable();
    const uint32_t words = length / 4;
    if (words == 0)
        return 1;
    uint32_t r = ~loadLittle32(buffer);
    // The last word gets no rounds after its XOR, so a four-byte buffer yields its own word, or 1
    // for zero; leftover bytes are ignored.
    for (uint32_t i = 1; i < words; ++i) {
        for (int round = 0; round < 4; ++round)
            r = table[r & 0xFF] ^ (r >> 8);
        r ^= loadLittle32(buffer + 4 * i);
    }
    r = ~r;
    return r == 0 ? 1 : r;
}
