#include "ThinTcpCodec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

std::vector<uint8_t> bytes(const std::string& text)
{
    return {text.begin(), text.end()};
}

std::vector<uint8_t> compress(const std::vector<uint8_t>& plain, uint32_t* result, uint32_t capacity = 0)
{
    std::vector<uint8_t> out(capacity ? capacity : plain.size() + 64);
    uint32_t length = uint32_t(out.size());
    *result = CompressMessage(plain.data(), uint32_t(plain.size()), out.data(), &length);
    out.resize(*result == CODEC_OK ? length : 0);
    return out;
}

uint32_t expand(const std::vector<uint8_t>& block, std::vector<uint8_t>* plain, uint32_t capacity)
{
    plain->assign(capacity, 0);
    uint32_t length = capacity;
    const uint32_t result = DecompressMessage(block.data(), uint32_t(block.size()), plain->data(), &length);
    plain->resize(length);
    return result;
}

void roundTrip(const std::vector<uint8_t>& plain)
{
    uint32_t result = 0;
    auto block = compress(plain, &result, uint32_t(plain.size()));
    if (result == CODEC_NO_ROOM)
        return; // not worth compressing
    ASSERT_EQ(result, CODEC_OK);
    std::vector<uint8_t> back;
    ASSERT_EQ(expand(block, &back, uint32_t(plain.size())), CODEC_OK);
    ASSERT_EQ(back, plain);
}

} // namespace

TEST(Codec, WorkedExamples)
{
    struct Case {
        std::string plain;
        std::vector<uint8_t> block;
    } cases[] = {
        {"abcdabcdabcdabcd", {0x61, 0x62, 0x63, 0x64, 0xE3, 0x62, 0x63, 0x64, 0x60, 0x10, 0, 0, 0}},
        {std::string(24, 'a'), {0x61, 0x61, 0x61, 0x61, 0x60, 0x07, 0x61, 0x61, 0x61, 0x40, 0x18, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        uint32_t result = 0;
        EXPECT_EQ(compress(bytes(c.plain), &result), c.block) << c.plain;
        EXPECT_EQ(result, CODEC_OK);
        std::vector<uint8_t> back;
        EXPECT_EQ(expand(c.block, &back, uint32_t(c.plain.size())), CODEC_OK);
        EXPECT_EQ(back, bytes(c.plain));
    }
}

TEST(Codec, ShortAndIncompressibleInputs)
{
    uint32_t result = 0;
    compress(bytes("abcdefgh"), &result, 8);
    EXPECT_EQ(result, CODEC_NO_ROOM);
    compress(bytes("abcdefg"), &result);
    EXPECT_EQ(result, CODEC_TOO_SHORT);
    compress(bytes("abcdabcdabcd"), &result, 7);
    EXPECT_EQ(result, CODEC_TOO_SHORT);

    std::vector<uint8_t> back;
    EXPECT_EQ(expand({1, 2, 3, 4}, &back, 100), CODEC_NO_ROOM);
    EXPECT_EQ(GetTrailingUInt32(std::vector<uint8_t>{1, 2, 3, 4}.data(), 4), 0u);
}

TEST(Codec, TrailerAboveCapacityIsRefusedBeforeWriting)
{
    const std::vector<uint8_t> block{0x61, 0x62, 0x63, 0x64, 0xE3, 0x62, 0x63, 0x64, 0x60, 0x10, 0, 0, 0};
    std::vector<uint8_t> out(15, 0xEE);
    uint32_t length = 15;
    EXPECT_EQ(DecompressMessage(block.data(), uint32_t(block.size()), out.data(), &length), CODEC_NO_ROOM);
    EXPECT_EQ(out, std::vector<uint8_t>(15, 0xEE));
}

TEST(Codec, LyingBlocksAreRejected)
{
    const std::vector<uint8_t> good{0x61, 0x62, 0x63, 0x64, 0xE3, 0x62, 0x63, 0x64, 0x60, 0x10, 0, 0, 0};
    std::vector<uint8_t> back;
    // distance beyond the start of the output
    auto far = good;
    far[4] = 0xEF;
    EXPECT_EQ(expand(far, &back, 16), CODEC_MALFORMED);
    // a copy that runs past the capacity: trailer says 12, token copies 9 after 4
    auto longCopy = good;
    longCopy[9] = 12;
    EXPECT_EQ(expand(longCopy, &back, 12), CODEC_MALFORMED);
    // trailer smaller than what the tokens produce, with a larger buffer
    EXPECT_EQ(expand(longCopy, &back, 64), CODEC_MALFORMED);
    // trailer larger than what the tokens produce
    auto shortTrailer = good;
    shortTrailer[9] = 20;
    EXPECT_EQ(expand(shortTrailer, &back, 64), CODEC_MALFORMED);
    // a hashed token naming an empty table entry
    const std::vector<uint8_t> hashed{0x61, 0x62, 0x63, 0x64, 0x00, 0x00, 0x05, 0x00, 0x0C, 0, 0, 0};
    EXPECT_EQ(expand(hashed, &back, 64), CODEC_MALFORMED);
    // every truncation of a valid block is refused or yields a wrong length, never a crash
    for (size_t cut = 0; cut < good.size(); ++cut) {
        std::vector<uint8_t> part(good.begin(), good.begin() + cut);
        if (part.empty())
            part.push_back(0);
        EXPECT_NE(expand(part, &back, 64), CODEC_OK) << cut;
    }
}

TEST(Codec, TableSizeFollowsThePlainLength)
{
    // Texts with long repeats far apart exercise the hashed tokens of each table size.
    for (uint32_t size : {50000u, 50001u, 99999u, 100000u, 300000u}) {
        std::vector<uint8_t> plain(size);
        std::mt19937 random(size);
        for (uint32_t i = 0; i < size; ++i)
            plain[i] = uint8_t("record text field 12345 "[i % 24] ^ ((random() % 17 == 0) ? 1 : 0));
        roundTrip(plain);
    }
}

TEST(Codec, RoundTripsOfMixedData)
{
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        const uint32_t size = 8 + random() % 5000;
        std::vector<uint8_t> plain(size);
        const int alphabet = 1 + random() % 255;
        for (auto& b : plain)
            b = uint8_t((random() % 4 == 0) ? random() % 256 : random() % alphabet);
        // long runs and long copies near each other
        if (round % 3 == 0)
            std::fill(plain.begin() + size / 3, plain.begin() + size / 2, 0x80);
        roundTrip(plain);
    }
    std::vector<uint8_t> zeros(70000, 0);
    roundTrip(zeros);
    std::vector<uint8_t> high(9000, 0xFF);
    roundTrip(high);
}
