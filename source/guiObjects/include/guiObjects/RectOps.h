#pragma once
// The rectangle and arithmetic helpers of the window model; right and bottom edges are exclusive.
#include <cstdint>

#include "general/Rect.h"

inline bool IsRectEmpty(const Rect& r) { return r.right <= r.left || r.bottom <= r.top; }
// The intersection into out; false (out emptied) when they do not overlap.
bool IntersectRect(Rect& out, const Rect& a, const Rect& b);
// The smallest rectangle holding both; an empty one does not count.
void UnionRect(Rect& out, const Rect& a, const Rect& b);
inline bool PtInRect(const Rect& r, int32_t x, int32_t y)
{
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}
inline void OffsetRect(Rect& r, int32_t dx, int32_t dy)
{
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
}
inline bool EqualRect(const Rect& a, const Rect& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
// Whether inner lies wholly inside outer.
inline bool RectContains(const Rect& outer, const Rect& inner)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}
// a * b / c with a 64-bit product, rounded half away from zero; 0 for a zero divisor.
int32_t MulDivRound(int32_t a, int32_t b, int32_t c);
