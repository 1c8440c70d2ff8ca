#pragma once
// Points given in the dialog base units of another font, brought to the client's own of 8 across and 16 down.
#include <cstdint>

// Base units as one word: across in the low half, down in the high half.
constexpr uint32_t kClientBaseUnits = 0x00100008;

// The point rescaled from the base units to the client's; false (the point as it was) when they are the
// client's own already.
bool ScaleByBaseUnits(uint32_t baseUnits, int32_t* x, int32_t* y);
