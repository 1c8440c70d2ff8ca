#include "RichText/RichTextUnits.h"

#include <cstdint>

namespace {

// A resolution the runtime has not answered yet counts as the usual screen's.
int32_t resolution(int32_t dotsPerInch)
{
    return dotsPerInch > 0 ? dotsPerInch : 96;
}

} // namespace

float RichTextPixelsToPoints(int32_t pixels, int32_t dotsPerInch)
{
    return static_cast<float>(static_cast<double>(pixels) * 1440.0 / (static_cast<double>(resolution(dotsPerInch)) * 20.0));
}

int32_t RichTextPointsToPixels(double points, int32_t dotsPerInch)
{
    const double pixels = points * resolution(dotsPerInch) * 20.0 / 1440.0;
    // Beyond the integer range the peer's answer means nothing; it is held at the range's ends.
    if (pixels >= 2147483647.0)
        return INT32_MAX;
    if (pixels <= -2147483648.0)
        return INT32_MIN;
    if (pixels != pixels)
        return 0;
    return static_cast<int32_t>(pixels);
}

int32_t RichTextTabPixelsToPoints(int32_t pixels, int32_t dotsPerInch)
{
    return static_cast<int32_t>(int64_t{pixels} * 1440 / (int64_t{resolution(dotsPerInch)} * 20));
}

int32_t RichTextTabPointsToPixels(int32_t points, int32_t dotsPerInch)
{
    return static_cast<int32_t>(int64_t{points} * resolution(dotsPerInch) * 20 / 1440);
}

int64_t RichTextPixelsToTwips(int32_t pixels, int32_t dotsPerInch)
{
    return int64_t{pixels} * 1440 / resolution(dotsPerInch);
}
