#pragma once
// Reading a BMP's info header and palette within its bytes. The palette follows the info header, whose
// size the header gives (12 for the old core header with three-byte entries, 40 and more otherwise).
#include <cstdint>

// The palette size of the BMP's info header, 0 when it cannot be read.
int32_t GetBmpColorCount(const uint8_t* bytes, uint32_t length);
// The compression field of the info header (1 and 2 are run-length encoded), 0 for a core header or
// when it cannot be read.
uint32_t GetBmpCompression(const uint8_t* bytes, uint32_t length);

// Palette entries 0 and 1 as COLORREFs (red in the low byte).
struct BmpPaletteColors {
    uint32_t color0 = 0;
    uint32_t color1 = 0;
};
// False when the bytes hold no two palette entries.
bool ReadBmpPalette(const uint8_t* bytes, uint32_t length, BmpPaletteColors& colors);
// Writes palette entries 0 and 1 (blue, green, red); false when the bytes hold no two entries.
bool WriteBmpPalette(uint8_t* bytes, uint32_t length, uint32_t color0, uint32_t color1);
