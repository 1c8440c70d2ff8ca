/*
 * Builds picture files in memory: some painted and encoded by FreeImage, others assembled field by
 * field through put16 and put32. For the encoded ones a colour function fills a 24-bit bitmap,
 * which is reduced where the format needs it and then saved to bytes; an empty result means the
 * save failed. Colours are 0xRRGGBB except in MakeTwoColourBmp, which takes Windows values with
 * red in the low byte. The functions keep no state between calls.
 */
#include "TestImages.h"

#include <FreeImage.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "general/PictureInfo.h"

namespace {

// Least significant byte first, as BMP and icon files store numbers; bits above the low 16 are
// dropped.
void put16(Bytes& b, uint32_t v)
{
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}

void put32(Bytes& b, uint32_t v)
{
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

FIBITMAP* paint(int width, int height, PixelColour colour)
{
    FIBITMAP* bitmap = FreeImage_Allocate(width, height, 24);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint32_t c = colour(x, y);
            RGBQUAD q{static_cast<BYTE>(c), static_cast<BYTE>(c >> 8), static_cast<BYTE>(c >> 16), 0};
            // The library counts rows from the bottom.
            FreeImage_SetPixelColor(bitmap, x, height - 1 - y, &q);
        }
    }
    return bitmap;
}

Bytes save(FREE_IMAGE_FORMAT format, FIBITMAP* bitmap, int flags)
{
    Bytes out;
    FIMEMORY* memory = FreeImage_OpenMemory();
    if (FreeImage_SaveToMemory(format, bitmap, memory, flags)) {
        BYTE* data = nullptr;
        DWORD size = 0;
        // The buffer belongs to the memory stream, so the bytes are copied out before it is
        // closed.
        FreeImage_AcquireMemory(memory, &data, &size);
        out.assign(data, data + size);
    }
    FreeImage_CloseMemory(memory);
    return out;
}

} // namespace

uint32_t Quarters(int x, int y)
{
    static const uint32_t colours[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
    // Bit 1 of the index is the lower half, bit 0 the right half: at (12, 4) the index is 1,
    // green. The remainders repeat the pattern every 16 pixels.
    return colours[(y % 16 >= 8 ? 2 : 0) + (x % 16 >= 8 ? 1 : 0)];
}

Bytes EncodeImage(int format, int width, int height, PixelColour colour)
{
    FIBITMAP* bitmap = paint(width, height, colour);
    if (format == FIF_GIF) {
        // GIF holds at most 256 colours, so the 24-bit bitmap is reduced first. The library
        // returns a new bitmap, hence the unloading of the old one.
        FIBITMAP* quantized = FreeImage_ColorQuantize(bitmap, FIQ_WUQUANT);
        FreeImage_Unload(bitmap);
        bitmap = quantized;
    }
    // JPEG 2000 at the rate 1:1, so that its colours come back as written.
    const int flags = format == FIF_JPEG ? JPEG_QUALITYSUPERB : format == FIF_TIFF ? TIFF_NONE : format == FIF_JP2 ? 1 : 0;
    Bytes out = save(static_cast<FREE_IMAGE_FORMAT>(format), bitmap, flags);
    FreeImage_Unload(bitmap);
    return out;
}

Bytes EncodeSixteenBitBmp(int width, int height, PixelColour colour, bool greenOfSixBits)
{
    FIBITMAP* bitmap = paint(width, height, colour);
    FIBITMAP* sixteen = greenOfSixBits ? FreeImage_ConvertTo16Bits565(bitmap) : FreeImage_ConvertTo16Bits555(bitmap);
    FreeImage_Unload(bitmap);
    Bytes out = save(FIF_BMP, sixteen, 0);
    FreeImage_Unload(sixteen);
    return out;
}

// Runs are encoded first because the palette grows as colours are met, and the header needs its
// final size. Indices are single bytes, so the picture may have at most 256 colours.
Bytes EncodeRleBmp(int width, int height, PixelColour colour)
{
    // Written here: the library's own run-length writer makes files its reader refuses.
    std::vector<uint32_t> palette;
    auto indexOf = [&palette](uint32_t c) {
        for (std::size_t i = 0; i < palette.size(); ++i) {
            if (palette[i] == c)
                return static_cast<uint8_t>(i);
        }
        palette.push_back(c);
        return static_cast<uint8_t>(palette.size() - 1);
    };
    Bytes runs;
    for (int row = height - 1; row >= 0; --row) {
        int x = 0;
        while (x < width) {
            const uint8_t index = indexOf(colour(x, row));
            int count = 1;
            // A run's length is one byte, so it stops at 255. The bottom row of a 16-pixel
            // Quarters becomes 08 00 08 01: eight blue, eight white.
            while (x + count < width && count < 255 && indexOf(colour(x + count, row)) == index)
                ++count;
            runs.push_back(static_cast<uint8_t>(count));
            runs.push_back(index);
            x += count;
        }
        runs.push_back(0);
        runs.push_back(row == 0 ? 1 : 0);  // end of line, or of the bitmap
    }
    const uint32_t bitsAt = 14 + 40 + 4 * static_cast<uint32_t>(palette.size());
    Bytes b;
    b.push_back('B');
    b.push_back('M');
    put32(b, bitsAt + static_cast<uint32_t>(runs.size()));
    put32(b, 0);
    put32(b, bitsAt);
    put32(b, 40);
    put32(b, width);
    put32(b, height);
    put16(b, 1);
    put16(b, 8);
    put32(b, 1);  // RLE8
    put32(b, static_cast<uint32_t>(runs.size()));
    put32(b, 2835);
    put32(b, 2835);
    put32(b, static_cast<uint32_t>(palette.size()));
    put32(b, static_cast<uint32_t>(palette.size()));
    for (uint32_t c : palette) {
        b.push_back(static_cast<uint8_t>(c));
        b.push_back(static_cast<uint8_t>(c >> 8));
        b.push_back(static_cast<uint8_t>(c >> 16));
        b.push_back(0);
    }
    b.insert(b.end(), runs.begin(), runs.end());
    return b;
}

Bytes MakeTwoColourBmp(int width, int height, uint32_t colour0, uint32_t colour1, uint32_t headerSize)
{
    const uint32_t entrySize = headerSize == 12 ? 3 : 4;
    // Rows are padded to four bytes: a width of 8 needs one byte of bits but takes 4.
    const uint32_t stride = (width + 31) / 32 * 4;
    const uint32_t bitsAt = 14 + headerSize + 2 * entrySize;
    Bytes b;
    b.push_back('B');
    b.push_back('M');
    put32(b, bitsAt + stride * height);
    put32(b, 0);
    put32(b, bitsAt);
    put32(b, headerSize);
    if (headerSize == 12) {
        put16(b, width);
        put16(b, height);
        put16(b, 1);
        put16(b, 1);
    } else {
        put32(b, width);
        put32(b, height);
        put16(b, 1);
        put16(b, 1);
        put32(b, 0);               // no compression
        put32(b, stride * height);
        put32(b, 2835);
        put32(b, 2835);
        put32(b, 2);               // colours used
        put32(b, 2);
        // Zeroes the rest of the longer headers, so that the palette starts where the header's
        // size says; a 40-byte header is already complete here.
        b.resize(14 + headerSize, 0);
    }
    for (uint32_t c : {colour0, colour1}) {
        b.push_back(static_cast<uint8_t>(c >> 16));
        b.push_back(static_cast<uint8_t>(c >> 8));
        b.push_back(static_cast<uint8_t>(c));
        if (entrySize == 4)
            b.push_back(0);
    }
    for (int y = 0; y < height; ++y) {
        Bytes row(stride, 0);
        for (int x = 0; x < width; ++x) {
            // Rows are stored from the bottom; the top-left pixel uses entry 0.
            const int top = height - 1 - y;
            // The leftmost pixel is the highest bit, so an 8-pixel top row becomes 0x55.
            if ((x + top) % 2 == 1)
                row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
        }
        b.insert(b.end(), row.begin(), row.end());
    }
    return b;
}

// A malformed bitmap for the decoders: RLE4 compression declared with 16 bits a pixel, and a pixel
// offset, 0x80000032, far past the end of its 70 bytes.
Bytes MakeRunLengthBmpAtSixteenBits()
{
    Bytes b{'B', 'M'};
    put32(b, 70);
    put32(b, 0);
    put32(b, 0x80000032);
    put32(b, 40);
    put32(b, 2);
    put32(b, 2);
    put16(b, 1);
    put16(b, 16);
    put32(b, 2);  // RLE4
    put32(b, 16);
    put32(b, 2835);
    put32(b, 2835);
    put32(b, 0);
    put32(b, 0);
    while (b.size() < 70)
        b.push_back(b.size() % 3 ? 0xFF : 0);
    return b;
}

Bytes MakeIconFile(int type, int width, int height, uint32_t colour)
{
    const uint32_t maskStride = (width + 31) / 32 * 4;
    // Info header, 32-bit pixels and the one-bit mask: 40 + 1024 + 64 = 1128 at 16 by 16.
    const uint32_t imageSize = 40 + width * height * 4 + maskStride * height;
    Bytes b;
    put16(b, 0);
    put16(b, type);
    put16(b, 1);
    b.push_back(static_cast<uint8_t>(width));
    b.push_back(static_cast<uint8_t>(height));
    b.push_back(0);
    b.push_back(0);
    put16(b, type == 2 ? 3 : 1);  // planes, or the hot spot's x
    put16(b, type == 2 ? 4 : 32); // bit count, or the hot spot's y
    put32(b, imageSize);
    put32(b, 22);
    put32(b, 40);
    put32(b, width);
    // The height covers the colour rows and the mask rows together, so it is twice the picture's.
    put32(b, height * 2);
    put16(b, 1);
    put16(b, 32);
    put32(b, 0);
    put32(b, width * height * 4);
    put32(b, 0);
    put32(b, 0);
    put32(b, 0);
    put32(b, 0);
    for (int i = 0; i < width * height; ++i) {
        b.push_back(static_cast<uint8_t>(colour));
        b.push_back(static_cast<uint8_t>(colour >> 8));
        b.push_back(static_cast<uint8_t>(colour >> 16));
        b.push_back(0xFF);
    }
    b.resize(b.size() + maskStride * height, 0);
    return b;
}

// The icon directory is followed by a whole PNG file in place of the info header, pixels and mask;
// it starts at 22, after the 6-byte header and one 16-byte entry.
Bytes MakePngIconFile(int width, int height, PixelColour colour)
{
    const Bytes png = EncodeImage(FIF_PNG, width, height, colour);
    Bytes b;
    put16(b, 0);
    put16(b, 1);
    put16(b, 1);
    b.push_back(static_cast<uint8_t>(width));
    b.push_back(static_cast<uint8_t>(height));
    b.push_back(0);
    b.push_back(0);
    put16(b, 1);
    put16(b, 32);
    put32(b, static_cast<uint32_t>(png.size()));
    put32(b, 22);
    b.insert(b.end(), png.begin(), png.end());
    return b;
}

Bytes MakeSvg(int width, int height)
{
    char text[400];
    std::snprintf(text, sizeof text,
                  "<?xml version=\"1.0\"?>\n<!DOCTYPE svg>\n<svg %s viewBox='0 0 %d %d'>"
                  "<rect x='0' y='0' width='%d' height='%d' fill='#00ff00'/></svg>",
                  kVornSvgNamespace, width, height, width, height);
    // Stops at the terminator, which isn't part of the bytes.
    return Bytes(text, text + std::strlen(text));
}
