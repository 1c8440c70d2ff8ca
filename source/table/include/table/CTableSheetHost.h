#pragma once
// What a sheet needs of the table that shows it, so that the sheets' records work without a window.
#include <cstdint>
#include <initializer_list>

class CFont;
class CTableSheet;

// One value of a notice: an integer, or a boolean.
struct TableNoticeValue {
    int32_t value;
    bool boolean = false;
};

class CTableSheetHost {
public:
    virtual ~CTableSheetHost() = default;
    // The table owns its sheets; structure changes on shared sheets are reported and not made.
    virtual bool UsesLocalData() const = 0;
    // The application's schema allows the large row limit.
    virtual bool AllowsLargeSheets() const = 0;
    virtual bool IsThinClient() const = 0;
    virtual uint32_t GetControlBackColor() const = 0;
    virtual uint32_t GetControlForeColor() const = 0;
    virtual CFont* GetTableFont() const = 0;
    virtual bool HasSkin() const = 0;
    // Columns or rows follow their contents, so a change of values needs a new layout.
    virtual bool AutoSizes() const = 0;
    // The colour of a fixed cell nothing else colours (system colour 15).
    virtual uint32_t GetFixedCellColor() const = 0;
    // A property-change notice: one value alone, several as a list.
    virtual void SendNotice(uint32_t /*property*/, std::initializer_list<TableNoticeValue> /*values*/) {}
    // The current cell moved and the mover asked for notices (event rowColumnChg).
    virtual void OnCurrentCellMoved() {}
    // The sheet's number in the table, 0 when it is not one of its sheets.
    virtual int32_t SheetNumberOf(const CTableSheet* /*sheet*/) const { return 1; }
    virtual uint8_t GetSelectMode() const { return 0; }
    // Geometry: the table's minimum row height, its font's row height, the width of a column of no
    // width of its own, the client size and whether a drop-down table is closed up.
    virtual int32_t GetTableDefaultRowHeight() const { return 0; }
    virtual int32_t GetFontRowHeight() const { return 15; }
    virtual int32_t GetDefaultColumnWidth() const { return 50; }
    virtual int32_t GetGridWidth() const { return 0; }
    virtual int32_t GetGridHeight() const { return 0; }
    virtual bool IsClosedUp() const { return false; }

    // The table's own scroll bars (0 horizontal, 1 vertical): whether one is shown now, the size one takes
    // (the height of a horizontal, the width of a vertical bar), its values as the layout sets them, and
    // the frame laid out anew so that the shown bars stand outside the grid.
    virtual bool IsScrollBarShown(int32_t /*bar*/) const { return false; }
    virtual int32_t GetScrollBarSize(int32_t /*bar*/) const { return 16; }
    virtual void SetScrollBar(int32_t /*bar*/, int32_t /*maximum*/, int32_t /*page*/, int32_t /*position*/,
                              bool /*always*/) {}
    virtual void LayoutFrame() {}
    // The bar's maximum and position, both 0 when it is not shown.
    virtual int32_t GetScrollBarMax(int32_t /*bar*/) const { return 0; }
    virtual int32_t GetScrollBarPos(int32_t /*bar*/) const { return 0; }
    // A shown bar takes the position a scroll reached.
    virtual void SetScrollBarPos(int32_t /*bar*/, int32_t /*position*/) {}
    // A text's extent in a font with the text-drawing flags; width is the wrap limit in and the extent out.
    virtual void MeasureText(CFont* /*font*/, const char* text, uint32_t /*flags*/, int32_t* width,
                             int32_t* height) const {
        int32_t length = 0;
        while (text[length] != '\0') ++length;
        *width = 7 * length;
        *height = 15;
    }
    // autoSize (0-5): 1, 3 and 5 grow the rows, 2 to 5 the columns.
    virtual uint8_t GetAutoSizeMode() const { return 0; }
    virtual bool DisplaysHotKeys() const { return false; }
    // Event scrolled (27) for a completed scroll: 1 horizontal, 2 vertical.
    virtual void OnScrolled(int32_t /*which*/) {}
};
