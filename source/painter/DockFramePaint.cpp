// The plain look of a dock's grip and resize bar: raised edges in the button colours.
#include "guiObjects/CCanvas.h"
#include "painter/CPlainPainter.h"

namespace {

constexpr uint32_t kButtonHighlight = 0x80000014;
constexpr uint32_t kButtonShadow = 0x80000010;
constexpr uint32_t kButtonFace = 0x8000000F;
constexpr uint32_t kEdgeRaised = 5;
// All sides, and the edge taken off the rectangle.
constexpr uint32_t kBorderAllSidesAdjust = 8207;
constexpr int32_t kEdgeWidth = 2;
constexpr int32_t kGripLineOffset = 2;
constexpr int32_t kGripLineStep = 4;
constexpr int32_t kGripLineThickness = 3;

} // namespace

void CPlainPainter::PaintDockGrip(CCanvas* canvas, const DockGrip& grip) const
{
    if (!canvas)
        return;
    // At most two lines are drawn, whatever count the grip asks for. They start 2 and 6 pixels
    // into the band and are 3 thick, which leaves one pixel between them.
    for (int32_t line = 0; line < grip.lines && line < 2; ++line) {
        const int32_t offset = kGripLineOffset + line * kGripLineStep;
        // In a horizontal grip the lines stand upright over the band's height, side by side;
        // otherwise they run across its width, one below the other.
        if (grip.horizontal)
            canvas->DrawRectEdges(grip.band.left + offset, grip.band.top, kGripLineThickness,
                                  grip.band.bottom - grip.band.top, kButtonHighlight, kButtonShadow);
        else
            canvas->DrawRectEdges(grip.band.left, grip.band.top + offset, grip.band.right - grip.band.left,
                                  kGripLineThickness, kButtonHighlight, kButtonShadow);
    }
}

void CPlainPainter::PaintDockResizeBar(CCanvas* canvas, const DockResizeBar& bar) const
{
    if (!canvas || bar.bar.right <= bar.bar.left || bar.bar.bottom <= bar.bar.top)
        return;
    canvas->DrawBorder(bar.bar, kEdgeRaised, kBorderAllSidesAdjust);
    // Steps past the two-pixel edge on each side. A bar 4 pixels thick has left + 2 equal to right
    // - 2, so nothing is left to fill and the edge alone is drawn.
    const Rect inside{bar.bar.left + kEdgeWidth, bar.bar.top + kEdgeWidth, bar.bar.right - kEdgeWidth,
                      bar.bar.bottom - kEdgeWidth};
    if (inside.right > inside.left && inside.bottom > inside.top)
        canvas->FillRect(inside, kButtonFace);
}
