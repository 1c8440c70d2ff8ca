/*
 * Checks whether a text is a number in the locale's notation and fits a field's length, returning
 * a result code and not the value. In DTN mode the library's formatter does the whole check.
 * Otherwise the code strips the sign, counts integer digits, then matches the separator and counts
 * decimals, moving one cursor towards an end that a trailing sign may have pulled in.
 */
#include "general/LocaleNumber.h"

#include "general/NumberText.h"
#include "general/ResultCodes.h"
#include "vomos/LocNumberFormatter.h"
#include "vomos/Locale.h"

#include <cstring>

namespace {

// The number formatter of the OS library's DTN mode checks the text against its own locale store.
uint32_t parseWithFormatter(const char* text, bool signAllowed, int32_t totalDigits, int32_t decimals)
{
    const LocNumberFormatter formatter;
    if (!formatter.isReady())
        return VR_LOCALE_NOT_READY;
    uint32_t flags = LOC_NUMBER_INTEGER;
    if (signAllowed)
        flags += LOC_NUMBER_ALLOW_SIGN;
    if (decimals > 0)
        flags += 192; // LOC_NUMBER_INTEGER becomes LOC_NUMBER_DECIMAL
    // The formatter counts digits only: the separator and the sign leave the limit.
    int64_t digits = totalDigits;
    if (decimals > 0)
        --digits;
    // With a total of 8, 2 decimals and a sign allowed, the formatter gets 8 - 1 - 1 = 6 digits,
    // decimals included.
    if (signAllowed)
        --digits;
    if (totalDigits <= 0 || digits <= 0)
        digits = 0;
    double number = 0;
    uint32_t position = 0;
    return formatter.parse(flags, static_cast<int32_t>(digits), decimals, text,
                           static_cast<uint32_t>(std::strlen(text)), &number, &position);
}

} // namespace

uint32_t ParseLocaleNumber(const char* text, bool signAllowed, int32_t totalDigits, int32_t decimals)
{
    if (!text || !*text)
        return VR_OK;
    if (vosIsDTNMode())
        return parseWithFormatter(text, signAllowed, totalDigits, decimals);

    char sign[10];
    if (vosGetLocaleInfo(0, VOS_LOCALE_SNEGATIVESIGN, sign, sizeof sign) < 2)
        std::strcpy(sign, "-");
    char mode[10];
    const bool signTrails = vosGetLocaleInfo(0, VOS_LOCALE_INEGNUMBER, mode, sizeof mode) >= 2 &&
                            (mode[0] == VOS_NEGNUMBER_TRAILING || mode[0] == VOS_NEGNUMBER_TRAILING_SPACE);
    char separator[10];
    if (vosGetLocaleInfo(0, VOS_LOCALE_SDECIMAL, separator, sizeof separator) < 2)
        std::strcpy(separator, ".");

    const std::size_t signLength = std::strlen(sign);
    const char* at = text;
    const char* end = text + std::strlen(text);
    if (signTrails) {
        // The length test comes first so that the comparison cannot start before the text.
        if (static_cast<std::size_t>(end - at) >= signLength && std::memcmp(end - signLength, sign, signLength) == 0) {
            if (!signAllowed)
                return VR_NUMBER_SIGN_NOT_ALLOWED;
            // Moving the end hides the trailing sign from the digit loops, which would otherwise
            // stop at it as a bad character.
            end -= signLength;
        }
    } else if (std::strncmp(at, sign, signLength) == 0) {
        if (!signAllowed)
            return VR_NUMBER_SIGN_NOT_ALLOWED;
        at += signLength;
    }

    int64_t integerDigits = 0;
    while (at < end && IsDigitChar(*at)) {
        ++integerDigits;
        ++at;
    }
    if (totalDigits > 0) {
        int64_t integerLimit = totalDigits;
        if (decimals > 0)
            integerLimit -= static_cast<int64_t>(decimals) + 1;
        // The sign's place is reserved even when the text has none: a total of 8 with 2 decimals
        // leaves 8 - 3 - 1 = 4 integer digits.
        if (signAllowed)
            --integerLimit;
        if (integerDigits > integerLimit)
            return VR_NUMBER_TOO_MANY_DIGITS;
    }
    // Text without a separator is complete here, even where decimals are allowed.
    if (at == end)
        return VR_OK;

    if (decimals <= 0)
        return VR_NUMBER_BAD_CHARACTER;
    const std::size_t separatorLength = std::strlen(separator);
    if (static_cast<std::size_t>(end - at) < separatorLength || std::memcmp(at, separator, separatorLength) != 0)
        return VR_NUMBER_BAD_CHARACTER;
    at += separatorLength;
    int64_t decimalDigits = 0;
    while (at < end && IsDigitChar(*at)) {
        ++decimalDigits;
        ++at;
    }
    // The count is judged before any leftover text, so "1.234x" with 2 decimals reports too many
    // decimals, not a bad character.
    if (decimalDigits > decimals)
        return VR_NUMBER_TOO_MANY_DECIMALS;
    return at == end ? VR_OK : VR_NUMBER_BAD_CHARACTER;
}
