#pragma once
// The client's single-byte text is Windows-1252. These conversions take it to and from Unicode and its
// encodings; every conversion writes only inside the output capacity it is given.
#include <cstddef>
#include <cstdint>

// Stands in for a character that Windows-1252 cannot hold.
constexpr uint8_t CP1252_UNMAPPABLE = '?';

// The code point of a Windows-1252 byte. The five bytes the code page leaves undefined (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) map to the C1 control of the same number, so that every byte survives a round trip.
uint32_t cp1252ToUnicode(uint8_t byte);
// The Windows-1252 byte of a code point, CP1252_UNMAPPABLE when there is none.
uint8_t cp1252FromUnicode(uint32_t codePoint);

// Text encodings of intlConvertString. The local code page is Windows-1252.
enum IntlStringFormat : uint32_t {
    INTL_LOCAL_CODE_PAGE = 2,
    INTL_UTF16_BE = 5,
    INTL_UTF16_LE = 6,
    INTL_UTF8 = 8,
    INTL_UTF32_BE = 9,
    INTL_UTF32_LE = 10,
};

// Results of the conversions (0 is success).
constexpr uint32_t INTL_OK = 0;
constexpr uint32_t INTL_ERR_BUFFER_TOO_SMALL = 5101;  // the output does not fit the capacity
constexpr uint32_t INTL_ERR_INVALID_INPUT = 5102;     // malformed bytes in the source encoding
constexpr uint32_t INTL_ERR_UNKNOWN_FORMAT = 5103;    // a format outside IntlStringFormat, or null buffers

// Converts sourceBytes bytes of text from one format into another. A nul in the source is converted like
// any other character, so a caller who wants a terminated result passes the nul in the count. Characters
// that the local code page cannot hold become CP1252_UNMAPPABLE; malformed input fails. On success
// *convertedBytes holds the bytes written; on failure it is 0 and the target's content is undefined (but
// never written past targetCapacity). convertedBytes may be null.
uint32_t intlConvertString(uint32_t sourceFormat, const void* source, std::size_t sourceBytes,
                           uint32_t targetFormat, void* target, std::size_t targetCapacity,
                           std::size_t* convertedBytes);

// The two conversions the client makes most: whole strings between UTF-8 and the local code page. The
// lengths exclude the nul; the output is always nul-terminated, so the capacity must hold the converted
// bytes and the nul (else INTL_ERR_BUFFER_TOO_SMALL, with an empty string when the capacity is not 0).
uint32_t cp1252FromUtf8(const char* utf8, std::size_t length, char* out, std::size_t capacity,
                        std::size_t* outLength);
uint32_t cp1252ToUtf8(const char* text, std::size_t length, char* out, std::size_t capacity,
                      std::size_t* outLength);
