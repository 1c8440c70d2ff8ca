// Fitting a sheet into its table's window: which scroll bars it needs, how far its rows and columns
// scroll, and the first scrolled row and column kept inside that range.
#include <algorithm>
#include <climits>

#include "table/CTableSheet.h"
#include "table/CTableSheetHost.h"

namespace {

// The entries of a collection that the client does not hold count this much each when scrolling by pixels.
constexpr int64_t kCollectionEntryPixels = 20;

bool AllowsHorizontal(uint8_t setting) {
    return setting == 1 || setting == 3 || setting == 4 || setting >= 6;
}
bool AllowsVertical(uint8_t setting) {
    return setting == 2 || setting == 3 || setting >= 5;
}
bool AlwaysHorizontal(uint8_t setting) {
    return setting == 4 || setting == 6 || setting == 8;
}
bool AlwaysVertical(uint8_t setting) {
    return setting == 5 || setting == 6 || setting == 7;
}

int32_t Clamp32(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, 0, INT32_MAX));
}

// One axis's walk from the last row or column up to the first scrollable one: the count (by pixels the
// sum of the sizes) and the maximum scroll position.
struct AxisRange {
    int64_t total = 0;
    int64_t maximum = 0;
};

template <typename SizeOf>
AxisRange WalkRange(int32_t last, int32_t firstScrollable, int32_t area, bool byPixels, SizeOf sizeOf) {
    AxisRange range;
    int64_t left = area;
    for (int32_t n = last; n >= firstScrollable; --n) {
        const int32_t size = sizeOf(n);
        if (size <= 0) continue;
        if (byPixels) {
            range.total += size;
            continue;
        }
        ++range.total;
        left -= size;
        // What the area cannot hold below the last row scrolls; a single row taller than the area does not.
        if (left < 0 && n != last && range.total >= 2) ++range.maximum;
    }
    if (byPixels) range.maximum = std::max<int64_t>(range.total - area, 0);
    return range;
}

// The same walk by whole rows or columns when none of them is hidden: once the area is used up every
// further one scrolls, so the walk stops there.
template <typename SizeOf>
AxisRange WalkAllShown(int32_t last, int32_t firstScrollable, int32_t area, SizeOf sizeOf) {
    AxisRange range;
    if (last < firstScrollable) return range;
    range.total = int64_t{last} - firstScrollable + 1;
    int64_t left = area;
    for (int32_t n = last; n >= firstScrollable; --n) {
        left -= sizeOf(n);
        if (left < 0) {
            range.maximum = int64_t{n} - firstScrollable + 1 - (n == last ? 1 : 0);
            break;
        }
    }
    return range;
}

} // namespace

uint8_t CTableSheet::ComputeLayout(bool apply, int32_t* width, int32_t* height) {
    const int32_t vbar = m_host->GetScrollBarSize(1);
    const int32_t hbar = m_host->GetScrollBarSize(0);
    // The client area without the bars that take part of it now.
    *width = std::max(m_host->GetGridWidth(), 0);
    *height = std::max(m_host->GetGridHeight(), 0);
    if (m_host->IsScrollBarShown(0)) *height += hbar;
    if (m_host->IsScrollBarShown(1)) *width += vbar;
    bool horz = false;
    bool vert = false;
    if (AlwaysHorizontal(m_scrollBars)) {
        *height = std::max(*height - hbar, 0);
        horz = true;
    }
    if (AlwaysVertical(m_scrollBars)) {
        *width = std::max(*width - vbar, 0);
        vert = true;
    }
    const bool pixelsX = (m_scrollMode & 1) != 0;
    const bool pixelsY = (m_scrollMode & 2) != 0;
    AxisRange rows;
    AxisRange columns;
    int32_t areaHeight = 0;
    const bool closedUp = m_host->IsClosedUp();
    // A row that holds nothing has the plain height; only rows with records are looked at.
    const int32_t plainHeight = GetComputedRowHeight(0);
    const auto rowHeight = [this, plainHeight](int32_t r) {
        return m_rowArray[static_cast<std::size_t>(r - 1)] == nullptr ? plainHeight : GetRowHeight(r, true);
    };
    for (bool again = !closedUp; again;) {
        again = false;
        areaHeight = std::max(*height - GetFixedRowsHeight(), 0);
        const int32_t areaWidth = std::max(*width - GetFixedColumnsWidth(), 0);
        rows = !pixelsY && !m_mayHideRows ? WalkAllShown(m_rows, m_fixedRows + 1, areaHeight, rowHeight)
                                          : WalkRange(m_rows, m_fixedRows + 1, areaHeight, pixelsY, rowHeight);
        if (m_collectionMode) {
            // The entries the server holds beyond the loaded rows scroll as well.
            const int64_t missing = int64_t{m_collectionCount} - m_rows + m_fixedRows;
            if (missing > 0) {
                const int64_t extent = pixelsY ? missing * kCollectionEntryPixels : missing;
                rows.total += extent;
                rows.maximum += extent;
            }
        }
        bool verticalAdded = false;
        if (!vert && rows.maximum > 0 && rows.maximum < rows.total && AllowsVertical(m_scrollBars) && vbar < *width) {
            vert = true;
            *width -= vbar;
            verticalAdded = true;
        }
        columns = AxisRange{};
        if (m_columnCount > m_fixedColumns + 1 || pixelsX) {
            columns = WalkRange(m_columnCount, m_fixedColumns + 1, areaWidth, pixelsX,
                                [this](int32_t c) { return GetColumnWidth(c); });
        }
        if (!horz && columns.maximum > 0 && columns.maximum < columns.total && AllowsHorizontal(m_scrollBars) &&
            hbar < *height) {
            horz = true;
            *height -= hbar;
            again = true;
            continue;
        }
        again = verticalAdded;
    }

    // The position of the current first row, walking no further than the range allows.
    int64_t vpos = pixelsY ? m_verticalOffset : 0;
    int32_t top = m_topRow;
    if (m_collectionMode) {
        top = m_fixedRows + 1;
        vpos = pixelsY ? int64_t{m_collectionFirst} * kCollectionEntryPixels + m_verticalOffset : m_collectionFirst;
    } else if (!pixelsY && !m_mayHideRows) {
        // Every row counts one: the first row goes no further than the range.
        const int32_t first = m_fixedRows + 1;
        if (first <= m_rows) {
            const int64_t steps = std::min<int64_t>({int64_t{std::max(m_topRow, first)} - first, rows.maximum,
                                                     int64_t{m_rows} - first});
            top = first + static_cast<int32_t>(steps);
            vpos = steps;
        }
    } else {
        // A first row among the fixed ones stands for the first scrollable row.
        const int32_t current = std::max(m_topRow, m_fixedRows + 1);
        for (int32_t r = m_fixedRows + 1; r <= m_rows; ++r) {
            const int32_t size = rowHeight(r);
            if (size <= 0) continue;
            top = r;
            if (vpos >= rows.maximum || r >= current) break;
            vpos += pixelsY ? size : 1;
        }
    }
    int64_t hpos = pixelsX ? m_horizontalOffset : 0;
    int32_t left = m_leftColumn;
    const int32_t currentColumn = std::max<int32_t>(m_leftColumn, m_fixedColumns + 1);
    for (int32_t c = m_fixedColumns + 1; c <= m_columnCount; ++c) {
        int32_t size = GetColumnWidth(c);
        if (c == m_leftColumn && pixelsX) size -= m_horizontalOffset;
        if (size <= 0) continue;
        left = c;
        if (hpos >= columns.maximum || c >= currentColumn) break;
        hpos += pixelsX ? size : 1;
    }
    SetTopRow(top);
    SetLeftColumn(left);
    const uint8_t shown = static_cast<uint8_t>((horz ? 1 : 0) | (vert ? 2 : 0));
    if (!apply) return shown;

    const int32_t vmax = vert ? Clamp32(rows.maximum) : 0;
    int32_t vpage = Clamp32(std::max<int64_t>(rows.total, 1) - vmax);
    if (m_collectionMode && vpage > 0) vpage = pixelsY ? areaHeight : 4;
    m_host->SetScrollBar(1, vmax, vpage, Clamp32(vpos), AlwaysVertical(m_scrollBars));
    const int32_t hmax = horz ? Clamp32(columns.maximum) : 0;
    m_host->SetScrollBar(0, hmax, Clamp32(std::max<int64_t>(columns.total, 1) - hmax), Clamp32(hpos),
                         AlwaysHorizontal(m_scrollBars));
    if ((m_host->GetGridWidth() != *width || m_host->GetGridHeight() != *height) &&
        (shown == 0 || (vbar < *width && hbar < *height))) {
        m_host->LayoutFrame();
    }
    return shown;
}

VRESULT CTableSheet::SetRowHidden(int32_t row, bool hidden) {
    CTableRow* record = MakeRow(row);
    if (record == nullptr) return VR_OUT_OF_MEMORY;
    record->m_hidden = hidden ? 1 : 0;
    if (hidden) m_mayHideRows = 1;
    m_needsLayout = 1;
    return VR_OK;
}

bool CTableSheet::HasPercentageColumn() const {
    for (const CTableColumn& column : m_columnArray) {
        if (!column.m_hidden && !column.m_widthSet && column.m_percentageWidth > 0) return true;
    }
    return false;
}

bool CTableSheet::RefreshLayout() {
    if (m_refreshing) return false;
    if (m_host->IsClosedUp()) {
        if (m_topRow == m_currentRow && m_verticalOffset != 0) SetVerticalOffset(0);
        return false;
    }
    m_refreshing = 1;
    const bool horz = m_host->IsScrollBarShown(0);
    const bool vert = m_host->IsScrollBarShown(1);
    RecalcLayout();
    int32_t width = 0;
    int32_t height = 0;
    ComputeLayout(true, &width, &height);
    m_refreshing = 0;
    return horz != m_host->IsScrollBarShown(0) || vert != m_host->IsScrollBarShown(1);
}
