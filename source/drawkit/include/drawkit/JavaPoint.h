#pragma once
// The point that crosses the bridge in point lists and event positions, kept apart from the wrappers so
// that the window model can name it without the JNI headers.
#include <cstdint>

namespace Java {

// A point of a point list: x then y.
struct Point {
    int32_t x;
    int32_t y;
};

} // namespace Java
