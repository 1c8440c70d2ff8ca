// Painting the top sheet: only the rows and columns that reach into the paint area are visited, the
// fixed ones first, then from the first scrolled row and column.
#include <algorithm>
#include <cstring>

#include "general/SystemValues.h"
#include "guiObjects/CCanvas.h"
#include "painter/ControlPainterChoice.h"
#include "table/CTable.h"

namespace {

// Draws a table from the outside in. Paint picks the top sheet, PaintSheet fills the ground and
// walks down the rows and across the columns, and PaintCell draws one rectangle with its ground,
// check box or text, and grid lines. The order matters: PaintCell leaves out a ground equal to the
// sheet's because it is already there, and the focus mark comes last so that no cell covers it.
// The position of a row or column is the running sum of the sizes before it, so anything skipped
// must still be added to the sum.
constexpr uint32_t kDtCenter = 0x1;
constexpr uint32_t kDtRight = 0x2;
constexpr uint32_t kDtWordBreak = 0x10;
constexpr uint32_t kDtSingleLine = 0x20;
constexpr uint32_t kDtExpandTabs = 0x40;
constexpr uint32_t kDtNoPrefix = 0x800;
constexpr uint32_t kDtEditControl = 0x2000;
constexpr uint32_t kDtWordEllipsis = 0x40000;
constexpr uint32_t kDtVerticalCenter = 0x4;
constexpr uint32_t kDtBottom = 0x8;

constexpr uint32_t kSelectionBack = 0x8000000Du;  // system colour 13
constexpr uint32_t kSelectionText = 0x8000000Eu;  // system colour 14

// Alignments 1 to 9 combine two choices. The remainder on division by three gives the side, and
// the group of three gives the height: up to 3 centred, 4 to 6 at the top, 7 to 9 at the bottom.
// So 5 is right and top, and 9 is centred and bottom.
bool IsRightAlignment(uint8_t alignment) {
    return alignment == 2 || alignment == 5 || alignment == 8;
}
bool IsCentreAlignment(uint8_t alignment) {
    return alignment == 3 || alignment == 6 || alignment == 9;
}

} // namespace

// Mode 2 means printing. Without a top sheet the whole window is filled with the control's back
// colour.
void CTable::Paint(CCanvas* canvas, const Rect& window, const Rect& clip, int32_t mode) {
    CTableSheet* sheet = GetTopSheet();
    if (sheet == nullptr) {
        canvas->FillRect(window, GetControlBackColor());
        return;
    }
    PaintSheet(*sheet, canvas, window, clip, mode == 2);
    sheet->m_needsRepaint = 0;
}

// Walks the shown cells of one sheet and finds the rectangle of each. The area places the cells,
// while the clip limits which of them are drawn.
void CTable::PaintSheet(CTableSheet& sheet, CCanvas* canvas, const Rect& area, const Rect& clip, bool printing) {
    const CTableCellFormat* sheetFormat = sheet.GetSheetFormat();
    uint32_t sheetBack = sheetFormat != nullptr ? sheetFormat->m_backColor : kCellColorInherit;
    if (sheetBack == kCellColorInherit) sheetBack = GetControlBackColor();
    sheetBack = ResolveColor(sheetBack);
    // A white ground is not filled when printing. A hidden sheet gets its ground but no cells.
    if (!(printing && sheetBack == 0xFFFFFFu)) canvas->FillRect(clip, sheetBack);
    if (sheet.m_hidden) return;

    const CanvasPen gridPen{0, 1, printing ? 256u : 0u, ResolveColor(sheet.m_gridColor)};
    canvas->SetLineAttributes(&gridPen);
    CControlPainterChoice painter(GetSkin(), printing);
    const bool enabled = IsEnabledUpToForm();
    const bool focused = HasFocusFlag();
    const int32_t bottom = std::min(area.bottom, clip.bottom);
    const int32_t right = std::min(area.right, clip.right);
    Rect focusRect{0, 0, 0, 0};

    int32_t y = area.top;
    // A closed-up table starts at its current row, if that is valid, instead of at the first shown
    // row.
    int32_t row = IsClosedUp() && sheet.IsRow(sheet.m_currentRow) ? sheet.m_currentRow : sheet.FirstShownRow();
    for (; row <= sheet.GetRowCount() && y < bottom; row = sheet.NextShownRow(row)) {
        int32_t height = sheet.GetRowHeight(row, true);
        if (height <= 0) continue;
        int32_t top = y;
        // The partly scrolled top row starts higher by the offset. With y at 20, a height of 18
        // and an offset of 5, it runs from 15 to 33, and the next row starts at 33.
        if (row == sheet.m_topRow && (sheet.m_scrollMode & 2)) top -= sheet.m_verticalOffset;
        const int32_t rowBottom = top + height;
        y = rowBottom;
        // The row lies above the clip. y was moved on before this test, so the rows below keep
        // their places.
        if (rowBottom <= clip.top) continue;
        int32_t x = area.left;
        bool firstInRow = true;
        for (int32_t column = sheet.FirstShownColumn(); column <= sheet.GetColumnCount() && x < right;
             column = sheet.NextShownColumn(column)) {
            int32_t width = sheet.GetColumnWidth(column);
            if (width <= 0) continue;
            int32_t left = x;
            if (column == sheet.m_leftColumn && (sheet.m_scrollMode & 1)) left -= sheet.m_horizontalOffset;
            Rect cell{left, top, left + width, rowBottom};
            // A text that runs on over the empty cells to its right is drawn once, over the whole run.
            int32_t last = column;
            const int32_t first = sheet.GetTextSpan(row, column, &last);
            // The run began in an earlier column and this is not the first cell drawn in the row,
            // so only its width is counted.
            if (first < column && !firstInRow) {
                x = left + width;
                continue;
            }
            int32_t runColumn = column;
            // Widens the rectangle to the right over the shown columns of the run; hidden columns
            // add nothing.
            for (int32_t c = column; c < last; c = sheet.NextShownColumn(c)) {
                runColumn = sheet.NextShownColumn(c);
                if (runColumn > last) break;
                cell.right += sheet.GetColumnWidth(runColumn);
            }
            // The first drawn column may lie inside a run that began further left, so the
            // rectangle reaches back to the run's start. With columns 50 wide, a run from 2 to 5
            // and column 4 drawn first, the left edge moves back by 100 and the right edge out by
            // 50.
            for (int32_t c = first; c < column; ++c) cell.left -= sheet.GetColumnWidth(c);
            firstInRow = false;
            const bool current = row == sheet.m_currentRow && column == sheet.m_currentColumn;
            if (cell.right > clip.left) PaintCell(sheet, canvas, painter, area, cell, row, first, enabled, focused, printing);
            if (current && !sheet.IsFixedCell(row, column)) focusRect = cell;
            x = cell.right;
            // Jumps to the end of the run so that the loop goes on with the column after it. This
            // must match the widths added to cell.right, from which x was just set.
            column = std::max(column, std::min(last, runColumn));
        }
    }
    // The rectangle is still empty when the current cell is fixed or was not reached, and then no
    // mark is drawn.
    if (!printing && focused && m_showFocus && !m_readOnly && focusRect.right > focusRect.left) {
        // The last column and row of the cell are left free because the grid lines run there.
        Rect mark{focusRect.left, focusRect.top, focusRect.right - 1, focusRect.bottom - 1};
        canvas->SetTextColor(0);
        painter->PaintFocusMark(canvas, mark);
    }
}

void CTable::PaintCell(CTableSheet& sheet, CCanvas* canvas, const CControlPainterChoice& painter, const Rect& area,
                       const Rect& cell, int32_t row, int32_t column, bool enabled, bool focused, bool printing) {
    const bool fixed = sheet.IsFixedCell(row, column);
    const bool current = row == sheet.m_currentRow && column == sheet.m_currentColumn;
    const uint8_t inputType = sheet.GetCellInputType(row, column);
    bool drawText = true;
    // The current cell's content belongs to its input control while the table has the focus.
    if (m_userInputEnabled && focused && current && sheet.GetCellEnabled(row, column) && !fixed) {
        // Text, no-input and check box cells are still painted here while they have the focus; for
        // other input types the text and the selection colours are left out.
        drawText = inputType == kInputText || inputType == kInputNone || inputType == kInputCheckBox;
    }
    const bool checkBox = inputType == kInputCheckBox;
    // Selection colours are kept off paper and off fixed cells.
    const bool selected = !printing && !fixed && drawText && sheet.IsCellSelected(row, column);
    uint32_t back = selected ? kSelectionBack : sheet.GetCellBackColor(row, column);
    if (back == kCellColorInherit) back = GetControlBackColor();
    const uint32_t text = selected ? kSelectionText : enabled ? sheet.GetCellForeColor(row, column) : GetForeColorIndex();
    const CTableCellFormat* sheetFormat = sheet.GetSheetFormat();
    uint32_t sheetBack = sheetFormat != nullptr ? sheetFormat->m_backColor : kCellColorInherit;
    if (sheetBack == kCellColorInherit) sheetBack = GetControlBackColor();

    Rect inner = cell;
    if (fixed && sheet.m_fixed3D) {
        Rect face = cell;
        HeaderCellState state;
        painter->PaintHeaderCell(canvas, face, state);
        // The header painter has drawn its own face, which is covered only by a colour that
        // differs from both this system colour and the sheet's.
        if (back != 0x8000000Fu && back != sheetBack) canvas->FillRect(face, back);
        inner = face;
    } else if (back != sheetBack) {
        // Colours are compared in unresolved form; an equal one needs no fill because PaintSheet
        // has filled the clip with it.
        canvas->FillRect(cell, back);
    }
    // The max and min keep the content inside the header face as well as inside the margins. For a
    // cell from 100 to 180 with side margins of 3, the content runs from 104 to 175.
    inner.left = std::max(inner.left, cell.left + 1 + sheet.GetCellMargin(row, column, &CTableCellFormat::m_marginLeft));
    inner.top = std::max(inner.top, cell.top + 1 + sheet.GetCellMargin(row, column, &CTableCellFormat::m_marginTop));
    inner.right = std::min(inner.right, cell.right - 2 - sheet.GetCellMargin(row, column, &CTableCellFormat::m_marginRight));
    inner.bottom = std::min(inner.bottom, cell.bottom - sheet.GetCellMargin(row, column, &CTableCellFormat::m_marginBottom));
    const uint8_t alignment = sheet.GetCellAlignment(row, column);

    if (checkBox && drawText) {
        // The box is square and at most 13 wide. An inner height of 20 gives min(18, 13) = 13 when
        // the width allows it, a height of 10 gives 8, and a height of 2 or less draws nothing.
        const int32_t side = std::min({inner.bottom - inner.top - 2, inner.right - inner.left - 2, 13});
        if (side > 0) {
            int32_t left = inner.left;
            if (IsRightAlignment(alignment)) left = inner.right - side;
            if (IsCentreAlignment(alignment)) left = inner.left + (inner.right - inner.left - side) / 2;
            const int32_t top = inner.top - 1 + (inner.bottom - inner.top - side) / 2;
            const char* value = sheet.GetCellText(row, column);
            CheckState state;
            // Only the first character counts: an empty text or one starting with 0 is off,
            // anything else is on.
            state.on = value[0] != '\0' && value[0] != '0';
            state.enabled = enabled && sheet.GetCellEnabled(row, column);
            painter->PaintCheckMark(canvas, Rect{left, top, left + side, top + side}, state);
        }
    } else if (drawText) {
        const char* value = sheet.GetCellText(row, column);
        if (value[0] != '\0' && inner.right > inner.left && inner.bottom > inner.top) {
            uint32_t flags = kDtExpandTabs;
            if (!m_displayHotKey) flags |= kDtNoPrefix;
            // Wrapped text gets no vertical flag, since with DrawText the bottom and centre flags
            // work only together with the single-line flag.
            if (sheet.GetCellWordWrap(row, column)) {
                flags |= kDtWordBreak | kDtEditControl;
            } else {
                flags |= kDtSingleLine;
                if (alignment >= 7) {
                    flags |= kDtBottom;
                } else if (alignment < 4) {
                    flags |= kDtVerticalCenter;
                }
            }
            if (IsRightAlignment(alignment)) flags |= kDtRight;
            if (IsCentreAlignment(alignment)) flags |= kDtCenter;
            if (sheet.GetCellPartialTextIndication(row, column)) flags |= kDtWordEllipsis;
            Rect textRect = inner;
            // In a row cut off by the area's bottom, the text is placed within the part that
            // shows.
            textRect.bottom = std::min(textRect.bottom, area.bottom);
            canvas->SelectFont(sheet.GetCellFont(row, column));
            canvas->SetTextColor(ResolveColor(text));
            canvas->DrawText(value, static_cast<int32_t>(std::strlen(value)), textRect, flags);
        }
    }

    if (sheet.m_gridLines && !(fixed && sheet.m_fixed3D)) {
        // The lines lie on the last position inside the cell, so a neighbour does not need to draw
        // them too. For a run of text the cell is the whole run, and no line crosses it.
        if (sheet.GetCellGridRight(row, column) && cell.right - 1 < area.right) {
            canvas->MoveTo(cell.right - 1, cell.top);
            canvas->LineTo(cell.right - 1, std::min(cell.bottom, area.bottom));
        }
        if (sheet.GetCellGridBottom(row, column) && cell.bottom - 1 < area.bottom) {
            canvas->MoveTo(std::max(cell.left, area.left), cell.bottom - 1);
            canvas->LineTo(std::min(cell.right, area.right), cell.bottom - 1);
        }
    }
}
