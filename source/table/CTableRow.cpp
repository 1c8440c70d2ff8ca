/*
 * Stores a table row sparsely: just the columns that have a cell take an entry, in an array kept
 * sorted by column without duplicates. Lookups, insertions and removals all start from the same
 * binary search, and column edits renumber the entries so that the order holds. Selection is kept
 * apart as a bitmap that grows on demand, so a column can be selected without having a cell. Cells
 * own their text and format and are released explicitly, because entries are moved as raw bytes.
 */
#include "table/CTableRow.h"

#include <cstdlib>
#include <cstring>

#include "table/CTableCellFormat.h"
#include "table/TableText.h"

VRESULT CTableCell::SetText(const char* text) {
    bool failed = false;
    // Copying before freeing keeps the old text when memory runs out. Failure is told by the flag,
    // so a null copy without it is stored as it is.
    char* copy = CopyTableText(text, &failed);
    if (failed) return VR_OUT_OF_MEMORY;
    FreeTableText(&m_text);
    m_text = copy;
    return VR_OK;
}

void CTableCell::Release() {
    FreeTableText(&m_text);
    CTableCellFormat::Delete(&m_format);
}

CTableRow::~CTableRow() {
    // The cells must be released while the array still exists, since freeing the array does not
    // free their text and formats.
    ReleaseCells();
    CTableCellFormat::Delete(&m_format);
    std::free(m_cells);
    std::free(m_selection);
}

// Returns the index of the first entry at or after the column, which is also where a new one
// belongs. With columns 2, 5 and 9, column 5 gives 1, 6 gives 2 and 10 gives 3, the count.
int32_t CTableRow::LowerBound(int32_t column) const {
    int32_t low = 0;
    int32_t high = m_cellCount;
    while (low < high) {
        int32_t mid = (low + high) / 2;
        if (m_cells[mid].column < column) {
            low = mid + 1;
        } else {
            high = mid;
        }
    }
    return low;
}

CTableCell* CTableRow::FindCell(int32_t column) const {
    int32_t n = LowerBound(column);
    if (n < m_cellCount && m_cells[n].column == column) return &m_cells[n].cell;
    return nullptr;
}

// Returns the existing cell or inserts an empty one, or null when growing fails, with the row
// unchanged. Growing and shifting move the entries, so cell pointers obtained earlier must not be
// kept across this call.
CTableCell* CTableRow::MakeCell(int32_t column) {
    int32_t n = LowerBound(column);
    if (n < m_cellCount && m_cells[n].column == column) return &m_cells[n].cell;
    if (m_cellCount == m_cellCapacity) {
        int32_t capacity = m_cellCapacity == 0 ? 4 : m_cellCapacity * 2;
        void* grown = std::realloc(m_cells, sizeof(Entry) * static_cast<size_t>(capacity));
        if (grown == nullptr) return nullptr;
        m_cells = static_cast<Entry*>(grown);
        m_cellCapacity = capacity;
    }
    std::memmove(&m_cells[n + 1], &m_cells[n], sizeof(Entry) * static_cast<size_t>(m_cellCount - n));
    m_cells[n].column = static_cast<uint16_t>(column);
    // After the shift this slot still holds the pointers of the entry now at n + 1, so it is
    // overwritten and not released.
    m_cells[n].cell = CTableCell{};
    ++m_cellCount;
    return &m_cells[n].cell;
}

void CTableRow::DropCellIfEmpty(int32_t column) {
    int32_t n = LowerBound(column);
    // The entry goes without a Release, so IsEmpty may be true just for a cell that owns nothing.
    if (n >= m_cellCount || m_cells[n].column != column || !m_cells[n].cell.IsEmpty()) return;
    std::memmove(&m_cells[n], &m_cells[n + 1], sizeof(Entry) * static_cast<size_t>(m_cellCount - n - 1));
    --m_cellCount;
}

void CTableRow::ReleaseCells() {
    for (int32_t n = 0; n < m_cellCount; ++n) m_cells[n].cell.Release();
    // The array and its capacity stay for reuse; the destructor frees them.
    m_cellCount = 0;
}

void CTableRow::InsertColumn(int32_t column) {
    for (int32_t n = LowerBound(column); n < m_cellCount; ++n) ++m_cells[n].column;
}

// Deleting column 5 from entries 2, 5 and 9 leaves 2 and 8.
void CTableRow::DeleteColumn(int32_t column) {
    int32_t n = LowerBound(column);
    if (n < m_cellCount && m_cells[n].column == column) {
        m_cells[n].cell.Release();
        std::memmove(&m_cells[n], &m_cells[n + 1], sizeof(Entry) * static_cast<size_t>(m_cellCount - n - 1));
        --m_cellCount;
    }
    for (int32_t k = n; k < m_cellCount; ++k) --m_cells[k].column;
}

void CTableRow::TruncateColumns(int32_t count) {
    int32_t n = LowerBound(count + 1);
    for (int32_t k = n; k < m_cellCount; ++k) m_cells[k].cell.Release();
    m_cellCount = n;
    // Selection bits past the count must not come back when the row grows again.
    for (int32_t c = count + 1; c <= m_selectionBytes * 8; ++c) SetSelected(c, false);
}

void CTableRow::MoveColumn(int32_t from, int32_t to) {
    if (from == to) return;
    CTableCell moved;
    bool held = false;
    int32_t n = LowerBound(from);
    if (n < m_cellCount && m_cells[n].column == from) {
        moved = m_cells[n].cell;
        held = true;
        std::memmove(&m_cells[n], &m_cells[n + 1], sizeof(Entry) * static_cast<size_t>(m_cellCount - n - 1));
        --m_cellCount;
    }
    // Columns between the two places close the gap: moving 2 to 5 turns 3, 4 and 5 into 2, 3 and
    // 4, which leaves 5 free for the held cell.
    for (int32_t k = 0; k < m_cellCount; ++k) {
        int32_t c = m_cells[k].column;
        if (from < to && c > from && c <= to) --m_cells[k].column;
        if (to < from && c >= to && c < from) ++m_cells[k].column;
    }
    if (!held) return;
    // The slot freed above leaves room, so this cannot fail.
    *MakeCell(to) = moved;
}

bool CTableRow::IsSelected(int32_t column) const {
    int32_t bit = column - 1;
    if (bit < 0 || bit / 8 >= m_selectionBytes) return false;
    return (m_selection[bit / 8] >> (bit % 8)) & 1;
}

// Column 10 is bit 9, that is bit 1 of byte 1, so selecting it needs two bytes. Clearing a bit
// past the end does nothing, as absent bits already read as unselected.
VRESULT CTableRow::SetSelected(int32_t column, bool selected) {
    int32_t bit = column - 1;
    if (bit < 0) return VR_OK;
    if (bit / 8 >= m_selectionBytes) {
        if (!selected) return VR_OK;
        int32_t bytes = bit / 8 + 1;
        void* grown = std::realloc(m_selection, static_cast<size_t>(bytes));
        if (grown == nullptr) return VR_OUT_OF_MEMORY;
        m_selection = static_cast<uint8_t*>(grown);
        // realloc leaves the added bytes undefined; without zeroing them, stray columns would
        // appear selected.
        std::memset(m_selection + m_selectionBytes, 0, static_cast<size_t>(bytes - m_selectionBytes));
        m_selectionBytes = bytes;
    }
    if (selected) {
        m_selection[bit / 8] |= static_cast<uint8_t>(1u << (bit % 8));
    } else {
        m_selection[bit / 8] &= static_cast<uint8_t>(~(1u << (bit % 8)));
    }
    return VR_OK;
}

void CTableRow::ClearSelection() {
    std::free(m_selection);
    m_selection = nullptr;
    m_selectionBytes = 0;
}

bool CTableRow::HasSelection() const {
    for (int32_t n = 0; n < m_selectionBytes; ++n) {
        if (m_selection[n] != 0) return true;
    }
    return false;
}

bool CTableRow::IsPlain() const {
    return m_format == nullptr && m_cellCount == 0 && !HasSelection() && m_height == 0 && m_hidden == 0 &&
           m_heightSet == 0 && m_contentHeight == 0;
}
