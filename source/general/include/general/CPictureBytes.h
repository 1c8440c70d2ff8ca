/*
 * Decodes integers of either byte order from a borrowed buffer, compares patterns and searches for
 * text. The integer reads and the comparison pass one range test before touching memory, while the
 * search clamps its own range.
 */
#pragma once
#include <cstdint>
#include <cstring>
#include <string_view>

// Bounds-checked reads of picture bytes, for the readers of picture headers and the image library's
// guards. Offsets are 64-bit so that an offset plus a length taken from the data cannot wrap; a read
// outside the bytes answers false.
class CPictureBytes {
public:
    CPictureBytes(const uint8_t* bytes, uint32_t length) : m_bytes(bytes), m_length(length) {}

    uint32_t length() const { return m_length; }
    // The offset is tested first so that the subtraction cannot go below zero. With length 10,
    // offset 8 passes for count 2 and fails for 3.
    bool has(uint64_t offset, uint64_t count) const { return offset <= m_length && count <= m_length - offset; }
    bool matches(uint64_t offset, const void* pattern, uint32_t count) const
    {
        return has(offset, count) && std::memcmp(m_bytes + offset, pattern, count) == 0;
    }
    // On failure value keeps what it held, here and in the wider reads.
    bool u8(uint64_t offset, uint32_t* value) const
    {
        if (!has(offset, 1))
            return false;
        *value = m_bytes[offset];
        return true;
    }
    bool u16le(uint64_t offset, uint32_t* value) const
    {
        if (!has(offset, 2))
            return false;
        *value = m_bytes[offset] | (m_bytes[offset + 1] << 8);
        return true;
    }
    bool u16be(uint64_t offset, uint32_t* value) const
    {
        if (!has(offset, 2))
            return false;
        *value = (m_bytes[offset] << 8) | m_bytes[offset + 1];
        return true;
    }
    // The top byte is cast before its shift because a byte promotes to int, where 24 places could
    // reach the sign bit.
    bool u32le(uint64_t offset, uint32_t* value) const
    {
        if (!has(offset, 4))
            return false;
        *value = m_bytes[offset] | (m_bytes[offset + 1] << 8) | (m_bytes[offset + 2] << 16) |
                 (static_cast<uint32_t>(m_bytes[offset + 3]) << 24);
        return true;
    }
    bool u32be(uint64_t offset, uint32_t* value) const
    {
        if (!has(offset, 4))
            return false;
        *value = (static_cast<uint32_t>(m_bytes[offset]) << 24) | (m_bytes[offset + 1] << 16) |
                 (m_bytes[offset + 2] << 8) | m_bytes[offset + 3];
        return true;
    }
    bool u16(bool bigEndian, uint64_t offset, uint32_t* value) const
    {
        return bigEndian ? u16be(offset, value) : u16le(offset, value);
    }
    bool u32(bool bigEndian, uint64_t offset, uint32_t* value) const
    {
        return bigEndian ? u32be(offset, value) : u32le(offset, value);
    }
    // The position of text in [from, from + window), or -1.
    int64_t find(uint64_t from, uint64_t window, std::string_view text) const
    {
        if (from >= m_length)
            return -1;
        // The end lies text.size() - 1 past the window so that a match starting at its last
        // position still fits: from 4, window 3 and two characters search bytes 4 to 7.
        const uint64_t end = from + window + text.size() - 1 < m_length ? from + window + text.size() - 1 : m_length;
        const std::string_view range(reinterpret_cast<const char*>(m_bytes) + from, end - from);
        const std::size_t at = range.find(text);
        return at == std::string_view::npos ? -1 : static_cast<int64_t>(from + at);
    }
    std::string_view all() const { return {reinterpret_cast<const char*>(m_bytes), m_length}; }

private:
    // Neither copied nor freed here, so the buffer must outlive this object and the views from
    // all().
    const uint8_t* m_bytes;
    uint32_t m_length;
};
