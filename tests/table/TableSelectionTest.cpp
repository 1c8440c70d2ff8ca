// A sheet's selection in its modes, its current cell and first scrolled row and column with their notices,
// and the geometry that layout, painting and the mouse share.
#include <gtest/gtest.h>

#include "TestSheetHost.h"

// Each case selects through one cell and then lists which cells of the sheet report themselves
// selected. Fixed cells stay out of the expected lists, even when a whole row or column is taken.
TEST(TableSelection, SelectingByPropertyFollowsTheModeAndTheFixedCells)
{
    struct Case {
        const char* what;
        uint8_t mode;
        int32_t row, column;
        std::vector<std::pair<int32_t, int32_t>> selected;  // of a 4 by 4 sheet with one fixed row and column
    };
    const Case cases[] = {
        {"a data cell", 0, 3, 3, {{3, 3}}},
        {"a header cell selects its column", 0, 1, 2, {{2, 2}, {3, 2}, {4, 2}}},
        {"a fixed-column cell selects its row", 0, 2, 1, {{2, 2}, {2, 3}, {2, 4}}},
        {"the corner does nothing", 0, 1, 1, {}},
        {"whole rows", 9, 3, 3, {{3, 2}, {3, 3}, {3, 4}}},
        {"whole columns", 11, 3, 3, {{2, 3}, {3, 3}, {4, 3}}},
        {"current row mode keeps no bits", 8, 3, 3, {}},
    };
    // A new host and sheet for each case, so that no selection carries over.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestSheetHost host;
        host.selectMode = c.mode;
        auto sheet = host.MakeSheet(4, 4);
        ASSERT_EQ(sheet->SelectCellByProperty(c.row, c.column, true), VR_OK);
        // In the current row mode IsCellSelected answers from the current row. Mode 0 makes it
        // read the stored bits, which is how the last case can show that none were kept.
        host.selectMode = 0;
        std::vector<std::pair<int32_t, int32_t>> selected;
        // Row by row, the order in which the expected lists are written.
        for (int32_t r = 1; r <= 4; ++r) {
            for (int32_t col = 1; col <= 4; ++col) {
                if (sheet->IsCellSelected(r, col)) selected.emplace_back(r, col);
            }
        }
        EXPECT_EQ(selected, c.selected);
        EXPECT_EQ(sheet->GetSelectedCount(), static_cast<int32_t>(c.selected.size()));
        // This way of selecting sends no notice, unlike SelectCell with its last argument true.
        EXPECT_TRUE(host.notices.empty());
    }
}

TEST(TableSelection, CurrentRowAndColumnModesAnswerWithoutBits)
{
    TestSheetHost host;
    auto sheet = host.MakeSheet(6, 5);
    // Set directly and not through SetCurrentCell, which would add a notice and a move.
    sheet->m_currentRow = 3;
    sheet->m_currentColumn = 4;
    host.selectMode = 8;
    EXPECT_TRUE(sheet->IsCellSelected(3, 1));
    EXPECT_TRUE(sheet->IsCellSelected(3, 5));
    EXPECT_FALSE(sheet->IsCellSelected(2, 5));
    // The whole row counts, its fixed cell too: 5 columns in mode 8, and likewise 6 rows in mode
    // 10 below.
    EXPECT_EQ(sheet->GetSelectedCount(), 5);
    host.selectMode = 10;
    EXPECT_TRUE(sheet->IsCellSelected(6, 4));
    EXPECT_EQ(sheet->GetSelectedCount(), 6);
    // Rows are made on demand, and asking about the selection must not make them.
    for (int32_t r = 1; r <= 6; ++r) EXPECT_EQ(sheet->GetRow(r), nullptr);
}

TEST(TableSelection, NoticesGoOnlyWhenAskedAndInThinClientMode)
{
    TestSheetHost host;
    auto sheet = host.MakeSheet(4, 4);
    ASSERT_EQ(sheet->SelectCell(3, 2, true, true), VR_OK);
    ASSERT_EQ(sheet->SelectCell(3, 2, true, true), VR_OK);  // no change, no notice
    ASSERT_EQ(sheet->SelectRow(2, true, true), VR_OK);
    ASSERT_EQ(sheet->SelectColumn(4, true, true), VR_OK);
    // Four calls but three notices, as the repeated cell changed nothing. In the values below, 3
    // and 2 are the cell, 2 is the row and 4 is the column.
    ASSERT_EQ(host.notices.size(), 3u);
    EXPECT_EQ(host.notices[0].values, (std::vector<int32_t>{1, 3, 2, 1}));
    EXPECT_EQ(host.notices[1].values, (std::vector<int32_t>{1, 2, 1}));
    EXPECT_EQ(host.notices[2].values, (std::vector<int32_t>{1, 4, 1, 1}));
    EXPECT_EQ(sheet->SelectCell(5, 2, true, true), VR_TABLE_BAD_COLUMN);
    EXPECT_EQ(sheet->SelectRow(0, true, true), VR_TABLE_BAD_ROW);
    // A fixed cell is never selected.
    ASSERT_EQ(sheet->SelectCell(1, 2, true, true), VR_OK);
    // The call succeeds but neither selects the cell nor sends a notice.
    EXPECT_FALSE(sheet->IsCellSelected(1, 2));
    EXPECT_EQ(host.notices.size(), 3u);

    // The search goes row by row and starts after the given cell, which is both input and result.
    // Selected now are (3, 2), columns 2 to 4 of row 2, and rows 2 to 4 of column 4. From (2, 4)
    // it therefore finds (3, 2), then passes over (3, 3) to (3, 4).
    int32_t row = 2;
    int32_t column = 4;
    ASSERT_TRUE(sheet->FindNextSelected(&row, &column));
    EXPECT_EQ(row, 3);
    EXPECT_EQ(column, 2);
    ASSERT_TRUE(sheet->FindNextSelected(&row, &column));
    EXPECT_EQ(row, 3);
    EXPECT_EQ(column, 4);

    // With the thin client off the selection still changes, but the notices asked for are not
    // sent, so the count stays at 3.
    host.thinClient = false;
    ASSERT_EQ(sheet->SelectCell(4, 2, true, true), VR_OK);
    EXPECT_TRUE(sheet->ClearSelection(true));
    EXPECT_EQ(host.notices.size(), 3u);
    EXPECT_EQ(sheet->GetSelectedCount(), 0);
}

TEST(TableSelection, CurrentCellAndFirstScrolledRowAndColumn)
{
    TestSheetHost host;
    auto sheet = host.MakeSheet(10, 6);
    EXPECT_EQ(sheet->SetCurrentCell(11, 2, true), VR_TABLE_BAD_ROW);
    EXPECT_EQ(sheet->SetCurrentCell(0, 2, true), VR_TABLE_BAD_ROW);
    EXPECT_EQ(sheet->SetCurrentCell(2, 7, true), VR_TABLE_BAD_COLUMN);
    // A cell in the fixed column can be current, though it can't be selected. The three refused
    // calls before this one sent nothing.
    ASSERT_EQ(sheet->SetCurrentCell(4, 1, true), VR_OK);
    ASSERT_EQ(host.notices.size(), 1u);
    EXPECT_EQ(host.notices[0].property, 1816u);
    EXPECT_EQ(host.moves, 1);
    // Moving to the cell that is already current succeeds without counting as a move.
    ASSERT_EQ(sheet->SetCurrentCell(4, 1, true), VR_OK);
    EXPECT_EQ(host.moves, 1);
    host.notices.clear();

    // With two fixed rows the scrolled rows start at 3, so asking for 1 gives 3 and asking for 40
    // gives the last row, 10.
    sheet->ApplyFixedRows(2);
    sheet->SetTopRow(1);
    EXPECT_EQ(sheet->m_topRow, 3);
    // Planted to show that a change of top row drops the offset into the old one.
    sheet->m_verticalOffset = 4;
    sheet->SetTopRow(40);
    EXPECT_EQ(sheet->m_topRow, 10);
    EXPECT_EQ(sheet->m_verticalOffset, 0);
    ASSERT_EQ(host.notices.size(), 2u);
    EXPECT_EQ(host.notices[0].property, 53u);
    EXPECT_EQ(host.notices[1].property, 1823u);
    EXPECT_EQ(host.notices[1].values, (std::vector<int32_t>{10}));
    // Columns are held to their range in the same way: with one fixed column of six, 0 becomes 2
    // and 9 becomes 6.
    sheet->SetLeftColumn(0);
    EXPECT_EQ(sheet->m_leftColumn, 2);
    sheet->SetLeftColumn(9);
    EXPECT_EQ(sheet->m_leftColumn, 6);

    // An offset only inside the top row, and only with rows after the fixed ones.
    sheet->SetVerticalOffset(sheet->GetRowHeight(10, false));
    EXPECT_EQ(sheet->m_verticalOffset, 0);
    // An offset equal to the row's full height was refused above and left 0; 3 lies inside the row
    // and is kept.
    sheet->SetVerticalOffset(3);
    EXPECT_EQ(sheet->m_verticalOffset, 3);
}

TEST(TableGeometry, ColumnsAndRowsUnderAPointAndThePlaceOfTheCurrentCell)
{
    TestSheetHost host;
    host.gridWidth = 300;
    host.gridHeight = 100;
    auto sheet = host.MakeSheet(20, 8);
    sheet->GetColumn(1).m_width = 30;
    sheet->GetColumn(3).m_hidden = 1;
    // Widths: 30, 50, hidden, 50 ...; rows: 16 each (15 and the grid line).
    EXPECT_EQ(sheet->GetColumnWidth(3), 0);
    EXPECT_EQ(sheet->GetColumnWidth(2), 50);
    // A column past the eighth answers the default width and does not fail.
    EXPECT_EQ(sheet->GetColumnWidth(99), 50);
    EXPECT_EQ(sheet->GetFixedColumnsWidth(), 30);
    EXPECT_EQ(sheet->GetRowHeight(5, false), 16);

    struct Point {
        int32_t x, y, row, column;
    };
    // Column 1 covers x 0 to 29, so 30 is the first pixel of column 2. At 30 + 50 = 80 the hidden
    // column 3 is passed over and column 4 begins. Row 3 covers y 32 to 47. A point outside the
    // 300 by 100 grid gives 0 for the direction that misses and still answers the other.
    const Point points[] = {
        {0, 0, 1, 1}, {29, 15, 1, 1}, {30, 16, 2, 2}, {80, 40, 3, 4}, {299, 99, 7, 8},
        {300, 10, 1, 0}, {-1, 10, 1, 0}, {10, 100, 0, 1},
    };
    for (const Point& p : points) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        // No valid answer is -9, so an output left unwritten shows up.
        int32_t row = -9;
        int32_t column = -9;
        sheet->CellAt(p.x, p.y, &row, &column);
        EXPECT_EQ(row, p.row);
        EXPECT_EQ(column, p.column);
    }
    // Scrolled: the first data column shown after the fixed one is the left column.
    sheet->m_leftColumn = 5;
    sheet->m_topRow = 11;
    int32_t row = 0;
    int32_t column = 0;
    sheet->CellAt(31, 17, &row, &column);
    EXPECT_EQ(row, 11);
    EXPECT_EQ(column, 5);
    sheet->m_currentRow = 12;
    sheet->m_currentColumn = 6;
    // The fixed column's 30 plus 50 for column 5 make 80; the header's 16 plus 16 for row 11 make
    // 32.
    EXPECT_EQ(sheet->GetPositionLeft(), 80);
    EXPECT_EQ(sheet->GetPositionTop(), 32);
    sheet->m_currentColumn = 2;  // scrolled out of view
    EXPECT_EQ(sheet->GetPositionLeft(), -1);
    // 100 pixels hold the header and five whole data rows.
    EXPECT_EQ(sheet->GetRowsPerPage(), 5);
    // Columns without a width of their own take the host's value when asked, so the change shows
    // at once.
    host.columnWidth = 20;
    EXPECT_EQ(sheet->GetColumnWidth(2), 20);
}

TEST(TableGeometry, RowHeightsFollowTheirSettingAndTheTablesMinimum)
{
    TestSheetHost host;
    auto sheet = host.MakeSheet(5, 3);
    // A height set for the row is used as it stands, without the grid line's pixel: 40 and not 41.
    sheet->MakeRow(2)->m_heightSet = 1;
    sheet->GetRow(2)->m_height = 40;
    sheet->MakeRow(3)->m_hidden = 1;
    sheet->MakeRow(4)->m_contentHeight = 30;
    EXPECT_EQ(sheet->GetRowHeight(2, true), 40);
    EXPECT_EQ(sheet->GetRowHeight(3, true), 0);
    // The second argument decides whether hiding counts: true gives 0 for the hidden row, false
    // the height it would have if shown.
    EXPECT_EQ(sheet->GetRowHeight(3, false), 16);
    // The content's 30 pixels and one for the grid line.
    EXPECT_EQ(sheet->GetRowHeight(4, false), 31);
    sheet->m_gridLines = 0;
    EXPECT_EQ(sheet->GetRowHeight(5, false), 15);
    // Lifts row 5 from 15 to 22, while row 2 keeps the 40 set for it.
    host.defaultRowHeight = 22;
    EXPECT_EQ(sheet->GetRowHeight(5, false), 22);
    EXPECT_EQ(sheet->GetRowHeight(2, false), 40);
    EXPECT_EQ(sheet->GetFixedRowsHeight(), 22);
}
