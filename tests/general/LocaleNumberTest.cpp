/*
 * Checks how a typed number is accepted or refused under the number locale of the thread.
 * ParseLocaleNumber takes no locale: each test relies on the one the fixture sets or installs its
 * own before calling, and the fixture clears it afterwards. Tables of cases go through one helper,
 * first for the plain parser with leading and trailing signs, then for the DTN mode, which asks a
 * number formatter instead.
 */
#include "general/LocaleNumber.h"
#include "general/ResultCodes.h"
#include "vomos/Locale.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The thousands separator is chosen to differ from the decimal one: a point when decimals use a
// comma, otherwise a comma. The texts are copied without a length check, so they must fit the
// fixed arrays.
VosNumberLocale numbers(const char* decimal, const char* sign, char mode)
{
    VosNumberLocale n{};
    std::strcpy(n.decimalSeparator, decimal);
    std::strcpy(n.thousandsSeparator, std::strcmp(decimal, ",") == 0 ? "." : ",");
    std::strcpy(n.negativeSign, sign);
    n.negativeNumberMode = mode;
    return n;
}

class LocaleNumberTest : public ::testing::Test {
protected:
    void SetUp() override { vosSetThreadNumberLocale(0x0409, numbers(".", "-", VOS_NEGNUMBER_LEADING)); }
    void TearDown() override
    {
        // Mode and locale outlast a test, so without this reset a DTN test would change the
        // results of the ones run after it.
        vosSetIsDTNMode(false);
        vosSetThreadLocale(0);
    }
};

struct Case {
    const char* text;
    bool sign;
    int32_t digits;
    int32_t decimals;
    uint32_t result;
};

void expectCases(const Case* begin, const Case* end)
{
    for (const Case* c = begin; c != end; ++c)
        EXPECT_EQ(ParseLocaleNumber(c->text, c->sign, c->digits, c->decimals), c->result)
            << "'" << c->text << "' sign " << c->sign << " digits " << c->digits << " decimals " << c->decimals;
}

} // namespace

TEST_F(LocaleNumberTest, LeadingSignLocale)
{
    // The digits argument is a total width. The decimals, one place for the separator if there are
    // decimals, and one for an allowed sign come off it: 5 and 2 leave two integer digits, or one
    // with a sign, while 5 and 0 leave five or four. The sign's place is taken even if the text
    // has none. A width of 0 or less sets no limit.
    const Case cases[] = {
        {"", false, 5, 2, VR_OK},
        {"12.345", true, 0, 2, VR_NUMBER_TOO_MANY_DECIMALS},
        {"12.34", true, 0, 2, VR_OK},
        {"12.", true, 0, 2, VR_OK},
        {".5", false, 0, 2, VR_OK},
        {"-5", false, 0, 0, VR_NUMBER_SIGN_NOT_ALLOWED},
        {"-5", true, 0, 0, VR_OK},
        {"-", true, 0, 0, VR_OK},
        {"5-", true, 0, 0, VR_NUMBER_BAD_CHARACTER},
        {"1234", false, 5, 2, VR_NUMBER_TOO_MANY_DIGITS},
        {"12", false, 5, 2, VR_OK},
        {"123", false, 5, 2, VR_NUMBER_TOO_MANY_DIGITS},
        {"1", true, 5, 2, VR_OK},
        {"12", true, 5, 2, VR_NUMBER_TOO_MANY_DIGITS},   // one fewer when a sign is allowed
        {"12345", false, 5, 0, VR_OK},
        {"123456", false, 5, 0, VR_NUMBER_TOO_MANY_DIGITS},
        {"1234", true, 5, 0, VR_OK},
        {"12345", true, 5, 0, VR_NUMBER_TOO_MANY_DIGITS},
        {"99999999999999999999", false, 0, 0, VR_OK},   // no limit
        {"12.5", false, 0, 0, VR_NUMBER_BAD_CHARACTER},  // no decimals allowed
        {"12,5", false, 0, 2, VR_NUMBER_BAD_CHARACTER},  // not this locale's separator
        {"12.5x", false, 0, 2, VR_NUMBER_BAD_CHARACTER},
        {"1a", false, 0, 2, VR_NUMBER_BAD_CHARACTER},
        {" 1", false, 0, 2, VR_NUMBER_BAD_CHARACTER},
        {"1.2.3", false, 0, 2, VR_NUMBER_BAD_CHARACTER},
        {"--5", true, 0, 0, VR_NUMBER_BAD_CHARACTER},
        {"1", false, -3, -1, VR_OK},
        {"1.0", false, 0x7FFFFFFF, 0x7FFFFFF0, VR_OK},
        {"1.0", false, 0x7FFFFFFF, 0x7FFFFFFF, VR_NUMBER_TOO_MANY_DIGITS}, // the limit leaves no integer digit
    };
    expectCases(std::begin(cases), std::end(cases));
    // No text at all is accepted like an empty one.
    EXPECT_EQ(ParseLocaleNumber(nullptr, false, 0, 0), VR_OK);
}

TEST_F(LocaleNumberTest, TrailingSignLocaleWithItsOwnSeparators)
{
    // The sign has two characters and stands at the end. It must be matched as a whole and taken
    // off before decimals are counted, so "12,34~~" has two decimals and not four.
    vosSetThreadNumberLocale(0x0407, numbers(",", "~~", VOS_NEGNUMBER_TRAILING));
    const Case cases[] = {
        {"12,34~~", true, 0, 2, VR_OK},
        {"12,34~~", false, 0, 2, VR_NUMBER_SIGN_NOT_ALLOWED},
        {"~~12", true, 0, 2, VR_NUMBER_BAD_CHARACTER},
        {"12.34", true, 0, 2, VR_NUMBER_BAD_CHARACTER},
        {"12,345~~", true, 0, 2, VR_NUMBER_TOO_MANY_DECIMALS},
        {"1234~~", true, 6, 2, VR_NUMBER_TOO_MANY_DIGITS},
        {"12~~", true, 6, 2, VR_OK},
        {"~~", true, 0, 0, VR_OK},
    };
    expectCases(std::begin(cases), std::end(cases));
}

TEST_F(LocaleNumberTest, ShortOrMissingLocaleValuesFallBack)
{
    // No sign of its own: "-"; no negative-number mode: the sign leads.
    vosSetThreadNumberLocale(0x0409, numbers(".", "", 0));
    const Case cases[] = {
        {"-5", false, 0, 0, VR_NUMBER_SIGN_NOT_ALLOWED},
        {"-5.25", true, 0, 2, VR_OK},
        {"5-", true, 0, 0, VR_NUMBER_BAD_CHARACTER},
    };
    expectCases(std::begin(cases), std::end(cases));
}

TEST_F(LocaleNumberTest, DtnModeAsksTheNumberFormatter)
{
    vosSetIsDTNMode(true);
    // The width rule is that of the plain parser: 5 and 2 still leave two integer digits, or one
    // with a sign.
    const Case cases[] = {
        {"", false, 5, 2, VR_OK},
        {"12.34", false, 5, 2, VR_OK},
        {"1,234.5", false, 0, 2, VR_OK},       // the formatter takes thousands separators
        {"12.345", true, 0, 2, VR_NUMBER_TOO_MANY_DECIMALS},
        {"-5", false, 0, 0, VR_NUMBER_SIGN_NOT_ALLOWED},
        {"-5", true, 0, 0, VR_OK},
        {"1234", false, 5, 2, VR_NUMBER_TOO_MANY_DIGITS},
        {"12", true, 5, 2, VR_NUMBER_TOO_MANY_DIGITS},
        {"1", true, 5, 2, VR_OK},
        {"12.5", false, 0, 0, VR_NUMBER_BAD_CHARACTER},
        {"abc", false, 0, 2, VR_NUMBER_BAD_CHARACTER},
        {"   ", false, 0, 2, 1800},             // blanks only: the formatter's "valid, no number"
    };
    expectCases(std::begin(cases), std::end(cases));
}

TEST_F(LocaleNumberTest, DtnModeWithoutAFormatter)
{
    vosSetIsDTNMode(true);
    // With an empty decimal separator there is no usable formatter, which shows as its own result
    // instead of a complaint about the text. Empty text is still accepted, so that answer does not
    // depend on the formatter.
    vosSetThreadNumberLocale(0x0409, numbers("", "-", VOS_NEGNUMBER_LEADING));
    EXPECT_EQ(ParseLocaleNumber("12", false, 5, 0), VR_LOCALE_NOT_READY);
    EXPECT_EQ(ParseLocaleNumber("", false, 5, 0), VR_OK);
}
