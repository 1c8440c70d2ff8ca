// The system's locales under the platform's locale ids: their values, the store, the calendar helpers and
// the currency, date and time formatters, each for several locales with valid and invalid texts. The
// locales are those scripts/deps generates.
#include "vomos/LocFormatters.h"
#include "vomos/LocaleData.h"
#include "vomos/Locale.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// In these ids the low ten bits give the language and the bits above them the country: 0x0407 and
// 0x0807 are both German, for Germany and Switzerland.
constexpr uint32_t kEnUs = 0x0409;
constexpr uint32_t kEnGb = 0x0809;
constexpr uint32_t kDeDe = 0x0407;
constexpr uint32_t kDeCh = 0x0807;
constexpr uint32_t kFrFr = 0x040C;

std::string info(uint32_t locale, uint32_t type)
{
    char buffer[90];
    const uint32_t copied = vosGetLocaleInfo(locale, type, buffer, sizeof buffer);
    return copied ? std::string(buffer, copied - 1) : std::string("<none>");
}

class LocaleData : public ::testing::Test {
protected:
    void SetUp() override
    {
        // vosIsValidLocale answers 0 for a valid id. One missing locale skips the whole test,
        // since the tables below mix them.
        for (uint32_t id : {kEnUs, kEnGb, kDeDe, kDeCh, kFrFr})
            if (vosIsValidLocale(id) != 0)
                GTEST_SKIP() << "locale " << std::hex << id << " is not generated: run scripts/deps as root";
    }
    // The thread's locale outlives a test, so it is reset here, even after a failed or skipped
    // one.
    void TearDown() override { vosSetThreadLocale(0); }
};

TEST_F(LocaleData, ValuesComeFromTheSystemsLocale)
{
    // Expected texts are single bytes in the Windows-1252 layout: \x80 is the euro sign, \xA3 the
    // pound, \xE4 an a with umlaut and \xA0 a no-break space. The month-name types are
    // consecutive, so the first plus 2 asks for March. An unknown type and an unknown locale both
    // give no value.
    struct Case {
        uint32_t locale;
        uint32_t type;
        const char* value;
    } const cases[] = {
        {kEnUs, VOS_LOCALE_SDECIMAL, "."},        {kEnUs, VOS_LOCALE_STHOUSAND, ","},
        {kEnUs, VOS_LOCALE_SCURRENCY, "$"},       {kEnUs, VOS_LOCALE_SDATE, "/"},
        {kEnUs, VOS_LOCALE_IDATE, "0"},           {kEnUs, VOS_LOCALE_STIME, ":"},
        {kEnUs, VOS_LOCALE_SABBREVMONTHNAME1, "Jan"},
        {kEnGb, VOS_LOCALE_IDATE, "1"},           {kEnGb, VOS_LOCALE_SCURRENCY, "\xA3"},
        {kDeDe, VOS_LOCALE_SDECIMAL, ","},        {kDeDe, VOS_LOCALE_STHOUSAND, "."},
        {kDeDe, VOS_LOCALE_SCURRENCY, "\x80"},    {kDeDe, VOS_LOCALE_SDATE, "."},
        {kDeDe, VOS_LOCALE_IDATE, "1"},           {kDeDe, VOS_LOCALE_SABBREVMONTHNAME1 + 2, "M\xE4r"},
        {kDeCh, VOS_LOCALE_SDECIMAL, "."},        {kFrFr, VOS_LOCALE_SDECIMAL, ","},
        {kFrFr, VOS_LOCALE_STHOUSAND, "\xA0"},    {kFrFr, VOS_LOCALE_SDATE, "/"},
        {kDeDe, VOS_LOCALE_SNEGATIVESIGN, "-"},   {kDeDe, VOS_LOCALE_INEGNUMBER, "1"},
        // Gregorian calendars of twelve months.
        {kDeDe, VOS_LOCALE_ICALENDARTYPE, "1"},   {kDeDe, VOS_LOCALE_SABBREVMONTHNAME13, ""},
        {kFrFr, VOS_LOCALE_SABBREVMONTHNAME13_ALT, ""},
        {kDeDe, 9999, "<none>"},                  {0x9999, VOS_LOCALE_SDECIMAL, "<none>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(info(c.locale, c.type), c.value) << std::hex << c.locale << " type " << std::dec << c.type;

    // The thread's locale id stands for its locale in every look-up but the number values of id 0.
    vosSetThreadLocale(kDeDe);
    EXPECT_EQ(info(vosGetThreadLocale(), VOS_LOCALE_SDECIMAL), ",");
    EXPECT_EQ(info(0, VOS_LOCALE_SDATE), ".");
}

TEST_F(LocaleData, OnlyIdsOfInstalledLocalesAreValid)
{
    // The answer is an error code and not a truth value: 0 stands for a valid id.
    struct Case {
        uint32_t locale;
        uint32_t answer;
    } const cases[] = {
        {kEnUs, 0}, {kDeDe, 0}, {kFrFr, 0},
        {0x0007, 0},                         // German without a country: Germany's
        {VOS_LOCALE_USER_DEFAULT, 0},        // the environment's
        {0x9999, VOS_ERROR_INVALID_LOCALE},  // no such id
        {0x0000, 0},                         // the thread's own
    };
    for (const Case& c : cases)
        EXPECT_EQ(vosIsValidLocale(c.locale), c.answer) << std::hex << c.locale;
}

TEST_F(LocaleData, TheStoreReadsEachLocaleOnce)
{
    LocaleDataStore* store = LocaleDataStore::LocaleStoreForThread();
    ASSERT_NE(store, nullptr);
    NlsLocale* german = store->FindThreadLocale(kDeDe);
    ASSERT_NE(german, nullptr);
    // The same pointer, not just equal data: the second look-up has to return the object the first
    // one made.
    EXPECT_EQ(store->FindThreadLocale(kDeDe), german);
    EXPECT_EQ(german->Lcid(), kDeDe);
    EXPECT_STREQ(german->LocaleInfo(VOS_LOCALE_SDECIMAL), ",");
    EXPECT_EQ(german->LocaleInfo(9999), nullptr);
    EXPECT_EQ(store->FindThreadLocale(0x9999), nullptr);

    char value[10];
    // CalendarInfo returns 0 on success, the reverse of vosGetLocaleInfo, where 0 means nothing
    // was copied.
    EXPECT_EQ(german->CalendarInfo(VOS_CAL_ITWODIGITYEARMAX, value, sizeof value), 0u);
    // The last year a two-digit year can mean, in line with vosGetYearGivenYY, which turns 29 into
    // 2029 and 30 into 1930.
    EXPECT_STREQ(value, "2029");
    EXPECT_NE(german->CalendarInfo(7, value, sizeof value), 0u);

    vosSetThreadLocale(kFrFr);
    // Id 0 resolves to the thread's locale, and the object carries the real id rather than 0.
    // Lcid_User leads to the same object, so these ids do not produce separate copies.
    NlsLocale* french = LocaleDataStore::ThreadLocale(0);
    ASSERT_NE(french, nullptr);
    EXPECT_EQ(french->Lcid(), kFrFr);
    EXPECT_EQ(store->FindThreadLocale(NlsLocale::Lcid_User), french);
}

// Needs no installed locale, so it runs without the fixture and is not skipped.
TEST(LocaleCalendar, TwoDigitYearsAndLeapYears)
{
    struct Year {
        int32_t given, full;
    } const years[] = {{0, 2000}, {29, 2029}, {30, 1930}, {99, 1999}, {100, 100}, {2026, 2026}};
    for (const Year& y : years)
        EXPECT_EQ(vosGetYearGivenYY(y.given), y.full) << y.given;
    // A century year is a leap year only when divisible by 400: 2000 is, 1900 and 2100 are not.
    struct Leap {
        int32_t year;
        bool leap;
    } const leaps[] = {{2024, true}, {2023, false}, {1900, false}, {2000, true}, {2100, false}};
    for (const Leap& l : leaps)
        EXPECT_EQ(isLeapYear(l.year), l.leap) << l.year;
}

TEST_F(LocaleData, CurrencyParsesByTheThreadsLocale)
{
    // With decimals at -1, two decimals pass and the third in "12.345" is one too many. With 0 the
    // separator itself is refused, so "12.3" fails as a bad character. Parentheses mean a negative
    // amount, just like a leading minus.
    struct Case {
        uint32_t locale;
        const char* text;
        int32_t decimals;
        uint32_t result;
        double amount;
    } const cases[] = {
        {kEnUs, "$1,234.50", -1, 0, 1234.5},
        {kEnUs, "-$12.00", -1, 0, -12.0},
        {kEnUs, "($5.25)", -1, 0, -5.25},
        {kEnUs, "7", -1, 0, 7.0},
        {kEnUs, "12.345", -1, LOC_PARSE_TOO_MANY_DECIMALS, 0},
        {kEnUs, "12.3", 0, LOC_PARSE_BAD_CHARACTER, 0},
        {kEnUs, "abc", -1, LOC_PARSE_BAD_CHARACTER, 0},
        {kEnUs, "   ", -1, LOC_PARSE_EMPTY, 0},
        {kDeDe, "1.234,50 \x80", -1, 0, 1234.5},
        {kDeDe, "12,5", -1, 0, 12.5},
        {kDeDe, "12,555", -1, LOC_PARSE_TOO_MANY_DECIMALS, 0},
    };
    for (const Case& c : cases) {
        vosSetThreadLocale(c.locale);
        // Built after the switch, because the formatter is given no locale and works by the
        // thread's.
        const LocCurrencyFormatter currency;
        ASSERT_TRUE(currency.isReady());
        // Failed cases expect 0, so parse must overwrite this 99 even when it refuses the text.
        double amount = 99;
        uint32_t position = 0;
        EXPECT_EQ(currency.parse(257, -1, c.decimals, c.text, static_cast<uint32_t>(std::strlen(c.text)), &amount,
                                 &position),
                  c.result)
            << c.text;
        EXPECT_DOUBLE_EQ(amount, c.amount) << c.text;
    }
    vosSetThreadLocale(kEnUs);
    const LocCurrencyFormatter unsigned_;
    // With 256 in place of 257 as first argument, the parentheses accepted above are refused. Null
    // is allowed for the amount and the position.
    EXPECT_EQ(unsigned_.parse(256, -1, -1, "($5.00)", 7, nullptr, nullptr), LOC_PARSE_SIGN_NOT_ALLOWED);
}

TEST_F(LocaleData, DatesParseInTheLocalesOrder)
{
    // The same text can change its validity with the locale: 12/17/2026 is a date in en-US but has
    // month 17 in en-GB. Two-digit years use the 2029 limit, so 26 gives 2026 and 75 gives 1975,
    // while three digits are refused. The long form accepts a leading weekday, full or short month
    // names, and two-digit years as well.
    struct Case {
        uint32_t locale;
        bool longForm;
        const char* text;
        uint32_t result;
        LocDate date;
    } const cases[] = {
        {kEnUs, false, "12/17/2026", 0, {2026, 12, 17}},
        {kEnUs, false, "2/29/2024", 0, {2024, 2, 29}},
        {kEnUs, false, "12/17/26", 0, {2026, 12, 17}},
        {kEnUs, false, "1/2/75", 0, {1975, 1, 2}},
        {kEnUs, false, "2/29/2023", LOC_PARSE_BAD_DAY, {}},
        {kEnUs, false, "13/01/2026", LOC_PARSE_BAD_MONTH, {}},
        {kEnUs, false, "12/17/202", LOC_PARSE_BAD_YEAR, {}},
        {kEnUs, false, "12-17-2026", LOC_PARSE_BAD_CHARACTER, {}},
        {kEnUs, false, "12/17/2026x", LOC_PARSE_BAD_CHARACTER, {}},
        {kEnUs, false, " ", LOC_PARSE_EMPTY, {}},
        {kEnGb, false, "17/12/2026", 0, {2026, 12, 17}},
        {kEnGb, false, "12/17/2026", LOC_PARSE_BAD_MONTH, {}},
        {kDeDe, false, "17.12.2026", 0, {2026, 12, 17}},
        {kDeDe, false, "31.04.2026", LOC_PARSE_BAD_DAY, {}},
        {kEnUs, true, "December 17, 2026", 0, {2026, 12, 17}},
        {kEnUs, true, "Thursday, Dec 17, 2026", 0, {2026, 12, 17}},
        {kDeDe, true, "17. Dezember 2026", 0, {2026, 12, 17}},
        {kDeDe, true, "1. M\xE4rz 26", 0, {2026, 3, 1}},
        {kDeDe, true, "17. Foo 2026", LOC_PARSE_BAD_MONTH, {}},
    };
    for (const Case& c : cases) {
        vosSetThreadLocale(c.locale);
        const LocDateFormatter dates;
        ASSERT_TRUE(dates.isReady());
        // Values no date can have, so a field the parser leaves unset is noticed.
        LocDate date{-1, -1, -1};
        uint32_t position = 0;
        const uint32_t length = static_cast<uint32_t>(std::strlen(c.text));
        const uint32_t result = c.longForm ? dates.parseLong(c.text, length, &date, &position)
                                           : dates.parseShort(c.text, length, &date, &position);
        EXPECT_EQ(result, c.result) << c.text;
        // After a refusal only the code is compared; the contents of date are left open.
        if (c.result != 0)
            continue;
        EXPECT_EQ(date.year, c.date.year) << c.text;
        EXPECT_EQ(date.month, c.date.month) << c.text;
        EXPECT_EQ(date.day, c.date.day) << c.text;
        // Success means the text was used up to its end, not just a valid beginning.
        EXPECT_EQ(position, length) << c.text;
    }
}

TEST_F(LocaleData, TimesParseWithTheLocalesSeparatorAndMarkers)
{
    // With a marker the hour must fit the twelve-hour clock: 12:05:09 AM is hour 0 and 1:30 PM is
    // 13, but 13:30 PM is refused although 13:30 alone is fine. Minutes need two digits. Seconds
    // out of range share the code for minutes, as 10:30:61 shows.
    struct Case {
        uint32_t locale;
        const char* text;
        uint32_t result;
        LocTime time;
    } const cases[] = {
        {kEnUs, "1:30 PM", 0, {13, 30, 0}},
        {kEnUs, "12:05:09 AM", 0, {0, 5, 9}},
        {kEnUs, "13:30", 0, {13, 30, 0}},
        {kEnUs, "13:30 PM", LOC_PARSE_BAD_HOUR, {}},
        {kEnUs, "25:00", LOC_PARSE_BAD_HOUR, {}},
        {kEnUs, "12:60", LOC_PARSE_BAD_MINUTE, {}},
        {kEnUs, "12:5", LOC_PARSE_BAD_MINUTE, {}},
        {kEnUs, "", LOC_PARSE_EMPTY, {}},
        {kDeDe, "23:59:59", 0, {23, 59, 59}},
        {kDeDe, "10.30", LOC_PARSE_BAD_CHARACTER, {}},
        {kDeDe, "10:30:61", LOC_PARSE_BAD_MINUTE, {}},
    };
    for (const Case& c : cases) {
        vosSetThreadLocale(c.locale);
        const LocTimeFormatter times;
        ASSERT_TRUE(times.isReady());
        LocTime time{-1, -1, -1};
        EXPECT_EQ(times.parse(c.text, static_cast<uint32_t>(std::strlen(c.text)), &time, nullptr), c.result)
            << c.text;
        if (c.result != 0)
            continue;
        EXPECT_EQ(time.hour, c.time.hour) << c.text;
        EXPECT_EQ(time.minute, c.time.minute) << c.text;
        EXPECT_EQ(time.second, c.time.second) << c.text;
    }
}

TEST_F(LocaleData, FormattersOfALocaleTheSystemLacksAreNotReady)
{
    // Setting the id succeeds without a check that it exists; the failure appears later, in the
    // formatters built under it and in id 0, which follows the thread.
    vosSetThreadLocale(0x9999);
    EXPECT_FALSE(LocCurrencyFormatter().isReady());
    EXPECT_FALSE(LocDateFormatter().isReady());
    EXPECT_FALSE(LocTimeFormatter().isReady());
    EXPECT_EQ(vosIsValidLocale(0), VOS_ERROR_INVALID_LOCALE);
    // The text would parse under a valid locale, so the code can only come from the formatter's
    // state. It is the same code vosIsValidLocale gives.
    EXPECT_EQ(LocCurrencyFormatter().parse(257, -1, -1, "1", 1, nullptr, nullptr), VOS_ERROR_INVALID_LOCALE);
    EXPECT_EQ(LocDateFormatter().parseShort("1/1/2026", 8, nullptr, nullptr), VOS_ERROR_INVALID_LOCALE);
    EXPECT_EQ(LocTimeFormatter().parse("10:00", 5, nullptr, nullptr), VOS_ERROR_INVALID_LOCALE);
}

TEST_F(LocaleData, DigitsAndIntegers)
{
    vosSetThreadLocale(kDeDe);
    const LocNumberFormatter numbers;
    for (char c : {'0', '5', '9', 'a', ' ', '\xB2'})
        EXPECT_FALSE(numbers.isAnyDigit(c)) << c;
    // Position is the index of the character that stopped the parse, or the length on success. For
    // eleven nines it is 9: nine digits still fit, and the tenth would give 9999999999, above the
    // limit of 2147483647.
    struct Case {
        const char* digits;
        uint32_t result;
        int32_t value;
        uint32_t position;
    } const cases[] = {
        {"0042", 0, 42, 4},
        {"4a", LOC_PARSE_BAD_CHARACTER, 0, 1},
        {"", LOC_PARSE_EMPTY, 0, 0},
        {"99999999999", LOC_PARSE_TOO_MANY_DIGITS, 0, 9},
    };
    for (const Case& c : cases) {
        // Both start at values no case expects, since a refused text must still set the value to 0
        // and report its position.
        int32_t value = -1;
        uint32_t position = 99;
        EXPECT_EQ(numbers.parseInteger(c.digits, static_cast<uint32_t>(std::strlen(c.digits)), value, position),
                  c.result)
            << c.digits;
        EXPECT_EQ(value, c.value) << c.digits;
        EXPECT_EQ(position, c.position) << c.digits;
    }
}

} // namespace
