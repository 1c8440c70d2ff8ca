// A sheet's shape: new sheets, the limits, inserting, deleting and moving rows and columns with their
// cells, formats and runs of merged text, and the server's new row order.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "TestSheetHost.h"

namespace {

// The texts of a row, tab-separated, "" for an empty cell.
std::string RowTexts(const CTableSheet& sheet, int32_t row) {
    // A tab goes before each column but the first, so n columns give n - 1 tabs however many cells
    // are empty. An empty row of four columns therefore reads as three tabs, which lets the tests
    // tell an empty cell from one that is gone.
    std::string texts;
    for (int32_t c = 1; c <= sheet.GetColumnCount(); ++c) {
        if (c > 1) texts += '\t';
        texts += sheet.GetCellText(row, c);
    }
    return texts;
}

// Reads downwards as RowTexts reads across. A row that has no record still gives its empty text,
// so a row inserted after "11" shows up as two tabs in succession.
std::string ColumnTexts(const CTableSheet& sheet, int32_t column) {
    std::string texts;
    for (int32_t r = 1; r <= sheet.GetRowCount(); ++r) {
        if (r > 1) texts += '\t';
        texts += sheet.GetCellText(r, column);
    }
    return texts;
}

// A 5 by 4 sheet whose cell (r, c) holds "rc".
std::unique_ptr<CTableSheet> Numbered(TestSheetHost& host) {
    // The number is ten times the row plus the column, so cell (5, 4) holds "54". With both below
    // ten each text is unique and still names the place a cell came from after it has moved.
    auto sheet = host.MakeSheet(5, 4);
    for (int32_t r = 1; r <= 5; ++r) {
        for (int32_t c = 1; c <= 4; ++c) sheet->SetCellText(r, c, std::to_string(r * 10 + c).c_str());
    }
    return sheet;
}

// Packs the numbers as a row order list for ReorderRows: four bytes each, low byte first, with no
// count in front.
std::vector<uint8_t> Int32List(std::initializer_list<int32_t> values) {
    std::vector<uint8_t> bytes;
    for (int32_t v : values) {
        // The number 5 becomes the bytes 5, 0, 0, 0, and -1 becomes four bytes of 255, so a
        // negative entry keeps its sign when it is read back as 32 bits.
        for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(v >> shift));
    }
    return bytes;
}

} // namespace

TEST(TableSheet, NewSheetHasTwoByTwoWithOneFixedRowAndColumn) {
    TestSheetHost host;
    VRESULT result = 1;
    // Create returns a plain pointer that the caller owns, so it goes straight into a unique_ptr.
    // With no template the settings come from defaults and from the host, as the back colour below
    // shows.
    std::unique_ptr<CTableSheet> sheet(CTableSheet::Create(&host, nullptr, &result));
    ASSERT_EQ(result, VR_OK);
    EXPECT_EQ(sheet->GetRowCount(), 2);
    EXPECT_EQ(sheet->GetColumnCount(), 2);
    EXPECT_EQ(sheet->m_fixedRows, 1);
    EXPECT_EQ(sheet->m_fixedColumns, 1);
    EXPECT_EQ(sheet->m_currentRow, 1);
    EXPECT_EQ(sheet->m_currentColumn, 1);
    ASSERT_NE(sheet->GetSheetFormat(), nullptr);
    EXPECT_EQ(sheet->GetSheetFormat()->m_inputType, kInputNone);
    EXPECT_EQ(sheet->GetSheetFormat()->m_alignment, 1);
    EXPECT_EQ(sheet->GetSheetFormat()->m_backColor, host.backColor);
    // The sheet's format says kInputNone, yet the type meant for the server is kInputText: an
    // unset type is resolved before it is told.
    EXPECT_EQ(sheet->GetCellInputTypeForServer(2, 2), kInputText);

    // A template's settings are taken, its fixed columns cut to the new sheet's two columns.
    sheet->SetColumnCount(8);
    sheet->m_fixedColumns = 5;
    sheet->m_gridColor = 0x123456;
    CTableCellFormat::SetField(sheet->SheetFormatHolder(), &CTableCellFormat::m_inputType, kInputTextBox);
    // The template is only lent: the test still owns it, and the copy is a sheet of its own. It
    // takes settings but not the column count, which is why 5 fixed columns have to come down to
    // 2.
    std::unique_ptr<CTableSheet> copy(CTableSheet::Create(&host, sheet.get(), &result));
    ASSERT_EQ(result, VR_OK);
    EXPECT_EQ(copy->m_fixedColumns, 2);
    EXPECT_EQ(copy->m_gridColor, 0x123456u);
    EXPECT_EQ(copy->GetSheetFormat()->m_inputType, kInputTextBox);
}

// Rows end at 32000, or at 128000 when the host allows large sheets, and columns at 16000. A
// refused request must return its own error code and leave the counts and the cells alone.
TEST(TableSheet, RequestsBeyondTheLimitsAreRefusedAndChangeNothing) {
    // The flag large is put into the host before the sheet is made, so it decides which row limit
    // the request meets.
    struct Case {
        const char* what;
        bool large;
        std::function<VRESULT(CTableSheet&)> request;
        VRESULT expected;
    };
    // An insertion may name the place just after the end, so on 5 rows InsertRow(6) would append
    // and 7 is the first refused; deleting and moving accept existing positions only.
    // InsertRow(32001) is both past the end and over the limit, and the limit's code is the one
    // returned.
    const Case cases[] = {
        {"negative columns", false, [](CTableSheet& s) { return s.SetColumnCount(-1); }, VR_TABLE_BAD_COLUMN_COUNT},
        {"16001 columns", false, [](CTableSheet& s) { return s.SetColumnCount(16001); }, VR_TABLE_BAD_COLUMN_COUNT},
        {"negative rows", false, [](CTableSheet& s) { return s.SetRowCount(-1); }, VR_TABLE_BAD_ROW_COUNT},
        {"32001 rows", false, [](CTableSheet& s) { return s.SetRowCount(32001); }, VR_TABLE_BAD_ROW_COUNT},
        {"128001 rows, large", true, [](CTableSheet& s) { return s.SetRowCount(128001); }, VR_TABLE_BAD_ROW_COUNT},
        {"insert row 0", false, [](CTableSheet& s) { return s.InsertRow(0); }, VR_TABLE_BAD_ROW},
        {"insert row past end", false, [](CTableSheet& s) { return s.InsertRow(7); }, VR_TABLE_BAD_ROW},
        {"insert row 32001", false, [](CTableSheet& s) { return s.InsertRow(32001); }, VR_TABLE_BAD_ROW_COUNT},
        {"insert row 128001, large", true, [](CTableSheet& s) { return s.InsertRow(128001); },
         VR_TABLE_BAD_ROW_COUNT},
        {"insert column 0", false, [](CTableSheet& s) { return s.InsertColumn(0); }, VR_TABLE_BAD_COLUMN},
        {"insert column past end", false, [](CTableSheet& s) { return s.InsertColumn(6); }, VR_TABLE_BAD_COLUMN},
        {"delete row 0", false, [](CTableSheet& s) { return s.DeleteRow(0); }, VR_TABLE_BAD_ROW},
        {"delete row past end", false, [](CTableSheet& s) { return s.DeleteRow(6); }, VR_TABLE_BAD_ROW},
        {"delete column past end", false, [](CTableSheet& s) { return s.DeleteColumn(5); }, VR_TABLE_BAD_COLUMN},
        {"move row past end", false, [](CTableSheet& s) { return s.MoveRow(1, 6); }, VR_TABLE_BAD_ROW},
        {"move column 0", false, [](CTableSheet& s) { return s.MoveColumn(0, 2); }, VR_TABLE_BAD_COLUMN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh host and sheet for each case keep one request from influencing the next.
        TestSheetHost host;
        host.largeSheets = c.large;
        auto sheet = Numbered(host);
        EXPECT_EQ(c.request(*sheet), c.expected);
        EXPECT_EQ(sheet->GetRowCount(), 5);
        EXPECT_EQ(sheet->GetColumnCount(), 4);
        // The last row and its last column are where a wrongly shortened sheet would lose text
        // first.
        EXPECT_EQ(RowTexts(*sheet, 5), "51\t52\t53\t54");
    }
    TestSheetHost host;
    auto sheet = host.MakeSheet(2, 2);
    EXPECT_EQ(sheet->SetColumnCount(16000), VR_OK);
    // Place 16001 would be a plain append here, but the sheet is full. Columns report this as a
    // bad column, whereas rows in the same position report a bad row count.
    EXPECT_EQ(sheet->InsertColumn(16001), VR_TABLE_BAD_COLUMN);
    EXPECT_EQ(sheet->SetRowCount(32000), VR_OK);
    EXPECT_EQ(sheet->InsertRow(32001), VR_TABLE_BAD_ROW_COUNT);
    // The sheet asks the host for the limit at the time of the request, so the flag also raises
    // the limit of a sheet that already exists.
    host.largeSheets = true;
    EXPECT_EQ(sheet->SetRowCount(128000), VR_OK);
    EXPECT_EQ(sheet->InsertRow(128001), VR_TABLE_BAD_ROW_COUNT);
}

TEST(TableSheet, CountsToZeroLeaveNoCurrentCell) {
    TestSheetHost host;
    auto sheet = Numbered(host);
    sheet->m_currentRow = 3;
    ASSERT_EQ(sheet->SetColumnCount(0), VR_OK);
    // Taking one count to zero resets only that direction: the current column and the fixed
    // columns fall to 0 while the current row stays at 3.
    EXPECT_EQ(sheet->m_currentColumn, 0);
    EXPECT_EQ(sheet->m_currentRow, 3);
    EXPECT_EQ(sheet->m_fixedColumns, 0);
    ASSERT_EQ(sheet->SetRowCount(0), VR_OK);
    EXPECT_EQ(sheet->m_currentRow, 0);
    EXPECT_EQ(sheet->m_fixedRows, 0);
    // Growing again brings back empty cells, not the old ones.
    sheet->SetColumnCount(4);
    sheet->SetRowCount(5);
    EXPECT_EQ(RowTexts(*sheet, 2), "\t\t\t");
    // Growing from zero makes the first row and column current again; otherwise the sheet would
    // have cells but no current one.
    EXPECT_EQ(sheet->m_currentRow, 1);
    EXPECT_EQ(sheet->m_currentColumn, 1);
}

TEST(TableSheet, InsertingAndDeletingRowsMovesTheirCellsAndFormats) {
    TestSheetHost host;
    auto sheet = Numbered(host);
    // Row 3 gets a colour as a marker. It must be found at row 4 after the insertion and at row 3
    // again after the deletion, together with the text "31".
    CTableCellFormat::SetField(sheet->RowFormatHolder(3), &CTableCellFormat::m_backColor, 0xABu);
    sheet->m_currentRow = 4;
    sheet->m_topRow = 2;

    ASSERT_EQ(sheet->InsertRow(2), VR_OK);
    EXPECT_EQ(sheet->GetRowCount(), 6);
    EXPECT_EQ(ColumnTexts(*sheet, 1), "11\t\t21\t31\t41\t51");
    // An inserted row has no record until something is stored in it, so callers of GetRow have to
    // expect null for a valid row number.
    EXPECT_EQ(sheet->GetRow(2), nullptr);
    EXPECT_EQ(sheet->GetCellBackColor(4, 2), 0xABu);
    // Insertion leaves current row, top row and fixed rows as they were.
    EXPECT_EQ(sheet->m_currentRow, 4);
    EXPECT_EQ(sheet->m_topRow, 2);
    // With 6 rows, 7 is the place just after the end, and the insertion appends an empty row.
    ASSERT_EQ(sheet->InsertRow(7), VR_OK);
    EXPECT_EQ(ColumnTexts(*sheet, 1), "11\t\t21\t31\t41\t51\t");

    // Deleting a row after the current one leaves it; one before it moves it up.
    ASSERT_EQ(sheet->DeleteRow(7), VR_OK);
    // The empty row 2 goes, and the current row falls from 4 to 3, which keeps it on the row that
    // holds "31".
    ASSERT_EQ(sheet->DeleteRow(2), VR_OK);
    EXPECT_EQ(sheet->m_currentRow, 3);
    EXPECT_EQ(ColumnTexts(*sheet, 2), "12\t22\t32\t42\t52");
    EXPECT_EQ(sheet->GetCellBackColor(3, 2), 0xABu);

    // The current last row deleted: the new last row becomes current; a fixed row takes fixedRows down.
    sheet->m_currentRow = 5;
    sheet->m_topRow = 5;
    // A nonzero offset shows that it is dropped when the top row is deleted: the top row falls
    // back from 5 to 4, and the old shift of 7 belonged to a row that is gone.
    sheet->m_verticalOffset = 7;
    ASSERT_EQ(sheet->DeleteRow(5), VR_OK);
    EXPECT_EQ(sheet->m_currentRow, 4);
    EXPECT_EQ(sheet->m_topRow, 4);
    EXPECT_EQ(sheet->m_verticalOffset, 0);
    // Row 1 is the one fixed row, so fixedRows drops from 1 to 0 rather than making the next row
    // fixed.
    ASSERT_EQ(sheet->DeleteRow(1), VR_OK);
    EXPECT_EQ(sheet->m_fixedRows, 0);
    EXPECT_EQ(ColumnTexts(*sheet, 1), "21\t31\t41");
}

TEST(TableSheet, InsertingAndDeletingColumnsMovesTheirCellsAndFormats) {
    TestSheetHost host;
    auto sheet = Numbered(host);
    // One format sits on a column and one on a single cell, because both kinds have to move.
    // Inserting at 2 takes the alignment from column 3 to 4 and the colour from cell (2, 4) to (2,
    // 5).
    CTableCellFormat::SetField(sheet->ColumnFormatHolder(3), &CTableCellFormat::m_alignment, uint8_t{2});
    CTableCellFormat::SetField(sheet->CellFormatHolder(2, 4), &CTableCellFormat::m_foreColor, 0x44u);
    sheet->MakeRow(2)->SetSelected(2, true);
    sheet->m_currentColumn = 3;

    ASSERT_EQ(sheet->InsertColumn(2), VR_OK);
    EXPECT_EQ(RowTexts(*sheet, 2), "21\t\t22\t23\t24");
    // Unlike a row insertion, a column insertion before the current one carries it along, from 3
    // to 4, so the same cells stay current.
    EXPECT_EQ(sheet->m_currentColumn, 4);
    EXPECT_EQ(sheet->GetCellAlignment(3, 4), 2);
    EXPECT_EQ(sheet->GetCellForeColor(2, 5), 0x44u);
    // Selection bits belong to positions, not to the cells that move.
    EXPECT_TRUE(sheet->GetRow(2)->IsSelected(2));
    // The new empty column 2 has taken over the selected bit, and "22", now in column 3, is no
    // longer selected.
    EXPECT_FALSE(sheet->GetRow(2)->IsSelected(3));
    EXPECT_EQ(sheet->m_fixedColumns, 1);

    // Column 4 is the former column 3: its texts and its alignment of 2 disappear with it, and the
    // coloured cell slides from column 5 back to 4.
    ASSERT_EQ(sheet->DeleteColumn(4), VR_OK);
    EXPECT_EQ(RowTexts(*sheet, 3), "31\t\t32\t34");
    EXPECT_EQ(sheet->GetCellAlignment(3, 3), 1);  // the sheet's own
    EXPECT_EQ(sheet->GetCellForeColor(2, 4), 0x44u);
    // The current column itself was deleted, but another one followed it, so the number stays at 4
    // and now means that next column.
    EXPECT_EQ(sheet->m_currentColumn, 4);

    // The current last column deleted: column 1 becomes current.
    ASSERT_EQ(sheet->DeleteColumn(4), VR_OK);
    // Rows behave differently: when the current last row goes, the new last row becomes current,
    // not the first.
    EXPECT_EQ(sheet->m_currentColumn, 1);
    ASSERT_EQ(sheet->DeleteColumn(1), VR_OK);
    EXPECT_EQ(sheet->m_fixedColumns, 0);
    EXPECT_EQ(RowTexts(*sheet, 5), "\t52");
}

TEST(TableSheet, MovingRowsAndColumnsCarriesTheCurrentCell) {
    struct Case {
        const char* what;
        int32_t from, to, current, expectedCurrent;
        const char* firstColumn;  // column 1 after a row move
    };
    // The target is the position after the move. MoveRow(2, 4) puts "21" in row 4 and slides "31"
    // and "41" up by one, so a current row 3 becomes 2; moving up from 4 to 2 pushes the rows
    // between down, and 3 becomes 4.
    const Case rowCases[] = {
        {"current row moved down", 2, 4, 2, 4, "11\t31\t41\t21\t51"},
        {"current row between, down", 2, 4, 3, 2, "11\t31\t41\t21\t51"},
        {"current row between, up", 4, 2, 3, 4, "11\t41\t21\t31\t51"},
        {"current row outside", 4, 2, 5, 5, "11\t41\t21\t31\t51"},
        {"same place", 3, 3, 3, 3, "11\t21\t31\t41\t51"},
    };
    for (const Case& c : rowCases) {
        SCOPED_TRACE(c.what);
        TestSheetHost host;
        auto sheet = Numbered(host);
        sheet->m_currentRow = c.current;
        ASSERT_EQ(sheet->MoveRow(c.from, c.to), VR_OK);
        EXPECT_EQ(sheet->m_currentRow, c.expectedCurrent);
        EXPECT_EQ(ColumnTexts(*sheet, 1), c.firstColumn);
    }
    TestSheetHost host;
    auto sheet = Numbered(host);
    // The format belongs to the column and has to arrive at column 2 together with the text "34".
    CTableCellFormat::SetField(sheet->ColumnFormatHolder(4), &CTableCellFormat::m_alignment, uint8_t{3});
    sheet->m_currentColumn = 4;
    ASSERT_EQ(sheet->MoveColumn(4, 2), VR_OK);
    EXPECT_EQ(RowTexts(*sheet, 3), "31\t34\t32\t33");
    EXPECT_EQ(sheet->m_currentColumn, 2);
    EXPECT_EQ(sheet->GetCellAlignment(3, 2), 3);
}

TEST(TableSheet, RunsOfMergedTextFollowTheirColumns) {
    TestSheetHost host;
    auto sheet = host.MakeSheet(4, 6);
    // The current cell would end a run, so it is kept in row 4, away from the run in row 2.
    sheet->m_currentRow = 4;
    sheet->SetCellText(2, 2, "a long text");
    CTableCellFormat::SetField(sheet->CellFormatHolder(2, 2), &CTableCellFormat::m_mergeCells, uint8_t{1});
    sheet->SetCellText(2, 5, "stop");
    int32_t last = 0;
    // The result is the column where the run starts, and last receives the column where it ends.
    // Column 3 is empty and covered by the text in column 2, which runs on to column 4 because
    // column 5 has text of its own.
    EXPECT_EQ(sheet->GetTextSpan(2, 3, &last), 2);
    EXPECT_EQ(last, 4);
    EXPECT_EQ(sheet->GetTextSpan(2, 5, &last), 5);
    EXPECT_EQ(last, 5);

    // The empty column lands inside the run and widens it: "stop" moves to column 6, so the run
    // now ends at 5.
    ASSERT_EQ(sheet->InsertColumn(3), VR_OK);
    EXPECT_EQ(sheet->GetTextSpan(2, 4, &last), 2);
    EXPECT_EQ(last, 5);
    // The current cell ends a run.
    sheet->m_currentRow = 2;
    sheet->m_currentColumn = 4;
    // Column 4 is current, so the run from column 2 stops just before it, at 3.
    EXPECT_EQ(sheet->GetTextSpan(2, 3, &last), 2);
    EXPECT_EQ(last, 3);
    // Without mergeCells the cell stands alone.
    sheet->m_currentRow = 4;
    // This deletes the column that held both the text and the mergeCells flag, so column 3 is now
    // its own start and end.
    ASSERT_EQ(sheet->DeleteColumn(2), VR_OK);
    EXPECT_EQ(sheet->GetTextSpan(2, 3, &last), 3);
    EXPECT_EQ(last, 3);
}

TEST(TableSheet, DeletingTheCurrentRowMovesTheCurrentColumnToTheStartOfItsRun) {
    TestSheetHost host;
    auto sheet = host.MakeSheet(4, 5);
    sheet->SetCellText(3, 2, "run");
    CTableCellFormat::SetField(sheet->CellFormatHolder(3, 2), &CTableCellFormat::m_mergeCells, uint8_t{1});
    sheet->SetCellText(4, 2, "run");
    CTableCellFormat::SetField(sheet->CellFormatHolder(4, 2), &CTableCellFormat::m_mergeCells, uint8_t{1});
    sheet->m_currentRow = 4;
    // Column 4 lies under the text that starts in column 2. After the deletion row 3 becomes
    // current, and staying at 4 would leave the current cell on a covered part of that row's run.
    sheet->m_currentColumn = 4;
    // The last row: the run is looked for in the row above.
    ASSERT_EQ(sheet->DeleteRow(4), VR_OK);
    EXPECT_EQ(sheet->m_currentColumn, 2);
    EXPECT_EQ(sheet->m_currentRow, 3);
}

TEST(TableSheet, ServerRowOrderKeepsTheFixedRowsAndTheCurrentRow) {
    TestSheetHost host;
    auto sheet = Numbered(host);
    sheet->m_currentRow = 5;
    // Each entry is the old number of the row that comes next after the fixed rows. Here old row 5
    // goes to row 2 and old rows 2 to 4 follow, so the current row 5 becomes 2.
    auto order = Int32List({5, 2, 3, 4});
    // The length is passed in bytes, 16 for these four rows.
    ASSERT_EQ(sheet->ReorderRows(order.data(), static_cast<uint32_t>(order.size())), VR_OK);
    EXPECT_EQ(ColumnTexts(*sheet, 1), "11\t51\t21\t31\t41");
    EXPECT_EQ(sheet->m_currentRow, 2);
    EXPECT_EQ(sheet->m_rowsAtLastResort, 5);

    struct Case {
        const char* what;
        std::vector<uint8_t> list;
        VRESULT expected;
    };
    // With one fixed row out of five, a valid list names each of the rows 2 to 5 once. A list of
    // the wrong length is passed over with VR_OK, while a bad entry is an error; in both cases no
    // row may have moved, even if the bad entry comes last.
    const Case refused[] = {
        {"too short", Int32List({2, 3, 4}), VR_OK},
        {"a row twice", Int32List({2, 2, 3, 4}), VR_VALUE_OUT_OF_RANGE},
        {"a fixed row", Int32List({1, 2, 3, 4}), VR_VALUE_OUT_OF_RANGE},
        {"past the end", Int32List({2, 3, 4, 6}), VR_VALUE_OUT_OF_RANGE},
        {"negative", Int32List({2, 3, 4, -1}), VR_VALUE_OUT_OF_RANGE},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(sheet->ReorderRows(c.list.data(), static_cast<uint32_t>(c.list.size())), c.expected);
        EXPECT_EQ(ColumnTexts(*sheet, 1), "11\t51\t21\t31\t41");
        EXPECT_EQ(sheet->m_currentRow, 2);
    }
    // Standard mode does not reorder.
    host.thinClient = false;
    // The same list would change the rows again, to 11, 41, 51, 21, 31, so an unchanged column
    // proves that the mode stopped it.
    EXPECT_EQ(sheet->ReorderRows(order.data(), static_cast<uint32_t>(order.size())), VR_OK);
    EXPECT_EQ(ColumnTexts(*sheet, 1), "11\t51\t21\t31\t41");
}

TEST(TableSheet, LargeSheetCostsRecordsOnlyForTheCellsThatHoldSomething) {
    TestSheetHost host;
    host.largeSheets = true;
    // That makes two million cells, far too many to give each one a record.
    auto sheet = host.MakeSheet(100000, 20);
    ASSERT_EQ(sheet->GetRowCount(), 100000);
    ASSERT_EQ(sheet->SetCellText(50000, 7, "x"), VR_OK);
    ASSERT_EQ(CTableCellFormat::SetField(sheet->ColumnFormatHolder(3), &CTableCellFormat::m_backColor, 0xFFu), VR_OK);
    // Row 99999 has no record of its own, so the colour has to come from the column's format.
    EXPECT_EQ(sheet->GetCellBackColor(99999, 3), 0xFFu);
    int32_t rowsMade = 0;
    // Only row 50000, which was given a text, may have a record. The column's format and the
    // reading of a colour must not create any.
    for (int32_t r = 1; r <= sheet->GetRowCount(); ++r) rowsMade += sheet->GetRow(r) != nullptr ? 1 : 0;
    EXPECT_EQ(rowsMade, 1);
    EXPECT_EQ(sheet->GetRow(50000)->GetCellCount(), 1);
    // An emptied cell gives its record back.
    ASSERT_EQ(sheet->SetCellText(50000, 7, ""), VR_OK);
    // The row's record itself stays, now with no cells in it, so GetRow does not return null here.
    EXPECT_EQ(sheet->GetRow(50000)->GetCellCount(), 0);
    ASSERT_EQ(sheet->InsertRow(1), VR_OK);
    EXPECT_EQ(sheet->GetRowCount(), 100001);
}

TEST(TableSheet, ClearFreesCellsAndKeepsRowsAndColumns) {
    TestSheetHost host;
    auto sheet = Numbered(host);
    // The cell and its column get different colours, so that reading 0x22 after Clear shows the
    // cell's format gone and the column's kept.
    CTableCellFormat::SetField(sheet->CellFormatHolder(2, 2), &CTableCellFormat::m_backColor, 0x11u);
    CTableCellFormat::SetField(sheet->ColumnFormatHolder(2), &CTableCellFormat::m_backColor, 0x22u);
    sheet->m_currentRow = 4;
    sheet->Clear();
    EXPECT_EQ(RowTexts(*sheet, 2), "\t\t\t");
    EXPECT_EQ(sheet->GetCellBackColor(2, 2), 0x22u);
    EXPECT_EQ(sheet->GetRowCount(), 5);
    EXPECT_EQ(sheet->m_currentRow, 1);

    // In collection mode the rows fall to the fixed ones and the mode ends.
    sheet->m_collectionMode = 1;
    sheet->m_collectionCount = 9;
    sheet->Clear();
    // One row is fixed, so the count falls from 5 to 1; outside collection mode the same call kept
    // all five.
    EXPECT_EQ(sheet->GetRowCount(), 1);
    EXPECT_EQ(sheet->m_collectionMode, 0);
    EXPECT_EQ(sheet->m_collectionCount, 0);
}

TEST(TableSheet, SelectionBitsPastAShrunkColumnCountDoNotComeBack)
{
    TestSheetHost host;
    auto sheet = host.MakeSheet(4, 6);
    // Selects a cell in the last column, which the next step cuts off.
    ASSERT_EQ(sheet->SelectCell(3, 6, true, false), VR_OK);
    ASSERT_EQ(sheet->SetColumnCount(4), VR_OK);
    // Column 6 exists again. Selection is kept by position, so a bit left behind in row 3 would
    // now show an unrelated new cell as selected and be counted.
    ASSERT_EQ(sheet->SetColumnCount(6), VR_OK);
    EXPECT_FALSE(sheet->IsCellSelected(3, 6));
    EXPECT_EQ(sheet->GetSelectedCount(), 0);
}
