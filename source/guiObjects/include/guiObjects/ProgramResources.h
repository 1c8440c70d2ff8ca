#pragma once
// The program's own pictures: its icons, cursors, bitmaps, PNG pictures and the spinner clip, found by
// type and id among the program's resources and made into pictures. Most are kept for the life of the
// process in one cache by id, shared by every type; a cached picture is static and never released.
#include <cstdint>

class CInUsePic;
struct ThinCacheHooks;

constexpr uint32_t RESOURCE_MAX = 111;
constexpr uint32_t RESOURCE_AVI_SPINNER = 112;

// Resource types.
constexpr uint32_t RT_CURSOR_IMAGE = 1;
constexpr uint32_t RT_BITMAP_IMAGE = 2;
constexpr uint32_t RT_ICON_IMAGE = 3;
constexpr uint32_t RT_CURSOR_GROUP = 12;
constexpr uint32_t RT_ICON_GROUP = 14;
constexpr uint32_t RT_PNG_PICTURE = 256;
constexpr uint32_t RT_AVI_CLIP = 257;

// A new picture, owned by the caller (never cached), or none.
CInUsePic* LoadPNGResource(uint32_t id);
// The image of the icon group that suits the display best, for kind 3 (cached) at the icon size, for
// kind 98 (an icon as a plain image, the caller's) at the small icon size.
CInUsePic* LoadIconResource(uint32_t id, int32_t kind);
CInUsePic* LoadCursorResource(uint32_t id);
// Sets the runtime's hook by which the application layer has the program's icons and PNG pictures.
void SetResourcePictureHook(ThinCacheHooks& hooks);
// Kinds 0 (as detected), 1 and 100 (a tile pattern); every id but 1 is cached.
CInUsePic* LoadBitmapResource(uint32_t id, int32_t kind, uint32_t transparentColor);
// The bytes of the spinner clip in the program, neither copied nor to be freed; none when missing.
const uint8_t* LoadAVIResource(uint32_t* length);

// The pattern a fill mode fills with: for the hatches (modes 2 to 7) the image of the 8 x 8 pattern bitmap
// (mode + 71) as a tile pattern, else 0 (no pattern). False when a hatch's bitmap cannot be had.
bool FillPattern(uint32_t fillMode, int32_t* pattern);

// The entry of an icon group (6-byte header, 14-byte entries) to take for the wanted size on a display of
// so many colours; 0 for a group of fewer than two entries.
uint32_t ChooseIconGroupEntry(const uint8_t* group, uint32_t length, int32_t wantWidth, int32_t wantHeight,
                              uint32_t displayColors);
