// The check box's painting: the mark at its side, the caption beside it, the focus mark round the caption.
#include "control/CCheckBox.h"

#include "CheckControlParts.h"
#include "ControlText.h"
#include "painter/ControlPainterChoice.h"

namespace {

constexpr int32_t kCaptionGap = 3;
constexpr int32_t kUnlimited = 32767;
constexpr int32_t kPrintMode = 2;
constexpr uint32_t kDtSingleLine = 0x20;
constexpr uint32_t kDtNoClip = 0x100;

} // namespace

void CCheckBox::Paint(CCanvas* canvas, const Rect& window, const Rect& clip, int32_t mode)
{
    (void)clip;
    const bool printing = mode == kPrintMode;
    const CControlPainterChoice painter(GetSkin(), printing);
    const CheckState state{.on = m_value, .enabled = IsEnabledUpToForm(), .hot = m_hot, .pressed = m_buttonPressed};
    int32_t glyphWidth = 0;
    int32_t glyphHeight = 0;
    painter->GetCheckMarkSize(state, glyphWidth, glyphHeight);
    const char* caption = GetCaption();
    int32_t captionWidth = kUnlimited;
    int32_t captionHeight = window.bottom - window.top;
    // A null caption is measured as an empty text; the method leaves for it further down, after
    // the mark is painted.
    MeasureControlText(this, caption ? caption : "", kDtSingleLine, captionWidth, captionHeight);
    captionWidth += 2;

    const int32_t clientHeight = window.bottom - window.top;
    // A mark on the left gets a box one wider than the glyph, so with the gap of 3 the caption
    // starts at glyphWidth + 4.
    Rect box = m_alignment == 1 ? Rect{window.right - glyphWidth, window.top, window.right, window.bottom}
                                : Rect{window.left, window.top, window.left + glyphWidth + 1, window.bottom};
    if (clientHeight > glyphHeight) {
        box.top = window.top + (clientHeight - glyphHeight) / 2;
        box.bottom = box.top + glyphHeight + 1;
    }
    Rect glyph{box.left, box.top, box.left + glyphWidth, box.top + glyphHeight};
    if (clientHeight < glyphHeight) {
        // For a mark taller than the window the difference is negative and the mark sticks out at
        // both ends: 10 - 13 halves to -1, so 1 above and 2 below.
        glyph.top = window.top + (clientHeight - glyphHeight) / 2;
        glyph.bottom = glyph.top + glyphHeight;
    }
    painter->PaintCheckMark(canvas, glyph, state);

    if (!caption || !*caption)
        return;
    Rect text = window;
    uint32_t flags = kDtSingleLine;
    if (m_alignment == 1) {
        text.right = box.left - kCaptionGap;
        // The caption ends at the gap before the mark and is cut at the window's left edge when it
        // is too long.
        text.left = text.right - captionWidth < window.left ? window.left : text.right - captionWidth;
    } else {
        text.left = window.left + (box.right - box.left) + kCaptionGap;
        const int32_t limit = window.right;
        // Printing gives the caption all the room up to the right edge. On the screen it gets its
        // measured width, which also keeps the focus mark close round it.
        text.right = printing || text.left + captionWidth > limit ? limit : text.left + captionWidth;
        if (captionWidth < window.right - text.left && captionHeight < clientHeight)
            flags |= kDtNoClip;
    }
    PaintCheckCaption(*painter, canvas, text, window, captionHeight,
                      ItemText{caption, GetFont(), GetForeColorRGB(), flags}, m_hasFocus);
}
