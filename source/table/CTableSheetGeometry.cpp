// The sizes of a sheet's columns and rows, what lies under a point and where the current cell lies. The
// walks go from the fixed part on to the first scrolled row or column, hidden ones counting 0.
#include <algorithm>

#include "table/CTableSheet.h"
#include "table/CTableSheetHost.h"

// Turns stored sizes into the pixel sizes on show and walks them to translate between points and
// cells. The width and height getters resolve hidden, set and default sizes; the Shown variants
// also take off the pixel offset of the first scrolled row or column. The hit tests and the
// position getters add these up in the order given by FirstShownRow, NextShownRow and their column
// twins, so they agree on where a cell lies.
int32_t CTableSheet::GetColumnWidth(int32_t column) const {
    if (!IsColumn(column)) return 50;
    const CTableColumn& record = GetColumn(column);
    if (record.m_hidden) return 0;
    if (record.m_width > 0) return record.m_width;
    return m_host->GetDefaultColumnWidth();
}

int32_t CTableSheet::GetShownColumnWidth(int32_t column) const {
    int32_t width = GetColumnWidth(column);
    if (column == m_leftColumn && (m_scrollMode & 1)) width -= m_horizontalOffset;
    return width;
}

int32_t CTableSheet::GetFixedColumnsWidth() const {
    int32_t width = 0;
    for (int32_t c = 1; c <= m_fixedColumns; ++c) width += GetColumnWidth(c);
    return width;
}

int32_t CTableSheet::GetComputedRowHeight(int32_t contentHeight) const {
    int32_t height = std::max(m_host->GetFontRowHeight(), m_minimumRowHeight);
    height = std::max(height, contentHeight);
    // The grid line's pixel is added before the table default is compared. With a smaller font and
    // minimum, a content height of 20 gives 21, but a default of 25 stays 25.
    if (m_gridLines) ++height;
    return std::max(height, m_host->GetTableDefaultRowHeight());
}

int32_t CTableSheet::GetRowHeight(int32_t row, bool skipHidden) const {
    if (!IsRow(row)) return GetComputedRowHeight(0);
    const CTableRow* record = GetRow(row);
    const int32_t height = record != nullptr ? record->m_height : 0;
    const int32_t content = record != nullptr ? record->m_contentHeight : 0;
    if (record != nullptr && skipHidden && record->m_hidden) return 0;
    // A height marked as set wins even below the table default: 12 against a default of 20 stays
    // 12 here, while the same height without the mark becomes 20 further down.
    if (record != nullptr && record->m_heightSet) return height != 0 ? height : GetComputedRowHeight(content);
    const int32_t minimum = m_host->GetTableDefaultRowHeight();
    if (minimum > height) return minimum;
    return height != 0 ? height : GetComputedRowHeight(content);
}

int32_t CTableSheet::GetShownRowHeight(int32_t row) const {
    int32_t height = GetRowHeight(row, true);
    if (row == m_topRow && (m_scrollMode & 2)) height -= m_verticalOffset;
    return height;
}

int32_t CTableSheet::GetFixedRowsHeight() const {
    int32_t height = 0;
    for (int32_t r = 1; r <= m_fixedRows; ++r) height += GetRowHeight(r, true);
    return height;
}

// Fixed rows use up height without being counted: with a grid of 100, one fixed row of 20 and data
// rows of 30, the space left goes 80, 50, 20 and the result is 2.
int32_t CTableSheet::GetRowsPerPage() const {
    int32_t left = m_host->GetGridHeight();
    int32_t fitted = 0;
    for (int32_t r = FirstShownRow(); r <= m_rows; r = NextShownRow(r)) {
        const int32_t height = GetShownRowHeight(r);
        if (height > left) {
            // A cut first data row still counts as one.
            return !IsFixedRow(r) && fitted == 0 ? 1 : fitted;
        }
        left -= height;
        if (!IsFixedRow(r)) ++fitted;
    }
    return fitted;
}

int32_t CTableSheet::ColumnAt(int32_t x) const {
    if (x < 0 || x >= m_host->GetGridWidth()) return -1;
    for (int32_t c = FirstShownColumn(); c <= m_columnCount; c = NextShownColumn(c)) {
        const int32_t width = GetShownColumnWidth(c);
        if (width <= 0) continue;
        if (x < width) return c;
        x -= width;
    }
    return -1;
}

int32_t CTableSheet::RowAt(int32_t y) const {
    if (y < 0 || y >= m_host->GetGridHeight()) return -1;
    // A closed-up drop-down table shows its current row.
    int32_t r = m_host->IsClosedUp() && IsRow(m_currentRow) ? m_currentRow : FirstShownRow();
    for (; r <= m_rows; r = NextShownRow(r)) {
        const int32_t height = GetShownRowHeight(r);
        if (height <= 0) continue;
        if (y < height) return r;
        y -= height;
    }
    return -1;
}

void CTableSheet::CellAt(int32_t x, int32_t y, int32_t* row, int32_t* column) const {
    *row = std::max(RowAt(y), 0);
    *column = std::max(ColumnAt(x), 0);
    if (*row == 0 || *column == 0) return;
    int32_t last = 0;
    const int32_t first = GetTextSpan(*row, *column, &last);
    // The point moves to the span's first column only if that cell's merge setting is 1; otherwise
    // the column under the point stands.
    if (first != *column && GetCellMergeCells(*row, first) == 1) *column = first;
}

int32_t CTableSheet::GetPositionLeft() const {
    int32_t x = 0;
    for (int32_t c = FirstShownColumn(); c <= m_columnCount && x < m_host->GetGridWidth(); c = NextShownColumn(c)) {
        if (c == m_currentColumn) return x;
        x += GetShownColumnWidth(c);
    }
    // Reached when the current column is scrolled away behind the fixed ones or starts at or
    // beyond the right edge.
    return -1;
}

int32_t CTableSheet::GetPositionTop() const {
    int32_t y = 0;
    for (int32_t r = FirstShownRow(); r <= m_rows && y < m_host->GetGridHeight(); r = NextShownRow(r)) {
        if (r == m_currentRow) return y;
        y += GetShownRowHeight(r);
    }
    return -1;
}
