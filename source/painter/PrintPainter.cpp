// The print look: a check mark is a black square crossed when on, an option mark black rings; a button's
// face keeps its edge but neither the focus frame nor the inner margin.
#include "painter/CPrintPainter.h"

#include "guiObjects/CCanvas.h"
#include "painter/GroupFrameLines.h"

namespace {

constexpr uint32_t kEdgeRaised = 5;
constexpr uint32_t kEdgeSunken = 10;
constexpr uint32_t kAllSides = 0xF;
constexpr uint32_t kBlack = 0;
constexpr uint32_t kWhite = 0xFFFFFF;
// The print canvas's arrow glyph: the direction (0 up, 1 down, 2 left, 3 right) and the pushed edge.
constexpr uint32_t kGlyphArrow = 3;
constexpr uint32_t kGlyphPushed = 0x200;

uint32_t arrowGlyph(ArrowDirection direction)
{
    switch (direction) {
    case ArrowDirection::Up:
        return 0;
    case ArrowDirection::Down:
        return 1;
    case ArrowDirection::Left:
        return 2;
    case ArrowDirection::Right:
        return 3;
    }
    return 1;
}

constexpr uint32_t kPrintPenStyle = 0x10100;

} // namespace

void CPrintPainter::PaintCheckMark(CCanvas* canvas, const Rect& mark, const CheckState& state) const
{
    if (state.option) {
        canvas->SetFillColor(kWhite);
        canvas->DrawEllipse(mark);
        if (state.on) {
            canvas->SetFillColor(kBlack);
            canvas->DrawEllipse(Rect{mark.left + 3, mark.top + 3, mark.right - 3, mark.bottom - 3});
        }
        return;
    }
    canvas->DrawSolidBorder(mark, kBlack);
    if (!state.on)
        return;
    canvas->MoveTo(mark.left, mark.top);
    canvas->LineTo(mark.right, mark.bottom);
    canvas->MoveTo(mark.right - 1, mark.top);
    canvas->LineTo(mark.left - 1, mark.bottom);
}

ButtonFacePaint CPrintPainter::PaintButtonFace(CCanvas* canvas, Rect& r, const ButtonFace& face) const
{
    canvas->DrawBorder(r, face.down ? kEdgeSunken : kEdgeRaised, kAllSides);
    r = Rect{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
    ButtonFacePaint paint{r, true, true};
    if (face.down) {
        paint.content.left += 3;
        paint.content.top += 1;
    }
    return paint;
}

void CPrintPainter::PaintArrow(CCanvas* canvas, const Rect& r, const ArrowState& state) const
{
    Rect arrow = r;
    canvas->DrawControlGlyph(arrow, kGlyphArrow, arrowGlyph(state.direction) | (state.pressed ? kGlyphPushed : 0));
}

Java::Point CPrintPainter::PaintGroupFrame(CCanvas* canvas, const Rect& r, const GroupFrame& frame) const
{
    PaintGroupFrameLines(canvas, r, frame, frame.borderStyle >= 2 ? kPrintPenStyle : 0);
    return kPlainGroupCaption;
}
