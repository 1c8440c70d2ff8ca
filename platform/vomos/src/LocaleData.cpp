#include "vomos/LocaleData.h"

#include "vomos/CodePage.h"
#include "vomos/Locale.h"

#include <langinfo.h>
#include <locale.h>

#include <climits>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <string>

namespace {

// The Windows-style ids the platform uses, and the locale of the C library each stands for. Only the
// names: every value is the system's.
struct KnownLocale {
    uint32_t lcid;
    const char* name;
};

constexpr KnownLocale kKnownLocales[] = {
    {0x0405, "cs_CZ.UTF-8"}, {0x0406, "da_DK.UTF-8"}, {0x0407, "de_DE.UTF-8"}, {0x0807, "de_CH.UTF-8"},
    {0x0C07, "de_AT.UTF-8"}, {0x0409, "en_US.UTF-8"}, {0x0809, "en_GB.UTF-8"}, {0x0C09, "en_AU.UTF-8"},
    {0x1009, "en_CA.UTF-8"}, {0x1809, "en_IE.UTF-8"}, {0x0C0A, "es_ES.UTF-8"}, {0x080A, "es_MX.UTF-8"},
    {0x040B, "fi_FI.UTF-8"}, {0x040C, "fr_FR.UTF-8"}, {0x080C, "fr_BE.UTF-8"}, {0x0C0C, "fr_CA.UTF-8"},
    {0x100C, "fr_CH.UTF-8"}, {0x0410, "it_IT.UTF-8"}, {0x0810, "it_CH.UTF-8"}, {0x0411, "ja_JP.UTF-8"},
    {0x0413, "nl_NL.UTF-8"}, {0x0813, "nl_BE.UTF-8"}, {0x0414, "nb_NO.UTF-8"}, {0x0415, "pl_PL.UTF-8"},
    {0x0416, "pt_BR.UTF-8"}, {0x0816, "pt_PT.UTF-8"}, {0x0419, "ru_RU.UTF-8"}, {0x041D, "sv_SE.UTF-8"},
    {0x0804, "zh_CN.UTF-8"}, {0x0404, "zh_TW.UTF-8"},
};

constexpr uint32_t kSublanguageShift = 10;

bool isUserId(uint32_t id)
{
    return id == VOS_LOCALE_USER_DEFAULT || id == VOS_LOCALE_SYSTEM_DEFAULT;
}

// A value of the C library as Windows-1252 text; a value that does not convert is empty.
std::string fromSystem(const char* utf8)
{
    if (!utf8 || !*utf8)
        return std::string();
    // The narrow no-break space some locales group digits with is the code page's no-break space.
    std::string text(utf8);
    for (std::size_t at = text.find("\xE2\x80\xAF"); at != std::string::npos; at = text.find("\xE2\x80\xAF"))
        text.replace(at, 3, "\xC2\xA0");
    char converted[128];
    std::size_t length = 0;
    if (cp1252FromUtf8(text.data(), text.size(), converted, sizeof converted, &length) != INTL_OK)
        return std::string();
    return std::string(converted, length);
}

// The date or time format with the C library's composite conversions spelled out.
std::string expandFormat(const char* format, locale_t locale)
{
    std::string out;
    for (const char* at = format ? format : ""; *at; ++at) {
        if (at[0] != '%' || !at[1]) {
            out += *at;
            continue;
        }
        const char c = *++at;
        if (c == 'E' || c == 'O') {
            if (!at[1])
                break;
            out += '%';
            out += *++at;
            continue;
        }
        switch (c) {
        case 'D': out += "%m/%d/%y"; break;
        case 'F': out += "%Y-%m-%d"; break;
        case 'T': out += "%H:%M:%S"; break;
        case 'R': out += "%H:%M"; break;
        case 'r': out += expandFormat(nl_langinfo_l(T_FMT_AMPM, locale), locale); break;
        default:
            out += '%';
            out += c;
        }
    }
    return out;
}

// The first character that stands between two conversions of a format: its separator.
std::string separatorOf(const std::string& format, const char* fallback)
{
    for (std::size_t i = 0; i + 2 < format.size(); ++i) {
        if (format[i] == '%' && format[i + 2] != '%') {
            std::size_t end = i + 2;
            while (end < format.size() && format[end] != '%')
                ++end;
            if (end < format.size() && end > i + 2)
                return format.substr(i + 2, end - i - 2);
        }
    }
    return fallback;
}

// "0" month-day-year, "1" day-month-year, "2" year-month-day, by where the format puts them.
std::string dateOrderOf(const std::string& format)
{
    std::size_t day = std::string::npos, month = std::string::npos, year = std::string::npos;
    for (std::size_t i = 0; i + 1 < format.size(); ++i) {
        if (format[i] != '%')
            continue;
        const char c = format[++i];
        if ((c == 'd' || c == 'e') && day == std::string::npos)
            day = i;
        else if ((c == 'm' || c == 'b' || c == 'B' || c == 'h') && month == std::string::npos)
            month = i;
        else if ((c == 'y' || c == 'Y' || c == 'C') && year == std::string::npos)
            year = i;
    }
    if (year < month && year < day)
        return "2";
    return day < month ? "1" : "0";
}

void addDigits(std::map<uint32_t, std::string>& values, locale_t locale)
{
    for (int i = 0; i < 10; ++i)
        values[vos_locale::kDigit0 + static_cast<uint32_t>(i)] =
            fromSystem(nl_langinfo_l(static_cast<nl_item>(_NL_CTYPE_OUTDIGIT0_MB + i), locale));
}

// Every value the library answers for a locale, read once from the C library.
std::map<uint32_t, std::string> readValues(locale_t locale)
{
    std::map<uint32_t, std::string> v;
    std::string decimal = fromSystem(nl_langinfo_l(RADIXCHAR, locale));
    if (decimal.empty())
        decimal = ".";
    std::string thousands = fromSystem(nl_langinfo_l(THOUSEP, locale));
    // A locale without a grouping character of its own groups with the other one of "." and ",".
    if (thousands.empty() || thousands == decimal)
        thousands = decimal == "," ? "." : ",";
    v[VOS_LOCALE_SDECIMAL] = decimal;
    v[VOS_LOCALE_STHOUSAND] = thousands;
    std::string sign = fromSystem(nl_langinfo_l(__NEGATIVE_SIGN, locale));
    v[VOS_LOCALE_SNEGATIVESIGN] = sign.empty() ? "-" : sign;
    const char position = *nl_langinfo_l(__N_SIGN_POSN, locale);
    v[VOS_LOCALE_INEGNUMBER] = position == 0 ? "0" : position == 2 ? "3" : "1";

    // The currency string begins with where the symbol goes ("-" before, "+" after, "." for the
    // decimal separator).
    const std::string currency = fromSystem(nl_langinfo_l(CRNCYSTR, locale));
    v[VOS_LOCALE_SCURRENCY] = currency.size() > 1 ? currency.substr(1) : std::string();
    std::string monetaryDecimal = fromSystem(nl_langinfo_l(__MON_DECIMAL_POINT, locale));
    v[vos_locale::kMonetaryDecimal] = monetaryDecimal.empty() ? decimal : monetaryDecimal;
    std::string monetaryThousands = fromSystem(nl_langinfo_l(__MON_THOUSANDS_SEP, locale));
    v[vos_locale::kMonetaryThousands] = monetaryThousands.empty() ? thousands : monetaryThousands;
    const char fraction = *nl_langinfo_l(__FRAC_DIGITS, locale);
    v[vos_locale::kMonetaryDecimals] = std::to_string(fraction == CHAR_MAX || fraction < 0 ? 2 : fraction);

    const std::string date = expandFormat(nl_langinfo_l(D_FMT, locale), locale);
    v[VOS_LOCALE_SDATE] = separatorOf(date, "/");
    v[VOS_LOCALE_IDATE] = dateOrderOf(date);
    v[VOS_LOCALE_STIME] = separatorOf(expandFormat(nl_langinfo_l(T_FMT, locale), locale), ":");
    v[vos_locale::kAm] = fromSystem(nl_langinfo_l(AM_STR, locale));
    v[vos_locale::kPm] = fromSystem(nl_langinfo_l(PM_STR, locale));

    for (int i = 0; i < 12; ++i) {
        v[VOS_LOCALE_SABBREVMONTHNAME1 + static_cast<uint32_t>(i)] =
            fromSystem(nl_langinfo_l(static_cast<nl_item>(ABMON_1 + i), locale));
        v[vos_locale::kMonthName1 + static_cast<uint32_t>(i)] =
            fromSystem(nl_langinfo_l(static_cast<nl_item>(MON_1 + i), locale));
    }
    for (int i = 0; i < 7; ++i) {
        v[vos_locale::kDayName1 + static_cast<uint32_t>(i)] =
            fromSystem(nl_langinfo_l(static_cast<nl_item>(DAY_1 + i), locale));
        v[vos_locale::kAbbrevDayName1 + static_cast<uint32_t>(i)] =
            fromSystem(nl_langinfo_l(static_cast<nl_item>(ABDAY_1 + i), locale));
    }
    // The C library's calendars are Gregorian, of twelve months.
    v[VOS_LOCALE_SABBREVMONTHNAME13] = std::string();
    v[VOS_LOCALE_SABBREVMONTHNAME13_ALT] = std::string();
    v[VOS_LOCALE_ICALENDARTYPE] = "1";
    addDigits(v, locale);
    return v;
}

// The id a look-up stands for: 0 is the calling thread's locale.
uint32_t resolved(uint32_t localeId)
{
    return localeId == 0 ? vosGetThreadLocale() : localeId;
}

// The system's locale for an id, or null. The user's default id, when the system has no locale of its
// name, is the environment's locale.
locale_t openLocale(uint32_t id)
{
    const char* name = vos_locale::systemLocaleName(id);
    if (!name)
        return static_cast<locale_t>(nullptr);
    locale_t locale = newlocale(LC_ALL_MASK, name, static_cast<locale_t>(nullptr));
    if (!locale && id == intlGetDefaultLocaleId())
        locale = newlocale(LC_ALL_MASK, "", static_cast<locale_t>(nullptr));
    return locale;
}

std::mutex g_storeLock;

std::map<uint32_t, std::unique_ptr<NlsLocale>>& storedLocales()
{
    static auto* locales = new std::map<uint32_t, std::unique_ptr<NlsLocale>>();
    return *locales;
}

// An id the system has no locale for is remembered as such, so that it is not looked for again.
std::map<uint32_t, bool>& missingLocales()
{
    static auto* missing = new std::map<uint32_t, bool>();
    return *missing;
}

} // namespace

const char* vos_locale::systemLocaleName(uint32_t localeId)
{
    const uint32_t id = resolved(localeId);
    if (isUserId(id))
        return "";
    for (const KnownLocale& known : kKnownLocales) {
        if (known.lcid == id)
            return known.name;
    }
    // A language without its country stands for the language's first country.
    if ((id >> kSublanguageShift) == 0) {
        for (const KnownLocale& known : kKnownLocales) {
            if (known.lcid == (id | (1u << kSublanguageShift)))
                return known.name;
        }
    }
    return nullptr;
}

uint32_t vosIsValidLocale(uint32_t localeId)
{
    return LocaleDataStore::ThreadLocale(localeId) ? 0 : VOS_ERROR_INVALID_LOCALE;
}

int32_t vosGetYearGivenYY(int32_t yy)
{
    if (yy < 0 || yy >= 100)
        return yy;
    return yy <= 29 ? 2000 + yy : 1900 + yy;
}

bool isLeapYear(int32_t year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

LocaleDataStore* LocaleDataStore::LocaleStoreForThread()
{
    // One store serves every thread: a locale's values are the same whoever reads them.
    static LocaleDataStore store;
    return &store;
}

NlsLocale* LocaleDataStore::FindThreadLocale(uint32_t localeId)
{
    const uint32_t id = localeId == NlsLocale::Lcid_User ? vosGetThreadLocale() : resolved(localeId);
    std::lock_guard<std::mutex> guard(g_storeLock);
    auto found = storedLocales().find(id);
    if (found != storedLocales().end())
        return found->second.get();
    if (missingLocales().count(id))
        return nullptr;
    locale_t system = openLocale(id);
    if (!system) {
        missingLocales()[id] = true;
        return nullptr;
    }
    std::map<uint32_t, std::string> values = readValues(system);
    freelocale(system);
    VosNumberLocale numbers{};
    auto copy = [](char* out, std::size_t capacity, const std::string& text) {
        const std::size_t length = text.size() < capacity ? text.size() : capacity - 1;
        std::memcpy(out, text.data(), length);
        out[length] = 0;
    };
    copy(numbers.decimalSeparator, sizeof numbers.decimalSeparator, values[VOS_LOCALE_SDECIMAL]);
    copy(numbers.thousandsSeparator, sizeof numbers.thousandsSeparator, values[VOS_LOCALE_STHOUSAND]);
    copy(numbers.negativeSign, sizeof numbers.negativeSign, values[VOS_LOCALE_SNEGATIVESIGN]);
    numbers.negativeNumberMode = values[VOS_LOCALE_INEGNUMBER][0];
    std::unique_ptr<NlsLocale> locale(new (std::nothrow) NlsLocale(id, numbers));
    if (!locale)
        return nullptr;
    locale->m_values = std::move(values);
    NlsLocale* answer = locale.get();
    storedLocales()[id] = std::move(locale);
    return answer;
}

NlsLocale* LocaleDataStore::ThreadLocale(uint32_t localeId)
{
    return LocaleStoreForThread()->FindThreadLocale(localeId == 0 ? NlsLocale::Lcid_User : localeId);
}

const char* NlsLocale::LocaleInfo(uint32_t infoType) const
{
    auto found = m_values.find(infoType);
    return found == m_values.end() ? nullptr : found->second.c_str();
}

uint32_t NlsLocale::CalendarInfo(uint32_t calendarType, char* value, uint32_t size) const
{
    if (calendarType != VOS_CAL_ITWODIGITYEARMAX || !value || size < 5)
        return 1;
    // The C library has no such setting: the window vosGetYearGivenYY uses.
    std::memcpy(value, "2029", 5);
    return 0;
}
