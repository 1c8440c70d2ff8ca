// The search's regular expressions: what each construct matches, the patterns refused, and patterns
// that would take a backtracking matcher exponential time.
#include "CEditRegex.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The leftmost match wins first, and length decides only among matches with the same start. "ca*t"
// in "ct caat" therefore takes "ct" at 0, not the longer "caat" at 3. For "(a|ab)(c|bcd)" on
// "abcd", a with bcd gives 4 characters and beats ab with c, which gives 3.
TEST(EditRegex, ConstructsMatchLeftmostAndLongest)
{
    struct SCase {
        const char* pattern;
        const char* line;
        bool matchCase;
        int start;  // -1: no match
        int length;
    } cases[] = {
        {"cat", "a cat", true, 2, 3},
        {"c.t", "cut", true, 0, 3},
        {"ca*t", "ct caat", true, 0, 2},
        {"ca+t", "ct caat", true, 3, 4},
        {"colou?r", "color", true, 0, 5},
        {"a|bc", "xbc", true, 1, 2},
        {"(ab)+", "xababa", true, 1, 4},
        {"[a-c]+", "zzbacz", true, 2, 3},
        {"[^a-c]+", "abxyc", true, 2, 2},
        {"\\d+", "line 42", true, 5, 2},
        {"\\w+", "  foo_1 bar", true, 2, 5},
        {"\\s", "a b", true, 1, 1},
        {"^int", "int x", true, 0, 3},
        {"^int", " int", true, -1, 0},
        {"x$", "x x", true, 2, 1},
        {"\\.", "a.b", true, 1, 1},
        {"CAT", "cat", false, 0, 3},
        {"CAT", "cat", true, -1, 0},
        {"[A-C]", "b", false, 0, 1},
        {"a*", "bbb", true, -1, 0},  // an empty match never counts
        {"(a|ab)(c|bcd)", "abcd", true, 0, 4},
    };
    for (const auto& c : cases) {
        CEditRegex regex;
        ASSERT_TRUE(regex.Compile(c.pattern, c.matchCase)) << c.pattern;
        size_t start = 0;
        size_t length = 0;
        // Find takes the budget by reference and lowers it as it works, so each case starts with a
        // full one.
        uint64_t budget = 1000000;
        CEditRegex::EResult r = regex.Find(c.line, 0, start, length, budget);
        if (c.start < 0) {
            EXPECT_EQ(r, CEditRegex::NOT_FOUND) << c.pattern << " in " << c.line;
            continue;
        }
        // The start and length are worth checking only after a match, so a wrong result ends the
        // test here.
        ASSERT_EQ(r, CEditRegex::FOUND) << c.pattern << " in " << c.line;
        EXPECT_EQ(start, static_cast<size_t>(c.start)) << c.pattern << " in " << c.line;
        EXPECT_EQ(length, static_cast<size_t>(c.length)) << c.pattern << " in " << c.line;
    }
}

TEST(EditRegex, MalformedPatternsAreRefused)
{
    // The last pattern has balanced parentheses, so a limit and not its syntax must refuse it. The
    // one before it is a single character over the longest length allowed.
    const std::string patterns[] = {"", "(a", "a)", "[ab", "*a", "a|", "|a", "a**(", "[z-a]", "\\",
                                    std::string(CEditRegex::MAX_PATTERN + 1, 'a'), std::string(100, '(') + "a" + std::string(100, ')')};
    for (const std::string& pattern : patterns) {
        CEditRegex regex;
        EXPECT_FALSE(regex.Compile(pattern, true)) << pattern;
    }
}

TEST(EditRegex, NestedRepetitionsStayLinearAndTheBudgetStopsThem)
{
    const std::string line(20000, 'a');
    CEditRegex regex;
    ASSERT_TRUE(regex.Compile("(a*)*b", true));
    size_t start = 0;
    size_t length = 0;
    // That is 500 units for each of the 20000 characters. Reading to the end again from every
    // start would take about 200 million character steps, so the budget left over shows that the
    // work does not grow that way.
    uint64_t budget = 10000000;
    EXPECT_EQ(regex.Find(line, 0, start, length, budget), CEditRegex::NOT_FOUND);
    EXPECT_GT(budget, 0u);
    ASSERT_TRUE(regex.Compile("(a|aa)*c", true));
    budget = 1000;
    EXPECT_EQ(regex.Find(line, 0, start, length, budget), CEditRegex::BUDGET_SPENT);
    // The budget is unsigned and has to stop at exactly 0; going below would wrap to a huge value.
    EXPECT_EQ(budget, 0u);
}

}  // namespace
