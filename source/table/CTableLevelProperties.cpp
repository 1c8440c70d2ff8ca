// The properties that only the sheet, a column, a row or a cell has, and the fonts of each level.
#include <algorithm>

#include "applic/RequestValues.h"
#include "cfont/CFont.h"
#include "general/ReportAssertion.h"
#include "general/protocol/Properties.h"
#include "table/CTable.h"

namespace TP = TableProperty;
namespace WP = WindowProperty;

namespace {

// The target is written only after a successful read, so a bad value leaves the old flag in place.
VRESULT ReadFlagTo(DskParam* value, uint8_t* out) {
    bool on = false;
    if (VRESULT read = CommandBoolean(value, 0, &on); read != VR_OK) return read;
    *out = on ? 1 : 0;
    return VR_OK;
}

// A list of two numbers (from, to).
VRESULT ReadPair(DskParam* value, int32_t* first, int32_t* second) {
    // A single number is refused before either output is written.
    if (CommandValueCount(value) < 2) return VR_WRONG_PARAM_TYPE;
    if (VRESULT read = CommandInteger(value, 0, first); read != VR_OK) return read;
    return CommandInteger(value, 1, second);
}

} // namespace

// The row height that the table's font asks for, worked out once and kept until the cache falls
// below 1. A font height of 16 gives 17; no font, or one reporting less than 1, gives 14 + 1 = 15.
int32_t CTable::GetFontRowHeight() const {
    if (m_defaultRowHeightCache < 1) {
        CFont* font = GetTableFont();
        int32_t height = font != nullptr ? font->GetHeight() : 14;
        m_defaultRowHeightCache = (height < 1 ? 14 : height) + 1;
    }
    return m_defaultRowHeightCache;
}

// Applies a property that exists at one level only. The value is normally read and checked before
// the sheet changes, so a bad request leaves the old setting. The layout flag is only ever set to
// true here, so a caller can gather it over several calls, but it must start it off itself.
// Methods that do the real work return their own result unchanged.
uint32_t CTable::SetLevelOwnProperty(CTableSheet& sheet, TableLevel level, int32_t row, int32_t column,
                                     uint32_t property, DskParam* value, bool* layout) {
    int32_t number = 0;
    switch (level) {
    case TableLevel::Sheet:
        switch (property) {
        case WP::ScrollBars: {
            if (VRESULT read = CommandInteger(value, 0, &number); read != VR_OK) return read;
            // A number outside 0 to 8 is not refused but becomes 3.
            sheet.m_scrollBars = number >= 0 && number <= 8 ? static_cast<uint8_t>(number) : 3;
            *layout = true;
            return VR_OK;
        }
        case WP::ScrollHorzPos:
            if (VRESULT read = CommandInteger(value, 0, &number); read != VR_OK) return read;
            // The offset matters only while bit 1 of the scroll mode is on and the left column
            // exists and can scroll. Otherwise the request is accepted and ignored.
            if (!(sheet.m_scrollMode & 1) || sheet.IsFixedColumn(sheet.m_leftColumn) || !sheet.IsColumn(sheet.m_leftColumn)) {
                return VR_OK;
            }
            {
                int32_t width = sheet.GetColumn(sheet.m_leftColumn).m_width;
                // A width of 0 or less stands for the default width. The offset must stay inside
                // the column, so a width of 80 allows 0 to 79 and refuses 80.
                if (width <= 0) width = GetDefaultColumnWidth();
                if (number < 0 || number >= width) return VR_VALUE_OUT_OF_RANGE;
            }
            sheet.m_horizontalOffset = static_cast<int16_t>(number);
            return VR_OK;
        case WP::ScrollVertPos:
            if (VRESULT read = CommandInteger(value, 0, &number); read != VR_OK) return read;
            // The vertical twin of the case above: bit 2 of the scroll mode, and an offset that
            // must stay within the top row's height.
            if (!(sheet.m_scrollMode & 2) || sheet.IsFixedRow(sheet.m_topRow) || !sheet.IsRow(sheet.m_topRow)) {
                return VR_OK;
            }
            if (number < 0 || number >= sheet.GetRowHeight(sheet.m_topRow, false)) return VR_VALUE_OUT_OF_RANGE;
            sheet.m_verticalOffset = number;
            return VR_OK;
        case TP::ScrollMode:
            if (VRESULT read = CommandInteger(value, 0, &number); read != VR_OK) return read;
            // The mode is two bits, 1 for horizontal and 2 for vertical, and a number outside 0 to
            // 3 turns both off.
            sheet.m_scrollMode = number >= 0 && number <= 3 ? static_cast<uint8_t>(number) : 0;
            // A direction that is switched off loses its offset, or the grid would stay shifted by
            // part of a cell with no way to set it back. Mode 2, for example, clears the
            // horizontal offset and keeps the vertical one.
            if (!(sheet.m_scrollMode & 1)) sheet.m_horizontalOffset = 0;
            if (!(sheet.m_scrollMode & 2)) sheet.m_verticalOffset = 0;
            *layout = true;
            return VR_OK;
        case TP::ShowCurrentRowImage:
            return ReadFlagTo(value, &sheet.m_showCurrentRowImage);
        case TP::Column:
            if (VRESULT read = CommandInteger(value, 0, &number); read != VR_OK) return read;
            // Goes straight to the sheet, not through MoveCurrentCell, so QueryCellChange is not
            // asked about a change that comes in as a property. The row stays as it is.
            return sheet.SetCurrentCell(sheet.m_currentRow, number, false);
        case TP::Row:
            if (VRESULT read = CommandInteger(value, 0, &number); read != VR_OK) return read;
            return sheet.SetCurrentCell(number, sheet.m_currentColumn, false);
        case TP::Selected:
            {
                bool on = false;
                if (VRESULT read = CommandBoolean(value, 0, &on); read != VR_OK) return read;
                return sheet.SelectSheetByProperty(on);
            }
        case TP::Columns:
        case TP::Rows:
            if (VRESULT read = CommandInteger(value, 0, &number); read != VR_OK) return read;
            *layout = true;
            // The layout is asked for even if the count is then refused.
            return property == TP::Columns ? sheet.SetColumnCount(number) : sheet.SetRowCount(number);
        case TP::Fixed3D:
            return ReadFlagTo(value, &sheet.m_fixed3D);
        case TP::FixedColumns:
        case TP::FixedRows:
            if (VRESULT read = CommandInteger(value, 0, &number); read != VR_OK) return read;
            *layout = true;
            return property == TP::FixedColumns ? sheet.ApplyFixedColumns(number) : sheet.ApplyFixedRows(number);
        case TP::GridColor:
            if (VRESULT read = CommandInteger(value, 0, &number); read != VR_OK) return read;
            // The number is taken over bit for bit, so a colour with its top bit set survives
            // although it was read as a negative number.
            sheet.m_gridColor = static_cast<uint32_t>(number);
            return VR_OK;
        case TP::GridLines:
            return ReadFlagTo(value, &sheet.m_gridLines);
        case TP::LeftColumn:
            if (VRESULT read = CommandInteger(value, 0, &number); read != VR_OK) return read;
            if (!sheet.IsColumn(number)) return VR_TABLE_BAD_COLUMN;
            sheet.m_leftColumn = static_cast<int16_t>(number);
            *layout = true;
            return VR_OK;
        case TP::TopRow:
            if (VRESULT read = CommandInteger(value, 0, &number); read != VR_OK) return read;
            if (!sheet.IsRow(number)) return VR_TABLE_BAD_ROW;
            // In collection mode the row is still checked, but the top row keeps its value.
            if (!sheet.m_collectionMode) sheet.m_topRow = number;
            *layout = true;
            return VR_OK;
        case TP::SheetCaption: {
            const char* text = CommandText(value, 0);
            if (text == nullptr) return VR_WRONG_PARAM_TYPE;
            return sheet.SetCaption(text);
        }
        case TP::Resort: {
            uint32_t length = 0;
            const void* bytes = CommandPictureBytes(value, 0, &length);
            // Missing bytes are passed on as length 0, so the length never speaks for a null
            // pointer.
            return sheet.ReorderRows(static_cast<const uint8_t*>(bytes), bytes != nullptr ? length : 0);
        }
        case TP::MoveColumn:
        case TP::MoveRow: {
            int32_t from = 0;
            int32_t to = 0;
            // Both numbers must be readable before the layout is touched or anything moves.
            if (VRESULT read = ReadPair(value, &from, &to); read != VR_OK) return read;
            *layout = true;
            return property == TP::MoveColumn ? sheet.MoveColumn(from, to) : sheet.MoveRow(from, to);
        }
        case TP::DisplaySorting:
            if (VRESULT read = CommandInteger(value, 0, &number); read != VR_OK) return read;
            // Out of range is an error here, unlike the scroll bars and scroll mode, which fall
            // back to a default.
            if (number < 0 || number > 3) return VR_VALUE_OUT_OF_RANGE;
            sheet.m_displaySorting = static_cast<uint8_t>(number);
            return VR_OK;
        case TP::RestoreAutoSize:
            sheet.RestoreAutoSize();
            *layout = true;
            return VR_OK;
        case TP::TabOffEnds:
            return ReadFlagTo(value, &sheet.m_tabOffEnds);
        case TP::TabInitialPosition:
            if (VRESULT read = CommandInteger(value, 0, &number); read != VR_OK) return read;
            if (number < 0 || number > 3) return VR_VALUE_OUT_OF_RANGE;
            sheet.m_tabInitialPosition = static_cast<uint8_t>(number);
            return VR_OK;
        default:
            break;
        }
        break;
    case TableLevel::Column: {
        // The layout is asked for before the property is looked at, so at this level a failed read
        // asks for it as well.
        CTableColumn& record = sheet.GetColumn(column);
        *layout = true;
        switch (property) {
        case TP::ColumnWidth:
            if (VRESULT read = CommandInteger(value, 0, &number); read != VR_OK) return read;
            // Clamped to what the 16-bit field can hold: -5 becomes 0 and 40000 becomes 32767
            // instead of wrapping to a negative width.
            record.m_width = static_cast<int16_t>(std::clamp(number, 0, 32767));
            record.m_widthSet = 1;
            return VR_OK;
        case TP::ColumnVisible: {
            uint8_t visible = 0;
            if (VRESULT read = ReadFlagTo(value, &visible); read != VR_OK) return read;
            // The property says visible but the record stores hidden, so the flag is turned round.
            record.m_hidden = visible ? 0 : 1;
            return VR_OK;
        }
        case TP::DeleteColumn:
            return sheet.DeleteColumn(column);
        case TP::Selected: {
            bool on = false;
            if (VRESULT read = CommandBoolean(value, 0, &on); read != VR_OK) return read;
            return sheet.SelectColumnByProperty(column, on);
        }
        case TP::PercentageWidth: {
            double percentage = 0;
            if (VRESULT read = CommandReal(value, 0, &percentage); read != VR_OK) return read;
            // A negative share becomes 0. The fixed width and its mark are cleared along with it,
            // so the column does not keep both a set width and a percentage.
            record.m_percentageWidth = static_cast<float>(std::max(percentage, 0.0));
            record.m_width = 0;
            record.m_widthSet = 0;
            return VR_OK;
        }
        case TP::RestoreAutoSize:
            // Only the mark goes; the number in the width field stays until something replaces it.
            record.m_widthSet = 0;
            return VR_OK;
        default:
            break;
        }
        break;
    }
    case TableLevel::Row: {
        *layout = true;
        switch (property) {
        case TP::RowHeight:
        case TP::RowVisible: {
            // Both properties need a record, so a row without one gets it here, before the value
            // is read. A bad value can therefore leave a new record behind, with its height unset.
            CTableRow* record = sheet.MakeRow(row);
            if (record == nullptr) return VR_OUT_OF_MEMORY;
            if (property == TP::RowVisible) {
                uint8_t visible = 0;
                if (VRESULT read = ReadFlagTo(value, &visible); read != VR_OK) return read;
                return sheet.SetRowHidden(row, visible == 0);
            }
            if (VRESULT read = CommandInteger(value, 0, &number); read != VR_OK) return read;
            // The height field is unsigned and 16 bits wide, so 70000 becomes 65535 and a negative
            // number 0.
            record->m_height = static_cast<uint16_t>(std::clamp(number, 0, 65535));
            record->m_heightSet = 1;
            return VR_OK;
        }
        case TP::DeleteRow:
            return sheet.DeleteRow(row);
        case TP::Selected: {
            bool on = false;
            if (VRESULT read = CommandBoolean(value, 0, &on); read != VR_OK) return read;
            return sheet.SelectRowByProperty(row, on);
        }
        case TP::RestoreAutoSize:
            // No record is made for this: a row without one has no set height to give up.
            if (CTableRow* record = sheet.GetRow(row)) record->m_heightSet = 0;
            return VR_OK;
        default:
            break;
        }
        break;
    }
    case TableLevel::Cell:
        switch (property) {
        case TP::Text:
        case TP::SetText: {
            const char* text = CommandText(value, 0);
            if (text == nullptr) return VR_WRONG_PARAM_TYPE;
            *layout = true;
            return sheet.StoreRowTexts(row, column, text, false);
        }
        case TP::ComboIndex:
            if (VRESULT read = CommandInteger(value, 0, &number); read != VR_OK) return read;
            return sheet.ChooseComboEntry(row, column, number);
        case TP::MergeCells: {
            if (VRESULT read = CommandInteger(value, 0, &number); read != VR_OK) return read;
            // Checked before the format holder is fetched, so a bad number does not reach the
            // cell's format.
            if (number < 0 || number > 3) return VR_VALUE_OUT_OF_RANGE;
            return CTableCellFormat::SetField(sheet.CellFormatHolder(row, column), &CTableCellFormat::m_mergeCells,
                                              static_cast<uint8_t>(number));
        }
        case TP::HotCell: {
            uint8_t hot = 0;
            if (VRESULT read = ReadFlagTo(value, &hot); read != VR_OK) return read;
            return CTableCellFormat::SetField(sheet.CellFormatHolder(row, column), &CTableCellFormat::m_hotCell, hot);
        }
        case TP::Selected:
        case TP::SetSelected: {
            bool on = false;
            if (VRESULT read = CommandBoolean(value, 0, &on); read != VR_OK) return read;
            return sheet.SelectCellByProperty(row, column, on);
        }
        default:
            break;
        }
        break;
    }
    // Reached when the property does not belong to the given level. It is reported as a
    // programming error, yet the request still ends with VR_OK and changes no setting.
    ReportAssertion("false", __FILE__, __LINE__);
    return VR_OK;
}

// Changes one trait of a font by making a variant of the current one and putting it in the font's
// place, so other users of the old font are not affected. At sheet level this is the table's own
// font, shared by all its sheets; at the other levels the variant goes into the format record of
// the column, row or cell.
uint32_t CTable::SetFontProperty(CTableSheet& sheet, TableLevel level, int32_t row, int32_t column,
                                 uint32_t property, DskParam* value) {
    if (level == TableLevel::Sheet) {
        CFont* base = GetFont();
        CFont* variant = base != nullptr ? base->CreateVariant(property, value) : nullptr;
        if (variant != nullptr) {
            SetFont(variant);
            // A value below 1 makes GetFontRowHeight measure the new font on its next call.
            m_defaultRowHeightCache = -1;
        } else if (property == WP::FontName) {
            const char* name = CommandText(value, 0);
            // An empty font name for which no variant came back removes the table's own font. A
            // null name changes nothing.
            if (name != nullptr && name[0] == '\0') SetFont(nullptr);
        }
        // The sheets share the table's font, so each of them is laid out again and not just the
        // one addressed.
        for (CTableSheet* each : m_sheets) each->m_needsLayout = 1;
        return VR_OK;
    }
    CTableCellFormat** holder = level == TableLevel::Column ? sheet.ColumnFormatHolder(column)
                                : level == TableLevel::Row  ? sheet.RowFormatHolder(row)
                                                            : sheet.CellFormatHolder(row, column);
    if (holder == nullptr) return VR_OUT_OF_MEMORY;
    // The level's own font, else the one it inherits.
    CFont* base = *holder != nullptr && (*holder)->m_font != nullptr ? (*holder)->m_font : GetFont();
    // A cell without its own font starts from what GetCellFont returns for it, not straight from
    // the table's font, so changing one trait keeps the others from there.
    if (level == TableLevel::Cell && (*holder == nullptr || (*holder)->m_font == nullptr)) {
        base = sheet.GetCellFont(row, column);
    }
    if (base == nullptr) return VR_OK;
    CFont* variant = base->CreateVariant(property, value);
    // Without a variant there is nothing to set, and the format keeps the font it had.
    if (variant == nullptr) return VR_OK;
    VRESULT result = CTableCellFormat::SetFont(holder, variant);
    // Measured before the local use is dropped, since after a failed SetFont that use may be the
    // last one.
    const int32_t fontRow = variant->GetHeight() + 1;
    variant->DecRef();  // the format holds its own use
    if (result != VR_OK) return result;
    if (level == TableLevel::Column) {
        // Zero means that the column asks for no more than the default row height. With a default
        // of 20, a font of height 24 gives 25, while one of 16 needs only 17 and gives 0.
        sheet.m_minimumRowHeight = fontRow > m_defaultRowHeight ? fontRow : 0;
    } else if (CTableRow* record = sheet.GetRow(row)) {
        // For a row or a cell the content height only grows here: 17 becomes 25 for a larger font,
        // and a later font needing 15 leaves it at 25. A row without a record is skipped.
        record->m_contentHeight = static_cast<uint16_t>(std::max<int32_t>(record->m_contentHeight, fontRow));
    }
    return VR_OK;
}
