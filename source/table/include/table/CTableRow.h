#pragma once
// A row of a sheet: its format and height, and only the cells that hold a text or a format, kept in
// column order, so that a row of plain positions costs nothing for them.
#include <cstdint>

#include "general/ResultCodes.h"

class CTableCellFormat;

struct CTableCell {
    CTableCellFormat* m_format = nullptr;
    char* m_text = nullptr;

    const char* GetText() const { return m_text != nullptr ? m_text : ""; }
    // Replaces the text with a copy; an empty text leaves none. 14001 when the copy cannot be made.
    VRESULT SetText(const char* text);
    // Frees the text and the format.
    void Release();
    bool IsEmpty() const { return m_format == nullptr && m_text == nullptr; }
};

class CTableRow {
public:
    CTableRow() = default;
    ~CTableRow();
    CTableRow(const CTableRow&) = delete;
    CTableRow& operator=(const CTableRow&) = delete;

    CTableCellFormat* m_format = nullptr;
    uint16_t m_contentHeight = 0;
    uint16_t m_height = 0;
    // The height before the last relayout, -1 when it did not change there.
    int16_t m_previousHeight = -1;
    uint8_t m_hidden = 0;
    uint8_t m_heightSet = 0;

    // The cell of column c, none while it holds nothing.
    CTableCell* FindCell(int32_t column) const;
    // The cell of column c, made empty when there is none; none without memory.
    CTableCell* MakeCell(int32_t column);
    // Frees the cell of column c when it holds nothing any more.
    void DropCellIfEmpty(int32_t column);
    // Frees every cell.
    void ReleaseCells();
    // Cells from column c on move right by one (column c becomes empty).
    void InsertColumn(int32_t column);
    // The cell of column c is freed and the later cells move left by one.
    void DeleteColumn(int32_t column);
    // Frees the cells after column count.
    void TruncateColumns(int32_t count);
    // The cell of column from moves to column to; the cells between shift towards from.
    void MoveColumn(int32_t from, int32_t to);
    int32_t GetCellCount() const { return m_cellCount; }
    // The n-th held cell (0-based) and its column.
    int32_t GetCellColumn(int32_t n) const { return m_cells[n].column; }
    CTableCell* GetCellAt(int32_t n) const { return &m_cells[n].cell; }

    // Selection bits, one per column; none are stored until one is set.
    bool IsSelected(int32_t column) const;
    // 14001 when the bits cannot be allocated.
    VRESULT SetSelected(int32_t column, bool selected);
    void ClearSelection();
    bool HasSelection() const;

    // Whether the row holds nothing: no format, no cells, no selection, default height, visible.
    bool IsPlain() const;

private:
    struct Entry {
        uint16_t column;
        CTableCell cell;
    };
    int32_t LowerBound(int32_t column) const;

    Entry* m_cells = nullptr;
    int32_t m_cellCount = 0;
    int32_t m_cellCapacity = 0;
    uint8_t* m_selection = nullptr;
    int32_t m_selectionBytes = 0;
};

class CTableColumn {
public:
    CTableCellFormat* m_format = nullptr;
    float m_percentageWidth = 0;
    int16_t m_width = 0;
    // The width before the last relayout, -1 when it did not change there.
    int16_t m_previousWidth = -1;
    uint8_t m_widthSet = 0;
    uint8_t m_hidden = 0;
};
