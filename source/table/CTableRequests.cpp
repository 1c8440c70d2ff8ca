// The table's own requests, each addressing a sheet by its first list entry, and the indexed properties.
#include "applic/RequestValues.h"
#include "general/ReportAssertion.h"
#include "general/protocol/Properties.h"
#include "table/CTable.h"

namespace TP = TableProperty;

namespace {

// Entry n of the request's list as a number.
VRESULT ListNumber(DskParam* value, uint32_t n, int32_t* number) {
    // The length is checked before the entry is read, so a list that is too short is answered as a
    // wrong parameter type.
    if (CommandValueCount(value) <= n) return VR_WRONG_PARAM_TYPE;
    return CommandInteger(value, n, number);
}

// The value at entry n; 14006 when the list is shorter.
DskParam* ListValue(DskParam* value, uint32_t n) {
    return CommandValueCount(value) > n ? CommandElement(value, n) : nullptr;
}

} // namespace

namespace {

// What a request's list addresses: the sheet first, then the row and the column where the level has them,
// then the value where the request carries one. Checked in that order, the first fault answered.
struct RequestAddress {
    CTableSheet* sheet = nullptr;
    int32_t row = 0;
    int32_t column = 0;
    DskParam* item = nullptr;
};

// The entries have no fixed positions, because each part that is left out moves the later ones
// forward. With row and column the value is entry 3; with just one of them it is entry 2; with
// neither it is entry 1. On failure the address may be partly filled, for example with the sheet
// but a bad row, so callers must test the result before using it.
VRESULT ReadAddress(const CTable& table, DskParam* value, bool withRow, bool withColumn, bool withValue,
                    RequestAddress* address) {
    int32_t number = 0;
    if (VRESULT read = ListNumber(value, 0, &number); read != VR_OK) return read;
    address->sheet = table.GetSheet(number);
    // The sheet has to resolve first, since the row and column checks below ask it for its ranges.
    if (address->sheet == nullptr) return VR_BAD_SHEET;
    uint32_t at = 1;
    if (withRow) {
        if (VRESULT read = ListNumber(value, at++, &address->row); read != VR_OK) return read;
        if (!address->sheet->IsRow(address->row)) return VR_TABLE_BAD_ROW;
    }
    if (withColumn) {
        if (VRESULT read = ListNumber(value, at++, &address->column); read != VR_OK) return read;
        if (!address->sheet->IsColumn(address->column)) return VR_TABLE_BAD_COLUMN;
    }
    if (withValue) {
        address->item = ListValue(value, at);
        if (address->item == nullptr) return VR_WRONG_PARAM_TYPE;
    }
    return VR_OK;
}

} // namespace

uint32_t CTable::ApplyColumnPropertyAt(uint32_t property, DskParam* value) {
    RequestAddress at;
    if (VRESULT result = ReadAddress(*this, value, false, true, false, &at); result != VR_OK) return result;
    // The request carries no value: only the properties that need none are taken.
    if (property != TP::DeleteColumn && property != TP::RestoreAutoSize) return VR_WRONG_PARAM_TYPE;
    // Row 0 stands for the coordinate this level does not use, and the null value is acceptable
    // because the two properties let through need none.
    return SetLevelProperty(*at.sheet, TableLevel::Column, 0, at.column, property, nullptr);
}

uint32_t CTable::ApplyRowPropertyAt(uint32_t property, DskParam* value) {
    RequestAddress at;
    if (VRESULT result = ReadAddress(*this, value, true, false, false, &at); result != VR_OK) return result;
    if (property != TP::DeleteRow && property != TP::RestoreAutoSize) return VR_WRONG_PARAM_TYPE;
    return SetLevelProperty(*at.sheet, TableLevel::Row, at.row, 0, property, nullptr);
}

// Expects four entries: sheet, row, column and value. The setters below expect one entry less for
// each coordinate they leave out.
uint32_t CTable::SetCellPropertyAt(uint32_t property, DskParam* value) {
    RequestAddress at;
    if (VRESULT result = ReadAddress(*this, value, true, true, true, &at); result != VR_OK) return result;
    return SetLevelProperty(*at.sheet, TableLevel::Cell, at.row, at.column, property, at.item);
}

uint32_t CTable::SetColumnPropertyAt(uint32_t property, DskParam* value) {
    RequestAddress at;
    if (VRESULT result = ReadAddress(*this, value, false, true, true, &at); result != VR_OK) return result;
    return SetLevelProperty(*at.sheet, TableLevel::Column, 0, at.column, property, at.item);
}

uint32_t CTable::SetRowPropertyAt(uint32_t property, DskParam* value) {
    RequestAddress at;
    if (VRESULT result = ReadAddress(*this, value, true, false, true, &at); result != VR_OK) return result;
    return SetLevelProperty(*at.sheet, TableLevel::Row, at.row, 0, property, at.item);
}

uint32_t CTable::SetSheetPropertyAt(uint32_t property, DskParam* value) {
    RequestAddress at;
    if (VRESULT result = ReadAddress(*this, value, false, false, true, &at); result != VR_OK) return result;
    return SetLevelProperty(*at.sheet, TableLevel::Sheet, 0, 0, property, at.item);
}

// The sheet is written on failure too, and is then null, because resolving it is the last step
// that can fail when neither row, column nor value is asked for.
VRESULT CTable::RequestSheet(DskParam* value, CTableSheet** sheet) {
    RequestAddress at;
    const VRESULT result = ReadAddress(*this, value, false, false, false, &at);
    *sheet = at.sheet;
    return result;
}

// An index of two entries names the sheet and then the number; a single entry is the number alone
// and applies to the access sheet. What the number means, whether column, row, sort key or sheet,
// depends on the property.
uint32_t CTable::SetIndexedProperty(uint32_t property, DskParam* index, DskParam* value) {
    int32_t sheetNumber = m_accessSheet;
    int32_t number = 0;
    if (CommandValueCount(index) >= 2) {
        if (VRESULT read = CommandInteger(index, 0, &sheetNumber); read != VR_OK) return read;
        if (VRESULT read = CommandInteger(index, 1, &number); read != VR_OK) return read;
    } else if (VRESULT read = CommandInteger(index, 0, &number); read != VR_OK) {
        return read;
    }
    // Here the number is itself the sheet, so this is settled before sheetNumber is looked up.
    // With the index 2, 3 it is sheet 3 that is shown or hidden.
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
        // Sort keys are numbered from 1 and stored from 0, so key 1 is element 0.
        if (number < 1 || number > kTableSortKeys) return VR_TABLE_BAD_SORT_KEY;
        bool ascending = false;
        if (VRESULT read = CommandBoolean(value, 0, &ascending); read != VR_OK) return read;
        sheet->m_sortAscending[number - 1] = ascending ? 1 : 0;
        // The order flag affects what is drawn just while sorting is displayed; otherwise no
        // repaint is asked for.
        if (sheet->m_displaySorting) Invalidate();
        return VR_OK;
    }
    case TP::SortColumn: {
        // Number 0 is allowed here, unlike for SortAsc: it names no key, so the column is removed
        // from whichever key holds it and nothing is stored. Column 0 is allowed as well and
        // empties the given key.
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
        // Reached once the sheet has resolved, so a bad sheet number answers VR_BAD_SHEET for the
        // base class's properties too.
        return CControl::SetIndexedProperty(property, index, value);
    }
}

// Just the first index entry is read. It is a sheet number for SheetVisible and otherwise a column
// or row of the access sheet.
uint32_t CTable::GetIndexedProperty(uint32_t property, DskParam* index, DskParam* out) {
    int32_t number = 0;
    if (VRESULT read = CommandInteger(index, 0, &number); read != VR_OK) return read;
    if (property == TP::SheetVisible) {
        CTableSheet* sheet = GetSheet(number);
        if (sheet == nullptr) return VR_BAD_SHEET;
        return SetOutBoolean(out, sheet->m_hidden == 0);
    }
    // The range test depends on how the properties are numbered. One added between these two
    // constants would be taken as a row property and answered by the default case below as row
    // visibility.
    if (property < TP::ColumnWidth || property > TP::RowVisible) {
        return CControl::GetIndexedProperty(property, index, out);
    }
    CTableSheet* sheet = GetAccessSheet();
    if (sheet == nullptr) return VR_BAD_SHEET;
    // Zero and negative numbers are rejected here for both kinds, so the two checks below need
    // just the upper bound.
    if (number < 1) return VR_INDEX_OUT_OF_RANGE;
    const bool column = property == TP::ColumnWidth || property == TP::ColumnVisible;
    if (column && number > sheet->GetColumnCount()) return VR_TABLE_BAD_COLUMN;
    if (!column && number > sheet->GetRowCount()) return VR_TABLE_BAD_ROW;
    switch (property) {
    case TP::ColumnWidth: {
        const CTableColumn& record = sheet->GetColumn(number);
        // A stored width of 0 or less means none was set, and the default width is reported in its
        // place.
        return SetOutInteger(out, record.m_width > 0 ? record.m_width : GetDefaultColumnWidth());
    }
    case TP::ColumnVisible:
        return SetOutBoolean(out, sheet->GetColumn(number).m_hidden == 0);
    case TP::RowHeight:
        return SetOutInteger(out, sheet->GetRowHeight(number, false));
    default:
        // A row without a record has nothing that could hide it, so it counts as visible.
        return SetOutBoolean(out, sheet->GetRow(number) == nullptr || sheet->GetRow(number)->m_hidden == 0);
    }
}
