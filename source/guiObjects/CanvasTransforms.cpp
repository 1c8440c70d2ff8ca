// The canvas's stack of transforms: each push combines with the top, each pop applies the new top.
#include <cmath>

#include "guiObjects/CCanvas.h"

// The new matrix is multiplied in front of the top one, so a point goes through m first and then
// through everything pushed before it.
void CCanvas::PushTransform(const tagXFORM& m)
{
    tagXFORM pushed = m;
    if (const tagXFORM* t = m_transforms.last()) {
        pushed = tagXFORM{m.m11 * t->m11 + m.m12 * t->m21,       m.m11 * t->m12 + m.m12 * t->m22,
                          m.m21 * t->m11 + m.m22 * t->m21,       m.m21 * t->m12 + m.m22 * t->m22,
                          m.dx * t->m11 + m.dy * t->m21 + t->dx, m.dx * t->m12 + m.dy * t->m22 + t->dy};
    }
    // Positions in the stack count from 1, so count() + 1 appends.
    m_transforms.insertAt(pushed, m_transforms.count() + 1);
    SetTransform(pushed.m11, pushed.m12, pushed.m21, pushed.m22, pushed.dx, pushed.dy);
}

// An unmatched pop removes nothing and still sets the identity.
void CCanvas::PopTransform()
{
    if (m_transforms.count() != 0)
        m_transforms.removeAt(m_transforms.count());
    if (const tagXFORM* t = m_transforms.last())
        SetTransform(t->m11, t->m12, t->m21, t->m22, t->dx, t->dy);
    else
        SetTransform(1, 0, 0, 1, 0, 0);
}

// The angle is in radians. The offsets keep the point (x, y) where it is: its x becomes fx * c -
// fy * s + dx, which is fx again.
void CCanvas::PushRotation(float angle, int32_t x, int32_t y)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    PushTransform(tagXFORM{c, s, -s, c, fx - fx * c + fy * s, fy - fx * s - fy * c});
}

// The - 1 maps pixel to pixel: in mode 3, with top 20 and bottom 30, row 20 lands on 29 and row 29
// on 20. Other modes push the identity, so a PopTransform still has its match.
void CCanvas::PushQuarterTurn(int32_t mode, const Rect& r)
{
    const auto f = [](int32_t v) { return static_cast<float>(v); };
    switch (mode) {
    case 1:
        PushTransform(tagXFORM{0, -1, 1, 0, f(r.left - r.top), f(r.right + r.top - 1)});
        return;
    case 2:
        PushTransform(tagXFORM{0, 1, -1, 0, f(r.bottom + r.left - 1), f(r.top - r.left)});
        return;
    case 3:
        PushTransform(tagXFORM{1, 0, 0, -1, 0, f(r.bottom + r.top - 1)});
        return;
    default:
        PushTransform(tagXFORM{1, 0, 0, 1, 0, 0});
        return;
    }
}

void CCanvas::PushScale(float sx, float sy, int32_t dx, int32_t dy)
{
    PushTransform(tagXFORM{sx, 0, 0, sy, static_cast<float>(dx), static_cast<float>(dy)});
}
