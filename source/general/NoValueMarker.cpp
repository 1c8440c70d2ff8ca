/*
 * Maps a text consisting of one byte from 1 to 4 and then 0xFE to null, and returns other texts
 * unchanged.
 */
#include "general/NoValueMarker.h"

const uint8_t* NullIfNoValueMarker(const uint8_t* text)
{
    if (!text)
        return nullptr;
    // Testing from left to right stops at the terminator of a shorter text.
    const bool marker = text[0] >= 1 && text[0] <= 4 && text[1] == 0xFE && text[2] == 0;
    return marker ? nullptr : text;
}

uint8_t* NullIfNoValueMarker(uint8_t* text)
{
    return NullIfNoValueMarker(static_cast<const uint8_t*>(text)) ? text : nullptr;
}

const char* NullIfNoValueMarker(const char* text)
{
    return NullIfNoValueMarker(reinterpret_cast<const uint8_t*>(text)) ? text : nullptr;
}

char* NullIfNoValueMarker(char* text)
{
    return NullIfNoValueMarker(static_cast<const char*>(text)) ? text : nullptr;
}
