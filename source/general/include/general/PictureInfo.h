#pragma once
// Picture kinds and sizes read from picture bytes. The bytes come from the server: every reader stays
// inside the given length, and a malformed picture answers -1.
#include <cstdint>

// Answers of GetPictureType.
constexpr int32_t PICTURE_NO_DATA = 0;
constexpr int32_t PICTURE_UNKNOWN = -1; // unknown, too short or malformed
constexpr int32_t PICTURE_BMP = 1;
constexpr int32_t PICTURE_ICON = 3;
constexpr int32_t PICTURE_CURSOR = 5;
constexpr int32_t PICTURE_TIFF = 6;
constexpr int32_t PICTURE_JPEG = 7;
constexpr int32_t PICTURE_PNG = 8;
constexpr int32_t PICTURE_GIF = 9;
constexpr int32_t PICTURE_JPEG2000 = 10;
constexpr int32_t PICTURE_SVG = 97;

// The attribute that marks an SVG picture as one of the platform's own.
constexpr char kVornSvgNamespace[] = "xmlns:vorn=\"http://vorn.example/svg\"";

struct PictureSize {
    uint32_t width;
    uint32_t height;
};

int32_t GetPictureType(const uint8_t* bytes, uint32_t length);
// The picture's type, with its size in *size (0 by 0 when it has none); -1 when the size cannot be read.
int32_t GetPictureSize(const uint8_t* bytes, uint32_t length, PictureSize* size);

// Entries in the palette of a bitmap whose info header (or 12-byte core header) starts at header: the
// used-colour count when given, else 2, 16 or 256 for 1, 4 or 8 bits per pixel, else 0. A header
// shorter than length claims answers 0.
int32_t GetDibColorCount(const uint8_t* header, uint32_t length);

// Icons hold several images; the size answered is that of the last one within reach of the system icon
// size (system metrics 11 and 12, 32 by 32 while they give none), or of the first one when none is. Tests
// set another source of that size; null goes back to the system metrics.
using SystemIconSizeSource = void (*)(int32_t* width, int32_t* height);
void SetSystemIconSizeSource(SystemIconSizeSource source);
