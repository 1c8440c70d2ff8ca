#pragma once
// Pictures made for the tests: files of every kind the client decodes, written by the image library from
// pixels the test chooses, and the bitmaps, icons and cursors that the tests need byte by byte.
#include <cstdint>
#include <vector>

using Bytes = std::vector<uint8_t>;
// The colour of a pixel as 0xRRGGBB.
using PixelColour = uint32_t (*)(int x, int y);

// Four quarters of 8 by 8: red, green, blue, white (left to right, top to bottom), repeated every 16.
uint32_t Quarters(int x, int y);
// One colour.
template <uint32_t Colour>
uint32_t Plain(int, int)
{
    return Colour;
}

// The image library's formats (its numbers): 0 BMP, 2 JPEG, 13 PNG, 18 TIFF, 25 GIF, 31 JPEG 2000; bmpRle
// writes an 8-bit run-length BMP.
Bytes EncodeImage(int format, int width, int height, PixelColour colour);
Bytes EncodeRleBmp(int width, int height, PixelColour colour);
// A BMP at 16 bits a pixel, its colour fields 5-5-5 (without compression) or 5-6-5 (with colour masks).
Bytes EncodeSixteenBitBmp(int width, int height, PixelColour colour, bool greenOfSixBits);
// A two-colour BMP (1 bit per pixel, a checkerboard of 1-pixel squares starting with entry 0) whose info
// header has the given size (12 the old core header, 40, 108 or 124); the palette follows the header.
Bytes MakeTwoColourBmp(int width, int height, uint32_t colour0, uint32_t colour1, uint32_t headerSize);
// A BMP of 2 x 2 pixels at 16 bits with the 4-bit run-length compression, whose pixels lie 2 GB past its
// 70 bytes: the image library decoded it into a block that its PNG writer then read past.
Bytes MakeRunLengthBmpAtSixteenBits();
// An icon (type 1) or cursor (type 2) file of one 32-bit image in one colour, with its AND mask.
Bytes MakeIconFile(int type, int width, int height, uint32_t colour);
// An icon file of one image held as a PNG.
Bytes MakePngIconFile(int width, int height, PixelColour colour);
// One of the platform's SVG drawings with the given view box.
Bytes MakeSvg(int width, int height);
