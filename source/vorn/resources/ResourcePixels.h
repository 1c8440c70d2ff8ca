#pragma once
// An RGBA picture drawn for the program's resources, with the few shapes the pictures are made of. Sizes
// and coordinates are pixels, shapes are drawn with their centres sampled so that small glyphs stay crisp.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace res {

constexpr uint32_t kClear = 0x00000000;  // transparent
constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kWhite = 0xFFFFFFFF;

// An opaque colour from red, green and blue.
constexpr uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b)
{
    return 0xFF000000u | (r << 16) | (g << 8) | b;
}

struct Point {
    double x;
    double y;
};

class Pixels {
public:
    Pixels(int width, int height, uint32_t fill = kClear);
    int width() const { return m_width; }
    int height() const { return m_height; }
    uint32_t at(int x, int y) const { return m_argb[static_cast<size_t>(y) * m_width + x]; }
    void set(int x, int y, uint32_t argb);

    void fillRect(int left, int top, int right, int bottom, uint32_t argb);
    void frameRect(int left, int top, int right, int bottom, uint32_t argb);
    // Pixels whose centres lie inside the circle.
    void disc(double cx, double cy, double radius, uint32_t argb);
    void ring(double cx, double cy, double radius, double thickness, uint32_t argb);
    // Pixels whose centres lie inside the polygon (even-odd rule).
    void polygon(const std::vector<Point>& points, uint32_t argb);
    // A stroke of the given width between two points, with round ends.
    void line(double x0, double y0, double x1, double y1, double width, uint32_t argb);

private:
    int m_width;
    int m_height;
    std::vector<uint32_t> m_argb;
};

} // namespace res
