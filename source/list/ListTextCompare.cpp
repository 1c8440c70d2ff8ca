/*
 * Compares two texts byte by byte after folding each byte to lower case. The starts-with test is
 * that comparison over the searched text's length, so an empty searched text matches every item.
 */
#include "ListTextCompare.h"

#include <cstring>

namespace {

// Windows-1252 letters: ASCII and the accented capitals of 0xC0..0xDE (0xD7 is the multiplication sign).
unsigned char fold(unsigned char c)
{
    if (c >= 'A' && c <= 'Z')
        return static_cast<unsigned char>(c + 32);
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return static_cast<unsigned char>(c + 32);
    return c;
}

} // namespace

int ListTextComparePrefix(const char* item, const char* searched, std::size_t length)
{
    for (std::size_t i = 0; i < length; ++i) {
        const unsigned char a = fold(static_cast<unsigned char>(item[i]));
        const unsigned char b = fold(static_cast<unsigned char>(searched[i]));
        if (a != b)
            return a < b ? -1 : 1;
        // Both texts end here; reading on would pass their terminators.
        if (a == 0)
            return 0;
    }
    return 0;
}

bool ListTextStartsWith(const char* item, const char* searched)
{
    return ListTextComparePrefix(item, searched, std::strlen(searched)) == 0;
}
