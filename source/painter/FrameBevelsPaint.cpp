// A frame's own border: the single line, the outer bevel, the boundary band (solid or dithered) and the
// inner bevel, each taking its width off the rectangle.
#include "painter/CPlainPainter.h"

#include "general/SystemValues.h"
#include "guiObjects/CCanvas.h"
#include "guiObjects/Draw3DBorder.h"

namespace {

constexpr uint32_t kHighlightColor = 0x80000014;

bool isEmpty(const Rect& r)
{
    return r.right <= r.left || r.bottom <= r.top;
}

void bevel(CCanvas* canvas, Rect& r, uint8_t kind, uint8_t width, const FrameBevels& bevels)
{
    if (kind == 0 || width == 0 || isEmpty(r))
        return;
    Draw3DBorder(canvas, kind, width, r, bevels.light, bevels.dark);
}

// One band of the boundary, clipped to the rectangle it borders.
void band(CCanvas* canvas, const Rect& r, Rect part, const FrameBevels& bevels)
{
    part.left = part.left < r.left ? r.left : part.left;
    part.top = part.top < r.top ? r.top : part.top;
    part.right = part.right > r.right ? r.right : part.right;
    part.bottom = part.bottom > r.bottom ? r.bottom : part.bottom;
    if (isEmpty(part))
        return;
    if (bevels.patterned)
        canvas->FillCheckerPattern(part, ResolveColor(kHighlightColor), ResolveColor(bevels.boundary));
    else
        canvas->FillRect(part, bevels.boundary);
}

} // namespace

void CPlainPainter::PaintFrameBevels(CCanvas* canvas, Rect& r, const FrameBevels& bevels) const
{
    if (bevels.borderStyle == 1) {
        canvas->DrawSolidBorder(r, ResolveColor(bevels.singleColor));
        r = Rect{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    }
    bevel(canvas, r, bevels.outer, bevels.outerWidth, bevels);
    const int32_t w = bevels.boundaryWidth;
    if (w != 0 && !isEmpty(r)) {
        band(canvas, r, Rect{r.left, r.top, r.right, r.top + w}, bevels);
        band(canvas, r, Rect{r.left, r.top + w, r.left + w, r.bottom - w}, bevels);
        band(canvas, r, Rect{r.right - w, r.top + w, r.right, r.bottom - w}, bevels);
        band(canvas, r, Rect{r.left, r.bottom - w, r.right, r.bottom}, bevels);
        r = Rect{r.left + w, r.top + w, r.right - w, r.bottom - w};
    }
    bevel(canvas, r, bevels.inner, bevels.innerWidth, bevels);
}
