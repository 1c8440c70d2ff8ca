// The mask language: every code read into its elements, the date put into the locale's order, case
// marks, sets and ranges, the parts, and each fault of a malformed mask.
#include "MaskTestLocales.h"

#include <gtest/gtest.h>

namespace {

// Runs mask strings through ReadMask under the fixed test locales and compares the returned fault
// and the parts left in a MaskReading with tables. A result of 0 means the mask was read. Elements
// are compared as the string ElementCodes builds, where a quote mark precedes each literal and an
// optional code shows as a small letter or "#", so one string pins type, order and optionality.
// FirstPart drops ReadMask's result, so in tests that use it a refused mask shows only as wrong
// elements.
struct ReadCase {
    const char* mask;
    const char* codes;  // the first part's elements
};

TEST(MaskReader, EveryCodeReadsAsItsElements)
{
    // Letters count as codes only in full groups: in "MMMM" three make the month name and the
    // fourth stays a literal, and a lone "d" or "y" is a literal too. Quotes and a backslash turn
    // codes into literals, while a backslash at the very end stands for itself. A set or range
    // adds no element of its own, so "9[1-12]9" gives just "99".
    const ReadCase cases[] = {
        {"AaCc9#", "AaCc9#"},
        {"-9,999.99", "-9,999.99"},
        {"hh:mm:ss", "hh':mm':ss"},
        {"dd/MM/yyyy", "MM'/dd'/YYYY"},        // US order
        {"MMM", "NNN"},
        {"MMMM", "NNN'M"},
        {"yyy", "yy'y"},
        {"d y h m s M", "'d' 'y' 'h' 'm' 's' 'M"},
        {"$999", "'$999"},
        {"\"9A\"9", "'9'A9"},
        {"\\99", "'99"},
        {"9\\", "9'\\"},
        {"x!~", "'x'!'~"},
        {"(999) \\-999", "'(999')' '-999"},
        {"dd-MM-yy", "MM'-dd'-yy"},            // a date's own separator stays a literal
        {"9[1-12]9", "99"},
        {"A|xyz|C", "AC"},
    };
    const MaskLocale us = UsMaskLocale();
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.mask);
        MaskReading reading;
        ASSERT_EQ(ReadMask(c.mask, us, reading), 0u);
        // An ASSERT, because front() on an empty vector is undefined.
        ASSERT_FALSE(reading.parts.empty());
        EXPECT_EQ(ElementCodes(reading.parts.front()), c.codes);
    }
}

TEST(MaskReader, TheDateFollowsTheLocalesOrderAndSeparators)
{
    // Order '0' puts the month first, '1' the day and '2' the year. The fields change places while
    // the separators keep theirs, and a month name moves as a whole: "ddMMMyy" under '0' becomes
    // "NNNddyy".
    struct Case {
        const char* mask;
        char order;
        const char* codes;
    } const cases[] = {
        {"dd/MM/yy", '0', "MM'/dd'/yy"},
        {"dd/MM/yy", '1', "dd'/MM'/yy"},
        {"dd.MM.yyyy", '2', "YYYY'.MM'.dd"},
        {"ddMMMyy", '0', "NNNddyy"},
        {"dd/MM", '0', "dd'/MM"},               // no year: not a date to reorder
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        MaskLocale locale = UsMaskLocale();
        locale.dateOrder = c.order;
        EXPECT_EQ(ElementCodes(FirstPart(c.mask, locale)), c.codes);
    }
    // The German locale's separators take the place of "/", "$" and ":".
    EXPECT_EQ(ElementCodes(FirstPart("dd/MM/yy hh:mm $", GermanMaskLocale())), "dd'.MM'.yy' hh':mm' '\x80");
}

TEST(MaskReader, CaseMarksApplyToTheNextElementOrToAllThatFollow)
{
    // The single ">" reaches the first A only, so the 9 and the second A stay unmarked. "<<" then
    // holds for A and C until ">>" replaces it for the c.
    const MaskPartDef part = FirstPart(">A9A<<AC>>c", UsMaskLocale());
    ASSERT_EQ(part.elements.size(), 6u);
    const bool upper[] = {true, false, false, false, false, true};
    const bool lower[] = {false, false, false, true, true, false};
    for (size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(part.elements[i].upper, upper[i]);
        EXPECT_EQ(part.elements[i].lower, lower[i]);
    }
    EXPECT_EQ(part.elements[3].sample, 'w') << "a lower-case letter is measured as one";
    // The mode carries across parts.
    MaskReading reading;
    ASSERT_EQ(ReadMask(">>A@A", UsMaskLocale(), reading), 0u);
    ASSERT_EQ(reading.parts.size(), 2u);
    EXPECT_TRUE(reading.parts[1].elements[0].upper);
}

TEST(MaskReader, SetsRangesAndOverridesAreKept)
{
    MaskReading reading;
    // Blanks inside the brackets are skipped, and the first minus is the sign of -5 while the
    // second parts the bounds. Sets and ranges belong to an element, but R, W, H, L and T belong
    // to the part.
    ASSERT_EQ(ReadMask("A|ab|9[ -5 - 20 ]RW40H30L7T3", UsMaskLocale(), reading), 0u);
    const MaskPartDef& part = reading.parts.at(0);
    EXPECT_EQ(part.elements.at(0).allowed, "ab");
    EXPECT_TRUE(part.elements.at(1).hasRange);
    EXPECT_EQ(part.elements.at(1).low, -5);
    EXPECT_EQ(part.elements.at(1).high, 20);
    EXPECT_TRUE(part.fillFromRight);
    EXPECT_EQ(part.width, 40);
    EXPECT_EQ(part.height, 30);
    EXPECT_EQ(part.left, 7);
    EXPECT_EQ(part.top, 3);
    EXPECT_TRUE(reading.heightOrTopGiven);
}

TEST(MaskReader, PartsEndAtTheAtSign)
{
    struct Case {
        const char* mask;
        const char* kinds;  // i input, l literal, f free text
    } const cases[] = {
        {"999.99", "i"},
        {"999@x@99", "ili"},
        {"999@99", "ii"},
        {"xyz@", "lf"},
        {"", "f"},
        {"xyz", "l"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        MaskReading reading;
        ASSERT_EQ(ReadMask(c.mask, UsMaskLocale(), reading), 0u);
        std::string kinds;
        // One letter per part in order, so the comparison checks the number of parts as well as
        // their kinds.
        for (const MaskPartDef& p : reading.parts)
            kinds += p.label ? 'l' : (p.freeText() ? 'f' : 'i');
        EXPECT_EQ(kinds, c.kinds);
    }
}

TEST(MaskReader, AMalformedMaskIsRefusedWithItsFault)
{
    // A range and a decimal exclude each other across the whole mask, in either order and even in
    // different parts, as "9[1-12]@9.9" shows. A closing "@" is refused after an input part such
    // as "99@", though after a label it opens a free text part.
    const struct {
        const char* mask;
        uint32_t fault;
    } cases[] = {
        {"9[1-12]@9.9", MaskResult::RangeWithDecimal},
        {"9.9[1-2]", MaskResult::RangeWithDecimal},
        {"9[12-1]", MaskResult::BadRange},
        {"9[]", MaskResult::BadRange},
        {"9[1-", MaskResult::BadRange},
        {"9[1 2]", MaskResult::BadRange},
        {"9[a-2]", MaskResult::BadRange},
        {"A||", MaskResult::BadSet},
        {"A|ab", MaskResult::BadSet},
        {"99W", MaskResult::NumberMissing},
        {"Hx9", MaskResult::NumberMissing},
        {"@", MaskResult::EmptyPart},
        {"@99", MaskResult::EmptyPart},
        {"99@", MaskResult::EmptyPart},
        {"abc@", MaskResult::EmptyPart},  // "a" and "c" are an optional letter and character
        {"\"abc", MaskResult::BadLiteral},
        {"\"\"9", MaskResult::BadLiteral},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask);
        MaskReading reading;
        EXPECT_EQ(ReadMask(c.mask, UsMaskLocale(), reading), c.fault);
    }
}

TEST(MaskReader, AMaskOfMorePartsThanTheFieldMakesIsRefused)
{
    std::string mask = "9";
    // The mask already holds one part, so counting from 1 ends at exactly the limit: for a limit
    // of 3 it would be "9@x@x". That is accepted, and one part more is refused.
    for (size_t n = 1; n < kMaxMaskParts; ++n)
        mask += "@x";
    MaskReading reading;
    ASSERT_EQ(ReadMask(mask, UsMaskLocale(), reading), 0u);
    EXPECT_EQ(reading.parts.size(), kMaxMaskParts);
    EXPECT_EQ(ReadMask(mask + "@9", UsMaskLocale(), reading), MaskResult::TooManyParts);
    std::string huge;
    // This makes 100001 parts. The fault alone would not show that reading stopped early, so the
    // size of the result is checked as well.
    for (int n = 0; n < 100000; ++n)
        huge += "9@";
    EXPECT_EQ(ReadMask(huge + "9", UsMaskLocale(), reading), MaskResult::TooManyParts);
    EXPECT_LE(reading.parts.size(), kMaxMaskParts) << "reading stops at the bound";
}

} // namespace
