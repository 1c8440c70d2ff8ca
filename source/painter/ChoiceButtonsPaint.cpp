// The plain look of the buttons that open a choice: a combo box's drop button and a browse field's four.
#include "painter/CPlainPainter.h"

#include "guiObjects/CCanvas.h"
#include "guiObjects/DrawPicture.h"
#include "guiObjects/ProgramResources.h"

namespace {

constexpr uint32_t kGlyphScrollArrow = 3;
constexpr uint32_t kGlyphComboArrow = 5;
constexpr uint32_t kGlyphInactive = 0x100;
constexpr uint32_t kSystemColor = 0x80000000u;
constexpr uint32_t kButtonHighlight = kSystemColor | 20;
constexpr uint32_t kButtonShadow = kSystemColor | 16;
constexpr uint32_t kWindowFrame = kSystemColor | 6;
constexpr uint32_t kFirstBrowseBitmap = 6;
constexpr uint32_t kCopy = 0xCC0020;
constexpr uint32_t kNoTransparency = 0xFFFFFFFF;
constexpr int32_t kButtons = 4;

// The n-th of four parts of the width (1-based), the first (width mod 4) one pixel wider.
Rect browsePart(const Rect& r, int32_t n)
{
    // A width of 10 gives base 2 and wider 2, so the parts are 3, 3, 2 and 2 pixels and the third
    // starts at left + 6. The four together fill the width without a gap.
    const int32_t width = r.right - r.left;
    const int32_t base = width / kButtons;
    const int32_t wider = width % kButtons;
    int32_t left = r.left;
    for (int32_t i = 1; i < n; ++i)
        left += base + (i <= wider ? 1 : 0);
    return Rect{left, r.top, left + base + (n <= wider ? 1 : 0), r.bottom};
}

void edge(CCanvas* canvas, const Rect& r, uint32_t light, uint32_t dark)
{
    // Two pixels deep: the light colour on the top and left, the dark one on the bottom and right.
    for (int32_t i = 0; i < 2; ++i) {
        // The second pass lies one pixel inside the first. The dark sides are filled after the
        // light ones, so they take the shared top-right and bottom-left corners.
        const Rect ring{r.left + i, r.top + i, r.right - i, r.bottom - i};
        canvas->FillRect(Rect{ring.left, ring.top, ring.right, ring.top + 1}, light);
        canvas->FillRect(Rect{ring.left, ring.top, ring.left + 1, ring.bottom}, light);
        canvas->FillRect(Rect{ring.left, ring.bottom - 1, ring.right, ring.bottom}, dark);
        canvas->FillRect(Rect{ring.right - 1, ring.top, ring.right, ring.bottom}, dark);
    }
}

} // namespace

void CPlainPainter::PaintDropButton(CCanvas* canvas, const Rect& window, const Rect& button,
                                    const DropButtonState& state) const
{
    (void)window;
    Rect glyph = button;
    // A disabled button keeps the same glyph number with the inactive bit added: 5 becomes 0x105.
    canvas->DrawControlGlyph(glyph, kGlyphScrollArrow, kGlyphComboArrow | (state.enabled ? 0 : kGlyphInactive));
}

void CPlainPainter::PaintBrowseButtons(CCanvas* canvas, const Rect& r, const BrowseButtonsState& state) const
{
    for (int32_t n = 1; n <= kButtons; ++n) {
        const Rect part = browsePart(r, n);
        // The active button is counted from 1, as n is; at most one of the four is drawn pressed.
        const bool pressed = state.pressed && state.active == n;
        if (pressed)
            edge(canvas, part, kButtonShadow, kButtonShadow);
        else
            edge(canvas, part, kButtonHighlight, kButtonShadow);
        // The picture's area starts inside the two-pixel edge. When pressed it moves one pixel
        // right and down at the same size, so it then covers the inner ring of the edge at the
        // right and bottom.
        Rect face{part.left + 2, part.top + 2, part.right - 2, part.bottom - 2};
        if (pressed)
            face = Rect{face.left + 1, face.top + 1, face.right + 1, face.bottom + 1};
        // The four buttons take bitmaps 6 to 9 in order. Where one cannot be had, the button still
        // gets its edge and frame.
        if (CInUsePic* bitmap = CanvasBitmapResource(kFirstBrowseBitmap + static_cast<uint32_t>(n - 1), 0,
                                                     kNoTransparency)) {
            canvas->SetBackColor(state.backColor);
            canvas->SetTextColor(state.foreColor);
            DrawPicture(bitmap, canvas, face, 0, 0, false, kCopy, kNoTransparency, 0);
        }
        // Drawn last, so the frame lies over the outer ring of the edge and must stay after it.
        canvas->DrawSolidBorder(part, kWindowFrame);
    }
}
