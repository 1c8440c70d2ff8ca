// A JPEG reaches the image library only when its segments agree with themselves and with the bytes: every
// segment inside the file, quantisation and Huffman tables that fill their segments exactly, one frame
// of a coding the library reads with a size within the limits and 1 to 4 components of sane sampling,
// and scans of the frame's components after it.
#include "FormatGuards.h"

namespace {

constexpr uint32_t kStartOfImage = 0xD8;
constexpr uint32_t kEndOfImage = 0xD9;
constexpr uint32_t kStartOfScan = 0xDA;
constexpr uint32_t kQuantTables = 0xDB;
constexpr uint32_t kHuffmanTables = 0xC4;
constexpr uint32_t kRestartInterval = 0xDD;

struct Frame {
    bool seen = false;
    uint32_t components = 0;
    uint32_t ids[4] = {};
};

// Baseline, extended and progressive frames, Huffman or arithmetic coded.
bool isReadableFrame(uint32_t marker)
{
    return marker == 0xC0 || marker == 0xC1 || marker == 0xC2 || marker == 0xC9 || marker == 0xCA;
}

// The other frame kinds (lossless, hierarchical).
bool isOtherFrame(uint32_t marker)
{
    return marker == 0xC3 || (marker >= 0xC5 && marker <= 0xC7) || marker == 0xCB || (marker >= 0xCD && marker <= 0xCF);
}

bool frameFits(const CPictureBytes& data, uint64_t at, uint32_t length, Frame& frame)
{
    uint32_t precision = 0;
    uint32_t height = 0;
    uint32_t width = 0;
    uint32_t components = 0;
    if (frame.seen || !data.u8(at, &precision) || !data.u16be(at + 1, &height) || !data.u16be(at + 3, &width) ||
        !data.u8(at + 5, &components))
        return false;
    if ((precision != 8 && precision != 12) || !SizeWithinPictureLimits(width, height) || components < 1 ||
        components > 4 || length != 8 + 3 * components)
        return false;
    for (uint32_t i = 0; i < components; ++i) {
        uint32_t sampling = 0;
        uint32_t table = 0;
        data.u8(at + 6 + 3 * i, &frame.ids[i]);
        data.u8(at + 7 + 3 * i, &sampling);
        data.u8(at + 8 + 3 * i, &table);
        const uint32_t horizontal = sampling >> 4;
        const uint32_t vertical = sampling & 15;
        if (horizontal < 1 || horizontal > 4 || vertical < 1 || vertical > 4 || table > 3)
            return false;
    }
    frame.seen = true;
    frame.components = components;
    return true;
}

bool scanFits(const CPictureBytes& data, uint64_t at, uint32_t length, const Frame& frame)
{
    uint32_t components = 0;
    if (!frame.seen || !data.u8(at, &components) || components < 1 || components > frame.components ||
        length != 6 + 2 * components)
        return false;
    for (uint32_t i = 0; i < components; ++i) {
        uint32_t id = 0;
        data.u8(at + 1 + 2 * i, &id);
        bool known = false;
        for (uint32_t j = 0; j < frame.components; ++j)
            known = known || frame.ids[j] == id;
        if (!known)
            return false;
    }
    return true;
}

bool quantTablesFit(const CPictureBytes& data, uint64_t at, uint64_t end)
{
    while (at < end) {
        uint32_t kind = 0;
        data.u8(at, &kind);
        const uint32_t precision = kind >> 4;
        if (precision > 1 || (kind & 15) > 3)
            return false;
        at += 1 + (precision ? 128 : 64);
    }
    return at == end;
}

bool huffmanTablesFit(const CPictureBytes& data, uint64_t at, uint64_t end)
{
    while (at < end) {
        uint32_t kind = 0;
        data.u8(at, &kind);
        if ((kind >> 4) > 1 || (kind & 15) > 3 || end - at < 17)
            return false;
        uint32_t symbols = 0;
        for (uint32_t i = 0; i < 16; ++i) {
            uint32_t count = 0;
            data.u8(at + 1 + i, &count);
            symbols += count;
        }
        if (symbols > 256)
            return false;
        at += 17 + symbols;
    }
    return at == end;
}

// Past the entropy-coded bytes of a scan to the marker that ends them (a 0xFF followed by neither a
// stuffed 0 nor a restart marker).
uint64_t skipScanData(const CPictureBytes& data, uint64_t at)
{
    uint32_t byte = 0;
    uint32_t next = 0;
    while (data.u8(at, &byte)) {
        if (byte == 0xFF && data.u8(at + 1, &next) && next != 0 && !(next >= 0xD0 && next <= 0xD7) && next != 0xFF)
            return at;
        ++at;
    }
    return at;
}

} // namespace

bool JpegIsConsistent(const CPictureBytes& data)
{
    uint32_t byte = 0;
    uint32_t marker = 0;
    if (!data.u8(0, &byte) || byte != 0xFF || !data.u8(1, &marker) || marker != kStartOfImage)
        return false;
    Frame frame;
    bool scanned = false;
    uint64_t at = 2;
    while (at < data.length()) {
        if (!data.u8(at, &byte) || byte != 0xFF)
            return false;
        // Fill bytes may come before a marker.
        while (data.u8(at + 1, &marker) && marker == 0xFF)
            ++at;
        if (!data.u8(at + 1, &marker))
            return false;
        at += 2;
        if (marker == kEndOfImage)
            return scanned;
        if (marker == kStartOfImage || marker == 0 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01)
            return false;
        uint32_t length = 0;
        if (!data.u16be(at, &length) || length < 2 || !data.has(at, length))
            return false;
        const uint64_t body = at + 2;
        const uint64_t end = at + length;
        bool fits = true;
        if (isReadableFrame(marker))
            fits = frameFits(data, body, length, frame);
        else if (isOtherFrame(marker))
            fits = false;
        else if (marker == kStartOfScan)
            fits = scanFits(data, body, length, frame);
        else if (marker == kQuantTables)
            fits = quantTablesFit(data, body, end);
        else if (marker == kHuffmanTables)
            fits = huffmanTablesFit(data, body, end);
        else if (marker == kRestartInterval)
            fits = length == 4;
        if (!fits)
            return false;
        at = end;
        if (marker == kStartOfScan) {
            scanned = true;
            at = skipScanData(data, at);
        }
    }
    // A file cut short after its first scan: the library ends the picture where the bytes end.
    return scanned;
}
