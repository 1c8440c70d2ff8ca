// Every resource the program addresses is in its bundle, with the type, size, depth and hotspots the
// loaders and their callers rely on.
#include "vomos/DllDesc.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Types 1 to 14 are the standard Windows resource types. The program's own types start at 256,
// above the range kept for the standard ones.
constexpr uint32_t kCursor = 1;
constexpr uint32_t kBitmap = 2;
constexpr uint32_t kIcon = 3;
constexpr uint32_t kCursorGroup = 12;
constexpr uint32_t kIconGroup = 14;
constexpr uint32_t kPng = 256;
constexpr uint32_t kAvi = 257;

// Reads a little-endian value byte by byte, so it depends neither on alignment nor on the host's
// byte order: 0x34 0x12 gives 0x1234.
uint32_t U16(const uint8_t* p)
{
    return p[0] | (p[1] << 8);
}

uint32_t U32(const uint8_t* p)
{
    return U16(p) | (U16(p + 2) << 16);
}

// PNG stores its numbers with the high byte first. The first byte is widened before the shift
// because a value of 0x80 or more would not fit a signed int when moved up by 24.
uint32_t Big32(const uint8_t* p)
{
    return (uint32_t{p[0]} << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

// The height is kept as stored, so for icons and cursors it is twice the visible one.
struct Dib {
    int32_t width;
    int32_t height;
    uint32_t bits;
};

// The info header of a bitmap, checked to hold its palette and rows within the bytes.
Dib ReadDib(const uint8_t* bytes, uint32_t length)
{
    // ASSERT cannot be used in a function that returns a value, hence the check followed by a
    // plain return. The zeroed Dib then fails the caller's size checks too.
    EXPECT_GE(length, 40u);
    if (length < 40)
        return {};
    EXPECT_EQ(U32(bytes), 40u);
    const Dib dib{static_cast<int32_t>(U32(bytes + 4)), static_cast<int32_t>(U32(bytes + 8)), U16(bytes + 14)};
    // A palette has 2 to the power of bits entries of 4 bytes: 4 << 1 = 8 bytes at 1 bit, 64 at 4
    // bits and 1024 at 8 bits. Deeper images have none.
    const uint32_t palette = dib.bits <= 8 ? 4u << dib.bits : 0;
    // The header's image size at offset 20 must be filled in and account for every remaining byte.
    // An 8 x 8 image of 1 bit gives 40 + 8 + 32 = 80.
    EXPECT_EQ(length, 40 + palette + U32(bytes + 20));
    return dib;
}

class ProgramResources : public ::testing::Test {
protected:
    const uint8_t* Find(uint32_t type, uint32_t id, uint32_t* length) { return m_program.getResource(type, id, length); }
    DllDesc m_program{""};
};

TEST_F(ProgramResources, PicturesAndClip)
{
    for (uint32_t id : {1u, 106u, 107u, 108u, 109u, 110u, 111u}) {
        SCOPED_TRACE(id);
        uint32_t length = 0;
        const uint8_t* png = Find(kPng, id, &length);
        ASSERT_NE(png, nullptr);
        // The signature takes 8 bytes and the header chunk 25, so more than 33 bytes make the
        // reads of width at 16 and height at 20 valid.
        ASSERT_GT(length, 33u);
        EXPECT_EQ(std::memcmp(png, "\x89PNG\r\n\x1a\n", 8), 0);
        EXPECT_EQ(std::memcmp(png + 12, "IHDR", 4), 0);
        EXPECT_EQ(Big32(png + 16), 499u);
        EXPECT_EQ(Big32(png + 20), 310u);
    }
    uint32_t length = 0;
    const uint8_t* avi = Find(kAvi, 112, &length);
    ASSERT_NE(avi, nullptr);
    ASSERT_EQ(length, 43008u);
    EXPECT_EQ(std::memcmp(avi, "RIFF", 4), 0);
    // A RIFF size leaves out the tag and the size field themselves: 43008 - 8 = 43000.
    EXPECT_EQ(U32(avi + 4), length - 8);
    EXPECT_EQ(std::memcmp(avi + 8, "AVI LIST", 8), 0);
}

TEST_F(ProgramResources, Bitmaps)
{
    struct Row {
        std::vector<uint32_t> ids;
        int32_t width;
        int32_t height;
        uint32_t bits;
    };
    const Row rows[] = {
        {{6, 7, 8, 9}, 11, 13, 1},     {{16}, 8, 8, 1},      {{17, 21}, 14, 12, 4}, {{18}, 10, 11, 4},
        {{19, 20}, 9, 9, 4},           {{57, 58}, 13, 13, 1}, {{67, 79}, 8, 8, 1},
        {{73, 74, 75, 76, 77, 78}, 8, 8, 1}, {{80, 81, 82, 83}, 11, 11, 1},
    };
    for (const Row& row : rows)
        for (uint32_t id : row.ids) {
            SCOPED_TRACE(id);
            uint32_t length = 0;
            const uint8_t* bytes = Find(kBitmap, id, &length);
            ASSERT_NE(bytes, nullptr);
            const Dib dib = ReadDib(bytes, length);
            EXPECT_EQ(dib.width, row.width);
            EXPECT_EQ(dib.height, row.height);
            EXPECT_EQ(dib.bits, row.bits);
        }
}

TEST_F(ProgramResources, HatchAndCheckerPatterns)
{
    // Row 0 of each pattern (the last row stored) as its dark pixels: bit set where palette entry 0 is drawn.
    struct Row {
        uint32_t id;
        uint8_t top;      // pixels of row 0
        uint8_t middle;   // pixels of row 4
    };
    // 67 and 79 are the two checkerboards, and their bytes are complements: 0xAA against 0x55.
    const Row rows[] = {
        {67, 0xAA, 0xAA}, {79, 0x55, 0x55}, {73, 0x00, 0xFF}, {74, 0x08, 0x08},
        {75, 0x80, 0x08}, {76, 0x01, 0x10}, {77, 0x08, 0xFF}, {78, 0x81, 0x18},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        uint32_t length = 0;
        const uint8_t* bytes = Find(kBitmap, row.id, &length);
        ASSERT_NE(bytes, nullptr);
        // Header, two palette entries and eight rows. A row of 8 pixels needs one byte but is
        // padded to four, so the rows take 32 bytes.
        ASSERT_EQ(length, 40u + 8 + 32);
        // Palette: black then white; rows of four bytes, bottom-up.
        EXPECT_EQ(U32(bytes + 40), 0u);
        EXPECT_EQ(U32(bytes + 44), 0x00FFFFFFu);
        const uint8_t* rowsStart = bytes + 48;
        // Rows are stored bottom-up, so the top one is the last, at 48 + 28 = 76. A set bit means
        // white, so the byte is inverted to get the dark pixels: 0x55 stored reads as 0xAA.
        EXPECT_EQ(static_cast<uint8_t>(~rowsStart[7 * 4]), row.top);
        // Row 4 from the top is stored row 7 - 4 = 3.
        EXPECT_EQ(static_cast<uint8_t>(~rowsStart[3 * 4]), row.middle);
    }
}

TEST_F(ProgramResources, IconGroupsAndTheirImages)
{
    struct Size {
        uint32_t width;
        uint32_t height;
        uint32_t bits;
    };
    struct Row {
        std::vector<uint32_t> ids;
        std::vector<Size> images;
    };
    std::vector<Size> nine;
    // The order counts, as entries are compared by position: 48, 32, then 16 pixels, each at 4, 8
    // and 32 bits. The choice test in ResourceLoadersTest.cpp uses the same positions.
    for (uint32_t pixels : {48u, 32u, 16u})
        for (uint32_t bits : {4u, 8u, 32u})
            nine.push_back({pixels, pixels, bits});
    const Row rows[] = {
        {{2, 3, 4, 5}, nine},
        {{10, 11, 12, 13, 14, 15, 42, 43, 44}, {{32, 32, 4}}},
        {{59, 60, 61, 62, 63, 64, 65, 66}, {{16, 16, 4}}},
        {{68}, {{14, 14, 4}}},
        {{69, 70, 71, 72}, {{32, 32, 8}}},
        {{86, 93}, {{8, 7, 4}}},
        {{87, 88, 89, 90, 91, 92, 94, 95, 96, 97, 98, 99}, {{12, 7, 4}}},
        {{100}, {{9, 12, 4}}},
        {{104, 105}, {{36, 24, 4}}},
    };
    for (const Row& row : rows)
        for (uint32_t id : row.ids) {
            SCOPED_TRACE(id);
            uint32_t length = 0;
            const uint8_t* group = Find(kIconGroup, id, &length);
            ASSERT_NE(group, nullptr);
            // A group is a 6-byte header and 14 bytes for each image, so nine images make 132
            // bytes.
            ASSERT_EQ(length, 6 + 14 * row.images.size());
            EXPECT_EQ(U16(group + 2), 1u);
            ASSERT_EQ(U16(group + 4), row.images.size());
            for (size_t i = 0; i < row.images.size(); ++i) {
                const uint8_t* entry = group + 6 + 14 * i;
                const Size& want = row.images[i];
                EXPECT_EQ(entry[0], want.width);
                EXPECT_EQ(entry[1], want.height);
                // The colour count is a single byte, which cannot hold 256. So 4 bits give 16, and
                // 8 bits or more are written as 0.
                EXPECT_EQ(entry[2], want.bits < 8 ? 1u << want.bits : 0u);
                EXPECT_EQ(U16(entry + 6), want.bits);
                uint32_t imageLength = 0;
                // The entry holds the id of its image, which is a separate resource of type kIcon.
                const uint8_t* image = Find(kIcon, U16(entry + 12), &imageLength);
                ASSERT_NE(image, nullptr);
                EXPECT_EQ(imageLength, U32(entry + 8));
                const Dib dib = ReadDib(image, imageLength);
                EXPECT_EQ(dib.width, static_cast<int32_t>(want.width));
                // An icon image stores its colour rows and its mask as one bitmap of double
                // height, so 32 pixels are stored as 64.
                EXPECT_EQ(dib.height, static_cast<int32_t>(want.height * 2));
                EXPECT_EQ(dib.bits, want.bits);
            }
        }
}

TEST_F(ProgramResources, CursorGroupsWithHotspots)
{
    struct Row {
        uint32_t id;
        uint32_t bits;
        uint32_t hotX;
        uint32_t hotY;
    };
    std::vector<Row> rows = {{22, 4, 19, 16}, {23, 4, 16, 16}, {24, 4, 16, 16}, {25, 4, 2, 2}, {26, 4, 12, 1}};
    // Cursors 45 to 56 have 1 bit and their hotspot at 16,16, except 55 at 15,15 and 56 at 21,5.
    for (uint32_t id = 45; id <= 56; ++id)
        rows.push_back({id, 1, id == 55 ? 15u : id == 56 ? 21u : 16u, id == 55 ? 15u : id == 56 ? 5u : 16u});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        uint32_t length = 0;
        const uint8_t* group = Find(kCursorGroup, row.id, &length);
        ASSERT_NE(group, nullptr);
        ASSERT_EQ(length, 20u);
        EXPECT_EQ(U16(group + 2), 2u);
        EXPECT_EQ(U16(group + 4), 1u);
        // Cursor entries keep width and height as 16-bit values, where icon entries use one byte
        // each, and the height here is already the doubled one.
        EXPECT_EQ(U16(group + 6), 32u);
        EXPECT_EQ(U16(group + 8), 64u);
        EXPECT_EQ(U16(group + 12), row.bits);
        uint32_t imageLength = 0;
        const uint8_t* image = Find(kCursor, U16(group + 18), &imageLength);
        ASSERT_NE(image, nullptr);
        ASSERT_GT(imageLength, 4u);
        // The image begins with its hotspot, two 16-bit values. The length in the group does not
        // count these 4 bytes, so the bitmap header starts at offset 4.
        EXPECT_EQ(imageLength - 4, U32(group + 14));
        EXPECT_EQ(U16(image), row.hotX);
        EXPECT_EQ(U16(image + 2), row.hotY);
        const Dib dib = ReadDib(image + 4, imageLength - 4);
        EXPECT_EQ(dib.width, 32);
        EXPECT_EQ(dib.height, 64);
        EXPECT_EQ(dib.bits, row.bits);
    }
}

TEST_F(ProgramResources, AbsentOnesAnswerNone)
{
    // Ids 2 and 112 do exist in the bundle, as an icon group and as the clip. The lookup must
    // therefore match type and id together.
    struct Row {
        const char* module;
        uint32_t type;
        uint32_t id;
    };
    // Unknown ids and types, a library without resources and one that is not there.
    const Row rows[] = {{"", kPng, 2}, {"", kBitmap, 112}, {"", 999, 1}, {"libc.so.6", kPng, 1}, {"no_such_library", kPng, 1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.module);
        SCOPED_TRACE(row.id);
        DllDesc module(row.module);
        // Starts at a value other than 0, so the check below proves that a failed lookup clears
        // the length.
        uint32_t length = 7;
        EXPECT_EQ(module.getResource(row.type, row.id, &length), nullptr);
        EXPECT_EQ(length, 0u);
    }
}

} // namespace
