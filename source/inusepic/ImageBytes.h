/*
 * Reads numbers of one, two and four bytes and compares patterns in a byte buffer that it borrows,
 * so the buffer must outlive the object. Each read asks has() before touching memory, then builds
 * the value byte by byte, independent of alignment and the machine's byte order. A failed read
 * leaves the output as it was, so callers must look at the answer first.
 */
#pragma once
// Bounds-checked reads of the picture bytes that the decoder guards look at. Offsets are 64-bit so that
// an offset plus a length taken from the data cannot wrap; a read outside the bytes answers false.
#include <cstdint>
#include <cstring>

class CImageBytes {
public:
    CImageBytes(const uint8_t* bytes, uint32_t length) : m_bytes(bytes), m_length(length) {}

    uint32_t length() const { return m_length; }
    // The subtraction is reached only when offset <= m_length, so it cannot wrap. With 10 bytes,
    // offset 8 allows a count of 2 but not 3, and offset 10 allows only 0.
    bool has(uint64_t offset, uint64_t count) const { return offset <= m_length && count <= m_length - offset; }
    bool matches(uint64_t offset, const void* pattern, uint32_t count) const
    {
        return has(offset, count) && std::memcmp(m_bytes + offset, pattern, count) == 0;
    }
    bool u8(uint64_t offset, uint32_t& value) const
    {
        if (!has(offset, 1))
            return false;
        value = m_bytes[offset];
        return true;
    }
    bool u16(bool bigEndian, uint64_t offset, uint32_t& value) const
    {
        if (!has(offset, 2))
            return false;
        const uint8_t* p = m_bytes + offset;
        value = bigEndian ? (p[0] << 8) | p[1] : p[0] | (p[1] << 8);
        return true;
    }
    bool u32(bool bigEndian, uint64_t offset, uint32_t& value) const
    {
        if (!has(offset, 4))
            return false;
        const uint8_t* p = m_bytes + offset;
        // The top byte is widened before its shift because 0x80 << 24 does not fit a signed int.
        // Bytes 12 34 56 78 (hex) give 0x12345678 big-endian and 0x78563412 little-endian.
        value = bigEndian ? (static_cast<uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3]
                          : p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
        return true;
    }
    bool u16le(uint64_t offset, uint32_t& value) const { return u16(false, offset, value); }
    bool u32le(uint64_t offset, uint32_t& value) const { return u32(false, offset, value); }
    bool u16be(uint64_t offset, uint32_t& value) const { return u16(true, offset, value); }
    bool u32be(uint64_t offset, uint32_t& value) const { return u32(true, offset, value); }

private:
    const uint8_t* m_bytes;
    uint32_t m_length;
};
