// The table's own requests, each addressing a sheet by its first list entry, and the indexed properties.
#include "applic/RequestValues.h"
#include "general/ReportAssertion.h"
#include "general/protocol/Properties.h"
#include "table/CTable.h"

namespace TP = TableProperty;

namespace {

// Entry n of the request's list as a number.
VRESULT ListNumber(DskParam* value, uint32_t n, int32_t* number) {
    if (CommandValueCount(value) <= n) return VR_WRONG_PARAM_TYPE;
    return CommandInteger(value, n, number);
}

// The value at entry n; 14006 when the list is shorter.
DskParam* ListValue(DskParam* value, uint32_t n) {
    return CommandValueCount(value) > n ? CommandElement(value, n) : nullptr;
}

} // namespace

VRESULT CTable::RequestSheet(DskParam* value, CTableSheet** sheet) {
    int32_t number = 0;
    if (VRESULT read = ListNumber(value, 0, &number); read != VR_OK) return read;
    *sheet = GetSheet(number);
    return *sheet != nullptr ? VR_OK : VR_BAD_SHEET;
}

uint32_t CTable::ApplyColumnPropertyAt(uint32_t property, DskParam* value) {
    CTableSheet* sheet = nullptr;
    int32_t column = 0;
    if (VRESULT result = RequestSheet(value, &sheet); result != VR_OK) return result;
    if (VRESULT read = ListNumber(value, 1, &column); read != VR_OK) return read;
    if (!sheet->IsColumn(column)) return VR_TABLE_BAD_COLUMN;
    // The request carries no value: only the properties that need none are taken.
    if (property != TP::DeleteColumn && property != TP::RestoreAutoSize) return VR_WRONG_PARAM_TYPE;
    return SetLevelProperty(*sheet, TableLevel::Column, 0, column, property, nullptr);
}

uint32_t CTable::ApplyRowPropertyAt(uint32_t property, DskParam* value) {
    CTableSheet* sheet = nullptr;
    int32_t row = 0;
    if (VRESULT result = RequestSheet(value, &sheet); result != VR_OK) return result;
    if (VRESULT read = ListNumber(value, 1, &row); read != VR_OK) return read;
    if (!sheet->IsRow(row)) return VR_TABLE_BAD_ROW;
    if (property != TP::DeleteRow && property != TP::RestoreAutoSize) return VR_WRONG_PARAM_TYPE;
    return SetLevelProperty(*sheet, TableLevel::Row, row, 0, property, nullptr);
}

uint32_t CTable::SetCellPropertyAt(uint32_t property, DskParam* value) {
    CTableSheet* sheet = nullptr;
    int32_t row = 0;
    int32_t column = 0;
    if (VRESULT result = RequestSheet(value, &sheet); result != VR_OK) return result;
    if (VRESULT read = ListNumber(value, 1, &row); read != VR_OK) return read;
    if (!sheet->IsRow(row)) return VR_TABLE_BAD_ROW;
    if (VRESULT read = ListNumber(value, 2, &column); read != VR_OK) return read;
    if (!sheet->IsColumn(column)) return VR_TABLE_BAD_COLUMN;
    DskParam* item = ListValue(value, 3);
    if (item == nullptr) return VR_WRONG_PARAM_TYPE;
    return SetLevelProperty(*sheet, TableLevel::Cell, row, column, property, item);
}

uint32_t CTable::SetColumnPropertyAt(uint32_t property, DskParam* value) {
    CTableSheet* sheet = nullptr;
    int32_t column = 0;
    if (VRESULT result = RequestSheet(value, &sheet); result != VR_OK) return result;
    if (VRESULT read = ListNumber(value, 1, &column); read != VR_OK) return read;
    if (!sheet->IsColumn(column)) return VR_TABLE_BAD_COLUMN;
    DskParam* item = ListValue(value, 2);
    if (item == nullptr) return VR_WRONG_PARAM_TYPE;
    return SetLevelProperty(*sheet, TableLevel::Column, 0, column, property, item);
}

uint32_t CTable::SetRowPropertyAt(uint32_t property, DskParam* value) {
    CTableSheet* sheet = nullptr;
    int32_t row = 0;
    if (VRESULT result = RequestSheet(value, &sheet); result != VR_OK) return result;
    if (VRESULT read = ListNumber(value, 1, &row); read != VR_OK) return read;
    if (!sheet->IsRow(row)) return VR_TABLE_BAD_ROW;
    DskParam* item = ListValue(value, 2);
    if (item == nullptr) return VR_WRONG_PARAM_TYPE;
    return SetLevelProperty(*sheet, TableLevel::Row, row, 0, property, item);
}

uint32_t CTable::SetSheetPropertyAt(uint32_t property, DskParam* value) {
    CTableSheet* sheet = nullptr;
    if (VRESULT result = RequestSheet(value, &sheet); result != VR_OK) return result;
    DskParam* item = ListValue(value, 1);
    if (item == nullptr) return VR_WRONG_PARAM_TYPE;
    return SetLevelProperty(*sheet, TableLevel::Sheet, 0, 0, property, item);
}

uint32_t CTable::SetIndexedProperty(uint32_t property, DskParam* index, DskParam* value) {
    int32_t sheetNumber = m_accessSheet;
    int32_t number = 0;
    if (CommandValueCount(index) >= 2) {
        if (VRESULT read = CommandInteger(index, 0, &sheetNumber); read != VR_OK) return read;
        if (VRESULT read = CommandInteger(index, 1, &number); read != VR_OK) return read;
    } else if (VRESULT read = CommandInteger(index, 0, &number); read != VR_OK) {
        return read;
    }
    if (property == TP::SheetVisible) {
        bool visible = false;
        if (VRESULT read = CommandBoolean(value, 0, &visible); read != VR_OK) return read;
        return SetSheetVisible(number, visible);
    }
    CTableSheet* sheet = GetSheet(sheetNumber);
    if (sheet == nullptr) return VR_BAD_SHEET;
    switch (property) {
    case TP::ColumnWidth:
    case TP::ColumnVisible:
        if (!sheet->IsColumn(number)) return VR_TABLE_BAD_COLUMN;
        return SetLevelProperty(*sheet, TableLevel::Column, 0, number, property, value);
    case TP::RowHeight:
    case TP::RowVisible:
        if (!sheet->IsRow(number)) return VR_TABLE_BAD_ROW;
        return SetLevelProperty(*sheet, TableLevel::Row, number, 0, property, value);
    case TP::SortAsc: {
        if (number < 1 || number > kTableSortKeys) return VR_TABLE_BAD_SORT_KEY;
        bool ascending = false;
        if (VRESULT read = CommandBoolean(value, 0, &ascending); read != VR_OK) return read;
        sheet->m_sortAscending[number - 1] = ascending ? 1 : 0;
        if (sheet->m_displaySorting) Invalidate();
        return VR_OK;
    }
    case TP::SortColumn: {
        if (number < 0 || number > kTableSortKeys) return VR_TABLE_BAD_SORT_KEY;
        int32_t column = 0;
        if (VRESULT read = CommandInteger(value, 0, &column); read != VR_OK) return read;
        if (column < 0 || column > sheet->GetColumnCount()) return VR_TABLE_BAD_COLUMN;
        // A column is a key at most once.
        for (uint16_t& key : sheet->m_sortColumns) {
            if (key == column) key = 0;
        }
        if (number >= 1) sheet->m_sortColumns[number - 1] = static_cast<uint16_t>(column);
        if (sheet->m_displaySorting) Invalidate();
        return VR_OK;
    }
    default:
        return CControl::SetIndexedProperty(property, index, value);
    }
}

uint32_t CTable::GetIndexedProperty(uint32_t property, DskParam* index, DskParam* out) {
    int32_t number = 0;
    if (VRESULT read = CommandInteger(index, 0, &number); read != VR_OK) return read;
    if (property == TP::SheetVisible) {
        CTableSheet* sheet = GetSheet(number);
        if (sheet == nullptr) return VR_BAD_SHEET;
        return SetOutBoolean(out, sheet->m_hidden == 0);
    }
    if (property < TP::ColumnWidth || property > TP::RowVisible) {
        return CControl::GetIndexedProperty(property, index, out);
    }
    CTableSheet* sheet = GetAccessSheet();
    if (sheet == nullptr) return VR_BAD_SHEET;
    if (number < 1) return VR_INDEX_OUT_OF_RANGE;
    const bool column = property == TP::ColumnWidth || property == TP::ColumnVisible;
    if (column && number > sheet->GetColumnCount()) return VR_TABLE_BAD_COLUMN;
    if (!column && number > sheet->GetRowCount()) return VR_TABLE_BAD_ROW;
    switch (property) {
    case TP::ColumnWidth: {
        const CTableColumn& record = sheet->GetColumn(number);
        return SetOutInteger(out, record.m_width > 0 ? record.m_width : GetDefaultColumnWidth());
    }
    case TP::ColumnVisible:
        return SetOutBoolean(out, sheet->GetColumn(number).m_hidden == 0);
    case TP::RowHeight:
        return SetOutInteger(out, sheet->GetRowHeight(number, false));
    default:
        return SetOutBoolean(out, sheet->GetRow(number) == nullptr || sheet->GetRow(number)->m_hidden == 0);
    }
}
