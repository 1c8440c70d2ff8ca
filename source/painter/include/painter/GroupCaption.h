#pragma once
// Where a group box's skinned caption box stands: the skin's offsets and its nine alignments inside the
// box's rectangle (0-2 left, 3-5 right, 6-8 centred; top, middle and bottom in each), an offset that would
// take the box outside keeping it at the edge.
#include <cstdint>

#include "general/Rect.h"

// The caption box of the given size placed in r.
Rect PlaceGroupCaption(const Rect& r, int32_t width, int32_t height, int32_t offsetX, int32_t offsetY,
                       uint16_t alignment);
