#pragma once
// GIF files written for the tests from frames the test chooses: a small encoder (literal LZW codes with a
// clear code before the code width would grow), and a reader of a file's first image.
#include <cstdint>
#include <vector>

using GifBytes = std::vector<uint8_t>;

struct GifTestFrame {
    int left = 0;
    int top = 0;
    int width = 1;
    int height = 1;
    std::vector<uint8_t> pixels;           // colour indices, row by row; missing ones are 0
    bool control = true;                   // a graphic control extension before the image
    int delay = 0;                         // hundredths of a second
    int disposal = 0;
    int transparentIndex = -1;             // -1: none
    std::vector<uint32_t> localTable;      // 0xRRGGBB entries (a power of two, 2 to 256); empty: none
    GifBytes before;                       // raw blocks written before the frame (extensions, say)
};

struct GifTestFile {
    int width = 1;
    int height = 1;
    std::vector<uint32_t> globalTable;     // 0xRRGGBB entries; empty: none
    std::vector<GifTestFrame> frames;
    GifBytes beforeTrailer;                // raw bytes after the last frame
    bool trailer = true;
};

GifBytes EncodeGif(const GifTestFile& file);
// The encoded image data of a frame alone: the LZW minimum code size and the data sub-blocks.
GifBytes EncodeGifImageData(const GifTestFrame& frame, int tableEntries);

// A frame of one colour index.
GifTestFrame SolidGifFrame(int left, int top, int width, int height, uint8_t index, int delay, int disposal);
// The four-colour table of the tests: black, red, green, blue.
std::vector<uint32_t> BasicGifTable();

// Raw blocks to put before a frame or the trailer.
GifBytes GifComment(const char* text);
GifBytes GifApplicationBlock();

// What the first image of a GIF file shows, read back; ok false when the file cannot be read.
struct GifFirstImage {
    bool ok = false;
    int screenWidth = 0;
    int screenHeight = 0;
    int left = -1;
    int top = -1;
    int width = 0;
    int height = 0;
    std::vector<uint32_t> table;           // the table the image uses, 0xRRGGBB
    GifBytes data;                         // LZW minimum code size and data sub-blocks
    bool trailerFollows = false;
};
GifFirstImage ReadFirstGifImage(const uint8_t* bytes, uint32_t length);
