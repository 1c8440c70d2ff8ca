// The strip of sheet tabs: one row while the tabs fit and share the spare width, rows shifted 6 pixels
// with the top sheet's row next to the grid, the tab under a point, and a click on a tab.
#include <gtest/gtest.h>

#include <string>

#include "TableControlSupport.h"
#include "general/protocol/Properties.h"

namespace TP = TableProperty;

namespace {

int32_t NaturalWidth(CTable& table, const char* caption) {
    int32_t width = 0;
    int32_t height = 0;
    table.MeasureText(table.GetTableFont(), caption, 0, &width, &height);
    return width + 8;
}

CTable* WithCaptions(CTable* table, int32_t sheets) {
    EXPECT_EQ(table->SetSheetCount(sheets), VR_OK);
    for (int32_t n = 1; n <= sheets; ++n) {
        EXPECT_EQ(table->GetSheet(n)->SetCaption(("Sheet " + std::to_string(n)).c_str()), VR_OK);
    }
    return table;
}

TEST_F(TableControlTest, TabsThatFitShareTheSpareWidthInOneRow) {
    CTable* table = WithCaptions(LoadTable(), 3);
    ASSERT_EQ(table->GetSheet(3)->SetCaption(""), VR_OK);
    int32_t natural[3] = {};
    int32_t total = 0;
    for (int32_t n = 1; n <= 3; ++n) total += natural[n - 1] = NaturalWidth(*table, table->GetSheet(n)->GetCaption());
    // An empty caption still gets 8 pixels.
    EXPECT_EQ(natural[2], 8);
    const int32_t available = total + 100;
    table->LayoutSheetTabs(available);
    EXPECT_EQ(table->GetTabRows(), 1);
    for (int32_t n = 1; n <= 3; ++n) EXPECT_EQ(table->GetSheet(n)->m_tabWidth, natural[n - 1] + 100 / 3) << "tab " << n;
    const std::vector<CTable::SheetTab> tabs = table->GetSheetTabs();
    ASSERT_EQ(tabs.size(), 3u);
    EXPECT_EQ(tabs[1].left, tabs[0].width);
    EXPECT_TRUE(tabs[2].lastInRow);
}

TEST_F(TableControlTest, TabsInSeveralRowsKeepTheTopSheetsRowNextToTheGrid) {
    CTable* table = WithCaptions(LoadTable(), 5);
    ASSERT_EQ(SetValue(*table, TP::TopSheet, IntegerSetting(5)), 0u);
    const int32_t one = NaturalWidth(*table, "Sheet 1");
    // Too narrow for one row of five.
    table->LayoutSheetTabs(2 * one + 20);
    ASSERT_GE(table->GetTabRows(), 2);
    const std::vector<CTable::SheetTab> tabs = table->GetSheetTabs();
    ASSERT_EQ(tabs.size(), 5u);
    // Row 1, next to the grid, is the short row that holds the top sheet; its tabs stretch over the row.
    size_t second = 0;
    bool topInRowOne = false;
    while (second < tabs.size() && tabs[second].row == 1) topInRowOne = topInRowOne || tabs[second++].sheet == 5;
    EXPECT_TRUE(topInRowOne);
    ASSERT_LT(second + 1, tabs.size());
    EXPECT_GT(tabs[0].width, tabs[second].width);
    // The next row begins with sheet 1, shifted 6 pixels.
    EXPECT_EQ(tabs[second].sheet, 1);
    EXPECT_EQ(tabs[second].row, 2);
    EXPECT_EQ(tabs[second].left, 6);
    EXPECT_EQ(tabs[second + 1].left, 6 + tabs[second].width);
    // The tab under a point: row n lies n tab rows above the grid.
    const int32_t h = table->GetTabRowHeight();
    EXPECT_EQ(table->SheetTabAtPoint(tabs[second + 1].left, -h - 1), tabs[second + 1].sheet);
    EXPECT_EQ(table->SheetTabAtPoint(tabs[0].left, -1), tabs[0].sheet);
    EXPECT_EQ(table->SheetTabAtPoint(tabs[0].left, 1), 0);
}

TEST_F(TableControlTest, AClickOnATabShowsItsSheet) {
    CTable* table = WithCaptions(LoadTable(), 3);
    EXPECT_TRUE(table->HasSheetStrip());
    EXPECT_FALSE(table->ChooseSheetByTab(1)) << "the top sheet's own tab changes nothing";
    EXPECT_TRUE(table->ChooseSheetByTab(2));
    EXPECT_EQ(table->GetTopSheetNumber(), 2);
    EXPECT_EQ(table->GetAccessSheetNumber(), 2);
    // With one visible sheet left there is no strip.
    ASSERT_EQ(SetValue(*table, TP::Sheets, IntegerSetting(1)), 0u);
    EXPECT_FALSE(table->HasSheetStrip());
    EXPECT_EQ(table->SheetTabAtPoint(0, -1), 0);
}

} // namespace
