// The table's methods and its sheets' methods.
#include "applic/ProgramLog.h"
#include "applic/RequestValues.h"
#include "general/ReportAssertion.h"
#include "table/CTable.h"
#include "vomos/VomLog.h"
#include "vomutil/DskParam.h"

namespace {

// Answers the numbered method calls that reach a table. CTable::CallMethod runs sheet methods on
// the access sheet, while CallSheetMethod takes the sheet's number from the front of the request
// and hands on what is left. Both end in CallSheetMethodOn, which reads the arguments, asks or
// changes the sheet, and after a successful change calls SheetChanged so that layout and painting
// follow. Arguments come as a single value or as a list, and the format in the header tells the
// two apart.
enum : uint32_t {
    kSetSharedData = 16,
    kSyncSharedData = 17,
    kAddItem = 200,
    kAddItemAt = 201,
    kClear = 203,
    kRemoveItem = 212,
    kIsSelected = 216,
    kCellText = 217,
    kHasPicture = 218,
    kInsertColumn = 219,
    kNextSelected = 220,
    kHotCell = 230,
    kCreateCellControl = 231,
    kLoadCollectionEntries = 232,
    kDisplayCollection = 233,
};

// Tells CallMethod whether the access sheet has to be found first. 231 and 232 are left out on
// purpose of routing: 232 names its sheet in its own first entry, and 231 falls through to
// CControl::CallMethod.
bool IsSheetMethod(uint32_t method) {
    switch (method) {
    case kAddItem:
    case kAddItemAt:
    case kClear:
    case kRemoveItem:
    case kIsSelected:
    case kCellText:
    case kHasPicture:
    case kInsertColumn:
    case kNextSelected:
    case kHotCell:
    case kDisplayCollection:
        return true;
    default:
        return false;
    }
}

// A (row, column) argument inside the sheet: 14051 or 14050 when it is not.
VRESULT ReadCell(const CTableSheet& sheet, DskParam* in, int32_t* row, int32_t* column) {
    if (CommandValueCount(in) < 2) return VR_WRONG_PARAM_TYPE;
    if (VRESULT read = CommandInteger(in, 0, row); read != VR_OK) return read;
    if (VRESULT read = CommandInteger(in, 1, column); read != VR_OK) return read;
    // The row is tested before the column, so a cell that is wrong in both is reported as a bad
    // row. By now both outputs are written, and a caller must not use them after an error.
    if (!sheet.IsRow(*row)) return VR_TABLE_BAD_ROW;
    if (!sheet.IsColumn(*column)) return VR_TABLE_BAD_COLUMN;
    return VR_OK;
}

} // namespace

uint32_t CTable::CallMethod(uint32_t method, DskParam* in, DskParam* out) {
    if (IsSheetMethod(method)) {
        CTableSheet* sheet = GetAccessSheet();
        if (sheet == nullptr) return VR_BAD_SHEET;
        return CallSheetMethodOn(*sheet, method, in, out);
    }
    switch (method) {
    case kSetSharedData:
    case kSyncSharedData:
        // The value carries an address in another library's space: this client keeps its own sheets.
        ProgramLog().log("Table %u: shared sheets (method %u) are not taken; it keeps its own", GetObjectId(), method);
        return VR_OK;
    case kLoadCollectionEntries: {
        // Without a list of at least four entries there is nothing to store, so the call only asks
        // for a repaint and still succeeds.
        if (in == nullptr || in->header.format != DSKPARAMLIST || CommandValueCount(in) < 4) {
            // TODO: refreshing every sheet's collection window comes with the scrolling of a collection.
            Invalidate();
            return VR_OK;
        }
        int32_t numbers[5] = {};
        // The fifth entry, the vertical offset, is optional; further entries are ignored.
        const uint32_t count = CommandValueCount(in) >= 5 ? 5 : 4;
        // All numbers are read before the sheet is touched, so an entry that cannot be read leaves
        // the sheet as it was.
        for (uint32_t n = 0; n < count; ++n) {
            if (VRESULT read = CommandInteger(in, n, &numbers[n]); read != VR_OK) return read;
        }
        // The first entry chooses the sheet, which need not be the access sheet.
        CTableSheet* sheet = GetSheet(numbers[0]);
        if (sheet == nullptr) return VR_BAD_SHEET;
        sheet->m_collectionFirst = numbers[1];
        sheet->m_collectionCount = numbers[2];
        sheet->m_currentRow = numbers[3];
        if (count == 5) sheet->m_verticalOffset = numbers[4];
        Invalidate();
        return VR_OK;
    }
    default:
        return CControl::CallMethod(method, in, out);
    }
}

// Peels the sheet number off the request and gives the remaining arguments the shape that
// CallMethod's callers use: nothing, one bare value, or a list. CallSheetMethodOn therefore needs
// no knowledge of which way a call came in.
uint32_t CTable::CallSheetMethod(uint32_t method, DskParam* in, DskParam* out) {
    CTableSheet* sheet = nullptr;
    int32_t number = 0;
    // A request that is not a list can hold just the sheet number, so the method runs without
    // arguments.
    if (in != nullptr && in->header.format != DSKPARAMLIST) {
        if (VRESULT read = CommandInteger(in, 0, &number); read != VR_OK) return read;
        sheet = GetSheet(number);
        if (sheet == nullptr) return VR_BAD_SHEET;
        return CallSheetMethodOn(*sheet, method, nullptr, out);
    }
    if (VRESULT result = RequestSheet(in, &sheet); result != VR_OK) return result;
    const uint32_t count = CommandValueCount(in);
    if (count <= 1) return CallSheetMethodOn(*sheet, method, nullptr, out);
    // One remaining argument is passed bare, not as a list of one. The add-at method depends on
    // this, since it takes a bare value as a row and a list as text and row.
    if (count == 2) return CallSheetMethodOn(*sheet, method, CommandElement(in, 1), out);
    // The entries after the sheet number as a list of their own.
    DskParam rest;
    rest.header = {DSKPARAMLIST, DSK_MODE_INPUT, 0};
    // Entries move down by one place: a request of (2, 5, 3) runs on sheet 2 with the list (5, 3).
    // The pointers are shared with the request, not copies of the values.
    for (uint32_t n = 1; n < count && n - 1 < DSK_MAX_LIST_ITEMS; ++n) rest.body.list.items[n - 1] = CommandElement(in, n);
    rest.body.list.count = static_cast<uint16_t>(count - 1);
    const uint32_t result = CallSheetMethodOn(*sheet, method, &rest, out);
    // The entries belong to the request's list.
    rest.body.list.count = 0;
    return result;
}

// Runs one method on a sheet that the caller has already found. Changing methods report to
// SheetChanged only after the sheet accepted the change, so a refused call causes neither layout
// nor repaint.
uint32_t CTable::CallSheetMethodOn(CTableSheet& sheet, uint32_t method, DskParam* in, DskParam* out) {
    int32_t row = 0;
    int32_t column = 0;
    int32_t added = 0;
    switch (method) {
    case kAddItem: {
        // No argument is allowed here and hands the sheet a null text.
        const char* text = in != nullptr ? CommandText(in, 0) : nullptr;
        if (VRESULT result = sheet.AddItem(-1, text, &added); result != VR_OK) return result;
        SheetChanged(sheet, true);
        return SetOutInteger(out, added);
    }
    case kAddItemAt: {
        const char* text = nullptr;
        // The list form is (text, row), in that order, and needs the text; the bare form is the
        // row alone and leaves the text null.
        if (in != nullptr && in->header.format == DSKPARAMLIST) {
            text = CommandText(in, 0);
            if (text == nullptr) return VR_WRONG_PARAM_TYPE;
            if (VRESULT read = CommandInteger(in, 1, &row); read != VR_OK) return read;
        } else if (VRESULT read = CommandInteger(in, 0, &row); read != VR_OK) {
            return read;
        }
        if (VRESULT result = sheet.AddItem(row, text, &added); result != VR_OK) return result;
        SheetChanged(sheet, true);
        return SetOutInteger(out, added);
    }
    case kClear:
        sheet.Clear();
        SheetChanged(sheet, true);
        return VR_OK;
    case kRemoveItem:
        if (VRESULT read = CommandInteger(in, 0, &row); read != VR_OK) return read;
        if (VRESULT result = sheet.DeleteRow(row); result != VR_OK) return result;
        SheetChanged(sheet, true);
        return VR_OK;
    case kIsSelected:
        if (VRESULT read = ReadCell(sheet, in, &row, &column); read != VR_OK) return read;
        return SetOutBoolean(out, sheet.IsCellSelected(row, column));
    case kCellText:
        if (VRESULT read = ReadCell(sheet, in, &row, &column); read != VR_OK) return read;
        return SetOutText(out, sheet.GetCellText(row, column));
    case kHasPicture:
        // Asks about the current cell and takes no arguments. With no valid current cell the
        // answer is false instead of an error, and the picture is not looked up.
        if (!sheet.IsRow(sheet.m_currentRow) || !sheet.IsColumn(sheet.m_currentColumn)) return SetOutBoolean(out, false);
        return SetOutBoolean(out, sheet.GetCellPicture(sheet.m_currentRow, sheet.m_currentColumn) != nullptr);
    case kInsertColumn:
        if (VRESULT read = CommandInteger(in, 0, &column); read != VR_OK) return read;
        if (VRESULT result = sheet.InsertColumn(column); result != VR_OK) return result;
        SheetChanged(sheet, true);
        return VR_OK;
    case kNextSelected: {
        // A list is needed because the found position is written back into its first two entries.
        // The start position is not checked against the sheet here, unlike in the methods that use
        // ReadCell.
        if (CommandValueCount(in) < 2 || in->header.format != DSKPARAMLIST) return VR_WRONG_PARAM_TYPE;
        if (VRESULT read = CommandInteger(in, 0, &row); read != VR_OK) return read;
        if (VRESULT read = CommandInteger(in, 1, &column); read != VR_OK) return read;
        const bool found = sheet.FindNextSelected(&row, &column);
        // When nothing is found the entries keep the start position, so the caller must look at
        // the boolean result before using them.
        if (found) {
            SetOutInteger(CommandElement(in, 0), row);
            SetOutInteger(CommandElement(in, 1), column);
        }
        return SetOutBoolean(out, found);
    }
    case kHotCell:
        if (VRESULT read = ReadCell(sheet, in, &row, &column); read != VR_OK) return read;
        return SetOutBoolean(out, sheet.GetCellHot(row, column));
    default:
        // TODO: the collection display (233) comes with the scrolling of a collection.
        ReportAssertion("false", __FILE__, __LINE__);
        return VR_OK;
    }
}
