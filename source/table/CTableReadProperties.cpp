// Reading the table's properties: the table's own values, then the access sheet's by the same routing as
// setting them.
#include "applic/RequestValues.h"
#include "cfont/CFont.h"
#include "general/ReportAssertion.h"
#include "general/protocol/Properties.h"
#include "table/CTable.h"

namespace TP = TableProperty;
namespace WP = WindowProperty;

namespace {

// The test is a plain range, so any property numbered between these two constants counts as a font
// property and is routed by access mode.
bool IsFontNumber(uint32_t property) {
    return property >= WP::FontBold && property <= WP::FontStrikethru;
}

// The format numbers read by access mode.
bool IsAccessModeRead(uint32_t property) {
    switch (property) {
    case WP::BackColor:
    case WP::ForeColor:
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
        // Font properties follow the access mode like the listed ones; a number that fails this
        // test too is read from the sheet, unless IsCurrentCellRead claims it.
        return IsFontNumber(property);
    }
}

// These are read from the sheet's current cell whatever the access mode is, because
// GetSheetProperty tests them before it looks at the mode.
bool IsCurrentCellRead(uint32_t property) {
    switch (property) {
    case TP::Picture:
    case TP::Selected:
    case TP::Text:
    case TP::ComboIndex:
    case TP::PositionLeft:
    case TP::PositionTop:
    case TP::ItemObject:
        return true;
    default:
        return false;
    }
}

// The request still succeeds: the property is reported through the assertion and the caller's
// value is left as it was passed.
uint32_t Unhandled() {
    ReportAssertion("false", __FILE__, __LINE__);
    return VR_OK;
}

} // namespace

// The cases in the switch need no sheet, so they can be read even when the access sheet does not
// resolve. Everything else falls through to that sheet and fails with VR_BAD_SHEET if there is
// none.
uint32_t CTable::GetOwnProperty(uint32_t property, DskParam* value) {
    switch (property) {
    case TP::AccessMode:
        return SetOutInteger(value, m_accessMode);
    case TP::ExpandedHeight:
        return SetOutInteger(value, m_expandedHeight);
    case TP::Sheet:
        return SetOutInteger(value, m_accessSheet);
    case TP::Sheets:
        return SetOutInteger(value, GetSheetCount());
    case TP::TopSheet:
        return SetOutInteger(value, m_topSheet);
    case TP::DragColumn:
        return SetOutInteger(value, m_dragColumn);
    case TP::DragRow:
        return SetOutInteger(value, m_dragRow);
    case TP::DragSheet:
        return SetOutInteger(value, m_dragSheet);
    case TP::UserInputEnabled:
        return SetOutBoolean(value, m_userInputEnabled != 0);
    case TP::ShowFocus:
        return SetOutBoolean(value, m_showFocus != 0);
    case TP::TabActiveColor:
        return SetOutInteger(value, static_cast<int32_t>(m_tabActiveColor));
    case TP::TabInactiveColor:
        return SetOutInteger(value, static_cast<int32_t>(m_tabInactiveColor));
    case TP::ClosedUp:
        return SetOutBoolean(value, m_closedUp != 0);
    default:
        break;
    }
    CTableSheet* sheet = GetAccessSheet();
    if (sheet == nullptr) return VR_BAD_SHEET;
    return GetSheetProperty(*sheet, property, value);
}

// Picks the level a property is read from and checks just the coordinates that level uses. Mode 1
// reads the current cell, 2 its column, 3 its row, and any other mode the sheet. With mode 2 and
// current column 4, WordWrap comes from column 4's format, while Text still comes from the current
// cell. Margins and grid edges are in neither list, so from here they are read at sheet level in
// every mode.
uint32_t CTable::GetSheetProperty(CTableSheet& sheet, uint32_t property, DskParam* value) {
    const int32_t row = sheet.m_currentRow;
    const int32_t column = sheet.m_currentColumn;
    const bool cellValid = sheet.IsRow(row) && sheet.IsColumn(column);
    if (IsCurrentCellRead(property) || (IsAccessModeRead(property) && m_accessMode == 1)) {
        // The row is tested first, so a current position with both parts out of range answers
        // VR_TABLE_BAD_ROW.
        if (!sheet.IsRow(row)) return VR_TABLE_BAD_ROW;
        if (!sheet.IsColumn(column)) return VR_TABLE_BAD_COLUMN;
        return GetLevelProperty(sheet, TableLevel::Cell, row, column, property, value);
    }
    if (IsAccessModeRead(property) && m_accessMode == 2) {
        // Column mode ignores the current row, which may be out of range here; row mode below
        // ignores the column in the same way.
        if (!sheet.IsColumn(column)) return VR_TABLE_BAD_COLUMN;
        return GetLevelProperty(sheet, TableLevel::Column, 0, column, property, value);
    }
    if (IsAccessModeRead(property) && m_accessMode == 3) {
        if (!sheet.IsRow(row)) return VR_TABLE_BAD_ROW;
        return GetLevelProperty(sheet, TableLevel::Row, row, 0, property, value);
    }
    (void)cellValid;
    return GetLevelProperty(sheet, TableLevel::Sheet, 0, 0, property, value);
}

// Reads one property at one level. A cell's value comes from the sheet's cell getters, while
// sheet, column and row levels report what their own format record stores. Callers validate row
// and column beforehand and pass 0 for a coordinate the level does not use.
uint32_t CTable::GetLevelProperty(CTableSheet& sheet, TableLevel level, int32_t row, int32_t column,
                                  uint32_t property, DskParam* value) {
    const CTableCellFormat* own = nullptr;
    switch (level) {
    case TableLevel::Sheet:
        own = sheet.GetSheetFormat();
        break;
    case TableLevel::Column:
        own = sheet.GetColumn(column).m_format;
        break;
    case TableLevel::Row:
        // A valid row may have no record; own then stays null and the inherit format below answers
        // for it.
        own = sheet.GetRow(row) != nullptr ? sheet.GetRow(row)->m_format : nullptr;
        break;
    case TableLevel::Cell:
        own = sheet.GetCellFormat(row, column);
        break;
    }
    const bool cell = level == TableLevel::Cell;
    // Binding the shared inherit format in place of a null one lets the cases below read fields
    // without testing for null.
    const CTableCellFormat& format = own != nullptr ? *own : g_inheritCellFormat;
    switch (property) {
    case WP::BackColor: {
        uint32_t color = cell ? sheet.GetCellBackColor(row, column) : format.m_backColor;
        // The inherit marker is replaced by the control's colour at every level, cells included,
        // so a caller gets a usable colour and cannot tell from it that none was set.
        if (color == kCellColorInherit) color = GetControlBackColor();
        // The cast keeps the bits but changes the sign: 0x80000005 goes out as -2147483643.
        return SetOutInteger(value, static_cast<int32_t>(color));
    }
    case WP::ForeColor: {
        uint32_t color = cell ? sheet.GetCellForeColor(row, column) : format.m_foreColor;
        if (color == kCellColorInherit) color = GetControlForeColor();
        return SetOutInteger(value, static_cast<int32_t>(color));
    }
    case WP::FontBold:
    case WP::FontItalic:
    case WP::FontName:
    case WP::FontSize:
    case WP::FontUnderline:
    case WP::FontStrikethru: {
        // The sheet level looks at the control's own font and not at the sheet format's font.
        // Columns and rows use their format's font, or the control's effective one when they have
        // none.
        CFont* font = cell                          ? sheet.GetCellFont(row, column)
                      : level == TableLevel::Sheet ? GetOwnFont()
                      : format.m_font != nullptr   ? format.m_font
                                                   : GetFont();
        // An empty name at sheet level tells the caller that no own font is set. The other font
        // properties have no such answer and go on to the font from GetFont.
        if (font == nullptr && level == TableLevel::Sheet && property == WP::FontName) return SetOutText(value, "");
        if (font == nullptr) font = GetFont();
        if (font == nullptr) return SetOutText(value, "");
        return font->GetProperty(property, value);
    }
    case TP::MarginLeft:
    case TP::MarginTop:
    case TP::MarginRight:
    case TP::MarginBottom: {
        // The order of this list must match the numbering of the margin properties, since the
        // offset from MarginLeft is the index: offset 2 picks m_marginRight. Reordering either
        // side alone would return the wrong margin.
        const auto sides = {&CTableCellFormat::m_marginLeft, &CTableCellFormat::m_marginTop,
                            &CTableCellFormat::m_marginRight, &CTableCellFormat::m_marginBottom};
        auto side = sides.begin()[property - TP::MarginLeft];
        uint8_t margin = cell ? sheet.GetCellMargin(row, column, side) : format.*side;
        // Stored values from kMarginInherit upward are markers and not sizes, so they are reported
        // as 0.
        return SetOutInteger(value, margin < kMarginInherit ? margin : 0);
    }
    case TP::Alignment:
        return SetOutInteger(value, cell ? sheet.GetCellAlignment(row, column) : format.m_alignment);
    case TP::InputType: {
        uint8_t type = cell ? sheet.GetCellInputType(row, column) : format.m_inputType;
        // An unset input type is reported as text, so kInputNone does not reach the caller.
        return SetOutInteger(value, type == kInputNone ? kInputText : type);
    }
    case TP::MaxLength:
        return SetOutInteger(value, cell ? sheet.GetCellMaxLength(row, column) : format.m_maxLength);
    case TP::Decimals:
        return SetOutInteger(value, cell ? sheet.GetCellDecimals(row, column) : format.m_decimals);
    case TP::ComboList:
    case TP::EditMask: {
        bool list = property == TP::ComboList;
        const char* text = cell ? (list ? sheet.GetCellComboList(row, column) : sheet.GetCellEditMask(row, column))
                                : (list ? format.m_comboList : format.m_editMask);
        // An unset string is reported as empty, so a caller cannot tell the two apart.
        return SetOutText(value, text != nullptr ? text : "");
    }
    case TP::PartialTextIndication:
        // Outside the cell level just a stored 1 reads as true, and the same holds for WordWrap.
        // The enabled and grid flags below use the opposite test, where just a stored 0 reads as
        // false. A stored value that is neither 0 nor 1 therefore reads as false here and true
        // there.
        return SetOutBoolean(value, cell ? sheet.GetCellPartialTextIndication(row, column)
                                         : format.m_partialTextIndication == 1);
    case TP::WordWrap:
        return SetOutBoolean(value, cell ? sheet.GetCellWordWrap(row, column) : format.m_wordWrap == 1);
    case TP::CellEnabled:
        return SetOutBoolean(value, cell ? sheet.GetCellEnabled(row, column) : format.m_enabled != 0);
    case TP::GridBottom:
        return SetOutBoolean(value, cell ? sheet.GetCellGridBottom(row, column) : format.m_gridBottom != 0);
    case TP::GridRight:
        return SetOutBoolean(value, cell ? sheet.GetCellGridRight(row, column) : format.m_gridRight != 0);
    default:
        break;
    }
    // What follows exists at a single level: first the values that belong to a cell alone, then
    // those of the sheet.
    if (cell) {
        switch (property) {
        case TP::Text:
            return SetOutText(value, sheet.GetCellText(row, column));
        case TP::ComboIndex:
            return SetOutInteger(value, sheet.GetCellComboIndex(row, column));
        case TP::Selected:
            return SetOutBoolean(value, sheet.IsCellSelected(row, column));
        // The position getters take no coordinates, so unlike the text or the selection the answer
        // does not depend on the row and column passed in.
        case TP::PositionLeft:
            return SetOutInteger(value, sheet.GetPositionLeft());
        case TP::PositionTop:
            return SetOutInteger(value, sheet.GetPositionTop());
        default:
            return Unhandled();
        }
    }
    // Columns and rows have nothing to report beyond the format values handled above.
    if (level != TableLevel::Sheet) return Unhandled();
    switch (property) {
    case WP::ScrollBars:
        return SetOutInteger(value, sheet.m_scrollBars);
    case WP::ScrollHorzPos:
        return SetOutInteger(value, sheet.m_horizontalOffset);
    case WP::ScrollVertPos:
        return SetOutInteger(value, sheet.m_verticalOffset);
    case TP::ScrollMode:
        return SetOutInteger(value, sheet.m_scrollMode);
    case TP::ShowCurrentRowImage:
        return SetOutBoolean(value, sheet.m_showCurrentRowImage != 0);
    case TP::Column:
        return SetOutInteger(value, sheet.m_currentColumn);
    case TP::Columns:
        return SetOutInteger(value, sheet.GetColumnCount());
    case TP::Fixed3D:
        return SetOutBoolean(value, sheet.m_fixed3D != 0);
    case TP::FixedColumns:
        return SetOutInteger(value, sheet.m_fixedColumns);
    case TP::FixedRows:
        return SetOutInteger(value, sheet.m_fixedRows);
    case TP::GridColor:
        return SetOutInteger(value, static_cast<int32_t>(sheet.m_gridColor));
    case TP::GridLines:
        return SetOutBoolean(value, sheet.m_gridLines != 0);
    case TP::LeftColumn:
        return SetOutInteger(value, sheet.m_leftColumn);
    case TP::Row:
        return SetOutInteger(value, sheet.m_currentRow);
    case TP::Rows:
        return SetOutInteger(value, sheet.GetRowCount());
    case TP::SheetCaption:
        return SetOutText(value, sheet.GetCaption());
    case TP::TopRow:
        // In collection mode the top row is the first one after the fixed rows, not the stored
        // m_topRow: with 2 fixed rows out of 10 the answer is 3. When no row follows the fixed
        // ones, the stored value is used.
        if (sheet.m_collectionMode && sheet.GetRowCount() > sheet.m_fixedRows) {
            return SetOutInteger(value, sheet.m_fixedRows + 1);
        }
        return SetOutInteger(value, sheet.m_topRow);
    case TP::SheetVisible:
        // The sheet stores the opposite flag, hence the inverted test; the same holds for columns
        // and rows in GetIndexedProperty.
        return SetOutBoolean(value, sheet.m_hidden == 0);
    case TP::DisplaySorting:
        return SetOutInteger(value, sheet.m_displaySorting);
    case TP::SelectedCount:
        return SetOutInteger(value, sheet.GetSelectedCount());
    case TP::TabOffEnds:
        return SetOutBoolean(value, sheet.m_tabOffEnds != 0);
    case TP::TabInitialPosition:
        return SetOutInteger(value, sheet.m_tabInitialPosition);
    default:
        return Unhandled();
    }
}
