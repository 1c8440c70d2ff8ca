/*
 * Converts text between CP1252, UTF-8, UTF-16 and UTF-32 by way of single code points.
 * intlConvertString() lets a Decoder read one character at a time and an Encoder write it, and
 * stops at the first malformed character or the first that does not fit. The two UTF-8 helpers at
 * the end go through convertTerminated(), which adds the nul. Neither class allocates; both work
 * on the caller's buffers.
 */
#include "vomos/CodePage.h"

#include <cstring>

namespace {

// Code points of the bytes 0x80 to 0x9F; the rest of the code page equals Latin-1.
constexpr uint16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Lies beyond 0x10FFFF, so it cannot be mistaken for a decoded character.
constexpr uint32_t kNoCharacter = 0xFFFFFFFF;

bool isKnownFormat(uint32_t format)
{
    switch (format) {
    case INTL_LOCAL_CODE_PAGE:
    case INTL_UTF16_BE:
    case INTL_UTF16_LE:
    case INTL_UTF8:
    case INTL_UTF32_BE:
    case INTL_UTF32_LE:
        return true;
    default:
        return false;
    }
}

bool isSurrogate(uint32_t cp) { return cp >= 0xD800 && cp <= 0xDFFF; }

// Reads one character of the source. Answers kNoCharacter for malformed input.
class Decoder {
public:
    Decoder(uint32_t format, const uint8_t* data, std::size_t size) : m_format(format), m_at(data), m_end(data + size) {}

    bool done() const { return m_at == m_end; }

    // Call only while done() is false, since the first byte is read unchecked. After kNoCharacter
    // the position has not moved, so the caller must stop rather than ask again.
    uint32_t next()
    {
        switch (m_format) {
        case INTL_LOCAL_CODE_PAGE:
            return cp1252ToUnicode(*m_at++);
        case INTL_UTF8:
            return nextUtf8();
        case INTL_UTF16_BE:
        case INTL_UTF16_LE:
            return nextUtf16(m_format == INTL_UTF16_BE);
        default:
            return nextUtf32(m_format == INTL_UTF32_BE);
        }
    }

private:
    std::size_t left() const { return static_cast<std::size_t>(m_end - m_at); }

    uint32_t nextUtf8()
    {
        const uint8_t lead = *m_at;
        std::size_t extra;
        uint32_t cp;
        // The smallest value that needs this many bytes; C0 80 decodes to 0, below 0x80, and is
        // refused as overlong.
        uint32_t least;
        if (lead < 0x80) {
            ++m_at;
            return lead;
        }
        if ((lead & 0xE0) == 0xC0) {
            extra = 1, cp = lead & 0x1F, least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2, cp = lead & 0x0F, least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3, cp = lead & 0x07, least = 0x10000;
        } else {
            return kNoCharacter;
        }
        // Checked before the loop, so that a sequence cut off at the end is not read past it.
        if (left() < extra + 1)
            return kNoCharacter;
        for (std::size_t i = 1; i <= extra; ++i) {
            const uint8_t b = m_at[i];
            if ((b & 0xC0) != 0x80)
                return kNoCharacter;
            // Each further byte adds six bits: E2 82 AC starts with 2, becomes 0x82 and then
            // 0x20AC.
            cp = (cp << 6) | (b & 0x3F);
        }
        // Overlong forms, surrogates and values beyond Unicode are malformed.
        if (cp < least || cp > 0x10FFFF || isSurrogate(cp))
            return kNoCharacter;
        m_at += extra + 1;
        return cp;
    }

    uint16_t unit16(bool bigEndian) const
    {
        return bigEndian ? static_cast<uint16_t>((m_at[0] << 8) | m_at[1])
                         : static_cast<uint16_t>((m_at[1] << 8) | m_at[0]);
    }

    uint32_t nextUtf16(bool bigEndian)
    {
        if (left() < 2)
            return kNoCharacter;
        const uint32_t first = unit16(bigEndian);
        if (!isSurrogate(first)) {
            m_at += 2;
            return first;
        }
        // A low surrogate cannot come first, and a high one needs two more bytes after it.
        if (first >= 0xDC00 || left() < 4)
            return kNoCharacter;
        m_at += 2;
        const uint32_t second = unit16(bigEndian);
        if (second < 0xDC00 || second > 0xDFFF) {
            // Steps back to the high surrogate, so that a failed read consumes nothing here
            // either.
            m_at -= 2;
            return kNoCharacter;
        }
        m_at += 2;
        // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
        return 0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00);
    }

    uint32_t nextUtf32(bool bigEndian)
    {
        if (left() < 4)
            return kNoCharacter;
        const uint32_t cp = bigEndian
            ? (uint32_t{m_at[0]} << 24) | (uint32_t{m_at[1]} << 16) | (uint32_t{m_at[2]} << 8) | m_at[3]
            : (uint32_t{m_at[3]} << 24) | (uint32_t{m_at[2]} << 16) | (uint32_t{m_at[1]} << 8) | m_at[0];
        if (cp > 0x10FFFF || isSurrogate(cp))
            return kNoCharacter;
        m_at += 4;
        return cp;
    }

    const uint32_t m_format;
    const uint8_t* m_at;
    const uint8_t* const m_end;
};

// Writes characters into the target, refusing any that would pass its capacity.
class Encoder {
public:
    Encoder(uint32_t format, uint8_t* data, std::size_t capacity) : m_format(format), m_data(data), m_capacity(capacity) {}

    std::size_t written() const { return m_used; }

    // Writes a character whole or not at all. One that CP1252 lacks is no error: it is written as
    // CP1252_UNMAPPABLE.
    bool put(uint32_t cp)
    {
        switch (m_format) {
        case INTL_LOCAL_CODE_PAGE: {
            const uint8_t b = cp1252FromUnicode(cp);
            return bytes(&b, 1);
        }
        case INTL_UTF8:
            return putUtf8(cp);
        case INTL_UTF16_BE:
        case INTL_UTF16_LE:
            return putUtf16(cp, m_format == INTL_UTF16_BE);
        default:
            return putUnit32(cp, m_format == INTL_UTF32_BE);
        }
    }

private:
    bool bytes(const uint8_t* b, std::size_t n)
    {
        // m_used never exceeds m_capacity, so the subtraction cannot wrap, as adding n to m_used
        // might.
        if (m_capacity - m_used < n)
            return false;
        std::memcpy(m_data + m_used, b, n);
        m_used += n;
        return true;
    }

    bool putUtf8(uint32_t cp)
    {
        uint8_t b[4];
        std::size_t n;
        if (cp < 0x80) {
            b[0] = static_cast<uint8_t>(cp), n = 1;
        } else if (cp < 0x800) {
            b[0] = static_cast<uint8_t>(0xC0 | (cp >> 6));
            b[1] = static_cast<uint8_t>(0x80 | (cp & 0x3F));
            n = 2;
        } else if (cp < 0x10000) {
            b[0] = static_cast<uint8_t>(0xE0 | (cp >> 12));
            b[1] = static_cast<uint8_t>(0x80 | ((cp >> 6) & 0x3F));
            b[2] = static_cast<uint8_t>(0x80 | (cp & 0x3F));
            n = 3;
        } else {
            b[0] = static_cast<uint8_t>(0xF0 | (cp >> 18));
            b[1] = static_cast<uint8_t>(0x80 | ((cp >> 12) & 0x3F));
            b[2] = static_cast<uint8_t>(0x80 | ((cp >> 6) & 0x3F));
            b[3] = static_cast<uint8_t>(0x80 | (cp & 0x3F));
            n = 4;
        }
        return bytes(b, n);
    }

    bool putUnit16(uint32_t unit, bool bigEndian)
    {
        const uint8_t hi = static_cast<uint8_t>(unit >> 8);
        const uint8_t lo = static_cast<uint8_t>(unit);
        const uint8_t b[2] = {bigEndian ? hi : lo, bigEndian ? lo : hi};
        return bytes(b, 2);
    }

    bool putUtf16(uint32_t cp, bool bigEndian)
    {
        if (cp < 0x10000)
            return putUnit16(cp, bigEndian);
        // Checks room for both halves first, so that a high surrogate is never written without its
        // partner.
        if (m_capacity - m_used < 4)
            return false;
        const uint32_t v = cp - 0x10000;
        // The reverse of the decoder: for U+1F600, v is 0xF600, which gives 0xD83D and 0xDE00.
        return putUnit16(0xD800 + (v >> 10), bigEndian) && putUnit16(0xDC00 + (v & 0x3FF), bigEndian);
    }

    bool putUnit32(uint32_t cp, bool bigEndian)
    {
        uint8_t b[4];
        for (int i = 0; i < 4; ++i) {
            // Big-endian shifts run 24, 16, 8, 0 and little-endian ones 0, 8, 16, 24.
            const int shift = bigEndian ? 24 - 8 * i : 8 * i;
            b[i] = static_cast<uint8_t>(cp >> shift);
        }
        return bytes(b, 4);
    }

    const uint32_t m_format;
    uint8_t* const m_data;
    const std::size_t m_capacity;
    std::size_t m_used = 0;
};

// Whenever there is a buffer with room for at least one byte, it ends up holding a terminated
// string, empty on failure. outLength leaves out the nul and is 0 on failure.
uint32_t convertTerminated(uint32_t from, const char* in, std::size_t length, uint32_t to, char* out,
                           std::size_t capacity, std::size_t* outLength)
{
    if (outLength)
        *outLength = 0;
    if (out == nullptr || capacity == 0)
        return capacity == 0 ? INTL_ERR_BUFFER_TOO_SMALL : INTL_ERR_UNKNOWN_FORMAT;
    std::size_t converted = 0;
    // The last byte of the capacity is kept for the nul.
    const uint32_t result = intlConvertString(from, in, length, to, out, capacity - 1, &converted);
    // A failed conversion may have written some characters already; the nul at the front hides
    // them.
    out[result == INTL_OK ? converted : 0] = '\0';
    if (result == INTL_OK && outLength)
        *outLength = converted;
    return result;
}

} // namespace

uint32_t cp1252ToUnicode(uint8_t byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return kHighControls[byte - 0x80];
    return byte;
}

// Reverses cp1252ToUnicode() for every byte value. Bytes outside 0x80 to 0x9F map to themselves,
// the others are found by searching the table: 0x20AC is entry 0 and gives 0x80.
uint8_t cp1252FromUnicode(uint32_t codePoint)
{
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return static_cast<uint8_t>(codePoint);
    for (uint8_t i = 0; i < 32; ++i) {
        if (kHighControls[i] == codePoint)
            return static_cast<uint8_t>(0x80 + i);
    }
    return CP1252_UNMAPPABLE;
}

// Adds no nul. On failure convertedBytes is 0, though the target may hold the characters before
// the bad one. An empty source succeeds with 0 bytes, even when it is null.
uint32_t intlConvertString(uint32_t sourceFormat, const void* source, std::size_t sourceBytes,
                           uint32_t targetFormat, void* target, std::size_t targetCapacity,
                           std::size_t* convertedBytes)
{
    if (convertedBytes)
        *convertedBytes = 0;
    if (!isKnownFormat(sourceFormat) || !isKnownFormat(targetFormat))
        return INTL_ERR_UNKNOWN_FORMAT;
    if ((source == nullptr && sourceBytes != 0) || (target == nullptr && targetCapacity != 0))
        return INTL_ERR_UNKNOWN_FORMAT;

    Decoder in(sourceFormat, static_cast<const uint8_t*>(source), sourceBytes);
    Encoder out(targetFormat, static_cast<uint8_t*>(target), targetCapacity);
    while (!in.done()) {
        const uint32_t cp = in.next();
        if (cp == kNoCharacter)
            return INTL_ERR_INVALID_INPUT;
        if (!out.put(cp))
            return INTL_ERR_BUFFER_TOO_SMALL;
    }
    if (convertedBytes)
        *convertedBytes = out.written();
    return INTL_OK;
}

uint32_t cp1252FromUtf8(const char* utf8, std::size_t length, char* out, std::size_t capacity,
                        std::size_t* outLength)
{
    return convertTerminated(INTL_UTF8, utf8, length, INTL_LOCAL_CODE_PAGE, out, capacity, outLength);
}

// A character takes at most three bytes in UTF-8, as 0x80 does (U+20AC), so a capacity of 3 *
// length + 1 always suffices.
uint32_t cp1252ToUtf8(const char* text, std::size_t length, char* out, std::size_t capacity,
                      std::size_t* outLength)
{
    return convertTerminated(INTL_LOCAL_CODE_PAGE, text, length, INTL_UTF8, out, capacity, outLength);
}
