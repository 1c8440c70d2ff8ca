// The option button's painting: the round mark at its side, the caption beside it, the focus mark round
// the caption.
#include "control/COption.h"

#include "CheckControlParts.h"
#include "ControlText.h"
#include "painter/ControlPainterChoice.h"

namespace {

constexpr int32_t kCaptionGap = 3;
constexpr int32_t kUnlimited = 32767;
constexpr int32_t kPrintMode = 2;
// These two carry the values of the Win32 DrawText flags DT_SINGLELINE and DT_NOCLIP.
constexpr uint32_t kDtSingleLine = 0x20;
constexpr uint32_t kDtNoClip = 0x100;

} // namespace

void COption::Paint(CCanvas* canvas, const Rect& window, const Rect& clip, int32_t mode)
{
    (void)clip;
    const bool printing = mode == kPrintMode;
    const CControlPainterChoice painter(GetSkin(), printing);
    const CheckState state{.on = m_value, .option = true, .enabled = IsEnabledUpToForm(), .hot = m_hover,
                           .pressed = m_buttonPressed};
    int32_t glyphWidth = 0;
    int32_t glyphHeight = 0;
    painter->GetCheckMarkSize(state, glyphWidth, glyphHeight);
    const char* caption = GetCaption();
    int32_t captionWidth = kUnlimited;
    int32_t captionHeight = kUnlimited;
    MeasureControlText(this, caption ? caption : "", kDtSingleLine, captionWidth, captionHeight);
    captionWidth += 2;

    const int32_t clientHeight = window.bottom - window.top;
    const bool onLeft = m_alignment == 0;
    // With window.left 0 and a mark 13 wide, the box ends at 14 and the caption starts at 17. On
    // the right side the box has no extra unit, so the caption ends 3 before the mark.
    Rect box = onLeft ? Rect{window.left, window.top, window.left + glyphWidth + 1, window.bottom}
                      : Rect{window.right - glyphWidth, window.top, window.right, window.bottom};
    Rect glyph{box.left, window.top, box.left + glyphWidth, window.top + glyphHeight};
    // Centred in height, above the top when the button is lower than its mark.
    if (clientHeight != glyphHeight) {
        // A height of 20 and a mark of 13 put the top 3 down; a height of 10 and a mark of 14 put
        // it 2 above the window.
        glyph.top = window.top + (clientHeight - glyphHeight) / 2;
        glyph.bottom = glyph.top + glyphHeight;
    }
    painter->PaintCheckMark(canvas, glyph, state);

    // Without a caption the painting ends here, so no focus mark is drawn either, even when the
    // button has the focus.
    if (!caption || !*caption)
        return;
    Rect text = window;
    uint32_t flags = kDtSingleLine;
    if (onLeft) {
        text.left = box.right + kCaptionGap;
        // Only a caption that fits in both directions gets a rectangle of its own width and goes
        // unclipped. Otherwise the rectangle runs to the window's right edge and clipping stays
        // on.
        if (text.left + captionWidth <= window.right && captionHeight <= clientHeight) {
            text.right = text.left + captionWidth;
            flags |= kDtNoClip;
        }
    } else {
        text.right = box.left - kCaptionGap;
        // A caption too wide for the space starts at the window's left edge, so its rectangle
        // never reaches outside the window.
        text.left = text.right - captionWidth < window.left ? window.left : text.right - captionWidth;
    }
    PaintCheckCaption(*painter, canvas, text, window, captionHeight,
                      ItemText{caption, GetFont(), GetForeColorRGB(), flags}, m_hasFocus);
}
