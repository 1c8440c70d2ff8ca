// The tip of an item cut off at the list's right edge: resting on it shows its whole text in a bubble over
// the line, in the colours the line is painted in.
#include "list/CListBox.h"

#include "applic/CApplication.h"
#include "cfont/CFont.h"
#include "general/Rect.h"
#include "general/SystemValues.h"
#include "guiObjects/ScreenServices.h"

namespace {

constexpr uint32_t kColorHighlight = kSystemColorFlag | 13;
constexpr uint32_t kColorHighlightText = kSystemColorFlag | 14;

// The list's bubble help, or that of its nearest ancestor the server knows, takes the place of the tip.
bool hasOwnBubbleHelp(CWindow* list)
{
    // The list's own text is asked for first. Ancestors with object id 0 are passed over, and the
    // first one with another id decides: its text suppresses the tip, an empty one allows it.
    for (CWindow* window = list; window; window = window->GetParent()) {
        if (window != list && window->GetObjectId() == 0)
            continue;
        const char* text = window->GetBubbleHelp();
        if (text && *text)
            return true;
        if (window != list)
            return false;
    }
    return false;
}

} // namespace

// Walks the lines as PaintLines does and returns the item under y if it is cut off at the right,
// else 0, which is no item's index.
int32_t CListBox::TipItemAt(int32_t y)
{
    const int32_t h = GetItemHeight();
    if (h <= 0 || y < 0 || y >= GetClientHeight())
        return 0;
    int32_t top = 0;
    for (int32_t i = m_topIndex; i >= 1 && i <= m_logicalListCount && top < GetClientHeight(); ++i) {
        const ListItem* item = ItemAt(i);
        if (item && !item->visible)
            continue;
        if (y < top + h)
            return item && GetItemWidth(i) - BarPos(0) > GetClientWidth() ? i : 0;
        top += h;
    }
    return 0;
}

void CListBox::UpdateItemTip(int32_t x, int32_t y)
{
    (void)x;
    if (!m_pApplication || m_pApplication->IsInContextHelp() || hasOwnBubbleHelp(this))
        return;
    const int32_t item = TipItemAt(y);
    // Moving within one item leaves its bubble alone; only a change of item shows or removes one.
    if (item == m_tipItem)
        return;
    m_tipItem = item;
    if (item == 0) {
        m_pApplication->UpdateBubbleHelp(nullptr);
        return;
    }
    const int32_t h = GetItemHeight();
    CFont* font = GetFont();
    const int32_t fontHeight = font ? font->GetHeight() : h;
    const int32_t textOffset = h > fontHeight ? (h - fontHeight) / 2 : 0;
    int32_t line = 0;
    // Adds up the lines above the item by the rule of TipItemAt: hidden items take no room, lines
    // not held do.
    for (int32_t i = m_topIndex; i < item; ++i) {
        const ListItem* shown = HeldItem(i);
        if (!shown || shown->visible)
            line += h;
    }
    const int32_t textX = GetItemIndent(item);
    // Starts 2 left of and 1 above the text, so that the bubble's text can cover the painted one.
    Java::Point origin{textX - BarPos(0) - 2, line + textOffset - 1};
    ClientToScreen(origin);
    // Width less indent is the text alone: 220 less 40 gives 180, and 184 with 2 on each side.
    const Rect screen{origin.x, origin.y, origin.x + GetItemWidth(item) - textX + 4, origin.y + fontHeight + 2};

    const ListItem* record = HeldItem(item);
    const bool selected = IsItemSelected(item);
    uint32_t back = ResolveColor(GetBackColor());
    uint32_t text = GetForeColorRGB();
    if (record && record->backColor != LIST_ITEM_NO_COLOR)
        back = ResolveColor(record->backColor);
    if (record && !record->enabled)
        text = GetDisabledTextColor();
    else if (record && record->foreColor != LIST_ITEM_NO_COLOR)
        text = ResolveColor(record->foreColor);
    // Selection comes last because it replaces both colours, even those of a disabled item.
    if (selected) {
        back = ResolveColor(kColorHighlight);
        text = ResolveColor(kColorHighlightText);
    }
    m_pApplication->ShowBubble(this, GetItemText(item).c_str(), font, screen, back, text);
}
