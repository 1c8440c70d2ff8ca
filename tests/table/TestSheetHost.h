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
        int32_t row, column, index;
    };
    std::vector<Notice> notices;

    bool UsesLocalData() const override { return localData; }
    bool AllowsLargeSheets() const override { return largeSheets; }
    bool IsThinClient() const override { return thinClient; }
    uint32_t GetControlBackColor() const override { return backColor; }
    uint32_t GetControlForeColor() const override { return foreColor; }
    CFont* GetTableFont() const override { return nullptr; }
    bool HasSkin() const override { return skin; }
    bool AutoSizes() const override { return autoSize; }
    uint32_t GetFixedCellColor() const override { return 0x8000000Fu; }
    void SendComboIndexNotice(int32_t row, int32_t column, int32_t index) override {
        notices.push_back({row, column, index});
    }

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
