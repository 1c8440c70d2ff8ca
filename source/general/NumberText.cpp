#include "general/NumberText.h"

namespace {

bool isSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

} // namespace

int32_t StringToInt32End(const char* text, const char** end)
{
    if (end)
        *end = text;
    if (!text)
        return 0;
    const char* at = text;
    while (isSpace(*at))
        ++at;
    bool negative = false;
    if (*at == '+' || *at == '-') {
        negative = *at == '-';
        ++at;
    }
    if (!IsDigitChar(*at))
        return 0;
    // Beyond the 32-bit range the value is held at its limit while the digits are read to their end.
    const int64_t limit = negative ? 2147483648LL : 2147483647LL;
    int64_t value = 0;
    while (IsDigitChar(*at)) {
        value = value * 10 + (*at - '0');
        if (value > limit)
            value = limit;
        ++at;
    }
    if (end)
        *end = at;
    return static_cast<int32_t>(negative ? -value : value);
}

int32_t StringToInt32(const char* text)
{
    return StringToInt32End(text, nullptr);
}
