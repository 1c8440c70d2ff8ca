#pragma once
// A rectangle: left and top inclusive, right and bottom exclusive.
#include <cstdint>

struct Rect {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

// Orders the sides so that left <= right and top <= bottom.
void NormalizeRect(Rect& rect);
