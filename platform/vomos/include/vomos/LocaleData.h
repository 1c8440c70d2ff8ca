#pragma once
// The locales of the system (the C library's locale data) under the platform's Windows-style locale ids:
// which ids stand for an installed locale, their values by info type, the store of locales the library
// keeps, and the calendar helpers.
#include <cstdint>

class NlsLocale;

// Info types of the locale values the text controls read (besides those of Locale.h).
constexpr uint32_t VOS_LOCALE_SCURRENCY = 20;
constexpr uint32_t VOS_LOCALE_SDATE = 29;
constexpr uint32_t VOS_LOCALE_STIME = 30;
constexpr uint32_t VOS_LOCALE_IDATE = 33;            // "0" month-day-year, "1" day-month-year, "2" year-month-day
constexpr uint32_t VOS_LOCALE_SABBREVMONTHNAME1 = 68; // to 79 for December, 80 for a 13th month
constexpr uint32_t VOS_LOCALE_SABBREVMONTHNAME13 = 80;
constexpr uint32_t VOS_LOCALE_ICALENDARTYPE = 4105;   // "1" Gregorian
constexpr uint32_t VOS_LOCALE_SABBREVMONTHNAME13_ALT = 4111;
// Calendar info: the latest year that a two-digit year stands for.
constexpr uint32_t VOS_CAL_ITWODIGITYEARMAX = 48;

// The answer for a locale id that stands for no installed locale.
constexpr uint32_t VOS_ERROR_INVALID_LOCALE = 1459;

// 0 when the id (0: the calling thread's) stands for a locale of the system, else 1459.
uint32_t vosIsValidLocale(uint32_t localeId);
// The full year a two-digit year stands for: up to 2029 this century, above it the last.
int32_t vosGetYearGivenYY(int32_t yy);
bool isLeapYear(int32_t year);

// The locales the library has read, one per id, kept for the process (each is read once).
class LocaleDataStore {
public:
    // The store the calling thread reads from.
    static LocaleDataStore* LocaleStoreForThread();
    // The locale of an id (NlsLocale::Lcid_User: the calling thread's), or null when the system has none.
    NlsLocale* FindThreadLocale(uint32_t localeId);
    // The same through the calling thread's store; 0 stands for the calling thread's locale.
    static NlsLocale* ThreadLocale(uint32_t localeId);
};

namespace vos_locale {
// Values of a locale the library's own formatters read besides the info types.
constexpr uint32_t kMonetaryDecimal = 0x10001;
constexpr uint32_t kMonetaryThousands = 0x10002;
constexpr uint32_t kMonetaryDecimals = 0x10003;
constexpr uint32_t kAm = 0x10004;
constexpr uint32_t kPm = 0x10005;
constexpr uint32_t kMonthName1 = 0x10010;  // to 0x1001B
constexpr uint32_t kDayName1 = 0x10020;    // Sunday first, to 0x10026
constexpr uint32_t kAbbrevDayName1 = 0x10030;
constexpr uint32_t kDigit0 = 0x10040;      // the locale's own digits, to 0x10049

// The C library's name of the locale an id stands for ("de_DE.UTF-8"), or null for an unknown id; the
// user's ids name the environment's locale (""). For the library's own use.
const char* systemLocaleName(uint32_t localeId);
} // namespace vos_locale
