// The table control on a form: its record, the routing of its properties to the sheet, a column, a row
// or a cell, its own requests with their refusals, and the indexed properties.
#include <functional>

#include "TableControlSupport.h"
#include "general/protocol/Properties.h"
#include "general/protocol/Requests.h"

namespace TP = TableProperty;

// A record for two sheets must give two sheets of the same shape: 5 columns by 20 rows, one of
// each fixed. The first scrolled row and column are therefore 2, the first ones past the fixed
// part. Sheet numbers count from 1, and sheet 1 is the access sheet after loading.
TEST_F(TableControlTest, TheRecordMakesItsSheetsOfItsSize)
{
    TableRecordSpec spec;
    spec.sheets = 2;
    spec.gridColor = 0x00123456;
    // Set apart from the 30 expected at the end, so that a table which took the recorded expanded
    // height while not closed up would fail.
    spec.expandedHeight = 200;
    CTable* table = LoadTable(spec);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetDefinitionSize(), 141u);
    ASSERT_EQ(table->GetSheetCount(), 2);
    for (int32_t n = 1; n <= 2; ++n) {
        const CTableSheet& sheet = *table->GetSheet(n);
        EXPECT_EQ(sheet.GetColumnCount(), 5);
        EXPECT_EQ(sheet.GetRowCount(), 20);
        EXPECT_EQ(sheet.m_fixedRows, 1);
        EXPECT_EQ(sheet.m_fixedColumns, 1);
        EXPECT_EQ(sheet.m_topRow, 2);
        EXPECT_EQ(sheet.m_leftColumn, 2);
        EXPECT_EQ(sheet.m_gridColor, 0x00123456u);
    }
    EXPECT_EQ(table->GetAccessSheetNumber(), 1);
    EXPECT_EQ(table->GetTabActiveColor(), 0x000000FFu);
    EXPECT_EQ(table->GetTabInactiveColor(), 0x00FF0000u);
    // Not closed up, the table keeps its own height as the expanded height.
    EXPECT_EQ(table->GetExpandedHeight(), 30);
}

// A bad size does not stop the load. A bad sheet count leaves a table without sheets, while a bad
// row or column count leaves the sheet there with the size it had before the refused step.
TEST_F(TableControlTest, ARecordBeyondTheLimitsIsRefusedSheetBySheetAndTheTableGoesOn)
{
    struct Case {
        const char* what;
        TableRecordSpec spec;
        // What is left after the load. Columns are taken before rows: with 32001 rows the 5
        // columns are already in and only the rows stay at 2, but with 16001 columns the good row
        // count of 20 is not taken either and the sheet stays 2 by 2.
        int32_t sheets, columns, rows;
    };
    // In each record the first number is the columns, the second the rows and the last the sheets.
    const Case cases[] = {
        {"64 sheets", {5, 20, 1, 1, 64}, 0, 0, 0},
        {"no sheet", {5, 20, 1, 1, 0}, 0, 0, 0},
        {"negative rows", {5, -5, 1, 1, 1}, 1, 5, 2},
        {"16001 columns", {16001, 20, 1, 1, 1}, 1, 2, 2},
        {"32001 rows", {5, 32001, 1, 1, 1}, 1, 5, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTable* table = LoadTable(c.spec);
        ASSERT_NE(table, nullptr);
        ASSERT_EQ(table->GetSheetCount(), c.sheets);
        // Without a sheet, a property that acts on one must answer with a bad sheet. The loop then
        // goes on to the next case, because the size checks below need sheet 1.
        if (c.sheets == 0) {
            EXPECT_EQ(SetValue(*table, TP::Rows, IntegerSetting(3)), VR_BAD_SHEET);
            continue;
        }
        EXPECT_EQ(table->GetSheet(1)->GetColumnCount(), c.columns);
        EXPECT_EQ(table->GetSheet(1)->GetRowCount(), c.rows);
    }
}

// The same property lands on a different level by access mode: 0 is the whole sheet, 1 the current
// cell, 2 the current column and 3 the current row. The steps build on each other, since later
// reads rely on formats set by earlier ones.
TEST_F(TableControlTest, FormatPropertiesGoByAccessMode)
{
    CTable* table = LoadTable();
    CTableSheet& sheet = *table->GetSheet(1);
    // Column 3 and row 4 are what modes 1 to 3 act on. The getters below take the row first, then
    // the column.
    sheet.m_currentColumn = 3;
    sheet.m_currentRow = 4;
    // No mode has been set yet, so this also shows that a loaded table starts on the whole sheet.
    ASSERT_EQ(SetValue(*table, WindowProperty::BackColor, IntegerSetting(0x11)), 0u);
    EXPECT_EQ(sheet.GetSheetFormat()->m_backColor, 0x11u);
    ASSERT_EQ(SetValue(*table, TP::AccessMode, IntegerSetting(2)), 0u);
    ASSERT_EQ(SetValue(*table, WindowProperty::BackColor, IntegerSetting(0x22)), 0u);
    // Row 7 is not the current row, so 0x22 here can only come from column 3. Column 2 in the same
    // row has no colour of its own and still shows the sheet's 0x11.
    EXPECT_EQ(sheet.GetCellBackColor(7, 3), 0x22u);
    EXPECT_EQ(sheet.GetCellBackColor(7, 2), 0x11u);
    ASSERT_EQ(SetValue(*table, TP::AccessMode, IntegerSetting(3)), 0u);
    ASSERT_EQ(SetValue(*table, TP::Alignment, IntegerSetting(2)), 0u);
    // Row 4 but column 2, outside the current column: the alignment went to the row and not just
    // to the current cell.
    EXPECT_EQ(sheet.GetCellAlignment(4, 2), 2);
    ASSERT_EQ(SetValue(*table, TP::AccessMode, IntegerSetting(1)), 0u);
    ASSERT_EQ(SetValue(*table, TP::InputType, IntegerSetting(2)), 0u);
    EXPECT_EQ(sheet.GetCellInputType(4, 3), kInputTextBox);
    // 5 on a cell gives back the inherited type; on the sheet it means no input.
    ASSERT_EQ(SetValue(*table, TP::InputType, IntegerSetting(5)), 0u);
    // Nothing above the cell has set an input type so far, so the inherited type is none.
    EXPECT_EQ(sheet.GetCellInputType(4, 3), kInputNone);
    ASSERT_EQ(SetValue(*table, TP::AccessMode, IntegerSetting(0)), 0u);
    // Sets a real type first, so that the none read after the 5 is a change and not just the value
    // the sheet began with.
    ASSERT_EQ(SetValue(*table, TP::InputType, IntegerSetting(2)), 0u);
    ASSERT_EQ(SetValue(*table, TP::InputType, IntegerSetting(5)), 0u);
    EXPECT_EQ(sheet.GetSheetFormat()->m_inputType, kInputNone);
    // 3 is the last mode, so 4 is refused.
    EXPECT_EQ(SetValue(*table, TP::AccessMode, IntegerSetting(4)), VR_VALUE_OUT_OF_RANGE);
    // The column mode without a current column.
    ASSERT_EQ(SetValue(*table, TP::AccessMode, IntegerSetting(2)), 0u);
    // Column 0 means that there is no current column. The colour must then be refused and not fall
    // back to the sheet or to another column.
    sheet.m_currentColumn = 0;
    EXPECT_EQ(SetValue(*table, WindowProperty::BackColor, IntegerSetting(0x33)), VR_TABLE_BAD_COLUMN);
}

// Tabs split a text over neighbouring cells of one row. With row 3 and column 2 current, "a", "b"
// and "c" go to columns 2, 3 and 4, and column 5 stays empty. Reading the property gives back the
// current cell's part alone, not the joined text.
TEST_F(TableControlTest, TextFillsTheCurrentCellAndTheCellsToItsRight)
{
    CTable* table = LoadTable();
    CTableSheet& sheet = *table->GetSheet(1);
    sheet.m_currentRow = 3;
    sheet.m_currentColumn = 2;
    ASSERT_EQ(SetValue(*table, TP::Text, TextSetting("a\tb\tc")), 0u);
    EXPECT_STREQ(sheet.GetCellText(3, 2), "a");
    EXPECT_STREQ(sheet.GetCellText(3, 3), "b");
    EXPECT_STREQ(sheet.GetCellText(3, 4), "c");
    EXPECT_STREQ(sheet.GetCellText(3, 5), "");
    DskParam out{};
    // Dots ahead of the read, so that an answer left unwritten or without its closing zero cannot
    // pass for "a".
    char buffer[32] = "................";
    MakeParamText(&out, buffer, DSK_MODE_OUTPUT);
    ASSERT_EQ(table->GetProperty(TP::Text, &out), 0u);
    EXPECT_STREQ(out.body.cstring, "a");
}

// Every refused value must give its own error code and leave the table as it was. The codes matter
// as much as the refusal, since they tell a bad sheet, row, column, count, range and parameter
// type apart.
TEST_F(TableControlTest, TableValuesAreCheckedBeforeTheyAreTaken)
{
    struct Case {
        const char* what;
        uint32_t property;
        PropertyValue value;
        uint32_t expected;
    };
    // The numbers are judged against a table of two sheets, each of 5 columns by 20 rows, so
    // column 6 and row 21 are the first ones past the end.
    const Case cases[] = {
        {"64 sheets", TP::Sheets, IntegerSetting(64), VR_BAD_SHEET},
        {"no sheets", TP::Sheets, IntegerSetting(0), VR_BAD_SHEET},
        {"access sheet 3 of 2", TP::Sheet, IntegerSetting(3), VR_BAD_SHEET},
        {"top sheet 0", TP::TopSheet, IntegerSetting(0), VR_BAD_SHEET},
        {"top sheet hidden", TP::TopSheet, IntegerSetting(2), VR_TABLE_HIDDEN_SHEET},
        {"current column 6 of 5", TP::Column, IntegerSetting(6), VR_TABLE_BAD_COLUMN},
        {"current row 0", TP::Row, IntegerSetting(0), VR_TABLE_BAD_ROW},
        {"left column 0", TP::LeftColumn, IntegerSetting(0), VR_TABLE_BAD_COLUMN},
        {"top row 21", TP::TopRow, IntegerSetting(21), VR_TABLE_BAD_ROW},
        {"rows negative", TP::Rows, IntegerSetting(-1), VR_TABLE_BAD_ROW_COUNT},
        {"columns 16001", TP::Columns, IntegerSetting(16001), VR_TABLE_BAD_COLUMN_COUNT},
        {"alignment 10", TP::Alignment, IntegerSetting(10), VR_VALUE_OUT_OF_RANGE},
        {"margin 256", TP::MarginLeft, IntegerSetting(256), VR_VALUE_OUT_OF_RANGE},
        {"maxLength negative", TP::MaxLength, IntegerSetting(-1), VR_VALUE_OUT_OF_RANGE},
        {"input type 8", TP::InputType, IntegerSetting(8), VR_VALUE_OUT_OF_RANGE},
        {"combo list not a text", TP::ComboList, IntegerSetting(3), VR_WRONG_PARAM_TYPE},
        {"display sorting 4", TP::DisplaySorting, IntegerSetting(4), VR_VALUE_OUT_OF_RANGE},
        {"delete sheet 3", TP::DeleteSheet, IntegerSetting(3), VR_BAD_SHEET},
        {"move row past the end", TP::MoveRow, IntegerSetting(2), VR_WRONG_PARAM_TYPE},
        {"combo index 0", TP::ComboIndex, IntegerSetting(0), VR_TABLE_BAD_COMBO_INDEX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new table for each case, so that no case depends on what an earlier one did.
        TableRecordSpec spec;
        spec.sheets = 2;
        CTable* table = LoadTable(spec);
        // Hidden, so that top sheet 2 exists but cannot be shown. It gets the hidden sheet error,
        // while top sheet 0 gets the bad sheet error.
        table->GetSheet(2)->m_hidden = 1;
        EXPECT_EQ(SetValue(*table, c.property, c.value), c.expected);
        // A refusal must come before any change: sheet count, rows, columns and top sheet all keep
        // their loaded values.
        EXPECT_EQ(table->GetSheetCount(), 2);
        EXPECT_EQ(table->GetSheet(1)->GetRowCount(), 20);
        EXPECT_EQ(table->GetSheet(1)->GetColumnCount(), 5);
        EXPECT_EQ(table->GetTopSheetNumber(), 1);
    }
}

// The access and top sheets are kept as numbers, so each change of the sheet count has to keep
// them between 1 and the count.
TEST_F(TableControlTest, SheetsComeAndGoWithTheAccessAndTopSheetsInRange)
{
    CTable* table = LoadTable();
    ASSERT_EQ(SetValue(*table, TP::Sheets, IntegerSetting(3)), 0u);
    // New sheets are made from the access sheet.
    EXPECT_EQ(table->GetSheet(3)->m_fixedRows, 1);
    ASSERT_EQ(SetValue(*table, TP::Sheet, IntegerSetting(3)), 0u);
    ASSERT_EQ(SetValue(*table, TP::TopSheet, IntegerSetting(3)), 0u);
    // Both numbers stand at 3 when sheet 1 goes. Only two sheets are left, so both must come down
    // to 2.
    ASSERT_EQ(SetValue(*table, TP::DeleteSheet, IntegerSetting(1)), 0u);
    EXPECT_EQ(table->GetSheetCount(), 2);
    EXPECT_EQ(table->GetTopSheetNumber(), 2);
    EXPECT_EQ(table->GetAccessSheetNumber(), 2);
    // Shrinking by count needs the same care as deleting: 2 would now lie past the only sheet.
    ASSERT_EQ(SetValue(*table, TP::Sheets, IntegerSetting(1)), 0u);
    EXPECT_EQ(table->GetTopSheetNumber(), 1);
    EXPECT_EQ(table->GetAccessSheetNumber(), 1);
    // A table that has sheets keeps at least one, so the last cannot be deleted.
    EXPECT_EQ(SetValue(*table, TP::DeleteSheet, IntegerSetting(1)), VR_TABLE_LAST_SHEET);
}

// A request carries its sheet, row and column numbers in front of the value. They are checked in
// that order, and the first bad one decides the answer.
TEST_F(TableControlTest, TheTablesRequestsCheckSheetRowAndColumnInThatOrder)
{
    struct Case {
        const char* what;
        uint32_t request;
        uint32_t property;
        // Adds the value to the list once the numbers are in. The case picks a function that adds
        // an integer or one that adds nothing.
        std::function<void(RequestList&)> value;  // after the numbers
        std::vector<int32_t> numbers;
        uint32_t expected;
    };
    auto none = [](RequestList&) {};
    auto colour = [](RequestList& list) { list.AddInteger(0x44); };
    // Two cases have more than one bad number to pin the order: sheet 0 with row 30 and column 30
    // answers bad sheet, and row 21 with column 9 answers bad row. A missing value shows up only
    // when the numbers are good.
    const Case cases[] = {
        {"cell: sheet 2 of 1", ServerRequest::CellProperty, 2, colour, {2, 3, 3}, VR_BAD_SHEET},
        {"cell: sheet 0", ServerRequest::CellProperty, 2, colour, {0, 30, 30}, VR_BAD_SHEET},
        {"cell: row 21", ServerRequest::CellProperty, 2, colour, {1, 21, 9}, VR_TABLE_BAD_ROW},
        {"cell: column 6", ServerRequest::CellProperty, 2, colour, {1, 3, 6}, VR_TABLE_BAD_COLUMN},
        {"cell: no value", ServerRequest::CellProperty, 2, none, {1, 3, 3}, VR_WRONG_PARAM_TYPE},
        {"cell: empty list", ServerRequest::CellProperty, 2, none, {}, VR_WRONG_PARAM_TYPE},
        {"column: column 0", ServerRequest::ColumnPropertyAt, TP::ColumnWidth, colour, {1, 0}, VR_TABLE_BAD_COLUMN},
        {"row: row -1", ServerRequest::RowPropertyAt, TP::RowHeight, colour, {1, -1}, VR_TABLE_BAD_ROW},
        {"sheet: sheet 64", ServerRequest::SheetProperty, TP::GridLines, colour, {64}, VR_BAD_SHEET},
        {"delete column 6", ServerRequest::ColumnProperty, TP::DeleteColumn, none, {1, 6}, VR_TABLE_BAD_COLUMN},
        {"delete row 0", ServerRequest::RowProperty, TP::DeleteRow, none, {1, 0}, VR_TABLE_BAD_ROW},
        {"column property without value", ServerRequest::ColumnProperty, TP::ColumnWidth, none, {1, 2},
         VR_WRONG_PARAM_TYPE},
        {"method on sheet 2", ServerRequest::SheetMethod, 200, none, {2}, VR_BAD_SHEET},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTable* table = LoadTable();
        // Order matters here: the numbers must go in before the value, as the request reads them
        // from the front.
        RequestList list({});
        for (int32_t n : c.numbers)
            list.AddInteger(n);
        c.value(list);
        DskParam out;
        EXPECT_EQ(table->ProcessRequest(c.request, c.property, list.get(), &out), c.expected);
        EXPECT_EQ(table->GetSheet(1)->GetColumnCount(), 5);
        EXPECT_EQ(table->GetSheet(1)->GetRowCount(), 20);
        // Cell (3, 3) has no format of its own after loading. The case without a value names just
        // this cell, so a request that made the format before it checked the value would be caught
        // here.
        EXPECT_EQ(table->GetSheet(1)->GetCellFormat(3, 3), nullptr);
    }
}

// One accepted request for each level. They run on the same table, and the deletions at the end
// depend on the text and size the earlier steps left.
TEST_F(TableControlTest, TheTablesRequestsActOnTheirLevel)
{
    CTable* table = LoadTable();
    CTableSheet& sheet = *table->GetSheet(1);
    DskParam out;
    // Sheet 1, row 3, column 4, then the value. Column and row requests carry only the sheet and
    // their own number.
    RequestList cell({1, 3, 4});
    cell.AddInteger(0x44);
    ASSERT_EQ(table->ProcessRequest(ServerRequest::CellProperty, WindowProperty::BackColor, cell.get(), &out), 0u);
    EXPECT_EQ(sheet.GetCellBackColor(3, 4), 0x44u);
    RequestList column({1, 2});
    column.AddInteger(77);
    ASSERT_EQ(table->ProcessRequest(ServerRequest::ColumnPropertyAt, TP::ColumnWidth, column.get(), &out), 0u);
    EXPECT_EQ(sheet.GetColumn(2).m_width, 77);
    // The width is also marked as set, which tells it apart from a default width.
    EXPECT_EQ(sheet.GetColumn(2).m_widthSet, 1);
    RequestList row({1, 5});
    row.AddBoolean(false);
    ASSERT_EQ(table->ProcessRequest(ServerRequest::RowPropertyAt, TP::RowVisible, row.get(), &out), 0u);
    // The property says visible and the row stores hidden, so false is stored as 1.
    EXPECT_EQ(sheet.GetRow(5)->m_hidden, 1);
    RequestList whole({1});
    whole.AddBoolean(false);
    ASSERT_EQ(table->ProcessRequest(ServerRequest::SheetProperty, TP::GridLines, whole.get(), &out), 0u);
    EXPECT_EQ(sheet.m_gridLines, 0);
    RequestList text({1, 4, 2});
    text.AddText("x\ty");
    ASSERT_EQ(table->ProcessRequest(ServerRequest::CellProperty, TP::Text, text.get(), &out), 0u);
    // The tab splits the text in a request too: "x" goes to column 2 and "y" to column 3 of row 4.
    EXPECT_STREQ(sheet.GetCellText(4, 3), "y");
    // A deletion needs no value after its numbers. With column 2 gone the later columns move one
    // to the left, so the "y" from column 3 is now found in column 2.
    RequestList deleteColumn({1, 2});
    ASSERT_EQ(table->ProcessRequest(ServerRequest::ColumnProperty, TP::DeleteColumn, deleteColumn.get(), &out), 0u);
    EXPECT_EQ(sheet.GetColumnCount(), 4);
    EXPECT_STREQ(sheet.GetCellText(4, 2), "y");
    RequestList deleteRow({1, 4});
    ASSERT_EQ(table->ProcessRequest(ServerRequest::RowProperty, TP::DeleteRow, deleteRow.get(), &out), 0u);
    EXPECT_EQ(sheet.GetRowCount(), 19);
}

// For the sort columns the index is the number of the key and the value is the column to sort by.
// A column can serve only one key at a time.
TEST_F(TableControlTest, SortKeysAndIndexedReads)
{
    CTable* table = LoadTable();
    CTableSheet& sheet = *table->GetSheet(1);
    DskParam index;
    DskParam value;
    MakeParamInteger(&index, 2);
    MakeParamInteger(&value, 4);
    ASSERT_EQ(table->SetIndexedProperty(TP::SortColumn, &index, &value), 0u);
    // Column 4 moves from key 2 to key 3. Keys count from 1 but their array from 0, so key 2 is
    // element 1, which must be cleared, and key 3 is element 2.
    MakeParamInteger(&index, 3);
    ASSERT_EQ(table->SetIndexedProperty(TP::SortColumn, &index, &value), 0u);
    EXPECT_EQ(sheet.m_sortColumns[1], 0);
    EXPECT_EQ(sheet.m_sortColumns[2], 4);
    // Key 0 only removes the column from every key.
    MakeParamInteger(&index, 0);
    ASSERT_EQ(table->SetIndexedProperty(TP::SortColumn, &index, &value), 0u);
    EXPECT_EQ(sheet.m_sortColumns[2], 0);
    // Column 4 is valid here, so only the key number can be the reason for the refusal. The next
    // check turns it round, with good key 1 and column 6 of 5.
    MakeParamInteger(&index, 7);
    EXPECT_EQ(table->SetIndexedProperty(TP::SortColumn, &index, &value), VR_TABLE_BAD_SORT_KEY);
    MakeParamInteger(&index, 1);
    MakeParamInteger(&value, 6);
    EXPECT_EQ(table->SetIndexedProperty(TP::SortColumn, &index, &value), VR_TABLE_BAD_COLUMN);

    struct Read {
        uint32_t property;
        int32_t index;
        uint32_t expected;
        int32_t answer;
    };
    // Index 0 and an index past the end have different errors for a column width: 0 is out of
    // range as an index, 6 is a bad column. The 50 is the width of a column that was not given
    // one.
    const Read reads[] = {
        {TP::ColumnWidth, 2, 0, 50},
        {TP::ColumnWidth, 0, VR_INDEX_OUT_OF_RANGE, 0},
        {TP::ColumnWidth, 6, VR_TABLE_BAD_COLUMN, 0},
        {TP::RowHeight, 21, VR_TABLE_BAD_ROW, 0},
        {TP::SheetVisible, 2, VR_BAD_SHEET, 0},
    };
    for (const Read& r : reads) {
        SCOPED_TRACE(r.property);
        DskParam out;
        MakeParamInteger(&out, 0, DSK_MODE_OUTPUT);
        MakeParamInteger(&index, static_cast<uint32_t>(r.index));
        EXPECT_EQ(table->GetIndexedProperty(r.property, &index, &out), r.expected);
        // A refused read promises no value, so the answer is compared only after success.
        if (r.expected == 0) {
            EXPECT_EQ(static_cast<int32_t>(out.body.integer), r.answer);
        }
    }
}

// When scrolling by pixels, the position is an offset into the first scrolled row or column. It
// runs from 0 to one less than that row's height or column's width, as a full height would already
// be the next row.
TEST_F(TableControlTest, PixelScrollPositionsStayInsideTheFirstRowAndColumn)
{
    CTable* table = LoadTable();
    // 3 turns on both bits, 1 for the columns and 2 for the rows.
    ASSERT_EQ(SetValue(*table, TP::ScrollMode, IntegerSetting(3)), 0u);
    DskParam index;
    DskParam out;
    MakeParamInteger(&index, 2);
    MakeParamInteger(&out, 0, DSK_MODE_OUTPUT);
    // Row 2 is the first one past the fixed row. Its height is read from the table, so the limits
    // below hold whatever that height is.
    ASSERT_EQ(table->GetIndexedProperty(TP::RowHeight, &index, &out), 0u);
    const int32_t height = static_cast<int32_t>(out.body.integer);
    EXPECT_EQ(SetValue(*table, WindowProperty::ScrollVertPos, IntegerSetting(height)), VR_VALUE_OUT_OF_RANGE);
    EXPECT_EQ(SetValue(*table, WindowProperty::ScrollVertPos, IntegerSetting(height - 1)), 0u);
    EXPECT_EQ(ReadInteger(*table, WindowProperty::ScrollVertPos), height - 1);
    // The first scrolled column is 50 wide, so 49 would be the last offset inside it.
    EXPECT_EQ(SetValue(*table, WindowProperty::ScrollHorzPos, IntegerSetting(50)), VR_VALUE_OUT_OF_RANGE);
    // Clearing a mode's bit puts its offset back.
    ASSERT_EQ(SetValue(*table, TP::ScrollMode, IntegerSetting(1)), 0u);
    // Mode 1 drops only the row bit, so the vertical offset goes from height - 1 back to 0.
    EXPECT_EQ(ReadInteger(*table, WindowProperty::ScrollVertPos), 0);
}

TEST_F(TableControlTest, SheetMethodsThroughTheTableAndThroughTheSheetRequest)
{
    CTable* table = LoadTable();
    CTableSheet& sheet = *table->GetSheet(1);
    DskParam text;
    MakeParamText(&text, const_cast<char*>("a\tb"));
    DskParam out;
    MakeParamInteger(&out, 0, DSK_MODE_OUTPUT);
    // Method 200 adds a row at the end and answers with its number: 21 after 20 rows. The tab
    // splits the text over columns 1 and 2.
    ASSERT_EQ(table->CallMethod(200, &text, &out), 0u);
    EXPECT_EQ(out.body.integer, 21u);
    EXPECT_STREQ(sheet.GetCellText(21, 2), "b");

    RequestList at({});
    at.AddText("first").AddInteger(2);
    // Method 201 takes a text and a row number, puts the new row there and answers with that
    // number. The sheet grows from 21 to 22 rows.
    ASSERT_EQ(table->CallMethod(201, at.get(), &out), 0u);
    EXPECT_EQ(out.body.integer, 2u);
    EXPECT_STREQ(sheet.GetCellText(2, 1), "first");
    EXPECT_EQ(sheet.GetRowCount(), 22);
    // An integer stands where the text belongs, so the call is refused for its type although the
    // row number is good.
    RequestList notText({3, 2});
    EXPECT_EQ(table->CallMethod(201, notText.get(), &out), VR_WRONG_PARAM_TYPE);
    DskParam past;
    // Given a single integer, the method takes it as the row. 24 lies beyond the 22 rows, and the
    // count checked afterwards shows that neither refused call added one.
    MakeParamInteger(&past, 24);
    EXPECT_EQ(table->CallMethod(201, &past, &out), VR_TABLE_BAD_ROW);
    EXPECT_EQ(sheet.GetRowCount(), 22);

    // Request 68: the sheet first, then the method's own argument.
    sheet.SelectCell(5, 3, true, false);
    RequestList next({1, 4, 2});
    // This method answers with a boolean, so the output parameter is made anew with that type.
    MakeParamBoolean(&out, false, DSK_MODE_OUTPUT);
    ASSERT_EQ(table->ProcessRequest(ServerRequest::SheetMethod, 220, next.get(), &out), 0u);
    EXPECT_EQ(out.body.boolean, 1);
    // Row 23 of 22. Sheet 1 is good, so the error comes from the method's own arguments.
    RequestList badRow({1, 23, 2});
    EXPECT_EQ(table->ProcessRequest(ServerRequest::SheetMethod, 216, badRow.get(), &out), VR_TABLE_BAD_ROW);
    // When the method has no arguments of its own, a plain integer with the sheet number does in
    // place of a list.
    DskParam sheetOnly;
    MakeParamInteger(&sheetOnly, 1);
    ASSERT_EQ(table->ProcessRequest(ServerRequest::SheetMethod, 203, &sheetOnly, &out), 0u);
    // Method 203 empties the cells but keeps the rows: "first" is gone and the count stays at 22.
    EXPECT_STREQ(sheet.GetCellText(2, 1), "");
    EXPECT_EQ(sheet.GetRowCount(), 22);
    MakeParamInteger(&sheetOnly, 2);
    EXPECT_EQ(table->ProcessRequest(ServerRequest::SheetMethod, 203, &sheetOnly, &out), VR_BAD_SHEET);
}

// Each case puts the current cell somewhere, sends one key and checks the answer and the new
// place. Fixed and disabled cells are passed over, so the cells that can be reached are in rows 2
// to 20 and columns 2, 3 and 5.
TEST_F(TableControlTest, NavigationKeysMoveTheCurrentCellAndScrollItIntoView)
{
    struct Case {
        const char* what;
        uint64_t key;
        bool tab, shift, ctrl;
        int32_t fromRow, fromColumn;
        // 1 means that the current cell moved, 2 that it stayed at the edge, and 3 that Tab ran
        // off the last cell with nowhere left to go.
        int answer;
        int32_t row, column;
    };
    // A table of 5 columns by 20 rows, one fixed row and column, column 4 disabled.
    const Case cases[] = {
        {"down", 40, false, false, false, 2, 2, 1, 3, 2},
        {"up at the first data row", 38, false, false, false, 2, 2, 2, 2, 2},
        {"right over the disabled column", 39, false, false, false, 2, 3, 1, 2, 5},
        {"right at the last column", 39, false, false, false, 2, 5, 2, 2, 5},
        {"tab at the last column goes on in the next row", 9, true, false, false, 2, 5, 1, 3, 2},
        {"shift tab at the first column goes back a row", 9, true, true, false, 3, 2, 1, 2, 5},
        {"tab off the last cell", 9, true, false, false, 20, 5, 3, 20, 5},
        {"left from the fixed column's neighbour", 37, false, false, false, 5, 2, 2, 5, 2},
        {"end", 35, false, false, false, 4, 3, 1, 20, 3},
        {"ctrl end", 35, false, false, true, 4, 3, 1, 20, 5},
        {"home", 36, false, false, false, 9, 3, 1, 2, 3},
        {"ctrl home", 36, false, false, true, 9, 3, 1, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTable* table = LoadTable();
        CTableSheet& sheet = *table->GetSheet(1);
        // Disables column 4 through its column format, so that Right from column 3 has to land on
        // 5.
        CTableCellFormat::SetField(sheet.ColumnFormatHolder(4), &CTableCellFormat::m_enabled, uint8_t{0});
        // The start is written straight into the fields, so nothing is scrolled before the key
        // does its work.
        sheet.m_currentRow = c.fromRow;
        sheet.m_currentColumn = c.fromColumn;
        EXPECT_EQ(table->OnNavigationKey(sheet, c.key, c.tab, c.shift, c.ctrl), c.answer);
        EXPECT_EQ(sheet.m_currentRow, c.row);
        EXPECT_EQ(sheet.m_currentColumn, c.column);
        // The current cell is shown: at or after the first scrolled row.
        EXPECT_LE(sheet.m_topRow, sheet.m_currentRow);
    }
}

TEST_F(TableControlTest, PageDownMovesAPageAndBringsItsRowToTheTop)
{
    CTable* table = LoadTable();
    CTableSheet& sheet = *table->GetSheet(1);
    sheet.m_currentRow = 2;
    // The test table is low and may not hold one full row, so a page counts as at least one row.
    const int32_t page = std::max(sheet.GetRowsPerPage(), 1);
    ASSERT_EQ(table->OnNavigationKey(sheet, 34, false, false, false), 1);
    EXPECT_EQ(sheet.m_currentRow, 2 + page);
    EXPECT_EQ(sheet.m_topRow, 2 + page);
    // The key is pressed inside the condition, so the body stays empty. The loop ends when row 20
    // is reached or when a press no longer moves.
    while (table->OnNavigationKey(sheet, 34, false, false, false) == 1 && sheet.m_currentRow < 20) {
    }
    EXPECT_EQ(sheet.m_currentRow, 20);
    // On the last row a further page down moves nothing and answers 2, like an arrow key at the
    // edge.
    EXPECT_EQ(table->OnNavigationKey(sheet, 34, false, false, false), 2);
}

TEST_F(TableControlTest, TabMovesBetweenCellsOnlyAsTheTablesTabKey)
{
    CTable* table = LoadTable();
    CTableSheet& sheet = *table->GetSheet(1);
    sheet.SetCurrentCell(3, 2, false);
    uint64_t key = 9;
    // Without a tab key of its own, Tab belongs to the form.
    EXPECT_TRUE(table->WantsTabKey(9));
    table->OnKeyDown(&key);
    EXPECT_EQ(sheet.m_currentColumn, 2);
    ASSERT_EQ(SetValue(*table, TP::TabKey, IntegerSetting(9)), 0u);
    // With 9 as its own tab key the table uses Tab between cells, so the answer turns from true to
    // false.
    EXPECT_FALSE(table->WantsTabKey(9));
    // The handler gets a pointer to the key and may change it, so the key is set again before the
    // second press.
    key = 9;
    table->OnKeyDown(&key);
    EXPECT_EQ(sheet.m_currentColumn, 3);
    EXPECT_TRUE(table->TabToNextCell());
    EXPECT_EQ(sheet.m_currentColumn, 4);
    // Entering by Tab with the initial position at the end.
    ASSERT_EQ(SetValue(*table, TP::TabInitialPosition, IntegerSetting(2)), 0u);
    table->OnTabFocus(1);
    EXPECT_EQ(sheet.m_currentRow, 20);
    EXPECT_EQ(sheet.m_currentColumn, 5);
    // Row 20, column 5 is the last cell, so there is no next one and the answer is false. From
    // column 3 the same call moved to 4 and answered true.
    EXPECT_FALSE(table->TabToNextCell());
}
