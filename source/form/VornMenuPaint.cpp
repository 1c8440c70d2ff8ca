// Painting a popup menu: its entries one under another with the check mark, picture, caption, shortcut
// and submenu arrow columns, the highlighted entry on the highlight colour and disabled entries engraved.
#include "form/CVornMenu.h"

#include <cstring>

#include "cfont/CFont.h"
#include "form/CForm.h"
#include "form/MenuItem.h"
#include "FormFrame.h"
#include "general/SystemValues.h"
#include "guiObjects/CCanvas.h"
#include "guiObjects/DrawPicture.h"
#include "guiObjects/ScreenServices.h"
#include "inusepic/CInUsePic.h"
#include "skins/CSkinControl.h"
#include "skins/CSkinForm.h"

namespace {

// Values with the top bit set are system colour indexes, not RGB, so PaintItem passes colours
// through ResolveColor before comparing them with kSilver or kWhite.
constexpr uint32_t kColourMenuText = 0x80000007;
constexpr uint32_t kColourHighlight = 0x8000000D;
constexpr uint32_t kColourHighlightText = 0x8000000E;
constexpr uint32_t kColourShadow = 0x80000010;
constexpr uint32_t kColourLight = 0x80000014;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kSilver = 0xC0C0C0;
// Carries no vertical centring, which is why PaintItem works out the top of the text itself.
constexpr uint32_t kTextSingleLineTabs = 0x60;
constexpr uint32_t kRasterCopy = 0xCC0020;
constexpr uint32_t kNoTransparent = 0xFFFFFFFF;
constexpr int32_t kPictureGap = 5;

// kSkinNoColor means "not set"; the fallback is returned unchecked.
uint32_t firstSet(uint32_t a, uint32_t b, uint32_t fallback)
{
    if (a != kSkinNoColor)
        return a;
    return b != kSkinNoColor ? b : fallback;
}

// A tick drawn with the text colour when the program has no check-mark picture.
void paintCheck(CCanvas* canvas, const Rect& cell, uint32_t colour)
{
    const int32_t cx = (cell.left + cell.right) / 2;
    const int32_t cy = (cell.top + cell.bottom) / 2;
    // The short stroke goes down to the right in columns one pixel wide and three high. With cx =
    // cy = 10 they start at x 7, 8, 9 and y 9, 10, 11.
    for (int32_t i = 0; i < 3; ++i) {
        canvas->FillRect(Rect{cx - 3 + i, cy - 1 + i, cx - 2 + i, cy + 2 + i}, colour);
    }
    // The long stroke begins at the height where the short one ended, y 11 in the same example,
    // and climbs one pixel per column to y 8.
    for (int32_t i = 0; i < 4; ++i)
        canvas->FillRect(Rect{cx + i, cy + 1 - i, cx + 1 + i, cy + 4 - i}, colour);
}

// A small right-pointing triangle for an entry that opens a submenu.
void paintArrow(CCanvas* canvas, const Rect& cell, uint32_t colour)
{
    // Shifting by 2 centres the four columns, whose heights shrink from 7 through 5 and 3 to 1.
    const int32_t cx = (cell.left + cell.right) / 2 - 2;
    const int32_t cy = (cell.top + cell.bottom) / 2;
    for (int32_t i = 0; i < 4; ++i)
        canvas->FillRect(Rect{cx + i, cy - 3 + i, cx + i + 1, cy + 4 - i}, colour);
}

// A picture of the menu skin centred in its cell, as wide as its column and scaled down to the row.
void paintSkinPicture(CCanvas* canvas, CInUsePic* picture, const Rect& cell, int32_t width)
{
    const int32_t pictureHeight = static_cast<int32_t>(picture->GetHeight());
    const int32_t room = cell.bottom - cell.top - 3;
    // A cell of 3 pixels or less leaves no room, so the picture then keeps its own height instead
    // of getting a zero or negative one. In a 20-pixel row a 24-pixel picture is drawn 17 high,
    // one pixel below the row's top; the width is not reduced with it.
    const int32_t height = pictureHeight > room && room > 0 ? room : pictureHeight;
    const int32_t left = cell.left + (cell.right - cell.left - width) / 2;
    const int32_t top = cell.top + (cell.bottom - cell.top - height) / 2;
    DrawPicture(picture, canvas, Rect{left, top, left + width, top + height}, 0, 0, true, kRasterCopy, kNoTransparent,
                0);
}

} // namespace

void CVornMenu::Paint(CCanvas* canvas, const Rect& window, const Rect&, int32_t)
{
    if (!canvas || !m_form)
        return;
    if (CFont* font = GetMenuFont())
        canvas->SelectFont(font);
    canvas->FillRect(window, m_backColor);
    // The raised border of a popup.
    canvas->DrawBorder(window, 5, 0xF);
    int32_t pictures = 0, texts = 0, shortcuts = 0;
    MeasureColumns(pictures, texts, shortcuts);
    // Stored before the entries are painted, because PaintItem places the shortcut at textColumn +
    // m_textColumnWidth.
    m_textColumnWidth = texts;
    m_shortcutColumnWidth = shortcuts;
    // The same border and extra pixel open the check cell in PaintItem, which makes that cell
    // exactly m_checkWidth wide.
    const int32_t pictureColumn = window.left + m_border + 1 + m_checkWidth;
    const int32_t textColumn = pictureColumn + pictures;
    int32_t y = window.top + m_border;
    const Rect inner{window.left + m_border, window.top + m_border, window.right - m_border, window.bottom - m_border};
    ForEachEntry([&](int32_t, MenuItem& item) {
        const Rect rect{inner.left, y, inner.right, y + item.rowHeight};
        // A row that would cross the lower border is not drawn even in part, and its stored screen
        // position stays as it was.
        if (rect.bottom > inner.bottom)
            return false;
        PaintItem(canvas, item, rect, pictureColumn, textColumn);
        y = rect.bottom;
        return true;
    });
}

void CVornMenu::PaintItem(CCanvas* canvas, MenuItem& item, const Rect& rect, int32_t pictureColumn, int32_t textColumn)
{
    Java::Point origin{rect.left, rect.top};
    ClientToScreen(origin);
    // Painting also records where the entry lies on the screen. This comes before the separator's
    // early return, so separators get a position too.
    item.left = origin.x;
    item.top = origin.y;
    // An entry whose submenu is open stays highlighted without the flag, as long as it is the
    // current item and that popup is not waiting to close.
    const bool highlighted = (item.flags & MENU_ITEM_HIGHLIGHTED) ||
                             (item.popup && !item.popup->m_closePending && m_currentItemId == item.id);
    CSkinForm* skin = m_form->GetSkin();
    const uint32_t none = kSkinNoColor;
    uint32_t text = firstSet(none, skin ? skin->m_menuTextColor : none, kColourMenuText);
    uint32_t back = m_backColor;
    if (highlighted) {
        text = firstSet(none, skin ? skin->m_menuHighlightTextColor : none, kColourHighlightText);
        back = firstSet(none, skin ? skin->m_menuHighlightBackColor : none, kColourHighlight);
    }
    const bool enabled = (item.flags & MENU_ITEM_ENABLED) != 0;
    // Comes after the highlight choice, so a disabled entry under the highlight keeps the
    // highlight background but takes the disabled text colour.
    if (!enabled)
        text = firstSet(none, skin ? skin->m_menuDisabledTextColor : none, GetDisabledTextColor());
    const uint32_t backRgb = ResolveColor(back);
    // Text in the background's own colour would vanish. It becomes silver, or the shadow colour
    // when the background is itself silver.
    if (ResolveColor(text) == backRgb)
        text = backRgb == kSilver ? kColourShadow : kSilver;
    canvas->SetBackColor(back);
    canvas->SetTextColor(text);
    // Other entries need no fill, since Paint has already covered the window with m_backColor.
    if (highlighted)
        canvas->FillRect(Rect{rect.left + 1, rect.top, rect.right - 1, rect.bottom}, back);
    if (IsSeparator(item)) {
        const int32_t middle = (rect.top + rect.bottom) / 2;
        canvas->FillRect(Rect{rect.left + 2, middle, rect.right - 2, middle + 1}, kColourShadow);
        canvas->FillRect(Rect{rect.left + 2, middle + 1, rect.right - 2, middle + 2}, kColourLight);
        return;
    }
    const Rect checkCell{rect.left + 1, rect.top, pictureColumn, rect.bottom};
    CSkinVornMenu* menuSkin = GetMenuSkin();
    if ((item.flags & MENU_ITEM_CHECKED) && !(item.flags & MENU_ITEM_HAS_SUBITEMS)) {
        if (menuSkin && menuSkin->m_checkPicture)
            paintSkinPicture(canvas, menuSkin->m_checkPicture, checkCell, m_checkWidth);
        else
            paintCheck(canvas, checkCell, text);
    }
    // pictureWidth includes the gap before the caption: a value of 21 draws the picture 16 wide.
    if (item.picture && item.pictureWidth > 0) {
        const int32_t w = item.pictureWidth - kPictureGap;
        const int32_t h = static_cast<int32_t>(item.picture->GetHeight()) > rect.bottom - rect.top - 3
                              ? rect.bottom - rect.top - 3
                              : static_cast<int32_t>(item.picture->GetHeight());
        const int32_t top = rect.top + (rect.bottom - rect.top - h) / 2;
        DrawPicture(item.picture, canvas, Rect{pictureColumn, top, pictureColumn + w, top + h}, 0, 0, true,
                    kRasterCopy, kNoTransparent, 0);
    }
    const char* caption = item.caption ? item.caption : "";
    const char* tab = std::strchr(caption, '\t');
    // The caption and shortcut share one string, split at the first tab: "Open\tCtrl+O" gives
    // length 4 and the shortcut "Ctrl+O".
    const int32_t length = tab ? static_cast<int32_t>(tab - caption) : static_cast<int32_t>(std::strlen(caption));
    const int32_t height = rect.bottom - rect.top;
    // Text of height 14 in a 20-pixel row starts 3 pixels down; text taller than the row starts at
    // its top.
    const int32_t top = m_textHeight < height ? rect.top + (height - m_textHeight) / 2 : rect.top;
    const auto draw = [&](const char* what, int32_t count, int32_t left, bool engraved) {
        // The white copy, one pixel right and down, must go first so that the real text lies over
        // it; the text colour is then put back for that second pass.
        if (engraved) {
            Rect shadow{left + 1, top + 1, rect.right + 1, rect.bottom + 1};
            canvas->SetTextColor(kWhite);
            canvas->DrawText(what, count, shadow, kTextSingleLineTabs);
            canvas->SetTextColor(text);
        }
        Rect at{left, top, rect.right, rect.bottom};
        canvas->DrawText(what, count, at, kTextSingleLineTabs);
    };
    // On a white background the white copy would not show, so engraving is left out.
    draw(caption, length, textColumn, !enabled && backRgb != kWhite);
    // An empty shortcut is skipped, and so is one on an entry with a submenu, whose right side
    // belongs to the arrow. Unlike the caption, a disabled shortcut is engraved only while
    // highlighted.
    if (tab && tab[1] && !(item.flags & MENU_ITEM_HAS_SUBITEMS))
        draw(tab + 1, -1, textColumn + m_textColumnWidth, !enabled && highlighted && backRgb != kWhite);
    if (item.flags & MENU_ITEM_HAS_SUBITEMS) {
        // Both arrows end 4 pixels before the right edge; the drawn triangle uses a fixed cell 12
        // wide.
        if (menuSkin && menuSkin->m_arrowPicture && m_arrowWidth > 0)
            paintSkinPicture(canvas, menuSkin->m_arrowPicture,
                             Rect{rect.right - 4 - m_arrowWidth, rect.top, rect.right - 4, rect.bottom}, m_arrowWidth);
        else
            paintArrow(canvas, Rect{rect.right - 16, rect.top, rect.right - 4, rect.bottom}, text);
    }
}
