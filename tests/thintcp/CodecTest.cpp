/*
 * Checks the message codec with hand-made blocks, with round trips and byte for byte against the
 * slow codec in namespace reference. A block holds the first four plain bytes, then literals and
 * copy tokens, then the control bytes in reverse order, then the plain length as a little-endian
 * number. The decoder walks the stream forwards and the control bytes backwards until the two
 * meet, and it rebuilds the compressor's hash table from its own output instead of receiving it.
 * Random inputs come from generators with fixed seeds, so a failure returns with the same data on
 * the next run.
 */
#include "thintcp/ThinTcpCodec.h"
#include "../../source/thintcp/ThinTcpCodecPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

// A plain transcription of the codec, one byte and one table entry at a time, kept as the yardstick for
// the fast implementation: both must produce the same blocks and accept and refuse the same input.
namespace reference {

struct Params {
    // Mask and bits describe the table index. Base is the longest length a three-byte hashed token
    // holds, largest the highest length code of the four-byte one.
    uint32_t mask, bits, base, largest;
};

// The plain length alone picks the table size, so the decoder learns it from the trailer. Index
// and length share a fixed room: 14 + 8, 15 + 7 and 16 + 6 bits all make the 22 bits of a
// three-byte token, and 14 + 15, 15 + 14 and 16 + 13 make the 29 of a four-byte one. The limits
// differ in kind: 50000 still belongs to the small table, 100000 already to the large one.
Params paramsFor(uint32_t n)
{
    if (n <= 50000)
        return {0x3FFF, 14, 255, 32767};
    if (n < 100000)
        return {0x7FFF, 15, 127, 16383};
    return {0xFFFF, 16, 63, 8191};
}

// Reads four bytes from p, so the last position that may be hashed is n - 4. Different byte groups
// can share an index, which is why the compressor compares the bytes before it trusts an entry.
uint32_t hashAt(const uint8_t* p, uint32_t mask)
{
    return ((((((uint32_t(p[3]) * 64) ^ p[2]) * 32 ^ p[1]) * 32 ^ p[0]) * 67) / 64) & mask;
}

// On entry outLength holds the capacity; it is changed only on success.
uint32_t compress(const uint8_t* in, uint32_t n, uint8_t* output, uint32_t* outLength)
{
    const uint32_t capacity = *outLength;
    if (n < 8 || capacity < 8)
        return CODEC_TOO_SHORT;
    const Params prm = paramsFor(n);
    std::vector<int64_t> table(prm.mask + 1, -1);
    // The head is copied as it stands, yet its positions must be findable, or a repeat right after
    // it would be missed. Hashing position 3 reads up to byte 6, which the minimum of 8 bytes
    // covers.
    for (uint32_t q = 0; q < 4; ++q)
        table[hashAt(in + q, prm.mask)] = q;
    // Unlimited stream and control bytes; whether they fit is decided at the end, as the stream only grows.
    std::vector<uint8_t> stream(in, in + 4), stored;
    uint32_t current = 0;
    int used = 0;
    bool inRun = false;
    uint32_t runHigh = 0;
    // Bits fill each control byte from the top. A full byte is stored only when the next bit
    // arrives, so the byte pushed after the loop always carries at least one bit and no empty one
    // is added.
    auto bit = [&](uint32_t b) {
        if (used == 8) {
            stored.push_back(uint8_t(current));
            current = 0;
            used = 0;
        }
        current |= b << (7 - used++);
    };
    // A run is a series of literals with equal top bits, and only its first byte costs a control
    // bit. Seven ASCII letters in a row need one bit, while a change between low and high bytes
    // costs one more each time.
    auto literal = [&](uint32_t p) {
        const uint32_t high = in[p] >> 7;
        if (!inRun || high != runHigh) {
            bit(1);
            runHigh = high;
            inRun = true;
        }
        stream.push_back(in[p]);
    };
    uint32_t p = 4;
    while (p < n - 3) {
        const uint32_t h = hashAt(in + p, prm.mask);
        const int64_t cand = table[h];
        // The entry moves to p before the match is judged, so p is recorded even when it ends up
        // as a literal. The older position lives on in cand.
        table[h] = p;
        if (cand < 0 || cand >= p || std::memcmp(in + cand, in + p, 3) != 0) {
            literal(p++);
            continue;
        }
        // The three bytes already compared may reach up to n - 2, but any extension stops before n
        // - 3. At least the last byte is therefore always a literal.
        uint32_t m = 3;
        while (p + m < n - 3 && in[cand + m] == in[p + m])
            ++m;
        // From here on len is the match length less 3 and dist the distance less 1, as the tokens
        // store them.
        uint32_t len = m - 3;
        const uint32_t dist = uint32_t(p - cand - 1);
        std::vector<uint8_t> bytes;
        // The first entry stands for the marker 0 of a token; it is sent separately below, because
        // the true top bit may have to go between it and the rest.
        std::vector<uint32_t> bits{0};
        // One byte: top bit, three bits of length, four of distance. The extra control bit 1 tells
        // it from the two-byte forms that also start with a set top bit.
        if (len <= 7 && dist <= 15) {
            bits.push_back(1);
            bytes = {uint8_t(0x80 | len << 4 | dist)};
        } else if (dist <= 3) {
            // Lengths up to 7 at this distance were taken by the one-byte form, so the code starts
            // at 1. It has 11 bits, hence the cap: 2047 + 7 is 2054, a copy of 2057 bytes. What
            // remains of a longer match is searched for afresh.
            uint32_t code = len - 7;
            if (code > 2047)
                code = 2047, len = 2054;
            bytes = {uint8_t(0x60 | dist << 3 | code >> 8), uint8_t(code)};
        } else if (len <= 14 && dist <= 15) {
            // Distances up to 15 with a length up to 7 never need two bytes, so a two-byte token
            // with such a distance is free to mean a length 7 higher. Length 10 at distance 9 is
            // stored as 3 and 9, and the decoder adds the 7 back.
            bits.push_back(0);
            bytes = {uint8_t(0x80 | ((len - 7) & 7) << 4 | dist >> 8), uint8_t(dist)};
        } else if (len <= 7 && dist <= 4095) {
            bits.push_back(0);
            bytes = {uint8_t(0x80 | len << 4 | dist >> 8), uint8_t(dist)};
        } else if (len <= prm.base) {
            // The token names the table index, not the distance. This works because distances 0 to
            // 3 were handled above, so cand is at most p - 5, the newest position the decoder has
            // entered by then. Without that branch order the decoder could find an older entry or
            // none.
            const uint32_t v = len << prm.bits | h;
            bytes = {uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
        } else {
            uint32_t code = len - prm.base;
            if (code > prm.largest)
                code = prm.largest, len = code + prm.base;
            // The capped code leaves v within 29 bits, so its top byte stays below 0x20. With 0x40
            // added, the first byte can't be mistaken for the 0x60 form.
            const uint32_t v = code << prm.bits | h;
            bytes = {uint8_t(v >> 24 | 0x40), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
        }
        // Only a three-byte match needing a hashed token gets here: 3 bytes would replace 3.
        // Nothing has been emitted yet, so falling back to a literal needs no undoing.
        if (bytes.size() >= len + 3) {
            literal(p++);
            continue;
        }
        const uint32_t trueHigh = bytes[0] >> 7;
        bit(0);
        // Inside a run the decoder takes any byte with the run's top bit as a literal. The token's
        // first byte therefore gets the opposite top bit, and the true one travels as a control
        // bit. After ASCII literals 0x63 is sent as 0xE3 with the bit 0.
        if (inRun) {
            bit(trueHigh);
            bytes[0] = uint8_t((bytes[0] & 0x7F) | (runHigh ^ 1) << 7);
        }
        for (size_t k = 1; k < bits.size(); ++k)
            bit(bits[k]);
        stream.insert(stream.end(), bytes.begin(), bytes.end());
        inRun = false;
        // Every position the copy covers is entered too, since the decoder enters each byte it
        // writes, whether literal or copied. The tables would drift apart otherwise.
        for (uint32_t q = p + 1; q <= p + len + 2 && q < n - 3; ++q)
            table[hashAt(in + q, prm.mask)] = q;
        p += len + 3;
    }
    while (p < n)
        literal(p++);
    stored.push_back(uint8_t(current));
    if (uint64_t(stream.size()) + stored.size() + 4 > capacity)
        return CODEC_NO_ROOM;
    std::vector<uint8_t> block = stream;
    // Reversed, the first control byte ends up right before the trailer, where the decoder starts
    // reading.
    block.insert(block.end(), stored.rbegin(), stored.rend());
    for (int k = 0; k < 4; ++k)
        block.push_back(uint8_t(n >> (8 * k)));
    std::memcpy(output, block.data(), block.size());
    *outLength = uint32_t(block.size());
    return CODEC_OK;
}

// On entry outLength holds the capacity, on return the number of bytes written, which may be above
// zero for a malformed block too.
uint32_t decompress(const uint8_t* in, uint32_t inputLength, uint8_t* output, uint32_t* outLength)
{
    const uint32_t capacity = *outLength;
    *outLength = 0;
    if (inputLength < 5)
        return CODEC_NO_ROOM;
    const uint32_t n = GetTrailingUInt32(in, inputLength);
    // Tested before the output is touched. Together with the minimum of 8 below it also guarantees
    // room for the four head bytes.
    if (n > capacity)
        return CODEC_NO_ROOM;
    // The smallest block has four head bytes, one control byte and the four of the trailer.
    if (inputLength < 9 || n < 8)
        return CODEC_MALFORMED;
    const Params prm = paramsFor(n);
    std::vector<int64_t> table(prm.mask + 1, -1);
    std::memcpy(output, in, 4);
    uint32_t o = 4, i = 4;
    // Index of the control byte in use. It moves down while i moves up, and a well-formed block
    // ends with both at the same place.
    uint32_t controlEnd = inputLength - 5;
    uint32_t control = in[controlEnd];
    int left = 8;
    bool inRun = false, bad = false;
    uint32_t runHigh = 0;
    auto bit = [&]() -> uint32_t {
        if (left == 0) {
            // The next control byte must not lie below the stream position. If it is the very byte
            // being read, i passes controlEnd and the final comparison refuses the block.
            if (controlEnd == 0 || controlEnd - 1 < i) {
                bad = true;
                return 0;
            }
            control = in[--controlEnd];
            left = 8;
        }
        return (control >> --left) & 1;
    };
    // The entries lag behind the output: with o bytes written, positions up to o - 5 are known.
    // That is just enough for hashed tokens, which the compressor uses only from that distance on.
    auto write = [&](uint8_t b) {
        output[o] = b;
        // the byte at w = o enters position w - 4 (the head's bytes enter none)
        if (o >= 4)
            table[hashAt(output + o - 4, prm.mask)] = o - 4;
        ++o;
    };
    // The limit here is the capacity, not the trailer's length. Output longer than promised is
    // thus written as far as it fits and refused at the end by comparing o with n.
    while (i < controlEnd && o < capacity) {
        const uint32_t byte = in[i];
        if (inRun && (byte >> 7) == runHigh) {
            write(uint8_t(byte));
            ++i;
            continue;
        }
        // Reached outside a run or when the top bit differs from the run's. A 1 opens a new run
        // with this byte, a 0 makes it a token.
        const uint32_t marker = bit();
        if (bad)
            break;
        ++i;
        if (marker) {
            runHigh = byte >> 7;
            inRun = true;
            write(uint8_t(byte));
            continue;
        }
        uint32_t t = byte;
        // The order of the control bits is fixed: marker, then the true top bit if a run was open,
        // then the bit for the one-byte form. Reading them otherwise would shift all that follow.
        if (inRun)
            t = (t & 0x7F) | bit() << 7;
        inRun = false;
        if (bad)
            break;
        uint32_t len = 0;
        int64_t source = 0;
        if (t & 0x80) {
            const uint32_t oneByte = bit();
            if (bad)
                break;
            len = (t >> 4) & 7;
            uint32_t d = t & 15;
            if (!oneByte) {
                if (i + 1 > controlEnd) {
                    bad = true;
                    break;
                }
                d = d << 8 | in[i++];
                if (d <= 15)
                    len += 7;
            }
            source = int64_t(o) - d - 1;
        } else if ((t & 0x60) == 0x60) {
            if (i + 1 > controlEnd) {
                bad = true;
                break;
            }
            len = ((t & 7) << 8 | in[i++]) + 7;
            source = int64_t(o) - ((t >> 3) & 3) - 1;
        } else {
            const bool four = t & 0x40;
            const uint32_t further = four ? 3 : 2;
            if (i + further > controlEnd) {
                bad = true;
                break;
            }
            // Strips the form bits, leaving 5 or 6 bits of the first byte; with the further bytes
            // that makes 29 or 22 bits of length and index.
            uint32_t v = t & (four ? 0x1F : 0x3F);
            for (uint32_t k = 0; k < further; ++k)
                v = v << 8 | in[i++];
            source = table[v & prm.mask];
            if (source < 0) {
                bad = true;
                break;
            }
            len = (v >> prm.bits) + (four ? prm.base : 0);
        }
        // A single place guards all token forms against a source before the output and a copy past
        // its end. The sum is taken in 64 bits so that it can't wrap.
        if (source < 0 || uint64_t(o) + len + 3 > capacity) {
            bad = true;
            break;
        }
        // Must go byte by byte, as source and target may overlap: distance 0 repeats the last
        // byte, reading what the previous step wrote. Each step also feeds the hash table.
        for (uint32_t k = 0; k < len + 3; ++k)
            write(output[source + k]);
    }
    *outLength = o;
    // All three must agree: no broken token, stream and control bytes used up exactly, and the
    // length the trailer promised.
    if (bad || i != controlEnd || o != n)
        return CODEC_MALFORMED;
    return CODEC_OK;
}

} // namespace reference

namespace {

std::vector<uint8_t> bytes(const std::string& text)
{
    return {text.begin(), text.end()};
}

// A capacity of 0 stands for the plain size plus 64. The returned block is empty unless the result
// is CODEC_OK.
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

// The capacity equals the plain size, so data that would grow ends in CODEC_NO_ROOM and passes
// without a comparison.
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

// In the first case a match of 9 bytes at distance 4 gives length 6 and distance 3: 0x80 | 6 << 4
// | 3 is 0xE3. The bits 0, 1 for the token and 1 for the run "bcd" make the control byte 0x60. In
// the second, 17 bytes are copied from the byte before: length 14 becomes code 7 in the pair 0x60,
// 0x07, and the bits 0, 1 make 0x40.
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
    // Eight literals, one control byte and the trailer would take 13 bytes.
    compress(bytes("abcdefgh"), &result, 8);
    EXPECT_EQ(result, CODEC_NO_ROOM);
    compress(bytes("abcdefg"), &result);
    EXPECT_EQ(result, CODEC_TOO_SHORT);
    compress(bytes("abcdabcdabcd"), &result, 7);
    EXPECT_EQ(result, CODEC_TOO_SHORT);

    std::vector<uint8_t> back;
    // Four bytes could hold a trailer, yet a block needs at least one byte more; the trailing
    // number then reads as 0.
    EXPECT_EQ(expand({1, 2, 3, 4}, &back, 100), CODEC_NO_ROOM);
    EXPECT_EQ(GetTrailingUInt32(std::vector<uint8_t>{1, 2, 3, 4}.data(), 4), 0u);
}

TEST(Codec, TrailerAboveCapacityIsRefusedBeforeWriting)
{
    const std::vector<uint8_t> block{0x61, 0x62, 0x63, 0x64, 0xE3, 0x62, 0x63, 0x64, 0x60, 0x10, 0, 0, 0};
    std::vector<uint8_t> out(15, 0xEE);
    uint32_t length = 15;
    // The block is valid and expands to 16 bytes, one more than offered. The fill value shows that
    // the refusal came before the first write.
    EXPECT_EQ(DecompressMessage(block.data(), uint32_t(block.size()), out.data(), &length), CODEC_NO_ROOM);
    EXPECT_EQ(out, std::vector<uint8_t>(15, 0xEE));
}

TEST(Codec, LyingBlocksAreRejected)
{
    const std::vector<uint8_t> good{0x61, 0x62, 0x63, 0x64, 0xE3, 0x62, 0x63, 0x64, 0x60, 0x10, 0, 0, 0};
    std::vector<uint8_t> back;
    // distance beyond the start of the output
    auto far = good;
    // Distance 15 at output position 4 points to 4 - 15 - 1, which is -12.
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
    // The token 00 00 05 asks for index 5 right after the head, when no position has been entered
    // yet.
    EXPECT_EQ(expand(hashed, &back, 64), CODEC_MALFORMED);
    // every truncation of a valid block is refused or yields a wrong length, never a crash
    for (size_t cut = 0; cut < good.size(); ++cut) {
        std::vector<uint8_t> part(good.begin(), good.begin() + cut);
        if (part.empty())
            part.push_back(0);
        // The last four bytes of a cut block are read as its trailer, whatever they were before.
        // The cut at 0 is replaced by a single zero byte.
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
    // One token copies at most 2057 bytes, so these runs need several capped tokens in a row.
    std::vector<uint8_t> zeros(70000, 0);
    roundTrip(zeros);
    std::vector<uint8_t> high(9000, 0xFF);
    roundTrip(high);
}

namespace {

// Plain data of many kinds: text with repeats near and far, byte runs, noise, top bits mixed and in runs.
std::vector<uint8_t> varied(std::mt19937& random, uint32_t size)
{
    static const char* words[] = {"Customer", "Order=", "12345", " Main Street ", "\x80\x81\xC3\xA4", "\xFF\xFF", "a", "ab"};
    std::vector<uint8_t> plain;
    plain.reserve(size);
    while (plain.size() < size) {
        switch (random() % 6) {
        case 0: { // a word
            const char* w = words[random() % 8];
            plain.insert(plain.end(), w, w + std::strlen(w));
            break;
        }
        case 1: // a run of one byte
            plain.insert(plain.end(), 1 + random() % 300, uint8_t(random()));
            break;
        case 2: { // noise, sometimes only high or only low bytes
            const uint32_t count = 1 + random() % 64;
            const uint32_t kind = random() % 3;
            for (uint32_t k = 0; k < count; ++k)
                plain.push_back(uint8_t(kind == 0 ? random() : kind == 1 ? random() | 0x80 : random() & 0x7F));
            break;
        }
        case 3: // a copy from earlier, near or far, short or long
            if (!plain.empty()) {
                const size_t from = random() % plain.size();
                const size_t count = random() % 4 == 0 ? 1 + random() % 9000 : 3 + random() % 20;
                // The vector grows with every step, so from + k is always a valid index, even when
                // the count exceeds what lay behind from; the copy then repeats itself.
                for (size_t k = 0; k < count; ++k)
                    plain.push_back(plain[from + k]);
            }
            break;
        default: { // a short repeated pattern
            const uint32_t period = 1 + random() % 5;
            const uint32_t count = random() % 2500;
            // Kept as an index, since the vector may move its storage while growing.
            const size_t start = plain.size();
            for (uint32_t k = 0; k < period; ++k)
                plain.push_back(uint8_t(random()));
            for (uint32_t k = 0; k < count; ++k)
                plain.push_back(plain[start + k % period]);
            break;
        }
        }
    }
    plain.resize(size);
    return plain;
}

std::vector<uint32_t> sizesToTry(std::mt19937& random)
{
    // The fixed sizes surround the switches of the table size and powers of two; none is below 8,
    // where compression is refused outright.
    std::vector<uint32_t> sizes{8, 9, 10, 11, 12, 15, 16, 17, 31, 32, 33, 64, 255, 256, 257, 4095, 4096, 4097,
                                16383, 16384, 16385, 49999, 50000, 50001, 65535, 65536, 65537, 99999, 100000, 100001, 262144};
    for (int k = 0; k < 120; ++k)
        sizes.push_back(8 + random() % (random() % 4 == 0 ? 120000 : 3000));
    return sizes;
}

// Both implementations on the same bytes and capacity: the same result, and the same block on success.
void expectSameCompression(const std::vector<uint8_t>& plain, uint32_t capacity, uint32_t* packedSize = nullptr)
{
    std::vector<uint8_t> ours(capacity + 16, 0xA5), theirs(capacity + 16, 0xA5);
    uint32_t oursLength = capacity, theirsLength = capacity;
    const uint32_t result = CompressMessage(plain.data(), uint32_t(plain.size()), ours.data(), &oursLength);
    const uint32_t expected = reference::compress(plain.data(), uint32_t(plain.size()), theirs.data(), &theirsLength);
    ASSERT_EQ(result, expected) << "size " << plain.size() << " capacity " << capacity;
    // nothing is written beyond the capacity
    for (uint32_t k = capacity; k < capacity + 16; ++k)
        ASSERT_EQ(ours[k], 0xA5) << "size " << plain.size() << " capacity " << capacity;
    if (result != CODEC_OK)
        return;
    ASSERT_EQ(oursLength, theirsLength) << "size " << plain.size();
    ASSERT_TRUE(std::equal(ours.begin(), ours.begin() + oursLength, theirs.begin())) << "size " << plain.size();
    if (packedSize)
        *packedSize = oursLength;
}

// Both expanders on the same block and capacity: the same result, and the same bytes on success.
void expectSameExpansion(const std::vector<uint8_t>& block, uint32_t capacity)
{
    std::vector<uint8_t> ours(capacity + 16, 0x5A), theirs(capacity + 16, 0x5A);
    uint32_t oursLength = capacity, theirsLength = capacity;
    const uint32_t result = DecompressMessage(block.data(), uint32_t(block.size()), ours.data(), &oursLength);
    const uint32_t expected = reference::decompress(block.data(), uint32_t(block.size()), theirs.data(), &theirsLength);
    ASSERT_EQ(result, expected) << "block " << block.size() << " capacity " << capacity;
    for (uint32_t k = capacity; k < capacity + 16; ++k)
        ASSERT_EQ(ours[k], 0x5A) << "block " << block.size() << " capacity " << capacity;
    if (result != CODEC_OK)
        return;
    ASSERT_EQ(oursLength, theirsLength);
    ASSERT_TRUE(std::equal(ours.begin(), ours.begin() + oursLength, theirs.begin())) << "block " << block.size();
}

} // namespace

TEST(CodecReference, CompressesByteForByteAsThePlainTranscription)
{
    std::mt19937 random(2026);
    for (uint32_t size : sizesToTry(random)) {
        const std::vector<uint8_t> plain = varied(random, size);
        uint32_t packed = 0;
        ASSERT_NO_FATAL_FAILURE(expectSameCompression(plain, size + 64, &packed));
        if (!packed)
            continue;
        // capacities around the exact fit decide between success and "does not fit" alike
        for (uint32_t capacity : {packed + 1, packed, packed - 1, packed - 2, packed - 5, packed / 2}) {
            // Below 8 the answer is CODEC_TOO_SHORT whatever the data, which says nothing about
            // the fit.
            if (capacity < 8)
                continue;
            ASSERT_NO_FATAL_FAILURE(expectSameCompression(plain, capacity));
        }
    }
}

TEST(CodecReference, LongMatchesAndRunsAtEveryTableSize)
{
    // Runs and far copies longer than the largest near and four-byte lengths of each parameter set.
    std::mt19937 random(99);
    for (uint32_t size : {50000u, 50001u, 99999u, 100000u, 180000u}) {
        std::vector<uint8_t> plain = varied(random, 9000);
        plain.insert(plain.end(), 20000, 0x41);
        // Repeating this piece gives the data a period of 8900 bytes, so a match can run on across
        // the seams.
        std::vector<uint8_t> tail(plain.begin() + 100, plain.begin() + 9000);
        while (plain.size() < size)
            plain.insert(plain.end(), tail.begin(), tail.end());
        plain.resize(size);
        uint32_t packed = 0;
        ASSERT_NO_FATAL_FAILURE(expectSameCompression(plain, size, &packed));
        // The capacity was the plain size, so this demands that the data really did compress.
        ASSERT_GT(packed, 0u);
        roundTrip(plain);
    }
}

TEST(CodecReference, ExpandsAndRefusesAsThePlainTranscription)
{
    std::mt19937 random(4711);
    for (uint32_t size : sizesToTry(random)) {
        const std::vector<uint8_t> plain = varied(random, size);
        uint32_t result = 0;
        const std::vector<uint8_t> block = compress(plain, &result);
        if (result != CODEC_OK)
            continue;
        ASSERT_NO_FATAL_FAILURE(expectSameExpansion(block, size));
        ASSERT_NO_FATAL_FAILURE(expectSameExpansion(block, size + 100));
        // lies: changed bytes anywhere, cut blocks, other trailers, smaller buffers
        for (int k = 0; k < 12; ++k) {
            std::vector<uint8_t> bad = block;
            // The changes spare the trailer, so the block still passes the length check and the
            // tokens themselves are put to the test. XOR with 1 to 255 always alters the byte.
            for (int changes = 1 + random() % 3; changes > 0; --changes)
                bad[random() % (bad.size() - 4)] ^= uint8_t(1 + random() % 255);
            ASSERT_NO_FATAL_FAILURE(expectSameExpansion(bad, size + uint32_t(random() % 64)));
        }
        std::vector<uint8_t> cut(block.begin(), block.begin() + long(random() % block.size()));
        // Putting the true trailer back behind the cut keeps the promised length plausible. With
        // nothing left before it, the block has four bytes and is too short.
        cut.insert(cut.end(), block.end() - 4, block.end());
        ASSERT_NO_FATAL_FAILURE(expectSameExpansion(cut, size));
        std::vector<uint8_t> otherTrailer = block;
        // Only the lowest byte changes, so the promised length stays within 255 of the true one.
        // Near 50000 or 100000 that can make the decoder choose another table size than the
        // compressor did.
        otherTrailer[otherTrailer.size() - 4] ^= uint8_t(1 + random() % 255);
        ASSERT_NO_FATAL_FAILURE(expectSameExpansion(otherTrailer, 1u << 18));
        ASSERT_NO_FATAL_FAILURE(expectSameExpansion(block, size - 1));
    }
}

TEST(CodecReference, ExpandsArbitraryBytesAsThePlainTranscription)
{
    std::mt19937 random(31);
    for (int round = 0; round < 3000; ++round) {
        std::vector<uint8_t> block(5 + random() % 200);
        // A third of the bytes is arbitrary; the others lean towards 0x80 to 0x87 and 0 to 15,
        // which as tokens mean short near copies and hashed ones.
        for (auto& b : block)
            b = uint8_t(random() % 3 == 0 ? random() : random() % 2 ? 0x80 | (random() % 8) : random() % 16);
        const uint32_t n = 8 + random() % 400;
        // A plausible length no greater than the capacity carries the block past the first refusal
        // and into the token loop.
        for (int k = 0; k < 4; ++k)
            block[block.size() - 4 + k] = uint8_t(n >> (8 * k));
        ASSERT_NO_FATAL_FAILURE(expectSameExpansion(block, n + random() % 8));
    }
}

// The reference has a single way of hashing, so agreeing with it on both paths also means that the
// two paths agree with each other.
TEST(CodecReference, PortableHashingAsTheWide)
{
    // The same comparisons on the path a processor without the wide instructions takes.
    ThinTcpCodecUseWideHashing(false);
    std::mt19937 random(5);
    for (uint32_t size : sizesToTry(random)) {
        const std::vector<uint8_t> plain = varied(random, size);
        ASSERT_NO_FATAL_FAILURE(expectSameCompression(plain, size + 64));
        uint32_t result = 0;
        const std::vector<uint8_t> block = compress(plain, &result);
        if (result != CODEC_OK)
            continue;
        ASSERT_NO_FATAL_FAILURE(expectSameExpansion(block, size));
    }
    ThinTcpCodecUseWideHashing(true);
}
