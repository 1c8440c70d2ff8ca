#pragma once
// The table control: a grid of one or more sheets of rows, columns and cells with inherited formats,
// addressed by the server through properties, indexed properties and the table's own requests.
#include <cstdint>
#include <vector>

#include "controlbase/CControl.h"
#include "general/protocol/WindowTypes.h"
#include "table/CTableSheet.h"
#include "table/CTableSheetHost.h"
#include "window/CWindowTable.h"

class CControlPainterChoice;

// The level a property acts on.
enum class TableLevel : uint8_t { Sheet, Column, Row, Cell };

class CTable : public CControl, public CTableSheetHost, public CWindowTable {
public:
    CTable();
    ~CTable() override;

    uint32_t GetType() const override { return WindowType::Table; }
    uint32_t GetDefinitionSize() override { return 141; }
    bool CanHaveFocus() override { return true; }
    // The grid paints up to its edges and no further.
    bool NeedsPaintClip() override { return true; }

    uint32_t ApplyDefinition(const uint8_t* record, uint32_t loadLevel) override;
    void Paint(CCanvas* canvas, const Rect& window, const Rect& clip, int32_t mode) override;
    void OnKeyDown(uint64_t* key) override;
    bool WantsTabKey(uint32_t key) override;
    // Focus arriving by the form's Tab navigation: the sheet's initial position.
    void OnTabFocus(int32_t direction) override;
    // Moves to the next cell as the Tab key does; false when the move was refused or went past the end.
    bool TabToNextCell() override;
    void OnMouseMessage(uint32_t message, uint64_t keys, int32_t x, int32_t y) override;
    // A navigation key on the sheet: 0 stopped (refused), 1 done, 2 nothing moved, 3 past the first or
    // last cell with tabOffEnds.
    int OnNavigationKey(CTableSheet& sheet, uint64_t key, bool tabKey, bool shift, bool ctrl);
    uint32_t OnCreate(const uint8_t* record, FormValueReader* reader) override;
    uint32_t SetProperty(uint32_t property, DskParam* value) override;
    uint32_t GetProperty(uint32_t property, DskParam* value) override;
    uint32_t SetIndexedProperty(uint32_t property, DskParam* index, DskParam* value) override;
    uint32_t GetIndexedProperty(uint32_t property, DskParam* index, DskParam* out) override;
    uint32_t ApplyColumnPropertyAt(uint32_t property, DskParam* value) override;
    uint32_t ApplyRowPropertyAt(uint32_t property, DskParam* value) override;
    uint32_t CallSheetMethod(uint32_t method, DskParam* in, DskParam* out) override;
    uint32_t SetCellPropertyAt(uint32_t property, DskParam* value) override;
    uint32_t SetColumnPropertyAt(uint32_t property, DskParam* value) override;
    uint32_t SetRowPropertyAt(uint32_t property, DskParam* value) override;
    uint32_t SetSheetPropertyAt(uint32_t property, DskParam* value) override;
    uint32_t CallMethod(uint32_t method, DskParam* in, DskParam* out) override;
    // The own scroll bars: a scroll code to the top sheet, the layout before a paint, and a new size.
    int64_t OnScroll(int32_t bar, int32_t code, int32_t position, int32_t count) override;
    bool ApplyPendingUpdate() override;
    void RecalcGeometry() override;
    void OnFormLoaded() override;
    // Sets the bars up anew for the sheets there are, empty when none is visible.
    void SetupScrollBars();

    // The cell editors: the table's control for an input type (none for the types the table edits
    // itself, 14001 when it cannot be made), placed over the top sheet's current cell or hidden.
    CControl* GetCellControl(uint8_t inputType, VRESULT* result);
    CControl* PositionCellControl(CTableSheet& sheet);
    CControl* GetBoundCellControl() const { return m_boundControl; }
    CWindowTable* AsTable() override { return this; }
    uint32_t TakeLastClick() override;
    void CommitPendingEdit() override;
    void CellControlTextChanged(CWindow* control, const char* text) override;
    int64_t OnSetFocus(CWindow* previous) override;

    // Sheet tabs: a strip above the grid while two or more sheets are visible and the table is open.
    bool HasSheetStrip() const;
    int32_t GetVisibleSheetCount() const;
    // Measures the tabs for the available width and lays them out in rows.
    void LayoutSheetTabs(int32_t available);
    int32_t GetTabRowHeight() const { return m_tabRowHeight; }
    int32_t GetTabRows() const { return m_tabRows; }
    struct SheetTab {
        int32_t sheet;
        int32_t row;   // 1 next to the grid
        int32_t left;  // from the strip's left edge
        int32_t width;
        bool lastInRow;
    };
    // The tabs in their order, row by row, the row with the top sheet first.
    std::vector<SheetTab> GetSheetTabs() const;
    // The sheet whose tab covers a point in client coordinates (y below 0 in the strip), 0 for none.
    int32_t SheetTabAtPoint(int32_t x, int32_t y) const;
    // A click on a tab: the sheet becomes the top and access sheet once the server lets the move go.
    bool ChooseSheetByTab(int32_t number);
    int64_t OnNcHitTest(int32_t x, int32_t y) override;
    void PaintNonClient(CCanvas* canvas, const Rect& window) override;

    // What the sheets need of their table.
    bool UsesLocalData() const override { return m_usesLocalData != 0; }
    bool AllowsLargeSheets() const override;
    bool IsThinClient() const override;
    uint32_t GetControlBackColor() const override;
    uint32_t GetControlForeColor() const override;
    CFont* GetTableFont() const override;
    bool HasSkin() const override;
    bool AutoSizes() const override { return m_autoSize != 0; }
    uint32_t GetFixedCellColor() const override { return 0x8000000Fu; }
    void SendNotice(uint32_t property, std::initializer_list<TableNoticeValue> values) override;
    void OnCurrentCellMoved() override;
    int32_t SheetNumberOf(const CTableSheet* sheet) const override { return GetSheetNumber(sheet); }
    uint8_t GetSelectMode() const override { return m_selectMode; }
    int32_t GetTableDefaultRowHeight() const override { return m_defaultRowHeight; }
    int32_t GetFontRowHeight() const override;
    int32_t GetDefaultColumnWidth() const override { return m_autoSize >= 2 ? 20 : 50; }
    int32_t GetGridWidth() const override { return CWindow::GetClientWidth(); }
    int32_t GetGridHeight() const override { return CWindow::GetClientHeight(); }
    bool IsClosedUp() const override { return m_closedUp != 0; }
    bool IsScrollBarShown(int32_t bar) const override;
    int32_t GetScrollBarSize(int32_t bar) const override;
    void SetScrollBar(int32_t bar, int32_t maximum, int32_t page, int32_t position, bool always) override;
    void LayoutFrame() override;
    int32_t GetScrollBarMax(int32_t bar) const override;
    int32_t GetScrollBarPos(int32_t bar) const override;
    void SetScrollBarPos(int32_t bar, int32_t position) override;
    void OnScrolled(int32_t which) override;
    void MeasureText(CFont* font, const char* text, uint32_t flags, int32_t* width, int32_t* height) const override;
    uint8_t GetAutoSizeMode() const override { return m_autoSize; }
    bool DisplaysHotKeys() const override { return m_displayHotKey != 0; }

    // Sheets by number (from 1); none outside 1 to the count.
    int32_t GetSheetCount() const { return static_cast<int32_t>(m_sheets.size()); }
    CTableSheet* GetSheet(int32_t number) const;
    CTableSheet* GetTopSheet() const { return GetSheet(m_topSheet); }
    CTableSheet* GetAccessSheet() const { return GetSheet(m_accessSheet); }
    int32_t GetSheetNumber(const CTableSheet* sheet) const;
    int32_t GetAccessSheetNumber() const { return m_accessSheet; }
    int32_t GetTopSheetNumber() const { return m_topSheet; }
    // Property 1821: 14045 outside 1 to 63.
    VRESULT SetSheetCount(int32_t count);
    // Clears a cell-control id from every format of every sheet.
    void ForgetCellControl(uint32_t objectId);

    uint8_t GetAccessMode() const { return m_accessMode; }
    uint8_t GetStretch() const { return m_stretch; }
    uint8_t GetAutoSize() const { return m_autoSize; }
    uint8_t GetDropDown() const { return m_dropDown; }
    int32_t GetExpandedHeight() const { return m_expandedHeight; }
    uint16_t GetDefaultRowHeight() const { return m_defaultRowHeight; }
    int32_t GetTabKey() const { return m_tabKey; }
    uint32_t GetTabActiveColor() const { return m_tabActiveColor; }
    uint32_t GetTabInactiveColor() const { return m_tabInactiveColor; }
    bool IsReadOnly() const { return m_readOnly != 0; }
    bool IsUserInputEnabled() const { return m_userInputEnabled != 0; }

private:
    // The table's own numbers; the rest go to the access sheet.
    uint32_t SetOwnProperty(uint32_t property, DskParam* value);
    uint32_t GetOwnProperty(uint32_t property, DskParam* value);
    uint32_t SetSheetProperty(CTableSheet& sheet, uint32_t property, DskParam* value);
    uint32_t GetSheetProperty(CTableSheet& sheet, uint32_t property, DskParam* value);
    // A property at one level; row and column address the row, column or cell.
    uint32_t SetLevelProperty(CTableSheet& sheet, TableLevel level, int32_t row, int32_t column,
                              uint32_t property, DskParam* value);
    uint32_t GetLevelProperty(CTableSheet& sheet, TableLevel level, int32_t row, int32_t column,
                              uint32_t property, DskParam* value);
    // The numbers only one level has.
    uint32_t SetLevelOwnProperty(CTableSheet& sheet, TableLevel level, int32_t row, int32_t column,
                                 uint32_t property, DskParam* value, bool* layout);
    uint32_t GetLevelOwnProperty(CTableSheet& sheet, TableLevel level, int32_t row, int32_t column,
                                 uint32_t property, DskParam* value);
    uint32_t SetFontProperty(CTableSheet& sheet, TableLevel level, int32_t row, int32_t column,
                             uint32_t property, DskParam* value);
    uint32_t CallSheetMethodOn(CTableSheet& sheet, uint32_t method, DskParam* in, DskParam* out);
    // The sheet of a request's first list entry, 14045 when there is none of that number.
    VRESULT RequestSheet(DskParam* value, CTableSheet** sheet);
    void SheetChanged(CTableSheet& sheet, bool layout);
    uint32_t DeleteSheet(int32_t number);
    // Offers the move to the server (event queryRowColChg): false when it refuses or the sheet went.
    bool QueryCellChange(CTableSheet& sheet, int32_t row, int32_t column);
    bool MoveCurrentCell(CTableSheet& sheet, int32_t row, int32_t column);
    void ScrollIntoView(CTableSheet& sheet, int32_t row, int32_t column);
    void ToggleCheckCell(CTableSheet& sheet, int32_t row, int32_t column);
    void NotifyCellText(CTableSheet& sheet, int32_t row, int32_t column, const char* text);
    void PaintSheetTabs(CCanvas* canvas, const Rect& window);
    void HideCellControl();
    // Keeps the time of a click for a double click through the cell editor.
    void NoteClick();
    void PaintSheet(CTableSheet& sheet, CCanvas* canvas, const Rect& area, const Rect& clip, bool printing);
    void PaintCell(CTableSheet& sheet, CCanvas* canvas, const CControlPainterChoice& painter, const Rect& area,
                   const Rect& cell, int32_t row, int32_t column, bool enabled, bool focused, bool printing);

    uint32_t SetSheetVisible(int32_t number, bool visible);

    int32_t m_accessSheet = 1;
    // The client size the last frame change asked for, so that a size the frame cannot reach is asked once.
    int32_t m_framedWidth = -1;
    int32_t m_framedHeight = -1;
    // The shared text box, and what the editor last served: sheet, cell, control and its rectangle.
    CControl* m_cellTextBox = nullptr;
    CControl* m_boundControl = nullptr;
    CTableSheet* m_boundSheet = nullptr;
    int32_t m_boundRow = 0;
    int32_t m_boundColumn = 0;
    Rect m_boundRect{0, 0, 0, 0};
    uint32_t m_lastClick = 0;
    // The table is taking the focus, which goes on to its editor.
    bool m_takingFocus = false;
    // Placing the editor without moving the focus, and the focus move the placing makes itself.
    bool m_keepFocus = false;
    bool m_placing = false;
    int32_t m_tabRowHeight = 19;
    int32_t m_tabRows = 0;
    int32_t m_tabsPerRow = 0;
    mutable int32_t m_defaultRowHeightCache = -1;
    int32_t m_dragColumn = 0;
    int32_t m_dragRow = 0;
    int32_t m_dragSheet = 0;
    std::vector<CTableSheet*> m_sheets;
    uint32_t m_tabActiveColor = 0x8000000Fu;
    uint32_t m_tabInactiveColor = 0x8000000Fu;
    int32_t m_tabKey = 0;
    int32_t m_topSheet = 1;
    uint16_t m_defaultRowHeight = 0;
    int32_t m_expandedHeight = 0;
    uint8_t m_allowDrag = 0;
    uint8_t m_allowResize = 0;
    uint8_t m_dropDown = 0;
    uint8_t m_readOnly = 0;
    uint8_t m_accessMode = 0;
    uint8_t m_autoSize = 0;
    uint8_t m_selectMode = 0;
    uint8_t m_stretch = 1;
    uint8_t m_closedUp = 0;
    uint8_t m_displayHotKey = 0;
    uint8_t m_definitionApplied = 0;
    uint8_t m_showFocus = 1;
    uint8_t m_userInputEnabled = 1;
    uint8_t m_usesLocalData = 1;
};
