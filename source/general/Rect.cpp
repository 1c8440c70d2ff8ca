/*
 * Swaps crossed edges so that left never exceeds right, nor top bottom; equal edges stay.
 */
#include "general/Rect.h"

void NormalizeRect(Rect& rect)
{
    if (rect.left > rect.right) {
        const int32_t left = rect.left;
        rect.left = rect.right;
        rect.right = left;
    }
    if (rect.top > rect.bottom) {
        const int32_t top = rect.top;
        rect.top = rect.bottom;
        rect.bottom = top;
    }
}
