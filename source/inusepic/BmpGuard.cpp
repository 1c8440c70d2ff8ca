// A BMP reaches the image library only when its info header agrees with itself and with the file: a
// header size the library knows, a bit count the compression allows, a palette within the bytes before
// the pixels, the pixels' offset inside the file and every row (or every run) inside the bitmap.
#include "FormatGuards.h"

namespace {

constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kV4HeaderSize = 108;
constexpr uint32_t kV5HeaderSize = 124;

constexpr uint32_t kRgb = 0;
constexpr uint32_t kRle8 = 1;
constexpr uint32_t kRle4 = 2;
constexpr uint32_t kBitFields = 3;

struct BmpHeader {
    uint32_t headerSize = 0;
    int64_t width = 0;
    int64_t height = 0;  // negative for rows that run top-down
    uint32_t planes = 0;
    uint32_t bitCount = 0;
    uint32_t compression = kRgb;
    uint32_t coloursUsed = 0;
};

bool readHeader(const CPictureBytes& data, BmpHeader& header)
{
    if (!data.u32le(kFileHeaderSize, &header.headerSize) || !data.has(kFileHeaderSize, header.headerSize))
        return false;
    if (header.headerSize == kCoreHeaderSize) {
        uint32_t width = 0;
        uint32_t height = 0;
        if (!data.u16le(18, &width) || !data.u16le(20, &height) || !data.u16le(22, &header.planes) ||
            !data.u16le(24, &header.bitCount))
            return false;
        header.width = width;
        header.height = height;
        return true;
    }
    // The library reads none of the other sizes (those of the OS/2 header and the versions 2 and 3).
    if (header.headerSize != kInfoHeaderSize && header.headerSize != kV4HeaderSize &&
        header.headerSize != kV5HeaderSize)
        return false;
    uint32_t width = 0;
    uint32_t height = 0;
    if (!data.u32le(18, &width) || !data.u32le(22, &height) || !data.u16le(26, &header.planes) ||
        !data.u16le(28, &header.bitCount) || !data.u32le(30, &header.compression) ||
        !data.u32le(46, &header.coloursUsed))
        return false;
    header.width = static_cast<int32_t>(width);
    header.height = static_cast<int32_t>(height);
    return true;
}

// The bit counts each compression allows; the old core header knows no compression.
bool bitCountFits(const BmpHeader& header)
{
    const uint32_t bits = header.bitCount;
    switch (header.compression) {
    case kRgb:
        if (header.headerSize == kCoreHeaderSize)
            return bits == 1 || bits == 4 || bits == 8 || bits == 24;
        return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    case kRle8:
        return bits == 8 && header.headerSize != kCoreHeaderSize;
    case kRle4:
        return bits == 4 && header.headerSize != kCoreHeaderSize;
    case kBitFields:
        return (bits == 16 || bits == 32) && header.headerSize != kCoreHeaderSize;
    default:
        return false;
    }
}

// Every run of the run-length coded pixels inside the bitmap's rows, up to the end-of-bitmap code.
bool runsFit(const CPictureBytes& data, uint64_t at, const BmpHeader& header)
{
    const uint64_t width = static_cast<uint64_t>(header.width);
    const uint64_t rows = static_cast<uint64_t>(header.height);
    uint64_t x = 0;
    uint64_t y = 0;
    uint32_t count = 0;
    uint32_t code = 0;
    while (data.u8(at, &count) && data.u8(at + 1, &code)) {
        at += 2;
        if (count > 0) {
            if (y >= rows || x + count > width)
                return false;
            x += count;
            continue;
        }
        if (code == 0) {  // end of line
            x = 0;
            if (++y > rows)
                return false;
        } else if (code == 1) {  // end of bitmap
            return true;
        } else if (code == 2) {  // a move right and up
            uint32_t dx = 0;
            uint32_t dy = 0;
            if (!data.u8(at, &dx) || !data.u8(at + 1, &dy))
                return false;
            at += 2;
            x += dx;
            y += dy;
            if (x > width || y > rows)
                return false;
        } else {  // that many pixels as they stand, padded to a 16-bit boundary
            const uint64_t bytes = header.bitCount == 8 ? code : (code + 1) / 2;
            const uint64_t padded = (bytes + 1) & ~uint64_t{1};
            if (y >= rows || x + code > width || !data.has(at, padded))
                return false;
            x += code;
            at += padded;
        }
    }
    // The runs end without their end-of-bitmap code.
    return false;
}

} // namespace

bool BmpIsConsistent(const CPictureBytes& data)
{
    BmpHeader header;
    uint32_t bitsAt = 0;
    if (!data.matches(0, "BM", 2) || !data.u32le(10, &bitsAt) || !readHeader(data, header))
        return false;
    if (header.planes != 1 || !bitCountFits(header) || header.width <= 0 || header.height == 0)
        return false;
    const bool runLength = header.compression == kRle8 || header.compression == kRle4;
    // Run-length coded rows always run bottom-up.
    if (runLength && header.height < 0)
        return false;
    const uint64_t rows = static_cast<uint64_t>(header.height < 0 ? -header.height : header.height);
    if (!SizeWithinPictureLimits(static_cast<uint64_t>(header.width), rows))
        return false;

    // The colour masks of a 40-byte header follow it; the later headers hold their own.
    const uint64_t masks = header.compression == kBitFields && header.headerSize == kInfoHeaderSize ? 12 : 0;
    uint64_t colours = header.coloursUsed;
    if (header.bitCount <= 8) {
        const uint64_t most = uint64_t{1} << header.bitCount;
        if (colours > most)
            return false;
        if (colours == 0 || header.headerSize == kCoreHeaderSize)
            colours = most;
    }
    const uint64_t entrySize = header.headerSize == kCoreHeaderSize ? 3 : 4;
    const uint64_t tablesEnd = kFileHeaderSize + header.headerSize + masks + colours * entrySize;
    if (bitsAt < tablesEnd || bitsAt >= data.length())
        return false;

    if (runLength)
        return runsFit(data, bitsAt, header);
    const uint64_t stride = (static_cast<uint64_t>(header.width) * header.bitCount + 31) / 32 * 4;
    return data.has(bitsAt, stride * rows);
}
