/*
 * Encodes finished pictures as bitmaps, icon and cursor images, their group directories, a PNG and
 * an uncompressed AVI. The indexed formats share Palette and ColourRows, which map a pixel to its
 * nearest palette entry, and the palette is written ahead of the rows that refer to it. Icon
 * images add a mask, and cursor images put a hotspot before an icon image. The group encoders see
 * no pixels: they list sizes and ids of images, which must therefore be known first. EncodePng and
 * EncodeAvi report failure as an empty result.
 */
#include "ResourceFormats.h"

#include <zlib.h>

#include <cstring>
#include <string>

namespace res {
namespace {

void Put16(Bytes& out, uint32_t value)
{
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void Put32(Bytes& out, uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// High byte first, as PNG wants its numbers; Put16 and Put32 write the low byte first.
void PutBig32(Bytes& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

void PutTag(Bytes& out, const char* tag)
{
    // Byte by byte: g++ 12 warns falsely about a range insert here under ThreadSanitizer.
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(tag[i]));
}

// Overwrites a size field written earlier as a placeholder. The place is kept as an offset because
// a pointer would go stale when the vector grows.
void Patch32(Bytes& out, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// The standard palettes: black and white; the sixteen colours; those sixteen, a 6 x 6 x 6 cube and grays.
std::vector<uint32_t> Palette(int bits)
{
    if (bits == 1)
        return {kBlack, kWhite};
    std::vector<uint32_t> colours = {
        Rgb(0, 0, 0),       Rgb(128, 0, 0),   Rgb(0, 128, 0),   Rgb(128, 128, 0),
        Rgb(0, 0, 128),     Rgb(128, 0, 128), Rgb(0, 128, 128), Rgb(192, 192, 192),
        Rgb(128, 128, 128), Rgb(255, 0, 0),   Rgb(0, 255, 0),   Rgb(255, 255, 0),
        Rgb(0, 0, 255),     Rgb(255, 0, 255), Rgb(0, 255, 255), Rgb(255, 255, 255),
    };
    if (bits == 4)
        return colours;
    // The cube starts at entry 16, with blue running fastest: levels r = 1, g = 0, b = 5 land at
    // 16 + 36 + 5 = 57. Steps of 51 reach exactly 255.
    for (uint32_t r = 0; r < 6; ++r)
        for (uint32_t g = 0; g < 6; ++g)
            for (uint32_t b = 0; b < 6; ++b)
                colours.push_back(Rgb(r * 51, g * 51, b * 51));
    // The cube ends at entry 231, so the 24 grays run from 8 at entry 232 to 238 at entry 255.
    while (colours.size() < 256) {
        const uint32_t level = static_cast<uint32_t>(8 + (colours.size() - 232) * 10);
        colours.push_back(Rgb(level, level, level));
    }
    return colours;
}

// Compares squared channel distances and ignores alpha. The strict comparison lets the first of
// equal entries win, so black maps to entry 0 although the cube holds black again at entry 16.
uint32_t Nearest(const std::vector<uint32_t>& palette, uint32_t argb)
{
    uint32_t best = 0;
    int64_t bestDistance = INT64_MAX;
    for (uint32_t i = 0; i < palette.size(); ++i) {
        int64_t distance = 0;
        for (int shift = 0; shift <= 16; shift += 8) {
            const int64_t d = static_cast<int64_t>((argb >> shift) & 0xFF) - ((palette[i] >> shift) & 0xFF);
            distance += d * d;
        }
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

// Colour rows and mask both use this test, so they agree on which pixels are transparent. Alpha
// 127 is transparent, 128 is not.
bool Opaque(uint32_t argb)
{
    return (argb >> 24) >= 128;
}

// Rows are padded to whole groups of 32 bits: 13 pixels at 4 bits are 52 bits, which take two
// groups, or 8 bytes.
uint32_t RowBytes(int width, int bits)
{
    return ((static_cast<uint32_t>(width) * bits + 31) / 32) * 4;
}

void PutInfoHeader(Bytes& out, int width, int height, int bits, uint32_t imageSize)
{
    Put32(out, 40);
    Put32(out, static_cast<uint32_t>(width));
    Put32(out, static_cast<uint32_t>(height));
    Put16(out, 1);
    Put16(out, static_cast<uint32_t>(bits));
    Put32(out, 0);  // no compression
    Put32(out, imageSize);
    Put32(out, 2835);  // 72 dots per inch
    Put32(out, 2835);
    // Zero colours used means the full table for the depth, which is why Palette has to return
    // exactly 2, 16 or 256 entries.
    Put32(out, 0);
    Put32(out, 0);
}

void PutPalette(Bytes& out, const std::vector<uint32_t>& palette)
{
    for (uint32_t colour : palette) {
        out.push_back(static_cast<uint8_t>(colour));
        out.push_back(static_cast<uint8_t>(colour >> 8));
        out.push_back(static_cast<uint8_t>(colour >> 16));
        out.push_back(0);
    }
}

// The colour rows, bottom-up; transparent pixels as black, as the mask hides them.
Bytes ColourRows(const Pixels& pixels, int bits, const std::vector<uint32_t>& palette)
{
    const uint32_t rowBytes = RowBytes(pixels.width(), bits);
    Bytes rows(rowBytes * pixels.height(), 0);
    for (int y = 0; y < pixels.height(); ++y) {
        // The picture's top row goes to the end of the buffer, since a positive height in the
        // header means bottom-up.
        uint8_t* row = rows.data() + static_cast<size_t>(pixels.height() - 1 - y) * rowBytes;
        for (int x = 0; x < pixels.width(); ++x) {
            const uint32_t argb = pixels.at(x, y);
            // At 32 bits the palette is not touched and alpha is kept, so a transparent pixel
            // keeps its colour here.
            if (bits == 32) {
                row[x * 4] = static_cast<uint8_t>(argb);
                row[x * 4 + 1] = static_cast<uint8_t>(argb >> 8);
                row[x * 4 + 2] = static_cast<uint8_t>(argb >> 16);
                row[x * 4 + 3] = static_cast<uint8_t>(argb >> 24);
                continue;
            }
            const uint32_t index = Opaque(argb) ? Nearest(palette, argb) : 0;
            const int bit = x * bits;
            // The leftmost pixel takes the highest bits. At 4 bits, x = 0 shifts by 4 and x = 1 by
            // 0; at 1 bit, x = 10 goes to byte 1 with a shift of 5. This needs a depth of 1, 4 or
            // 8 and rows that start as zeros.
            row[bit / 8] |= static_cast<uint8_t>(index << (8 - bits - bit % 8));
        }
    }
    return rows;
}

// The AND mask, bottom-up: 1 where the picture is transparent.
Bytes MaskRows(const Pixels& pixels)
{
    const uint32_t rowBytes = RowBytes(pixels.width(), 1);
    Bytes rows(rowBytes * pixels.height(), 0);
    for (int y = 0; y < pixels.height(); ++y) {
        uint8_t* row = rows.data() + static_cast<size_t>(pixels.height() - 1 - y) * rowBytes;
        for (int x = 0; x < pixels.width(); ++x)
            if (!Opaque(pixels.at(x, y)))
                row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
    }
    return rows;
}

void PutGroupHeader(Bytes& out, uint16_t type, size_t count)
{
    Put16(out, 0);
    Put16(out, type);
    Put16(out, static_cast<uint32_t>(count));
}

void PutPngChunk(Bytes& out, const char* tag, const Bytes& data)
{
    PutBig32(out, static_cast<uint32_t>(data.size()));
    // Taken after the length, because the checksum covers the tag and the data but not the length.
    // An empty chunk still gets a checksum over its tag.
    const size_t start = out.size();
    PutTag(out, tag);
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0, out.data() + start, static_cast<uInt>(out.size() - start));
    PutBig32(out, static_cast<uint32_t>(crc));
}

} // namespace

// Begins at the info header, with no file header, as a bitmap resource does. The depth is to be 1,
// 4 or 8, since a palette is written in every case.
Bytes EncodeBitmap(const Pixels& pixels, int bits)
{
    const std::vector<uint32_t> palette = Palette(bits);
    const Bytes rows = ColourRows(pixels, bits, palette);
    Bytes out;
    PutInfoHeader(out, pixels.width(), pixels.height(), bits, static_cast<uint32_t>(rows.size()));
    PutPalette(out, palette);
    out.insert(out.end(), rows.begin(), rows.end());
    return out;
}

// The height is doubled because the header counts the colour rows and the mask stacked on them. A
// 32 x 32 picture at 4 bits has 512 colour bytes and 128 mask bytes; with 40 for the header and 64
// for the palette that makes 744.
Bytes EncodeIconImage(const Pixels& pixels, int bits)
{
    const std::vector<uint32_t> palette = bits <= 8 ? Palette(bits) : std::vector<uint32_t>{};
    const Bytes colours = ColourRows(pixels, bits, palette);
    const Bytes mask = MaskRows(pixels);
    Bytes out;
    PutInfoHeader(out, pixels.width(), pixels.height() * 2, bits,
                  static_cast<uint32_t>(colours.size() + mask.size()));
    PutPalette(out, palette);
    out.insert(out.end(), colours.begin(), colours.end());
    out.insert(out.end(), mask.begin(), mask.end());
    return out;
}

// The hotspot counts from the top left corner, although the rows that follow are bottom-up.
Bytes EncodeCursorImage(const Pixels& pixels, int bits, uint16_t hotX, uint16_t hotY)
{
    Bytes out;
    Put16(out, hotX);
    Put16(out, hotY);
    const Bytes image = EncodeIconImage(pixels, bits);
    out.insert(out.end(), image.begin(), image.end());
    return out;
}

Bytes EncodeIconGroup(const std::vector<GroupEntry>& entries)
{
    Bytes out;
    PutGroupHeader(out, 1, entries.size());
    for (const GroupEntry& entry : entries) {
        // One byte holds the size, so 256 becomes 0, which is how the format writes 256.
        out.push_back(static_cast<uint8_t>(entry.width));
        out.push_back(static_cast<uint8_t>(entry.height));
        // The colour count has one byte too: 4 bits give 16, while 8 bits and more are written as
        // 0.
        out.push_back(static_cast<uint8_t>(entry.bits < 8 ? 1u << entry.bits : 0u));
        out.push_back(0);
        Put16(out, 1);
        Put16(out, static_cast<uint32_t>(entry.bits));
        Put32(out, entry.imageBytes);
        Put16(out, entry.imageId);
    }
    return out;
}

Bytes EncodeCursorGroup(const std::vector<GroupEntry>& entries)
{
    Bytes out;
    PutGroupHeader(out, 2, entries.size());
    for (const GroupEntry& entry : entries) {
        Put16(out, static_cast<uint32_t>(entry.width));
        // Unlike the icon entry, a cursor entry counts the mask in its height, matching the image
        // header.
        Put16(out, static_cast<uint32_t>(entry.height * 2));
        Put16(out, 1);
        Put16(out, static_cast<uint32_t>(entry.bits));
        Put32(out, entry.imageBytes);
        Put16(out, entry.imageId);
    }
    return out;
}

Bytes EncodePng(const Pixels& pixels)
{
    Bytes raw;
    // A row is one filter byte plus three bytes per pixel, as alpha is dropped: 499 x 310 takes
    // 310 * 1498 = 464380 bytes.
    raw.reserve(static_cast<size_t>(pixels.height()) * (pixels.width() * 3 + 1));
    for (int y = 0; y < pixels.height(); ++y) {
        raw.push_back(0);  // no filter
        for (int x = 0; x < pixels.width(); ++x) {
            const uint32_t argb = pixels.at(x, y);
            raw.push_back(static_cast<uint8_t>(argb >> 16));
            raw.push_back(static_cast<uint8_t>(argb >> 8));
            raw.push_back(static_cast<uint8_t>(argb));
        }
    }
    // Starts as the worst case, and compress2 replaces it with the true length. Without the resize
    // below, the unused rest would end up in the data chunk.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    Bytes packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK)
        return {};
    packed.resize(packedSize);

    Bytes out = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    Bytes header;
    PutBig32(header, static_cast<uint32_t>(pixels.width()));
    PutBig32(header, static_cast<uint32_t>(pixels.height()));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB
    PutPngChunk(out, "IHDR", header);
    PutPngChunk(out, "IDAT", packed);
    PutPngChunk(out, "IEND", {});
    return out;
}

// The result is exactly totalSize bytes long, or empty when there are no frames, the rate is zero
// or the chunks do not fit. The first frame sets the size for the whole film, so the others must
// match it.
Bytes EncodeAvi(const std::vector<Pixels>& frames, uint32_t framesPerSecond, uint32_t totalSize)
{
    if (frames.empty() || framesPerSecond == 0)
        return {};
    const int width = frames[0].width();
    const int height = frames[0].height();
    const std::vector<uint32_t> palette = Palette(8);
    const uint32_t frameBytes = RowBytes(width, 8) * height;

    Bytes out;
    PutTag(out, "RIFF");
    Put32(out, 0);  // patched at the end
    PutTag(out, "AVI ");

    PutTag(out, "LIST");
    const size_t hdrlSize = out.size();
    Put32(out, 0);
    PutTag(out, "hdrl");
    PutTag(out, "avih");
    Put32(out, 56);
    // Whole division loses a little, with 30 frames giving 33333; the stream header below holds
    // the exact rate as framesPerSecond over a scale of 1.
    Put32(out, 1000000 / framesPerSecond);  // microseconds per frame
    Put32(out, frameBytes * framesPerSecond);
    Put32(out, 0);
    Put32(out, 0x10);  // has an index
    Put32(out, static_cast<uint32_t>(frames.size()));
    Put32(out, 0);
    Put32(out, 1);  // one stream
    Put32(out, frameBytes);
    Put32(out, static_cast<uint32_t>(width));
    Put32(out, static_cast<uint32_t>(height));
    for (int i = 0; i < 4; ++i)
        Put32(out, 0);

    PutTag(out, "LIST");
    const size_t strlSize = out.size();
    Put32(out, 0);
    PutTag(out, "strl");
    PutTag(out, "strh");
    Put32(out, 56);
    PutTag(out, "vids");
    PutTag(out, "DIB ");
    for (int i = 0; i < 3; ++i)
        Put32(out, 0);  // flags, priority and language, initial frames
    Put32(out, 1);  // scale
    Put32(out, framesPerSecond);
    Put32(out, 0);
    Put32(out, static_cast<uint32_t>(frames.size()));
    Put32(out, frameBytes);
    Put32(out, 0xFFFFFFFF);  // default quality
    Put32(out, 0);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, static_cast<uint32_t>(width));
    Put16(out, static_cast<uint32_t>(height));
    PutTag(out, "strf");
    Put32(out, 40 + 4 * 256);
    PutInfoHeader(out, width, height, 8, frameBytes);
    PutPalette(out, palette);
    // A list's size leaves out its tag and the size field itself, hence the 4. It includes the
    // type tag that follows.
    Patch32(out, strlSize, static_cast<uint32_t>(out.size() - strlSize - 4));
    Patch32(out, hdrlSize, static_cast<uint32_t>(out.size() - hdrlSize - 4));

    // What is left over after the frames and their index becomes a filler chunk before them.
    const size_t moviBytes = 12 + frames.size() * (8 + frameBytes);
    // Both sizes are worked out before anything is written, so they must match the loops below: 8
    // bytes of chunk header per frame and 16 bytes per index entry. Rows are multiples of four
    // bytes, so no frame needs a padding byte.
    const size_t indexBytes = 8 + frames.size() * 16;
    const size_t used = out.size() + moviBytes + indexBytes;
    // The filler needs 8 bytes for its own header and an even length, as chunks start on even
    // offsets. The first test also keeps the subtraction from wrapping below zero.
    if (used + 8 > totalSize || (totalSize - used) % 2 != 0)
        return {};
    PutTag(out, "JUNK");
    Put32(out, static_cast<uint32_t>(totalSize - used - 8));
    out.resize(out.size() + (totalSize - used - 8), 0);

    PutTag(out, "LIST");
    Put32(out, static_cast<uint32_t>(moviBytes - 8));
    const size_t moviStart = out.size();
    PutTag(out, "movi");
    std::vector<uint32_t> offsets;
    for (const Pixels& frame : frames) {
        // Offsets count from the "movi" tag, not from the start of the file, so the first is 4 and
        // the next comes 8 + frameBytes later.
        offsets.push_back(static_cast<uint32_t>(out.size() - moviStart));
        PutTag(out, "00db");
        Put32(out, frameBytes);
        const Bytes rows = ColourRows(frame, 8, palette);
        out.insert(out.end(), rows.begin(), rows.end());
    }
    PutTag(out, "idx1");
    Put32(out, static_cast<uint32_t>(frames.size() * 16));
    for (uint32_t offset : offsets) {
        PutTag(out, "00db");
        Put32(out, 0x10);  // a key frame
        Put32(out, offset);
        Put32(out, frameBytes);
    }
    Patch32(out, 4, static_cast<uint32_t>(out.size() - 8));
    return out;
}

} // namespace res
