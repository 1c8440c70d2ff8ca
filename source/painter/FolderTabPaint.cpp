// The classic folder tab: a polygon with 3-pixel cut corners in the tab's fill, outlined with the
// highlight and shadow pens that the strip's side gives each edge.
#include "painter/CPlainPainter.h"

#include "general/SystemValues.h"
#include "guiObjects/CCanvas.h"

namespace {

constexpr uint32_t kShadowColor = 0x80000010;
constexpr uint32_t kHighlightColor = 0x80000014;
constexpr int32_t kCorner = 3;
constexpr uint8_t kBottom = 3;

struct TabPens {
    bool leftEdge, leftCorner, topEdge, right; // true: highlight
};

// Indexed by the tab's position, so the rows must keep this order: top 0, left 1, right 2, bottom
// 3.
constexpr TabPens kPens[] = {
    {true, true, true, false},    // top
    {false, false, true, true},   // left
    {true, false, false, false},  // right
    {true, false, false, false},  // bottom
};

void setPen(CCanvas* canvas, bool highlight)
{
    const CanvasPen pen{0, 1, 0, ResolveColor(highlight ? kHighlightColor : kShadowColor)};
    canvas->SetLineAttributes(&pen);
}

} // namespace

void CPlainPainter::PaintFolderTab(CCanvas* canvas, const FolderTabFace& tab) const
{
    // The step from the outer edge towards the sheet. With the outer edge at 10 a top tab's
    // corners end at 13; with it at 40 a bottom tab's end at 37.
    const int32_t d = tab.position == kBottom ? -1 : 1;
    const int32_t L = tab.left;
    const int32_t R = tab.right;
    const int32_t Yo = tab.outer;
    const int32_t Yi = tab.inner;
    // The seventh point repeats the first to close the shape; the count given to DrawPolygon must
    // match.
    const Java::Point shape[] = {{L, Yi}, {L, Yo + kCorner * d}, {L + kCorner, Yo}, {R - kCorner, Yo},
                                 {R, Yo + kCorner * d}, {R, Yi}, {L, Yi}};
    const CanvasPen* saved = canvas->GetPen();
    canvas->SetFillColor(ResolveColor(tab.fill));
    const CanvasPen edge{0, 1, 0, ResolveColor(tab.fill)};
    canvas->SetLineAttributes(&edge);
    canvas->DrawPolygon(shape, 7);
    // The current tab's inner edge is drawn in the sheet's colour, so that tab and sheet run
    // together without a line.
    if (tab.current) {
        const CanvasPen open{0, 1, 0, ResolveColor(tab.sheetColor)};
        canvas->SetLineAttributes(&open);
        canvas->MoveTo(L, Yi);
        canvas->LineTo(R, Yi);
    }
    // A position beyond the table takes the top row's pens.
    const TabPens& pens = kPens[tab.position < 4 ? tab.position : 0];
    setPen(canvas, pens.leftEdge);
    canvas->MoveTo(L, Yi);
    canvas->LineTo(L, Yo + kCorner * d);
    // Changing the pen does not move the drawing position: each line goes on from where the last
    // one ended.
    setPen(canvas, pens.leftCorner);
    canvas->LineTo(L + kCorner, Yo);
    setPen(canvas, pens.topEdge);
    canvas->LineTo(R - kCorner, Yo);
    setPen(canvas, pens.right);
    canvas->LineTo(R, Yo + kCorner * d);
    // The last line goes one pixel beyond the inner edge, away from the outer one.
    canvas->LineTo(R, Yi + d);
    canvas->ReleaseBrush();
    if (saved)
        canvas->SetLineAttributes(saved);
}
