/*
 * Recognises a picture's format from its leading bytes and reads its dimensions straight from the
 * format's headers, without decoding pixels. GetPictureSize first asks GetPictureType, then hands
 * the same bytes to the matching reader, which fills a local size and reports whether it
 * succeeded. Readers go through CPictureBytes and give up when a read fails. Icons also depend on
 * a replaceable process-wide source for the system icon size. GetDibColorCount stands apart: it
 * takes a bare bitmap header and yields the number of palette colours.
 */
#include "general/PictureInfo.h"

#include "general/CPictureBytes.h"
#include "general/SystemValues.h"

#include <atomic>
#include <cstring>
#include <string_view>

namespace {

constexpr uint8_t kJpeg2000Signature[12] = {0x00, 0x00, 0x00, 0x0C, 0x6A, 0x50, 0x20, 0x20, 0x0D, 0x0A, 0x87, 0x0A};
constexpr uint8_t kPngSignature[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
constexpr uint32_t kBitmapInfoHeaderSize = 40;
constexpr uint32_t kBitmapCoreHeaderSize = 12;
constexpr uint32_t kIconDirSize = 6;
constexpr uint32_t kIconEntrySize = 16;
constexpr int64_t kIconDistanceLimit = 1000000;

// The system icon size, 32 by 32 where the system metrics give none.
void defaultSystemIconSize(int32_t* width, int32_t* height)
{
    const int32_t metricWidth = GetSystemMetric(kMetricIconWidth);
    const int32_t metricHeight = GetSystemMetric(kMetricIconHeight);
    *width = metricWidth > 0 ? metricWidth : 32;
    *height = metricHeight > 0 ? metricHeight : 32;
}

// Readers load this pointer and call it at once, so it must never hold null; the setter puts the
// default back instead.
std::atomic<SystemIconSizeSource> g_systemIconSize{defaultSystemIconSize};

// A bitmap's height is negative when its rows run top-down; its size is the magnitude.
uint32_t bitmapExtent(uint32_t raw)
{
    const int32_t value = static_cast<int32_t>(raw);
    // Unsigned subtraction gives the magnitude without signed overflow: 0xFFFFFF9C, which is -100,
    // becomes 100, and 0x80000000 stays as it is.
    return value < 0 ? 0u - raw : raw;
}

bool bmpSize(const CPictureBytes& data, PictureSize* size)
{
    // The info header follows the 14-byte file header, and its first field is its own size.
    uint32_t headerSize = 0;
    if (!data.u32le(14, &headerSize))
        return false;
    // The later info headers (V4, V5) begin as the 40-byte one does.
    if (headerSize >= kBitmapInfoHeaderSize) {
        uint32_t width = 0;
        uint32_t height = 0;
        if (!data.u32le(18, &width) || !data.u32le(22, &height))
            return false;
        size->width = bitmapExtent(width);
        size->height = bitmapExtent(height);
        return true;
    }
    // The older, smaller header stores both sides as 16-bit values directly after its size field.
    return data.u16le(18, &size->width) && data.u16le(20, &size->height);
}

bool tiffSize(const CPictureBytes& data, PictureSize* size)
{
    const bool bigEndian = data.matches(0, "MM", 2);
    uint32_t directory = 0;
    uint32_t entries = 0;
    if (!data.u32(bigEndian, 4, &directory) || !data.u16(bigEndian, directory, &entries))
        return false;
    for (uint32_t i = 0; i < entries; ++i) {
        // A directory is a 2-byte count followed by 12-byte entries. The sum is made in 64 bits so
        // that a large directory offset cannot wrap back into the data.
        const uint64_t entry = static_cast<uint64_t>(directory) + 2 + static_cast<uint64_t>(i) * 12;
        uint32_t tag = 0;
        uint32_t type = 0;
        // A cut-off directory ends the loop but keeps what was found; the final test decides
        // whether both sides were seen.
        if (!data.u16(bigEndian, entry, &tag) || !data.u16(bigEndian, entry + 2, &type))
            break;
        if (tag != 256 && tag != 257)
            continue;
        uint32_t value = 0;
        // A 16-bit value fills the first half of the 4-byte field. Read as 32 bits in a big-endian
        // file, 640 would come out as 41943040.
        if (type == 3) {
            if (!data.u16(bigEndian, entry + 8, &value))
                break;
        } else if (type == 4) {
            if (!data.u32(bigEndian, entry + 8, &value))
                break;
        } else {
            continue;
        }
        (tag == 256 ? size->width : size->height) = value;
    }
    return size->width != 0 && size->height != 0;
}

bool jpegSize(const CPictureBytes& data, PictureSize* size)
{
    // Starts behind the two-byte start marker.
    uint64_t segment = 2;
    uint32_t marker = 0;
    while (data.u8(segment + 1, &marker)) {
        // A frame header holds marker, length and one precision byte before the size, which puts
        // the height at 5 and the width, stored second, at 7.
        if (marker >= 0xC0 && marker <= 0xC3)
            return data.u16be(segment + 5, &size->height) && data.u16be(segment + 7, &size->width);
        uint32_t segmentLength = 0;
        if (!data.u16be(segment + 2, &segmentLength))
            return false;
        // The stored length counts its own two bytes but not the marker's two. A segment at 2 with
        // length 16 is followed by one at 20. Even a length of 0 moves ahead by 2, so the loop
        // ends.
        segment += static_cast<uint64_t>(segmentLength) + 2;
    }
    return false;
}

// The size in a PNG header that starts at offset.
bool pngHeaderSize(const CPictureBytes& data, uint64_t offset, PictureSize* size)
{
    uint32_t chunkLength = 0;
    // Behind the 8-byte signature come the first chunk's length and name. That chunk must be the
    // 13-byte header, whose data begins at 16 with width and height.
    if (!data.matches(offset + 12, "IHDR", 4) || !data.u32be(offset + 8, &chunkLength) || chunkLength != 13)
        return false;
    return data.u32be(offset + 16, &size->width) && data.u32be(offset + 20, &size->height);
}

bool gifSize(const CPictureBytes& data, PictureSize* size)
{
    return data.u16le(6, &size->width) && data.u16le(8, &size->height);
}

bool jpeg2000Size(const CPictureBytes& data, PictureSize* size)
{
    uint64_t box = 0;
    while (data.has(box, 15)) {
        uint32_t boxLength = 0;
        data.u32be(box, &boxLength);
        // A box header alone takes 8 bytes. Refusing smaller lengths, and the special values 0 and
        // 1, also guarantees that each step goes forward.
        if (boxLength < 9)
            return false;
        if (data.matches(box + 4, "jp2h", 4)) {
            // Stepping over just the header enters the box. With jp2h at 32, the next box looked
            // at is at 40, and an ihdr there has its height at 48 and its width at 52.
            box += 8; // the header box holds the boxes that follow
            continue;
        }
        if (data.matches(box + 4, "ihdr", 4))
            return data.u32be(box + 8, &size->height) && data.u32be(box + 12, &size->width);
        box += boxLength;
    }
    return false;
}

// Reads up to four unsigned numbers separated by blanks, each clamped to 32 bits.
int readViewBox(std::string_view text, uint32_t numbers[4])
{
    std::size_t at = 0;
    int count = 0;
    while (count < 4) {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\r' || text[at] == '\n'))
            ++at;
        if (at >= text.size() || text[at] < '0' || text[at] > '9')
            break;
        uint64_t value = 0;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            value = value * 10 + static_cast<uint64_t>(text[at] - '0');
            // Clamping after each digit keeps the next multiplication by ten far inside 64 bits,
            // however long the number is.
            if (value > 0xFFFFFFFFu)
                value = 0xFFFFFFFFu;
            ++at;
        }
        numbers[count++] = static_cast<uint32_t>(value);
    }
    return count;
}

bool svgSize(const CPictureBytes& data, PictureSize* size)
{
    const int64_t xml = data.find(0, 10, "<?xml");
    if (xml < 0)
        return false;
    // Each search resumes behind the previous match; the added 5, 4 and 7 are the lengths of the
    // strings just found.
    const int64_t svg = data.find(static_cast<uint64_t>(xml) + 5, 500, "<svg");
    if (svg < 0)
        return false;
    const int64_t viewBox = data.find(static_cast<uint64_t>(svg) + 4, 100, "viewBox");
    if (viewBox < 0)
        return false;
    const int64_t open = data.find(static_cast<uint64_t>(viewBox) + 7, 20, "'");
    if (open < 0)
        return false;
    const int64_t close = data.find(static_cast<uint64_t>(open) + 1, 20, "'");
    if (close < 0)
        return false;
    uint32_t numbers[4] = {0, 0, 0, 0};
    const int count = readViewBox(data.all().substr(static_cast<std::size_t>(open) + 1,
                                                    static_cast<std::size_t>(close - open - 1)),
                                  numbers);
    if (count < 1)
        return false;
    // The first two numbers are the origin, so "0 0 640 480" gives 640 by 480.
    size->width = numbers[2];
    size->height = numbers[3];
    return true;
}

// The size of one image of an icon or cursor: a PNG's header, or the bitmap header's width and half its
// height (the height counts the image and its mask).
bool iconImageSize(const CPictureBytes& data, uint32_t index, PictureSize* size)
{
    // Entry 1 starts at 6 + 16 = 22, and its image offset is read at 34.
    const uint64_t entry = kIconDirSize + static_cast<uint64_t>(index) * kIconEntrySize;
    uint32_t imageOffset = 0;
    if (!data.u32le(entry + 12, &imageOffset))
        return false;
    if (data.matches(imageOffset, kPngSignature, sizeof kPngSignature))
        return pngHeaderSize(data, imageOffset, size);
    uint32_t width = 0;
    uint32_t height = 0;
    // A bitmap inside an icon has no file header, so its info header starts right at the image
    // offset.
    if (!data.u32le(static_cast<uint64_t>(imageOffset) + 4, &width) ||
        !data.u32le(static_cast<uint64_t>(imageOffset) + 8, &height))
        return false;
    size->width = bitmapExtent(width);
    // A 32 by 32 image is stored with a height of 64.
    size->height = bitmapExtent(height) / 2;
    return true;
}

int64_t squaredDistance(const PictureSize& size, int32_t width, int32_t height)
{
    // Each side held below 2^31 keeps the sum of the squares inside 64 bits; that far off is far beyond
    // the limit anyway.
    auto side = [](int64_t d) { return d < 0 ? (d < -0x7FFFFFFF ? 0x7FFFFFFF : -d) : (d > 0x7FFFFFFF ? 0x7FFFFFFF : d); };
    // Widening before the subtraction keeps a width above the signed 32-bit range positive.
    const int64_t dx = side(static_cast<int64_t>(size.width) - width);
    const int64_t dy = side(static_cast<int64_t>(size.height) - height);
    return dx * dx + dy * dy;
}

bool iconSize(const CPictureBytes& data, PictureSize* size)
{
    uint32_t imageType = 0;
    uint32_t images = 0;
    if (!data.u16le(2, &imageType) || !data.u16le(4, &images))
        return false;
    // Cursors and single-image icons take their first entry, without asking for the system icon
    // size.
    if (imageType != 1 || images < 2)
        return iconImageSize(data, 0, size);

    int32_t wantedWidth = 32;
    int32_t wantedHeight = 32;
    g_systemIconSize.load()(&wantedWidth, &wantedHeight);
    // An image replaces the answer when none was taken yet or when it lies within the distance limit of
    // the system icon size, so the last such image gives the size.
    bool taken = false;
    for (uint32_t i = 0; i < images; ++i) {
        PictureSize image{0, 0};
        // One unreadable image fails the whole icon, even if an earlier one was already taken.
        if (!iconImageSize(data, i, &image))
            return false;
        // For a wanted 32 by 32, a 256 by 256 image is at 224 * 224 * 2 = 100352, still under the
        // limit, and replaces a closer image listed before it.
        if (!taken || squaredDistance(image, wantedWidth, wantedHeight) < kIconDistanceLimit) {
            *size = image;
            taken = true;
        }
    }
    return taken;
}

} // namespace

void SetSystemIconSizeSource(SystemIconSizeSource source)
{
    g_systemIconSize.store(source ? source : defaultSystemIconSize);
}

int32_t GetPictureType(const uint8_t* bytes, uint32_t length)
{
    if (!bytes || length == 0)
        return PICTURE_NO_DATA;
    // From here on at least nine bytes exist, which lets the JPEG test index the first two
    // directly.
    if (length < 9)
        return PICTURE_UNKNOWN;
    const CPictureBytes data(bytes, length);
    if (data.matches(0, "BM", 2) && length >= 31)
        return PICTURE_BMP;
    if (bytes[0] == 0xFF && bytes[1] == 0xD8)
        return PICTURE_JPEG;
    if (length > 12 && data.matches(0, kJpeg2000Signature, sizeof kJpeg2000Signature))
        return PICTURE_JPEG2000;
    if (data.matches(0, "II\x2A\x00", 4) || data.matches(0, "MM", 2))
        return PICTURE_TIFF;
    if (data.matches(0, kPngSignature, sizeof kPngSignature))
        return PICTURE_PNG;
    if (data.matches(0, "GIF8", 4))
        return PICTURE_GIF;
    uint32_t images = 0;
    data.u16le(4, &images);
    // An icon directory and one entry take 6 + 16 = 22 bytes, so something must follow them. The
    // image count is checked as well because the four leading bytes are mostly zero.
    if (images >= 1 && length > 22) {
        if (data.matches(0, "\x00\x00\x01\x00", 4))
            return PICTURE_ICON;
        if (data.matches(0, "\x00\x00\x02\x00", 4))
            return PICTURE_CURSOR;
    }
    const std::string_view text = data.all();
    if (text.starts_with("<?xml version=") && text.find("<!DOCTYPE svg") != std::string_view::npos &&
        text.find(kVornSvgNamespace) != std::string_view::npos)
        return PICTURE_SVG;
    return PICTURE_UNKNOWN;
}

int32_t GetPictureSize(const uint8_t* bytes, uint32_t length, PictureSize* size)
{
    PictureSize found{0, 0};
    const int32_t type = GetPictureType(bytes, length);
    // Null bytes are paired with length 0, whatever length the caller passed.
    const CPictureBytes data(bytes, bytes ? length : 0);
    bool known = false;
    switch (type) {
    case PICTURE_BMP:
        known = bmpSize(data, &found);
        break;
    case PICTURE_TIFF:
        known = tiffSize(data, &found);
        break;
    case PICTURE_JPEG:
        known = jpegSize(data, &found);
        break;
    case PICTURE_PNG:
        known = pngHeaderSize(data, 0, &found);
        break;
    case PICTURE_GIF:
        known = gifSize(data, &found);
        break;
    case PICTURE_JPEG2000:
        known = jpeg2000Size(data, &found);
        break;
    case PICTURE_SVG:
        known = svgSize(data, &found);
        break;
    case PICTURE_ICON:
    case PICTURE_CURSOR:
        known = iconSize(data, &found);
        break;
    default:
        break;
    }
    // A reader may fail after filling one side: a GIF of 9 bytes yields a width but no height. The
    // size is therefore cleared and the type withdrawn.
    if (type > 0 && !known) {
        found = {0, 0};
        if (size)
            *size = found;
        return PICTURE_UNKNOWN;
    }
    if (size)
        *size = found;
    return type;
}

int32_t GetDibColorCount(const uint8_t* header, uint32_t length)
{
    if (!header)
        return 0;
    const CPictureBytes data(header, length);
    uint32_t headerSize = 0;
    if (!data.u32le(0, &headerSize) || headerSize > length)
        return 0;
    uint32_t bitsPerPixel = 0;
    if (headerSize == kBitmapCoreHeaderSize) {
        if (!data.u16le(10, &bitsPerPixel))
            return 0;
    } else {
        uint32_t usedColours = 0;
        if (!data.u16le(14, &bitsPerPixel))
            return 0;
        // The colour count occupies bytes 32 to 35, so it belongs to the header only from a size
        // of 36. A nonzero count overrides the depth; 0 falls through to the full palette for that
        // depth.
        if (data.u32le(32, &usedColours) && headerSize >= 36 && usedColours != 0)
            return usedColours > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<int32_t>(usedColours);
    }
    switch (bitsPerPixel) {
    case 1:
        return 2;
    case 4:
        return 16;
    case 8:
        return 256;
    default:
        return 0;
    }
}
