#pragma once
// The pictures and fonts that the application layer holds without seeing them: they are made, loaded and
// released through the hooks that the pictures' and the fonts' code set on the runtime's picture cache.
#include <cstdint>

class CInUsePic;

// One use of the picture less (a static picture stays) and the holder cleared; without a runtime or its
// hook the holder is only cleared.
void ReleaseAppPicture(CInUsePic** picture);
// One use of the font less; nothing without a runtime or its hook.
void ReleaseAppFont(void* font);
// A picture of image bytes outside the picture cache, typed by its bytes; none when they make none.
CInUsePic* MakeAppPicture(const uint8_t* bytes, uint32_t length);
// The program's picture of a resource (kind 3 or 98: the icon of an icon group, 0: a PNG picture) with a
// use for the caller, or none.
CInUsePic* LoadAppResourcePicture(uint32_t id, int32_t kind);
