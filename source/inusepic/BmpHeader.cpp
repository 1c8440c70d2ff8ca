#include "inusepic/BmpHeader.h"

#include "general/PictureInfo.h"

namespace {

constexpr uint32_t kFileHeaderSize = 14;  // "BM", file size, reserved, offset of the bits
constexpr uint32_t kCoreHeaderSize = 12;  // the old header: u16 width, height, planes, bit count

uint32_t readU32(const uint8_t* p)
{
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// Where palette entry 0 starts and how wide an entry is; false when they are not all within the bytes.
bool paletteAt(const uint8_t* bytes, uint32_t length, uint32_t entries, uint32_t& offset, uint32_t& entrySize)
{
    if (!bytes || length < kFileHeaderSize + 4)
        return false;
    const uint32_t headerSize = readU32(bytes + kFileHeaderSize);
    if (headerSize < kCoreHeaderSize || headerSize > length - kFileHeaderSize)
        return false;
    offset = kFileHeaderSize + headerSize;
    entrySize = headerSize == kCoreHeaderSize ? 3 : 4;
    return offset <= length && (length - offset) / entrySize >= entries;
}

uint32_t colorAt(const uint8_t* entry)
{
    // Blue, green, red: the COLORREF has red in the low byte.
    return entry[2] | (entry[1] << 8) | (entry[0] << 16);
}

} // namespace

int32_t GetBmpColorCount(const uint8_t* bytes, uint32_t length)
{
    if (!bytes || length <= kFileHeaderSize)
        return 0;
    return GetDibColorCount(bytes + kFileHeaderSize, length - kFileHeaderSize);
}

uint32_t GetBmpCompression(const uint8_t* bytes, uint32_t length)
{
    // u32 at 30: the compression of an info header of 40 bytes or more.
    if (!bytes || length < 34 || readU32(bytes + kFileHeaderSize) < 40)
        return 0;
    return readU32(bytes + 30);
}

bool ReadBmpPalette(const uint8_t* bytes, uint32_t length, BmpPaletteColors& colors)
{
    uint32_t offset = 0;
    uint32_t entrySize = 0;
    if (!paletteAt(bytes, length, 2, offset, entrySize))
        return false;
    colors.color0 = colorAt(bytes + offset);
    colors.color1 = colorAt(bytes + offset + entrySize);
    return true;
}

bool WriteBmpPalette(uint8_t* bytes, uint32_t length, uint32_t color0, uint32_t color1)
{
    uint32_t offset = 0;
    uint32_t entrySize = 0;
    if (!paletteAt(bytes, length, 2, offset, entrySize))
        return false;
    const uint32_t colors[2] = {color0, color1};
    for (uint32_t i = 0; i < 2; ++i) {
        uint8_t* entry = bytes + offset + i * entrySize;
        entry[0] = static_cast<uint8_t>(colors[i] >> 16);
        entry[1] = static_cast<uint8_t>(colors[i] >> 8);
        entry[2] = static_cast<uint8_t>(colors[i]);
    }
    return true;
}
