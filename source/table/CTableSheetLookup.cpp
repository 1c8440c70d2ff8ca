// The look-ups of a cell's format values through cell, column, row and sheet.
#include "table/CTableSheet.h"
#include "table/CTableSheetHost.h"

// Resolves the effective format of a cell from up to four levels, in the order cell, column, row,
// sheet. FindLevel does this for one field, handed over as a member pointer: the first level whose
// value differs from g_inheritCellFormat wins, and null tells the getter to supply its own
// default. The back colour, the enabled state and the values read through GetCellFormat alone
// follow rules of their own. Further methods resolve the colours and font of the current cell, or
// clear control ids and hot flags throughout the stored formats.
template <typename T>
const CTableCellFormat* CTableSheet::FindLevel(int32_t row, int32_t column, T CTableCellFormat::*field,
                                               bool withSheet) const {
    const CTableRow* record = GetRow(row);
    const CTableCell* cell = record != nullptr ? record->FindCell(column) : nullptr;
    const CTableCellFormat* levels[4] = {cell != nullptr ? cell->m_format : nullptr, GetColumn(column).m_format,
                                         record != nullptr ? record->m_format : nullptr,
                                         withSheet ? m_format : nullptr};
    for (const CTableCellFormat* level : levels) {
        if (level != nullptr && !(level->*field == g_inheritCellFormat.*field)) return level;
    }
    return nullptr;
}

uint32_t CTableSheet::GetCellBackColor(int32_t row, int32_t column) const {
    const CTableCellFormat* cell = GetCellFormat(row, column);
    if (cell != nullptr && cell->m_backColor != kCellColorInherit) return cell->m_backColor;
    bool fixedRow = IsFixedRow(row);
    bool fixedColumn = IsFixedColumn(column);
    // A header row does not take its column's colour, nor a header column its row's.
    const CTableCellFormat* columnFormat = GetColumn(column).m_format;
    // A corner cell, fixed both ways, can take either colour. For a header-row cell in a data
    // column the column's colour is passed over and the row's is tried next.
    if (columnFormat != nullptr && columnFormat->m_backColor != kCellColorInherit && !(fixedRow && !fixedColumn)) {
        return columnFormat->m_backColor;
    }
    const CTableRow* record = GetRow(row);
    const CTableCellFormat* rowFormat = record != nullptr ? record->m_format : nullptr;
    if (rowFormat != nullptr && rowFormat->m_backColor != kCellColorInherit && !(fixedColumn && !fixedRow)) {
        return rowFormat->m_backColor;
    }
    // Headers stop here, so the sheet's own colour reaches data cells only. Where the sheet has
    // none either, the caller gets kCellColorInherit and has to choose a colour, as
    // GetCurrentBackColor does.
    if (fixedRow || fixedColumn) return m_host->GetFixedCellColor();
    return m_format != nullptr ? m_format->m_backColor : kCellColorInherit;
}

// Header cells go through the same levels as data cells here, the sheet included, unlike with the
// back colour.
uint32_t CTableSheet::GetCellForeColor(int32_t row, int32_t column) const {
    const CTableCellFormat* level = FindLevel(row, column, &CTableCellFormat::m_foreColor);
    return level != nullptr ? level->m_foreColor : m_host->GetControlForeColor();
}

CFont* CTableSheet::GetCellFont(int32_t row, int32_t column) const {
    // The sheet level has no font: a sheet's font is the table's.
    const CTableCellFormat* level = FindLevel(row, column, &CTableCellFormat::m_font, false);
    return level != nullptr ? level->m_font : m_host->GetTableFont();
}

uint8_t CTableSheet::GetCellInputType(int32_t row, int32_t column) const {
    // Fixed cells are answered before a format is looked at, so an input type set on a column or
    // on the sheet does not reach the headers.
    if (IsFixedCell(row, column)) return kInputNone;
    const CTableCellFormat* level = FindLevel(row, column, &CTableCellFormat::m_inputType);
    return level != nullptr ? level->m_inputType : kInputText;
}

uint8_t CTableSheet::GetCellInputTypeForServer(int32_t row, int32_t column) const {
    uint8_t type = GetCellInputType(row, column);
    // A fixed cell and a format that says kInputNone are both reported as kInputText, so this
    // method does not return kInputNone.
    return type == kInputNone ? kInputText : type;
}

uint32_t CTableSheet::GetCellControl(int32_t row, int32_t column) const {
    if (IsFixedCell(row, column)) return 0;
    const CTableCellFormat* level = FindLevel(row, column, &CTableCellFormat::m_cellControl);
    // 0 stands for no control, the same value that ForgetCellControl leaves behind.
    return level != nullptr ? level->m_cellControl : 0;
}

const char* CTableSheet::GetCellComboList(int32_t row, int32_t column) const {
    const CTableCellFormat* level = FindLevel(row, column, &CTableCellFormat::m_comboList);
    return level != nullptr ? level->m_comboList : nullptr;
}

const char* CTableSheet::GetCellEditMask(int32_t row, int32_t column) const {
    const CTableCellFormat* level = FindLevel(row, column, &CTableCellFormat::m_editMask);
    return level != nullptr ? level->m_editMask : nullptr;
}

int16_t CTableSheet::GetCellMaxLength(int32_t row, int32_t column) const {
    const CTableCellFormat* level = FindLevel(row, column, &CTableCellFormat::m_maxLength);
    return level != nullptr ? level->m_maxLength : 0;
}

int16_t CTableSheet::GetCellDecimals(int32_t row, int32_t column) const {
    const CTableCellFormat* level = FindLevel(row, column, &CTableCellFormat::m_decimals);
    return level != nullptr ? level->m_decimals : 0;
}

uint8_t CTableSheet::GetCellAlignment(int32_t row, int32_t column) const {
    const CTableCellFormat* level = FindLevel(row, column, &CTableCellFormat::m_alignment);
    return level != nullptr ? level->m_alignment : 0;
}

bool CTableSheet::GetCellGridBottom(int32_t row, int32_t column) const {
    const CTableCellFormat* level = FindLevel(row, column, &CTableCellFormat::m_gridBottom);
    // A grid line is on unless a level turns it off, so the default is true, while word wrap and
    // partial text indication default to false.
    return level != nullptr ? level->m_gridBottom != 0 : true;
}

bool CTableSheet::GetCellGridRight(int32_t row, int32_t column) const {
    const CTableCellFormat* level = FindLevel(row, column, &CTableCellFormat::m_gridRight);
    return level != nullptr ? level->m_gridRight != 0 : true;
}

bool CTableSheet::GetCellPartialTextIndication(int32_t row, int32_t column) const {
    const CTableCellFormat* level = FindLevel(row, column, &CTableCellFormat::m_partialTextIndication);
    return level != nullptr && level->m_partialTextIndication != 0;
}

bool CTableSheet::GetCellWordWrap(int32_t row, int32_t column) const {
    const CTableCellFormat* level = FindLevel(row, column, &CTableCellFormat::m_wordWrap);
    return level != nullptr && level->m_wordWrap != 0;
}

uint8_t CTableSheet::GetCellMargin(int32_t row, int32_t column, uint8_t CTableCellFormat::*side) const {
    // The member pointer serves both to find the level and to read the value from it, so one
    // method covers whichever margin the caller names.
    const CTableCellFormat* level = FindLevel(row, column, side);
    return level != nullptr ? level->*side : 0;
}

bool CTableSheet::GetCellEnabled(int32_t row, int32_t column) const {
    const CTableRow* record = GetRow(row);
    const CTableCell* cell = record != nullptr ? record->FindCell(column) : nullptr;
    const CTableCellFormat* levels[4] = {cell != nullptr ? cell->m_format : nullptr, GetColumn(column).m_format,
                                         record != nullptr ? record->m_format : nullptr, m_format};
    for (const CTableCellFormat* level : levels) {
        // Disabling is not overridden by a nearer level: a cell with m_enabled 1 in a column with
        // 0 is disabled, although FindLevel could have stopped at the cell.
        if (level != nullptr && level->m_enabled == 0) return false;
    }
    return true;
}

// The picture, like the merge setting, hot flag and combo index below, comes from GetCellFormat
// alone, without a walk through column, row and sheet.
CInUsePic* CTableSheet::GetCellPicture(int32_t row, int32_t column) const {
    const CTableCellFormat* format = GetCellFormat(row, column);
    return format != nullptr ? format->m_picture : nullptr;
}

uint8_t CTableSheet::GetCellMergeCells(int32_t row, int32_t column) const {
    const CTableCellFormat* format = GetCellFormat(row, column);
    return format != nullptr ? format->m_mergeCells : 0;
}

bool CTableSheet::GetCellHot(int32_t row, int32_t column) const {
    const CTableCellFormat* format = GetCellFormat(row, column);
    return format != nullptr && format->m_hotCell != 0;
}

int16_t CTableSheet::GetCellComboIndex(int32_t row, int32_t column) const {
    const CTableCellFormat* format = GetCellFormat(row, column);
    return format != nullptr ? format->m_comboIndex : -1;
}

uint32_t CTableSheet::GetCurrentBackColor() const {
    uint32_t control = m_host->GetControlBackColor();
    if (!IsRow(m_currentRow) || !IsColumn(m_currentColumn)) return control;
    uint32_t color = GetCellBackColor(m_currentRow, m_currentColumn);
    if (color == kCellColorInherit) return control;
    uint32_t sheetColor = m_format != nullptr ? m_format->m_backColor : kCellColorInherit;
    // The colours are compared by value, so a cell given exactly the sheet's colour counts as
    // showing the sheet's. With a skin such a cell takes the control's colour.
    if (color != sheetColor) return color;
    return m_host->HasSkin() ? control : color;
}

uint32_t CTableSheet::GetCurrentForeColor() const {
    if (!IsRow(m_currentRow) || !IsColumn(m_currentColumn)) return m_host->GetControlForeColor();
    return GetCellForeColor(m_currentRow, m_currentColumn);
}

CFont* CTableSheet::GetCurrentFont() const {
    if (!IsRow(m_currentRow) || !IsColumn(m_currentColumn)) return m_host->GetTableFont();
    return GetCellFont(m_currentRow, m_currentColumn);
}

void CTableSheet::ForgetCellControl(uint32_t objectId) {
    // The id is looked for at sheet, column, row and cell level because FindLevel can take a
    // control from each of them; one left in place would still be returned by GetCellControl.
    auto forget = [objectId](CTableCellFormat* format) {
        if (format != nullptr && format->m_cellControl == objectId) format->m_cellControl = 0;
    };
    forget(m_format);
    for (CTableColumn& column : m_columnArray) forget(column.m_format);
    for (CTableRow* record : m_rowArray) {
        if (record == nullptr) continue;
        forget(record->m_format);
        for (int32_t n = 0; n < record->GetCellCount(); ++n) forget(record->GetCellAt(n)->m_format);
    }
}

void CTableSheet::ClearHotCells() {
    for (CTableRow* record : m_rowArray) {
        if (record == nullptr) continue;
        // n is a position among the cells the record holds, not a column number. Cell formats are
        // enough here, since GetCellHot does not walk the other levels.
        for (int32_t n = 0; n < record->GetCellCount(); ++n) {
            CTableCellFormat* format = record->GetCellAt(n)->m_format;
            if (format != nullptr) format->m_hotCell = 0;
        }
    }
}
