// The combo box's border and drop button around its field, and the current item in a field of its own.
#include "combo/CComboBox.h"

#include "general/SystemValues.h"
#include "list/CListBox.h"
#include "painter/ControlPainterChoice.h"
#include "guiObjects/CCanvas.h"

namespace {

// These are system colour numbers marked with a flag, not RGB values, so the selection follows the
// user's colour scheme.
constexpr uint32_t kHighlight = kSystemColorFlag | 13;
constexpr uint32_t kHighlightText = kSystemColorFlag | 14;
constexpr uint32_t kItemTextFlags = 0x860;  // single line, expand tabs, no prefix
constexpr int32_t kPrintMode = 2;

} // namespace

// The simple style draws no frame here, and a combo box without a button leaves the frame to the
// base class.
void CComboBox::PaintNonClient(CCanvas* canvas, const Rect& window)
{
    if (!canvas || m_style == COMBO_SIMPLE)
        return;
    if (m_style == COMBO_SPIN || !HasDropButton()) {
        CControl::PaintNonClient(canvas, window);
        return;
    }
    const DropButtonState state{IsEnabledUpToForm(), m_dropped != 0, m_hotButton != 0};
    if (CSkinControl* skin = GetSkin(); skin && !m_ignoreSkin) {
        // With a skin the frame goes first and the button over it; the painter gets the whole
        // window as the button's rectangle.
        CControl::PaintNonClient(canvas, window);
        CControlPainterChoice(skin, false)->PaintDropButton(canvas, window, window, state);
        return;
    }
    const int32_t inset = m_borderStyle >= 2 ? 2 : (m_borderStyle == 1 ? 1 : 0);
    const int32_t right = window.right - inset;
    // The button reaches one pixel into the border on three sides, and the base class paints after
    // it. For a 100 by 20 window with border style 2 and a button 17 wide, the inset is 2 and the
    // button spans 81 to 99 across and 1 to 19 down.
    const Rect button{right - DropButtonWidth(), window.top + inset - 1, right + 1, window.bottom - inset + 1};
    CControlPainterChoice(nullptr, false)->PaintDropButton(canvas, window, button, state);
    CControl::PaintNonClient(canvas, window);
}

void CComboBox::PaintBorder(CCanvas* canvas, Rect& rect, bool draw, Java::Shape* region)
{
    if (m_style == COMBO_SIMPLE) {
        CControl::PaintBorder(canvas, rect, draw, region);
        return;
    }
    // On paper a sunken or raised border is drawn as a line.
    const uint8_t border = m_borderStyle;
    if (m_borderStyle >= 2)
        m_borderStyle = 1;
    if (draw)
        PaintNonClient(canvas, rect);
    // The real style must be back before the base class works on the rectangle. It gets false for
    // drawing because the border has been drawn above if it was wanted.
    m_borderStyle = border;
    CControl::PaintBorder(canvas, rect, false, region);
}

void CComboBox::Paint(CCanvas* canvas, const Rect& window, const Rect& clip, int32_t mode)
{
    (void)clip;
    if (!canvas || (m_style != COMBO_DROP_LIST && m_style != COMBO_SPIN))
        return;
    const Rect inner{window.left + 1, window.top + 1, window.right - 1, window.bottom - 1};
    uint32_t color = GetForeColorRGB();
    // The highlight marks a focused field with its list closed, and never appears in print. It is
    // filled before the text is fetched, so a field with no current item still shows the focus.
    if (m_hasFocus && !m_dropped && mode != kPrintMode) {
        canvas->FillRect(inner, kHighlight);
        color = kHighlightText;
    }
    std::string text;
    if (!GetSelectedItemText(text))
        return;
    const CControlPainterChoice painter(GetSkin(), mode == kPrintMode);
    painter->PaintItemText(canvas, inner, ItemText{text.c_str(), GetFont(), color, kItemTextFlags});
}
