// The system metrics and colours come from fixed tables of the classic desktop, so that the window code's
// frame and layout arithmetic gives the same numbers on every machine.
#include "FakeProgram.h"
#include "drawkit/PGRuntime.h"

namespace {

struct Value {
    int32_t index;
    uint32_t expected;
};

TEST(ScreenValues, MetricsAreTheClassicOnes)
{
    Java::PGRuntime* runtime = JvmEnvironment::runtime();
    ASSERT_NE(runtime, nullptr);
    // Scroll bars, caption, borders, frames, icons, menu, caption buttons, edges, small caption.
    const Value metrics[] = {{2, 16},  {3, 16},  {4, 19},  {5, 1},   {6, 1},   {7, 3},   {8, 3},   {9, 16},
                             {10, 16}, {11, 32}, {12, 32}, {15, 19}, {20, 16}, {21, 16}, {28, 112}, {29, 27},
                             {30, 18}, {31, 18}, {32, 4},  {33, 4},  {36, 4},  {37, 4},  {43, 3},  {45, 2},
                             {46, 2},  {49, 16}, {50, 16}, {51, 16}, {57, 160}, {58, 24}, {68, 4},  {69, 4},
                             {71, 13}, {72, 13}, {75, 1},  {83, 1}};
    for (const Value& m : metrics)
        EXPECT_EQ(runtime->getSystemMetrics(m.index), m.expected) << "metric " << m.index;
    // Outside the table there is nothing to answer.
    EXPECT_EQ(runtime->getSystemMetrics(-1), 0u);
    EXPECT_EQ(runtime->getSystemMetrics(1000), 0u);
}

TEST(ScreenValues, ColoursAreTheClassicOnesWithRedInTheLowByte)
{
    Java::PGRuntime* runtime = JvmEnvironment::runtime();
    ASSERT_NE(runtime, nullptr);
    const Value colours[] = {{0, 0xC8D0D4},  {1, 0xA56E3A},  {2, 0x6A240A},  {3, 0x808080},  {4, 0xC8D0D4},
                             {5, 0xFFFFFF},  {6, 0x000000},  {7, 0x000000},  {8, 0x000000},  {9, 0xFFFFFF},
                             {10, 0xC8D0D4}, {11, 0xC8D0D4}, {12, 0x808080}, {13, 0x6A240A}, {14, 0xFFFFFF},
                             {15, 0xC8D0D4}, {16, 0x808080}, {17, 0x808080}, {18, 0x000000}, {19, 0xC8D0D4},
                             {20, 0xFFFFFF}, {21, 0x404040}, {22, 0xC8D0D4}, {23, 0x000000}, {24, 0xE1FFFF},
                             {25, 0xB5B5B5}, {26, 0x800000}, {27, 0xF0CAA6}, {28, 0xC0C0C0}};
    for (const Value& c : colours)
        EXPECT_EQ(runtime->getSystemColor(c.index), c.expected) << "colour " << c.index;
}

} // namespace
