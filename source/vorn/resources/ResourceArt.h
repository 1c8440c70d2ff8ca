#pragma once
// The contents of the program's own pictures: plain glyphs, icons, cursors, the start-up and splash
// pictures and the frames of the spinner, all drawn here.
#include "ResourcePixels.h"

#include <vector>

namespace res {

// The start-up background (1) and the splash pictures (106 to 111), 499 x 310.
Pixels DrawSplash(int id);
// The small bitmaps, in the size of their resource.
Pixels DrawBitmap(int id, int width, int height);
// One image of an icon group at the given size.
Pixels DrawIcon(int id, int width, int height);
// A 32 x 32 cursor whose point lies at the hotspot.
Pixels DrawCursor(int id, int hotX, int hotY);
// The frames of the built-in spinner.
std::vector<Pixels> DrawSpinner(int frames, int size);

} // namespace res
