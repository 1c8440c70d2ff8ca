// The small value helpers of the form services: points in another font's base units, and the server's
// markers of no value in a text.
#include "general/BaseUnits.h"
#include "general/NoValueMarker.h"

#include <gtest/gtest.h>

namespace {

TEST(ScaleByBaseUnits, RescalesToEightBySixteenAndKeepsSixteenBits)
{
    struct Case {
        uint32_t units;
        int32_t x, y;
        bool scaled;
        int32_t outX, outY;
    };
    const Case cases[] = {
        {0x00100008, 123, -5, false, 123, -5},       // the client's own units
        {0x00080004, 10, 10, true, 20, 20},          // half the client's
        {0x000D0006, 7, 13, true, 9, 16},            // truncated
        {0x000D0006, -7, -13, true, -9, -16},        // towards 0
        {0x00100008, 70000, 70000, false, 70000, 70000},
        {0x00010001, 10000, 5000, true, 14464, 14464}, // 80000 kept to 16 bits with sign
        {0x00000000, 3, 4, true, 3, 4},              // no units: nothing to scale by
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.units << std::dec << " " << c.x << "," << c.y);
        int32_t x = c.x;
        int32_t y = c.y;
        EXPECT_EQ(ScaleByBaseUnits(c.units, &x, &y), c.scaled);
        EXPECT_EQ(x, c.outX);
        EXPECT_EQ(y, c.outY);
    }
}

TEST(NullIfNoValueMarker, OnlyTheFourMarkersBecomeNoText)
{
    struct Case {
        const char* text;
        bool none;
    };
    const Case cases[] = {
        {"\x01\xFE", true}, {"\x02\xFE", true}, {"\x03\xFE", true}, {"\x04\xFE", true},
        {"\x05\xFE", false}, {"\xFE\x01", false}, {"\x01\xFE" "A", false}, {"\x01", false}, {"", false},
        {"Orders", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        const char* expected = c.none ? nullptr : c.text;
        EXPECT_EQ(NullIfNoValueMarker(c.text), expected);
        char copy[8] = {};
        for (int i = 0; c.text[i] && i < 7; ++i)
            copy[i] = c.text[i];
        EXPECT_EQ(NullIfNoValueMarker(copy) == nullptr, c.none);
        const auto* bytes = reinterpret_cast<const uint8_t*>(c.text);
        EXPECT_EQ(NullIfNoValueMarker(bytes), c.none ? nullptr : bytes);
        EXPECT_EQ(NullIfNoValueMarker(reinterpret_cast<uint8_t*>(copy)) == nullptr, c.none);
    }
    EXPECT_EQ(NullIfNoValueMarker(static_cast<const char*>(nullptr)), nullptr);
}

} // namespace
