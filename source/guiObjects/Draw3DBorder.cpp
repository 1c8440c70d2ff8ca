/*
 * Paints a two-tone frame just inside a rectangle, then shrinks the caller's rectangle to what the
 * frame leaves free. Wide top and left bands go down first, and one-pixel lines for the other two
 * sides are laid over them.
 */
#include "guiObjects/Draw3DBorder.h"

#include "general/SystemValues.h"
#include "guiObjects/CCanvas.h"

void Draw3DBorder(CCanvas* canvas, int32_t style, int32_t width, Rect& r, uint32_t color1, uint32_t color2)
{
    if (canvas && width > 0 && r.bottom > r.top && r.right > r.left) {
        const uint32_t topLeft = style == BORDER_3D_SUNKEN ? color1 : color2;
        const int32_t bandBottom = r.bottom - r.top > width ? r.top + width : r.bottom;
        const int32_t bandRight = r.right - r.left > width ? r.left + width : r.right;
        canvas->FillRect(Rect{r.left, r.top, r.right, bandBottom}, topLeft);
        canvas->FillRect(Rect{r.left, r.top, bandRight, r.bottom}, topLeft);
        const uint32_t bottomRight = ResolveColor(style == BORDER_3D_RAISED ? color1 : color2);
        // Each pass starts one pixel further in, so the two tones meet along a diagonal at the
        // corners.
        for (int32_t i = 0; i < width; ++i) {
            const Rect side{r.left + i, r.top + i, r.right - i, r.bottom - i};
            if (side.right <= side.left || side.bottom <= side.top)
                break;
            canvas->FillRect(Rect{side.right - 1, side.top, side.right, side.bottom}, bottomRight);
            canvas->FillRect(Rect{side.left, side.bottom - 1, side.right, side.bottom}, bottomRight);
        }
    }
    // This happens even when nothing was drawn, as with a null canvas.
    r.left += width;
    r.top += width;
    r.right -= width;
    r.bottom -= width;
}
