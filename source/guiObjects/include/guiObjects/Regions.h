#pragma once
// Regions of the drawing kit of the calling thread's application, held through a reference that owns the
// wrapper. Without an application or a kit every operation leaves the reference null.
#include <cstdint>

#include "general/Rect.h"

namespace Java {
class PGDraw;
class Shape;
} // namespace Java

// The calling thread's application's drawing kit, or null.
Java::PGDraw* CurrentDrawKit();
// The reference becomes a region of the rectangle (the old one released).
void ResetRegionToRect(Java::Shape*& region, const Rect& rect);
// The reference becomes the region (0, 0, width, height).
void CreateRegionOfSize(Java::Shape*& region, int32_t width, int32_t height);
// The reference becomes the elliptic region of the 32-pixel icon shape, (1, 1) to (31, 31).
void MakeEllipticRegion(Java::Shape*& region);
// Whether the point lies in the region; false without one.
bool IsPointInRegion(Java::Shape* region, int32_t x, int32_t y);
// region = region AND other; answers whether the result is not empty.
bool IntersectRegion(Java::Shape*& region, Java::Shape* other);
// region = region less the rectangle.
void SubtractRectFromRegion(Java::Shape*& region, const Rect& rect);
// Deletes the wrapper and clears the reference.
void ReleaseJavaObject(Java::Shape*& region);
