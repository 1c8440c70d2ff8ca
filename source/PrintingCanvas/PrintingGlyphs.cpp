// What the printing canvas draws itself out of lines and ellipses: 3-D frames, check boxes, option
// buttons and scroll arrows.
#include "PrintingCanvas/CPrintingCanvas.h"

#include "general/ReportAssertion.h"
#include "general/SystemValues.h"

namespace {

constexpr uint32_t kSystemColor = 0x80000000;
constexpr uint32_t kGlyphArrow = 3;
constexpr uint32_t kGlyphButton = 4;
// The state word is read per kind: for an arrow its low three bits select the arrow, so this same
// bit is then part of that number.
constexpr uint32_t kStateOption = 0x4;
constexpr uint32_t kStatePush = 0x10;
constexpr uint32_t kStatePushed = 0x200;
constexpr uint32_t kStateChecked = 0x400;
constexpr uint32_t kStateAdjust = 0x2000;
constexpr uint32_t kArrowCombo = 5;

// Marks the index with the high bit before resolving it, which gives the pen a colour it can use
// directly.
uint32_t System(uint32_t index)
{
    return ResolveColor(kSystemColor | index);
}

// Nothing stops the edges from crossing: a rectangle less than 4 wide shrunk by 2 ends with left
// beyond right.
void Shrink(Rect& r, int32_t by)
{
    r.left += by;
    r.top += by;
    r.right -= by;
    r.bottom -= by;
}

} // namespace

// Any kind outside 1 to 3 is reported and draws nothing. The frame is two lines thick for kinds 2
// and 3 and lies on the rectangle's own edges, so a caller that draws inside it has to shrink by 2
// first.
void CPrintingCanvas::Draw3DFrame(const Rect& r, uint32_t kind)
{
    if (!m_pSurface)
        return;
    if (kind < 1 || kind > 3) {
        ReportAssertion("false", "PrintingCanvas", __LINE__);
        return;
    }
    // Each line below sets its own pen, so the surface's pen is kept here and put back at the end.
    const CSurfacePen savedPen = m_pSurface->currentPen();
    const uint32_t savedText = m_textColor;
    const int32_t L = r.left, T = r.top, R = r.right, B = r.bottom;
    if (kind == 1) {
        m_pSurface->setTextColor(0);
        m_pSurface->drawRectangle(SurfaceRect{L, T, R, B});
    } else {
        // Sunken: dark outside top-left, light outside bottom-right; raised the other way round.
        const bool sunken = kind == 2;
        const uint32_t outerTopLeft = System(sunken ? 16 : 20);
        const uint32_t innerTopLeft = System(sunken ? 21 : 22);
        const uint32_t outerBottomRight = System(sunken ? 20 : 21);
        const uint32_t innerBottomRight = System(sunken ? 22 : 16);
        auto line = [&](uint32_t color, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
            m_pSurface->setPen(CSurfacePen{color, 0, 1});
            m_pSurface->drawLine(x1, y1, x2, y2);
        };
        line(outerTopLeft, L, T, L, B);
        line(outerTopLeft, L, T, R, T);
        line(innerTopLeft, L + 1, T + 1, L + 1, B - 1);
        line(innerTopLeft, L + 1, T + 1, R - 1, T + 1);
        // The bottom and right lines come after the top and left ones, so the corners they share,
        // at (L, B) and (R, T), end in the bottom-right colour.
        line(outerBottomRight, L, B, R, B);
        line(outerBottomRight, R, B, R, T);
        line(innerBottomRight, L + 1, B - 1, R - 1, B - 1);
        line(innerBottomRight, R - 1, B - 1, R - 1, T + 1);
    }
    m_pSurface->setPen(savedPen);
    if (savedText != 0x80000000)
        m_pSurface->setTextColor(savedText);
}

// May change the caller's rectangle: an arrow always shrinks it by 2, a push button only with the
// adjust bit, check boxes and option buttons never.
void CPrintingCanvas::DrawControlGlyph(Rect& r, uint32_t kind, uint32_t state)
{
    if (kind == kGlyphButton) {
        // Tested before the option bit, so a state with both is a push button. State 0x2210 draws
        // a sunken frame and then shrinks the rectangle.
        if (state & kStatePush) {
            Draw3DFrame(r, (state & kStatePushed) ? 2 : 3);
            if (state & kStateAdjust)
                Shrink(r, 2);
            return;
        }
        if (state & kStateOption)
            DrawRadioGlyph(r, (state & kStateChecked) != 0);
        else
            DrawCheckGlyph(r, state, (state & kStateChecked) != 0);
        return;
    }
    if (kind == kGlyphArrow) {
        uint32_t arrow = state & 7;
        // The combo value 5 must be replaced here, because DrawArrow takes 5 as an arrow with a
        // bar. State 0x205 gives arrow 0 in a sunken frame, state 5 gives arrow 1 in a raised one.
        if (arrow == kArrowCombo)
            arrow = (state & kStatePushed) ? 0 : 1;
        // Filled first so that the frame and the arrow lie on top of the background.
        FillRect(r, kSystemColor | 15);
        Draw3DFrame(r, (state & kStatePushed) ? 2 : 3);
        Shrink(r, 2);
        DrawArrow(r, arrow);
        return;
    }
    ReportAssertion("false", "PrintingCanvas", __LINE__);
}

void CPrintingCanvas::DrawCheckGlyph(const Rect& r, uint32_t state, bool checked)
{
    if (!m_pSurface)
        return;
    (void)state;  // the surface's solid border takes only the colour
    m_pSurface->drawSolidBorder(SurfaceRect{r.left, r.top, r.right, r.bottom}, 0);
    if (!checked)
        return;
    // The cross runs from corner to corner with whatever pen the surface has at this point.
    m_pSurface->drawLine(r.left, r.top, r.right, r.bottom);
    m_pSurface->drawLine(r.left, r.bottom, r.right, r.top);
}

void CPrintingCanvas::DrawRadioGlyph(const Rect& r, bool checked)
{
    if (!m_pSurface)
        return;
    const CSurfacePen savedPen = m_pSurface->currentPen();
    const CSurfaceBrush savedBrush = m_pSurface->currentBrush();
    // Only the colour is replaced; style and width stay those of the current pen.
    m_pSurface->setPen(CSurfacePen{0, savedPen.style, savedPen.width});
    m_pSurface->setBrush(CSurfaceBrush{0xFFFFFF, 0, 0});
    m_pSurface->drawEllipse(SurfaceRect{r.left, r.top, r.right, r.bottom});
    if (checked) {
        m_pSurface->setBrush(CSurfaceBrush{0, 0, 0});
        // The dot is inset by 3 on each side: a rectangle from 0 to 13 gets a dot from 3 to 10. It
        // needs more than 6 in both directions to have any area.
        m_pSurface->drawEllipse(SurfaceRect{r.left + 3, r.top + 3, r.right - 3, r.bottom - 3});
    }
    m_pSurface->setPen(savedPen);
    m_pSurface->setBrush(savedBrush);
}

void CPrintingCanvas::DrawArrow(const Rect& r, uint32_t kind)
{
    if (!m_pSurface || kind > 5)
        return;
    const CSurfacePen savedPen = m_pSurface->currentPen();
    m_pSurface->setPen(CSurfacePen{0, 0, 1});
    // The arrow has a fixed size and is only centred: a rectangle from 0 to 16 gives cx = cy = 6.
    const int32_t cx = r.left + (r.right - r.left) / 2 - 2;
    const int32_t cy = r.top + (r.bottom - r.top) / 2 - 2;
    int32_t x0 = cx;
    if (kind == 4) {
        m_pSurface->drawLine(cx - 2, cy - 2, cx - 2, cy + 4);
        m_pSurface->drawLine(cx - 1, cy - 2, cx - 1, cy + 4);
        x0 = cx + 1;
    } else if (kind == 5) {
        m_pSurface->drawLine(cx + 4, cy - 2, cx + 4, cy + 4);
        m_pSurface->drawLine(cx + 5, cy - 2, cx + 5, cy + 4);
        x0 = cx - 2;
    }
    // Four lines of growing length make the triangle. With cx = cy = 6, kind 1 goes from the
    // single point (7, 10) up to the line from 4 to 10 at y = 7, so it points down.
    for (int32_t i = 0; i <= 3; ++i) {
        switch (kind) {
        case 0:
            m_pSurface->drawLine(x0 + 1 - i, cy + i, x0 + 1 + i, cy + i);
            break;
        case 1:
            m_pSurface->drawLine(x0 + 1 - i, cy + 4 - i, x0 + 1 + i, cy + 4 - i);
            break;
        case 2:
        case 4:
            m_pSurface->drawLine(x0 + i, cy + 1 - i, x0 + i, cy + 1 + i);
            break;
        // Kinds 3 and 5 end here, as larger ones were turned away at the top; x0 already leaves
        // room for the bar of kind 5.
        default:
            m_pSurface->drawLine(x0 + 4 - i, cy + 1 - i, x0 + 4 - i, cy + 1 + i);
            break;
        }
    }
    m_pSurface->setPen(savedPen);
}
