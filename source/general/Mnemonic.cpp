#include "general/Mnemonic.h"

namespace {

// Upper case of a Windows-1252 character: ASCII and the accented letters of the code page.
uint8_t upperCase(uint8_t c)
{
    if (c >= 'a' && c <= 'z')
        return static_cast<uint8_t>(c - 32);
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return static_cast<uint8_t>(c - 32);
    switch (c) {
    case 0x9A: return 0x8A; // s caron
    case 0x9C: return 0x8C; // oe
    case 0x9E: return 0x8E; // z caron
    case 0xFF: return 0x9F; // y diaeresis
    default: return c;
    }
}

} // namespace

bool FindMnemonicChar(uint8_t upperCaseChar, const char* caption)
{
    if (!caption)
        return false;
    bool found = false;
    for (const char* at = caption; *at; ++at) {
        if (*at != '&')
            continue;
        if (at[1] == '&') {
            ++at; // "&&" is a plain ampersand
            continue;
        }
        found = at[1] != 0 && upperCase(static_cast<uint8_t>(at[1])) == upperCaseChar;
        if (at[1] == 0)
            break;
    }
    return found;
}
