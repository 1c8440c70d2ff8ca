// The user's mouse and keys on the table: a click makes a cell current and selects it, the navigation
// keys move the current cell and scroll it into view, each move first offered to the server.
#include <algorithm>

#include "general/DskParamOps.h"
#include "general/KeyState.h"
#include "general/protocol/Events.h"
#include "general/protocol/Properties.h"
#include "controlbase/CControlHost.h"
#include "table/CTable.h"
#include "vomutil/DskParam.h"

namespace {

constexpr uint32_t kMouseLeftDown = 513;
constexpr uint64_t kKeyTab = 9;
constexpr uint64_t kKeyEnter = 13;
constexpr uint64_t kKeyPageUp = 33;
constexpr uint64_t kKeyPageDown = 34;
constexpr uint64_t kKeyEnd = 35;
constexpr uint64_t kKeyHome = 36;
constexpr uint64_t kKeyLeft = 37;
constexpr uint64_t kKeyUp = 38;
constexpr uint64_t kKeyRight = 39;
constexpr uint64_t kKeyDown = 40;

} // namespace

// Returns true when the move may go ahead. A false answer also covers a sheet that vanished during
// the event, so the caller must not touch the sheet after it.
bool CTable::QueryCellChange(CTableSheet& sheet, int32_t row, int32_t column) {
    // A server that does not handle the event lets every move go.
    if (!IsEventEnabled(EventNumber::QueryRowColChg)) return true;
    DskParam items[3];
    DskParam list;
    list.header = {DSKPARAMLIST, DSK_MODE_INPUT, 0};
    const int32_t values[3] = {GetSheetNumber(&sheet), row, column};
    for (int n = 0; n < 3; ++n) {
        MakeParamInteger(&items[n], static_cast<uint32_t>(values[n]));
        list.body.list.items[n] = &items[n];
    }
    list.body.list.count = 3;
    DskParam result;
    // The answer starts as true, so a handler that leaves it alone agrees to the move.
    MakeParamBoolean(&result, true, DSK_MODE_INOUT);
    const uint32_t sent = FireEvent(EventNumber::QueryRowColChg, &list, &result);
    // The list only points at the local items, so it is emptied before they go out of scope.
    list.body.list.count = 0;
    // The server's nested requests may have taken the sheet away meanwhile.
    if (GetSheetNumber(&sheet) == 0) return false;
    // An event that reports an error refuses the move, whatever the answer holds.
    return sent == 0 && result.body.boolean != 0;
}

// The one path by which clicks and navigation keys change the current cell. The server is asked
// before anything changes, and the editor is placed after scrolling because its position depends
// on the top row and left column. False means the cell did not move, and the sheet may then be
// gone.
bool CTable::MoveCurrentCell(CTableSheet& sheet, int32_t row, int32_t column) {
    // Staying on the same cell counts as success and raises no event.
    if (row == sheet.m_currentRow && column == sheet.m_currentColumn) return true;
    if (!QueryCellChange(sheet, row, column)) return false;
    if (sheet.SetCurrentCell(row, column, true) != VR_OK) return false;
    ScrollIntoView(sheet, row, column);
    PositionCellControl(sheet);
    Invalidate();
    return true;
}

// Scrolls no further than needed. A cell above or left of the view becomes the first one shown;
// otherwise leading rows or columns are dropped until the cell fits. Fixed rows and columns never
// scroll, and in collection mode the top row is left alone.
void CTable::ScrollIntoView(CTableSheet& sheet, int32_t row, int32_t column) {
    if (!sheet.m_collectionMode && !sheet.IsFixedRow(row)) {
        if (row < sheet.m_topRow) {
            sheet.SetTopRow(row);
        } else {
            int32_t top = sheet.m_topRow;
            int32_t used = sheet.GetFixedRowsHeight();
            // Adds up the height from the top row through the target. With a fixed height of 20,
            // rows of 20 and a grid height of 90, going from top row 3 to row 7 needs 120;
            // dropping rows 3 and 4 leaves 80, so row 5 becomes the top. The loop below stops at
            // the target itself, so a row taller than the grid is still shown from its start.
            for (int32_t r = top; r <= row; ++r) used += sheet.GetRowHeight(r, true);
            while (used > GetGridHeight() && top < row) used -= sheet.GetRowHeight(top++, true);
            sheet.SetTopRow(top);
        }
    }
    if (!sheet.IsFixedColumn(column)) {
        if (column < sheet.m_leftColumn) {
            sheet.SetLeftColumn(column);
        } else {
            int32_t left = sheet.m_leftColumn;
            int32_t used = sheet.GetFixedColumnsWidth();
            // The same reckoning for columns, with the target column as the last one that may
            // become the left column.
            for (int32_t c = left; c <= column; ++c) used += sheet.GetColumnWidth(c);
            while (used > GetGridWidth() && left < column) used -= sheet.GetColumnWidth(left++);
            sheet.SetLeftColumn(left);
        }
    }
}

void CTable::OnKeyDown(uint64_t* key) {
    CControl::OnKeyDown(key);
    CTableSheet* sheet = GetTopSheet();
    // The base class has already run and a key that is zero by now goes no further. The sheet is
    // fetched after that call, so one replaced meanwhile is not used.
    if (*key == 0 || m_readOnly || sheet == nullptr || sheet->m_hidden) return;
    const int32_t shift = GetShiftState();
    // A table tab key of 0 means that none is set.
    const bool tabKey = m_tabKey != 0 && *key == static_cast<uint64_t>(m_tabKey);
    const int answer = OnNavigationKey(*sheet, *key, tabKey, (shift & SHIFT_STATE_SHIFT) != 0,
                                       (shift & SHIFT_STATE_CONTROL) != 0);
    // Past the first or last cell the focus goes on to the form's next control.
    if (answer == 3 && sheet->m_tabOffEnds && GetOwnerForm() != nullptr) {
        GetOwnerForm()->FocusNextControl(this, (shift & SHIFT_STATE_SHIFT) == 0, true);
    }
}

// True is for the Tab press that leaves the table, not the one that moves between cells. Alt makes
// it false in both setups.
bool CTable::WantsTabKey(uint32_t key) {
    if (key != kKeyTab) return false;
    const int32_t shift = GetShiftState();
    // With Tab as the table's own tab key, plain Tab moves between cells and Ctrl+Tab leaves the table.
    if (m_tabKey == static_cast<int32_t>(kKeyTab)) {
        return (shift & SHIFT_STATE_CONTROL) != 0 && (shift & SHIFT_STATE_ALT) == 0;
    }
    return (shift & (SHIFT_STATE_CONTROL | SHIFT_STATE_ALT)) == 0;
}

// Chooses the starting cell when the focus enters by Tab. Position 1 takes the first row, 2 the
// last, and 3 depends on the direction: forward starts at the first row, backward at the last. Any
// other value keeps the current cell.
void CTable::OnTabFocus(int32_t direction) {
    CTableSheet* sheet = GetTopSheet();
    if (sheet == nullptr) return;
    const bool forward = direction != 0;
    uint64_t key = 0;
    switch (sheet->m_tabInitialPosition) {
    case 1:
        key = kKeyHome;
        break;
    case 2:
        key = kKeyEnd;
        break;
    case 3:
        key = forward ? kKeyHome : kKeyEnd;
        break;
    default:
        return;
    }
    // Entering goes to the row's first or last enabled cell, as with Ctrl.
    OnNavigationKey(*sheet, key, false, false, true);
}

bool CTable::TabToNextCell() {
    CTableSheet* sheet = GetTopSheet();
    if (sheet == nullptr) return false;
    // A refused move (0) also counts as handled, so the focus stays in the table; only 2 and 3
    // report that there was no next cell.
    return OnNavigationKey(*sheet, kKeyRight, true, false, false) <= 1;
}

// Works out the target cell and hands it to MoveCurrentCell. It returns 0 when the move was
// refused, 1 when the cell moved or was already there, 2 when the key does nothing here, and 3
// when the tab key ran past the first or last cell of a sheet that lets the focus leave.
int CTable::OnNavigationKey(CTableSheet& sheet, uint64_t key, bool tabKey, bool shift, bool ctrl) {
    // With nothing but fixed rows or columns there is no cell to move to, and the first-cell
    // numbers below would lie past the last ones.
    if (sheet.GetRowCount() <= sheet.m_fixedRows || sheet.GetColumnCount() <= sheet.m_fixedColumns) return 2;
    const int32_t firstRow = sheet.m_fixedRows + 1;
    const int32_t firstColumn = sheet.m_fixedColumns + 1;
    const int32_t lastRow = sheet.GetRowCount();
    const int32_t lastColumn = sheet.GetColumnCount();
    // A current cell that is unset or lies in the fixed part counts as the first data cell in that
    // direction.
    const int32_t r0 = std::max(sheet.m_currentRow, firstRow);
    const int32_t c0 = std::max(sheet.m_currentColumn, firstColumn);
    // The tab key becomes Left or Right here, so it shares their search for enabled cells. With
    // Ctrl it keeps its own code.
    if (tabKey && !ctrl) key = shift ? kKeyLeft : kKeyRight;
    int32_t row = r0;
    int32_t column = c0;
    const int32_t page = std::max(sheet.GetRowsPerPage(), 1);
    switch (key) {
    case kKeyUp:
        if (r0 == firstRow) return 2;
        row = r0 - 1;
        break;
    case kKeyDown:
    case kKeyEnter:
        if (r0 == lastRow) return 2;
        row = r0 + 1;
        break;
    case kKeyLeft: {
        int32_t found = c0 > firstColumn ? sheet.NearestEnabledColumn(r0, c0 - 1, firstColumn) : 0;
        // Only the tab key wraps to the previous row, starting from its last column; a plain Left
        // stops at the row's start. A single row is tried, so one without enabled cells gives 2.
        if (found == 0 && tabKey) {
            if (r0 == firstRow) return sheet.m_tabOffEnds ? 3 : 2;
            row = r0 - 1;
            found = sheet.NearestEnabledColumn(row, lastColumn, firstColumn);
        }
        if (found == 0) return 2;
        column = found;
        break;
    }
    case kKeyRight: {
        int32_t last = 0;
        sheet.GetTextSpan(r0, c0, &last);
        // With a merge setting of 1 the step starts from the end of the text's span. From column 2
        // with text reaching column 4, the search begins at 5 and not at 3, which the text covers.
        const int32_t from = sheet.GetCellMergeCells(r0, c0) == 1 ? last : c0;
        int32_t found = from < lastColumn ? sheet.NearestEnabledColumn(r0, from + 1, lastColumn) : 0;
        if (found == 0 && tabKey) {
            if (r0 == lastRow) return sheet.m_tabOffEnds ? 3 : 2;
            row = r0 + 1;
            found = sheet.NearestEnabledColumn(row, firstColumn, lastColumn);
        }
        if (found == 0) return 2;
        column = found;
        break;
    }
    case kKeyPageDown:
        sheet.SetVerticalOffset(0);
        // Counts from the top row and not from the current one. With top row 11, a page of 10 and
        // 100 rows, the target is 21 and it becomes the top. From top row 91 the target is held to
        // 100, and the top stays at 91 so that the last page is full.
        row = std::min(std::max(sheet.m_topRow, firstRow) + page, lastRow);
        if (row == r0 && r0 == lastRow) return 2;
        if (!MoveCurrentCell(sheet, row, column)) return 0;
        // A page down brings its row to the top.
        sheet.SetTopRow(std::min(row, std::max(lastRow - page + 1, firstRow)));
        Invalidate();
        return 1;
    case kKeyPageUp:
        sheet.SetVerticalOffset(0);
        // Unlike page down this counts from the current row, and the scrolling is left to
        // MoveCurrentCell.
        row = std::max(r0 - page, firstRow);
        break;
    case kKeyEnd:
        row = lastRow;
        // The first press keeps the column; a second press on the last row, or Ctrl, also goes to
        // the last enabled column. Home mirrors this at the first row.
        if (ctrl || r0 == lastRow) column = sheet.NearestEnabledColumn(row, lastColumn, firstColumn);
        // Zero means that the row has no enabled cell.
        if (column == 0) return 2;
        break;
    case kKeyHome:
        sheet.SetVerticalOffset(0);
        row = firstRow;
        if (ctrl || r0 == firstRow) column = sheet.NearestEnabledColumn(row, firstColumn, lastColumn);
        if (column == 0) return 2;
        break;
    default:
        return 2;
    }
    if (row == sheet.m_currentRow && column == sheet.m_currentColumn) return 1;
    return MoveCurrentCell(sheet, row, column) ? 1 : 0;
}

void CTable::OnMouseMessage(uint32_t message, uint64_t keys, int32_t x, int32_t y) {
    CTableSheet* sheet = GetTopSheet();
    if (message != kMouseLeftDown || sheet == nullptr || sheet->m_hidden) {
        CControl::OnMouseMessage(message, keys, x, y);
        return;
    }
    NoteClick();
    // The grid starts at y = 0, so a negative y lies in the strip above it.
    if (y < 0 && HasSheetStrip()) {
        // A click in the tab strip chooses a sheet; the grid does not see it.
        const int32_t tab = SheetTabAtPoint(x, y);
        if (tab != 0 && tab != m_topSheet) ChooseSheetByTab(tab);
        CControl::OnMouseMessage(message, keys, x, y);
        return;
    }
    int32_t row = 0;
    int32_t column = 0;
    sheet->CellAt(x, y, &row, &column);
    // A row or column of 0 means that no cell was hit. The corner where fixed rows and fixed
    // columns meet is left out too, so a click there changes no selection.
    if (row > 0 && column > 0 && !(sheet->IsFixedRow(row) && sheet->IsFixedColumn(column))) {
        const bool dataCell = !sheet->IsFixedCell(row, column);
        // A header click does not move the current cell. When a move to a data cell is refused,
        // the selection and any check box stay as they were, and the sheet is not used again.
        if (dataCell && !MoveCurrentCell(*sheet, row, column)) {
            CControl::OnMouseMessage(message, keys, x, y);
            return;
        }
        const int32_t shift = GetShiftState();
        // Clicks with Shift or Ctrl, and the modes 8 and 10, leave the selection untouched here.
        if (!(shift & (SHIFT_STATE_SHIFT | SHIFT_STATE_CONTROL)) && m_selectMode != 8 && m_selectMode != 10) {
            sheet->ClearSelection(true);
            // Mode 9 selects the row wherever the click falls and mode 11 the column. Otherwise a
            // row header selects its row in modes 0 and 1, a column header its column in modes 0
            // and 2, and a data cell just itself.
            if (m_selectMode == 9 || (!dataCell && sheet->IsFixedColumn(column) && m_selectMode <= 1)) {
                sheet->SelectRow(row, true, true);
            } else if (m_selectMode == 11 || (!dataCell && sheet->IsFixedRow(row) && (m_selectMode == 0 || m_selectMode == 2))) {
                sheet->SelectColumn(column, true, true);
            } else if (dataCell) {
                sheet->SelectCell(row, column, true, true);
            }
        }
        if (dataCell && m_userInputEnabled && sheet->GetCellInputType(row, column) == kInputCheckBox &&
            sheet->GetCellEnabled(row, column)) {
            ToggleCheckCell(*sheet, row, column);
        }
        Invalidate();
    }
    CControl::OnMouseMessage(message, keys, x, y);
}

void CTable::ToggleCheckCell(CTableSheet& sheet, int32_t row, int32_t column) {
    const char* text = sheet.GetCellText(row, column);
    // Empty text or text starting with 0 counts as off and becomes "1", and anything else becomes
    // "0". The new text is a literal, so it stays valid when the store replaces the cell's own
    // text.
    const char* toggled = text[0] == '\0' || text[0] == '0' ? "1" : "0";
    // Without local data the cell is not changed here; the server learns of the new value from the
    // notification.
    if (UsesLocalData()) sheet.StoreCellValue(row, column, toggled, false);
    NotifyCellText(sheet, row, column, toggled);
    SendFirstChange();
    FireEvent(EventNumber::Change);
}

// Sends the sheet number, row, column and text in that order, as one list. Typing in the editor
// and toggling a check box both report through here.
void CTable::NotifyCellText(CTableSheet& sheet, int32_t row, int32_t column, const char* text) {
    DskParam items[4];
    DskParam list;
    list.header = {DSKPARAMLIST, DSK_MODE_INPUT, 0};
    const int32_t values[3] = {GetSheetNumber(&sheet), row, column};
    for (int n = 0; n < 3; ++n) MakeParamInteger(&items[n], static_cast<uint32_t>(values[n]));
    MakeParamText(&items[3], const_cast<char*>(text));
    for (int n = 0; n < 4; ++n) list.body.list.items[n] = &items[n];
    list.body.list.count = 4;
    NotifyPropertyChange(TableProperty::Text, &list);
    // The items are locals that the list only points at, so the list lets go of them before they
    // end.
    list.body.list.count = 0;
}
