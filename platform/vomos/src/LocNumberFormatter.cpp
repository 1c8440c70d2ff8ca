/*
 * Turns text typed in a locale's number format into a double. The constructor copies a locale
 * record and repairs it once, and parse relies on that copy. It trims blanks from both ends, takes
 * off the sign where the locale puts it, reads integer digits with their grouping, then the
 * decimals. Each step narrows the range between at and end, and the first one that fails reports a
 * result code with the offset it reached.
 */
#include "vomos/LocNumberFormatter.h"

#include <cstring>

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Whether the bytes [at, end) begin with the nul-terminated text.
bool startsWith(const char* at, const char* end, const char* text)
{
    // An empty text never matches, so a locale without a thousands separator simply has no
    // grouping. The length is compared before memcmp so that nothing past end is read.
    const std::size_t length = std::strlen(text);
    return length > 0 && static_cast<std::size_t>(end - at) >= length && std::memcmp(at, text, length) == 0;
}

bool endsWith(const char* begin, const char* end, const char* text)
{
    const std::size_t length = std::strlen(text);
    return length > 0 && static_cast<std::size_t>(end - begin) >= length &&
           std::memcmp(end - length, text, length) == 0;
}

bool signTrails(char mode)
{
    return mode == VOS_NEGNUMBER_TRAILING || mode == VOS_NEGNUMBER_TRAILING_SPACE;
}

} // namespace

LocNumberFormatter::LocNumberFormatter() : LocNumberFormatter(vosGetThreadNumberLocale()) {}

LocNumberFormatter::LocNumberFormatter(const VosNumberLocale& numbers) : m_numbers(numbers)
{
    // parse calls strlen on these fields, so each must end inside its own array.
    m_numbers.decimalSeparator[sizeof m_numbers.decimalSeparator - 1] = 0;
    m_numbers.thousandsSeparator[sizeof m_numbers.thousandsSeparator - 1] = 0;
    m_numbers.negativeSign[sizeof m_numbers.negativeSign - 1] = 0;
    // An empty sign would never match, and negative numbers could not be recognised; the two bytes
    // are "-" and its nul.
    if (m_numbers.negativeSign[0] == 0)
        std::memcpy(m_numbers.negativeSign, "-", 2);
    // Without a decimal separator parse refuses every text with LOC_PARSE_BAD_CHARACTER at offset
    // 0.
    m_ready = m_numbers.decimalSeparator[0] != 0;
}

uint32_t LocNumberFormatter::parse(uint32_t flags, int32_t maxDigits, int32_t decimals, const char* text,
                                   uint32_t length, double* number, uint32_t* position) const
{
    // Zeroed first, so that every failing return leaves 0 behind.
    if (number)
        *number = 0;
    const char* const begin = text ? text : "";
    const char* at = begin;
    const char* end = text ? text + length : begin;
    // Offsets count from the start of the caller's text, leading blanks included.
    auto answer = [&](uint32_t result, const char* where) {
        if (position)
            *position = static_cast<uint32_t>(where - begin);
        return result;
    };
    if (!m_ready)
        return answer(LOC_PARSE_BAD_CHARACTER, at);

    while (at < end && isBlank(*at))
        ++at;
    while (end > at && isBlank(end[-1]))
        --end;
    if (at == end)
        return answer(LOC_PARSE_EMPTY, at);

    // The sign, where the locale puts it (blanks between it and the number are allowed).
    bool negative = false;
    const char* sign = m_numbers.negativeSign;
    if (signTrails(m_numbers.negativeNumberMode) ? endsWith(at, end, sign) : startsWith(at, end, sign)) {
        if (!(flags & LOC_NUMBER_ALLOW_SIGN))
            return answer(LOC_PARSE_SIGN_NOT_ALLOWED, at);
        negative = true;
        if (signTrails(m_numbers.negativeNumberMode)) {
            // With a trailing sign, "12 -" loses the sign and then the blank before it, leaving
            // "12".
            end -= std::strlen(sign);
            while (end > at && isBlank(end[-1]))
                --end;
        } else {
            at += std::strlen(sign);
            while (at < end && isBlank(*at))
                ++at;
        }
    }

    const bool decimalsAllowed = (flags & LOC_NUMBER_DECIMAL) && decimals > 0;
    // -1 means no limit. With maxDigits 10 and 2 decimals allowed, 8 integer digits fit and the
    // ninth is refused at its own offset.
    int64_t integerLimit = -1;
    if (maxDigits > 0)
        integerLimit = static_cast<int64_t>(maxDigits) - (decimalsAllowed ? decimals : 0);

    double value = 0;
    int64_t integerDigits = 0;
    const char* digitsStart = at;
    while (at < end) {
        if (isDigit(*at)) {
            if (integerLimit >= 0 && ++integerDigits > integerLimit)
                return answer(LOC_PARSE_TOO_MANY_DIGITS, at);
            value = value * 10 + (*at - '0');
            ++at;
            continue;
        }
        // A thousands separator only between digits.
        if (at > digitsStart && isDigit(at[-1]) && startsWith(at, end, m_numbers.thousandsSeparator) &&
            at + std::strlen(m_numbers.thousandsSeparator) < end &&
            isDigit(at[std::strlen(m_numbers.thousandsSeparator)])) {
            // Group lengths are not checked: with "," as separator, "1,23" reads as 123.
            at += std::strlen(m_numbers.thousandsSeparator);
            continue;
        }
        break;
    }
    const bool anyIntegerDigit = at > digitsStart;

    int32_t decimalDigits = 0;
    if (at < end) {
        if (!startsWith(at, end, m_numbers.decimalSeparator) || !decimalsAllowed)
            return answer(LOC_PARSE_BAD_CHARACTER, at);
        at += std::strlen(m_numbers.decimalSeparator);
        double scale = 0.1;
        while (at < end && isDigit(*at)) {
            if (++decimalDigits > decimals)
                return answer(LOC_PARSE_TOO_MANY_DECIMALS, at);
            value += (*at - '0') * scale;
            scale /= 10;
            ++at;
        }
        if (at < end)
            return answer(LOC_PARSE_BAD_CHARACTER, at);
    }
    // A lone sign or decimal separator is no number, while "5." and ".5" pass when decimals are
    // allowed.
    if (!anyIntegerDigit && decimalDigits == 0)
        return answer(LOC_PARSE_BAD_CHARACTER, at);

    if (number)
        *number = negative ? -value : value;
    // The whole text was read, trailing blanks and sign included.
    return answer(LOC_PARSE_OK, text ? text + length : begin);
}
