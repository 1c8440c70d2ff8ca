#pragma once
// Digits and integers in the client's single-byte text.
#include <cstdint>

// A character that is alphanumeric and not alphabetic: "0" to "9".
inline bool IsDigitChar(char c)
{
    return c >= '0' && c <= '9';
}

// The leading base-10 integer of text (blanks and one sign before it allowed), clamped to the signed
// 32-bit range; 0 when there is none. *end, when given, receives the position after the digits, or text
// itself when there are none.
int32_t StringToInt32End(const char* text, const char** end);
int32_t StringToInt32(const char* text);
