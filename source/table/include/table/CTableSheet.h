#pragma once
// A sheet of a table: its columns, its rows (a row that never held anything costs one empty reference),
// its fixed rows and columns, current cell and scroll position, and the look-ups through the inherited
// formats of cell, column, row and sheet.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "general/ResultCodes.h"
#include "table/CTableCellFormat.h"
#include "table/CTableRow.h"
#include "table/TableLimits.h"

class CFont;
class CInUsePic;
class CTableSheetHost;

class CTableSheet {
public:
    // A new sheet as the table makes it, taking its settings from the template when there is one.
    // 14001 when its records cannot be made.
    static CTableSheet* Create(CTableSheetHost* host, const CTableSheet* templ, VRESULT* result);
    ~CTableSheet();
    CTableSheet(const CTableSheet&) = delete;
    CTableSheet& operator=(const CTableSheet&) = delete;

    CTableSheetHost* GetHost() const { return m_host; }
    void SetHost(CTableSheetHost* host) { m_host = host; }

    // Counts and numbers (from 1).
    int32_t GetRowCount() const { return m_rows; }
    int32_t GetColumnCount() const { return m_columnCount; }
    bool IsRow(int32_t row) const { return row >= 1 && row <= m_rows; }
    bool IsColumn(int32_t column) const { return column >= 1 && column <= m_columnCount; }
    bool IsFixedRow(int32_t row) const { return row <= m_fixedRows; }
    bool IsFixedColumn(int32_t column) const { return column <= m_fixedColumns; }
    bool IsFixedCell(int32_t row, int32_t column) const { return IsFixedRow(row) || IsFixedColumn(column); }
    int32_t GetRowLimit() const;

    // Records: a row or a cell that holds nothing answers none.
    CTableRow* GetRow(int32_t row) const { return m_rowArray[static_cast<std::size_t>(row - 1)]; }
    CTableRow* MakeRow(int32_t row);
    CTableColumn& GetColumn(int32_t column) { return m_columnArray[static_cast<std::size_t>(column - 1)]; }
    const CTableColumn& GetColumn(int32_t column) const { return m_columnArray[static_cast<std::size_t>(column - 1)]; }
    CTableCell* GetCell(int32_t row, int32_t column) const;
    CTableCell* MakeCell(int32_t row, int32_t column);
    const char* GetCellText(int32_t row, int32_t column) const;
    // 14001 when the cell or its text cannot be made.
    VRESULT SetCellText(int32_t row, int32_t column, const char* text);

    // The holders of the format levels, for CTableCellFormat's create-or-set; a row or cell holder makes
    // its row or cell (none without memory).
    CTableCellFormat** SheetFormatHolder() { return &m_format; }
    CTableCellFormat** ColumnFormatHolder(int32_t column) { return &GetColumn(column).m_format; }
    CTableCellFormat** RowFormatHolder(int32_t row);
    CTableCellFormat** CellFormatHolder(int32_t row, int32_t column);
    const CTableCellFormat* GetSheetFormat() const { return m_format; }
    const CTableCellFormat* GetCellFormat(int32_t row, int32_t column) const;
    // Frees a cell that holds nothing any more, so that memory follows what the cells hold.
    void CompactCell(int32_t row, int32_t column);

    // Structure: 14048 a column count, 14049 a row count or row beyond the limits, 14050 a column,
    // 14051 a row outside the sheet, 14001 without memory.
    VRESULT SetColumnCount(int32_t count);
    VRESULT SetRowCount(int32_t count);
    VRESULT InsertRow(int32_t row);
    VRESULT InsertColumn(int32_t column);
    VRESULT DeleteRow(int32_t row);
    VRESULT DeleteColumn(int32_t column);
    VRESULT MoveRow(int32_t from, int32_t to);
    VRESULT MoveColumn(int32_t from, int32_t to);
    // The server's new row order after it sorted: (rows - fixedRows) little-endian Int32 old row numbers.
    // 14008 for a list that is not each of the non-fixed rows once; the rows stay as they are.
    VRESULT ReorderRows(const uint8_t* bytes, uint32_t length);
    // The caption of the sheet's tab; 14001 when it cannot be copied.
    VRESULT SetCaption(const char* text);
    const char* GetCaption() const { return m_caption != nullptr ? m_caption : ""; }
    // Hides or shows a row (14001 without memory for its record).
    VRESULT SetRowHidden(int32_t row, bool hidden);
    // Clears the height-set mark of every row and the width-set mark of every column.
    void RestoreAutoSize();
    // Inserts a row at row (-1: appends), filled from the tab-separated text when there is one; the new row's
    // number through added. A failed store takes the row away again.
    VRESULT AddItem(int32_t row, const char* text, int32_t* added);
    // Frees every cell's text and format (method 203).
    void Clear();
    void SetFixedRows(int32_t count);
    void SetFixedColumns(int32_t count);
    // fixedRows and fixedColumns as the server sets them: negative becomes 0, a larger count grows the
    // sheet, and topRow or leftColumn moves past the fixed ones and back into range.
    VRESULT ApplyFixedRows(int32_t count);
    VRESULT ApplyFixedColumns(int32_t count);

    // Values by input type: 14058 a combo cell without a list, the number parser's codes for numbers.
    VRESULT StoreCellValue(int32_t row, int32_t column, const char* text, bool append);
    // Tab-separated texts from the column on; stops at the last column or at the first failure.
    VRESULT StoreRowTexts(int32_t row, int32_t column, const char* text, bool append);
    // Chooses combo entry i (from 1; below 1 clears) for the cell: 14059 when it cannot.
    VRESULT ChooseComboEntry(int32_t row, int32_t column, int32_t index);
    VRESULT RecordComboIndex(int32_t row, int32_t column, int32_t index);
    // The first column of the run of merged text over the cell; its last column through lastColumn.
    int32_t GetTextSpan(int32_t row, int32_t column, int32_t* lastColumn) const;

    // Selection: 14050 or 14051 outside the sheet; fixed cells are never selected. notify sends the
    // thin client's notices.
    VRESULT SelectCell(int32_t row, int32_t column, bool selected, bool notify);
    VRESULT SelectRow(int32_t row, bool selected, bool notify);
    VRESULT SelectColumn(int32_t column, bool selected, bool notify);
    // Clears every bit; true when any was set.
    bool ClearSelection(bool notify);
    // Selection by property (selected, setSelected) at each level.
    VRESULT SelectCellByProperty(int32_t row, int32_t column, bool selected);
    VRESULT SelectColumnByProperty(int32_t column, bool selected);
    VRESULT SelectRowByProperty(int32_t row, bool selected);
    VRESULT SelectSheetByProperty(bool selected);
    bool IsCellSelected(int32_t row, int32_t column) const;
    int32_t GetSelectedCount() const;
    // The next selected cell after (row, column); false when there is none.
    bool FindNextSelected(int32_t* row, int32_t* column) const;

    // The current cell and the first scrolled row and column.
    VRESULT SetCurrentCell(int32_t row, int32_t column, bool notify);
    void SetTopRow(int32_t row);
    void SetLeftColumn(int32_t column);
    void SetVerticalOffset(int32_t offset);
    void SetHorizontalOffset(int32_t offset);
    // Walking from column to towards, the first visible column whose cell in the row is enabled; 0 if none.
    int32_t NearestEnabledColumn(int32_t row, int32_t column, int32_t towards) const;
    int32_t NextShownRow(int32_t row) const;
    int32_t FirstShownRow() const;
    int32_t NextShownColumn(int32_t column) const;
    int32_t FirstShownColumn() const;

    // Geometry in pixels.
    int32_t GetColumnWidth(int32_t column) const;
    int32_t GetShownColumnWidth(int32_t column) const;
    int32_t GetFixedColumnsWidth() const;
    int32_t GetRowHeight(int32_t row, bool skipHidden) const;
    int32_t GetShownRowHeight(int32_t row) const;
    int32_t GetFixedRowsHeight() const;
    int32_t GetComputedRowHeight(int32_t contentHeight) const;
    int32_t GetRowsPerPage() const;
    // -1 outside the grid or past the last column or row.
    int32_t ColumnAt(int32_t x) const;
    int32_t RowAt(int32_t y) const;
    // The cell under a point (0 for none), the start of a run of merged text for mergeCells 1.
    void CellAt(int32_t x, int32_t y, int32_t* row, int32_t* column) const;
    // The current cell's place in the grid, -1 when it is not in view.
    int32_t GetPositionLeft() const;
    int32_t GetPositionTop() const;

    // Layout: the pass that fits the sheet into its table's client area (bit 0 the horizontal, bit 1 the
    // vertical bar shown; width and height left for the grid), with apply setting the bars and the frame;
    // the relayout of a sheet marked for it; and the refresh before a paint, true when a bar came or went.
    uint8_t ComputeLayout(bool apply, int32_t* width, int32_t* height);
    void RecalcLayout();
    bool RefreshLayout();
    // Resets the sizes not set by the server and measures them anew for the given width.
    void AutoSize(int32_t width);
    // The space a cell's content needs; a height of 0 when the default row height is enough.
    void MeasureCell(int32_t row, int32_t column, int32_t givenWidth, int32_t* width, int32_t* height) const;
    // A visible column takes a percentage of the width, having none set of its own.
    bool HasPercentageColumn() const;
    // A scroll code (0-7) on the horizontal (0) or vertical (1) bar; count lines for the line codes.
    void OnScroll(int32_t bar, int32_t code, int32_t track, int32_t count);

    // Look-ups through cell, column, row and sheet; the caller gives a cell inside the sheet.
    uint32_t GetCellBackColor(int32_t row, int32_t column) const;
    uint32_t GetCellForeColor(int32_t row, int32_t column) const;
    CFont* GetCellFont(int32_t row, int32_t column) const;
    uint8_t GetCellInputType(int32_t row, int32_t column) const;
    // The input type as the server reads it: no input reads as 0.
    uint8_t GetCellInputTypeForServer(int32_t row, int32_t column) const;
    uint32_t GetCellControl(int32_t row, int32_t column) const;
    const char* GetCellComboList(int32_t row, int32_t column) const;
    const char* GetCellEditMask(int32_t row, int32_t column) const;
    int16_t GetCellMaxLength(int32_t row, int32_t column) const;
    int16_t GetCellDecimals(int32_t row, int32_t column) const;
    uint8_t GetCellAlignment(int32_t row, int32_t column) const;
    bool GetCellGridBottom(int32_t row, int32_t column) const;
    bool GetCellGridRight(int32_t row, int32_t column) const;
    bool GetCellPartialTextIndication(int32_t row, int32_t column) const;
    bool GetCellWordWrap(int32_t row, int32_t column) const;
    uint8_t GetCellMargin(int32_t row, int32_t column, uint8_t CTableCellFormat::*side) const;
    bool GetCellEnabled(int32_t row, int32_t column) const;
    // Cell-only fields.
    CInUsePic* GetCellPicture(int32_t row, int32_t column) const;
    uint8_t GetCellMergeCells(int32_t row, int32_t column) const;
    bool GetCellHot(int32_t row, int32_t column) const;
    int16_t GetCellComboIndex(int32_t row, int32_t column) const;
    // The current cell's colours and font, falling back to the control's.
    uint32_t GetCurrentBackColor() const;
    uint32_t GetCurrentForeColor() const;
    CFont* GetCurrentFont() const;
    // Clears the cell-control id from every format of the sheet.
    void ForgetCellControl(uint32_t objectId);
    // Clears the hot-cell flag of every cell.
    void ClearHotCells();

    // Sheet settings kept here; their properties check the values.
    int32_t m_currentColumn = 1;
    int32_t m_currentRow = 1;
    int32_t m_minimumRowHeight = 0;
    uint32_t m_gridColor = 0x80000010u;
    CInUsePic* m_currentRowPicture = nullptr;
    char* m_caption = nullptr;
    uint16_t m_sortColumns[kTableSortKeys] = {};
    uint8_t m_sortAscending[kTableSortKeys] = {1, 1, 1, 1, 1, 1};
    // The width of the sheet's tab as the tab layout gave it.
    int16_t m_tabWidth = 0;
    int16_t m_currentRowPictureWidth = 0;
    int16_t m_currentRowPictureHeight = 0;
    int16_t m_fixedColumns = 1;
    int32_t m_fixedRows = 1;
    int16_t m_leftColumn = 1;
    int32_t m_rowsAtLastResort = 0;
    int16_t m_horizontalOffset = 0;
    int32_t m_verticalOffset = 0;
    int32_t m_topRow = 1;
    int32_t m_collectionFirst = 0;
    int32_t m_collectionCount = 0;
    uint8_t m_needsLayout = 0;
    // Set once a row has been hidden: until then every row counts in the scroll range without a look.
    uint8_t m_mayHideRows = 0;
    // The refresh runs once at a time: the bars it sets may ask for it again.
    uint8_t m_refreshing = 0;
    // A change of what the sheet shows that its table has not painted yet.
    uint8_t m_needsRepaint = 0;
    uint8_t m_displaySorting = 0;
    uint8_t m_fixed3D = 1;
    uint8_t m_gridLines = 1;
    uint8_t m_collectionMode = 0;
    uint8_t m_hidden = 0;
    uint8_t m_scrollBars = 3;
    uint8_t m_scrollMode = 0;
    uint8_t m_showCurrentRowImage = 0;
    uint8_t m_tabInitialPosition = 0;
    uint8_t m_tabOffEnds = 1;

private:
    explicit CTableSheet(CTableSheetHost* host) : m_host(host) {}
    // Structure changes on shared sheets are reported and then made.
    void CheckLocalData() const;
    bool IsCellSelectedBit(int32_t row, int32_t column) const;
    void FixCurrentCell();
    // The position a page back or forward on one axis reaches from pos.
    int32_t PageBack(int32_t bar, int32_t pos, int32_t area) const;
    int32_t PageForward(int32_t bar, int32_t pos, int32_t max, int32_t area) const;
    // Makes the row or column that a scroll position names the first one, with its pixel offset.
    void ScrollTo(int32_t bar, int32_t position);
    // The first level of cell, column, row and sheet whose field is not the inherit value.
    template <typename T>
    const CTableCellFormat* FindLevel(int32_t row, int32_t column, T CTableCellFormat::*field,
                                      bool withSheet = true) const;

    CTableSheetHost* m_host;
    CTableCellFormat* m_format = nullptr;
    int32_t m_columnCount = 0;
    int32_t m_rows = 0;
    std::vector<CTableColumn> m_columnArray;
    std::vector<CTableRow*> m_rowArray;
};
