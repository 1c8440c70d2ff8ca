#pragma once
// Fixed locales for the mask's tests: a month-first one with US separators and a day-first one with
// German separators, so that the tables do not depend on the system's locale data.
#include "editmask/MaskElements.h"

inline MaskLocale UsMaskLocale()
{
    MaskLocale l;
    l.dateOrder = '0';
    l.currency = "$";
    l.dateSeparator = "/";
    l.timeSeparator = ":";
    l.decimal = '.';
    l.thousands = ',';
    l.monthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return l;
}

inline MaskLocale GermanMaskLocale()
{
    MaskLocale l;
    l.dateOrder = '1';
    l.currency = "\x80";
    l.dateSeparator = ".";
    l.timeSeparator = ":";
    l.decimal = ',';
    l.thousands = '.';
    l.monthNames = {"Jan", "Feb", "M\xE4r", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
    return l;
}

// A part's elements written one letter per position: A letter, C character, 9 digit, - sign, . decimal,
// , thousands, h m s d M N(month name) y Y(four-digit year), and a literal as itself after a quote mark '.
inline std::string ElementCodes(const MaskPartDef& part)
{
    static const char kCodes[] = "?AC9-.,hmsdMNyY";
    std::string codes;
    for (const MaskElement& e : part.elements) {
        if (e.type == MaskElementType::Literal) {
            codes += '\'';
            codes += e.literal;
        } else {
            const char code = kCodes[e.type];
            codes += !e.optional ? code : (code == '9' ? '#' : static_cast<char>(code | 0x20));
        }
    }
    return codes;
}

// The first part of a mask, read in the locale.
inline MaskPartDef FirstPart(const char* mask, const MaskLocale& locale)
{
    MaskReading reading;
    ReadMask(mask, locale, reading);
    return reading.parts.empty() ? MaskPartDef() : reading.parts.front();
}

// Empty positions written as "_".
inline std::string Shown(std::string text)
{
    for (char& c : text)
        c = c == MASK_EMPTY ? '_' : c;
    return text;
}
inline std::string Stored(std::string text)
{
    for (char& c : text)
        c = c == '_' ? MASK_EMPTY : c;
    return text;
}
