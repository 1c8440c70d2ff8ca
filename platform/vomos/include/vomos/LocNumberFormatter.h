#pragma once
// The library's number formatter, bound to a locale's number data when it is made.
#include <cstdint>

#include "vomos/LocGenericFormatter.h"
#include "vomos/Locale.h"

// Parse flags.
constexpr uint32_t LOC_NUMBER_ALLOW_SIGN = 1;  // a negative sign may stand where the locale puts it
constexpr uint32_t LOC_NUMBER_INTEGER = 64;    // an integer: no decimal separator
constexpr uint32_t LOC_NUMBER_DECIMAL = 256;   // a decimal separator and decimals may follow

// Parse results. The failures carry the numbers of the platform's message file for the same faults, so
// that callers can show them as they come.
constexpr uint32_t LOC_PARSE_OK = 0;
constexpr uint32_t LOC_PARSE_EMPTY = 1800;              // nothing but blanks: valid, the number is 0
constexpr uint32_t LOC_PARSE_BAD_CHARACTER = 14074;     // a character that does not belong
constexpr uint32_t LOC_PARSE_TOO_MANY_DIGITS = 14075;   // more integer digits than the limit leaves
constexpr uint32_t LOC_PARSE_TOO_MANY_DECIMALS = 14076; // more digits after the separator than allowed
constexpr uint32_t LOC_PARSE_SIGN_NOT_ALLOWED = 14077;  // a negative sign without LOC_NUMBER_ALLOW_SIGN

class LocNumberFormatter : public LocGenericFormatter {
public:
    // For the calling thread's locale.
    LocNumberFormatter();
    explicit LocNumberFormatter(const VosNumberLocale& numbers);

    // A locale without a decimal separator cannot be parsed against.
    bool isReady() const { return m_ready; }

    // Checks length bytes of text (no nul needed) as a number. maxDigits, when above 0, bounds the digits
    // of the whole number: the integer part may have maxDigits less decimals (with LOC_NUMBER_DECIMAL).
    // Blanks around the number and the locale's thousands separator between integer digits are allowed.
    // On return *number holds the value read (0 on failure) and *position the offset where reading
    // stopped; either may be null.
    uint32_t parse(uint32_t flags, int32_t maxDigits, int32_t decimals, const char* text, uint32_t length,
                   double* number, uint32_t* position) const;
    // Reads length bytes of digits ("0" to "9" and the locale's own) as a whole number: 0, or
    // LOC_PARSE_EMPTY without a digit, LOC_PARSE_BAD_CHARACTER at another character (*position tells
    // where), LOC_PARSE_TOO_MANY_DIGITS when it does not fit a 32-bit number.
    uint32_t parseInteger(const char* digits, uint32_t length, int32_t& value, uint32_t& position) const;

private:
    VosNumberLocale m_numbers;
    bool m_ready;
};
