// The scroll codes of the table's own bars on its sheet: lines, pages, the thumb and the ends, by whole
// rows and columns or by pixels. Each walk visits only the rows or columns a page passes.
#include <algorithm>

#include "table/CTableSheet.h"
#include "table/CTableSheetHost.h"

namespace {

// Turns a scroll code into a new bar position and moves the sheet there. OnScroll reads the
// position from the host, lets PageBack or PageForward work out a page, limits the result to the
// bar's range and has ScrollTo translate it into a first row or column with a pixel offset. A
// position counts shown rows or columns, or pixels when the bar's bit in m_scrollMode is set. Code
// 4 has no constant here and is ignored.
constexpr int32_t kLineBack = 0;
constexpr int32_t kLineForward = 1;
constexpr int32_t kPageBack = 2;
constexpr int32_t kPageForward = 3;
constexpr int32_t kThumbMoved = 5;
constexpr int32_t kTop = 6;
constexpr int32_t kBottom = 7;

} // namespace

int32_t CTableSheet::PageBack(int32_t bar, int32_t pos, int32_t area) const {
    const bool vertical = bar != 0;
    if ((m_scrollMode & (vertical ? 2 : 1)) != 0) return std::max(pos - area, 0);
    const int32_t firstScrollable = vertical ? m_fixedRows + 1 : m_fixedColumns + 1;
    int32_t n = std::max(vertical ? m_topRow : int32_t{m_leftColumn}, firstScrollable);
    int32_t left = area;
    bool passed = false;
    // With an area of 50 and rows of 20 above, two fit and leave 10, so the third ends the walk
    // and the position drops by 2.
    while (pos >= 1 && left >= 1 && n > firstScrollable) {
        --n;
        const int32_t size = vertical ? GetRowHeight(n, true) : GetColumnWidth(n);
        if (size <= 0) continue;
        // A row taller than what is left stays out of the page, unless it is the first one.
        if (size > left && passed) break;
        left -= size;
        --pos;
        passed = true;
    }
    return pos;
}

int32_t CTableSheet::PageForward(int32_t bar, int32_t pos, int32_t max, int32_t area) const {
    const bool vertical = bar != 0;
    if ((m_scrollMode & (vertical ? 2 : 1)) != 0) return pos + area;
    const int32_t last = vertical ? m_rows : m_columnCount;
    int32_t n = std::max(vertical ? m_topRow : int32_t{m_leftColumn}, vertical ? m_fixedRows + 1 : m_fixedColumns + 1);
    int32_t left = area;
    bool passed = false;
    // The walk starts with the first scrolled row itself, since that one leaves the view first: an
    // area of 50 and rows of 20 give two steps, which bring the cut third row to the top.
    for (; pos < max && left >= 1 && n <= last; ++n) {
        const int32_t size = vertical ? GetRowHeight(n, true) : GetColumnWidth(n);
        if (size <= 0) continue;
        if (size > left && passed) break;
        left -= size;
        ++pos;
        passed = true;
    }
    return pos;
}

void CTableSheet::ScrollTo(int32_t bar, int32_t position) {
    const bool vertical = bar != 0;
    const bool byPixels = (m_scrollMode & (vertical ? 2 : 1)) != 0;
    const int32_t first = vertical ? m_fixedRows + 1 : m_fixedColumns + 1;
    const int32_t last = vertical ? m_rows : m_columnCount;
    int32_t target = 0;
    int32_t offset = 0;
    int32_t remaining = position;
    for (int32_t n = first; n <= last; ++n) {
        const int32_t size = vertical ? GetRowHeight(n, true) : GetColumnWidth(n);
        if (size <= 0) continue;
        target = n;
        const int32_t unit = byPixels ? size : 1;
        // By pixels, position 35 over rows of 20 and 30 leaves 15 after the first, so the second
        // becomes the target with offset 15. A position past the end keeps the last shown row with
        // offset 0.
        if (remaining < unit) {
            offset = byPixels ? remaining : 0;
            break;
        }
        remaining -= unit;
    }
    if (target == 0) return;
    if (vertical) {
        // The row has to be set first: SetTopRow drops the old offset on a change, and
        // SetVerticalOffset checks the new one against the height of the row now on top.
        SetTopRow(target);
        SetVerticalOffset(offset);
    } else {
        SetLeftColumn(target);
        SetHorizontalOffset(offset);
    }
}

void CTableSheet::OnScroll(int32_t bar, int32_t code, int32_t track, int32_t count) {
    bar = bar == 0 ? 0 : 1;
    const int32_t pos = m_host->GetScrollBarPos(bar);
    const int32_t max = m_host->GetScrollBarMax(bar);
    const int32_t n = count == 0 ? 1 : count;
    const int32_t area = bar == 0 ? m_host->GetGridWidth() - GetFixedColumnsWidth()
                                  : m_host->GetGridHeight() - GetFixedRowsHeight();
    int64_t next = pos;
    switch (code) {
    case kLineBack:
        if (pos == 0) return;
        next = std::max<int64_t>(int64_t{pos} - n, 0);
        break;
    case kLineForward:
        if (pos == max) return;
        next = int64_t{pos} + n;
        break;
    case kPageBack:
        if (pos == 0) return;
        next = PageBack(bar, pos, area);
        break;
    case kPageForward:
        if (pos == max) return;
        next = PageForward(bar, pos, max, area);
        break;
    case kThumbMoved:
        next = track;
        break;
    case kTop:
        next = 0;
        break;
    case kBottom:
        next = max;
        break;
    default:
        return;
    }
    next = std::clamp<int64_t>(next, 0, max);
    if (next == pos) return;
    const auto position = static_cast<int32_t>(next);
    // With the top row still among the fixed ones there is no scrolled row to move, and only the
    // bar's position changes.
    if (bar == 0 || m_topRow > m_fixedRows) ScrollTo(bar, position);
    m_host->SetScrollBarPos(bar, position);
    m_needsRepaint = 1;
    m_host->OnScrolled(bar == 0 ? 1 : 2);
}
