// The current cell's editor: a text box the table keeps, laid over the cell of a text-box input type,
// filled from the cell, and whose edits go back into the cell and on to the server.
#include <algorithm>
#include <cstring>
#include <string>

#include "controlbase/CControlHost.h"
#include "controlbase/ControlMakers.h"
#include "general/DskParamOps.h"
#include "general/protocol/Events.h"
#include "general/protocol/Properties.h"
#include "general/protocol/WindowTypes.h"
#include "guiObjects/RectOps.h"
#include "table/CTable.h"
#include "textedit/CTextBox.h"
#include "win32/Time.h"
#include "vomutil/DskParam.h"
#include "window/WindowPeers.h"

namespace {

constexpr uint32_t kFocusByUser = 1;
constexpr uint32_t kNoZOrderFrameChanged = 0x24;

// Shows or hides an editor as its visible property does, so that it can take the focus when shown.
void ShowEditor(CControl* control, bool shown) {
    DskParam value;
    MakeParamBoolean(&value, shown);
    control->SetProperty(WindowProperty::Visible, &value);
}

// The three input types that share the one text box. GetCellControl gives the other types no
// editor at all.
bool IsTextBoxInput(uint8_t inputType) {
    return inputType == kInputTextBox || inputType == kInputUnsignedNumber || inputType == kInputSignedNumber;
}

} // namespace

// Null with VR_OK means the cell takes no text box, while null with another result means the box
// could not be made. The box is made on first need and then reused for each later cell, so a
// pointer to it says nothing about which cell it is on.
CControl* CTable::GetCellControl(uint8_t inputType, VRESULT* result) {
    *result = VR_OK;
    if (!IsTextBoxInput(inputType)) return nullptr;
    if (m_cellTextBox != nullptr) return m_cellTextBox;
    CControl* made = MakeControl(WindowType::TextBox, WindowType::TextBox);
    if (made == nullptr) {
        *result = VR_OUT_OF_MEMORY;
        return nullptr;
    }
    auto* box = static_cast<CTextBox*>(made);
    box->SetOwnerForm(m_pForm);
    // The rectangle is only a start value, since PositionCellControl gives the box its real place
    // when it binds it to a cell.
    if (VRESULT setup = box->SetupAsEmbeddedEdit(this, Rect{0, 0, 100, 100}, 0, 0); setup != VR_OK) {
        box->Destroy();
        *result = setup;
        return nullptr;
    }
    box->LendToTable();
    // The box is stored only once its setup has succeeded, so a failed attempt leaves the field
    // null and the next call starts again.
    m_cellTextBox = box;
    return box;
}

// Clearing the control and the sheet unbinds the editor: CellControlTextChanged then ignores its
// edits, and the next placement counts as a new binding and refills it. The bound row and column
// keep their old values, which mean nothing while the control is null.
void CTable::HideCellControl() {
    if (m_boundControl != nullptr) ShowEditor(m_boundControl, false);
    m_boundControl = nullptr;
    m_boundSheet = nullptr;
}

// Puts the editor over the sheet's current cell, or hides it when that cell cannot be edited or
// the table lacks the focus. It can be called again at any time: the text is loaded only when the
// binding changes, so an edit under way survives a mere move.
CControl* CTable::PositionCellControl(CTableSheet& sheet) {
    if (&sheet != GetTopSheet() || sheet.GetRowCount() < 1 || sheet.GetColumnCount() < 1 || !IsCreated()) return nullptr;
    const int32_t row = std::max(sheet.m_currentRow, 1);
    const int32_t column = std::max(sheet.m_currentColumn, 1);
    CWindow* focus = GetFocusWindow();
    // During OnSetFocus the flag stands in for the focus test, so the result does not depend on
    // what GetFocusWindow reports at that moment.
    const bool focused = m_takingFocus || (focus != nullptr && focus->IsSelfOrDescendantOf(this));
    const bool shown = row <= sheet.GetRowCount() && column <= sheet.GetColumnCount() && !sheet.IsFixedCell(row, column) &&
                       !(row < sheet.m_topRow) && !(column < sheet.m_leftColumn) && sheet.GetRowHeight(row, true) > 0 &&
                       sheet.GetColumnWidth(column) > 0 && m_userInputEnabled && !m_readOnly &&
                       sheet.GetCellEnabled(row, column);
    // A cell that cannot be edited gets kInputNone, for which GetCellControl returns null, so it
    // ends in the same hiding path as a cell without an editor.
    const uint8_t inputType = shown ? sheet.GetCellInputType(row, column) : kInputNone;
    VRESULT made = VR_OK;
    CControl* control = focused ? GetCellControl(inputType, &made) : nullptr;
    const int32_t left = control != nullptr ? sheet.GetPositionLeft() : -1;
    const int32_t top = control != nullptr ? sheet.GetPositionTop() : -1;
    if (control == nullptr || left < 0 || top < 0 || left >= GetClientWidth() || top >= GetClientHeight()) {
        HideCellControl();
        return nullptr;
    }
    const int32_t marginLeft = sheet.GetCellMargin(row, column, &CTableCellFormat::m_marginLeft);
    const int32_t marginRight = sheet.GetCellMargin(row, column, &CTableCellFormat::m_marginRight);
    const int32_t marginTop = sheet.GetCellMargin(row, column, &CTableCellFormat::m_marginTop);
    const int32_t marginBottom = sheet.GetCellMargin(row, column, &CTableCellFormat::m_marginBottom);
    // One pixel of width is always left free, but one of height only with grid lines. A column 80
    // wide with margins of 2 and 2 gives 80 - 2 - 2 - 1 = 75, and if only 60 remain up to the
    // client edge the width is cut to 60.
    int32_t width = sheet.GetShownColumnWidth(column) - marginLeft - marginRight - 1;
    const int32_t height = sheet.GetShownRowHeight(row) - marginTop - marginBottom - (sheet.m_gridLines ? 1 : 0);
    const int32_t x = left + marginLeft;
    const int32_t y = top + marginTop;
    width = std::min(width, GetClientWidth() - x);
    const bool newBinding = control != m_boundControl || &sheet != m_boundSheet || row != m_boundRow || column != m_boundColumn;
    auto* box = static_cast<CTextBox*>(control);
    if (newBinding) {
        const uint8_t alignment = sheet.GetCellAlignment(row, column);
        // Alignments from 1 run in threes, so the remainder gives the horizontal part: 1, 4 and 7
        // give 0, 5 gives 1 and 9 gives 2. Zero is kept apart because subtracting 1 from it would
        // give a negative remainder.
        const uint8_t horizontal = alignment == 0 ? 0 : static_cast<uint8_t>((alignment - 1) % 3);
        const uint32_t numeric = inputType == kInputUnsignedNumber ? 1 : inputType == kInputSignedNumber ? 2 : 0;
        box->SetupForCell(horizontal, sheet.GetCellMaxLength(row, column), numeric, sheet.GetCellDecimals(row, column),
                          !sheet.GetCellWordWrap(row, column), sheet.GetCellText(row, column));
        if (m_boundControl != nullptr && m_boundControl != control) ShowEditor(m_boundControl, false);
        m_boundControl = control;
        m_boundSheet = &sheet;
        m_boundRow = row;
        m_boundColumn = column;
    }
    // Margins can use up the whole cell, so each side is held to at least one pixel.
    const Rect placed{x, y, x + std::max(width, 1), y + std::max(height, 1)};
    if (newBinding || !EqualRect(placed, m_boundRect)) {
        m_boundRect = placed;
        control->SetWindowPos(placed.left, placed.top, placed.right - placed.left, placed.bottom - placed.top,
                              kNoZOrderFrameChanged, 0);
    }
    if (!control->IsShown() || !control->IsVisibleProperty()) ShowEditor(control, true);
    if (!m_keepFocus && control->CanHaveFocus() && GetFocusWindow() != control) {
        // While this flag is set CommitPendingEdit returns at once, so a commit raised by the
        // focus change cannot start a second placement inside this one.
        m_placing = true;
        control->SetFocus(kFocusByUser);
        m_placing = false;
    }
    return control;
}

void CTable::CellControlTextChanged(CWindow* control, const char* text) {
    CTableSheet* sheet = GetTopSheet();
    // Only the editor bound to the sheet now on top may write. Text arriving after a sheet change
    // would otherwise land in the same row and column of another sheet.
    if (control == nullptr || control != m_boundControl || sheet == nullptr || sheet != m_boundSheet) return;
    // The cell's text ends at the first tab.
    const char* tab = std::strchr(text, '\t');
    // The text is copied before anything else is called; "12\t34" becomes "12".
    const std::string value = tab != nullptr ? std::string(text, static_cast<size_t>(tab - text)) : std::string(text);
    // With local data a refused store ends here and nothing is announced. Without it the cell is
    // left as it is and the new text only goes out through NotifyCellText.
    if (UsesLocalData() && sheet->SetCellText(m_boundRow, m_boundColumn, value.c_str()) != VR_OK) return;
    if (AutoSizes()) sheet->m_needsLayout = 1;
    NotifyCellText(*sheet, m_boundRow, m_boundColumn, value.c_str());
    SendFirstChange();
    FireEvent(EventNumber::Change);
}

// Reading the time also clears it, so one click is reported once. Zero means no click since the
// last call.
uint32_t CTable::TakeLastClick() {
    const uint32_t last = m_lastClick;
    m_lastClick = 0;
    return last;
}

void CTable::CommitPendingEdit() {
    // The editor goes back over its cell, or away when the focus left the table; it does not take the
    // focus back from where it went.
    CTableSheet* sheet = GetTopSheet();
    if (sheet == nullptr || m_placing) return;
    m_keepFocus = true;
    PositionCellControl(*sheet);
    m_keepFocus = false;
}

int64_t CTable::OnSetFocus(CWindow* previous) {
    // The focus goes on to the current cell's editor, when the cell has one.
    CTableSheet* sheet = GetTopSheet();
    // Focus coming back from the bound editor stays with the table. Sending it on again would
    // return it to the control it has just left.
    if (sheet != nullptr && (previous == nullptr || previous != m_boundControl)) {
        m_takingFocus = true;
        CControl* editor = PositionCellControl(*sheet);
        m_takingFocus = false;
        // The editor has been placed, so the base class does not handle the focus as the table's
        // own.
        if (editor != nullptr) return 0;
    }
    return CControl::OnSetFocus(previous);
}

void CTable::NoteClick() {
    m_lastClick = GetTickCount();
    // A tick count of 0 is moved to 1, because TakeLastClick uses 0 for no click.
    if (m_lastClick == 0) m_lastClick = 1;
}
