// The skinned look: a check or option skin's picture for the mark, a button skin's image for the face, a
// progress skin's bar, a scroll-bar skin's arrows, track and thumb; whatever the skin lacks is drawn plain.
#include "painter/CSkinnedPainter.h"

#include "guiObjects/CCanvas.h"
#include "guiObjects/DrawPicture.h"
#include "inusepic/CInUsePic.h"
#include "painter/GroupCaption.h"
#include "painter/GroupFrameLines.h"
#include "skins/CSkinControl.h"
#include "skins/CSkinWindowImage.h"

namespace {

constexpr uint32_t kEdgeRaised = 5;
constexpr uint32_t kEdgeSunken = 10;
constexpr uint32_t kBorderRectMiddleAdjust = 0x200F;
constexpr uint32_t kNoTransparentColor = 0xFFFFFFFF;
constexpr int32_t kCaptionBoxMargin = 3;
constexpr int32_t kDialogCaptionX = 9;

} // namespace

// The skin's type tag picks one cast, so at most one typed pointer is set and the others stay
// null; the overrides test their own pointer to choose between skin and plain look. m_skin is kept
// for every type, so borders and backgrounds also work for types that fall to the default case.
// The painter only borrows the skin, which must outlive it.
CSkinnedPainter::CSkinnedPainter(const CSkinControl* skin) : m_skin(skin)
{
    // With no skin every pointer stays null: marks, faces and borders go to the plain look and the
    // background draws nothing.
    if (!skin)
        return;
    // The static_casts are unchecked, so a new case must pair a type value with the class its
    // objects really have; a wrong pair is undefined behaviour at the first member access.
    switch (skin->GetType()) {
    case kSkinCheckBoxType:
    case kSkinOptionType:
        m_checkSkin = static_cast<const CSkinCheckBox*>(skin);
        break;
    case kSkinButtonType:
        m_buttonSkin = static_cast<const CSkinButton*>(skin);
        break;
    case kSkinGroupBoxType:
        m_groupSkin = static_cast<const CSkinGroupBox*>(skin);
        break;
    case kSkinProgressBarType:
        m_progressSkin = static_cast<const CSkinProgressBar*>(skin);
        break;
    case kSkinHScrollBarType:
    case kSkinVScrollBarType:
        m_scrollSkin = static_cast<const CSkinScrollBar*>(skin);
        break;
    case kSkinComboBoxType:
        m_comboSkin = static_cast<const CSkinComboBox*>(skin);
        break;
    case kSkinBrowseType:
        m_browseSkin = static_cast<const CSkinBrowseButtons*>(skin);
        break;
    case kSkinDockBarType:
    case kSkinDockContainerType:
        m_dockSkin = static_cast<const CSkinDockBase*>(skin);
        break;
    default:
        break;
    }
}

// Measuring and painting both choose their picture here, so the size reported for a state belongs
// to the picture drawn for it. Null means either no check skin or no picture for this state.
CInUsePic* CSkinnedPainter::CheckImage(const CheckState& state) const
{
    return m_checkSkin ? m_checkSkin->SelectImage(state.on, state.enabled, state.hot, state.pressed) : nullptr;
}

void CSkinnedPainter::GetCheckMarkSize(const CheckState& state, int32_t& width, int32_t& height) const
{
    // The skin's picture for the value and the state is the mark, at its own size.
    const CInUsePic* image = CheckImage(state);
    // The fallback is decided per state, so a skin with pictures for some states only can report
    // its own size for one and the plain size for another.
    if (!image) {
        CPlainPainter::GetCheckMarkSize(state, width, height);
        return;
    }
    width = SkinPictureWidth(image);
    height = SkinPictureHeight(image);
}

void CSkinnedPainter::PaintCheckMark(CCanvas* canvas, const Rect& mark, const CheckState& state) const
{
    CInUsePic* image = CheckImage(state);
    if (!image) {
        CPlainPainter::PaintCheckMark(canvas, mark, state);
        return;
    }
    DrawPicture(image, canvas, mark, 0, 0, false, PICTURE_SRCCOPY, kNoTransparentColor, 0);
}

// Only the picture set of the current value counts: with a hot picture for on but none for off,
// this is true while on and false while off.
bool CSkinnedPainter::HasHotMark(const CheckState& state) const
{
    return m_checkSkin && (state.on ? m_checkSkin->m_on : m_checkSkin->m_off).m_hot;
}

// Measures the off picture at rest whatever the current value, so toggling the control does not
// change its height.
int32_t CSkinnedPainter::GetCheckControlHeight() const
{
    return m_checkSkin ? SkinPictureHeight(m_checkSkin->m_off.m_normal) : 0;
}

ButtonFacePaint CSkinnedPainter::PaintButtonFace(CCanvas* canvas, Rect& r, const ButtonFace& face) const
{
    // A toggled-on button is passed as value alone: down and value both true arrive as pressed
    // false, value true.
    const CSkinWindowImage* image =
        m_buttonSkin ? m_buttonSkin->SelectImage(face.enabled, face.down && !face.value, face.hot, face.value,
                                                 face.focused)
                     : nullptr;
    if (!image)
        return CPlainPainter::PaintButtonFace(canvas, r, face);
    image->Paint(canvas, r, true);
    // The inset is taken from r as the image's Paint leaves it; a rectangle of 0,0,80,24 becomes
    // 2,2,78,22.
    r = Rect{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
    // A skin with a focus image shows the focus itself.
    const bool focusMark = !m_buttonSkin->m_pictureFocus && image != m_buttonSkin->m_pictureFocusDown;
    // The inside must not be filled, since that would cover the image just painted. The focus mark
    // is dropped whenever the skin has m_pictureFocus, even if another image was chosen now;
    // m_pictureFocusDown drops it only while it is the image shown.
    return ButtonFacePaint{r, false, focusMark};
}

void CSkinnedPainter::PaintProgressFill(CCanvas* canvas, const Rect& bar, uint32_t color) const
{
    const CSkinWindowImage* image = m_progressSkin ? m_progressSkin->m_bar : nullptr;
    if (!image) {
        CPlainPainter::PaintProgressFill(canvas, bar, color);
        return;
    }
    // Paint gets a copy because bar is const; the colour plays no part once the skin has a bar
    // image.
    Rect filled = bar;
    image->Paint(canvas, filled, true);
}

// Any kind of skin takes over the border here. Only the control's style is handed on, not its line
// colour.
void CSkinnedPainter::PaintControlBorder(CCanvas* canvas, Rect& r, const ControlBorder& border) const
{
    if (!m_skin) {
        CPlainPainter::PaintControlBorder(canvas, r, border);
        return;
    }
    m_skin->PaintBorder(canvas, r, border.style);
}

void CSkinnedPainter::PaintControlBackground(CCanvas* canvas, const Rect& window, const ControlBackground& back) const
{
    if (!m_skin)
        return;
    // Tiles win over the centre picture and ignore back.centre, which is only asked for further
    // down.
    if (CInUsePic* surface = m_skin->GetTiledBackground()) {
        DrawPicture(surface, canvas, window, back.scrollX, back.scrollY, false, PICTURE_SRCCOPY, kNoTransparentColor,
                    0);
        return;
    }
    CInUsePic* centre = m_skin->m_frame.m_centre;
    if (!back.centre || !centre)
        return;
    const int32_t pw = SkinPictureWidth(centre);
    const int32_t ph = SkinPictureHeight(centre);
    const int32_t rw = window.right - window.left;
    const int32_t rh = window.bottom - window.top;
    Rect place = window;
    // Each axis is centred on its own, and only where the window is larger than the picture. A
    // 50-wide picture in a 200-wide window starting at 10 gets left 10 + 75 = 85 and right 135; in
    // a 40-wide window the rectangle keeps the window's 40.
    if (rw > pw) {
        place.left += (rw - pw) / 2;
        place.right = place.left + pw;
    }
    if (rh > ph) {
        place.top += (rh - ph) / 2;
        place.bottom = place.top + ph;
    }
    DrawPicture(centre, canvas, place, back.scrollX, back.scrollY, false, PICTURE_SRCCOPY, kNoTransparentColor, 0);
}

// The Rect carries four separate thicknesses, not coordinates, so right minus left means nothing
// here.
Rect CSkinnedPainter::GetBorderWidths() const
{
    if (!m_skin)
        return Rect{0, 0, 0, 0};
    return Rect{m_skin->GetLeftBorderWidth(), m_skin->GetTopBorderHeight(), m_skin->GetRightBorderWidth(),
                m_skin->GetBottomBorderHeight()};
}

bool CSkinnedPainter::GetArrowSize(bool second, int32_t& width, int32_t& height) const
{
    const CInUsePic* normal = m_scrollSkin ? (second ? m_scrollSkin->m_endArrow : m_scrollSkin->m_startArrow).m_normal
                                           : nullptr;
    // On false, width and height are left untouched, so the caller must not read them without
    // checking the result.
    if (!normal)
        return false;
    width = static_cast<int32_t>(normal->GetWidth());
    height = static_cast<int32_t>(normal->GetHeight());
    return true;
}

// Unlike PaintControlBorder, this follows the skin's own border style rather than one the control
// asks for. The inset is worked out here for the line border only.
void CSkinnedPainter::PaintBorder(CCanvas* canvas, Rect& r) const
{
    if (!m_skin || !canvas)
        return;
    switch (m_skin->m_borderStyle) {
    case 1:
        canvas->DrawSolidBorder(r, m_skin->m_lineColor);
        r = Rect{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
        return;
    case 2:
        canvas->DrawBorder(r, kEdgeSunken, kBorderRectMiddleAdjust);
        return;
    case 3:
        canvas->DrawBorder(r, kEdgeRaised, kBorderRectMiddleAdjust);
        return;
    case 4: {
        // The frame is painted on a copy, so the caller's r stays as it was for this style.
        Rect frame = r;
        m_skin->m_frame.Paint(canvas, frame, false);
        return;
    }
    default:
        return;
    }
}

CInUsePic* CSkinnedPainter::SelectArrowImage(bool second, bool active, bool pressed, bool hot) const
{
    if (!m_scrollSkin)
        return nullptr;
    // The order here is active, pressed, hot, while CheckImage passes enabled, hot, pressed; all
    // are bools, so a swap would compile unnoticed.
    return (second ? m_scrollSkin->m_endArrow : m_scrollSkin->m_startArrow).SelectImage(active, pressed, hot);
}

// Tiles come before the centre colour, and the phase matters only to the tiles. False means
// nothing was drawn and the track is left to the caller.
bool CSkinnedPainter::PaintTrack(CCanvas* canvas, const Rect& part, int32_t phaseX, int32_t phaseY) const
{
    if (!m_skin)
        return false;
    if (CInUsePic* tiles = m_skin->m_frame.GetTiledCentre()) {
        DrawPicture(tiles, canvas, part, phaseX, phaseY, false, PICTURE_SRCCOPY, kNoTransparentColor, 1);
        return true;
    }
    if (!m_skin->m_frame.HasCentreColor())
        return false;
    canvas->FillRect(part, m_skin->m_frame.m_centreColor);
    return true;
}

CInUsePic* CSkinnedPainter::GetTrackPicture() const
{
    return m_scrollSkin ? m_scrollSkin->m_track : nullptr;
}

bool CSkinnedPainter::PaintThumb(CCanvas* canvas, const Rect& thumb, bool enabled, bool pressed, bool hot) const
{
    // Also false when PaintPart itself answers false, not only without a scroll-bar skin.
    return m_scrollSkin && m_scrollSkin->PaintPart(canvas, thumb, enabled, pressed, hot);
}

Java::Point CSkinnedPainter::PaintGroupFrame(CCanvas* canvas, const Rect& r, const GroupFrame& frame) const
{
    if (!m_groupSkin)
        return CPlainPainter::PaintGroupFrame(canvas, r, frame);
    if (m_groupSkin->m_hasBorder) {
        // The border works on a copy because the caption below is placed against the full
        // rectangle r.
        Rect border = r;
        m_groupSkin->PaintBorder(canvas, border, frame.borderStyle);
    }
    if (frame.captionWidth <= 0)
        return kPlainGroupCaption;
    // A dialog's box keeps its caption at the plain place, in no box of its own.
    const CSkinControl* box = frame.dialogItem ? nullptr : m_groupSkin->m_captionSkin;
    // Style 0 stands for both no box and a box without a border. Either way the switch ends in its
    // default case, so such a box's centre colour and picture are not painted.
    const uint8_t boxStyle = box ? box->m_borderStyle : 0;
    int32_t width = frame.captionWidth;
    int32_t height = frame.captionHeight;
    int32_t textX = 0;
    int32_t textY = 0;
    if (boxStyle != 0) {
        // The box grows around the text by its borders and a margin on both sides. With 2-pixel
        // borders a 60 by 14 caption needs 70 by 24, and its text starts 2 + 3 = 5 pixels in.
        width += box->GetLeftBorderWidth() + box->GetRightBorderWidth() + 2 * kCaptionBoxMargin;
        height += box->GetTopBorderHeight() + box->GetBottomBorderHeight() + 2 * kCaptionBoxMargin;
        textX = box->GetLeftBorderWidth() + kCaptionBoxMargin;
        textY = box->GetTopBorderHeight() + kCaptionBoxMargin;
    }
    const int32_t offsetX = frame.dialogItem ? kDialogCaptionX : m_groupSkin->m_captionLeft;
    const int32_t offsetY = frame.dialogItem ? 0 : m_groupSkin->m_captionTop;
    const uint16_t alignment = frame.dialogItem ? 0 : m_groupSkin->m_captionAlignment;
    Rect placed = PlaceGroupCaption(r, width, height, offsetX, offsetY, alignment);
    // Must be computed before the switch, which shrinks placed to the box's inside; textX and
    // textY already include the border. The result is relative to r: r.left 20, placed.left 30 and
    // textX 5 give 15.
    const Java::Point text{placed.left - r.left + textX, placed.top - r.top + textY};
    switch (boxStyle) {
    case 1:
        canvas->DrawSolidBorder(placed, box->m_lineColor);
        placed = Rect{placed.left + 1, placed.top + 1, placed.right - 1, placed.bottom - 1};
        break;
    case 2:
    case 3:
        canvas->DrawBorder(placed, boxStyle == 2 ? kEdgeSunken : kEdgeRaised, kBorderRectMiddleAdjust);
        placed = Rect{placed.left + 2, placed.top + 2, placed.right - 2, placed.bottom - 2};
        break;
    case 4:
        box->m_frame.Paint(canvas, placed, false);
        break;
    default:
        return text;
    }
    // The colour goes down first, inside the border, so that the centre picture lies on top of it.
    if (box->m_frame.m_centreColor != kSkinNoColor)
        canvas->FillRect(placed, box->m_frame.m_centreColor);
    if (CInUsePic* centre = box->m_frame.m_centre) {
        const int32_t w = SkinPictureWidth(centre);
        const int32_t h = SkinPictureHeight(centre);
        // The picture keeps its full size even in a smaller box: 50 wide in 40 gives an offset of
        // -5, so it reaches past both sides, unlike in PaintControlBackground.
        const int32_t x = placed.left + (placed.right - placed.left - w) / 2;
        const int32_t y = placed.top + (placed.bottom - placed.top - h) / 2;
        DrawPicture(centre, canvas, Rect{x, y, x + w, y + h}, 0, 0, false, PICTURE_SRCCOPY, kNoTransparentColor, 0);
    }
    return text;
}

void CSkinnedPainter::PaintDropButton(CCanvas* canvas, const Rect& window, const Rect& button,
                                      const DropButtonState& state) const
{
    if (!m_comboSkin) {
        CPlainPainter::PaintDropButton(canvas, window, button, state);
        return;
    }
    // The skin gets the whole window and not the button rectangle, which serves the plain look
    // only.
    m_comboSkin->PaintDropButton(canvas, window, state.enabled, state.dropped, state.hot);
}

void CSkinnedPainter::PaintBrowseButtons(CCanvas* canvas, const Rect& r, const BrowseButtonsState& state) const
{
    if (!m_browseSkin) {
        CPlainPainter::PaintBrowseButtons(canvas, r, state);
        return;
    }
    // The back and fore colours in the state are used by the plain fallback only.
    m_browseSkin->Paint(canvas, r, state.enabled, state.pressed, state.active);
}

void CSkinnedPainter::PaintDockGrip(CCanvas* canvas, const DockGrip& grip) const
{
    // The grip's direction chooses the image, and a missing one falls back for that direction
    // alone. The number of grip lines has no effect on an image.
    const CSkinWindowImage* image = !m_dockSkin ? nullptr : grip.horizontal ? m_dockSkin->m_frame3 : m_dockSkin->m_frame1;
    if (!image) {
        CPlainPainter::PaintDockGrip(canvas, grip);
        return;
    }
    Rect r = grip.band;
    image->Paint(canvas, r, true);
}

void CSkinnedPainter::PaintDockResizeBar(CCanvas* canvas, const DockResizeBar& bar) const
{
    // Chosen apart from the grip's images, so a dock skin may supply one and leave the other
    // plain.
    const CSkinWindowImage* image = !m_dockSkin ? nullptr : bar.right ? m_dockSkin->m_frame4 : m_dockSkin->m_frame2;
    if (!image) {
        CPlainPainter::PaintDockResizeBar(canvas, bar);
        return;
    }
    Rect r = bar.bar;
    image->Paint(canvas, r, true);
}
