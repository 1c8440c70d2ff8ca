#pragma once
// The library's currency, date and time formatters, each bound to the calling thread's locale when it is
// made (the system's locale data under the thread's locale id). A formatter whose locale the system does
// not have is not ready, and its parses answer 1459. Parses answer 0 for a valid text, LOC_PARSE_EMPTY (1800) for a text of blanks
// only, which is valid too, and otherwise the number of the fault.
#include <cstdint>
#include <string>

#include "vomos/LocGenericFormatter.h"
#include "vomos/LocNumberFormatter.h"

// Faults of dates and times (the platform's message numbers for them).
constexpr uint32_t LOC_PARSE_BAD_DAY = 14190;
constexpr uint32_t LOC_PARSE_BAD_MONTH = 14191;
constexpr uint32_t LOC_PARSE_BAD_YEAR = 14192;
constexpr uint32_t LOC_PARSE_BAD_MINUTE = 14195;  // minutes and seconds
constexpr uint32_t LOC_PARSE_BAD_HOUR = 14196;

struct LocDate {
    int32_t year;
    int32_t month;
    int32_t day;
};

struct LocTime {
    int32_t hour;
    int32_t minute;
    int32_t second;
};

class NlsLocale;

class LocCurrencyFormatter : public LocGenericFormatter {
public:
    LocCurrencyFormatter();
    bool isReady() const { return m_ready; }
    // As LocNumberFormatter::parse, with the locale's currency symbol allowed before or after the number,
    // a negative amount also in parentheses, and the locale's monetary separators; decimals -1 takes the
    // locale's own number of decimals.
    uint32_t parse(uint32_t flags, int32_t maxDigits, int32_t decimals, const char* text, uint32_t length,
                   double* number, uint32_t* position) const;

private:
    VosNumberLocale m_numbers{};
    std::string m_symbol;
    int32_t m_decimals = 2;
    bool m_ready = false;
};

class LocDateFormatter : public LocGenericFormatter {
public:
    LocDateFormatter();
    bool isReady() const { return m_locale != nullptr; }
    // A short date: day, month and year as numbers in the locale's order, between the locale's date
    // separators; a two-digit year is the year vosGetYearGivenYY gives.
    uint32_t parseShort(const char* text, uint32_t length, LocDate* date, uint32_t* position) const;
    // A long date: the same order with the month by its name (full or abbreviated) or number, words apart
    // by blanks, commas or dots, a weekday name before it allowed.
    uint32_t parseLong(const char* text, uint32_t length, LocDate* date, uint32_t* position) const;

private:
    uint32_t parse(const char* text, uint32_t length, bool longForm, LocDate* date, uint32_t* position) const;
    const NlsLocale* m_locale;
};

class LocTimeFormatter : public LocGenericFormatter {
public:
    LocTimeFormatter();
    bool isReady() const { return m_locale != nullptr; }
    // Hours and minutes, seconds optional, between the locale's time separators; with the locale's AM or
    // PM after it the hours run from 1 to 12.
    uint32_t parse(const char* text, uint32_t length, LocTime* time, uint32_t* position) const;

private:
    const NlsLocale* m_locale;
};
