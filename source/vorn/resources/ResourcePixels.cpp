/*
 * Rasterises simple shapes into a row-major ARGB buffer without blending: a shape replaces the
 * pixels it covers, so later calls paint over earlier ones. Discs, rings, polygons and lines test
 * the centre of every pixel in the picture, while rectangles walk only their own range. All of
 * them write through set, whose bounds check does the clipping.
 */
#include "ResourcePixels.h"

#include <algorithm>
#include <cmath>

namespace res {

Pixels::Pixels(int width, int height, uint32_t fill)
    : m_width(width), m_height(height), m_argb(static_cast<size_t>(width) * height, fill)
{
}

void Pixels::set(int x, int y, uint32_t argb)
{
    // Shapes may reach past the picture, since pixels outside it are dropped here.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    m_argb[static_cast<size_t>(y) * m_width + x] = argb;
}

void Pixels::fillRect(int left, int top, int right, int bottom, uint32_t argb)
{
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            set(x, y, argb);
}

void Pixels::frameRect(int left, int top, int right, int bottom, uint32_t argb)
{
    fillRect(left, top, right, top + 1, argb);
    // Right and bottom are exclusive, so a frame of 0, 0, 4, 4 fills rows and columns 0 and 3.
    fillRect(left, bottom - 1, right, bottom, argb);
    fillRect(left, top, left + 1, bottom, argb);
    fillRect(right - 1, top, right, bottom, argb);
}

void Pixels::disc(double cx, double cy, double radius, uint32_t argb)
{
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) {
            const double dx = x + 0.5 - cx;
            const double dy = y + 0.5 - cy;
            if (dx * dx + dy * dy <= radius * radius)
                set(x, y, argb);
        }
}

void Pixels::ring(double cx, double cy, double radius, double thickness, uint32_t argb)
{
    // A thickness of the radius or more leaves no hole and gives a full disc.
    const double inner = std::max(0.0, radius - thickness);
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) {
            const double dx = x + 0.5 - cx;
            const double dy = y + 0.5 - cy;
            const double d2 = dx * dx + dy * dy;
            if (d2 <= radius * radius && d2 >= inner * inner)
                set(x, y, argb);
        }
}

void Pixels::polygon(const std::vector<Point>& points, uint32_t argb)
{
    const size_t n = points.size();
    if (n < 3)
        return;
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) {
            const double px = x + 0.5;
            const double py = y + 0.5;
            bool inside = false;
            for (size_t i = 0, j = n - 1; i < n; j = i++) {
                const Point& a = points[i];
                const Point& b = points[j];
                // An edge counts only when its ends lie on different sides of the row's centre
                // line, which keeps horizontal edges, where b.y - a.y is 0, out of the division.
                if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x)
                    inside = !inside;
            }
            if (inside)
                set(x, y, argb);
        }
}

void Pixels::line(double x0, double y0, double x1, double y1, double width, uint32_t argb)
{
    const double dx = x1 - x0;
    const double dy = y1 - y0;
    const double length2 = dx * dx + dy * dy;
    const double half = width / 2;
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) {
            const double px = x + 0.5 - x0;
            const double py = y + 0.5 - y0;
            double t = length2 > 0 ? (px * dx + py * dy) / length2 : 0;
            // Pixels beyond an end are measured from that end point, which rounds the stroke; a
            // line of no length becomes a dot.
            t = std::clamp(t, 0.0, 1.0);
            const double ex = px - t * dx;
            const double ey = py - t * dy;
            if (ex * ex + ey * ey <= half * half)
                set(x, y, argb);
        }
}

} // namespace res
