#pragma once
// The stored forms of the program's resources, as the loaders read them: device-independent bitmaps
// without a file header, icon and cursor images with their masks, icon and cursor groups, PNG files and
// an uncompressed AVI clip.
#include "ResourcePixels.h"

#include <cstdint>
#include <vector>

namespace res {

using Bytes = std::vector<uint8_t>;

// A bitmap (resource type 2) of 1, 4 or 8 bits per pixel with the standard palette of that depth.
Bytes EncodeBitmap(const Pixels& pixels, int bits);

// One image of an icon (type 3) at 4, 8 or 32 bits; transparent pixels go to the mask.
Bytes EncodeIconImage(const Pixels& pixels, int bits);
// One image of a cursor (type 1) at 1 or 4 bits: the hotspot, then the image as for an icon.
Bytes EncodeCursorImage(const Pixels& pixels, int bits, uint16_t hotX, uint16_t hotY);

struct GroupEntry {
    int width;
    int height;
    int bits;
    uint32_t imageBytes;
    uint16_t imageId;
};
// An icon group (type 14) or a cursor group (type 12) naming its images.
Bytes EncodeIconGroup(const std::vector<GroupEntry>& entries);
Bytes EncodeCursorGroup(const std::vector<GroupEntry>& entries);

// An RGB PNG file of the picture's opaque colours.
Bytes EncodePng(const Pixels& pixels);

// An uncompressed 8-bit AVI clip of the frames at the frame rate, padded to exactly totalSize bytes (an
// empty answer when the frames do not fit).
Bytes EncodeAvi(const std::vector<Pixels>& frames, uint32_t framesPerSecond, uint32_t totalSize);

} // namespace res
