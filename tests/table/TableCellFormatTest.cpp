// Cell formats: records made only for values other than the inherit value, and every look-up through
// cell, column, row and sheet with the exceptions of the fixed cells.
#include <gtest/gtest.h>

#include <functional>

#include "TestSheetHost.h"

namespace {

using Set = std::function<void(CTableSheet&)>;

// Returns the setting as a function to run later, so that a case table can list settings before
// any sheet exists. T is deduced from the field and from the value, and both must give the same
// type: hence 0x11u for a colour and uint8_t{3} for a margin.
template <typename T>
Set Cell(int32_t r, int32_t c, T CTableCellFormat::*field, T value) {
    // The captures are copies, since the lambda runs after Cell has returned. ASSERT_EQ leaves
    // only the lambda, which has to return void for it.
    return [=](CTableSheet& s) { ASSERT_EQ(CTableCellFormat::SetField(s.CellFormatHolder(r, c), field, value), VR_OK); };
}
template <typename T>
Set Column(int32_t c, T CTableCellFormat::*field, T value) {
    return [=](CTableSheet& s) { ASSERT_EQ(CTableCellFormat::SetField(s.ColumnFormatHolder(c), field, value), VR_OK); };
}
template <typename T>
Set Row(int32_t r, T CTableCellFormat::*field, T value) {
    return [=](CTableSheet& s) { ASSERT_EQ(CTableCellFormat::SetField(s.RowFormatHolder(r), field, value), VR_OK); };
}
// Takes no position: the sheet level is the last one asked, after cell, column and row.
template <typename T>
Set Sheet(T CTableCellFormat::*field, T value) {
    return [=](CTableSheet& s) { ASSERT_EQ(CTableCellFormat::SetField(s.SheetFormatHolder(), field, value), VR_OK); };
}

// The colour expected for a fixed cell when neither the cell itself nor a column colour that
// applies to it gives one.
constexpr uint32_t kFixed = 0x8000000Fu;
const auto kBack = &CTableCellFormat::m_backColor;
const auto kInput = &CTableCellFormat::m_inputType;

} // namespace

// The look-up asks cell, column, row, then sheet, and the first colour set wins: with 0x11 on
// column 2 and 0x22 on row 3, cell (3, 2) shows 0x11. Row 1 and column 1 are fixed here. A fixed
// cell takes its own colour first; the header row skips the column's colour, the fixed column
// skips the row's but takes its column's, and neither takes the sheet's.
TEST(TableCellFormat, BackColourLooksThroughTheLevelsWithTheFixedCellExceptions) {
    struct Case {
        const char* what;
        std::vector<Set> setup;
        int32_t row, column;
        uint32_t expected;
    };
    const Case cases[] = {
        {"column colour below the header", {Column(2, kBack, 0x11u)}, 3, 2, 0x11u},
        {"column colour skipped in the header row", {Column(2, kBack, 0x11u)}, 1, 2, kFixed},
        {"row colour skipped in the fixed column", {Row(3, kBack, 0x22u)}, 3, 1, kFixed},
        {"row colour in a non-fixed cell", {Row(3, kBack, 0x22u)}, 3, 2, 0x22u},
        {"column before row", {Column(2, kBack, 0x11u), Row(3, kBack, 0x22u)}, 3, 2, 0x11u},
        {"cell before column", {Column(2, kBack, 0x11u), Cell(3, 2, kBack, 0x33u)}, 3, 2, 0x33u},
        {"cell colour in a fixed cell", {Cell(1, 2, kBack, 0x33u)}, 1, 2, 0x33u},
        {"fixed column takes its column's colour", {Column(1, kBack, 0x44u)}, 3, 1, 0x44u},
        {"sheet colour for a plain cell", {Sheet(kBack, 0x55u)}, 3, 3, 0x55u},
        {"sheet colour never for a fixed cell", {Sheet(kBack, 0x55u)}, 1, 3, kFixed},
        {"inherit at the sheet stays inherit", {Sheet(kBack, kCellColorInherit)}, 3, 3, kCellColorInherit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new host and sheet for each case keep settings from leaking into the next. The host is
        // declared first, so it is destroyed after the sheet made from it.
        TestSheetHost host;
        auto sheet = host.MakeSheet(4, 4);
        for (const Set& set : c.setup) set(*sheet);
        EXPECT_EQ(sheet->GetCellBackColor(c.row, c.column), c.expected);
    }
}

// Being fixed outweighs every level: cell (1, 2) has a text box of its own and still answers
// kInputNone. Other cells take the first level that is not kInputInherit, and kInputText when even
// the sheet inherits.
TEST(TableCellFormat, InputTypeOfFixedCellsIsNoInputAndReadsAsText) {
    struct Case {
        const char* what;
        std::vector<Set> setup;
        int32_t row, column;
        // The two answers differ only where expected is kInputNone, which the server is told as
        // kInputText.
        uint8_t expected, server;
    };
    const Case cases[] = {
        {"a fixed cell's own text box", {Cell(1, 2, kInput, kInputTextBox)}, 1, 2, kInputNone, kInputText},
        {"the new sheet's no input", {}, 3, 3, kInputNone, kInputText},
        {"column over the sheet", {Column(3, kInput, kInputTextBox)}, 3, 3, kInputTextBox, kInputTextBox},
        {"cell over the column",
         {Column(3, kInput, kInputTextBox), Cell(3, 3, kInput, kInputSignedNumber)},
         3,
         3,
         kInputSignedNumber,
         kInputSignedNumber},
        {"the inherit marker passes on", {Cell(3, 3, kInput, kInputInherit), Row(3, kInput, kInputCheckBox)}, 3, 3,
         kInputCheckBox, kInputCheckBox},
        {"text when no level says", {Sheet(kInput, kInputInherit)}, 3, 3, kInputText, kInputText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestSheetHost host;
        auto sheet = host.MakeSheet(4, 4);
        for (const Set& set : c.setup) set(*sheet);
        EXPECT_EQ(sheet->GetCellInputType(c.row, c.column), c.expected);
        EXPECT_EQ(sheet->GetCellInputTypeForServer(c.row, c.column), c.server);
    }
}

// Reads the defaults on an untouched sheet first, then sets fields at different levels and reads
// them back from cells that do and do not have a closer setting.
TEST(TableCellFormat, TheOtherLookUpsTakeTheFirstSetLevelOrTheirDefault) {
    TestSheetHost host;
    auto sheet = host.MakeSheet(4, 4);
    // Defaults.
    EXPECT_EQ(sheet->GetCellForeColor(3, 3), host.foreColor);
    EXPECT_TRUE(sheet->GetCellGridBottom(3, 3));
    EXPECT_TRUE(sheet->GetCellGridRight(3, 3));
    EXPECT_FALSE(sheet->GetCellWordWrap(3, 3));
    EXPECT_FALSE(sheet->GetCellPartialTextIndication(3, 3));
    EXPECT_EQ(sheet->GetCellMargin(3, 3, &CTableCellFormat::m_marginLeft), 0);
    EXPECT_EQ(sheet->GetCellMaxLength(3, 3), 0);
    EXPECT_EQ(sheet->GetCellComboList(3, 3), nullptr);
    EXPECT_TRUE(sheet->GetCellEnabled(3, 3));

    Sheet(&CTableCellFormat::m_foreColor, 0x66u)(*sheet);
    Sheet(&CTableCellFormat::m_marginLeft, uint8_t{3})(*sheet);
    Row(3, &CTableCellFormat::m_wordWrap, uint8_t{1})(*sheet);
    Column(3, &CTableCellFormat::m_gridBottom, uint8_t{0})(*sheet);
    Column(3, &CTableCellFormat::m_maxLength, int16_t{8})(*sheet);
    Cell(3, 3, &CTableCellFormat::m_maxLength, int16_t{4})(*sheet);
    // A margin of 0 is a real setting, not a missing one: cell (3, 3) answers 0 although the sheet
    // says 3.
    Cell(3, 3, &CTableCellFormat::m_marginLeft, uint8_t{0})(*sheet);
    ASSERT_EQ(CTableCellFormat::SetComboList(sheet->RowFormatHolder(3), "a\tb"), VR_OK);
    EXPECT_EQ(sheet->GetCellForeColor(3, 3), 0x66u);
    EXPECT_EQ(sheet->GetCellMargin(3, 3, &CTableCellFormat::m_marginLeft), 0);
    // Row 3 has a format by now, for its word wrap, but its margin is not set there. The look-up
    // goes by the field and not by the record, so it passes on to the sheet's 3.
    EXPECT_EQ(sheet->GetCellMargin(3, 2, &CTableCellFormat::m_marginLeft), 3);
    EXPECT_TRUE(sheet->GetCellWordWrap(3, 2));
    EXPECT_FALSE(sheet->GetCellGridBottom(2, 3));
    // The cell's 4 comes before the column's 8; cell (2, 3) has no length of its own and gets the
    // 8.
    EXPECT_EQ(sheet->GetCellMaxLength(3, 3), 4);
    EXPECT_EQ(sheet->GetCellMaxLength(2, 3), 8);
    EXPECT_STREQ(sheet->GetCellComboList(3, 2), "a\tb");

    // One level that says disabled disables the cell, whatever the others say.
    Column(2, &CTableCellFormat::m_enabled, uint8_t{0})(*sheet);
    // For this field 1 counts as nothing set, so the cell's 1 cannot lift the column's 0.
    Cell(3, 2, &CTableCellFormat::m_enabled, uint8_t{1})(*sheet);
    EXPECT_FALSE(sheet->GetCellEnabled(3, 2));
    EXPECT_TRUE(sheet->GetCellEnabled(3, 3));

    // A fixed cell has no cell control.
    Column(2, &CTableCellFormat::m_cellControl, 77u)(*sheet);
    EXPECT_EQ(sheet->GetCellControl(3, 2), 77u);
    EXPECT_EQ(sheet->GetCellControl(1, 2), 0u);
    // Takes the control's id and not a cell: the 77 was set on column 2, and cell (3, 2) no longer
    // finds it there.
    sheet->ForgetCellControl(77u);
    EXPECT_EQ(sheet->GetCellControl(3, 2), 0u);
}

TEST(TableCellFormat, ARecordIsMadeOnlyForAValueOtherThanTheInheritValue) {
    TestSheetHost host;
    auto sheet = host.MakeSheet(4, 4);
    // The holder is the address of the cell's format pointer, so *holder shows whether a setter
    // has made a record.
    CTableCellFormat** holder = sheet->CellFormatHolder(3, 3);
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(CTableCellFormat::SetField(holder, &CTableCellFormat::m_wordWrap, kTriStateInherit), VR_OK);
    EXPECT_EQ(*holder, nullptr);
    EXPECT_EQ(CTableCellFormat::SetComboList(holder, ""), VR_OK);
    EXPECT_EQ(CTableCellFormat::SetField(holder, &CTableCellFormat::m_enabled, uint8_t{1}), VR_OK);
    // This item object also counts as nothing set, as the null pointer below shows.
    EXPECT_EQ(CTableCellFormat::SetItemObject(holder, {0x0000000100000000ull, 5, 1}), VR_OK);
    EXPECT_EQ(*holder, nullptr);
    // Asking for a holder is no lasting change: with no record made, compacting leaves row 3
    // without cells.
    sheet->CompactCell(3, 3);
    EXPECT_EQ(sheet->GetRow(3)->GetCellCount(), 0);

    // The cell that the first holder belonged to is gone from the row, so a new holder is needed.
    holder = sheet->CellFormatHolder(3, 3);
    // 0 means no wrapping, which differs from kTriStateInherit. It makes a record even though the
    // cell reads false with or without it.
    EXPECT_EQ(CTableCellFormat::SetField(holder, &CTableCellFormat::m_wordWrap, uint8_t{0}), VR_OK);
    ASSERT_NE(*holder, nullptr);
    EXPECT_FALSE(sheet->GetCellWordWrap(3, 3));
    // Once made, the record stays when its fields go back to inherit.
    EXPECT_EQ(CTableCellFormat::SetField(holder, &CTableCellFormat::m_wordWrap, kTriStateInherit), VR_OK);
    EXPECT_NE(sheet->GetCellFormat(3, 3), nullptr);
    EXPECT_EQ(CTableCellFormat::SetComboList(holder, "x"), VR_OK);
    // An empty text takes the list away again, and the look-up then finds none at the other levels
    // either.
    EXPECT_EQ(CTableCellFormat::SetComboList(holder, ""), VR_OK);
    EXPECT_EQ(sheet->GetCellComboList(3, 3), nullptr);
}

TEST(TableCellFormat, CurrentBackColourFallsBackToTheControlsWhereTheSheetsOwnApplies) {
    TestSheetHost host;
    auto sheet = host.MakeSheet(4, 4);
    // GetCurrentBackColor takes no position; it answers for the cell named by these two fields.
    sheet->m_currentRow = 3;
    sheet->m_currentColumn = 3;
    // The new sheet's own colour is the control's colour.
    EXPECT_EQ(sheet->GetCurrentBackColor(), host.backColor);
    Sheet(kBack, 0x77u)(*sheet);
    EXPECT_EQ(sheet->GetCurrentBackColor(), 0x77u);
    // With a skin the sheet's 0x77 gives way to the control's colour. The skin stays on for the
    // rest of the test, where the cell's own 0x88 still wins over it.
    host.skin = true;
    EXPECT_EQ(sheet->GetCurrentBackColor(), host.backColor);
    Cell(3, 3, kBack, 0x88u)(*sheet);
    EXPECT_EQ(sheet->GetCurrentBackColor(), 0x88u);
    // With both levels back to inherit no colour is left to find, so the control's is the answer
    // instead of the inherit marker.
    Sheet(kBack, kCellColorInherit)(*sheet);
    Cell(3, 3, kBack, kCellColorInherit)(*sheet);
    EXPECT_EQ(sheet->GetCurrentBackColor(), host.backColor);
}
