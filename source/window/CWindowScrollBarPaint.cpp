// The bar painted: track, pressed track part, arrows and thumb, plainly or from the owner's scroll-bar
// skin, and the size box beside a horizontal bar when the owner shows both.
#include "applic/CApplication.h"
#include "guiObjects/CCanvas.h"
#include "guiObjects/DrawPicture.h"
#include "guiObjects/ProgramResources.h"
#include "inusepic/CInUsePic.h"
#include "window/CWindow.h"
#include "window/CWindowScrollBar.h"
#include "general/protocol/WindowTypes.h"

namespace {

constexpr uint32_t kEdgeRaised = 5;
constexpr uint32_t kBorderRectMiddleAdjust = 0x200F;
// In these colour values the high bit marks a system colour and the low byte holds its index, so
// 0x8000000F is index 15, the button face.
constexpr uint32_t kSysScrollBar = 0x80000000;
constexpr uint32_t kSysButtonFace = 0x8000000F;
constexpr uint32_t kSysHighlight3D = 0x80000014;
constexpr uint32_t kBlack = 0;
constexpr uint32_t kCopy = 0xCC0020;
constexpr uint32_t kNoTransparentColor = 0xFFFFFFFF;
constexpr uint32_t kSizeGripIcon = 68;
constexpr uint8_t kSizableBorder = 2;

bool isEmpty(const Rect& r)
{
    return r.right <= r.left || r.bottom <= r.top;
}

// The size grip, loaded once for the run; loaded again at the next paint while it cannot be.
CInUsePic* sizeGripPicture()
{
    static CInUsePic* picture = nullptr;
    if (!picture)
        picture = LoadIconResource(kSizeGripIcon, 3);
    return picture;
}

} // namespace

// Paints the thumb alone, in the given rectangle or, without one, where CalcRects puts it in the
// owner's coordinates. The skin is tried first, then the compact look, then the raised classic
// box.
void CWindowScrollBar::PaintParts(CCanvas* canvas, const Rect* given, bool dithered)
{
    if (!canvas || !m_pOwner)
        return;
    Rect thumb{};
    if (given) {
        thumb = *given;
    } else {
        Rect first{};
        Rect second{};
        CalcRects(0, 0, first, second, thumb);
    }
    if (const CSkinControl* skin = GetSkin()) {
        // A dithered thumb is shown as pressed by a skin; the classic look below fills it with a
        // checker pattern instead.
        const bool pressed = m_pressedPart == SB_PART_THUMB || dithered;
        // When the painter returns false the thumb is still to be drawn, and the plain ways below
        // take over.
        if (GetScrollBarSkinPainter()->PaintThumb(skin, canvas, thumb, m_pOwner->IsEnabledUpToForm(), pressed,
                                                  m_hotPart == SB_PART_THUMB))
            return;
    }
    const CApplication* application = m_pOwner->GetApplication();
    if (application && application->IsCompact()) {
        if (CScrollBarSkinPainter* painter = GetScrollBarSkinPainter())
            painter->PaintThumbFace(canvas, thumb);
        return;
    }
    canvas->DrawBorder(thumb, kEdgeRaised, kBorderRectMiddleAdjust);
    // Leaves two pixels on each side for the raised border. A thumb 4 pixels thick or less has no
    // face left, and only its border is drawn.
    const Rect face{thumb.left + 2, thumb.top + 2, thumb.right - 2, thumb.bottom - 2};
    if (isEmpty(face))
        return;
    if (dithered)
        canvas->FillCheckerPattern(face, kBlack, kSysButtonFace);
    else
        canvas->FillRect(face, kSysButtonFace);
}

// Paints from back to front: border, track, pressed track part, arrows, thumb, then the corner
// box. The offsets x and y carry the owner's coordinates over to the canvas.
void CWindowScrollBar::Paint(CCanvas* canvas, int32_t x, int32_t y)
{
    if (!canvas || !m_pOwner)
        return;
    Rect bar{};
    m_pOwner->GetScrollBarRect(m_bar, bar);
    if (bar.right == 0)
        return;
    Rect r{bar.left + x, bar.top + y, bar.right + x, bar.bottom + y};
    // Keeps the bar's full rectangle, from which the corner box is placed at the end.
    const Rect outer = r;
    // Goes to the skin's arrows, which also show a disabled owner; the plain arrows further down
    // look at the range alone.
    const bool active = m_pOwner->IsEnabledUpToForm() && m_max > m_min;
    const bool control = IsScrollBarControl();
    const CSkinControl* skin = GetSkin();
    CScrollBarSkinPainter* painter = GetScrollBarSkinPainter();
    if (skin && !control)
        painter->PaintBorder(skin, canvas, r);

    CInUsePic* arrowImage[2] = {nullptr, nullptr};
    if (skin) {
        for (int32_t i = 0; i < 2; ++i) {
            const int32_t part = i == 0 ? SB_PART_FIRST_ARROW : SB_PART_SECOND_ARROW;
            // Both must match, so an arrow is drawn raised while the mouse is held but has slid
            // off it.
            const bool pressed = m_pressedPart == part && m_currentPart == part;
            arrowImage[i] = painter->SelectArrowImage(skin, i == 1, active, pressed, m_hotPart == part);
        }
    }

    Rect first{};
    Rect second{};
    Rect thumb{};
    CalcRects(x, y, first, second, thumb);
    const bool vertical = m_bar != 0;
    // Copied from the arrows for their extent across the bar; the edges along it are then set to
    // the gaps on either side of the thumb. With no range the first gap is empty and the second is
    // the whole track.
    Rect before = first;
    Rect after = second;
    if (vertical) {
        before.top = first.bottom;
        before.bottom = thumb.top;
        after.top = thumb.bottom;
        after.bottom = second.top;
    } else {
        before.left = first.right;
        before.right = thumb.left;
        after.left = thumb.right;
        after.right = second.left;
    }
    // A control with a background picture keeps it visible, so the checker pattern is left out
    // there.
    const bool backPicture = control && m_pOwner->HasBackBrushPicture();
    for (const Rect* part : {&before, &after}) {
        if (isEmpty(*part))
            continue;
        // The second part's tiles carry on from the first arrow's end.
        const int32_t phaseX = vertical ? 0 : part->left - before.left;
        const int32_t phaseY = vertical ? part->top - before.top : 0;
        if (skin && painter->PaintTrack(skin, canvas, *part, phaseX, phaseY))
            continue;
        if (!backPicture)
            canvas->FillCheckerPattern(*part, kSysScrollBar, kSysHighlight3D);
    }
    // With nothing pressed the two members are equal as well, so the part itself has to be tested
    // too. Once the mouse leaves the part, or paging brings the thumb under it, the dark fill
    // disappears.
    if (m_currentPart == m_pressedPart &&
        (m_pressedPart == SB_PART_TRACK_BEFORE || m_pressedPart == SB_PART_TRACK_AFTER)) {
        const Rect& pressed = m_pressedPart == SB_PART_TRACK_BEFORE ? before : after;
        CInUsePic* track = skin ? painter->GetTrackPicture(skin) : nullptr;
        if (!isEmpty(pressed)) {
            if (track)
                DrawPicture(track, canvas, pressed, 0, 0, true, kCopy, kNoTransparentColor, 1);
            else
                canvas->FillRect(pressed, kBlack);
        }
    }

    for (int32_t i = 0; i < 2; ++i) {
        const Rect& arrow = i == 0 ? first : second;
        const int32_t part = i == 0 ? SB_PART_FIRST_ARROW : SB_PART_SECOND_ARROW;
        // Without a range an arrow shows neither enabled nor pressed.
        const bool enabled = m_max > m_min;
        const bool pressed = enabled && m_pressedPart == part && m_currentPart == part;
        // A skin without an image for this arrow falls back to the painter's plain arrow; with no
        // painter registered either, the arrow is left undrawn.
        if (arrowImage[i])
            DrawPicture(arrowImage[i], canvas, arrow, 0, 0, true, kCopy, kNoTransparentColor, 1);
        else if (!isEmpty(arrow) && painter)
            painter->PaintArrow(canvas, arrow, vertical, i == 1, enabled, pressed);
    }
    if (!isEmpty(thumb))
        PaintParts(canvas, &thumb, false);

    const CApplication* application = m_pOwner->GetApplication();
    // In the compact look a frame bar gets a black line along the edge facing the window's
    // content: the left edge of a vertical bar, the top edge of a horizontal one. A control has no
    // such neighbour.
    if (application && application->IsCompact() && !control) {
        const CanvasPen pen{0, 1, 0, kBlack};
        canvas->SetLineAttributes(&pen);
        if (vertical) {
            canvas->MoveTo(first.left, first.top);
            canvas->LineTo(second.left, second.bottom);
        } else {
            canvas->MoveTo(first.left, first.top);
            canvas->LineTo(second.right, second.top);
        }
        canvas->SetLineAttributes(nullptr);
    }

    // The corner where both bars meet is painted with the horizontal bar alone, so it is not drawn
    // twice.
    if (vertical || !m_pOwner->HasVertScrollBar())
        return;
    Rect vert{};
    m_pOwner->GetScrollBarRect(1, vert);
    // The box continues the horizontal bar by the vertical bar's width less one. With the bar
    // ending at x 183 and a vertical bar 17 wide it runs from 183 to 199, one pixel below the
    // bar's top.
    const Rect box{outer.right, outer.top + 1, outer.right + (vert.right - vert.left) - 1, outer.bottom};
    if (isEmpty(box))
        return;
    // The grip is drawn only for a sizable form whose background is the button face, the colour
    // the box is filled with first.
    if (m_pOwner->GetType() == WindowType::Form && m_pOwner->GetBorderStyle() == kSizableBorder &&
        m_pOwner->GetBackColor() == kSysButtonFace) {
        canvas->FillRect(box, kSysButtonFace);
        if (CInUsePic* grip = sizeGripPicture())
            DrawPicture(grip, canvas, box, 0, 0, false, kCopy, kNoTransparentColor, 1);
        return;
    }
    // For other owners the corner takes on the owner's own background, so no remains of earlier
    // drawing show between the bars.
    m_pOwner->EraseBackground(canvas, box, box, false);
}
