#pragma once
// Checking a number typed into a text box or a table cell against the thread's locale.
#include <cstdint>

// 0 for an empty or valid text; 14074 a character that does not belong, 14075 too many integer digits,
// 14076 too many decimals, 14077 a sign where none is allowed; 1459 when the number formatter is not
// available. In the OS library's DTN mode the number formatter's own answer (1800 also counts as valid).
// totalDigits bounds the whole text (sign and decimal separator counted) when above 0; decimals above 0
// allows that many digits after the separator.
uint32_t ParseLocaleNumber(const char* text, bool signAllowed, int32_t totalDigits, int32_t decimals);
