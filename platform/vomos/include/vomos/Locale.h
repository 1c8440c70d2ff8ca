#pragma once
// The locale of the calling thread, as far as numbers need it, and the library's "DTN mode" switch.
//
// There is no locale database on this side: the user's locale is the one the process's environment names
// for numbers (LC_ALL, LC_NUMERIC, LANG), read once; a locale without a value of its own takes the
// defaults "." (decimal separator), "," (thousands separator), "-" (negative sign) before the number.
// A thread starts with the user's locale; the runtime or a test may give it other number data.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Locale ids as the platform numbers them: primary language in the low 10 bits, sublanguage above.
constexpr uint32_t VOS_LOCALE_USER_DEFAULT = 0x0400;
constexpr uint32_t VOS_LOCALE_SYSTEM_DEFAULT = 0x0800;
constexpr uint32_t VOS_LANG_ENGLISH = 0x09;

// Info types answered by vosGetLocaleInfo.
constexpr uint32_t VOS_LOCALE_SDECIMAL = 14;
constexpr uint32_t VOS_LOCALE_STHOUSAND = 15;
constexpr uint32_t VOS_LOCALE_SNEGATIVESIGN = 81;
constexpr uint32_t VOS_LOCALE_INEGNUMBER = 4112;

// Negative-number modes (VOS_LOCALE_INEGNUMBER): "(1.1)", "-1.1", "- 1.1", "1.1-", "1.1 -".
constexpr char VOS_NEGNUMBER_PARENTHESES = '0';
constexpr char VOS_NEGNUMBER_LEADING = '1';
constexpr char VOS_NEGNUMBER_LEADING_SPACE = '2';
constexpr char VOS_NEGNUMBER_TRAILING = '3';
constexpr char VOS_NEGNUMBER_TRAILING_SPACE = '4';

// The number data of a locale, as Windows-1252 text, each nul-terminated.
struct VosNumberLocale {
    char decimalSeparator[10];
    char thousandsSeparator[4];
    char negativeSign[10];
    char negativeNumberMode; // one of VOS_NEGNUMBER_*
};

// The user's default locale id: the environment's language with its default sublanguage (English for
// "C" and "POSIX").
uint32_t intlGetDefaultLocaleId();
// The number data of the user's locale.
const VosNumberLocale& vosUserNumberLocale();

// The calling thread's locale id. A thread given an id reads that locale's number data from the system;
// 0 and the two default ids stand for the user's locale.
uint32_t vosGetThreadLocale();
void vosSetThreadLocale(uint32_t localeId);
// Gives the calling thread a locale with its own number data (the runtime's choice, or a test's).
void vosSetThreadNumberLocale(uint32_t localeId, const VosNumberLocale& numbers);
// The calling thread's number data.
VosNumberLocale vosGetThreadNumberLocale();

// Copies one value of a locale (0 = the calling thread's) as nul-terminated text into buffer. Answers
// the characters copied with the nul, or 0 when the info type is unknown or the buffer is too small.
uint32_t vosGetLocaleInfo(uint32_t localeId, uint32_t infoType, char* buffer, uint32_t size);

// A locale as the library hands it to another side of the platform.
class NlsLocale {
public:
    static constexpr uint32_t Lcid_User = VOS_LOCALE_USER_DEFAULT;

    // The user's locale; null without memory. The caller deletes it.
    static NlsLocale* CreateUserLocale();
    uint32_t Lcid() const { return m_lcid; }
    // Appends the serialised locale: its id (u32, little-endian), then its decimal separator, thousands
    // separator and negative sign, each as nul-terminated Windows-1252 text, then the negative-number mode
    // (one of VOS_NEGNUMBER_*). Answers 0 or an error.
    uint32_t Serialize(std::vector<uint8_t>& bytes) const;

    // A value of the locale by info type (LocaleData.h), as Windows-1252 text, or null for a type it
    // has no value of.
    const char* LocaleInfo(uint32_t infoType) const;
    // A calendar value (VOS_CAL_ITWODIGITYEARMAX) copied as text into value; 0, or non-zero when the
    // calendar has no such value or it does not fit.
    uint32_t CalendarInfo(uint32_t calendarType, char* value, uint32_t size) const;

private:
    friend class LocaleDataStore;
    NlsLocale(uint32_t lcid, const VosNumberLocale& numbers) : m_lcid(lcid), m_numbers(numbers) {}
    uint32_t m_lcid;
    VosNumberLocale m_numbers;
    // Read from the system when the store makes the locale; never changed after.
    std::map<uint32_t, std::string> m_values;
};

// The DTN mode: when on, number checks go through the library's own number formatter
// (LocNumberFormatter) rather than the locale values above. Process-wide; off at start.
bool vosIsDTNMode();
void vosSetIsDTNMode(bool on);
