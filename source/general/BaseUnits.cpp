#include "general/BaseUnits.h"

namespace {

// From the given base units through dialog units into the client's, truncated towards 0; the small
// addition to the size keeps an exact result from falling one short by rounding, on either side of 0.
int32_t Rescale(int32_t value, uint32_t units, uint32_t perUnit, uint32_t clientUnits)
{
    const double size = double(value < 0 ? -int64_t(value) : int64_t(value)) * perUnit / units * clientUnits / perUnit;
    const int64_t whole = static_cast<int64_t>(size + 0.000001);
    // Kept to 16 bits with sign, as a dialog coordinate is.
    return static_cast<int16_t>(value < 0 ? -whole : whole);
}

} // namespace

bool ScaleByBaseUnits(uint32_t baseUnits, int32_t* x, int32_t* y)
{
    if (baseUnits == kClientBaseUnits)
        return false;
    const uint32_t across = baseUnits & 0xFFFF;
    const uint32_t down = baseUnits >> 16;
    if (x && across != 0)
        *x = Rescale(*x, across, 4, 8);
    if (y && down != 0)
        *y = Rescale(*y, down, 8, 16);
    return true;
}
