/*
 * Checks a set of small helpers one by one: rectangle ordering, number parsing, text and float
 * comparison, byte swapping, time bias, assertion reports, a process flag and freeing. Most tests
 * walk a table of inputs and expected results. The assertion, flag and heap tests work on state
 * shared by the whole process, so they measure against a baseline or set the state themselves.
 */
#include "general/ByteSwap.h"
#include "general/FloatMinMax.h"
#include "general/FreeObject.h"
#include "general/NumberText.h"
#include "general/ProcessFlags.h"
#include "general/Rect.h"
#include "general/ReportAssertion.h"
#include "general/TextCompare.h"
#include "general/TimeStamp.h"
#include "vomos/Assert.h"
#include "vomos/VomLog.h"
#include "vomos/XHeap.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstddef>
#include <string>

#include <malloc.h>

// The sanitizers' allocators keep no count of mapped blocks. GCC tells that it sanitizes by macros, clang
// by __has_feature.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define VORN_SANITIZED_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
// Where no branch defines this, the #if in the heap test reads the unknown name as 0 and the real
// check is built.
#define VORN_SANITIZED_ALLOCATOR 1
#endif
#endif

TEST(NormalizeRect, OrdersTheSides)
{
    struct Case {
        Rect in;
        Rect out;
    };
    // The two axes are ordered independently: {3, 2, 1, 4} swaps left and right but leaves top and
    // bottom. The last row needs a true comparison, since INT32_MAX minus INT32_MIN does not fit
    // in 32 bits.
    const Case cases[] = {
        {{1, 2, 3, 4}, {1, 2, 3, 4}},
        {{3, 4, 1, 2}, {1, 2, 3, 4}},
        {{3, 2, 1, 4}, {1, 2, 3, 4}},
        {{5, 5, 5, 5}, {5, 5, 5, 5}},
        {{INT32_MAX, 0, INT32_MIN, -1}, {INT32_MIN, -1, INT32_MAX, 0}},
    };
    for (const Case& c : cases) {
        Rect r = c.in;
        NormalizeRect(r);
        EXPECT_EQ(r.left, c.out.left);
        EXPECT_EQ(r.top, c.out.top);
        EXPECT_EQ(r.right, c.out.right);
        EXPECT_EQ(r.bottom, c.out.bottom);
    }
}

TEST(StringToInt32, LeadingIntegerClampedWithItsEnd)
{
    struct Case {
        const char* text;
        int32_t value;
        int end;
    };
    // The end is the offset after the last digit used, and stays 0 without a number, even past
    // blanks or a sign. Clamping does not shorten it: the digits beyond the range are still
    // consumed, giving 21 for the longest row.
    const Case cases[] = {
        {"42", 42, 2},          {"  -17x", -17, 5},      {"+8,", 8, 2},
        {"abc", 0, 0},          {"", 0, 0},              {"-", 0, 0},
        {" - 5", 0, 0},         {"2147483647", INT32_MAX, 10}, {"2147483648", INT32_MAX, 10},
        {"-2147483648", INT32_MIN, 11}, {"-99999999999999999999", INT32_MIN, 21},
        {"007", 7, 3},
    };
    for (const Case& c : cases) {
        const char* end = nullptr;
        EXPECT_EQ(StringToInt32End(c.text, &end), c.value) << c.text;
        EXPECT_EQ(end - c.text, c.end) << c.text;
        EXPECT_EQ(StringToInt32(c.text), c.value) << c.text;
    }
    EXPECT_EQ(StringToInt32(nullptr), 0);
    EXPECT_TRUE(IsDigitChar('0') && IsDigitChar('9'));
    // '/' and ':' are the direct neighbours of '0' and '9' in ASCII, and '\xb2' is negative where
    // char is signed.
    EXPECT_FALSE(IsDigitChar('a') || IsDigitChar('/') || IsDigitChar(':') || IsDigitChar('\xb2'));
}

TEST(SmallHelpers, CompareAndMinMax)
{
    EXPECT_LT(StringCompare("abc", "abd"), 0);
    EXPECT_GT(StringCompare("b", "abc"), 0);
    EXPECT_GT(StringCompare("\xe4", "z"), 0) << "bytes compare unsigned, as strcmp does";
    EXPECT_TRUE(StringEqual("x", "x"));
    EXPECT_FALSE(StringEqual("x", "X"));
    EXPECT_EQ(FloatMin(1.5f, -2.0f), -2.0f);
    EXPECT_EQ(FloatMax(1.5f, -2.0f), 1.5f);
    EXPECT_EQ(SwapBytes16(0x1234), 0x3412);
    EXPECT_EQ(SwapBytes32(0x12345678u), 0x78563412u);
}

TEST(TimeBias, CarriesWholeDaysIntoTheDate)
{
    struct Case {
        TimeStamp in;
        int32_t bias;
        TimeStamp out;
    };
    // The bias is added, and the date moves when the sum leaves the day. 23 h plus 840 minutes is
    // 37 h, so day 101 at 13 h; 0 h minus 720 minutes is day 99 at 12 h.
    const Case cases[] = {
        {{100, 3600000}, 60, {100, 7200000}},
        {{100, 86400000 - 60000}, 1, {101, 0}},
        {{100, 30 * 60000}, -60, {99, 86400000 - 30 * 60000}},
        {{100, 0}, 0, {100, 0}},
        {{100, 23 * 3600000}, 840, {101, 13 * 3600000}},
        {{100, 0}, -720, {99, 12 * 3600000}},
    };
    for (const Case& c : cases) {
        TimeStamp stamp = c.in;
        AddTimeBiasMinutes(stamp, c.bias);
        EXPECT_EQ(stamp.date, c.out.date) << c.bias;
        EXPECT_EQ(stamp.milliseconds, c.out.milliseconds) << c.bias;
    }
    // The machine's time zone is unknown here, so only ranges are checked: starting from noon, the
    // date may move by one day at most.
    TimeStamp now{1000, 12 * 3600000};
    AddLocalTimeBias(now);
    EXPECT_LT(now.milliseconds, kMillisecondsPerDay);
    EXPECT_TRUE(now.date >= 999 && now.date <= 1001);
}

namespace {
// The log sink is a plain function without a context argument, so it hands the text to the test
// through this global.
std::string g_lastLog;
void captureLog(VomLogLevel, const char*, const char* text)
{
    g_lastLog = text;
}
} // namespace

TEST(ReportAssertion, LogsUnderTheProgramsTitleAndGoesOn)
{
    vomSetLogSink(captureLog);
    // Taken as a baseline, so that the check holds whatever count earlier assertions left.
    const unsigned before = vosAssertionCount();
    // This is the line of the call below. The same variable goes into the report and into the text
    // searched for.
    const int line = __LINE__ + 1;
    ReportAssertion("m_initialized", __FILE__, line);
    // The sink is removed before the checks, so later logging cannot replace the captured text.
    vomSetLogSink(nullptr);
    EXPECT_EQ(vosAssertionCount(), before + 1);
    EXPECT_NE(g_lastLog.find("Vorn.exe Assertion failed"), std::string::npos) << g_lastLog;
    EXPECT_NE(g_lastLog.find("m_initialized"), std::string::npos);
    EXPECT_NE(g_lastLog.find("vornpg"), std::string::npos);
    // The place as the source tree names it, whichever way the compiler was given the file.
    EXPECT_NE(g_lastLog.find("tests/general/SmallHelpersTest.cpp line " + std::to_string(line)), std::string::npos)
        << g_lastLog;
}

TEST(ProcessFlags, IsThinClientFollowsTheFlag)
{
    g_isThinClient = true;
    EXPECT_EQ(IsThinClient(), 1);
    g_isThinClient = false;
    EXPECT_EQ(IsThinClient(), 0);
}

TEST(FreeObject, GivesThePrivateHeapBlockBackAndTakesNull)
{
#if VORN_SANITIZED_ALLOCATOR
    GTEST_SKIP() << "the sanitizer's allocator keeps no count of mapped blocks; its leak check stands in";
#else
    // A block this large is always mapped on its own, so the allocator's count of mapped bytes shows
    // whether it was given back.
    constexpr std::size_t kLarge = std::size_t{64} << 20;
    const std::size_t before = mallinfo2().hblkhd;
    void* block = vosPrivateHeap().alloc(kLarge);
    ASSERT_NE(block, nullptr);
    // At least, not exactly: a mapping also holds the allocator's header and is rounded up to
    // whole pages. Without this rise, the equality after FreeObject would prove nothing.
    ASSERT_GE(mallinfo2().hblkhd, before + kLarge);
    FreeObject(block);
    EXPECT_EQ(mallinfo2().hblkhd, before);
    FreeObject(nullptr);
    EXPECT_EQ(mallinfo2().hblkhd, before);
#endif
}
