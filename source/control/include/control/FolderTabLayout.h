#pragma once
// The folder's tabs dealt into rows: pure geometry over the tabs' widths, so that the folder, its painter
// and its hit test share one reading of the rows.
#include <cstdint>
#include <vector>

class CWindow;

struct FolderTab {
    CWindow* sheet = nullptr; // not owned: the sheet is a child window of the folder
    int16_t x = 0;            // offset along the row from the row's start
    int16_t row = 0;          // 1 next to the sheet area, counting outwards; 0 not shown
    int16_t width = 0;        // 0 for a sheet that is not visible
};

struct FolderRowRules {
    int32_t along = 0;  // the strip's length
    int32_t across = 0; // the folder's other length
    int32_t tabHeight = 0;
    uint8_t style = 0;     // tabsStyle
    uint8_t lines = 0;     // tabsLines
    bool sameWidth = false; // tabsWidth
    bool ragged = false;    // tabsRaggedRight
    int32_t firstVisible = 1;
};

struct FolderRows {
    int32_t rows = 0;
    uint8_t linesMode = 0;
    int32_t firstVisible = 1;
    uint8_t arrows = 0; // bit 0 back arrow works, bit 1 forward arrow works
};

constexpr int32_t kFolderArrowRoom = 32;
constexpr int32_t kFolderArrowSize = 16;

// The lines mode the layout starts with and its row stagger.
uint8_t FolderLinesMode(uint8_t style, uint8_t lines);
int32_t FolderRowStagger(uint8_t linesMode);

// Deals tabs whose widths are measured (0 for invisible sheets) into rows; writes every tab's row and x.
FolderRows DealFolderTabs(std::vector<FolderTab>& tabs, const FolderRowRules& rules);

struct FolderHitGeometry {
    int32_t width = 0, height = 0; // the folder's client size
    int32_t tabHeight = 0;
    int32_t rows = 0;
    uint8_t linesMode = 0;
    uint8_t style = 0;
    uint8_t position = 0; // tabsPosition: 0 top, 1 left, 2 right, 3 bottom
    uint8_t arrows = 0;
    int32_t currentRow = 1; // the row of the current sheet's tab
};

constexpr int32_t kFolderHitBack = -1;
constexpr int32_t kFolderHitForward = -2;

// 0 none, 1..count a tab, -1 the back arrow, -2 the forward arrow.
int32_t HitTestFolderTabs(const std::vector<FolderTab>& tabs, const FolderHitGeometry& geometry, int32_t x, int32_t y);

// The logical row drawn in visual row v (the current tab's row lies next to the sheet area).
int32_t FolderLogicalRow(int32_t visualRow, const FolderHitGeometry& geometry);
