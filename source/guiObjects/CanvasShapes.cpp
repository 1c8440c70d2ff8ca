// The canvas's filled shapes, glyphs, hatches and the further text forms.
#include <cstring>

#include "drawkit/PGDraw.h"
#include "general/ReportAssertion.h"
#include "general/SystemValues.h"
#include "CanvasTextCopy.h"
#include "guiObjects/CCanvas.h"
#include "guiObjects/DrawPicture.h"
#include "guiObjects/ProgramResources.h"
#include "inusepic/CInUsePic.h"
#include "guiObjects/RectOps.h"

namespace {

constexpr int32_t kWhite = 0xFFFFFF;
constexpr uint32_t kInverseCheckerboardBitmap = 79;
constexpr uint32_t kSysColorButtonFace = 0x8000000F;
constexpr uint32_t kSysColorGrayText = 0x80000011;

} // namespace

void CCanvas::DrawArc(const Rect& r, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    if (m_pGraphics && m_pPGDraw)
        m_pPGDraw->pdrawArc(m_pGraphics, r, x1, y1, x2, y2);
}

// Fill mode 0 draws the plain shape, every other mode the brush-filled one with its pattern (none for mode
// 1); a hatch whose pattern bitmap cannot be had draws nothing.
void CCanvas::DrawChord(const Rect& r, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    if (!m_pGraphics || !m_pPGDraw)
        return;
    if (m_fillMode == 0)
        m_pPGDraw->pdrawChord(m_pGraphics, r, x1, y1, x2, y2);
    else if (int32_t pattern = 0; FillPattern(m_fillMode, &pattern))
        m_pPGDraw->pdrawBrushFilledChord(m_pGraphics, r, x1, y1, x2, y2, pattern, static_cast<int32_t>(m_fillColor),
                                         kWhite);
}

void CCanvas::DrawPie(const Rect& r, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    if (!m_pGraphics || !m_pPGDraw)
        return;
    if (m_fillMode == 0)
        m_pPGDraw->pdrawPie(m_pGraphics, r, x1, y1, x2, y2);
    else if (int32_t pattern = 0; FillPattern(m_fillMode, &pattern))
        m_pPGDraw->pdrawBrushFilledPie(m_pGraphics, r, x1, y1, x2, y2, pattern, static_cast<int32_t>(m_fillColor),
                                       kWhite);
}

void CCanvas::DrawPolygon(const Java::Point* points, int32_t count)
{
    if (!m_pGraphics || !m_pPGDraw)
        return;
    if (m_fillMode == 0)
        m_pPGDraw->pdrawPolygon(m_pGraphics, points, count);
    else if (int32_t pattern = 0; FillPattern(m_fillMode, &pattern))
        m_pPGDraw->pdrawBrushFilledPolygon(m_pGraphics, points, count, pattern, static_cast<int32_t>(m_fillColor),
                                           kWhite);
}

void CCanvas::DrawRoundRectangle(const Rect& r, int32_t width, int32_t height)
{
    if (!m_pGraphics || !m_pPGDraw)
        return;
    if (m_fillMode == 0)
        m_pPGDraw->pdrawRoundRectangle(m_pGraphics, r, width, height);
    else if (int32_t pattern = 0; FillPattern(m_fillMode, &pattern))
        m_pPGDraw->pdrawBrushFilledRoundRectangle(m_pGraphics, r, width, height, pattern,
                                                  static_cast<int32_t>(m_fillColor), kWhite);
}

void CCanvas::DrawGrid(const Rect& r, int32_t dx, int32_t dy, int32_t color)
{
    if (m_pGraphics && m_pPGDraw)
        m_pPGDraw->pdrawGrid(m_pGraphics, r, dx, dy, color);
}

// The kind chooses the control and state is a set of bits read differently for each: 4 is a frame,
// option button or check box, 3 an arrow button, 1 a window control. Other kinds draw nothing. Bit
// 0x200 chooses the border value for all of them.
void CCanvas::DrawControlGlyph(Rect& r, uint32_t kind, uint32_t state)
{
    if (!m_pGraphics || !m_pPGDraw)
        return;
    const int32_t border = (state & 0x200) ? 2 : 3;
    const bool checked = (state & 0x400) != 0;
    switch (kind) {
    case 4:
        // Bit 0x10 is tested before bit 4, so the frame wins over the option button. With 0x2000
        // the caller's rectangle shrinks by 2 on each side, leaving it the area inside the frame;
        // this is why r is passed by reference.
        if (state & 0x10) {
            m_pPGDraw->drawBorder(m_pGraphics, r, border, -1);
            if (state & 0x2000)
                r = Rect{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
        } else if (state & 4) {
            m_pPGDraw->drawOptionButton(m_pGraphics, r, -1, checked, 0, false);
        } else {
            m_pPGDraw->drawCheckBox(m_pGraphics, r, -1, checked, 0, false);
        }
        return;
    case 3: {
        // The low three bits are the arrow passed to the kit, except that 5 is replaced by 0 with
        // bit 0x200 and by 1 without it.
        int32_t arrow = static_cast<int32_t>(state & 7);
        if (arrow == 5)
            arrow = (state & 0x200) ? 0 : 1;
        const int32_t color = (state & 0x100) ? static_cast<int32_t>(ResolveColor(kSysColorGrayText)) : 0;
        // The face is filled first, as it would otherwise paint over the border and the arrow.
        FillRect(r, kSysColorButtonFace);
        m_pPGDraw->drawBorder(m_pGraphics, r, border, -1);
        const Rect inner{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
        m_pPGDraw->drawArrow(m_pGraphics, inner, color, arrow);
        return;
    }
    case 1: {
        // The base is 0, plus 256 for bit 0x100 and plus 16 for bit 0x1000, and the low two bits
        // choose the glyph within it. State 0x1102 gives 272 + 2 = 274. The bases are multiples of
        // 16, so base | 4 equals base + 4.
        int32_t base = (state & 0x100) ? 256 : 0;
        if (state & 0x1000)
            base = (state & 0x100) ? 272 : 16;
        int32_t glyph = base + 8;
        switch (state & 3) {
        case 3:
            glyph = base | 4;
            break;
        case 2:
            glyph = base + 2;
            break;
        case 1:
            glyph = base + 1;
            break;
        default:
            break;
        }
        m_pPGDraw->mdrawWindowControl(m_pGraphics, r, glyph, border);
        return;
    }
    default:
        return;
    }
}

// Hatches in exclusive-or, so the same call repeated takes the hatch off again. The fill colour is
// changed for the canvas and not put back here.
void CCanvas::HatchRectangle(const Rect& r, uint32_t style, uint32_t color)
{
    m_fillColor = ResolveColor(color);
    static constexpr uint32_t kModes[] = {4, 6, 7, 5, 2, 3};
    if (style == 6) {
        // The inverse checkerboard in exclusive-or: its set pixels in white, the others in the fill colour.
        if (CInUsePic* inverse = CanvasBitmapResource(kInverseCheckerboardBitmap, PICTURE_TILE, PICTURE_NO_COLOR)) {
            SetDrawMode(DRAW_MODE_XOR);
            SetBackColor(m_fillColor);
            SetTextColor(kWhite);
            m_patternDrawing = true;
            ::DrawPicture(inverse, this, r, 0, 0, false, PICTURE_SRCCOPY, PICTURE_NO_COLOR, 1);
            m_patternDrawing = false;
        }
        // The mode, pen and brush are reset even when the bitmap could not be had and nothing was
        // drawn.
        ResetDrawMode();
        ReleasePen();
        ReleaseBrush();
        return;
    }
    // The table turns a style into a fill mode: style 0 gives 4 and style 5 gives 3. Styles above
    // 6 give mode 1, which has no pattern.
    m_fillMode = style < 6 ? kModes[style] : 1;
    // The record lives on the stack, so the pen has to be released before the method returns.
    const CanvasPen pen{0, 1, 0, m_fillColor};
    SetLineAttributes(&pen);
    SetDrawMode(DRAW_MODE_XOR);
    DrawRectangle(r);
    ResetDrawMode();
    ReleasePen();
    ReleaseBrush();
}

// Draws a frame that a second identical call removes. There are three ways: a plain outline, one
// hatched rectangle, or four hatched bands with an outline around them.
void CCanvas::DrawHatchedFrame(uint32_t style, const Rect& r, bool banded, uint32_t color, int32_t thickness)
{
    const CanvasPen pen{0, 1, 0, ResolveColor(color)};
    // An unbanded frame of thickness 1 is just the outline, without any hatching. Style 6 does not
    // come this way, because it is drawn from a bitmap.
    if (thickness == 1 && !banded && style != 6) {
        SetLineAttributes(&pen);
        SetDrawMode(DRAW_MODE_XOR);
        FrameRectangle(r);
        ResetDrawMode();
        ReleasePen();
        return;
    }
    // A rectangle no wider or higher than the thickness has no inside left, so it is hatched as a
    // whole, for instance one 3 wide with thickness 4.
    if (!banded && (r.right - r.left <= thickness || r.bottom - r.top <= thickness)) {
        HatchRectangle(r, style, color);
        return;
    }
    SetLineAttributes(&pen);
    const int32_t th = thickness;
    // The left, top, right and bottom bands must not overlap, since exclusive-or would erase what
    // is drawn twice. For 0, 0, 100, 50 and thickness 4 they are 0, 0, 4, 50, then 4, 0, 100, 4,
    // then 96, 4, 100, 50 and 4, 46, 96, 50. In a narrow banded frame the right band starts no
    // further left than the left one ends: at width 6 it starts at 4, not 2.
    const Rect bands[] = {
        {r.left, r.top, r.left + th, r.bottom},
        {r.left + th, r.top, r.right, r.top + th},
        {r.right - th > r.left + th ? r.right - th : r.left + th, r.top + th, r.right, r.bottom},
        {r.left + th, r.bottom - th > r.top + th ? r.bottom - th : r.top + th, r.right - th, r.bottom},
    };
    for (const Rect& band : bands) {
        Rect cut{};
        // With banded set, the rectangle may be smaller than the thickness and a band may reach
        // beyond it. Cutting each band to r keeps the hatch inside, and a band with nothing left
        // is skipped.
        if (IntersectRect(cut, band, r))
            HatchRectangle(cut, style, color);
    }
    // Each hatch has also released the pen, so it is set again for the outline. Style 6 gets no
    // outline.
    if (style != 6) {
        // In exclusive-or like the bands (each hatch resets the mode), so that drawing the outline again
        // removes it.
        SetLineAttributes(&pen);
        SetDrawMode(DRAW_MODE_XOR);
        FrameRectangle(r);
        ResetDrawMode();
        ReleasePen();
    }
}

void CCanvas::DrawTextBaseLine(int32_t x, int32_t y, uint32_t options, const Rect* r, const char* text,
                               int32_t length)
{
    if (!text || length == 0 || !m_pGraphics || !m_pPGDraw)
        return;
    // The kit's call takes no length, so the text goes to it as a copy made for that length. The
    // copy has to live until the call returns, and without one nothing is drawn.
    const TextCopy copy(text, length);
    if (copy.get())
        m_pPGDraw->drawStringBaseLine(m_pGraphics, x, y, options, r, copy.get());
}

void CCanvas::DrawTextRotated(const char* text, int32_t length, const Java::Point& at, int32_t unused, float angle1,
                              float angle2)
{
    // An empty string ends here too, whatever length is given with it.
    if (!text || length == 0 || text[0] == '\0' || !m_pGraphics || !m_pPGDraw)
        return;
    const TextCopy copy(text, length);
    if (copy.get())
        m_pPGDraw->drawStringRotated(m_pGraphics, copy.get(), at, unused, angle1, angle2);
}

// On success the caller's region is deleted and replaced by the clip, which the caller then owns
// and must delete; no other pointer to the old region may be used afterwards. On failure the
// region is left alone. False can also mean an empty clip, and then the region has been replaced
// all the same.
bool CCanvas::GetClipRegion(Java::Shape*& region)
{
    if (!m_pGraphics || !m_pPGDraw)
        return false;
    Java::Shape* clip = m_pPGDraw->mgetRegion(m_pGraphics);
    if (!clip)
        return false;
    delete region;
    region = clip;
    return !m_pPGDraw->risEmpty(region);
}
