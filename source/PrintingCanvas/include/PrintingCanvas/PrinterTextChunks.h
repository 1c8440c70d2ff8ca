#pragma once
// The exports through which the print library lays text out with the client's fonts. The chunks made
// belong to the caller until FreeTextChunksForPrinter deletes them; the array itself stays the caller's.
#include "vomdraw/SurfaceTypes.h"
#include "vomos/Array.h"

#include <cstdint>

extern "C" {
// The text laid out in the font into new chunks appended to the array (the rectangle left, top, right,
// bottom; non-zero bytes are true). Always 0.
uint32_t MakeTextChunksForPrinter(const char* text, const int32_t rect[4], uint32_t flags, const char* fontName,
                                  float fontSize, uint8_t bold, uint8_t italic, uint8_t strikeThrough,
                                  uint8_t underline, float textRotation, float charRotation,
                                  Array<CSurfaceTextChunk, 2>* chunks);
// Deletes every chunk of the array; its count and buffer stay as they are. Always 0.
uint32_t FreeTextChunksForPrinter(Array<CSurfaceTextChunk, 2>* chunks);
}
