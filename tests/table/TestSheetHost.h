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

    // A new sheet of rows by columns (one fixed row and column).
    std::unique_ptr<CTableSheet> MakeSheet(int32_t rows, int32_t columns) {
        VRESULT result = VR_OK;
        std::unique_ptr<CTableSheet> sheet(CTableSheet::Create(this, nullptr, &result));
        if (sheet) {
            sheet->SetColumnCount(columns);
            sheet->SetRowCount(rows);
        }
        return sheet;
    }
};
