/*
 * Intersects and unites rectangles, treating empty ones apart, and computes a rounded a * b / c in
 * integers.
 */
#include "guiObjects/RectOps.h"

#include <algorithm>

bool IntersectRect(Rect& out, const Rect& a, const Rect& b)
{
    // Built in a local, so out may be the same object as a or b.
    const Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                 std::min(a.bottom, b.bottom)};
    if (IsRectEmpty(r)) {
        out = Rect{0, 0, 0, 0};
        return false;
    }
    out = r;
    return true;
}

void UnionRect(Rect& out, const Rect& a, const Rect& b)
{
    // An empty operand is left out, since its coordinates could stretch the union; when both are
    // empty the result is b.
    if (IsRectEmpty(a)) {
        out = b;
        return;
    }
    if (IsRectEmpty(b)) {
        out = a;
        return;
    }
    out = Rect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
               std::max(a.bottom, b.bottom)};
}

int32_t MulDivRound(int32_t a, int32_t b, int32_t c)
{
    if (c == 0)
        return 0;
    const int64_t product = static_cast<int64_t>(a) * b;
    // Half the divisor added to the magnitude rounds halves away from zero: 7 * 1 / 2 gives (7 +
    // 1) / 2 = 4, and -7 gives -4.
    const int64_t half = (c < 0 ? -static_cast<int64_t>(c) : c) / 2;
    const bool negative = (product < 0) != (c < 0);
    const int64_t magnitude = (product < 0 ? -product : product) + half;
    const int64_t quotient = magnitude / (c < 0 ? -static_cast<int64_t>(c) : c);
    return static_cast<int32_t>(negative ? -quotient : quotient);
}
