/*
 * Checks conversion between the local code page (Windows-1252), UTF-8, UTF-16 and UTF-32, from
 * single characters up to whole buffers. The cp1252 string functions end their output with a nul
 * that the reported length leaves out, while intlConvertString converts exactly the bytes it is
 * given and adds none. A character the code page lacks becomes '?', but malformed input is an
 * error. After a failure the length is 0, which the tests make visible by presetting it to
 * something else or by checking it directly.
 */
#include "vomos/CodePage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

TEST(CodePage, BytesAndCodePoints)
{
    struct Case { uint8_t byte; uint32_t codePoint; };
    // Bytes from 0x80 to 0x9F are where this code page departs from Latin-1, as with 0x80 for the
    // euro sign. The last row holds the five bytes it leaves undefined; they map to the code point
    // of the same value so that no byte is lost.
    const Case cases[] = {
        {0x41, 0x41},     {0x00, 0x00},     {0x80, 0x20AC}, {0x8A, 0x0160}, {0x92, 0x2019},
        {0x9F, 0x0178},   {0xA0, 0xA0},     {0xE9, 0xE9},   {0xFF, 0xFF},
        {0x81, 0x81},     {0x8D, 0x8D},     {0x8F, 0x8F},   {0x90, 0x90},   {0x9D, 0x9D},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cp1252ToUnicode(c.byte), c.codePoint) << int(c.byte);
        EXPECT_EQ(cp1252FromUnicode(c.codePoint), c.byte) << c.codePoint;
    }
    // 0x80 and 0x9F cannot map back to themselves as code points, since those bytes already stand
    // for U+20AC and U+0178.
    for (uint32_t unmappable : {0x80u, 0x9Fu, 0x100u, 0x4E2Du, 0x1F600u, 0x110000u})
        EXPECT_EQ(cp1252FromUnicode(unmappable), '?') << unmappable;
    // Every byte survives a round trip.
    for (unsigned b = 0; b < 256; ++b)
        EXPECT_EQ(cp1252FromUnicode(cp1252ToUnicode(static_cast<uint8_t>(b))), b);
}

TEST(CodePage, Utf8ToLocal)
{
    struct Case { std::string utf8; uint32_t result; std::string local; };
    const Case cases[] = {
        {"plain", INTL_OK, "plain"},
        {"", INTL_OK, ""},
        {"caf\xC3\xA9 \xE2\x82\xAC", INTL_OK, "caf\xE9 \x80"},
        {"\xE4\xB8\xAD\xF0\x9F\x98\x80", INTL_OK, "??"},  // no such characters: '?'
        {"\xC3", INTL_ERR_INVALID_INPUT, ""},              // cut short
        {"\xC0\xAF", INTL_ERR_INVALID_INPUT, ""},          // overlong
        {"\xED\xA0\x80", INTL_ERR_INVALID_INPUT, ""},      // surrogate
        {"\xF4\x90\x80\x80", INTL_ERR_INVALID_INPUT, ""},  // beyond Unicode
        {"a\x80", INTL_ERR_INVALID_INPUT, ""},             // stray continuation byte
    };
    for (const Case& c : cases) {
        char out[32];
        // Starts at a value that no case expects, so a call that leaves it unset fails the check.
        std::size_t length = 99;
        EXPECT_EQ(cp1252FromUtf8(c.utf8.data(), c.utf8.size(), out, sizeof out, &length), c.result) << c.utf8;
        // Building the string from a bare pointer relies on a nul being written on failure too.
        EXPECT_EQ(std::string(out), c.local) << c.utf8;
        EXPECT_EQ(length, c.local.size());
    }
}

TEST(CodePage, OutputStaysInsideItsCapacity)
{
    char out[8];
    // The filler shows any byte written past the capacity passed in, which is smaller than the
    // real array.
    std::memset(out, '#', sizeof out);
    std::size_t length = 0;
    // "\x80" becomes three UTF-8 bytes; with the nul four are needed.
    EXPECT_EQ(cp1252ToUtf8("\x80", 1, out, 3, &length), INTL_ERR_BUFFER_TOO_SMALL);
    EXPECT_EQ(out[0], '\0');
    EXPECT_EQ(out[3], '#');
    EXPECT_EQ(cp1252ToUtf8("\x80", 1, out, 4, &length), INTL_OK);
    EXPECT_STREQ(out, "\xE2\x82\xAC");
    EXPECT_EQ(length, 3u);
    // With no capacity there is not even room for the nul.
    EXPECT_EQ(cp1252FromUtf8("abc", 3, out, 0, &length), INTL_ERR_BUFFER_TOO_SMALL);
    // Three characters take 3 * 4 = 12 bytes in UTF-32, more than the 8 offered.
    EXPECT_EQ(intlConvertString(INTL_LOCAL_CODE_PAGE, "abc", 3, INTL_UTF32_LE, out, 8, &length),
              INTL_ERR_BUFFER_TOO_SMALL);
    EXPECT_EQ(length, 0u);
}

TEST(CodePage, WideEncodings)
{
    struct Case { uint32_t format; std::vector<uint8_t> bytes; };
    // "a\x80" followed by its nul, in each encoding.
    const Case cases[] = {
        {INTL_LOCAL_CODE_PAGE, {0x61, 0x80, 0x00}},
        {INTL_UTF8, {0x61, 0xE2, 0x82, 0xAC, 0x00}},
        {INTL_UTF16_LE, {0x61, 0x00, 0xAC, 0x20, 0x00, 0x00}},
        {INTL_UTF16_BE, {0x00, 0x61, 0x20, 0xAC, 0x00, 0x00}},
        {INTL_UTF32_LE, {0x61, 0, 0, 0, 0xAC, 0x20, 0, 0, 0, 0, 0, 0}},
        {INTL_UTF32_BE, {0, 0, 0, 0x61, 0, 0, 0x20, 0xAC, 0, 0, 0, 0}},
    };
    // Runs all 36 pairs, including each encoding to itself. The nul is part of the input here, so
    // it is converted like any character and counted in the length.
    for (const Case& from : cases) {
        for (const Case& to : cases) {
            uint8_t out[16] = {};
            std::size_t length = 0;
            ASSERT_EQ(intlConvertString(from.format, from.bytes.data(), from.bytes.size(), to.format, out,
                                        sizeof out, &length), INTL_OK) << from.format << "->" << to.format;
            EXPECT_EQ(std::vector<uint8_t>(out, out + length), to.bytes) << from.format << "->" << to.format;
        }
    }
}

TEST(CodePage, MalformedWideInputAndUnknownFormats)
{
    uint8_t out[16];
    std::size_t length = 5;
    // Unit 0xD83D is a high surrogate, but 0x0061 follows where a low one is required.
    const uint8_t loneHigh[] = {0x3D, 0xD8, 0x61, 0x00};
    // 0xD83D and 0xDE00 combine to 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    const uint8_t pair[] = {0x3D, 0xD8, 0x00, 0xDE};  // U+1F600
    const uint8_t odd[] = {0x61, 0x00, 0x62};
    // Little-endian 0x110000, one past the last code point.
    const uint8_t big32[] = {0x00, 0x00, 0x11, 0x00};
    EXPECT_EQ(intlConvertString(INTL_UTF16_LE, loneHigh, 4, INTL_UTF8, out, 16, &length), INTL_ERR_INVALID_INPUT);
    EXPECT_EQ(length, 0u);
    EXPECT_EQ(intlConvertString(INTL_UTF16_LE, odd, 3, INTL_UTF8, out, 16, &length), INTL_ERR_INVALID_INPUT);
    EXPECT_EQ(intlConvertString(INTL_UTF32_LE, big32, 4, INTL_UTF8, out, 16, &length), INTL_ERR_INVALID_INPUT);
    ASSERT_EQ(intlConvertString(INTL_UTF16_LE, pair, 4, INTL_UTF8, out, 16, &length), INTL_OK);
    EXPECT_EQ(std::vector<uint8_t>(out, out + length), (std::vector<uint8_t>{0xF0, 0x9F, 0x98, 0x80}));
    ASSERT_EQ(intlConvertString(INTL_UTF16_LE, pair, 4, INTL_UTF16_BE, out, 16, &length), INTL_OK);
    EXPECT_EQ(std::vector<uint8_t>(out, out + length), (std::vector<uint8_t>{0xD8, 0x3D, 0xDE, 0x00}));
    EXPECT_EQ(intlConvertString(7, "a", 1, INTL_UTF8, out, 16, &length), INTL_ERR_UNKNOWN_FORMAT);
    EXPECT_EQ(intlConvertString(INTL_UTF8, "a", 1, 0, out, 16, &length), INTL_ERR_UNKNOWN_FORMAT);
    EXPECT_EQ(intlConvertString(INTL_UTF8, nullptr, 1, INTL_UTF8, out, 16, &length), INTL_ERR_UNKNOWN_FORMAT);
    // Null pointers are accepted when their sizes are 0; the call before this one is refused
    // because it claims one byte at null.
    EXPECT_EQ(intlConvertString(INTL_UTF8, nullptr, 0, INTL_UTF8, nullptr, 0, &length), INTL_OK);
}

TEST(CodePage, EveryCutAndCapacityStaysInBounds)
{
    // Characters of 1, 2, 3, 4 and 1 bytes, 11 in all. Cuts at 2, 4, 5, 7, 8 and 9 fall inside a
    // character; the others end on a boundary.
    const std::string mixed = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z";
    const uint32_t formats[] = {INTL_LOCAL_CODE_PAGE, INTL_UTF8, INTL_UTF16_LE, INTL_UTF32_BE};
    for (std::size_t cut = 0; cut <= mixed.size(); ++cut) {
        for (uint32_t format : formats) {
            // The largest output is five characters in UTF-32, 20 bytes, so the range covers both
            // too little and ample room.
            for (std::size_t capacity = 0; capacity <= 48; ++capacity) {
                // Four guard bytes follow the capacity and must keep their 0xEE whatever the
                // result.
                std::vector<uint8_t> out(capacity + 4, 0xEE);
                std::size_t length = 0;
                const uint32_t result = intlConvertString(INTL_UTF8, mixed.data(), cut, format,
                                                          capacity ? out.data() : nullptr, capacity, &length);
                EXPECT_TRUE(result == INTL_OK || result == INTL_ERR_INVALID_INPUT ||
                            result == INTL_ERR_BUFFER_TOO_SMALL);
                EXPECT_LE(length, capacity);
                for (std::size_t i = capacity; i < out.size(); ++i)
                    ASSERT_EQ(out[i], 0xEE) << cut << " " << format << " " << capacity;
            }
        }
    }
}
