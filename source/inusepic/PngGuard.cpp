// A PNG reaches the image library only when its header agrees with itself (a bit depth its colour type
// allows, the one compression and filter method, a known interlace) and its chunks with the bytes: each
// chunk inside the file, a palette of at most 2^depth entries before the pixels of an indexed picture,
// transparency of the size its colour type takes, pixel data and the end chunk.
#include "FormatGuards.h"

namespace {

constexpr uint8_t kSignature[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
constexpr uint32_t kHeaderLength = 13;
constexpr uint32_t kMaxChunkLength = 0x7FFFFFFF;

constexpr uint32_t kGrey = 0;
constexpr uint32_t kColour = 2;
constexpr uint32_t kIndexed = 3;
constexpr uint32_t kGreyAlpha = 4;
constexpr uint32_t kColourAlpha = 6;

bool depthFits(uint32_t type, uint32_t depth)
{
    switch (type) {
    case kGrey:
        return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case kIndexed:
        return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case kColour:
    case kGreyAlpha:
    case kColourAlpha:
        return depth == 8 || depth == 16;
    default:
        return false;
    }
}

bool isChunk(const CPictureBytes& data, uint64_t at, const char* type)
{
    return data.matches(at + 4, type, 4);
}

} // namespace

bool PngIsConsistent(const CPictureBytes& data)
{
    uint32_t headerLength = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t depth = 0;
    uint32_t type = 0;
    uint32_t compression = 0;
    uint32_t filter = 0;
    uint32_t interlace = 0;
    if (!data.matches(0, kSignature, sizeof kSignature) || !data.u32be(8, &headerLength) ||
        headerLength != kHeaderLength || !isChunk(data, 8, "IHDR") || !data.u32be(16, &width) ||
        !data.u32be(20, &height) || !data.u8(24, &depth) || !data.u8(25, &type) || !data.u8(26, &compression) ||
        !data.u8(27, &filter) || !data.u8(28, &interlace))
        return false;
    if (!SizeWithinPictureLimits(width, height) || !depthFits(type, depth) || compression != 0 || filter != 0 ||
        interlace > 1)
        return false;

    uint64_t at = 8 + 12 + kHeaderLength;
    uint32_t paletteEntries = 0;
    bool pixels = false;
    for (;;) {
        uint32_t length = 0;
        if (!data.u32be(at, &length) || length > kMaxChunkLength || !data.has(at + 8, uint64_t{length} + 4))
            return false;
        if (isChunk(data, at, "IEND"))
            return pixels;
        if (isChunk(data, at, "IHDR"))
            return false;
        if (isChunk(data, at, "PLTE")) {
            if (pixels || paletteEntries != 0 || length == 0 || length % 3 != 0 || type == kGrey ||
                type == kGreyAlpha)
                return false;
            paletteEntries = length / 3;
            if (paletteEntries > 256 || (type == kIndexed && paletteEntries > (1u << depth)))
                return false;
        } else if (isChunk(data, at, "tRNS")) {
            const bool fits = type == kGrey      ? length == 2
                              : type == kColour  ? length == 6
                              : type == kIndexed ? paletteEntries != 0 && length <= paletteEntries
                                                 : false;
            if (!fits || pixels)
                return false;
        } else if (isChunk(data, at, "IDAT")) {
            if (type == kIndexed && paletteEntries == 0)
                return false;
            pixels = true;
        }
        at += uint64_t{length} + 12;
    }
}
