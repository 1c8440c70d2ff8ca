/*
 * Keeps one sheet's grid as a vector of row pointers and a vector of column records, both numbered
 * from 1 by callers and from 0 inside. A null row pointer is a valid row that has no record yet:
 * lookups leave it null, while the Make and Holder methods create the record on demand. Changes to
 * the row or column count also fit the fixed counts, the current cell and the scroll origin to the
 * new size. Changes that affect sizes only set m_needsLayout, and RecalcLayout does the measuring
 * later. The sheet owns its rows and formats through raw pointers, so each removal frees them by
 * hand.
 */
#include "table/CTableSheet.h"

#include <algorithm>
#include <new>

#include "general/ReportAssertion.h"
#include "inusepic/CInUsePic.h"
#include "table/CTableSheetHost.h"
#include "table/TableText.h"

// Returns null only when the sheet itself cannot be allocated. After a later failure the caller
// still receives the sheet, along with an error in *result, and has to deal with both.
CTableSheet* CTableSheet::Create(CTableSheetHost* host, const CTableSheet* templ, VRESULT* result) {
    *result = VR_OK;
    CTableSheet* sheet = new (std::nothrow) CTableSheet(host);
    if (sheet == nullptr) {
        *result = VR_OUT_OF_MEMORY;
        return nullptr;
    }
    CTableCellFormat** format = &sheet->m_format;
    uint8_t inputType = kInputNone;
    if (templ != nullptr) {
        const CTableCellFormat* from = templ->m_format;
        if (from != nullptr) {
            *result |= CTableCellFormat::SetField(format, &CTableCellFormat::m_alignment, from->m_alignment);
            *result |= CTableCellFormat::SetField(format, &CTableCellFormat::m_backColor, from->m_backColor);
            *result |= CTableCellFormat::SetField(format, &CTableCellFormat::m_maxLength, from->m_maxLength);
            // A template that inherits its input type leaves kInputNone here, so the new sheet
            // does not start with kInputInherit.
            if (from->m_inputType != kInputInherit) inputType = from->m_inputType;
        }
        // Only settings are taken over; the template's rows, columns, texts and caption stay
        // behind.
        sheet->m_displaySorting = templ->m_displaySorting;
        sheet->m_fixed3D = templ->m_fixed3D;
        sheet->m_fixedColumns = templ->m_fixedColumns;
        sheet->m_fixedRows = templ->m_fixedRows;
        sheet->m_gridColor = templ->m_gridColor;
        sheet->m_gridLines = templ->m_gridLines;
        sheet->m_scrollBars = templ->m_scrollBars;
    } else {
        *result |= CTableCellFormat::SetField(format, &CTableCellFormat::m_alignment, uint8_t{1});
        *result |= CTableCellFormat::SetField(format, &CTableCellFormat::m_backColor, host->GetControlBackColor());
    }
    *result |= CTableCellFormat::SetField(format, &CTableCellFormat::m_inputType, inputType);
    // The results above were combined with OR, so a failed value may be a mixture of codes and is
    // replaced by a single one.
    if (*result != VR_OK) *result = VR_OUT_OF_MEMORY;
    // The fixed counts copied from the template may exceed the new size. With 5 fixed columns,
    // SetColumnCount(2) lowers them to 2.
    VRESULT sized = sheet->SetColumnCount(2);
    if (sized == VR_OK) {
        sheet->m_fixedRows = std::min(sheet->m_fixedRows, 2);
        sized = sheet->SetRowCount(2);
    }
    if (*result == VR_OK) *result = sized;
    sheet->m_currentColumn = 1;
    sheet->m_currentRow = 1;
    return sheet;
}

// Column records are copied by value within their vector and do not free their formats, so the
// sheet does it here. Deleting a null row pointer has no effect.
CTableSheet::~CTableSheet() {
    CheckLocalData();
    for (size_t n = m_rowArray.size(); n > 0; --n) delete m_rowArray[n - 1];
    for (size_t n = m_columnArray.size(); n > 0; --n) CTableCellFormat::Delete(&m_columnArray[n - 1].m_format);
    CTableCellFormat::Delete(&m_format);
    FreeTableText(&m_caption);
    if (m_currentRowPicture != nullptr) ReleasePictureRef(&m_currentRowPicture);
}

// Gives the caller nothing to branch on; code that must behave differently without local data,
// such as Clear, asks the host itself.
void CTableSheet::CheckLocalData() const {
    if (!m_host->UsesLocalData()) ReportAssertion("GetTable()->UsesLocalData()", __FILE__, __LINE__);
}

int32_t CTableSheet::GetRowLimit() const {
    return m_host->AllowsLargeSheets() ? kTableMaxRowsLarge : kTableMaxRows;
}

// The row must lie in 1 to m_rows, as nothing is checked here. The slot is taken by reference so
// that the new record is stored in the array; if memory runs out it stays null and null is
// returned.
CTableRow* CTableSheet::MakeRow(int32_t row) {
    CTableRow*& slot = m_rowArray[static_cast<size_t>(row - 1)];
    if (slot == nullptr) slot = new (std::nothrow) CTableRow;
    return slot;
}

// Null means that either the row has no record or the row has no such cell; callers treat both as
// an empty cell.
CTableCell* CTableSheet::GetCell(int32_t row, int32_t column) const {
    CTableRow* record = GetRow(row);
    return record != nullptr ? record->FindCell(column) : nullptr;
}

CTableCell* CTableSheet::MakeCell(int32_t row, int32_t column) {
    CTableRow* record = MakeRow(row);
    return record != nullptr ? record->MakeCell(column) : nullptr;
}

const char* CTableSheet::GetCellText(int32_t row, int32_t column) const {
    CTableCell* cell = GetCell(row, column);
    return cell != nullptr ? cell->GetText() : "";
}

// Empty text only looks the cell up, so clearing a cell that does not exist succeeds without
// allocating. For other text a null cell can only mean that memory ran out.
VRESULT CTableSheet::SetCellText(int32_t row, int32_t column, const char* text) {
    bool empty = text == nullptr || text[0] == '\0';
    CTableCell* cell = empty ? GetCell(row, column) : MakeCell(row, column);
    if (cell == nullptr) return empty ? VR_OK : VR_OUT_OF_MEMORY;
    VRESULT result = cell->SetText(text);
    // Runs after a failed SetText too, so that a cell made just for this call can be dropped again
    // if it holds nothing.
    CompactCell(row, column);
    return result;
}

CTableCellFormat** CTableSheet::RowFormatHolder(int32_t row) {
    CTableRow* record = MakeRow(row);
    return record != nullptr ? &record->m_format : nullptr;
}

// Returns the address of the cell's format pointer, so the caller can create or replace the format
// in place. The cell is created even if nothing is then set; CompactCell is the way to drop it
// again.
CTableCellFormat** CTableSheet::CellFormatHolder(int32_t row, int32_t column) {
    CTableCell* cell = MakeCell(row, column);
    return cell != nullptr ? &cell->m_format : nullptr;
}

const CTableCellFormat* CTableSheet::GetCellFormat(int32_t row, int32_t column) const {
    CTableCell* cell = GetCell(row, column);
    return cell != nullptr ? cell->m_format : nullptr;
}

void CTableSheet::CompactCell(int32_t row, int32_t column) {
    CTableRow* record = GetRow(row);
    if (record != nullptr) record->DropCellIfEmpty(column);
}

// Zero stands for no current row or column and is kept only while the sheet has none. It is tested
// first because std::clamp needs its upper bound to be no less than 1. Row 7 of 5 becomes 5, and 0
// becomes 1 once rows exist.
void CTableSheet::FixCurrentCell() {
    m_currentRow = m_rows == 0 ? 0 : std::clamp(m_currentRow, 1, m_rows);
    m_currentColumn = m_columnCount == 0 ? 0 : std::clamp(m_currentColumn, 1, m_columnCount);
}

// Limits the count to the rows present, whereas ApplyFixedRows adds rows to reach it.
void CTableSheet::SetFixedRows(int32_t count) {
    m_fixedRows = std::clamp(count, 0, m_rows);
    m_needsLayout = 1;
}

void CTableSheet::SetFixedColumns(int32_t count) {
    m_fixedColumns = static_cast<int16_t>(std::clamp(count, 0, m_columnCount));
    m_needsLayout = 1;
}

VRESULT CTableSheet::SetColumnCount(int32_t count) {
    if (count < 0 || count > kTableMaxColumns) return VR_TABLE_BAD_COLUMN_COUNT;
    CheckLocalData();
    if (m_fixedColumns > count) m_fixedColumns = static_cast<int16_t>(count);
    m_needsLayout = 1;
    // Columns go from the last one backwards through DeleteColumn, which frees the format, updates
    // each row and lowers m_columnCount, which ends the loop.
    if (m_columnCount > count) {
        while (m_columnCount > count) DeleteColumn(m_columnCount);
        // Selection bits past the new count must not come back when the sheet grows again.
        for (CTableRow* record : m_rowArray) {
            if (record != nullptr) record->TruncateColumns(count);
        }
    }
    if (count > m_columnCount) {
        // Only the column records grow; existing rows need no change because their cells are made
        // on demand.
        m_columnArray.resize(static_cast<size_t>(count));
        m_columnCount = count;
    }
    FixCurrentCell();
    return VR_OK;
}

VRESULT CTableSheet::SetRowCount(int32_t count) {
    if (count < 0 || count > GetRowLimit()) return VR_TABLE_BAD_ROW_COUNT;
    CheckLocalData();
    m_fixedRows = std::min(m_fixedRows, count);
    m_rowsAtLastResort = std::min(m_rowsAtLastResort, count);
    // The vector holds raw pointers, so rows past the new end must be deleted before the resize
    // drops them. When the sheet grows, this loop does nothing and the new slots are null.
    for (int32_t row = m_rows; row > count; --row) delete m_rowArray[static_cast<size_t>(row - 1)];
    m_rowArray.resize(static_cast<size_t>(count), nullptr);
    // A sheet cut to a small part of its rows gives the rest of its row array back.
    if (m_rowArray.capacity() > 1024 && static_cast<size_t>(count) < m_rowArray.capacity() / 4) {
        // With a capacity of 4096, a count of 1000 gets here and a count of 1024 does not.
        m_rowArray.shrink_to_fit();
    }
    m_rows = count;
    // Unlike the current row, the top row stays at 1 in an empty sheet.
    m_topRow = std::clamp(m_topRow, 1, std::max(count, 1));
    m_needsLayout = 1;
    FixCurrentCell();
    return VR_OK;
}

// A row of m_rows + 1 appends. A number beyond the size limit is reported as a bad count, before
// the check against the present rows reports a bad row.
VRESULT CTableSheet::InsertRow(int32_t row) {
    if (row > kTableMaxRows && (!m_host->AllowsLargeSheets() || row > kTableMaxRowsLarge)) {
        return VR_TABLE_BAD_ROW_COUNT;
    }
    if (row < 1 || row > m_rows + 1) return VR_TABLE_BAD_ROW;
    if (m_rows + 1 > GetRowLimit()) return VR_TABLE_BAD_ROW_COUNT;
    CheckLocalData();
    m_rowArray.insert(m_rowArray.begin() + (row - 1), nullptr);
    ++m_rows;
    m_needsLayout = 1;
    return VR_OK;
}

VRESULT CTableSheet::InsertColumn(int32_t column) {
    if (column < 1 || column > kTableMaxColumns || column > m_columnCount + 1) return VR_TABLE_BAD_COLUMN;
    if (m_columnCount + 1 > kTableMaxColumns) return VR_TABLE_BAD_COLUMN_COUNT;
    CheckLocalData();
    // The current cell keeps its contents: with column 3 current, inserting at 2 makes it 4, while
    // inserting at 4 leaves it at 3.
    if (m_currentColumn >= column) ++m_currentColumn;
    m_columnArray.insert(m_columnArray.begin() + (column - 1), CTableColumn{});
    ++m_columnCount;
    // Rows keep their own cells by column number, so each record has to shift in step with
    // m_columnArray.
    for (CTableRow* record : m_rowArray) {
        if (record != nullptr) record->InsertColumn(column);
    }
    m_needsLayout = 1;
    FixCurrentCell();
    return VR_OK;
}

VRESULT CTableSheet::DeleteRow(int32_t row) {
    if (!IsRow(row)) return VR_TABLE_BAD_ROW;
    CheckLocalData();
    if (row == m_topRow) m_verticalOffset = 0;
    // The span must be read while the row still exists. When the last row goes, the row above is
    // examined, because it becomes the current one: deleting row 5 of 5 looks at row 4.
    if (row == m_currentRow && IsColumn(m_currentColumn)) {
        int32_t spanRow = row == m_rows && row > 1 ? row - 1 : row;
        int32_t last = 0;
        int32_t first = GetTextSpan(spanRow, m_currentColumn, &last);
        if (GetCellMergeCells(spanRow, first) == 1) m_currentColumn = first;
    }
    delete m_rowArray[static_cast<size_t>(row - 1)];
    m_rowArray.erase(m_rowArray.begin() + (row - 1));
    --m_rows;
    // With row 5 of 5 current, deleting row 3 makes it 4. Deleting row 5 itself also gives 4,
    // through the next test.
    if (m_currentRow > row) --m_currentRow;
    if (m_currentRow > m_rows) m_currentRow = m_rows;
    if (m_topRow > m_rows) m_topRow = std::max(m_rows, 1);
    if (row <= m_fixedRows) --m_fixedRows;
    m_rowsAtLastResort = std::min(m_rowsAtLastResort, m_rows);
    m_needsLayout = 1;
    FixCurrentCell();
    return VR_OK;
}

VRESULT CTableSheet::DeleteColumn(int32_t column) {
    if (!IsColumn(column)) return VR_TABLE_BAD_COLUMN;
    CheckLocalData();
    // Erasing the record would lose the only pointer to its format, so the format is freed first.
    CTableCellFormat::Delete(&GetColumn(column).m_format);
    if (column == m_leftColumn) m_horizontalOffset = 0;
    m_columnArray.erase(m_columnArray.begin() + (column - 1));
    for (CTableRow* record : m_rowArray) {
        if (record != nullptr) record->DeleteColumn(column);
    }
    --m_columnCount;
    // A current column past the new end goes back to the first column, not to the last.
    // SetColumnCount shrinks through here, so cutting 5 columns to 3 with column 5 current ends at
    // column 1.
    if (m_currentColumn > m_columnCount) m_currentColumn = m_columnCount == 0 ? 0 : 1;
    if (m_leftColumn > m_columnCount) m_leftColumn = static_cast<int16_t>(std::max(m_columnCount, 1));
    if (column <= m_fixedColumns) --m_fixedColumns;
    m_needsLayout = 1;
    return VR_OK;
}

// The number that position n takes when the element at from moves to to.
static int32_t FollowMove(int32_t n, int32_t from, int32_t to) {
    // Moving 2 to 5 turns 2 into 5 and 3, 4, 5 into 2, 3, 4. Moving 5 to 2 turns 5 into 2 and 2,
    // 3, 4 into 3, 4, 5. Numbers outside the range stay.
    if (n == from) return to;
    if (from < to && n > from && n <= to) return n - 1;
    if (to < from && n >= to && n < from) return n + 1;
    return n;
}

VRESULT CTableSheet::MoveRow(int32_t from, int32_t to) {
    if (!IsRow(from) || !IsRow(to)) return VR_TABLE_BAD_ROW;
    if (from == to) return VR_OK;
    // Taking the row out first makes to its final position: in A B C D, moving 1 to 3 gives B C A
    // D. The same record is put back, so nothing is freed or copied.
    CTableRow* moved = m_rowArray[static_cast<size_t>(from - 1)];
    m_rowArray.erase(m_rowArray.begin() + (from - 1));
    m_rowArray.insert(m_rowArray.begin() + (to - 1), moved);
    m_currentRow = FollowMove(m_currentRow, from, to);
    if (to == m_topRow) m_verticalOffset = 0;
    return VR_OK;
}

VRESULT CTableSheet::MoveColumn(int32_t from, int32_t to) {
    if (!IsColumn(from) || !IsColumn(to)) return VR_TABLE_BAD_COLUMN;
    if (from == to) return VR_OK;
    // The copy carries the format pointer along, so the format must not be freed when the old
    // record is erased.
    CTableColumn moved = GetColumn(from);
    m_columnArray.erase(m_columnArray.begin() + (from - 1));
    m_columnArray.insert(m_columnArray.begin() + (to - 1), moved);
    for (CTableRow* record : m_rowArray) {
        if (record != nullptr) record->MoveColumn(from, to);
    }
    m_currentColumn = FollowMove(m_currentColumn, from, to);
    m_leftColumn = static_cast<int16_t>(FollowMove(m_leftColumn, from, to));
    // m_leftColumn has already followed the move, so this holds when the moved column was itself
    // the leftmost. With column 3 leftmost, moving 3 to 5 clears the offset, while moving 5 to 3
    // makes the leftmost 4 and keeps it.
    if (to == m_leftColumn) m_horizontalOffset = 0;
    m_needsLayout = 1;
    return VR_OK;
}

// The bytes hold one 32-bit old row number, lowest byte first, for each row after the fixed ones,
// in their new order. m_rowsAtLastResort is set even when the order is then ignored or refused.
VRESULT CTableSheet::ReorderRows(const uint8_t* bytes, uint32_t length) {
    m_rowsAtLastResort = m_rows;
    if (m_rows - m_fixedRows <= 1 || m_columnCount == 0) return VR_OK;
    if (!m_host->IsThinClient()) {
        ReportAssertion("false", __FILE__, __LINE__);
        return VR_OK;
    }
    int32_t count = m_rows - m_fixedRows;
    if (length != static_cast<uint32_t>(count) * 4u) {
        ReportAssertion("(Size)readStream.GetBufferLength() == rows * sizeof(Int32)", __FILE__, __LINE__);
        return VR_OK;
    }
    // The new order is built on the side, starting with the fixed rows, so a bad number can end
    // the call with the sheet untouched.
    std::vector<CTableRow*> order(m_rowArray.begin(), m_rowArray.begin() + m_fixedRows);
    // Indexed by row number, hence the extra element. Since count numbers must be in range and
    // distinct, no row pointer can be lost or entered twice, which would later delete it twice.
    std::vector<uint8_t> seen(static_cast<size_t>(m_rows) + 1, 0);
    int32_t current = m_currentRow;
    for (int32_t n = 0; n < count; ++n) {
        const uint8_t* p = bytes + 4 * n;
        int32_t old = static_cast<int32_t>(uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 |
                                           uint32_t{p[3]} << 24);
        // Each row after the fixed ones exactly once, or nothing changes.
        if (old <= m_fixedRows || old > m_rows || seen[static_cast<size_t>(old)]) return VR_VALUE_OUT_OF_RANGE;
        seen[static_cast<size_t>(old)] = 1;
        order.push_back(m_rowArray[static_cast<size_t>(old - 1)]);
        // With 4 rows, 1 of them fixed, the numbers 4, 2, 3 give the order 1, 4, 2, 3; a current
        // row of 4 is met at n = 0 and becomes 2.
        if (old == m_currentRow) current = m_fixedRows + 1 + n;
    }
    // The old vector is discarded without deleting anything, because the same records live on in
    // the new one.
    m_rowArray.swap(order);
    m_currentRow = current;
    return VR_OK;
}

// In collection mode the rows after the fixed ones are removed and the mode ends. Otherwise rows
// and columns stay, and only the cells are released.
void CTableSheet::Clear() {
    if (m_collectionMode) {
        if (m_host->UsesLocalData()) SetRowCount(m_fixedRows);
        m_collectionMode = 0;
        m_collectionFirst = 0;
        m_collectionCount = 0;
        return;
    }
    if (!m_host->UsesLocalData()) return;
    for (CTableRow* record : m_rowArray) {
        if (record != nullptr) record->ReleaseCells();
    }
    bool percentage = false;
    for (const CTableColumn& column : m_columnArray) percentage |= column.m_percentageWidth > 0 && !column.m_widthSet;
    // Emptied cells can change the layout only where sizes follow the contents or a percentage; a
    // column whose width was set explicitly does not count.
    if (percentage || m_host->AutoSizes()) m_needsLayout = 1;
    m_currentRow = m_rows > 0 ? 1 : 0;
    m_currentColumn = m_columnCount > 0 ? 1 : 0;
    m_rowsAtLastResort = 0;
}

VRESULT CTableSheet::ApplyFixedRows(int32_t count) {
    count = std::max(count, 0);
    if (count > m_rows) {
        // If the sheet cannot grow, the old fixed count stays in force.
        if (VRESULT result = SetRowCount(count); result != VR_OK) return result;
    }
    m_fixedRows = count;
    // Scrolling starts after the fixed rows: with 2 fixed, a top row of 1 becomes 3, or 2 if the
    // sheet has only 2 rows.
    m_topRow = std::clamp(std::max(m_topRow, count + 1), 1, std::max(m_rows, 1));
    m_needsLayout = 1;
    return VR_OK;
}

VRESULT CTableSheet::ApplyFixedColumns(int32_t count) {
    count = std::max(count, 0);
    if (count > m_columnCount) {
        if (VRESULT result = SetColumnCount(count); result != VR_OK) return result;
    }
    m_fixedColumns = static_cast<int16_t>(count);
    m_leftColumn = static_cast<int16_t>(std::clamp(std::max<int32_t>(m_leftColumn, count + 1), 1,
                                                   std::max(m_columnCount, 1)));
    m_needsLayout = 1;
    return VR_OK;
}

VRESULT CTableSheet::SetCaption(const char* text) {
    bool failed = false;
    // The copy is made before the old caption is freed, so a failure keeps the old text and the
    // caption may even be set from itself. Failure is told by the flag, not by a null copy.
    char* copy = CopyTableText(text, &failed);
    if (failed) return VR_OUT_OF_MEMORY;
    FreeTableText(&m_caption);
    m_caption = copy;
    return VR_OK;
}

// Only the marks of explicitly set sizes are cleared here; the next layout pass works out the
// sizes. Rows without a record have no mark to clear.
void CTableSheet::RestoreAutoSize() {
    for (CTableRow* record : m_rowArray) {
        if (record != nullptr) record->m_heightSet = 0;
    }
    for (CTableColumn& column : m_columnArray) column.m_widthSet = 0;
    m_needsLayout = 1;
}
