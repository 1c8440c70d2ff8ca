// The masked picture button's painting: the shown picture, else the skin's image for the state, else the
// plain push-button face; then the caption placed in its box by one of nine alignments.
#include "control/CVornMask.h"

#include "ControlText.h"
#include "cfont/CFont.h"
#include "guiObjects/CCanvas.h"
#include "painter/ControlPainterChoice.h"
#include "skins/CSkinWindowImage.h"

namespace {

// Compared with the mode handed to Paint: it keeps the focus and default frame off the face and is
// passed on to the choice of painter.
constexpr int32_t kPrintMode = 2;
constexpr uint32_t kDtWordBreak = 0x10;
constexpr uint32_t kButtonFace = 0x8000000F;

} // namespace

void CVornMask::Paint(CCanvas* canvas, const Rect& window, const Rect& clip, int32_t mode)
{
    if (!canvas)
        return;
    CInUsePic* shown = GetCurrentPicture();
    // A current picture ends the painting here, so the PaintCaption call at the bottom is not
    // reached.
    if (shown) {
        CPicture::Paint(canvas, window, clip, mode);
        return;
    }
    // Cleared before PaintCaption runs, since its plain test reads this field and a stale picture
    // would change the text colour and drop the focus mark.
    m_pShownPicture = nullptr;
    Rect r = window;
    if (auto* image = static_cast<CSkinWindowImage*>(GetSkinImage())) {
        image->Paint(canvas, r, true);
    } else {
        const bool printing = mode == kPrintMode;
        const ButtonFace look{.down = IsDown(),
                              .value = m_value,
                              .enabled = IsEnabledUpToForm(),
                              .focused = m_hasFocus,
                              .framed = !printing && (m_hasFocus || (m_default && m_shownAsDefault))};
        const ButtonFacePaint face = CControlPainterChoice(nullptr, printing)->PaintButtonFace(canvas, r, look);
        // The fill has to come before r is narrowed to the face's content, which then becomes the
        // caption's frame of reference.
        if (face.fillInside)
            canvas->FillRect(r, kButtonFace);
        r = face.content;
    }
    PaintCaption(canvas, r, mode);
}

void CVornMask::PaintCaption(CCanvas* canvas, const Rect& window, int32_t mode)
{
    (void)mode;
    const char* caption = GetCaption();
    if (!caption || !*caption)
        return;
    // True only when the push-button face was drawn; it selects the RGB fore colour and allows the
    // focus mark.
    const bool plain = !m_pShownPicture && !GetSkinImage();
    uint32_t color = 0;
    // A disabled colour of 0 counts as unset, so the normal fore colour is used even when
    // disabled.
    if (!IsEnabledUpToForm() && m_disabledForeColor != 0)
        color = m_disabledForeColor;
    else
        color = plain ? GetForeColorRGB() : GetForeColorIndex();

    Rect box{window.left + m_captionLeft, window.top + m_captionTop, 0, 0};
    if (m_scrollBarSetting != 0) {
        box.left -= GetScrollOffset(0);
        box.top -= GetScrollOffset(1);
    }
    // Without a positive width or height the box runs to the window's edge, which scrolling does
    // not move.
    box.right = m_captionWidth > 0 ? box.left + m_captionWidth : window.right;
    box.bottom = m_captionHeight > 0 ? box.top + m_captionHeight : window.bottom;
    int32_t w = box.right - box.left;
    int32_t h = box.bottom - box.top;
    // w and h go in as the box size and are used afterwards as the size of the wrapped text.
    MeasureControlText(this, caption, kDtWordBreak, w, h);
    const int32_t textRight = box.left + w;
    int32_t textBottom = box.top + h;
    if (m_captionHeight > 0 && textBottom > box.bottom)
        textBottom = box.bottom;

    const uint8_t a = m_alignment;
    // Values 0-2 stay left, 3-5 go right and 6-8 are centred. With a box from 10 to 110 and text
    // 40 wide, 3 moves left to 70, while 6 gives 40 to 80.
    if (a >= 3 && a <= 5) {
        if (textRight < box.right)
            box.left += box.right - textRight;
    } else if (a >= 6 && a <= 8) {
        if (textRight < box.right) {
            box.left += (box.right - textRight) / 2;
            box.right = box.left + w;
        }
    } else if (textRight < box.right) {
        box.right = textRight;
    }
    // Within each group of three the order is top, middle, bottom; values above 8 fall through to
    // top left.
    if (a == 1 || a == 4 || a == 7) {
        if (textBottom < box.bottom) {
            box.top += (box.bottom - textBottom) / 2;
            box.bottom = box.top + h;
        }
    } else if (a == 2 || a == 5 || a == 8) {
        if (textBottom < box.bottom)
            box.top += box.bottom - textBottom;
    } else {
        box.bottom = textBottom;
    }
    PlainPainter().PaintItemText(canvas, box, ItemText{caption, GetFont(), color, kDtWordBreak});

    if (!plain || !m_hasFocus)
        return;
    // The mark lies one pixel outside the text box, and a second one at the right and bottom while
    // the window has room.
    Rect focus{box.left - 1, box.top - 1, box.right + 1, box.bottom + 1};
    if (focus.right < window.right)
        ++focus.right;
    if (focus.bottom < window.bottom)
        ++focus.bottom;
    PlainPainter().PaintFocusMark(canvas, focus);
}
