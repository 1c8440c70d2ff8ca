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
// Whether an address the server sent back is a live picture (option 0) or a live font (option 1); false
// without a runtime or its hook.
bool IsLiveAppObject(uint32_t option, const void* object);
// A picture of image bytes outside the picture cache, typed by its bytes; none when they make none.
CInUsePic* MakeAppPicture(const uint8_t* bytes, uint32_t length);
// The program's picture of a resource (kind 3 or 98: the icon of an icon group, 0: a PNG picture) with a
// use for the caller, or none.
CInUsePic* LoadAppResourcePicture(uint32_t id, int32_t kind);
