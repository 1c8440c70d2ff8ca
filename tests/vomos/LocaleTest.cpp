/*
 * Checks the number locale each thread carries and the parser that reads numbers against such a
 * record. The locale tests put a record or a locale id on the calling thread and read it back as
 * text through vosGetLocaleInfo; the fixture then returns the thread to locale 0. The parser tests
 * need no thread state: they hand a record straight to a LocNumberFormatter and compare the result
 * code, the value and the position.
 */
#include "vomos/LocNumberFormatter.h"
#include "vomos/Locale.h"
#include "vomos/LocaleData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>

namespace {

// strcpy checks no bounds, so pass only short literals that fit the record's arrays.
VosNumberLocale numbers(const char* decimal, const char* thousands, const char* sign, char mode)
{
    VosNumberLocale n{};
    std::strcpy(n.decimalSeparator, decimal);
    std::strcpy(n.thousandsSeparator, thousands);
    std::strcpy(n.negativeSign, sign);
    n.negativeNumberMode = mode;
    return n;
}

std::string info(uint32_t locale, uint32_t type)
{
    char buffer[16];
    const uint32_t copied = vosGetLocaleInfo(locale, type, buffer, sizeof buffer);
    // The count includes the nul: "," answers 2, so one is taken off. A count of 0 means nothing
    // was copied and becomes a marker that no expected value equals.
    return copied ? std::string(buffer, copied - 1) : std::string("<none>");
}

class LocaleTest : public ::testing::Test {
protected:
    // The tests share one thread, so a locale or mode left set would carry over into the next
    // test.
    void TearDown() override
    {
        vosSetThreadLocale(0);
        vosSetIsDTNMode(false);
    }
};

} // namespace

TEST_F(LocaleTest, UserLocaleHasUsableNumberValues)
{
    const VosNumberLocale& user = vosUserNumberLocale();
    EXPECT_NE(user.decimalSeparator[0], 0);
    EXPECT_NE(user.thousandsSeparator[0], 0);
    EXPECT_STRNE(user.decimalSeparator, user.thousandsSeparator);
    EXPECT_STREQ(user.negativeSign, "-");
    EXPECT_EQ(user.negativeNumberMode, VOS_NEGNUMBER_LEADING);
    EXPECT_NE(intlGetDefaultLocaleId(), 0u);
    EXPECT_EQ(vosGetThreadLocale(), intlGetDefaultLocaleId());
}

TEST_F(LocaleTest, InfoOfTheThreadsOwnLocale)
{
    // The sign and the mode differ from the user's "-" and leading mode, so an answer taken from
    // the wrong record would show.
    vosSetThreadNumberLocale(0x0407, numbers(",", ".", "~", VOS_NEGNUMBER_TRAILING));
    EXPECT_EQ(vosGetThreadLocale(), 0x0407u);
    EXPECT_EQ(info(0, VOS_LOCALE_SDECIMAL), ",");
    EXPECT_EQ(info(0x0407, VOS_LOCALE_STHOUSAND), ".");
    EXPECT_EQ(info(0, VOS_LOCALE_SNEGATIVESIGN), "~");
    // The mode is answered as text like the other values: VOS_NEGNUMBER_TRAILING reads back as the
    // digit 3.
    EXPECT_EQ(info(0, VOS_LOCALE_INEGNUMBER), "3");
    EXPECT_EQ(info(0, 9999), "<none>");
    // Another id is the user's locale.
    EXPECT_EQ(info(VOS_LOCALE_USER_DEFAULT, VOS_LOCALE_SDECIMAL), vosUserNumberLocale().decimalSeparator);

    // A one-character value needs two bytes. Size 2 answers 2; size 1 answers 0 instead of a cut
    // text.
    char small[2];
    EXPECT_EQ(vosGetLocaleInfo(0, VOS_LOCALE_SDECIMAL, small, 2), 2u);
    EXPECT_EQ(vosGetLocaleInfo(0, VOS_LOCALE_SDECIMAL, small, 1), 0u) << "no room for the value and its nul";
    EXPECT_EQ(vosGetLocaleInfo(0, VOS_LOCALE_SDECIMAL, nullptr, 10), 0u);

    vosSetThreadLocale(0x0409);
    EXPECT_EQ(vosGetThreadLocale(), 0x0409u);
}

TEST_F(LocaleTest, AThreadGivenALocaleReadsThatLocalesNumbers)
{
    // Zero is the answer for a usable locale, so the test is skipped on any other value.
    if (vosIsValidLocale(0x0407) != 0)
        GTEST_SKIP() << "de_DE is not generated: run scripts/deps as root";
    vosSetThreadLocale(0x0407);
    EXPECT_EQ(info(0, VOS_LOCALE_SDECIMAL), ",") << "locale 0 is the thread's, not the user's";
    EXPECT_EQ(info(0, VOS_LOCALE_STHOUSAND), ".");
    const VosNumberLocale numbers = vosGetThreadNumberLocale();
    EXPECT_STREQ(numbers.decimalSeparator, ",");
    EXPECT_STREQ(numbers.thousandsSeparator, ".");
    vosSetThreadLocale(0);
    EXPECT_EQ(info(0, VOS_LOCALE_SDECIMAL), vosUserNumberLocale().decimalSeparator);
}

TEST_F(LocaleTest, EachThreadHasItsOwnLocale)
{
    vosSetThreadNumberLocale(0x0407, numbers(",", ".", "-", VOS_NEGNUMBER_LEADING));
    std::string other;
    // The thread starts after the record was set and still reads the user's separator, so a new
    // thread does not inherit its creator's locale. The join comes before other is read.
    std::thread([&] { other = info(0, VOS_LOCALE_SDECIMAL); }).join();
    EXPECT_EQ(other, vosUserNumberLocale().decimalSeparator);
    EXPECT_EQ(info(0, VOS_LOCALE_SDECIMAL), ",");
}

TEST_F(LocaleTest, OverlongRecordTextsAreCut)
{
    VosNumberLocale n{};
    // Even the places of the nuls hold 'x', so no text in the record ends by itself. The answers
    // must still stop, at 9 characters for the decimal separator and 3 for the thousands
    // separator.
    std::memset(&n, 'x', sizeof n);
    vosSetThreadNumberLocale(1, n);
    EXPECT_EQ(info(0, VOS_LOCALE_SDECIMAL), std::string(9, 'x'));
    EXPECT_EQ(info(0, VOS_LOCALE_STHOUSAND), std::string(3, 'x'));
}

TEST_F(LocaleTest, DtnModeSwitch)
{
    EXPECT_FALSE(vosIsDTNMode());
    vosSetIsDTNMode(true);
    EXPECT_TRUE(vosIsDTNMode());
    vosSetIsDTNMode(false);
    EXPECT_FALSE(vosIsDTNMode());
}

TEST(LocNumberFormatter, ParsesAgainstItsLocale)
{
    const LocNumberFormatter german(numbers(",", ".", "-", VOS_NEGNUMBER_LEADING));
    const LocNumberFormatter trailing(numbers(".", ",", "-", VOS_NEGNUMBER_TRAILING_SPACE));
    struct Case {
        const LocNumberFormatter* formatter;
        const char* text;
        uint32_t flags;
        // The limit covers the decimals too: 4 with 2 decimals leaves 2 digits before the
        // separator, so "123,5" fails at index 2 although it has only four digits. 0 sets no
        // limit.
        int32_t maxDigits;
        int32_t decimals;
        uint32_t result;
        double number;
        uint32_t position;
    };
    const uint32_t dec = LOC_NUMBER_DECIMAL | LOC_NUMBER_ALLOW_SIGN;
    // On success the position is the length of the text, surrounding blanks included; on failure
    // it is the index where parsing stopped. "12,555" with two decimals stops at its third
    // decimal, index 5. A thousands separator needs digits around it, so "1..2" is refused at the
    // first point, index 1.
    const Case cases[] = {
        {&german, "1.234,5", dec, 0, 2, LOC_PARSE_OK, 1234.5, 7},
        {&german, " -12,25 ", dec, 0, 2, LOC_PARSE_OK, -12.25, 8},
        {&german, "-12", LOC_NUMBER_INTEGER, 0, 0, LOC_PARSE_SIGN_NOT_ALLOWED, 0, 0},
        {&german, "12,5", LOC_NUMBER_INTEGER, 0, 0, LOC_PARSE_BAD_CHARACTER, 0, 2},
        {&german, "12,555", dec, 0, 2, LOC_PARSE_TOO_MANY_DECIMALS, 0, 5},
        {&german, "123,5", dec, 4, 2, LOC_PARSE_TOO_MANY_DIGITS, 0, 2},
        {&german, "12,55", dec, 4, 2, LOC_PARSE_OK, 12.55, 5},
        {&german, "1..2", dec, 0, 2, LOC_PARSE_BAD_CHARACTER, 0, 1},
        {&german, ".12", dec, 0, 2, LOC_PARSE_BAD_CHARACTER, 0, 0},
        {&german, "12.", dec, 0, 2, LOC_PARSE_BAD_CHARACTER, 0, 2},
        {&german, ",5", dec, 0, 2, LOC_PARSE_OK, 0.5, 2},
        {&german, "-", dec, 0, 2, LOC_PARSE_BAD_CHARACTER, 0, 1},
        {&german, "  ", dec, 0, 2, LOC_PARSE_EMPTY, 0, 2},
        {&trailing, "12.5 -", dec, 0, 2, LOC_PARSE_OK, -12.5, 6},
        {&trailing, "-12.5", dec, 0, 2, LOC_PARSE_BAD_CHARACTER, 0, 0},
    };
    for (const Case& c : cases) {
        // Starting at 99 shows that parse writes both outputs on failure too, with the number set
        // to 0.
        double number = 99;
        uint32_t position = 99;
        EXPECT_EQ(c.formatter->parse(c.flags, c.maxDigits, c.decimals, c.text,
                                     static_cast<uint32_t>(std::strlen(c.text)), &number, &position),
                  c.result)
            << c.text;
        EXPECT_DOUBLE_EQ(number, c.number) << c.text;
        EXPECT_EQ(position, c.position) << c.text;
    }
}

TEST(LocNumberFormatter, ReadsOnlyTheGivenLength)
{
    const LocNumberFormatter formatter(numbers(".", ",", "-", VOS_NEGNUMBER_LEADING));
    // There is no nul at the end, and reading past the given length of 2 would meet the 'x' and
    // fail.
    const char text[] = {'1', '2', 'x'};
    double number = 0;
    EXPECT_EQ(formatter.parse(LOC_NUMBER_INTEGER, 0, 0, text, 2, &number, nullptr), LOC_PARSE_OK);
    EXPECT_EQ(number, 12);
    EXPECT_EQ(formatter.parse(LOC_NUMBER_INTEGER, 0, 0, nullptr, 0, nullptr, nullptr), LOC_PARSE_EMPTY);
    EXPECT_FALSE(LocNumberFormatter(numbers("", ",", "-", VOS_NEGNUMBER_LEADING)).isReady());
    EXPECT_TRUE(formatter.isReady());
}
