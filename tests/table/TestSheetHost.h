/*
 * Answers a sheet's questions about its table from plain public fields and records what the sheet
 * sends back, so a test can set a field, act on the sheet and then look at the result. A sheet
 * keeps asking its host after it is made, so changing a field can affect an existing sheet, and
 * the host has to outlive the sheet. Setting a scroll bar also changes the grid size the sheet
 * reads next.
 */
#pragma once
// A table for sheets under test: settings the test chooses, and the combo notices the sheet sends.
#include <memory>
#include <vector>

#include "table/CTableSheet.h"
#include "table/CTableSheetHost.h"

struct TestSheetHost : CTableSheetHost {
    bool localData = true;
    bool largeSheets = false;
    bool thinClient = true;
    bool skin = false;
    bool autoSize = false;
    uint32_t backColor = 0x00FFFFFFu;
    uint32_t foreColor = 0x00000001u;
    struct Notice {
        uint32_t property;
        std::vector<int32_t> values;
    };
    std::vector<Notice> notices;
    int moves = 0;
    uint8_t selectMode = 0;
    int32_t gridWidth = 400;
    int32_t gridHeight = 200;
    int32_t defaultRowHeight = 0;
    int32_t columnWidth = 50;
    bool closedUp = false;
    uint8_t autoSizeMode = 0;
    // The table's two bars as the window base keeps them: a shown bar takes its size off the grid.
    struct Bar {
        bool shown = false;
        bool always = false;
        int32_t maximum = 0;
        int32_t page = 0;
        int32_t position = 0;
    };
    Bar bars[2];
    int frameChanges = 0;
    std::vector<int32_t> scrolled;

    bool UsesLocalData() const override { return localData; }
    bool AllowsLargeSheets() const override { return largeSheets; }
    bool IsThinClient() const override { return thinClient; }
    uint32_t GetControlBackColor() const override { return backColor; }
    uint32_t GetControlForeColor() const override { return foreColor; }
    CFont* GetTableFont() const override { return nullptr; }
    bool HasSkin() const override { return skin; }
    bool AutoSizes() const override { return autoSize; }
    uint32_t GetFixedCellColor() const override { return 0x8000000Fu; }
    void SendNotice(uint32_t property, std::initializer_list<TableNoticeValue> values) override {
        Notice notice{property, {}};
        // Only the plain number of each value is kept, in the order it was sent.
        for (const TableNoticeValue& v : values) notice.values.push_back(v.value);
        notices.push_back(notice);
    }
    void OnCurrentCellMoved() override { ++moves; }
    uint8_t GetSelectMode() const override { return selectMode; }
    int32_t GetTableDefaultRowHeight() const override { return defaultRowHeight; }
    int32_t GetFontRowHeight() const override { return 15; }
    int32_t GetDefaultColumnWidth() const override { return columnWidth; }
    int32_t GetGridWidth() const override { return gridWidth; }
    int32_t GetGridHeight() const override { return gridHeight; }
    bool IsClosedUp() const override { return closedUp; }
    uint8_t GetAutoSizeMode() const override { return autoSizeMode; }
    bool IsScrollBarShown(int32_t bar) const override { return bars[bar].shown; }
    int32_t GetScrollBarSize(int32_t) const override { return 16; }
    void SetScrollBar(int32_t bar, int32_t maximum, int32_t page, int32_t position, bool always) override {
        Bar& b = bars[bar];
        const bool was = b.shown;
        // A bar shows when it is asked for always, or when it has both a page and a maximum above
        // 0.
        b = Bar{always || (page != 0 && maximum > 0), always, maximum, page, position};
        // Bar 0 takes its 16 pixels off the height and bar 1 off the width, and only when it
        // appears or disappears. Showing bar 1 makes the width 400 into 384; setting it again
        // while shown takes nothing more.
        if (b.shown != was) (bar == 0 ? gridHeight : gridWidth) += b.shown ? -16 : 16;
    }
    void LayoutFrame() override { ++frameChanges; }
    int32_t GetScrollBarMax(int32_t bar) const override { return bars[bar].shown ? bars[bar].maximum : 0; }
    // A hidden bar reports 0, although its stored position is kept.
    int32_t GetScrollBarPos(int32_t bar) const override { return bars[bar].shown ? bars[bar].position : 0; }
    void SetScrollBarPos(int32_t bar, int32_t position) override { bars[bar].position = position; }
    void OnScrolled(int32_t which) override { scrolled.push_back(which); }

    // A new sheet of rows by columns (one fixed row and column).
    std::unique_ptr<CTableSheet> MakeSheet(int32_t rows, int32_t columns) {
        VRESULT result = VR_OK;
        std::unique_ptr<CTableSheet> sheet(CTableSheet::Create(this, nullptr, &result));
        // The result is null if Create gives no sheet. The results of setting the counts are not
        // checked, so a test that needs an unusual size should check the counts itself.
        if (sheet) {
            sheet->SetColumnCount(columns);
            sheet->SetRowCount(rows);
        }
        return sheet;
    }
};
