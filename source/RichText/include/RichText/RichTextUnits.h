#pragma once
// The rich-text control's lengths: the server measures in pixels, the styled peer in points, converted at
// the screen's resolution (dots per inch).
#include <cstdint>

// p x 1440 / (R x 20), as a float.
float RichTextPixelsToPoints(int32_t pixels, int32_t dotsPerInch);
// q x R x 20 / 1440, truncated toward zero.
int32_t RichTextPointsToPixels(double points, int32_t dotsPerInch);
// Tab stops convert in integer arithmetic both ways.
int32_t RichTextTabPixelsToPoints(int32_t pixels, int32_t dotsPerInch);
int32_t RichTextTabPointsToPixels(int32_t points, int32_t dotsPerInch);
// Pixels in twentieths of a point, p x 1440 / R in integer arithmetic.
int64_t RichTextPixelsToTwips(int32_t pixels, int32_t dotsPerInch);
