// The frame's painting: its border (the skin's, or its own edge and bevels through the painter), the
// design outline of a borderless frame, and the caption in one of nine places.
#include "control/CFrame.h"

#include "ControlText.h"
#include "controlbase/CControlHost.h"
#include "guiObjects/CCanvas.h"
#include "painter/ControlPainterChoice.h"

namespace {

// Paints a frame or status line in separate steps that share one set of bevel values.
// PaintNonClient leaves the border to the base class unless HasOwnBorder says the frame draws it,
// and then draws the edge and the bevels inside it. PaintBorder fills the background and draws the
// bevels into a given rectangle, and may leave a bare frame out. Paint adds the design outline and
// places the caption.
constexpr uint32_t kEdgeRaised = 5;
constexpr uint32_t kEdgeSunken = 10;
constexpr uint32_t kEdgeAllSidesShrink = 0x200F;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kSilver = 0xC0C0C0;
constexpr uint32_t kDtCentre = 0x1;
constexpr uint32_t kDtRight = 0x2;
constexpr uint32_t kDtWordBreak = 0x10;
constexpr uint32_t kDtNoClip = 0x100;

bool isEmpty(const Rect& r)
{
    return r.right <= r.left || r.bottom <= r.top;
}

} // namespace

void CFrame::PaintBevels(CCanvas* canvas, Rect& r)
{
    const FrameBevels bevels{.borderStyle = m_borderStyle, .singleColor = m_borderColorSingle,
                             .outer = m_bevelOuter, .outerWidth = m_bevelOuterWidth, .inner = m_bevelInner,
                             .innerWidth = m_bevelInnerWidth, .boundaryWidth = m_boundaryWidth,
                             .patterned = m_boundaryBrush != 0, .light = m_bevelColor, .dark = m_bevelShadowColor,
                             .boundary = m_boundaryColor};
    PlainPainter().PaintFrameBevels(canvas, r, bevels);
}

void CFrame::PaintNonClient(CCanvas* canvas, const Rect& window)
{
    if (!canvas)
        return;
    if (!HasOwnBorder()) {
        CControl::PaintNonClient(canvas, window);
        return;
    }
    Rect r = window;
    if (m_borderStyle == 2 || m_borderStyle == 3) {
        canvas->DrawBorder(r, m_borderStyle == 2 ? kEdgeSunken : kEdgeRaised, kEdgeAllSidesShrink);
        // The bevels start inside the edge, 2 in on each side, the same width GetHeight counts for
        // these styles.
        r = Rect{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
    }
    PaintBevels(canvas, r);
}

void CFrame::PaintBorder(CCanvas* canvas, Rect& rect, bool draw, Java::Shape* region)
{
    // A bevel that is on but has width 0 counts as none, and so does one with a width that is off.
    const bool bare = m_borderStyle == 0 && (m_bevelOuter == 0 || m_bevelOuterWidth == 0) && m_boundaryWidth == 0 &&
                      (m_bevelInner == 0 || m_bevelInnerWidth == 0);
    if (draw && region && bare && (GetBackColor() == kWhite || m_transparent)) {
        // A white or transparent frame without border or caption leaves the paper as it is.
        const char* caption = GetCaption();
        if (!caption || !*caption)
            return;
    }
    PaintBackground(canvas, rect);
    PaintBevels(canvas, rect);
}

void CFrame::Paint(CCanvas* canvas, const Rect& window, const Rect& clip, int32_t mode)
{
    (void)clip, (void)mode;
    // White would not show on a white frame, so the outline is silver there.
    if (m_isFrame && m_borderStyle == 0 && m_pForm && m_pForm->ShowsDesignOutlines())
        canvas->DrawSolidBorder(window, GetBackColor() == kWhite ? kSilver : kWhite);
    const char* caption = GetCaption();
    if (!caption || !*caption)
        return;
    Rect text{window.left + 1, window.top, window.right, window.bottom};
    int32_t width = text.right - text.left;
    int32_t height = text.bottom - text.top;
    uint32_t format = m_wordWrap ? kDtWordBreak : 0;
    // Width and height go in as the room there is and come back as the size of the text.
    MeasureControlText(this, caption, format, width, height);
    // The alignment holds both directions: its thirds (0 to 2, 3 to 5, 6 to 8) mean left, right
    // and centre, and its remainder by 3 means top, middle and bottom. So 7 is centred both ways.
    if (m_alignment >= 3 && m_alignment <= 5)
        format |= kDtRight;
    else if (m_alignment >= 6 && m_alignment <= 8)
        format |= kDtCentre;
    const int32_t room = text.bottom - text.top;
    // Only a caption lower than its room is moved: height 20 in 50 goes down by 15 for the middle.
    // A taller one starts at the top, so its first lines stay in view.
    if (height < room) {
        if (m_alignment % 3 == 1)
            text.top += (room - height) / 2;
        else if (m_alignment % 3 == 2)
            text.top = text.bottom - height;
    }
    // Clipping is left out only when the text was measured to fit in both directions.
    if (width <= text.right - text.left && height <= room)
        format |= kDtNoClip;
    if (isEmpty(text))
        return;
    PlainPainter().PaintItemText(canvas, text, ItemText{caption, GetFont(), GetForeColorRGB(), format});
}
