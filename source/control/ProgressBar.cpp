// The progress bar: its percentage property and its bar with the percentage drawn across it.
#include "control/CProgressBar.h"

#include <cstdio>

#include "ControlText.h"
#include "applic/PropertyTable.h"
#include "general/SystemValues.h"
#include "general/protocol/Properties.h"
#include "guiObjects/CCanvas.h"
#include "painter/ControlPainterChoice.h"

namespace {

constexpr uint32_t kDtSingleLine = 0x20;
constexpr uint32_t kDtNoPrefix = 0x800;

} // namespace

uint32_t CProgressBar::SetProperty(uint32_t property, DskParam* value)
{
    using Row = PropertyRow<CProgressBar>;
    static constexpr Row kRows[] = {
        {.number = LabelProperty::Percent, .kind = PropertyKind::Integer, .setNumber = &CProgressBar::SetPercent},
    };
    // The percentage is the one property handled here; the rest belong to the label.
    if (const Row* row = FindPropertyRow(kRows, property))
        return ApplyPropertyRow(*this, *row, value);
    return CLabel::SetProperty(property, value);
}

// The value is kept in 16 bits and shown with an immediate redraw instead of waiting for the next
// paint.
void CProgressBar::SetPercent(int32_t percent)
{
    m_percent = static_cast<uint16_t>(percent);
    RedrawNow();
}

// The label paints first, as the bar and the percentage have to lie on top of it. The text is then
// drawn twice, in the fore colour and again in the back colour where the bar covers it.
void CProgressBar::Paint(CCanvas* canvas, const Rect& window, const Rect& clip, int32_t mode)
{
    const uint32_t back = ResolveColor(GetBackColor());
    const uint32_t fore = GetForeColorRGB();
    CLabel::Paint(canvas, window, clip, mode);

    const int32_t width = window.right - window.left;
    const int32_t height = window.bottom - window.top;
    // Multiplying before dividing keeps the integer result exact enough: 25 percent of a 200 wide
    // client gives 50, where 25 / 100 first would give 0.
    const Rect bar{window.left, window.top, window.left + static_cast<int32_t>(m_percent) * GetClientWidth() / 100,
                   window.bottom};
    // The bar keeps its skin's look on paper too.
    const CControlPainterChoice painter(GetSkin(), false);
    if (bar.right > bar.left)
        painter->PaintProgressFill(canvas, bar, fore);

    char text[16];
    std::snprintf(text, sizeof text, "%u%%", static_cast<unsigned>(m_percent));
    // Of the label's own flags only the no-prefix bit is taken over, and the text stays on a
    // single line.
    const uint32_t flags = kDtSingleLine | (GetTextFlags() & kDtNoPrefix);
    int32_t textWidth = width;
    int32_t textHeight = height;
    MeasureControlText(this, text, flags, textWidth, textHeight);
    Rect r = window;
    // Text narrower than the window is centred, so 30 in 200 starts 85 from the left. Wider text
    // starts at the window's edge.
    if (textWidth < width)
        r.left += (width - textWidth) / 2;
    if (textHeight < height)
        r.top += (height - textHeight) / 2;
    r.right = r.left + textWidth;
    r.bottom = r.top + textHeight;
    painter->PaintItemText(canvas, r, ItemText{text, GetFont(), fore, flags});
    // A bar that ends before the text leaves nothing to recolour.
    if (bar.right <= r.left)
        return;
    // The part over the bar again in the back colour, so that it reads across the bar's edge.
    Rect over{r.left, r.top, bar.right < r.right ? bar.right : r.right, r.bottom};
    // The earlier clip is saved here and put back at the end, so later drawing is not confined to
    // the bar.
    Java::Shape* previous = canvas->GetClip();
    canvas->SetClipRect(over);
    painter->PaintItemText(canvas, r, ItemText{text, GetFont(), back, flags});
    canvas->SetClipArea(previous);
}
