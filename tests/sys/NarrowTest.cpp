#include "sys/build.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(vosAssertionCount(), before + 2);
}
