/*
 * Checks a string that keeps up to 64 characters inline and moves to the heap beyond that. The
 * tests cross that boundary, feed the string pieces of its own buffer, and copy and move both
 * short and long texts, since each storage form needs its own handling. A null text counts as
 * empty throughout.
 */
#include "vomos/VornString.h"

#include <gtest/gtest.h>

#include <string>

TEST(VornString, InlineUpTo64AndHeapBeyond)
{
    VornString s;
    EXPECT_STREQ(s.c_str(), "");
    EXPECT_EQ(s.capacity(), 64u);
    const std::string sixtyFour(64, 'a');
    ASSERT_TRUE(s.assign(sixtyFour.c_str()));
    EXPECT_EQ(s.capacity(), 64u);
    ASSERT_TRUE(s.append('b'));
    EXPECT_GT(s.capacity(), 64u);
    EXPECT_EQ(s.length(), 65u);
    EXPECT_EQ(std::string(s.c_str()), sixtyFour + "b");
}

TEST(VornString, AssignAppendResizeCut)
{
    VornString s(nullptr);
    EXPECT_TRUE(s.empty());
    s.assign("hello", 3);
    EXPECT_STREQ(s.c_str(), "hel");
    s.append("lo world", 2);
    s.append(nullptr);
    EXPECT_STREQ(s.c_str(), "hello");
    ASSERT_TRUE(s.resize(8, '.'));
    EXPECT_STREQ(s.c_str(), "hello...");
    // cut can only shorten; a length beyond the present one changes nothing.
    s.cut(20);
    EXPECT_EQ(s.length(), 8u);
    s.cut(4);
    EXPECT_STREQ(s.c_str(), "hell");
    s.resize(2);
    EXPECT_STREQ(s.c_str(), "he");
    s.clear();
    EXPECT_EQ(s.length(), 0u);
}

TEST(VornString, TextsFromItselfSurviveGrowth)
{
    VornString s(std::string(60, 'x').c_str());
    // 60 + 60 = 120 characters exceed the inline 64, so the source text lies in the buffer being
    // replaced.
    s.append(s.c_str());
    EXPECT_EQ(s.length(), 120u);
    EXPECT_EQ(std::string(s.c_str()), std::string(120, 'x'));
    s.assign(s.c_str() + 100);
    EXPECT_EQ(s.length(), 20u);
    s.assign("abcdef");
    // The limit of 100 is a maximum: copying stops at the nul after four characters, and source
    // and target overlap.
    s.assign(s.c_str() + 2, 100);
    EXPECT_STREQ(s.c_str(), "cdef");
}

TEST(VornString, CopyMoveAndCompare)
{
    const std::string longText(100, 'z');
    VornString a(longText.c_str());
    VornString b(a);
    EXPECT_TRUE(a == b);
    VornString c(static_cast<VornString&&>(a));
    EXPECT_EQ(a.length(), 0u);
    EXPECT_EQ(c.length(), 100u);
    VornString shortOne("ab");
    VornString moved;
    moved = static_cast<VornString&&>(shortOne);
    EXPECT_STREQ(moved.c_str(), "ab");
    EXPECT_STREQ(shortOne.c_str(), "");
    b = moved;
    EXPECT_STREQ(b.c_str(), "ab");

    struct Case { const char* left; const char* right; int sign; };
    const Case cases[] = {
        {"abc", "abc", 0}, {"abc", "abd", -1}, {"b", "abc", 1}, {"", nullptr, 0}, {"a", nullptr, 1},
        {"\xE9", "e", 1},  // bytes compare unsigned
    };
    for (const Case& k : cases) {
        const int got = VornString(k.left).compare(k.right);
        // Reduces the result to -1, 0 or 1, as compare promises a sign and no particular size.
        EXPECT_EQ((got > 0) - (got < 0), k.sign) << k.left;
    }
}
