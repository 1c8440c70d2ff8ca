/*
 * Classifies and converts single bytes by the Windows-1252 layout, independent of any locale
 * setting. ApplyCaseMode builds on the two converters to change a text in place, byte for byte, so
 * its length stays the same. IsLetter8 covers more than the converters do: some letters have no
 * partner in the other case and come back unchanged.
 */
#include "textedit/TextCase.h"

namespace {

bool isUpper8(uint8_t c)
{
    // 0xD7 is the multiplication sign in the middle of the capitals; 0xF7, the division sign, is
    // left out of the small letters likewise.
    return (c >= 'A' && c <= 'Z') || c == 0x8A || c == 0x8C || c == 0x8E || c == 0x9F ||
           (c >= 0xC0 && c <= 0xDE && c != 0xD7);
}

bool isLower8(uint8_t c)
{
    return (c >= 'a' && c <= 'z') || c == 0x9A || c == 0x9C || c == 0x9E || c == 0x83 || c == 0xAA || c == 0xB5 ||
           c == 0xBA || (c >= 0xDF && c != 0xF7);
}

} // namespace

bool IsLetter8(uint8_t c)
{
    return isUpper8(c) || isLower8(c);
}

uint8_t ToUpper8(uint8_t c)
{
    if (c >= 'a' && c <= 'z')
        return static_cast<uint8_t>(c - 32);
    if (c == 0x9A || c == 0x9C || c == 0x9E)
        return static_cast<uint8_t>(c - 0x10);
    // This pair lies outside the regular distance of 32, as does the group above with 16.
    if (c == 0xFF)
        return 0x9F;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return static_cast<uint8_t>(c - 32);
    return c;
}

uint8_t ToLower8(uint8_t c)
{
    if (c >= 'A' && c <= 'Z')
        return static_cast<uint8_t>(c + 32);
    if (c == 0x8A || c == 0x8C || c == 0x8E)
        return static_cast<uint8_t>(c + 0x10);
    if (c == 0x9F)
        return 0xFF;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return static_cast<uint8_t>(c + 32);
    return c;
}

void ApplyCaseMode(std::string& text, uint8_t mode)
{
    if (text.empty())
        return;
    switch (mode) {
    case 1:
        for (char& c : text)
            c = static_cast<char>(ToLower8(static_cast<uint8_t>(c)));
        break;
    case 2:
        for (char& c : text)
            c = static_cast<char>(ToUpper8(static_cast<uint8_t>(c)));
        break;
    case 3:
        // Only the first byte changes, so "hELLO" becomes "HELLO". The empty check above makes
        // text[0] valid.
        text[0] = static_cast<char>(ToUpper8(static_cast<uint8_t>(text[0])));
        break;
    case 4:
        text[0] = static_cast<char>(ToLower8(static_cast<uint8_t>(text[0])));
        break;
    default:
        break;
    }
}
