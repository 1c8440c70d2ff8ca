/*
 * Checks how system colours and metrics are looked up, either in a cached table or by asking a
 * source of two functions. The fixture gives the two routes different number ranges, so a result
 * shows both where it came from and which index was used. Source, tables and cache switch are
 * global, so the fixture sets them up for each test and switches cache and source off afterwards.
 * The screen resolution test stands apart and needs no fixture.
 */
#include "general/SystemValues.h"

#include <gtest/gtest.h>

namespace {

// Every value the Java runtime would give names its index, so that a wrong index shows.
uint32_t askedColor(int32_t index)
{
    return 0x00AB0000u + static_cast<uint32_t>(index);
}

uint32_t askedMetric(int32_t index)
{
    return 1000u + static_cast<uint32_t>(index);
}

const SystemValueSource kAsked{askedColor, askedMetric};

class SystemValues : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A colour asked for is 0x00AB0000 plus its index, a cached one 0x00CC0000 plus it;
        // metrics likewise start at 1000 and 2000.
        SetSystemValueSource(&kAsked);
        for (int32_t i = 0; i < kSystemColorCount; ++i)
            CacheSystemColor(i, 0x00CC0000u + static_cast<uint32_t>(i));
        for (int32_t i = 0; i < kSystemMetricCount; ++i)
            CacheSystemMetric(i, 2000u + static_cast<uint32_t>(i));
    }
    void TearDown() override
    {
        // The tables stay filled, so the switch must go off to keep their values out of later
        // lookups.
        SetSystemValueCacheOn(false);
        SetSystemValueSource(nullptr);
    }
};

} // namespace

TEST_F(SystemValues, ResolveColor)
{
    struct Case {
        const char* name;
        bool cacheOn;
        uint32_t color;
        uint32_t expected;
    };
    // The high bit marks a system colour, and then only the low byte counts: 0x80001205 is index
    // 5. Index 0x1C, or 28, is the last one cached.
    const Case cases[] = {
        {"an RGB colour stays", true, 0x00123456u, 0x00123456u},
        {"every bit but the high one stays", true, 0x7FFFFFFFu, 0x7FFFFFFFu},
        {"cache off: asked", false, 0x80000005u, 0x00AB0005u},
        {"cache on: cached", true, 0x80000005u, 0x00CC0005u},
        {"the last cached index", true, 0x8000001Cu, 0x00CC001Cu},
        {"index 29 is beyond the cache", true, 0x8000001Du, 0x00AB001Du},
        {"only the low byte is the index", true, 0x80001205u, 0x00CC0005u},
        {"index 255, asked", true, 0x800000FFu, 0x00AB00FFu},
    };
    for (const Case& c : cases) {
        SetSystemValueCacheOn(c.cacheOn);
        EXPECT_EQ(ResolveColor(c.color), c.expected) << c.name;
    }
}

TEST_F(SystemValues, GetSystemMetric)
{
    struct Case {
        const char* name;
        bool cacheOn;
        int32_t index;
        int32_t expected;
    };
    // For index -1 the unsigned sum in askedMetric wraps round to 999, which proves the source was
    // called.
    const Case cases[] = {
        {"cache off: asked", false, 11, 1011},
        {"cache on: cached", true, 11, 2011},
        {"the last cached index", true, 83, 2083},
        {"index 84 is beyond the cache", true, 84, 1084},
        {"a negative index is asked, never read from the table", true, -1, 999},
    };
    for (const Case& c : cases) {
        SetSystemValueCacheOn(c.cacheOn);
        EXPECT_EQ(GetSystemMetric(c.index), c.expected) << c.name;
    }
}

TEST_F(SystemValues, WithoutARuntimeSystemColoursAreBlack)
{
    // The cache is off at this point, so the filled tables do not answer and the lookups give 0.
    SetSystemValueSource(nullptr);
    EXPECT_EQ(ResolveColor(0x80000005u), 0u);
    EXPECT_EQ(GetSystemMetric(11), 0);
    EXPECT_EQ(ResolveColor(0x00FF00u), 0x00FF00u);
    // Filling outside the tables changes nothing.
    CacheSystemColor(-1, 1);
    // The count itself is the first index past the end.
    CacheSystemColor(kSystemColorCount, 1);
    CacheSystemMetric(kSystemMetricCount, 1);
    SetSystemValueCacheOn(true);
    EXPECT_EQ(ResolveColor(0x80000000u), 0x00CC0000u);
}

TEST(ScreenResolution, AFailedAnswerKeepsTheResolutionBefore)
{
    EXPECT_EQ(g_screenDpiX.load(), 96) << "no conversion divides by 0 before the runtime answers";
    struct Case {
        int32_t answer;
        int32_t kept;
    };
    // The rows build on each other: 0 and -1 keep the 120 set by the first. The closing 96
    // restores the starting value, so the check above also holds when the test is repeated.
    for (const Case& c : {Case{120, 120}, Case{0, 120}, Case{-1, 120}, Case{72, 72}, Case{96, 96}}) {
        SetScreenResolution(c.answer);
        EXPECT_EQ(g_screenDpiX.load(), c.kept) << c.answer;
        EXPECT_EQ(g_screenDpiY.load(), c.kept) << c.answer;
    }
}
