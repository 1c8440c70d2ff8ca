#pragma once
// A three-dimensional border of a given width drawn inside a rectangle with two colours.
#include <cstdint>

#include "general/Rect.h"

class CCanvas;

constexpr int32_t BORDER_3D_RAISED = 1;
constexpr int32_t BORDER_3D_SUNKEN = 2;

// The top and left bands in colour 2 (colour 1 when sunken), then the right and bottom sides line by line
// inward in colour 1 (colour 2 unless raised), as far as the rectangle reaches; the rectangle then shrinks
// by the width on every side.
void Draw3DBorder(CCanvas* canvas, int32_t style, int32_t width, Rect& r, uint32_t color1, uint32_t color2);
