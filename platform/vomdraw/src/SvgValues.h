#pragma once
// The values of an SVG drawing's attributes: numbers, colours, point lists, transforms and the base64
// data of embedded images. Each reader answers false for a value it cannot read in full.
#include "vomdraw/SurfaceTypes.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace svg {

// Coordinates beyond this are refused, so that every one fits the surface's 32-bit units when scaled.
constexpr double kMaxCoordinate = 1 << 24;

// A number with an optional unit "px" or "pt" (points are taken as they are, pixels as 3/4 of a point
// when asked for points).
bool ReadNumber(std::string_view text, double& value);
bool ReadPoints(std::string_view text, double& value);
// A number as a surface coordinate, rounded.
bool ReadCoordinate(std::string_view text, int32_t& value);

// "#rrggbb", "#rgb", "rgb(r, g, b)" or a few names, as a COLORREF; "none" sets none.
bool ReadColor(std::string_view text, uint32_t& color, bool& none);

// "x,y x,y ..." (commas or spaces), at most maxPoints points.
bool ReadPointList(std::string_view text, std::vector<SurfacePoint>& points, size_t maxPoints);

// A list of matrix, translate, scale and rotate steps, composed into the six values m11, m12, m21, m22,
// dx, dy.
bool ReadTransform(std::string_view text, float values[6]);

// The bytes of a "data:<type>;base64," address, at most maxBytes of them.
bool ReadDataAddress(std::string_view text, std::vector<uint8_t>& bytes, size_t maxBytes);

} // namespace svg
