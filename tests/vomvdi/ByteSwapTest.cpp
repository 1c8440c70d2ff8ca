/*
 * Checks byte reversal of 16, 32 and 64 bit values, returned or done in place, and of
 * floating-point numbers.
 */
#include "vomvdi/ByteSwap.h"

#include <gtest/gtest.h>

TEST(ByteSwap, ValuesComeBackReversed)
{
    EXPECT_EQ(vdiSwap16(0x0102), 0x0201);
    EXPECT_EQ(vdiSwap32(0x01020304u), 0x04030201u);
    EXPECT_EQ(vdiSwap64(0x0102030405060708ull), 0x0807060504030201ull);
    EXPECT_EQ(vdiSwap32(vdiSwap32(0xDEADBEEFu)), 0xDEADBEEFu);
}

TEST(ByteSwap, InPlaceAtAnyAlignment)
{
    // The leading 0xAA lies outside the swapped ranges and reveals a write before their start.
    uint8_t bytes[11] = {0xAA, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    vdiSwapSize2Endian(bytes + 1);
    EXPECT_EQ(bytes[1], 2);
    EXPECT_EQ(bytes[2], 1);
    vdiSwapSize4Endian(bytes + 3);
    EXPECT_EQ(bytes[3], 6);
    EXPECT_EQ(bytes[6], 3);
    uint8_t eight[9] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    vdiSwapSize8Endian(eight + 1);
    for (int i = 1; i <= 8; ++i)
        EXPECT_EQ(eight[i], 9 - i);
    EXPECT_EQ(bytes[0], 0xAA);
    EXPECT_EQ(eight[0], 0);
}

TEST(ByteSwap, FloatsRoundTrip)
{
    EXPECT_EQ(vdiSwapFloat(vdiSwapFloat(1.5f)), 1.5f);
    EXPECT_EQ(vdiSwapDouble(vdiSwapDouble(-2.25)), -2.25);
    float one = 1.0f;  // 3F 80 00 00
    vdiSwapSize4Endian(&one);
    uint32_t bits;
    std::memcpy(&bits, &one, 4);
    // 1.0f has the bits 0x3F800000; with its four bytes reversed they read 0x0000803F.
    EXPECT_EQ(bits, 0x0000803Fu);
}
