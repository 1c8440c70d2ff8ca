/*
 * Checks integer narrowing to 32 bits: a value that fits comes through unchanged, one that does
 * not keeps its low half and raises an assertion. The first two tests follow only the assertion
 * count, compared with a reading taken just before so that earlier assertions do not matter. The
 * last test runs a table of type pairs and also puts in a log sink of its own, to compare the text
 * that each reported case logs.
 */
#include "sys/build.h"

#include "vomos/VomLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(Narrow, KeepsValuesThatFit)
{
    const unsigned before = vosAssertionCount();
    EXPECT_EQ(vornNarrow<uint32_t>(uint64_t{4294967295u}), 4294967295u);
    EXPECT_EQ(vornNarrow<int32_t>(int64_t{-5}), -5);
    // A 32-bit unsigned value always passes on its way to a signed one.
    EXPECT_EQ(vornNarrow<int32_t>(uint32_t{0xFFFFFFFFu}), -1);
    EXPECT_EQ(vosAssertionCount(), before);
}

TEST(Narrow, ReportsAndKeepsTheLowHalf)
{
    const unsigned before = vosAssertionCount();
    EXPECT_EQ(vornNarrow<uint32_t>(uint64_t{4294967296u}), 0u);
    EXPECT_EQ(vornNarrow<uint32_t>(int64_t{-1}), 0xFFFFFFFFu);
    // Both calls lose their value: 2^32 leaves 0, and -1 becomes 4294967295, which is not -1 when
    // read back as an int64.
    EXPECT_EQ(vosAssertionCount(), before + 2);
}

namespace {

std::vector<std::string> g_logged;

void captureLog(VomLogLevel, const char*, const char* text)
{
    // A std::string cannot be built from a null pointer, so a null text is kept as an empty entry
    // and still counts as one message.
    g_logged.emplace_back(text ? text : "");
}

struct NarrowCase {
    const char* name;
    // A lambda without captures converts to this pointer, so one table can hold cases with
    // different source and target types.
    bool (*narrow)(); // true when the narrowed value is the low half
    bool reported;
};

// T2 comes first so that a case names only the target; T1 follows from the argument.
template <typename T2, typename T1>
bool keepsLowHalf(T1 value)
{
    return vornNarrow<T2>(value) == static_cast<T2>(value);
}

} // namespace

TEST(Narrow, ReportsWhatFailsWithTheCheckAndItsPlace)
{
    // The signed target counts the sign: 2^31 read back from an int32 is -2^31, not 2^31.
    const NarrowCase cases[] = {
        {"int64 2^31 -> int32", [] { return keepsLowHalf<int32_t>(int64_t{2147483648}); }, true},
        {"int64 -2^31 - 1 -> int32", [] { return keepsLowHalf<int32_t>(int64_t{-2147483649}); }, true},
        {"int64 -1 -> uint32", [] { return keepsLowHalf<uint32_t>(int64_t{-1}); }, true},
        {"uint64 2^32 -> uint32", [] { return keepsLowHalf<uint32_t>(uint64_t{4294967296u}); }, true},
        {"uint64 2^31 -> int32", [] { return keepsLowHalf<int32_t>(uint64_t{2147483648u}); }, true},
        {"int64 2^31 - 1 -> int32", [] { return keepsLowHalf<int32_t>(int64_t{2147483647}); }, false},
        {"int64 -2^31 -> int32", [] { return keepsLowHalf<int32_t>(int64_t{-2147483648}); }, false},
        {"int64 2^32 - 1 -> uint32", [] { return keepsLowHalf<uint32_t>(int64_t{4294967295}); }, false},
        {"uint32 2^31 -> int32", [] { return keepsLowHalf<int32_t>(uint32_t{2147483648u}); }, false},
    };
    const VomLogSink previous = vomGetLogSink();
    vomSetLogSink(captureLog);
    for (const NarrowCase& c : cases) {
        g_logged.clear();
        const unsigned before = vosAssertionCount();
        EXPECT_TRUE(c.narrow()) << c.name;
        EXPECT_EQ(vosAssertionCount() - before, c.reported ? 1u : 0u) << c.name;
        if (!c.reported) {
            EXPECT_TRUE(g_logged.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(g_logged.size(), 1u) << c.name;
        // The text spells out the checked expression and its line in the header, so moving or
        // rewording that check means changing this string too.
        EXPECT_EQ(g_logged[0], "Assertion failed: value == static_cast<T2>(static_cast<T1>(value)) "
                               "(program vornpg, include/sys/build line 311)")
            << c.name;
    }
    vomSetLogSink(previous);
}
