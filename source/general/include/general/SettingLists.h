#pragma once
// Comma-separated values of settings, as the splash-screen settings hold them.
#include <cstdint>

// Up to four integers, clamped to 32 bits; an empty text or "<default>" takes defaultText instead.
// Values not given are -1; a value followed by anything but blanks and then a comma or the end is -1
// and ends the list.
void ParseIntList4(const char* text, int32_t values[4], const char* defaultText);

struct NameIntBoolIntInt {
    char name[32];   // at most 31 characters, trailing blanks removed
    int32_t first;   // default 0
    bool flag;       // "true"; default false
    int32_t second;  // default 0x80000000
    int32_t third;   // default 0x80000000
};

// Up to five fields: name, integer, boolean, integer, integer, from text (or defaultText as for
// ParseIntList4). Reading stops at the first integer field that is not a number.
void ParseNameIntBoolIntInt(const char* text, NameIntBoolIntInt* values, const char* defaultText);
