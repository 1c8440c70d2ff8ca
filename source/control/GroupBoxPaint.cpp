// The group box's painting: its frame and caption box through the painter, then the caption. A sheet
// inside a folder is painted by the folder.
#include "control/CGroupBox.h"

#include "ControlText.h"
#include "cfont/CFont.h"
#include "painter/ControlPainterChoice.h"

namespace {

constexpr int32_t kPrintMode = 2;
constexpr uint32_t kDtWordBreak = 0x10;

} // namespace

void CGroupBox::Paint(CCanvas* canvas, const Rect& window, const Rect& clip, int32_t mode)
{
    (void)clip;
    if (IsSheetOfFolder())
        return;
    const char* caption = GetCaption();
    const bool captioned = caption && *caption;
    if (!captioned && m_borderStyle == 0)
        return;
    GroupFrame frame{.borderStyle = m_borderStyle, .singleColor = m_borderColorSingle,
                     .dialogItem = m_dialogItemId != 0};
    CFont* font = GetFont();
    if (captioned) {
        int32_t width = window.right - window.left;
        int32_t height = window.bottom - window.top;
        MeasureControlText(this, caption, kDtWordBreak, width, height);
        frame.captionWidth = width;
        frame.captionHeight = height;
        if (font) {
            font->LoadMetrics();
            frame.fontHeight = font->GetHeight();
        }
    }
    // Only a group box takes its skin's frame and caption box; a sheet out of a folder keeps the lines.
    const CControlPainterChoice painter(m_isSheet ? nullptr : GetSkin(), mode == kPrintMode);
    const Java::Point at = painter->PaintGroupFrame(canvas, window, frame);
    if (!captioned)
        return;
    const Rect text{window.left + at.x, window.top + at.y, window.right, window.bottom};
    painter->PaintItemText(canvas, text, ItemText{caption, font, GetForeColorRGB(), kDtWordBreak});
}
