// Storing cell values by input type, combo indexes and runs of merged text.
#include <cstring>
#include <string>

#include "general/LocaleNumber.h"
#include "general/ReportAssertion.h"
#include "general/protocol/Properties.h"
#include "table/CTableSheet.h"
#include "table/CTableSheetHost.h"

// The position (from 1) of the tab-separated entry equal to the text; -1 when none is; 1 for an empty list.
static int32_t FindComboEntry(const char* list, const char* text) {
    // Entries are compared byte by byte and by full length, so case matters and a prefix does not
    // match: in "Red\tGreen\tBlue", "Green" gives 2 and "Gre" gives -1. Of equal entries the first
    // one counts, and an empty text matches an empty entry.
    if (list == nullptr || list[0] == '\0') return 1;
    size_t length = std::strlen(text);
    int32_t index = 1;
    for (const char* entry = list;; ++index) {
        const char* end = std::strchr(entry, '\t');
        size_t entryLength = end != nullptr ? static_cast<size_t>(end - entry) : std::strlen(entry);
        if (entryLength == length && std::memcmp(entry, text, length) == 0) return index;
        if (end == nullptr) return -1;
        entry = end + 1;
    }
}

// A cell that already has a format takes the index directly. Without one, -1 needs no record, a
// table that is not a thin client only sends a notice, and a thin client creates the format to
// hold the index.
VRESULT CTableSheet::RecordComboIndex(int32_t row, int32_t column, int32_t index) {
    CTableCell* cell = GetCell(row, column);
    if (cell != nullptr && cell->m_format != nullptr) {
        cell->m_format->m_comboIndex = static_cast<int16_t>(index);
        return VR_OK;
    }
    if (index == -1) return VR_OK;
    if (!m_host->IsThinClient()) {
        m_host->SendNotice(TableProperty::ComboIndex, {{m_host->SheetNumberOf(this)}, {row}, {column}, {index}});
        return VR_OK;
    }
    CTableCellFormat** holder = CellFormatHolder(row, column);
    if (holder == nullptr) return VR_OUT_OF_MEMORY;
    VRESULT result = CTableCellFormat::SetField(holder, &CTableCellFormat::m_comboIndex, static_cast<int16_t>(index));
    CompactCell(row, column);
    return result;
}

VRESULT CTableSheet::StoreCellValue(int32_t row, int32_t column, const char* text, bool append) {
    if (text == nullptr) text = "";
    uint8_t type = GetCellInputType(row, column);
    VRESULT result = VR_OK;
    switch (type) {
    case kInputComboBox: {
        const char* list = GetCellComboList(row, column);
        if (list == nullptr) return VR_TABLE_NO_COMBO_LIST;
        // A text that is not in the list is still stored, with index -1. The index goes first, so
        // a failure there leaves the text as it was.
        result = RecordComboIndex(row, column, FindComboEntry(list, text));
        if (result == VR_OK) result = SetCellText(row, column, text);
        return result;
    }
    case kInputCheckBox:
        // Only the first character decides: "" and "01" store "0", while "1" and "no" store "1".
        result = SetCellText(row, column, text[0] == '\0' || text[0] == '0' ? "0" : "1");
        break;
    case kInputUnsignedNumber:
    case kInputSignedNumber:
        // The parse only checks the text against sign, length and decimals; the text is then
        // stored as it came, not reformatted.
        result = ParseLocaleNumber(text, type == kInputSignedNumber, GetCellMaxLength(row, column),
                                   GetCellDecimals(row, column));
        if (result != VR_OK) return result;
        result = SetCellText(row, column, text);
        break;
    default:
        result = SetCellText(row, column, text);
        break;
    }
    // An appended row of a sheet outside collection mode should not get its values this way.
    if (result == VR_OK && append && row > m_fixedRows && !m_collectionMode) {
        ReportAssertion("false", __FILE__, __LINE__);
    }
    return result;
}

// Spreads tab-separated pieces over the columns from the given one: "A\t\tC" empties the middle
// cell. Pieces beyond the last column are dropped, and columns without a piece keep their values.
// A failing piece ends the loop with the earlier cells already stored.
VRESULT CTableSheet::StoreRowTexts(int32_t row, int32_t column, const char* text, bool append) {
    if (column > m_columnCount) return VR_OK;
    m_needsLayout = 1;
    if (text == nullptr) text = "";
    std::string piece;
    for (const char* start = text; column <= m_columnCount; ++column) {
        const char* end = std::strchr(start, '\t');
        piece.assign(start, end != nullptr ? static_cast<size_t>(end - start) : std::strlen(start));
        VRESULT result = StoreCellValue(row, column, piece.c_str(), append);
        if (result != VR_OK) return result;
        if (end == nullptr) break;
        start = end + 1;
    }
    return VR_OK;
}

VRESULT CTableSheet::ChooseComboEntry(int32_t row, int32_t column, int32_t index) {
    if (index == 0 || !IsRow(row) || !IsColumn(column)) return VR_TABLE_BAD_COMBO_INDEX;
    const char* list = GetCellComboList(row, column);
    if (GetCellInputType(row, column) != kInputComboBox || list == nullptr) return VR_TABLE_BAD_COMBO_INDEX;
    if (m_host->AutoSizes()) m_needsLayout = 1;
    for (const CTableColumn& each : m_columnArray) {
        if (each.m_percentageWidth > 0 && !each.m_widthSet) m_needsLayout = 1;
    }
    // A negative index means no entry: it is recorded as given and the text is emptied.
    if (index < 1) {
        VRESULT result = RecordComboIndex(row, column, index);
        if (result == VR_OK) result = SetCellText(row, column, "");
        return result;
    }
    const char* entry = list;
    // Entry n starts after n - 1 tabs: in "Red\tGreen\tBlue", 3 skips two tabs to "Blue", while 4
    // finds no third tab and is refused before index or text change.
    for (int32_t n = 1; n < index; ++n) {
        entry = std::strchr(entry, '\t');
        if (entry == nullptr) return VR_TABLE_BAD_COMBO_INDEX;
        ++entry;
    }
    const char* end = std::strchr(entry, '\t');
    std::string text(entry, end != nullptr ? static_cast<size_t>(end - entry) : std::strlen(entry));
    VRESULT result = RecordComboIndex(row, column, index);
    // The index is recorded even when the text is already the same; only the text store is
    // skipped.
    if (result == VR_OK && text != GetCellText(row, column)) result = SetCellText(row, column, text.c_str());
    return result;
}

int32_t CTableSheet::GetTextSpan(int32_t row, int32_t column, int32_t* lastColumn) const {
    *lastColumn = column;
    // A row without a record holds no cell to span from, and the current cell stops a span only on its row.
    if (row >= 1 && row <= m_rows && GetRow(row) == nullptr && row != m_currentRow) return column;
    // A column ends a run when its cell has text, a picture or a merge setting of its own, or when
    // it is the current cell outside the fixed area.
    auto stops = [&](int32_t c) {
        const CTableCell* cell = GetCell(row, c);
        if (cell != nullptr && (cell->m_text != nullptr ||
                                (cell->m_format != nullptr &&
                                 (cell->m_format->m_picture != nullptr || cell->m_format->m_mergeCells != 0)))) {
            return true;
        }
        return !IsFixedCell(row, c) && row == m_currentRow && c == m_currentColumn;
    };
    // Looks left for the cell whose text may run over this one, then right for the end. With merge
    // mode 1 and text in column 2, columns 3 and 4 empty and text in 5, asking for column 3
    // returns 2 with a last column of 4.
    int32_t first = column;
    while (first >= 1 && !stops(first)) --first;
    if (first < 1) return column;
    uint8_t merge = GetCellMergeCells(row, first);
    if (merge != 1 && merge != 2) return column;
    int32_t last = column;
    while (last < m_columnCount && !stops(last + 1)) ++last;
    // A run ending in an unfixed column left of m_leftColumn is reported only up to the asked
    // column; its start is still returned.
    if (!IsFixedColumn(last) && last < m_leftColumn) last = column;
    *lastColumn = last;
    return first;
}

VRESULT CTableSheet::AddItem(int32_t row, const char* text, int32_t* added) {
    const bool append = row == -1;
    if (append) row = m_rows + 1;
    if (row < 1 || row > m_rows + 1) return VR_TABLE_BAD_ROW;
    if (VRESULT result = InsertRow(row); result != VR_OK) return result;
    if (text != nullptr) {
        if (VRESULT result = StoreRowTexts(row, 1, text, append); result != VR_OK) {
            // Takes the new row out again, so a failed call leaves no half-filled row; the
            // caller's row number is set only on success.
            DeleteRow(row);
            return result;
        }
    }
    if (m_topRow > row && m_topRow < m_rows) ++m_topRow;
    // The current row moves along even when the insert is exactly at it: 3 becomes 4. The top row
    // moves only for inserts above it, so a row inserted at the top row comes into view.
    if (m_currentRow >= row && m_currentRow < m_rows) ++m_currentRow;
    m_needsRepaint = 1;
    *added = row;
    return VR_OK;
}
