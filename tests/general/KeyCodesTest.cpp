/*
 * Pins down the translation of Java key codes to virtual keys, the shift state taken from the
 * stored Java modifier mask, and the test for auto-repeated modifier keys. The table is checked as
 * a whole for its size, its end mark and duplicates, then pair by pair through MapJavaKeyCode. The
 * mask is state shared between calls, so the test that sets it puts it back to 0.
 */
#include "general/KeyCodes.h"
#include "general/KeyState.h"

#include <gtest/gtest.h>

#include <set>

TEST(JavaKeyCodeMap, HoldsExactlyTheListedPairsEndedByZero)
{
    int pairs = 0;
    int identities = 0;
    std::set<uint32_t> javaCodes;
    for (const JavaKeyCodePair* pair = JavaKeyCodeMap; pair->javaCode != 0; ++pair) {
        ++pairs;
        // The comparison adds 1 for each code that maps to itself.
        identities += pair->javaCode == pair->virtualKey;
        EXPECT_TRUE(javaCodes.insert(pair->javaCode).second) << "Java code " << pair->javaCode << " twice";
    }
    EXPECT_EQ(pairs, 137);
    EXPECT_EQ(pairs, kJavaKeyCodePairs);
    EXPECT_EQ(identities, 89);
    EXPECT_EQ(JavaKeyCodeMap[pairs].virtualKey, 0u);
}

TEST(JavaKeyCodeMap, IdentityRangesMapToThemselves)
{
    // Both ends belong to a range. Together they cover 89 codes, the number of identities counted
    // in the table; the 36 pairs and 12 consecutive codes of the next test make up the 137.
    const std::pair<int, int> ranges[] = {{3, 3},   {8, 9},     {12, 12},   {16, 20},   {27, 29},
                                          {32, 40}, {48, 57},   {65, 90},   {96, 123},  {144, 145},
                                          {192, 192}, {222, 222}};
    for (const auto& [from, to] : ranges)
        for (int code = from; code <= to; ++code)
            EXPECT_EQ(MapJavaKeyCode(code), code) << code;
}

TEST(JavaKeyCodeMap, MapsTheOtherCodes)
{
    const std::pair<int32_t, int32_t> cases[] = {
        {10, 13},   {155, 45},  {127, 46},  {224, 38},  {225, 40},  {226, 37},  {227, 39},  {154, 44},
        {156, 47},  {263, 25},  {517, 49},  {512, 50},  {520, 51},  {515, 52},  {514, 54},  {150, 55},
        {151, 56},  {519, 57},  {522, 48},  {59, 186},  {513, 186}, {61, 187},  {521, 187}, {44, 188},
        {153, 188}, {45, 189},  {523, 189}, {46, 190},  {160, 190}, {47, 191},  {152, 222}, {91, 219},
        {161, 219}, {92, 220},  {93, 221},  {162, 221},
    };
    for (const auto& [java, virtualKey] : cases)
        EXPECT_EQ(MapJavaKeyCode(java), virtualKey) << java;
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(MapJavaKeyCode(61440 + i), 124 + i);
}

TEST(JavaKeyCodeMap, UnlistedCodesPassUnchanged)
{
    EXPECT_EQ(MapJavaKeyCode(10), 13);
    EXPECT_EQ(MapJavaKeyCode(61445), 129);
    EXPECT_EQ(MapJavaKeyCode(65), 65);
    // 61439 and 61452 lie just outside the run 61440 to 61451, and 0 is the table's end mark,
    // which must not be found as an entry.
    for (int32_t code : {400, 0, -1, 1, 61452, 61439, 516, 0x7FFFFFFF})
        EXPECT_EQ(MapJavaKeyCode(code), code) << code;
}

TEST(ShiftState, FollowsTheStoredJavaModifierMask)
{
    // Bit 64 gives 1, 128 gives 2 and 512 gives 4, and they add up: 64 | 128 gives 3. All other
    // bits are ignored.
    const std::pair<uint32_t, int32_t> cases[] = {
        {0, 0}, {64, 1}, {128, 2}, {512, 4}, {64 | 128, 3}, {64 | 128 | 512, 7},
        {0x1EC0 & ~(64u | 128u | 512u), 0}, // buttons and meta alone are no shift state
        {0xFFFFFFFF, 7},
    };
    for (const auto& [mask, state] : cases) {
        SetJavaModifierMask(mask);
        EXPECT_EQ(GetJavaModifierMask(), mask);
        EXPECT_EQ(GetShiftState(), state) << mask;
    }
    SetJavaModifierMask(0);
}

TEST(AutoRepeatedModifier, OnlyRepeatedShiftControlAltKeyDowns)
{
    struct Case {
        uint32_t message, key, flags;
        bool repeated;
    };
    // Messages 256 and 260 are the key-down and system key-down of Windows, 257 and 261 the
    // matching key-ups. Bit 30 of the flags says the key was already down; bit 31 alone does not
    // count. Keys 16, 17 and 18 are Shift, Control and Alt.
    const Case cases[] = {
        {256, 16, 1u << 30, true},  {256, 17, 1u << 30, true}, {260, 18, 1u << 30, true},
        {260, 16, 0xFFFFFFFF, true}, {256, 16, 0, false},       {256, 16, 1u << 31, false},
        {257, 16, 1u << 30, false}, {261, 18, 1u << 30, false}, {256, 65, 1u << 30, false},
        {256, 19, 1u << 30, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsAutoRepeatedModifier(c.message, c.key, c.flags), c.repeated)
            << c.message << " " << c.key << " " << c.flags;
}
