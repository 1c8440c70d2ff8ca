#pragma once
// The one routine through which every paint routine draws a picture onto a canvas, whatever its kind, and
// the program's bitmap resources that the canvas draws with.
#include <cstdint>

#include "general/Rect.h"
#include "general/ResultCodes.h"

class CCanvas;
class CInUsePic;

// Draws the picture into the rectangle, shifted by (-x, -y) (for a tile pattern its phase); stretch scales
// it to the rectangle unless the rectangle has the picture's size. A transparent colour of -1 is none. A
// two-colour bitmap drawn while the canvas draws a pattern takes the canvas's text and back colours, and a
// cached picture drawn with another transparent colour is reloaded with it; either replaces the picture's
// image in place. 0.
VRESULT DrawPicture(CInUsePic* picture, CCanvas* canvas, const Rect& r, int32_t x, int32_t y, bool stretch,
                    uint32_t rasterCode, uint32_t transparentColor, int32_t loaderFlag);

// A bitmap resource of the program as a static picture of the kind (100: a tile pattern) with the
// transparent colour, or none. The program's own resources (LoadBitmapResource) unless another loader is
// set (tests); null goes back to them.
using BitmapResourceLoader = CInUsePic* (*)(uint32_t id, int32_t kind, uint32_t transparentColor);
void SetBitmapResourceLoader(BitmapResourceLoader loader);
CInUsePic* CanvasBitmapResource(uint32_t id, int32_t kind, uint32_t transparentColor);
