// The list box's painting: from the top line down to the bottom of the rectangle, each visible item's
// background, tree lines, plus/minus box, tree and own pictures and text, then the focus mark.
#include "list/CListBox.h"

#include "cfont/CFont.h"
#include "general/SystemValues.h"
#include "guiObjects/CCanvas.h"
#include "guiObjects/DrawPicture.h"
#include "guiObjects/ScreenServices.h"
#include "painter/ControlPainterChoice.h"
#include "skins/CSkinControl.h"

namespace {

constexpr int32_t kScreenMode = 0;
constexpr int32_t kPrintMode = 2;
constexpr uint32_t kTextFlags = 0x860;
constexpr uint32_t kPenDotted = 2;
constexpr uint32_t kTransparentWhite = 0xFFFFFF;
constexpr uint32_t kBitmapClosed = 17;
constexpr uint32_t kBitmapLeaf = 18;
constexpr uint32_t kBitmapMinus = 19;
constexpr uint32_t kBitmapPlus = 20;
constexpr uint32_t kBitmapOpen = 21;

} // namespace

// A list that belongs to a combo box takes its skin from that combo, not from itself. There is no
// fallback to the list's own skin on this path: if the combo ignores skins, has none or has one of
// another type, the result is null. Callers therefore have to test for null.
CSkinControl* CListBox::GetSkin()
{
    if (!m_pOwnerCombo || !m_pOwnerCombo->IsControlWindow())
        return CControl::GetSkin();
    auto* combo = static_cast<CControl*>(m_pOwnerCombo);
    if (combo->GetIgnoreSkin())
        return nullptr;
    CSkinControl* skin = combo->GetSkin();
    if (!skin || skin->GetType() != kSkinComboBoxType)
        return nullptr;
    return static_cast<CSkinComboBox*>(skin)->m_listSkin;
}

// Checks the type before the cast, because GetSkin returns the base type and can hand back a skin
// of another kind. Null means that no list skin applies.
CSkinListBox* CListBox::GetListSkin()
{
    CSkinControl* skin = GetSkin();
    return skin && skin->GetType() == kSkinListBoxType ? static_cast<CSkinListBox*>(skin) : nullptr;
}

// Picks the picture in a fixed order: the one set on the list, then the skin's, then the built-in
// bitmap. A type other than open or leaf falls to the closed picture.
CInUsePic* CListBox::TreePicture(uint8_t type)
{
    const CSkinListBox* skin = GetListSkin();
    switch (type) {
    case LIST_PICTURE_OPEN:
        if (m_pictureOpen)
            return m_pictureOpen;
        if (skin && skin->m_pictureOpen)
            return skin->m_pictureOpen;
        return CanvasBitmapResource(kBitmapOpen, 0, kTransparentWhite);
    case LIST_PICTURE_LEAF:
        if (m_pictureLeaf)
            return m_pictureLeaf;
        if (skin && skin->m_pictureLeaf)
            return skin->m_pictureLeaf;
        return CanvasBitmapResource(kBitmapLeaf, 0, kTransparentWhite);
    default:
        if (m_pictureClosed)
            return m_pictureClosed;
        if (skin && skin->m_pictureClosed)
            return skin->m_pictureClosed;
        return CanvasBitmapResource(kBitmapClosed, 0, kTransparentWhite);
    }
}

// Uses the same order as TreePicture. An expanded item gets the minus picture, a collapsed one the
// plus.
CInUsePic* CListBox::PlusMinusPicture(bool expanded)
{
    const CSkinListBox* skin = GetListSkin();
    if (expanded) {
        if (m_pictureMinus)
            return m_pictureMinus;
        if (skin && skin->m_pictureMinus)
            return skin->m_pictureMinus;
        return CanvasBitmapResource(kBitmapMinus, 0, kTransparentWhite);
    }
    if (m_picturePlus)
        return m_picturePlus;
    if (skin && skin->m_picturePlus)
        return skin->m_picturePlus;
    return CanvasBitmapResource(kBitmapPlus, 0, kTransparentWhite);
}

void CListBox::Paint(CCanvas* canvas, const Rect& window, const Rect& clip, int32_t mode)
{
    PaintLines(canvas, window, clip, mode);
}

void CListBox::PaintLines(CCanvas* canvas, const Rect& rect, const Rect& clip, int32_t mode)
{
    // While m_busy is set the list waits for the entries of a collection. LoadCollectionEntries
    // clears the flag, and until then nothing is drawn here.
    if (m_busy || !canvas)
        return;
    (void)clip;
    const CControlPainterChoice painter(GetSkin(), mode == kPrintMode);
    CFont* font = GetFont();
    const int32_t h = GetItemHeight();
    const bool focusShown = m_hasFocus && mode == kScreenMode;
    // An empty list still shows where the focus is, as a mark one line high at the top.
    if (m_logicalListCount == 0) {
        if (focusShown)
            painter->PaintFocusMark(canvas, Rect{rect.left, rect.top, rect.right, rect.top + h});
        return;
    }
    canvas->SelectFont(font);
    const uint32_t textColor = GetForeColorRGB();
    // Resolved once here, because each item's resolved background is compared with it below.
    const uint32_t backColor = ResolveColor(GetBackColor());
    // On screen the lines move left by the horizontal scroll position. Printing ignores that
    // position and starts at the left edge.
    const int32_t left = rect.left - (mode == kPrintMode ? 0 : BarPos(0));
    const int32_t fontHeight = font ? font->GetHeight() : h;
    // Centres the text in the line: with a line of 20 and a font of 16 the text starts 2 below the
    // top. A font as high as the line or higher starts at the top.
    const int32_t textOffset = h > fontHeight ? (h - fontHeight) / 2 : 0;
    // Width of one column, used alike for a level of indent, the plus/minus box and each picture.
    // PaintTreeLines computes the same value and the two must agree, or the lines miss the boxes.
    const int32_t s = h + 2;
    const int32_t a = GetIndentAdjustment();
    const bool tree = m_hasPictures || m_hasPlusMinus || m_hasTreeLines;
    const bool enabledUp = IsEnabledUpToForm();
    const uint32_t disabledColor = GetDisabledTextColor();

    // Drawn before the items, so that backgrounds, boxes and pictures come to lie over the lines.
    if (m_hasTreeLines)
        PaintTreeLines(canvas, left, rect, backColor);

    int32_t focusTop = -1;
    int32_t top = rect.top;
    // A top index below 1 ends the loop at once. The last line may be cut by the bottom edge,
    // since only its top has to lie above it.
    for (int32_t i = m_topIndex; i >= 1 && i <= m_logicalListCount && top < rect.bottom; ++i) {
        ListItem* item = ItemAt(i);
        // A hidden item takes no height: top stays where it is and the next visible item gets this
        // place.
        if (item && !item->visible)
            continue;
        const Rect line{rect.left, top, rect.right, top + h};
        // Selection is shown on the screen only; a line whose item is not held is not drawn as
        // selected.
        const bool selected = item && mode == kScreenMode && IsItemSelected(i);
        uint32_t itemBack = item && item->backColor != LIST_ITEM_NO_COLOR ? ResolveColor(item->backColor) : backColor;
        uint32_t itemText = textColor;
        // A disabled item's colour wins over the item's own text colour. When enabledUp is false
        // neither is used and the item keeps the list's text colour.
        if (item && enabledUp)
            itemText = !item->enabled ? disabledColor
                                      : item->foreColor != LIST_ITEM_NO_COLOR ? ResolveColor(item->foreColor) : textColor;
        ListItemState state;
        state.selected = selected;
        state.enabled = true;
        state.backColor = itemBack;
        state.foreColor = itemText;
        // The background is painted just where it differs from the list's or the item is selected.
        // The painter returns the text colour to use on it, so this has to come before the text is
        // drawn.
        if (selected || itemBack != backColor)
            itemText = painter->PaintListItem(canvas, line, state);
        if (i == m_listIndex)
            focusTop = top;
        // A line whose item is not held stays blank but keeps its height, so that the lines below
        // it do not move up.
        if (!item) {
            top += h;
            continue;
        }
        // With h = 16, s = 18, left = 0 and a = 0, an item of level 1 starts at 0 and one of level
        // 3 at 36.
        int32_t x = left + (item->level - 1) * s - a;
        if (tree || item->picture)
            x += 1;
        // Without plus/minus boxes the tree lines still need a column of their own before the
        // picture.
        if (m_hasTreeLines && !m_hasPlusMinus)
            x += s;
        // The column is added even for an item without sub-items, so that items of one level stay
        // aligned.
        if (m_hasPlusMinus) {
            if (HasSubItems(i)) {
                // A box that starts left of the rectangle is left out whole, not clipped. The same
                // test guards both kinds of picture below, and x advances in either case.
                if (CInUsePic* box = PlusMinusPicture(item->expanded != 0); box && x >= rect.left)
                    canvas->DrawPicture(box, Java::Point{x, top}, h);
            }
            x += s;
        }
        if (m_hasPictures) {
            if (CInUsePic* picture = TreePicture(GetItemPictureType(i)); picture && x >= rect.left)
                canvas->DrawPicture(picture, Java::Point{x, top}, h);
            x += s;
        }
        // Unlike the box and tree picture columns, this one exists just for items that have a
        // picture of their own, so it shifts their text alone.
        if (item->picture) {
            if (x >= rect.left)
                canvas->DrawPicture(item->picture, Java::Point{x, top}, h);
            x += s;
        }
        if (item->text && *item->text) {
            // For h = 16, level 2, left and a of 0, boxes and tree pictures on and no own picture,
            // x goes 18, 19, 37, 55 and the text starts at 58.
            x += 1 + (tree ? 2 : 0);
            const Rect textRect{x, top + textOffset, rect.right, top + h};
            painter->PaintItemText(canvas, textRect, ItemText{item->text, font, itemText, kTextFlags});
        }
        top += h;
    }
    // Painted last so that it lies over the item. If the current item was not among the painted
    // lines, the mark goes on the top line.
    if (focusShown) {
        canvas->SetTextColor(textColor);
        const int32_t at = focusTop >= 0 ? focusTop : rect.top;
        painter->PaintFocusMark(canvas, Rect{rect.left, at, rect.right, at + h});
    }
}

// Gives the line's rectangle in client coordinates. False means that the item has no line on the
// page: it lies above the top line, is hidden or comes below the bottom edge.
bool CListBox::GetLineRect(int32_t index, Rect& line)
{
    if (index < m_topIndex || m_topIndex < 1)
        return false;
    const int32_t h = GetItemHeight();
    const int32_t height = GetClientHeight();
    // Walks the page only, as PaintLines does: lines of hidden items take no room, lines not held do.
    int32_t top = 0;
    for (int32_t i = m_topIndex; i <= m_logicalListCount && top < height; ++i) {
        const ListItem* item = HeldItem(i);
        if (item && !item->visible) {
            if (i == index)
                return false;
            continue;
        }
        if (i == index) {
            // The last line is cut at the client height: with h = 20 and a height of 50, the third
            // line runs from 40 to 50.
            line = Rect{0, top, GetClientWidth(), top + h < height ? top + h : height};
            return true;
        }
        top += h;
    }
    return false;
}

// Repaints the old and the new current line in place of the whole list. This suffices in single
// selection with the new line on the page; otherwise everything is invalidated.
void CListBox::InvalidateCurrentLines(int32_t oldIndex, int32_t newIndex)
{
    Rect from{};
    Rect to{};
    if (m_multiSelect != 0 || newIndex < 1 || !GetLineRect(newIndex, to)) {
        Invalidate();
        return;
    }
    // With no current line on the page the focus mark stands on the top line.
    if (!GetLineRect(oldIndex, from))
        from = Rect{0, 0, GetClientWidth(), GetItemHeight()};
    Invalidate(&from);
    Invalidate(&to);
}

void CListBox::PaintTreeLines(CCanvas* canvas, int32_t left, const Rect& rect, uint32_t backColor)
{
    const int32_t h = GetItemHeight();
    const int32_t s = h + 2;
    const int32_t a = GetIndentAdjustment();
    CanvasPen pen{};
    pen.width = 1;
    pen.style = kPenDotted;
    // The complement of the background within 24 bits, so that white gives black lines.
    pen.color = ~backColor & 0xFFFFFF;
    canvas->SetLineAttributes(&pen);
    int32_t top = rect.top;
    // Each line links up to the item above it in its own column, and runs on down while a later item of
    // its level follows among the painted lines.
    for (int32_t i = m_topIndex; i >= 1 && i <= m_actualListCount && top < rect.bottom; ++i) {
        const ListItem* item = HeldItem(i);
        if (!item || !item->visible)
            continue;
        const int32_t level = item->level;
        // The same start as the item's x in PaintLines, including the 1 added for a tree. Change
        // both together.
        const int32_t column = left + (level - 1) * s - a + 1;
        const int32_t middle = column + s / 2;
        const int32_t lineMiddle = top + h / 2;
        // The stub towards the item ends in the middle of the next column if pictures are shown,
        // else 2 past its own column. Items of level 1 with pictures but no boxes get no stub.
        if (!(level == 1 && m_hasPictures && !m_hasPlusMinus)) {
            canvas->MoveTo(middle, lineMiddle);
            canvas->LineTo(column + s + (m_hasPictures ? s / 2 : 2), lineMiddle);
        }
        // The first item of the list has nothing above it to link to, unless its level is deeper
        // than 1.
        if (i > 1 || level > 1) {
            canvas->MoveTo(middle, i == m_topIndex ? rect.top : top);
            canvas->LineTo(middle, lineMiddle);
        }
        const int32_t next = NextVisible(i, 1);
        const ListItem* after = next > 0 ? HeldItem(next) : nullptr;
        if (after && after->level >= level) {
            canvas->MoveTo(middle, lineMiddle);
            canvas->LineTo(middle, top + h);
        }
        // The columns of the open levels above this one pass through the line.
        for (int32_t k = 1; k < level; ++k) {
            bool continues = false;
            // Looks for an item of level k before one of a lower level closes the branch. For
            // levels 1, 2, 3, 2 the third line gets the column of level 2 but not that of level 1,
            // since no further item of level 1 follows. The search goes past the page, so that a
            // column can run out at the bottom edge.
            for (int32_t j = i + 1; j <= m_actualListCount; ++j) {
                const ListItem* later = HeldItem(j);
                if (!later || later->level < k)
                    break;
                if (later->level == k) {
                    continues = true;
                    break;
                }
            }
            if (continues) {
                const int32_t x = left + (k - 1) * s - a + 1 + s / 2;
                canvas->MoveTo(x, top);
                canvas->LineTo(x, top + h);
            }
        }
        top += h;
    }
    canvas->ReleasePen();
}
