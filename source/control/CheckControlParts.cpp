/*
 * Works out the height of a check control and paints its caption with the focus mark. The height
 * is the largest of the font's, a fixed least one and the mark's. The caption's final rectangle is
 * also the base of the focus mark.
 */
#include "CheckControlParts.h"

#include "cfont/CFont.h"
#include "painter/CControlPainter.h"
#include "painter/ControlPainterChoice.h"

namespace {

constexpr int32_t kLeastHeight = 17;

} // namespace

int32_t CheckControlHeight(CFont* font, const CSkinControl* skin)
{
    int32_t height = 0;
    if (font) {
        font->LoadMetrics();
        height = font->GetHeight();
    }
    if (height < kLeastHeight)
        height = kLeastHeight;
    const int32_t mark = CControlPainterChoice(skin, false)->GetCheckControlHeight();
    return height < mark ? mark : height;
}

void PaintCheckCaption(const CControlPainter& painter, CCanvas* canvas, Rect text, const Rect& window,
                       int32_t captionHeight, const ItemText& caption, bool focused)
{
    const int32_t clientHeight = window.bottom - window.top;
    // A caption as tall as the window or taller keeps the top and bottom the caller gave.
    if (clientHeight > captionHeight) {
        text.top = window.top + (clientHeight - captionHeight) / 2;
        text.bottom = text.top + captionHeight;
    }
    painter.PaintItemText(canvas, text, caption);
    if (!focused)
        return;
    Rect focus = text;
    // Each of these sides moves out by 1 if that stays inside the window.
    if (focus.left - 1 >= window.left)
        --focus.left;
    if (focus.top - 1 >= window.top)
        --focus.top;
    if (focus.bottom + 1 <= window.bottom)
        ++focus.bottom;
    painter.PaintFocusMark(canvas, focus);
}
