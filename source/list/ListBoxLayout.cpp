// The list box's measures and layout: the line height, the items a page holds, the text position of an
// item, the scroll bars it needs, the integral height, and the top line kept so that a page stays full.
#include "list/CListBox.h"

#include "cfont/CFont.h"
#include "controlbase/CControlHost.h"
#include "general/protocol/Properties.h"
#include "window/CWindowScrollBar.h"

namespace {

constexpr uint32_t kTextFlags = 0x860;  // single line, expand tabs, no prefix
constexpr uint32_t kNoMoveNoZOrderNoActivate = 22;
// SetTopIndex uses this in place of the page's rows when the list belongs to a combo box.
constexpr int32_t kComboListFillLines = 20;

bool alwaysHorizontal(uint8_t setting)
{
    return setting == 4 || setting == 6 || setting == 8;
}

bool alwaysVertical(uint8_t setting)
{
    return setting == 5 || setting == 6 || setting == 7;
}

// Read together, the four tests give: 1 horizontal, 2 vertical and 3 both, each when needed; 4
// horizontal, 5 vertical and 6 both, shown at all times; 7 fixes the vertical bar and 8 the
// horizontal one, with the other as needed. 0 allows neither.
bool allowsVertical(uint8_t setting)
{
    return setting == 2 || setting == 3 || setting >= 5;
}

bool allowsHorizontal(uint8_t setting)
{
    return setting == 1 || setting == 3 || setting == 4 || setting >= 6;
}

// Guards the layout against the frame change a bar's showing causes.
thread_local const CListBox* t_laying = nullptr;

} // namespace

// A combo box's list is measured with the combo's font. The result must stay above zero, as the
// page and layout calculations divide by it; the fallback of 14 covers a missing font or one
// without a height.
int32_t CListBox::GetItemHeight()
{
    CFont* font = nullptr;
    if (m_pOwnerCombo && m_pOwnerCombo->IsControlWindow())
        font = static_cast<CControl*>(m_pOwnerCombo)->GetFont();
    else
        font = GetFont();
    int32_t height = font ? font->GetHeight() : 0;
    if (height <= 0)
        height = 14;
    return height < m_defaultLineHeight ? m_defaultLineHeight : height;
}

// A line cut off at the bottom doesn't count, but a list lower than one line still has a page of
// 1, so that scrolling can advance.
int32_t CListBox::GetItemsPerPage()
{
    const int32_t rows = GetClientHeight() / GetItemHeight();
    return rows < 1 ? 1 : rows;
}

int32_t CListBox::GetIndentAdjustment()
{
    return m_hasTreeLines && !m_hasPlusMinus && m_hasPictures ? GetColumnStep() : 0;
}

// Adds up the columns in front of the text. With a column step of 16, an item at level 2 with tree
// lines, plus/minus signs and pictures but no picture of its own gets 16 for the level, 32 for the
// two columns and 4 pixels of spacing, 52 in all. A missing item is placed as if at level 1.
int32_t CListBox::GetItemIndent(int32_t index)
{
    const ListItem* item = HeldItem(index);
    const int32_t s = GetColumnStep();
    const bool tree = m_hasPictures || m_hasPlusMinus || m_hasTreeLines;
    const bool own = item && item->picture;
    int32_t x = ((item ? item->level : 1) - 1) * s - GetIndentAdjustment();
    if (tree || own)
        x += 1;
    if (m_hasTreeLines || m_hasPlusMinus)
        x += s;
    if (m_hasPictures)
        x += s;
    if (own)
        x += s;
    x += 1;
    if (tree)
        x += 2;
    return x;
}

// Measures an item once and keeps the result, indent included, until something sets cachedWidth
// back to 0. It goes through ItemAt, so measuring can fetch the item.
int32_t CListBox::GetItemWidth(int32_t index)
{
    ListItem* item = ItemAt(index);
    if (!item)
        return 0;
    if (item->cachedWidth != 0)
        return item->cachedWidth;
    int32_t width = 0;
    int32_t height = 0;
    if (item->text && *item->text) {
        if (CFont* font = GetFont())
            font->GetTextExtent(item->text, kTextFlags, &width, &height, true);
    }
    const int32_t total = GetItemIndent(index) + width;
    // Held to 1 at least, because 0 means not measured, and to 0x7FFF at most, because the field
    // has 16 bits.
    item->cachedWidth = static_cast<int16_t>(total > 0x7FFF ? 0x7FFF : total < 1 ? 1 : total);
    return item->cachedWidth;
}

// Going forward may fetch items as it goes. Going back uses just the items held. The answer is -1
// when no visible item is left in that direction.
int32_t CListBox::NextVisible(int32_t index, int32_t step)
{
    for (int32_t i = index + step; i >= 1 && i <= m_logicalListCount; i += step) {
        const ListItem* item = step > 0 ? ItemAt(i) : HeldItem(i);
        if (!item)
            return -1;
        if (item->visible)
            return i;
    }
    return -1;
}

// A bar that is missing or hidden reads as 0, here and in BarPos, so callers need no test of their
// own.
int32_t CListBox::BarMax(int32_t bar)
{
    const CWindowScrollBar* record = GetScrollBar(bar);
    return record && record->m_shown ? record->m_max : 0;
}

int32_t CListBox::BarPos(int32_t bar)
{
    const CWindowScrollBar* record = GetScrollBar(bar);
    return record && record->m_shown ? record->m_pos : 0;
}

// Creates the bar's record at first use, 0 being the horizontal bar and anything else the vertical
// one. Negative ranges and positions become 0, so callers can pass a plain difference such as
// content less page.
void CListBox::SetBar(int32_t bar, int32_t maximum, int32_t page, int32_t small, int32_t position, bool always)
{
    uint32_t info[SIW_COUNT] = {};
    info[SIW_MASK] = SIF_MIN | SIF_MAX | SIF_PAGE | SIF_LARGE | SIF_SMALL | SIF_POS;
    info[SIW_MIN] = 0;
    info[SIW_MAX] = static_cast<uint32_t>(maximum < 0 ? 0 : maximum);
    info[SIW_PAGE] = static_cast<uint32_t>(page < 1 ? 1 : page);
    info[SIW_LARGE] = info[SIW_PAGE];
    info[SIW_SMALL] = static_cast<uint32_t>(small);
    info[SIW_POS] = static_cast<uint32_t>(position < 0 ? 0 : position);
    CWindowScrollBar*& record = bar == 0 ? m_pHorzScroll : m_pVertScroll;
    if (!record)
        record = new CWindowScrollBar(this, bar);
    if (record)
        record->SetScrollInfo(info, always);
}

int32_t CListBox::WidestItem(int32_t clientHeight)
{
    int32_t widest = 0;
    const int32_t h = GetItemHeight();
    int32_t filled = 0;
    for (int32_t i = 1; i <= m_logicalListCount; ++i) {
        if (m_collectionMode == LIST_DISPLAY_WINDOW && i > m_actualListCount)
            break;
        const ListItem* item = ItemAt(i);
        if (!item) {
            if (m_collectionMode == LIST_ON_DEMAND || i > m_actualListCount)
                break;
            continue;
        }
        if (!item->visible)
            continue;
        const int32_t width = GetItemWidth(i);
        if (width > widest)
            widest = width;
        // In a list that isn't local, measuring ends once the lines from the top one on fill the
        // client height. Without this an on-demand list would fetch all its items just to find the
        // widest.
        if (m_collectionMode != LIST_LOCAL && i >= m_topIndex) {
            filled += h;
            if (filled >= clientHeight)
                break;
        }
    }
    return widest;
}

// Works out the client area, the bars and the top line in that order, since each depends on the
// one before. Code added here must not return early without putting t_laying back, or later
// layouts of this list would be skipped.
void CListBox::RecalcGeometry()
{
    if (t_laying == this)
        return;
    const CListBox* outer = t_laying;
    t_laying = this;
    if (m_integralHeight) {
        const int32_t alignment = GetAlignment();
        if (alignment != 0 && alignment != 11) {
            m_integralHeight = 0;
            NotifyPropertyChangeBoolean(ListBoxProperty::IntegralHeight, 0);
        }
    }
    const uint8_t setting = m_scrollBarSetting;
    // The setting reads as 0 while the base class lays out the control, and is put back
    // afterwards; the room for the bars is taken off further down.
    m_scrollBarSetting = 0;
    SetClientArea(0, 0, m_width, m_height);
    CControl::RecalcGeometry();
    m_scrollBarSetting = setting;
    const int32_t x = m_clientX;
    const int32_t y = m_clientY;
    int32_t width = GetClientWidth();
    int32_t height = GetClientHeight();
    if (m_sorted) {
        m_hasPictures = 0;
        m_hasPlusMinus = 0;
        m_hasTreeLines = 0;
    }
    const int32_t vertWidth = m_pForm ? m_pForm->GetVertScrollBarWidth() : SCROLL_BAR_SIZE;
    const int32_t horzHeight = m_pForm ? m_pForm->GetHorzScrollBarHeight() : SCROLL_BAR_SIZE;
    const bool alwaysV = alwaysVertical(setting);
    const bool alwaysH = alwaysHorizontal(setting);
    if (alwaysV)
        width -= vertWidth;
    if (alwaysH)
        height -= horzHeight;
    const int32_t h = GetItemHeight();
    if (m_integralHeight) {
        // Rounds to the nearest whole number of lines. With 16-pixel lines, a client height of 100
        // gives 108 / 16 = 6 lines or 96 pixels, and the window becomes 4 lower; 104 gives 7 lines
        // and it grows by 8.
        int32_t lines = (height + h / 2) / h;
        if (lines < 1)
            lines = 1;
        const int32_t fitted = lines * h;
        const int32_t windowHeight = m_height + fitted - height;
        if (windowHeight >= 0 && windowHeight <= 0x7FFF) {
            m_height = static_cast<int16_t>(windowHeight);
            height = fitted;
        }
    }

    bool needV = alwaysV;
    bool needH = alwaysH;
    m_widest = 0;
    // One bar can make the other necessary. Six lines of 16 fit a height of 96 exactly, but if a
    // 17-pixel horizontal bar leaves 79, they no longer do. The second pass then finds the
    // vertical bar; it is run only when the horizontal bar came and the vertical one isn't there.
    for (int32_t pass = 0; pass < 2; ++pass) {
        bool again = false;
        if (!needV && allowsVertical(setting)) {
            int64_t sum = 0;
            if (m_collectionMode == LIST_DISPLAY_WINDOW) {
                // The entries not fetched are lines the server holds.
                sum = int64_t{CountVisibleLines()} * h;
            } else {
                // Stops as soon as the sum passes the height, so an on-demand list fetches no more
                // than the decision needs.
                for (int32_t i = 1; i <= m_logicalListCount && sum <= height; ++i) {
                    const ListItem* item = ItemAt(i);
                    if (!item) {
                        // Past the items held, nothing more is to be had.
                        if (m_collectionMode == LIST_ON_DEMAND || i > m_actualListCount)
                            break;
                        continue;
                    }
                    if (item->visible)
                        sum += h;
                }
            }
            if (sum > height) {
                needV = true;
                width -= vertWidth;
            }
        }
        if (!needH && allowsHorizontal(setting) && m_logicalListCount > 0) {
            m_widest = WidestItem(height);
            if (m_widest > width) {
                needH = true;
                height -= horzHeight;
                again = !needV;
            }
        } else if (needH && m_widest == 0 && m_logicalListCount > 0) {
            // A horizontal bar shown at all times skips the test above but still needs the widest
            // item for its range.
            m_widest = WidestItem(height);
        }
        if (!again)
            break;
    }
    if (width < 0)
        width = 0;
    if (height < 0)
        height = 0;
    SetClientArea(x, y, width, height);

    const int32_t lines = CountVisibleLines();
    int32_t rows = height / h;
    if (rows < 1)
        rows = 1;
    int32_t position = 0;
    int32_t candidate = m_topIndex;
    if (m_collectionMode == LIST_DISPLAY_WINDOW) {
        // The held entries are a window into the server's list, so the position comes from the
        // collection: at 30, with 8 rows and 20 entries held, it is 22. The top index itself stays
        // at 1.
        position = m_collectionPosition - (rows < m_actualListCount ? rows : m_actualListCount);
        if (position < 0)
            position = 0;
        candidate = 1;
    } else {
        // The position is the number of visible lines above the top one. With 50 lines and 8 rows
        // it stops at 42, where the last page begins, and the top item is drawn back to match.
        const int32_t limit = lines - rows < 0 ? 0 : lines - rows;
        candidate = 1;
        for (int32_t i = 1; i < m_topIndex && i <= m_actualListCount; ++i) {
            if (position >= limit)
                break;
            const ListItem* item = HeldItem(i);
            if (item && item->visible)
                ++position;
            candidate = i + 1;
        }
        if (m_topIndex <= 1)
            candidate = 1;
    }
    ApplyTopIndex(candidate, true);
    if (needV && m_collectionMode == LIST_ON_DEMAND) {
        const int32_t last = m_topIndex + rows - 1;
        EnsureItem(last > m_logicalListCount ? m_logicalListCount : last);
    }

    const CWindowScrollBar* horz = m_pHorzScroll;
    // A bar that is shown but no longer needed also passes through here, with a maximum of 0. The
    // vertical bar is handled the same way.
    if ((horz && horz->m_shown) || needH || alwaysH) {
        const int32_t old = BarPos(0);
        // The range is just what doesn't fit: content 260 wide in 200 gives a maximum of 60.
        const int32_t maximum = (m_widest < 1 ? 1 : m_widest) - width;
        SetBar(0, needH || alwaysH ? maximum : 0, width, 5, old, alwaysH);
        if (BarPos(0) != old)
            NotifyPropertyChangeInteger(WindowProperty::ScrollHorzPos, BarPos(0));
    }
    const CWindowScrollBar* vert = m_pVertScroll;
    if ((vert && vert->m_shown) || needV || alwaysV) {
        const int32_t maximum = needV && allowsVertical(setting) ? lines - rows : 0;
        SetBar(1, maximum, rows, 1, position, alwaysV);
    }
    t_laying = outer;
}

void CListBox::UpdateLayout()
{
    const int32_t before = m_height;
    RecalcGeometry();
    if (m_height != before && IsCreated()) {
        const int32_t fitted = m_height;
        // RecalcGeometry has already written the fitted height. The old one is put back so that
        // the change of size goes through SetWindowPos.
        m_height = static_cast<int16_t>(before);
        SetWindowPos(m_left, m_top, m_width, fitted, kNoMoveNoZOrderNoActivate, 0);
    }
}

// Fetches what the page needs before the layout measures it. The answer tells whether either bar
// appeared or vanished, which is why both are read first.
bool CListBox::ApplyPendingUpdate()
{
    const bool horz = HasHorzScrollBar();
    const bool vert = HasVertScrollBar();
    if (m_collectionMode == LIST_DISPLAY_WINDOW) {
        FetchDisplayEntries(0, false);
    } else if (m_collectionMode == LIST_ON_DEMAND) {
        const int32_t last = m_topIndex + GetItemsPerPage() - 1;
        EnsureItem(last > m_logicalListCount ? m_logicalListCount : last);
    }
    UpdateLayout();
    return horz != HasHorzScrollBar() || vert != HasVertScrollBar();
}

// Sets the top line, drawn back as far as needed to fill the page. With 10 visible items and 4
// rows, asking for 9 finds 2 lines, goes back over 8 and 7 and settles on 7. An index outside the
// held items becomes 1.
void CListBox::ApplyTopIndex(int32_t index, bool notify)
{
    if (m_collectionMode == LIST_DISPLAY_WINDOW || m_actualListCount < 1 || index < 1 || index > m_actualListCount)
        index = 1;
    if (index == m_topIndex)
        return;
    const int32_t rows = GetItemsPerPage();
    int32_t count = 0;
    for (int32_t i = index; i <= m_logicalListCount && count < rows; ++i) {
        const ListItem* item = ItemAt(i);
        if (!item)
            break;
        if (item->visible)
            ++count;
    }
    bool forced = false;
    if (count < rows) {
        for (int32_t i = index - 1; i >= 1 && count < rows; --i) {
            const ListItem* item = HeldItem(i);
            if (item && item->visible) {
                index = i;
                ++count;
            }
        }
        // The line chosen may differ from the one asked for, so the property is notified even when
        // the caller wanted no notice.
        forced = true;
    }
    // Tested again because drawing back can end at the present top line.
    if (index == m_topIndex)
        return;
    m_topIndex = index;
    if (notify || forced)
        NotifyPropertyChangeInteger(ListBoxProperty::TopIndex, index);
}

// Brings an item into view. Without centre the list scrolls no further than it must: up until the
// item is the top line, or down until it is the last; an item already on the page leaves the top
// alone. With centre the item goes to about the middle.
void CListBox::SetTopIndex(int32_t index, bool centre)
{
    const int32_t rows = GetItemsPerPage();
    const int32_t oldTop = m_topIndex;
    if (centre && (index < 1 || CountVisibleLines() <= rows)) {
        ApplyTopIndex(1, true);
        if (m_topIndex != oldTop)
            Invalidate();
        return;
    }
    if (index < 1) {
        ApplyTopIndex(1, true);
        if (m_topIndex != oldTop)
            Invalidate();
        return;
    }
    if (index < m_topIndex) {
        ApplyTopIndex(index, true);
        if (!centre) {
            if (m_topIndex != oldTop)
                Invalidate();
            return;
        }
    }
    // Read again, since ApplyTopIndex may have just moved it.
    const int32_t top = m_topIndex;
    // The number of visible lines from the new top down to the item, itself included. For item 20
    // with all items visible and 8 rows, centring wants 4 and gives top 17; scrolling down wants 8
    // and gives 13.
    const int32_t wanted = centre ? (rows / 2 < 1 ? 1 : rows / 2) : rows;
    int32_t candidate = top;
    int32_t counted = 0;
    int32_t reached = index;
    for (int32_t i = index; i >= 1; --i) {
        const ListItem* item = HeldItem(i);
        if (!item)
            break;
        if (!centre && i < top)
            break;
        if (!item->visible)
            continue;
        ++counted;
        reached = i;
        if (counted >= wanted) {
            candidate = i;
            break;
        }
        if (counted >= rows)
            break;
    }
    // Too few visible lines lie above the item to centre it, so the first one reached becomes the
    // top.
    if (centre && counted < wanted)
        candidate = reached;
    // The page from the candidate on stays full.
    const int32_t fill = m_pOwnerCombo ? kComboListFillLines : rows;
    int32_t below = 0;
    for (int32_t i = candidate; i <= m_logicalListCount && below < fill; ++i) {
        const ListItem* item = ItemAt(i);
        if (!item)
            break;
        if (item->visible)
            ++below;
    }
    for (int32_t i = candidate - 1; i >= 1 && below < fill; --i) {
        const ListItem* item = HeldItem(i);
        if (item && item->visible) {
            candidate = i;
            ++below;
        }
    }
    // ApplyTopIndex does its own filling as well, so the final top can still differ from the
    // candidate; the repaint below therefore compares m_topIndex.
    if (candidate != top)
        ApplyTopIndex(candidate, true);
    if (m_topIndex != oldTop)
        Invalidate();
}
