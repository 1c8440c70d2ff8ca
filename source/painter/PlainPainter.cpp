// The plain look: a white box with a sunken edge and a two-pixel tick, a raised or sunken face in a dark
// frame, filled triangles for arrows, all with the canvas's own calls.
#include "painter/CPlainPainter.h"

#include "drawkit/JavaObject.h"
#include "general/SystemValues.h"
#include "painter/GroupFrameLines.h"
#include "guiObjects/CCanvas.h"

namespace {

constexpr int32_t kMarkSize = 13;
constexpr uint32_t kEdgeRaised = 5;
constexpr uint32_t kEdgeSunken = 10;
constexpr uint32_t kAllSides = 0xF;
constexpr uint32_t kAllSidesShrink = 0x200F;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0;
constexpr uint32_t kFrameColor = 0x80000006;
constexpr uint32_t kButtonFaceColor = 0x8000000F;
constexpr uint32_t kShadowColor = 0x80000010;
constexpr uint32_t kGrayTextColor = 0x80000011;
constexpr uint32_t kHighlightColor = 0x8000000D;
constexpr uint32_t kHighlightTextColor = 0x8000000E;
constexpr CanvasPen kTickPen{0, 2, 0, kBlack};
constexpr CanvasPen kDefaultPen{0, 1, 0, kBlack};
constexpr CanvasPen kNoPen{0, 1, 5, kBlack};

void shrink(Rect& r, int32_t by)
{
    r = Rect{r.left + by, r.top + by, r.right - by, r.bottom - by};
}

int32_t smallest(int32_t a, int32_t b)
{
    return a < b ? a : b;
}

// Lines drawn with a pen of their own leave the canvas's pen as it was (the default one when none).
class CPenScope {
public:
    // The old pen is read before the body sets the new one; the other order would save the new
    // pen. Only pointers are held, so the canvas and its old pen must outlive the scope.
    CPenScope(CCanvas* canvas, const CanvasPen* pen) : m_canvas(canvas), m_saved(canvas->GetPen())
    {
        canvas->SetLineAttributes(pen);
    }
    ~CPenScope()
    {
        m_canvas->SetLineAttributes(m_saved ? m_saved : &kDefaultPen);
        if (!m_saved)
            m_canvas->ReleasePen();
    }
    // A copy would put the old pen back a second time, at a moment of its own.
    CPenScope(const CPenScope&) = delete;
    CPenScope& operator=(const CPenScope&) = delete;

private:
    CCanvas* m_canvas;
    const CanvasPen* m_saved;
};

void paintOptionMark(CCanvas* canvas, const Rect& box, bool on)
{
    const CanvasPen outline{0, 1, 0, ResolveColor(kShadowColor)};
    CPenScope pen(canvas, &outline);
    canvas->SetFillColor(kWhite);
    canvas->DrawEllipse(box);
    if (!on)
        return;
    // The dot is inset by a third of the circle: a 13-pixel mark gives 4, so the dot runs from 4
    // to 9.
    const int32_t third = (box.right - box.left) / 3;
    // This replaces the outline pen inside the scope, which still puts the caller's pen back at
    // the end.
    canvas->SetLineAttributes(&kDefaultPen);
    canvas->SetFillColor(kBlack);
    canvas->DrawEllipse(Rect{box.left + third, box.top + third, box.right - third, box.bottom - third});
}

} // namespace

void CPlainPainter::GetCheckMarkSize(const CheckState&, int32_t& width, int32_t& height) const
{
    width = kMarkSize;
    height = kMarkSize;
}

void CPlainPainter::PaintCheckMark(CCanvas* canvas, const Rect& mark, const CheckState& state) const
{
    // The mark keeps its size and sits at the left, centred in height, in a smaller rectangle than its own.
    const int32_t size = smallest(smallest(mark.right - mark.left, mark.bottom - mark.top), kMarkSize);
    const int32_t x = mark.left;
    const int32_t y = mark.top + (mark.bottom - mark.top - size) / 2;
    const Rect box{x, y, x + size, y + size};
    if (state.option) {
        paintOptionMark(canvas, box, state.on);
        return;
    }
    // An empty rectangle gives a size of 0 or less, and there is nothing to fill.
    if (size > 0)
        canvas->FillRect(box, kWhite);
    canvas->DrawBorder(box, kEdgeSunken, kAllSides);
    if (!state.on)
        return;
    CPenScope pen(canvas, &kTickPen);
    // For the full 13 pixels the tick goes from (3, 6) down to (5, 9) and up to (10, 3), counted
    // from the box's corner.
    canvas->MoveTo(x + 3, y + size / 2);
    canvas->LineTo(x + size / 2 - 1, y + size - 4);
    canvas->LineTo(x + size - 3, y + 3);
}

// Draws the face and narrows r to the area inside its edge. The area for the caption or picture is
// returned separately, as it has a margin and moves when pressed.
ButtonFacePaint CPlainPainter::PaintButtonFace(CCanvas* canvas, Rect& r, const ButtonFace& face) const
{
    if (face.framed) {
        canvas->DrawSolidBorder(r, ResolveColor(kFrameColor));
        shrink(r, 1);
    }
    canvas->DrawBorder(r, face.down ? kEdgeSunken : kEdgeRaised, kAllSides);
    shrink(r, 2);
    ButtonFacePaint paint{r, true, true};
    // The frame takes the place of the face's inner margin.
    if (!face.framed)
        shrink(paint.content, 1);
    // Only the left and top move, so pressed content gets 3 pixels narrower and 1 lower in height
    // instead of being shifted whole.
    if (face.down) {
        paint.content.left += 3;
        paint.content.top += 1;
    }
    return paint;
}

// Paints the background and focus mark only; the answer is the colour the caller should draw the
// item's text in.
uint32_t CPlainPainter::PaintListItem(CCanvas* canvas, const Rect& r, const ListItemState& state) const
{
    canvas->FillRect(r, state.selected ? kHighlightColor : state.backColor);
    if (state.focused)
        PaintFocusMark(canvas, r);
    // Disabled comes before selected: such an item still gets the highlight background, but grey
    // text.
    if (!state.enabled)
        return kGrayTextColor;
    return state.selected ? kHighlightTextColor : state.foreColor;
}

void CPlainPainter::PaintFocusMark(CCanvas* canvas, const Rect& r) const
{
    canvas->DrawFocusRect(r);
}

void CPlainPainter::PaintProgressFill(CCanvas* canvas, const Rect& bar, uint32_t color) const
{
    canvas->FillRect(bar, color);
}

void CPlainPainter::PaintArrow(CCanvas* canvas, const Rect& r, const ArrowState& state) const
{
    canvas->FillRect(r, kButtonFaceColor);
    canvas->DrawBorder(r, state.pressed ? kEdgeSunken : kEdgeRaised, kAllSides);
    const Rect inner{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
    const int32_t cx = inner.left + (inner.right - inner.left) / 2;
    const int32_t cy = inner.top + (inner.bottom - inner.top) / 2;
    // The arrow is sized from the shorter inner side. A 17 by 17 button has 13 inside, so a is 3
    // and b is 1: the triangle's base is 6 across and its tip lies 2 away from it.
    const int32_t side = smallest(inner.right - inner.left, inner.bottom - inner.top) / 4;
    const int32_t a = side > 1 ? side : 1;
    const int32_t b = a / 2;
    Java::Point points[3];
    // In each case the first two points are the base, a to either side of the centre, and the
    // third is the tip, b beyond it in the arrow's direction.
    switch (state.direction) {
    case ArrowDirection::Up:
        points[0] = {cx - a, cy + b}, points[1] = {cx + a, cy + b}, points[2] = {cx, cy - b};
        break;
    case ArrowDirection::Left:
        points[0] = {cx + b, cy - a}, points[1] = {cx + b, cy + a}, points[2] = {cx - b, cy};
        break;
    case ArrowDirection::Right:
        points[0] = {cx - b, cy - a}, points[1] = {cx - b, cy + a}, points[2] = {cx + b, cy};
        break;
    case ArrowDirection::Down:
        points[0] = {cx - a, cy - b}, points[1] = {cx + a, cy - b}, points[2] = {cx, cy + b};
        break;
    }
    // Filled without an outline, so that the triangle is the points' own.
    CPenScope pen(canvas, &kNoPen);
    // The grey is a system colour code and is resolved first; black is already a plain colour.
    canvas->SetFillColor(state.enabled ? kBlack : ResolveColor(kGrayTextColor));
    canvas->DrawPolygon(points, 3);
}

void CPlainPainter::PaintItemText(CCanvas* canvas, const Rect& r, const ItemText& text) const
{
    // Without text the canvas keeps its colour and font.
    if (!text.text || !*text.text)
        return;
    canvas->SetTextColor(text.color);
    canvas->SelectFont(text.font);
    Rect drawn = r;
    canvas->DrawText(text.text, -1, drawn, text.flags);
}

// Leaves r as the area inside the two-pixel edge, where the caller can place the header's content.
void CPlainPainter::PaintHeaderCell(CCanvas* canvas, Rect& r, const HeaderCellState& state) const
{
    canvas->FillRect(r, kButtonFaceColor);
    canvas->DrawBorder(r, state.pressed ? kEdgeSunken : kEdgeRaised, kAllSides);
    shrink(r, 2);
}

// On return r is the area inside the border: 1 pixel less on each side for the single line, 2 for
// a sunken or raised edge, unchanged for any other style.
void CPlainPainter::PaintControlBorder(CCanvas* canvas, Rect& r, const ControlBorder& border) const
{
    switch (border.style) {
    case 1:
        canvas->DrawSolidBorder(r, ResolveColor(border.lineColor));
        shrink(r, 1);
        break;
    case 2:
        canvas->DrawBorder(r, kEdgeSunken, kAllSidesShrink);
        shrink(r, 2);
        break;
    case 3:
        canvas->DrawBorder(r, kEdgeRaised, kAllSidesShrink);
        shrink(r, 2);
        break;
    default:
        break;
    }
}

// Draws the lines with pen style 0 and returns the fixed caption position of the plain look, which
// does not depend on the frame.
Java::Point CPlainPainter::PaintGroupFrame(CCanvas* canvas, const Rect& r, const GroupFrame& frame) const
{
    PaintGroupFrameLines(canvas, r, frame, 0);
    return kPlainGroupCaption;
}
