// A sheet fitted into its table: which bars it needs, how far rows and columns scroll, and what each
// scroll code of the bars does to the first row and column.
#include <gtest/gtest.h>

#include <vector>

#include "TestSheetHost.h"

namespace {

void SetRowHeights(CTableSheet& sheet, std::initializer_list<int32_t> heights, int32_t from = 1) {
    int32_t r = from;
    for (int32_t h : heights) {
        CTableRow* row = sheet.MakeRow(r++);
        ASSERT_NE(row, nullptr);
        row->m_height = static_cast<uint16_t>(h);
        row->m_heightSet = 1;
    }
}

void SetColumnWidths(CTableSheet& sheet, std::initializer_list<int32_t> widths, int32_t from = 1) {
    int32_t c = from;
    for (int32_t w : widths) {
        sheet.GetColumn(c).m_width = static_cast<int16_t>(w);
        sheet.GetColumn(c++).m_widthSet = 1;
    }
}

uint8_t Layout(CTableSheet& sheet, bool apply = false, int32_t* width = nullptr, int32_t* height = nullptr) {
    int32_t w = 0;
    int32_t h = 0;
    const uint8_t shown = sheet.ComputeLayout(apply, &w, &h);
    if (width != nullptr) *width = w;
    if (height != nullptr) *height = h;
    return shown;
}

TEST(TableLayout, BarsFollowTheScrollBarsSetting) {
    // Five rows of 16 and three columns of 50 fit in 400 by 200: only the "always" settings show a bar.
    struct Case {
        uint8_t setting;
        uint8_t shown;
        int32_t width;
        int32_t height;
    };
    const Case cases[] = {{0, 0, 400, 200}, {3, 0, 400, 200}, {4, 1, 400, 184}, {5, 2, 384, 200},
                          {6, 3, 384, 184}, {7, 2, 384, 200}, {8, 1, 400, 184}};
    for (const Case& c : cases) {
        TestSheetHost host;
        auto sheet = host.MakeSheet(5, 3);
        sheet->m_scrollBars = c.setting;
        int32_t width = 0;
        int32_t height = 0;
        EXPECT_EQ(Layout(*sheet, false, &width, &height), c.shown) << "scrollBars " << int{c.setting};
        EXPECT_EQ(width, c.width) << "scrollBars " << int{c.setting};
        EXPECT_EQ(height, c.height) << "scrollBars " << int{c.setting};
    }
}

TEST(TableLayout, OneScrollableColumnNeverNeedsAHorizontalBar) {
    TestSheetHost host;
    auto sheet = host.MakeSheet(3, 2);
    SetColumnWidths(*sheet, {50, 2000});
    EXPECT_EQ(Layout(*sheet) & 1, 0);
    // Scrolled by pixels the wide column does scroll.
    sheet->m_scrollMode = 1;
    EXPECT_EQ(Layout(*sheet) & 1, 1);
}

TEST(TableLayout, RowsThatDoNotFitGiveTheVerticalRange) {
    TestSheetHost host;
    host.gridHeight = 45;
    auto sheet = host.MakeSheet(3, 2);
    sheet->SetFixedRows(0);
    sheet->SetTopRow(1);
    SetRowHeights(*sheet, {20, 20, 20});
    // At the bottom rows 2 and 3 fill the 45 pixels; row 1 is the one position scrolled off.
    EXPECT_EQ(Layout(*sheet, true), 2);
    EXPECT_EQ(host.bars[1].maximum, 1);
    EXPECT_EQ(host.bars[1].page, 2);
    // By pixels the range is what the area cannot hold.
    sheet->m_scrollMode = 2;
    Layout(*sheet, true);
    EXPECT_EQ(host.bars[1].maximum, 60 - 45);

    // A single row taller than the area gives no range.
    TestSheetHost tall;
    tall.gridHeight = 45;
    auto one = tall.MakeSheet(2, 2);
    SetRowHeights(*one, {16, 100});
    EXPECT_EQ(Layout(*one, true), 0);
    EXPECT_FALSE(tall.bars[1].shown);
}

TEST(TableLayout, TheVerticalBarCanMakeTheColumnsOverflow) {
    TestSheetHost host;
    host.gridWidth = 400;
    host.gridHeight = 100;
    // Eight columns of 50 fill the width exactly, until a vertical bar takes 16 of it.
    auto sheet = host.MakeSheet(20, 8);
    int32_t width = 0;
    int32_t height = 0;
    EXPECT_EQ(Layout(*sheet, false, &width, &height), 3);
    EXPECT_EQ(width, 384);
    EXPECT_EQ(height, 84);
    // Fewer rows: nothing overflows.
    ASSERT_EQ(sheet->SetRowCount(5), VR_OK);
    EXPECT_EQ(Layout(*sheet), 0);
}

TEST(TableLayout, TheFirstRowIsKeptInsideTheRange) {
    TestSheetHost host;
    host.gridHeight = 16 * 6;
    auto sheet = host.MakeSheet(20, 3);
    sheet->SetTopRow(20);
    host.notices.clear();
    Layout(*sheet, true);
    // One fixed row and five data rows show: the last five rows from row 16 on fill the area.
    EXPECT_EQ(sheet->m_topRow, 16);
    EXPECT_EQ(host.bars[1].position, 14);
    EXPECT_EQ(host.bars[1].maximum, 14);
    bool told = false;
    for (const auto& n : host.notices) told = told || (n.property == 1823u && n.values == std::vector<int32_t>{16});
    EXPECT_TRUE(told) << "the new first row is not told to the server";
}

TEST(TableLayout, AClosedUpTableComputesNoBars) {
    TestSheetHost host;
    host.closedUp = true;
    host.gridHeight = 30;
    auto sheet = host.MakeSheet(50, 30);
    EXPECT_EQ(Layout(*sheet, true), 0);
    EXPECT_FALSE(host.bars[0].shown);
    EXPECT_FALSE(host.bars[1].shown);
}

TEST(TableLayout, HiddenRowsAreNotScrolled) {
    TestSheetHost host;
    host.gridHeight = 16 * 4;
    auto sheet = host.MakeSheet(10, 3);
    for (int32_t r = 2; r <= 7; ++r) ASSERT_EQ(sheet->SetRowHidden(r, true), VR_OK);
    // Rows 8 to 10 of the nine data rows are shown, and they fit under the fixed row.
    EXPECT_EQ(Layout(*sheet, true), 0);
}

std::vector<int32_t> Widths(const CTableSheet& sheet) {
    std::vector<int32_t> widths;
    for (int32_t c = 1; c <= sheet.GetColumnCount(); ++c) widths.push_back(sheet.GetColumnWidth(c));
    return widths;
}

TEST(TableAutoSize, PercentageColumnsShareTheWidthAndWhatTruncationLeaves) {
    TestSheetHost host;
    host.gridWidth = 200;
    auto sheet = host.MakeSheet(5, 3);
    sheet->SetFixedColumns(0);
    const float shares[] = {33.3f, 33.3f, 33.4f};
    for (int32_t c = 1; c <= 3; ++c) sheet->GetColumn(c).m_percentageWidth = shares[c - 1];
    sheet->m_needsLayout = 1;
    sheet->RecalcLayout();
    // 66, 66 and 66 from truncation; the 2 pixels left go to the first two.
    EXPECT_EQ(Widths(*sheet), (std::vector<int32_t>{67, 67, 66}));
    EXPECT_EQ(sheet->m_needsLayout, 0);
    // Widths that still fill the table stay as they were when the percentages change.
    sheet->GetColumn(3).m_percentageWidth = 20.0f;
    sheet->m_needsLayout = 1;
    sheet->RecalcLayout();
    EXPECT_EQ(Widths(*sheet), (std::vector<int32_t>{67, 67, 66}));
    // Percentages that do not sum to 100 leave the rest unshared.
    auto other = host.MakeSheet(5, 3);
    other->SetFixedColumns(0);
    for (int32_t c = 1; c <= 3; ++c) other->GetColumn(c).m_percentageWidth = c == 3 ? 20.0f : 33.3f;
    other->m_needsLayout = 1;
    other->RecalcLayout();
    EXPECT_EQ(Widths(*other), (std::vector<int32_t>{66, 66, 40}));
    // A width the server set wins over a percentage.
    sheet->GetColumn(1).m_width = 30;
    sheet->GetColumn(1).m_widthSet = 1;
    sheet->m_needsLayout = 1;
    sheet->RecalcLayout();
    EXPECT_EQ(sheet->GetColumnWidth(1), 30);
}

TEST(TableAutoSize, ColumnsFollowTheirTextsAndShareTheRest) {
    TestSheetHost host;
    host.gridWidth = 300;
    host.columnWidth = 20;
    auto sheet = host.MakeSheet(3, 3);
    sheet->SetFixedColumns(0);
    ASSERT_EQ(sheet->SetCellText(2, 2, "abcdefghij"), VR_OK);
    ASSERT_EQ(sheet->SetCellText(3, 3, "abc"), VR_OK);
    // Growing widths only: the widest text of each column, at least 20.
    host.autoSizeMode = 4;
    sheet->m_needsLayout = 1;
    sheet->RecalcLayout();
    const std::vector<int32_t> measured = Widths(*sheet);
    EXPECT_EQ(measured[0], 20);
    EXPECT_EQ(measured[1], 3 + 70 + sheet->GetCellMargin(2, 2, &CTableCellFormat::m_marginLeft) +
                               sheet->GetCellMargin(2, 2, &CTableCellFormat::m_marginRight));
    EXPECT_GT(measured[1], measured[2]);
    // With sharing the columns fill the width, the first ones a pixel more.
    host.autoSizeMode = 2;
    sheet->m_needsLayout = 1;
    sheet->RecalcLayout();
    const std::vector<int32_t> shared = Widths(*sheet);
    EXPECT_EQ(shared[0] + shared[1] + shared[2], 300);
    const int32_t extra = 300 - (measured[0] + measured[1] + measured[2]);
    EXPECT_EQ(shared[0], measured[0] + extra / 3 + (extra % 3 > 0 ? 1 : 0));
    EXPECT_EQ(shared[2], measured[2] + extra / 3);
}

// A sheet of 100 rows of 16 under a fixed row, 5 columns of 50 past a fixed one, laid out with its bars.
struct ScrolledSheet {
    TestSheetHost host;
    std::unique_ptr<CTableSheet> sheet;
    explicit ScrolledSheet(uint8_t scrollMode = 0, int32_t width = 200, int32_t height = 16 * 6 + 16) {
        host.gridWidth = width;
        host.gridHeight = height;
        sheet = host.MakeSheet(100, 6);
        sheet->m_scrollMode = scrollMode;
        Layout(*sheet, true);
        host.notices.clear();
    }
};

TEST(TableScrolling, TheCodesMoveTheFirstRow) {
    struct Case {
        int32_t code;
        int32_t track;
        int32_t count;
        int32_t startTop;
        int32_t top;
        const char* what;
    };
    // Five data rows show under the fixed row (the horizontal bar takes 16 of the 112 pixels).
    const Case cases[] = {
        {1, 0, 0, 2, 3, "line down"},
        {1, 0, 3, 2, 5, "three lines down, as the wheel asks"},
        {0, 0, 1, 10, 9, "line up"},
        {0, 0, 20, 10, 2, "line up past the start stops at the first row"},
        {3, 0, 0, 2, 7, "page down passes the five rows in view"},
        {2, 0, 0, 20, 15, "page up"},
        {4, 50, 0, 2, 2, "thumb released changes nothing"},
        {5, 50, 0, 2, 52, "thumb moved follows the thumb"},
        {6, 0, 0, 40, 2, "top"},
        {7, 0, 0, 2, 96, "bottom"},
        {9, 0, 0, 10, 10, "no such code"},
    };
    for (const Case& c : cases) {
        ScrolledSheet s;
        s.sheet->SetTopRow(c.startTop);
        Layout(*s.sheet, true);
        s.host.scrolled.clear();
        s.sheet->OnScroll(1, c.code, c.track, c.count);
        EXPECT_EQ(s.sheet->m_topRow, c.top) << c.what;
        EXPECT_EQ(s.host.bars[1].position, c.top - 2) << c.what;
        const bool moved = c.top != c.startTop;
        EXPECT_EQ(s.host.scrolled, moved ? std::vector<int32_t>{2} : std::vector<int32_t>{}) << c.what;
    }
}

TEST(TableScrolling, APageStopsBeforeARowTallerThanWhatIsLeft) {
    ScrolledSheet s;
    // Rows 2, 3 and 4 of 20, 20 and 100 in an area of 80: the tall row stays out of the page.
    SetRowHeights(*s.sheet, {20, 20, 100}, 2);
    Layout(*s.sheet, true);
    s.sheet->OnScroll(1, 3, 0, 0);
    EXPECT_EQ(s.sheet->m_topRow, 4);
    // It is passed when it is the first row the page meets.
    s.sheet->OnScroll(1, 3, 0, 0);
    EXPECT_EQ(s.sheet->m_topRow, 5);
}

TEST(TableScrolling, PageLeftStopsBeforeAWideColumnUnlessItIsTheFirst) {
    ScrolledSheet s(0, 200);
    SetColumnWidths(*s.sheet, {30, 300, 60, 60, 60}, 2);
    Layout(*s.sheet, true);
    s.sheet->OnScroll(0, 7, 0, 0);
    const int32_t last = s.sheet->m_leftColumn;
    EXPECT_EQ(last, 5);
    // From the far right a page left takes the 60-pixel column before, and stops at the wide one.
    s.sheet->OnScroll(0, 2, 0, 0);
    EXPECT_EQ(s.sheet->m_leftColumn, 4);
    EXPECT_EQ(s.host.scrolled.back(), 1);
    // Next it is the first column met, and it is passed.
    s.sheet->OnScroll(0, 2, 0, 0);
    EXPECT_EQ(s.sheet->m_leftColumn, 3);
}

TEST(TableScrolling, ByPixelsTheThumbGivesARowAndItsOffset) {
    ScrolledSheet s(2);
    s.sheet->OnScroll(1, 5, 16 * 3 + 5, 0);
    EXPECT_EQ(s.sheet->m_topRow, 5);
    EXPECT_EQ(s.sheet->m_verticalOffset, 5);
    // The offset is told to the server, and a line moves one pixel.
    bool told = false;
    for (const auto& n : s.host.notices) told = told || (n.property == 53 && n.values == std::vector<int32_t>{5});
    EXPECT_TRUE(told);
    s.sheet->OnScroll(1, 1, 0, 1);
    EXPECT_EQ(s.sheet->m_verticalOffset, 6);
}

TEST(TableScrolling, ALargeSheetScrollsToItsEndAndBack) {
    TestSheetHost host;
    host.gridHeight = 16 * 21;
    auto sheet = host.MakeSheet(32000, 20);
    Layout(*sheet, true);
    sheet->OnScroll(1, 7, 0, 0);
    EXPECT_EQ(sheet->m_topRow, 32000 - 19 + 1);
    sheet->OnScroll(1, 2, 0, 0);
    EXPECT_EQ(sheet->m_topRow, 32000 - 19 + 1 - 19);
    sheet->OnScroll(1, 6, 0, 0);
    EXPECT_EQ(sheet->m_topRow, 2);
}

} // namespace
