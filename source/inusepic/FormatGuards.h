#pragma once
// The decoder guards of the formats whose headers are checked in files of their own.
#include <cstdint>

#include "general/CPictureBytes.h"

// Each true when the header of a picture of its kind agrees with itself and with the bytes that follow
// it, so that the image library reads only what the header declares.
bool BmpIsConsistent(const CPictureBytes& data);
bool PngIsConsistent(const CPictureBytes& data);
bool JpegIsConsistent(const CPictureBytes& data);
bool TiffIsConsistent(const CPictureBytes& data);

// Both sides at least 1 and within the picture limits.
bool SizeWithinPictureLimits(uint64_t width, uint64_t height);
