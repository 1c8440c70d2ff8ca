// The selection of a sheet, its current cell and its first scrolled row and column.
#include <algorithm>

#include "general/protocol/Properties.h"
#include "table/CTableSheet.h"
#include "table/CTableSheetHost.h"

namespace TP = TableProperty;

namespace {

// Keeps a sheet's selection as bits in its row records and holds the current cell and the scroll
// position. SelectCell, SelectRow and SelectColumn change the bits of data cells and can notify a
// thin client; the ByProperty methods first apply the host's select mode and then call them
// without a notice. The queries read the same mode, since in two modes the current cell decides
// instead of the bits. SetTopRow and SetLeftColumn reset the pixel offset of their direction on a
// change, so an offset has to be set after them.
constexpr uint8_t kSelectCurrentRow = 8;
constexpr uint8_t kSelectWholeRows = 9;
constexpr uint8_t kSelectCurrentColumn = 10;
constexpr uint8_t kSelectWholeColumns = 11;

} // namespace

VRESULT CTableSheet::SelectCell(int32_t row, int32_t column, bool selected, bool notify) {
    if (!IsRow(row) || !IsColumn(column)) return VR_TABLE_BAD_COLUMN;
    // A cell that already has the wanted state returns before MakeRow, so deselecting in a row
    // without a record does not create one.
    if (IsFixedCell(row, column) || IsCellSelectedBit(row, column) == selected) return VR_OK;
    CTableRow* record = MakeRow(row);
    if (record == nullptr) return VR_OUT_OF_MEMORY;
    if (VRESULT result = record->SetSelected(column, selected); result != VR_OK) return result;
    m_needsRepaint = 1;
    if (notify && m_host->IsThinClient()) {
        m_host->SendNotice(TP::Selected, {{m_host->SheetNumberOf(this)}, {row}, {column}, {selected, true}});
    }
    return VR_OK;
}

VRESULT CTableSheet::SelectRow(int32_t row, bool selected, bool notify) {
    if (!IsRow(row)) return VR_TABLE_BAD_ROW;
    if (IsFixedRow(row) || m_columnCount <= m_fixedColumns) return VR_OK;
    bool changed = false;
    for (int32_t c = m_fixedColumns + 1; c <= m_columnCount; ++c) {
        if (IsCellSelectedBit(row, c) == selected) continue;
        CTableRow* record = MakeRow(row);
        if (record == nullptr) return VR_OUT_OF_MEMORY;
        if (VRESULT result = record->SetSelected(c, selected); result != VR_OK) return result;
        changed = true;
    }
    if (!changed) return VR_OK;
    m_needsRepaint = 1;
    if (notify && m_host->IsThinClient()) {
        m_host->SendNotice(TP::Selected, {{m_host->SheetNumberOf(this)}, {row}, {selected, true}});
    }
    return VR_OK;
}

VRESULT CTableSheet::SelectColumn(int32_t column, bool selected, bool notify) {
    if (!IsColumn(column)) return VR_TABLE_BAD_COLUMN;
    if (IsFixedColumn(column) || m_rows <= m_fixedRows) return VR_OK;
    bool changed = false;
    for (int32_t r = m_fixedRows + 1; r <= m_rows; ++r) {
        if (IsCellSelectedBit(r, column) == selected) continue;
        CTableRow* record = MakeRow(r);
        if (record == nullptr) return VR_OUT_OF_MEMORY;
        if (VRESULT result = record->SetSelected(column, selected); result != VR_OK) return result;
        changed = true;
    }
    if (!changed) return VR_OK;
    m_needsRepaint = 1;
    if (notify && m_host->IsThinClient()) {
        m_host->SendNotice(TP::Selected,
                           {{m_host->SheetNumberOf(this)}, {column}, {selected, true}, {true, true}});
    }
    return VR_OK;
}

bool CTableSheet::ClearSelection(bool notify) {
    bool any = false;
    for (CTableRow* record : m_rowArray) {
        if (record == nullptr || !record->HasSelection()) continue;
        record->ClearSelection();
        any = true;
    }
    if (any) m_needsRepaint = 1;
    // The notice goes out even when nothing was selected here; the return value alone tells
    // whether something was.
    if (notify && m_host->IsThinClient()) m_host->SendNotice(TP::ClearAllSelected, {{0}});
    return any;
}

bool CTableSheet::IsCellSelectedBit(int32_t row, int32_t column) const {
    const CTableRow* record = GetRow(row);
    return record != nullptr && record->IsSelected(column);
}

VRESULT CTableSheet::SelectCellByProperty(int32_t row, int32_t column, bool selected) {
    const uint8_t mode = m_host->GetSelectMode();
    // In these two modes the selection follows the current cell, so setting it does nothing and
    // succeeds, even for a row or column out of range.
    if (mode == kSelectCurrentRow || mode == kSelectCurrentColumn) return VR_OK;
    if (!IsRow(row)) return VR_TABLE_BAD_ROW;
    if (!IsColumn(column)) return VR_TABLE_BAD_COLUMN;
    const bool fixedRow = IsFixedRow(row);
    const bool fixedColumn = IsFixedColumn(column);
    if (fixedRow && fixedColumn) return VR_OK;
    // In whole-row mode a header-row cell has no effect, because SelectRow passes over fixed rows;
    // the same goes for a header-column cell in whole-column mode.
    if (mode == kSelectWholeRows) return SelectRow(row, selected, false);
    if (mode == kSelectWholeColumns) return SelectColumn(column, selected, false);
    if (fixedColumn) return SelectRow(row, selected, false);
    if (!fixedRow) return SelectCell(row, column, selected, false);
    // A header cell selects the data cells of its column one by one.
    for (int32_t r = m_fixedRows + 1; r <= m_rows; ++r) {
        if (VRESULT result = SelectCell(r, column, selected, false); result != VR_OK) return result;
    }
    return VR_OK;
}

VRESULT CTableSheet::SelectColumnByProperty(int32_t column, bool selected) {
    const uint8_t mode = m_host->GetSelectMode();
    if (mode == kSelectCurrentRow || mode == kSelectCurrentColumn) return VR_OK;
    // The mode widens a cell to its row, and a column has a cell in each data row, so selecting a
    // column comes down to selecting them all.
    if (mode == kSelectWholeRows) {
        for (int32_t r = m_fixedRows + 1; r <= m_rows; ++r) {
            if (VRESULT result = SelectRow(r, selected, false); result != VR_OK) return result;
        }
        return VR_OK;
    }
    return SelectColumn(column, selected, false);
}

VRESULT CTableSheet::SelectRowByProperty(int32_t row, bool selected) {
    const uint8_t mode = m_host->GetSelectMode();
    if (mode == kSelectCurrentRow || mode == kSelectCurrentColumn) return VR_OK;
    if (mode == kSelectWholeColumns) {
        for (int32_t c = m_fixedColumns + 1; c <= m_columnCount; ++c) {
            if (VRESULT result = SelectColumn(c, selected, false); result != VR_OK) return result;
        }
        return VR_OK;
    }
    return SelectRow(row, selected, false);
}

VRESULT CTableSheet::SelectSheetByProperty(bool selected) {
    const uint8_t mode = m_host->GetSelectMode();
    if (mode == kSelectCurrentRow || mode == kSelectCurrentColumn) return VR_OK;
    for (int32_t r = m_fixedRows + 1; r <= m_rows; ++r) {
        if (VRESULT result = SelectRow(r, selected, false); result != VR_OK) return result;
    }
    return VR_OK;
}

bool CTableSheet::IsCellSelected(int32_t row, int32_t column) const {
    const uint8_t mode = m_host->GetSelectMode();
    // The current row counts in full, header cells included, and bits stored under another mode
    // are not consulted.
    if (mode == kSelectCurrentRow) return row == m_currentRow;
    if (mode == kSelectCurrentColumn) return column == m_currentColumn;
    if (IsFixedCell(row, column)) return false;
    return IsCellSelectedBit(row, column);
}

int32_t CTableSheet::GetSelectedCount() const {
    const uint8_t mode = m_host->GetSelectMode();
    if (mode == kSelectCurrentRow) return m_columnCount;
    if (mode == kSelectCurrentColumn) return m_rows;
    int32_t count = 0;
    for (const CTableRow* record : m_rowArray) {
        if (record == nullptr || !record->HasSelection()) continue;
        for (int32_t c = 1; c <= m_columnCount; ++c) count += record->IsSelected(c) ? 1 : 0;
    }
    return count;
}

// Steps through the selected cells row by row. The caller passes in the cell found last, or row
// and column 0 to start; the search begins one column further on, and both values stay untouched
// when the result is false.
bool CTableSheet::FindNextSelected(int32_t* row, int32_t* column) const {
    const uint8_t mode = m_host->GetSelectMode();
    if (mode == kSelectCurrentRow) {
        if (*column + 1 > m_columnCount || !IsRow(m_currentRow)) return false;
        *row = m_currentRow;
        *column = std::max(*column + 1, 1);
        return true;
    }
    if (mode == kSelectCurrentColumn) {
        if (*column + 1 <= m_currentColumn && IsRow(*row)) {
            *column = m_currentColumn;
            return true;
        }
        if (IsRow(*row + 1)) {
            ++*row;
            *column = m_currentColumn;
            return true;
        }
        return false;
    }
    int32_t from = std::max(*column + 1, 1);
    // Only the first row visited starts behind the given column: after row 2, column 3 the search
    // goes on from column 4 in row 2 and from column 1 in the rows below.
    for (int32_t r = std::max(*row, 1); r <= m_rows; ++r, from = 1) {
        const CTableRow* record = GetRow(r);
        if (record == nullptr || !record->HasSelection()) continue;
        for (int32_t c = from; c <= m_columnCount; ++c) {
            if (record->IsSelected(c)) {
                *row = r;
                *column = c;
                return true;
            }
        }
    }
    return false;
}

VRESULT CTableSheet::SetCurrentCell(int32_t row, int32_t column, bool notify) {
    // 0 stands for no current row and is accepted only while the sheet has no rows; the same holds
    // for columns.
    if (row < 0 || row > m_rows || (row == 0 && m_rows > 0)) return VR_TABLE_BAD_ROW;
    if (column < 0 || column > m_columnCount || (column == 0 && m_columnCount > 0)) return VR_TABLE_BAD_COLUMN;
    if (row == m_currentRow && column == m_currentColumn) return VR_OK;
    const bool rowChanged = row != m_currentRow;
    const bool columnChanged = column != m_currentColumn;
    // Both fields change before the host is told, so a handler that asks for the current cell
    // already finds the new one.
    m_currentRow = row;
    m_currentColumn = column;
    m_needsRepaint = 1;
    if (notify && m_host->IsThinClient()) {
        if (rowChanged) m_host->SendNotice(TP::Row, {{row}});
        if (columnChanged) m_host->SendNotice(TP::Column, {{column}});
    }
    if (notify) m_host->OnCurrentCellMoved();
    return VR_OK;
}

void CTableSheet::SetTopRow(int32_t row) {
    // In collection mode the top row stays at the first data row, since ComputeLayout takes the
    // scroll position from m_collectionFirst instead. A row past the end becomes the last one, or
    // 1 on an empty sheet.
    if (m_collectionMode || row <= m_fixedRows) row = m_fixedRows + 1;
    if (row > m_rows) row = std::max(m_rows, 1);
    if (row == m_topRow) return;
    m_topRow = row;
    // The offset belongs to the row that was on top, so a new row starts uncut; ScrollTo sets its
    // own offset afterwards.
    if (m_verticalOffset != 0) {
        m_verticalOffset = 0;
        if (m_host->IsThinClient()) m_host->SendNotice(53, {{0}});
    }
    m_needsRepaint = 1;
    m_host->SendNotice(TP::TopRow, {{row}});
}

void CTableSheet::SetLeftColumn(int32_t column) {
    column = std::clamp(column, m_fixedColumns + 1, std::max(m_columnCount, 1));
    if (m_columnCount == 0) column = 1;
    if (column == m_leftColumn) return;
    m_leftColumn = static_cast<int16_t>(column);
    if (m_horizontalOffset != 0) {
        m_horizontalOffset = 0;
        if (m_host->IsThinClient()) m_host->SendNotice(52, {{0}});
    }
    m_needsRepaint = 1;
    m_host->SendNotice(TP::LeftColumn, {{column}});
}

void CTableSheet::SetVerticalOffset(int32_t offset) {
    // An offset has to leave part of the top row in view: with a height of 20, 19 is kept, while
    // 20 and negative values become 0.
    if (offset != 0 && !(offset > 0 && m_rows > m_fixedRows && offset < GetRowHeight(m_topRow, false))) offset = 0;
    if (offset == m_verticalOffset) return;
    m_verticalOffset = offset;
    if (m_host->IsThinClient()) m_host->SendNotice(53, {{offset}});
}

void CTableSheet::SetHorizontalOffset(int32_t offset) {
    // Narrowed before the comparison so that the test and the notice use the value that is stored.
    const auto stored = static_cast<int16_t>(offset);
    if (stored == m_horizontalOffset) return;
    m_horizontalOffset = stored;
    if (m_host->IsThinClient()) m_host->SendNotice(52, {{stored}});
}

int32_t CTableSheet::NearestEnabledColumn(int32_t row, int32_t column, int32_t towards) const {
    // The walk runs from column to towards, both included, so the sign must lead to towards or the
    // loop would not end. Hidden, disabled and out-of-range columns are passed over, and 0 says
    // that none was found.
    const int32_t step = towards >= column ? 1 : -1;
    for (int32_t c = column;; c += step) {
        if (IsColumn(c) && !GetColumn(c).m_hidden && GetCellEnabled(row, c)) return c;
        if (c == towards) return 0;
    }
}

int32_t CTableSheet::NextShownRow(int32_t row) const {
    // This is the jump from the fixed part to the scrolled part: with 2 fixed rows and top row 10
    // the order is 1, 2, 10, 11.
    if (row == m_fixedRows && m_topRow > row + 1) return m_topRow;
    return row + 1;
}

int32_t CTableSheet::FirstShownRow() const {
    return m_fixedRows > 0 ? 1 : m_topRow;
}

int32_t CTableSheet::NextShownColumn(int32_t column) const {
    if (column == m_fixedColumns && m_leftColumn > column + 1) return m_leftColumn;
    return column + 1;
}

int32_t CTableSheet::FirstShownColumn() const {
    return m_fixedColumns > 0 ? 1 : m_leftColumn;
}
