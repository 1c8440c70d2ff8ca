// The table's properties: the table's own numbers, then the access sheet's, routed by access mode to the
// sheet, the current column, row or cell, and the values of each level.
#include <algorithm>

#include "applic/RequestValues.h"
#include "cfont/CFont.h"
#include "general/ReportAssertion.h"
#include "general/protocol/Properties.h"
#include "table/CTable.h"

namespace TP = TableProperty;
namespace WP = WindowProperty;

namespace {

// The numbers that go to the table before the control's.
bool IsTableNumber(uint32_t property) {
    // Numbers that answer false here go past the table to its base class. Those that answer true
    // are tried as table properties first and then handed to the access sheet.
    return property == WP::BackColor || (property >= WP::FontBold && property <= WP::ForeColor) ||
           (property >= WP::ScrollBars && property <= WP::ScrollVertPos) || property == TP::ScrollMode ||
           property >= 99;
}

// The numbers that act by access mode.
bool IsAccessModeNumber(uint32_t property) {
    // A number that answers false here, and is not taken by an earlier test in SetSheetProperty,
    // is set at the sheet level whatever the access mode is.
    switch (property) {
    case WP::BackColor:
    case TP::Alignment:
    case TP::InputType:
    case TP::MaxLength:
    case TP::ComboList:
    case TP::Decimals:
    case TP::CellControl:
    case TP::PartialTextIndication:
    case TP::WordWrap:
    case TP::EditMask:
    case TP::CellEnabled:
        return true;
    default:
        return property >= WP::FontBold && property <= WP::ForeColor;
    }
}

// The numbers that act on the current cell.
bool IsCurrentCellNumber(uint32_t property) {
    // These ignore the access mode and need a valid current row and column.
    switch (property) {
    case TP::Picture:
    case TP::Selected:
    case TP::Text:
    case TP::ComboIndex:
    case TP::ItemObject:
    case TP::SetPictureDescription:
        return true;
    default:
        return false;
    }
}

// A value outside the range is refused and the output keeps its old content, so a member can be
// passed in directly.
VRESULT ReadByte(DskParam* value, int32_t low, int32_t high, uint8_t* out) {
    int32_t number = 0;
    if (VRESULT read = CommandInteger(value, 0, &number); read != VR_OK) return read;
    if (number < low || number > high) return VR_VALUE_OUT_OF_RANGE;
    *out = static_cast<uint8_t>(number);
    return VR_OK;
}

// A byte that becomes the fallback for values outside its range.
VRESULT ReadByteOr(DskParam* value, int32_t high, uint8_t fallback, uint8_t* out) {
    int32_t number = 0;
    // With a limit of 3 and a fallback of 1, as for the stretch, 2 stays 2 while 7 and -1 both
    // become 1 and the call succeeds. A value that cannot be read is still an error and changes
    // nothing.
    if (VRESULT read = CommandInteger(value, 0, &number); read != VR_OK) return read;
    *out = number >= 0 && number <= high ? static_cast<uint8_t>(number) : fallback;
    return VR_OK;
}

// Stores exactly 0 or 1, and leaves the output alone when the value cannot be read.
VRESULT ReadFlag(DskParam* value, uint8_t* out) {
    bool on = false;
    if (VRESULT read = CommandBoolean(value, 0, &on); read != VR_OK) return read;
    *out = on ? 1 : 0;
    return VR_OK;
}

} // namespace

uint32_t CTable::SetProperty(uint32_t property, DskParam* value) {
    if (IsTableNumber(property)) return SetOwnProperty(property, value);
    return CControl::SetProperty(property, value);
}

uint32_t CTable::GetProperty(uint32_t property, DskParam* value) {
    if (IsTableNumber(property)) return GetOwnProperty(property, value);
    return CWindow::GetProperty(property, value);
}

// Called after a change to a sheet. The layout mark is set on any sheet and stays until it is
// dealt with, but a repaint is asked for only when the sheet is the top one, since the others are
// not on show.
void CTable::SheetChanged(CTableSheet& sheet, bool layout) {
    if (layout) sheet.m_needsLayout = 1;
    if (&sheet == GetTopSheet()) Invalidate();
}

// Sets what belongs to the table as a whole. Each case returns by itself; a number without a case
// leaves the switch and goes to the access sheet, so a new table property needs its own case with
// a return.
uint32_t CTable::SetOwnProperty(uint32_t property, DskParam* value) {
    VRESULT result = VR_OK;
    int32_t number = 0;
    switch (property) {
    case TP::AccessMode:
        // The mode picks the level for later settings in SetSheetProperty: 0 the sheet, 1 the
        // current cell, 2 the current column, 3 the current row.
        return ReadByte(value, 0, 3, &m_accessMode);
    case TP::DropDown:
        // TODO: opening a closed-up table comes with the drop-down table.
        result = ReadByteOr(value, 2, 0, &m_dropDown);
        // The table closes up only if the drop-down kind is set while there is no peer yet.
        if (result == VR_OK && m_dropDown != 0 && m_pPeer == nullptr) m_closedUp = 1;
        return result;
    case TP::ExpandedHeight:
        if (VRESULT read = CommandInteger(value, 0, &number); read != VR_OK) return read;
        // The height is kept only for a table that is already closed up, so the drop-down property
        // must be set before it. Otherwise the value is accepted and dropped.
        if (m_closedUp) m_expandedHeight = number;
        return VR_OK;
    case TP::ReadOnly:
        return ReadFlag(value, &m_readOnly);
    case TP::Sheet:
        if (VRESULT read = CommandInteger(value, 0, &number); read != VR_OK) return read;
        // The access sheet may be hidden, so a program can fill a sheet that is not on show. The
        // top sheet below may not.
        if (GetSheet(number) == nullptr) return VR_BAD_SHEET;
        m_accessSheet = number;
        return VR_OK;
    case TP::Sheets:
        if (VRESULT read = CommandInteger(value, 0, &number); read != VR_OK) return read;
        return SetSheetCount(number);
    case TP::TopSheet:
        if (VRESULT read = CommandInteger(value, 0, &number); read != VR_OK) return read;
        if (GetSheet(number) == nullptr) return VR_BAD_SHEET;
        if (GetSheet(number)->m_hidden) return VR_TABLE_HIDDEN_SHEET;
        m_topSheet = number;
        Invalidate();
        return VR_OK;
    case TP::Stretch:
        if (VRESULT read = ReadByteOr(value, 3, 1, &m_stretch); read != VR_OK) return read;
        // The sheets need a new layout for the stretch only while automatic sizing is on; the
        // repaint is asked for either way.
        if (m_autoSize) {
            for (CTableSheet* sheet : m_sheets) sheet->m_needsLayout = 1;
        }
        Invalidate();
        return VR_OK;
    case TP::DeleteSheet:
        if (VRESULT read = CommandInteger(value, 0, &number); read != VR_OK) return read;
        return DeleteSheet(number);
    case TP::ClearAllSelected:
        if (GetAccessSheet() == nullptr) return VR_BAD_SHEET;
        // A repaint is asked for only when ClearSelection returns true, and no layout is needed
        // because sizes stay the same.
        if (GetAccessSheet()->ClearSelection(false)) SheetChanged(*GetAccessSheet(), false);
        return VR_OK;
    case TP::DisplayHotKey:
        return ReadFlag(value, &m_displayHotKey);
    case TP::AllowResize:
        return ReadByteOr(value, 3, 0, &m_allowResize);
    case TP::ClearHotCells:
        if (GetAccessSheet() == nullptr) return VR_BAD_SHEET;
        GetAccessSheet()->ClearHotCells();
        return VR_OK;
    case TP::AllowDrag:
        return ReadByteOr(value, 3, 0, &m_allowDrag);
    case TP::AutoSize: {
        uint8_t before = m_autoSize;
        if (VRESULT read = ReadByteOr(value, 5, 0, &m_autoSize); read != VR_OK) return read;
        // Setting the same value again costs no layout and no repaint.
        if (before != m_autoSize) {
            for (CTableSheet* sheet : m_sheets) sheet->m_needsLayout = 1;
            Invalidate();
        }
        return VR_OK;
    }
    case TP::UserInputEnabled:
        return ReadFlag(value, &m_userInputEnabled);
    case TP::SelectMode: {
        uint8_t before = m_selectMode;
        if (VRESULT read = ReadByteOr(value, 11, 0, &m_selectMode); read != VR_OK) return read;
        // A change of mode clears the selection on all sheets, not just the access sheet, so none
        // is left over from the old mode. Setting the same mode again keeps it.
        if (before != m_selectMode) {
            for (CTableSheet* sheet : m_sheets) sheet->ClearSelection(false);
            Invalidate();
        }
        return VR_OK;
    }
    case TP::TabKey:
        return CommandInteger(value, 0, &m_tabKey);
    case TP::ShowFocus:
        return ReadFlag(value, &m_showFocus);
    case TP::DefaultRowHeight:
        if (VRESULT read = CommandInteger(value, 0, &number); read != VR_OK) return read;
        m_defaultRowHeight = static_cast<uint16_t>(number);
        // Each sheet is marked, since the default height belongs to the table and not to one
        // sheet.
        for (CTableSheet* sheet : m_sheets) sheet->m_needsLayout = 1;
        Invalidate();
        return VR_OK;
    case TP::TabActiveColor:
    case TP::TabInactiveColor:
        if (VRESULT read = CommandInteger(value, 0, &number); read != VR_OK) return read;
        (property == TP::TabActiveColor ? m_tabActiveColor : m_tabInactiveColor) = static_cast<uint32_t>(number);
        Invalidate();
        return VR_OK;
    default:
        break;
    }
    CTableSheet* sheet = GetAccessSheet();
    if (sheet == nullptr) return VR_BAD_SHEET;
    return SetSheetProperty(*sheet, property, value);
}

// Removes a sheet by its number, which counts from 1. The table keeps at least one sheet, so the
// top and access numbers have a sheet to fall back on.
uint32_t CTable::DeleteSheet(int32_t number) {
    if (GetSheet(number) == nullptr) return VR_BAD_SHEET;
    if (GetSheetCount() == 1) return VR_TABLE_LAST_SHEET;
    if (!UsesLocalData()) ReportAssertion("UsesLocalData()", __FILE__, __LINE__);
    // The table owns its sheets. The sheet is freed first and its slot erased right after, so that
    // no dead pointer stays in the list.
    delete m_sheets[static_cast<size_t>(number - 1)];
    m_sheets.erase(m_sheets.begin() + (number - 1));
    // Top and access sheet follow their sheets.
    for (int32_t* follower : {&m_topSheet, &m_accessSheet}) {
        // With four sheets and sheet 2 deleted, a follower at 3 becomes 2 and still means the same
        // sheet. A follower at 2 stays 2 and now means the next sheet. If sheet 4 is deleted, a
        // follower at 4 is past the new count and becomes 1.
        if (*follower > number) --*follower;
        if (*follower < 1 || *follower > GetSheetCount()) *follower = 1;
    }
    // The number may now lead to a hidden sheet, which would paint as bare ground, so the new top
    // sheet is made visible.
    if (CTableSheet* top = GetTopSheet()) top->m_hidden = 0;
    Invalidate();
    return VR_OK;
}

// Shows or hides a sheet by number. Hiding the top sheet moves the top on to another visible
// sheet; showing a sheet does not make it the top one.
uint32_t CTable::SetSheetVisible(int32_t number, bool visible) {
    CTableSheet* sheet = GetSheet(number);
    if (sheet == nullptr) return VR_BAD_SHEET;
    sheet->m_hidden = visible ? 0 : 1;
    if (!visible && number == m_topSheet) {
        // The next visible sheet after it, wrapping round, is shown.
        for (int32_t step = 1; step < GetSheetCount(); ++step) {
            // The number is taken down to a zero base for the remainder and back up again. With
            // three sheets and sheet 3 hidden, step 1 gives (2 + 1) % 3 + 1 = 1 and step 2 gives
            // 2. If no other sheet is visible, the top number stays as it is.
            int32_t next = (number - 1 + step) % GetSheetCount() + 1;
            if (!GetSheet(next)->m_hidden) {
                m_topSheet = next;
                break;
            }
        }
    }
    for (CTableSheet* each : m_sheets) each->m_needsLayout = 1;
    // The tab strip comes or goes with the second visible sheet.
    SetupScrollBars();
    Invalidate();
    return VR_OK;
}

// Finds the level and the position a property acts on, checks them, and passes both to
// SetLevelProperty. The order of the tests counts: current-cell numbers first, then those that
// carry their own position, then the access mode, and the sheet level for what is left.
uint32_t CTable::SetSheetProperty(CTableSheet& sheet, uint32_t property, DskParam* value) {
    int32_t number = 0;
    if (IsCurrentCellNumber(property)) {
        if (!sheet.IsRow(sheet.m_currentRow)) return VR_TABLE_BAD_ROW;
        if (!sheet.IsColumn(sheet.m_currentColumn)) return VR_TABLE_BAD_COLUMN;
        return SetLevelProperty(sheet, TableLevel::Cell, sheet.m_currentRow, sheet.m_currentColumn, property, value);
    }
    if (property == TP::DeleteColumn || property == TP::DeleteRow) {
        if (VRESULT read = CommandInteger(value, 0, &number); read != VR_OK) return read;
        // The value is itself the row or column to delete, so the current cell and the access mode
        // play no part. The unused coordinate is passed as 0.
        bool column = property == TP::DeleteColumn;
        if (column ? !sheet.IsColumn(number) : !sheet.IsRow(number)) {
            return column ? VR_TABLE_BAD_COLUMN : VR_TABLE_BAD_ROW;
        }
        return SetLevelProperty(sheet, column ? TableLevel::Column : TableLevel::Row, column ? 0 : number,
                                column ? number : 0, property, value);
    }
    // These carry a list of row, column and value, and only the third entry is passed on as the
    // value. A missing value is reported before a bad row or column.
    if (property == TP::SetText || property == TP::SetSelected || property == TP::HotCell) {
        int32_t row = 0;
        int32_t column = 0;
        if (VRESULT read = CommandInteger(value, 0, &row); read != VR_OK) return read;
        if (VRESULT read = CommandInteger(value, 1, &column); read != VR_OK) return read;
        DskParam* item = CommandElement(value, 2);
        if (item == nullptr) return VR_WRONG_PARAM_TYPE;
        if (!sheet.IsRow(row)) return VR_TABLE_BAD_ROW;
        if (!sheet.IsColumn(column)) return VR_TABLE_BAD_COLUMN;
        return SetLevelProperty(sheet, TableLevel::Cell, row, column, property, item);
    }
    if (IsAccessModeNumber(property)) {
        // Each mode checks just the coordinates it uses: column mode works without a valid current
        // row, and row mode without a valid current column.
        switch (m_accessMode) {
        case 1:
            if (!sheet.IsRow(sheet.m_currentRow)) return VR_TABLE_BAD_ROW;
            if (!sheet.IsColumn(sheet.m_currentColumn)) return VR_TABLE_BAD_COLUMN;
            return SetLevelProperty(sheet, TableLevel::Cell, sheet.m_currentRow, sheet.m_currentColumn, property,
                                    value);
        case 2:
            if (!sheet.IsColumn(sheet.m_currentColumn)) return VR_TABLE_BAD_COLUMN;
            return SetLevelProperty(sheet, TableLevel::Column, 0, sheet.m_currentColumn, property, value);
        case 3:
            if (!sheet.IsRow(sheet.m_currentRow)) return VR_TABLE_BAD_ROW;
            return SetLevelProperty(sheet, TableLevel::Row, sheet.m_currentRow, 0, property, value);
        // Mode 0 leaves the switch and reaches the sheet level below.
        default:
            break;
        }
    }
    return SetLevelProperty(sheet, TableLevel::Sheet, 0, 0, property, value);
}

// Stores one property at one level. The switch on the level finds the format's holder, the switch
// on the property reads and stores the value, and the end tidies the cell and reports the change.
// The row and column must have been checked by the caller.
uint32_t CTable::SetLevelProperty(CTableSheet& sheet, TableLevel level, int32_t row, int32_t column,
                                  uint32_t property, DskParam* value) {
    CTableCellFormat** holder = nullptr;
    switch (level) {
    case TableLevel::Sheet:
        holder = sheet.SheetFormatHolder();
        break;
    case TableLevel::Column:
        holder = sheet.ColumnFormatHolder(column);
        break;
    case TableLevel::Row:
        holder = sheet.RowFormatHolder(row);
        break;
    case TableLevel::Cell:
        holder = sheet.CellFormatHolder(row, column);
        break;
    }
    // The holder is the address of the format pointer, not the format, and is passed on in that
    // form to the setters. A null holder means that no place for the format could be had.
    if (holder == nullptr) return VR_OUT_OF_MEMORY;
    int32_t number = 0;
    uint8_t byte = 0;
    VRESULT result = VR_OK;
    bool layout = false;
    switch (property) {
    case WP::BackColor:
    case WP::ForeColor:
        result = CommandInteger(value, 0, &number);
        if (result == VR_OK) {
            auto field = property == WP::BackColor ? &CTableCellFormat::m_backColor : &CTableCellFormat::m_foreColor;
            result = CTableCellFormat::SetField(holder, field, static_cast<uint32_t>(number));
        }
        break;
    case WP::FontBold:
    case WP::FontItalic:
    case WP::FontName:
    case WP::FontSize:
    case WP::FontUnderline:
    case WP::FontStrikethru:
        result = SetFontProperty(sheet, level, row, column, property, value);
        // The font can change how much room the text needs. Setting the flag before the result is
        // known does no harm, because it is used only on success.
        layout = true;
        break;
    case TP::MarginLeft:
    case TP::MarginTop:
    case TP::MarginRight:
    case TP::MarginBottom: {
        // The list must stay in the order of the property numbers, since the distance from the
        // left margin's number is the index: 0 is left and 3 is bottom. The four numbers must
        // follow one another.
        const auto sides = {&CTableCellFormat::m_marginLeft, &CTableCellFormat::m_marginTop,
                            &CTableCellFormat::m_marginRight, &CTableCellFormat::m_marginBottom};
        result = ReadByte(value, 0, 255, &byte);
        if (result == VR_OK) result = CTableCellFormat::SetField(holder, sides.begin()[property - TP::MarginLeft], byte);
        layout = true;
        break;
    }
    case TP::Alignment:
        result = ReadByte(value, 0, 9, &byte);
        if (result == VR_OK) result = CTableCellFormat::SetField(holder, &CTableCellFormat::m_alignment, byte);
        break;
    case TP::InputType:
        result = ReadByte(value, 0, 7, &byte);
        if (result != VR_OK) break;
        // 0 is kept as no input; 5 clears the level, and at the sheet means no input too.
        if (byte == 0 || (byte == kInputInherit && level == TableLevel::Sheet)) byte = kInputNone;
        result = CTableCellFormat::SetField(holder, &CTableCellFormat::m_inputType, byte);
        // TODO: the cell editor for the type is made ready with the cell editors.
        break;
    case TP::MaxLength:
        result = CommandInteger(value, 0, &number);
        // Negative lengths are refused, while lengths too large for the 16-bit field are stored as
        // 0: 32767 is kept and 40000 becomes 0.
        if (result == VR_OK && number < 0) result = VR_VALUE_OUT_OF_RANGE;
        if (result == VR_OK) {
            result = CTableCellFormat::SetField(holder, &CTableCellFormat::m_maxLength,
                                                static_cast<int16_t>(number >= 32768 ? 0 : number));
        }
        break;
    case TP::ComboList:
    case TP::EditMask: {
        const char* text = CommandText(value, 0);
        if (text == nullptr) return VR_WRONG_PARAM_TYPE;
        result = property == TP::ComboList ? CTableCellFormat::SetComboList(holder, text)
                                           : CTableCellFormat::SetEditMask(holder, text);
        break;
    }
    case TP::Decimals:
        result = CommandInteger(value, 0, &number);
        if (result == VR_OK) {
            result = CTableCellFormat::SetField(holder, &CTableCellFormat::m_decimals, static_cast<int16_t>(number));
        }
        break;
    case TP::CellControl:
        // TODO: the control is marked as a cell control with the cell editors.
        result = CommandInteger(value, 0, &number);
        if (result == VR_OK) {
            result = CTableCellFormat::SetField(holder, &CTableCellFormat::m_cellControl, static_cast<uint32_t>(number));
        }
        break;
    case TP::PartialTextIndication:
    case TP::WordWrap:
    case TP::GridBottom:
    case TP::GridRight:
    case TP::CellEnabled: {
        result = ReadFlag(value, &byte);
        if (result != VR_OK) break;
        // The five flags share one path and differ only in the member chosen. A new flag needs
        // both a case label above and a branch here, or it would end up in the enabled field.
        auto field = property == TP::PartialTextIndication ? &CTableCellFormat::m_partialTextIndication
                     : property == TP::WordWrap            ? &CTableCellFormat::m_wordWrap
                     : property == TP::GridBottom          ? &CTableCellFormat::m_gridBottom
                     : property == TP::GridRight           ? &CTableCellFormat::m_gridRight
                                                           : &CTableCellFormat::m_enabled;
        result = CTableCellFormat::SetField(holder, field, byte);
        // Of these flags, wrapping alone asks for a new layout; the others need just a repaint.
        layout = property == TP::WordWrap;
        break;
    }
    default:
        // Properties that are not plain format fields are handled there, and the callee decides
        // through the last argument whether a layout is needed.
        result = SetLevelOwnProperty(sheet, level, row, column, property, value, &layout);
        break;
    }
    // The test looks at the level and not at the result, so a cell whose value was refused in the
    // switch is also compacted. It comes after the setters because they still use the cell's
    // holder.
    if (level == TableLevel::Cell) sheet.CompactCell(row, column);
    if (result == VR_OK) SheetChanged(sheet, layout);
    return result;
}
