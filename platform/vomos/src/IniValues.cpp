/*
 * Turns the text of an ini value into a boolean, a 32-bit integer or a byte size. Each parser
 * trims the text, demands that all of it be understood, and writes its result only on success, so
 * a caller's preset default survives a false return.
 */
#include "vomos/IniValues.h"

#include "vomos/IniFile.h"

#include <cctype>
#include <limits>

namespace {

// Reads the digits at text[at...]; false when there are none or the value passes 64 bits.
bool readDigits(const std::string& text, std::size_t& at, uint64_t& value)
{
    const std::size_t start = at;
    value = 0;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
        const uint64_t digit = static_cast<uint64_t>(text[at] - '0');
        // Tests before multiplying, so value cannot wrap. With value 1844674407370955161 a digit
        // of 5 still gives the 64-bit maximum, while a 6 is refused.
        if (value > (std::numeric_limits<uint64_t>::max() - digit) / 10)
            return false;
        value = value * 10 + digit;
        ++at;
    }
    return at > start;
}

} // namespace

bool vosParseIniBoolean(const std::string& text, bool& out)
{
    const std::string value = vosTrimBlanks(text);
    for (const char* word : {"1", "true", "yes", "on"}) {
        if (vosSameName(value, word)) {
            out = true;
            return true;
        }
    }
    for (const char* word : {"0", "false", "no", "off"}) {
        if (vosSameName(value, word)) {
            out = false;
            return true;
        }
    }
    return false;
}

bool vosParseIniInteger(const std::string& text, int32_t& out)
{
    const std::string value = vosTrimBlanks(text);
    std::size_t at = 0;
    bool negative = false;
    if (at < value.size() && (value[at] == '-' || value[at] == '+')) {
        negative = value[at] == '-';
        ++at;
    }
    const std::size_t firstDigit = at;
    // Saturates instead of overflowing: the clamp below needs only to know "too large".
    constexpr int64_t kLimit = 2147483648;
    // The limit is the magnitude of the lowest int32_t, so -2147483648 comes through exactly.
    // Being held there, magnitude times ten plus a digit stays far inside 64 bits however long the
    // input is.
    int64_t magnitude = 0;
    while (at < value.size() && std::isdigit(static_cast<unsigned char>(value[at]))) {
        magnitude = magnitude * 10 + (value[at] - '0');
        if (magnitude > kLimit)
            magnitude = kLimit;
        ++at;
    }
    // Refuses a lone sign, an empty text and anything after the digits, such as 12x.
    if (at == firstDigit || at != value.size())
        return false;
    if (negative)
        magnitude = -magnitude;
    // Only the positive side can still be too large, by one: 99999999999 was held at 2147483648
    // and becomes 2147483647.
    if (magnitude > std::numeric_limits<int32_t>::max())
        magnitude = std::numeric_limits<int32_t>::max();
    out = static_cast<int32_t>(magnitude);
    return true;
}

// Accepts digits, optional blanks, an optional k, m or g as a power of 1024, and an optional b:
// "64 KB" gives 64 * 1024 = 65536. A sign is refused because readDigits needs a digit first.
bool vosParseIniSize(const std::string& text, uint64_t& out)
{
    const std::string value = vosTrimBlanks(text);
    std::size_t at = 0;
    uint64_t number = 0;
    if (!readDigits(value, at, number))
        return false;
    while (at < value.size() && std::isspace(static_cast<unsigned char>(value[at])))
        ++at;
    uint64_t factor = 1;
    if (at < value.size()) {
        switch (value[at]) {
        case 'k': case 'K': factor = 1024ull; ++at; break;
        case 'm': case 'M': factor = 1024ull * 1024; ++at; break;
        case 'g': case 'G': factor = 1024ull * 1024 * 1024; ++at; break;
        default: break;
        }
    }
    if (at < value.size() && (value[at] == 'b' || value[at] == 'B'))
        ++at;
    if (at != value.size())
        return false;
    // Dividing the maximum by the factor finds an overflow before the multiplication could wrap.
    if (number > std::numeric_limits<uint64_t>::max() / factor)
        return false;
    out = number * factor;
    return true;
}
