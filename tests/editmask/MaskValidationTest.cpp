// A part's text checked against its mask: letters, sets, literals, time and date fields with the
// calendar's rules, month names, and number groups laid out with the locale's separators.
#include "MaskTestLocales.h"

#include <gtest/gtest.h>

namespace {

// Checks texts against the first part of a mask with ValidateMaskText, which returns 0 or a fault
// and on success rewrites the text in place with case, literals and number layout applied. Most
// rows go through RunCases: FirstPart reads the mask, Stored turns "_" into MASK_EMPTY, the text
// is checked, and Shown turns it back for comparison. Tests that need a changed locale or a caret
// call ValidateMaskText themselves. Completeness is separate from the fault, since a half-filled
// text can be valid and still incomplete.
struct CheckCase {
    const char* mask;
    bool german;
    const char* text;    // "_" an empty position
    uint32_t fault;
    const char* stored;  // on success
    bool complete;
};

void RunCases(const std::vector<CheckCase>& cases)
{
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(std::string(c.mask) + " <- " + c.text);
        // One locale both reads the mask and checks the text, because reading already puts its
        // separators into the elements: "dd/MM" holds a "." under the German one.
        const MaskLocale locale = c.german ? GermanMaskLocale() : UsMaskLocale();
        const MaskPartDef part = FirstPart(c.mask, locale);
        std::string text = Stored(c.text);
        bool complete = false;
        const uint32_t fault = ValidateMaskText(part, locale, text, nullptr, &complete);
        EXPECT_EQ(fault, c.fault);
        // A refused row's stored and complete columns are not compared, so their values there mean
        // nothing.
        if (fault == 0) {
            EXPECT_EQ(Shown(text), c.stored);
            EXPECT_EQ(complete, c.complete);
        } else {
            EXPECT_EQ(Shown(text), c.text) << "a refused text stays as it was";
        }
    }
}

TEST(MaskValidation, LettersCharactersSetsAndLiterals)
{
    // An optional position may stay empty in a complete text, so "a_" completes "Aa" but not "AA".
    // A missing literal is filled in, turning "1" into "1/_" for "9/9". Empty positions past the
    // mask's end are dropped, while characters there are a fault.
    RunCases({
        {"AA", false, "ab", 0, "ab", true},
        {"AA", false, "a_", 0, "a_", false},
        {"Aa", false, "a_", 0, "a_", true},
        {"A", false, "1", MaskResult::NotALetter, "", false},
        {"A", false, "\xE4", 0, "\xE4", true},
        {">AA", false, "ab", 0, "Ab", true},
        {"<<CC", false, "X1", 0, "x1", true},
        {"C", false, "%", 0, "%", true},
        {"c", false, "_", 0, "_", true},
        {"A|xy|", false, "z", MaskResult::NotInSet, "", false},
        {">A|XY|", false, "x", 0, "X", true},
        {"9/9", false, "1x2", MaskResult::BadLiteral, "", false},
        {"9/9", false, "1", 0, "1/_", false},
        {"99", false, "12345", MaskResult::BeyondMask, "", false},
        {"99", false, "12__", 0, "12", true},
        {"@", false, "anything", 0, "anything", true},
    });
}

TEST(MaskValidation, TimeAndDateFields)
{
    // When fields contradict each other, the fault names the last of them in the text: 31 April is
    // a bad month day-first and a bad day month-first. 29 February waits for a full year, so
    // "29.02.20__" passes as incomplete. One digit can make a day, as in "5_", but a lone 0 cannot
    // complete it.
    RunCases({
        {"hh", false, "23", 0, "23", true},
        {"hh", false, "24", MaskResult::BadHour, "", false},
        {"mm", false, "60", MaskResult::BadMinute, "", false},
        {"ss", false, "5x", MaskResult::BadMinute, "", false},
        {"dd", false, "5_", 0, "5_", true},
        {"dd", false, "32", MaskResult::BadDay, "", false},
        {"dd", false, "00", MaskResult::BadDay, "", false},
        {"dd", false, "0_", 0, "0_", false},
        {"dd", false, "_5", 0, "_5", true},
        {"dd", false, "__", 0, "__", false},
        {"MM", false, "13", MaskResult::BadMonth, "", false},
        // Day first under the German locale, month first under the US one.
        {"dd/MM", true, "31.04", MaskResult::BadMonth, "", false},
        {"MM/dd", false, "04/31", MaskResult::BadDay, "", false},
        {"dd/MM/yyyy", true, "29.02.2023", MaskResult::BadYear, "", false},
        {"dd/MM/yyyy", true, "29.02.2024", 0, "29.02.2024", true},
        {"dd/MM/yyyy", true, "29.02.20__", 0, "29.02.20__", false},
        {"dd/MM/yy", true, "29.02.23", MaskResult::BadYear, "", false},
        {"dd/MM/yy", true, "29.02.24", 0, "29.02.24", true},
        {"yy", false, "9_", 0, "9_", false},
    });
}

TEST(MaskValidation, DateConsistencyNeedsAGregorianCalendar)
{
    MaskLocale other = GermanMaskLocale();
    other.gregorian = false;
    const MaskPartDef part = FirstPart("dd/MM", other);
    std::string text = "31.04";
    // 31 and 04 each fit their own field, and only the check of one against the other is left out.
    // Both output pointers may be null.
    EXPECT_EQ(ValidateMaskText(part, other, text, nullptr, nullptr), 0u);
}

TEST(MaskValidation, MonthNamesMatchTheLocalesAbbreviations)
{
    // The start of a name is accepted as incomplete and takes the locale's capitals, so "ja_"
    // becomes "Ja_". Each position is one byte, which is why "M\xE4r" fills exactly three.
    RunCases({
        {"MMM", false, "jan", 0, "Jan", true},
        {"MMM", false, "ja_", 0, "Ja_", false},
        {"MMM", false, "xyz", MaskResult::BadMonth, "", false},
        {"MMM", false, "___", 0, "___", false},
        {"MMM", true, "m\xE4r", 0, "M\xE4r", true},
        {"ddMMM", false, "31feb", MaskResult::BadMonth, "", false},
    });
}

TEST(MaskValidation, NumberGroupsTakeTheLocalesSeparators)
{
    // Digits are packed to the left and the spare positions fall at the end: "12.5" in "999.99"
    // becomes "12.5__". A literal after the number, or R, changes that, as in "_12_x" and "_12".
    // Length is a separate limit from digits: "12345" is longer than "9999", but "123" fits the
    // four positions of "99.9" and fails for having three digits before the decimal. A 0 under
    // [1-12] is still unfinished and passes, while 13 is refused.
    RunCases({
        {"9,999,999", false, "1234567", 0, "1,234,567", true},
        {"9,999,999", true, "1234567", 0, "1.234.567", true},
        {"9,999,999", false, "1,234,567", 0, "1,234,567", true},
        {"999.99", false, "12.5", 0, "12.5__", false},
        {"999.99", true, "12,5", 0, "12,5__", false},
        {"999.99", true, "12.5", MaskResult::BadNumberChar, "", false},
        {"999.##", false, "123.", 0, "123.__", true},
        {"9999", false, "12345", MaskResult::BeyondMask, "", false},
        {"99.9", false, "123", MaskResult::TooManyDigits, "", false},
        {"9,9.9", false, "1.234", MaskResult::TooManyDecimals, "", false},
        {"-999", false, "-12", 0, "-12_", false},
        {"-999", false, "12", 0, "12__", false},
        {"-999x", false, "12", 0, "_12_x", false},
        {"-999", false, "1-2", MaskResult::BadNumberChar, "", false},
        {"999", false, "1_2", MaskResult::BadNumberChar, "", false},
        {"R999", false, "12", 0, "_12", false},
        {"R###", false, "12", 0, "_12", true},
        {"99[1-12]", false, "13", MaskResult::OutOfRange, "", false},
        {"99[1-12]", false, "0", 0, "0_", false},
        {"99[1-12]", false, "12", 0, "12", true},
        {"##", false, "__", 0, "__", true},
        {"99", false, "__", 0, "__", false},
    });
}

TEST(MaskValidation, SignAfterTheNumberInItsMode)
{
    MaskLocale after = UsMaskLocale();
    after.signAfter = true;
    const MaskPartDef part = FirstPart("-999", after);
    // The mask still writes its sign first; the locale's signAfter alone moves it behind the
    // digits, leaving the fourth position empty.
    std::string text = "12-";
    EXPECT_EQ(ValidateMaskText(part, after, text, nullptr, nullptr), 0u);
    EXPECT_EQ(Shown(text), "12-_");
    // Set afresh, because the successful check rewrote the text.
    text = "1-2";
    EXPECT_EQ(ValidateMaskText(part, after, text, nullptr, nullptr), MaskResult::BadNumberChar);
}

TEST(MaskValidation, TheCaretFollowsARelaidNumber)
{
    const MaskLocale us = UsMaskLocale();
    const MaskPartDef part = FirstPart("9,999,999", us);
    std::string text = "1234567";
    int32_t caret = 4;  // after the 4
    ASSERT_EQ(ValidateMaskText(part, us, text, &caret, nullptr), 0u);
    EXPECT_EQ(text, "1,234,567");
    // Four digits plus the two separators now before the caret: it lands after the comma that
    // follows the 4, not between the two.
    EXPECT_EQ(caret, 6);
}

} // namespace
