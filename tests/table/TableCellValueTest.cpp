// Values stored by the cell's input type, tab-separated row texts and combo entries chosen by number.
#include <gtest/gtest.h>

#include "TestSheetHost.h"

namespace {

// Type and list go on column 3, so cell (2, 3) gets them by look-up and needs no format of its
// own. A null comboList leaves the column without a list. The host must outlive the returned
// sheet.
std::unique_ptr<CTableSheet> SheetOfType(TestSheetHost& host, uint8_t inputType, const char* comboList) {
    auto sheet = host.MakeSheet(4, 4);
    CTableCellFormat::SetField(sheet->ColumnFormatHolder(3), &CTableCellFormat::m_inputType, inputType);
    CTableCellFormat::SetComboList(sheet->ColumnFormatHolder(3), comboList);
    return sheet;
}

} // namespace

TEST(TableCellValue, ValuesAreStoredByTheCellsInputType) {
    struct Case {
        uint8_t inputType;
        const char* comboList;
        const char* text;
        VRESULT expected;
        const char* stored;
        int16_t comboIndex;
    };
    // A check box stores only "0" or "1", and "0x" still gives "0". A combo cell also accepts a
    // text that is not in its list, with index -1; a match must be whole, so "tw" does not find
    // "two". Indexes count from 1. Without a list the text is refused and the cell stays empty.
    const Case cases[] = {
        {kInputCheckBox, nullptr, "", VR_OK, "0", -1},
        {kInputCheckBox, nullptr, "0x", VR_OK, "0", -1},
        {kInputCheckBox, nullptr, "yes", VR_OK, "1", -1},
        {kInputComboBox, "one\ttwo", "three", VR_OK, "three", -1},
        {kInputComboBox, "one\ttwo", "two", VR_OK, "two", 2},
        {kInputComboBox, "one\ttwo", "tw", VR_OK, "tw", -1},
        {kInputComboBox, nullptr, "two", VR_TABLE_NO_COMBO_LIST, "", -1},
        {kInputTextBox, nullptr, "plain", VR_OK, "plain", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " as type " + std::to_string(c.inputType));
        TestSheetHost host;
        auto sheet = SheetOfType(host, c.inputType, c.comboList);
        EXPECT_EQ(sheet->StoreCellValue(2, 3, c.text, false), c.expected);
        EXPECT_STREQ(sheet->GetCellText(2, 3), c.stored);
        EXPECT_EQ(sheet->GetCellComboIndex(2, 3), c.comboIndex);
    }
}

TEST(TableCellValue, StandardModeTellsTheComboIndexInsteadOfMakingAFormat) {
    TestSheetHost host;
    host.thinClient = false;
    auto sheet = SheetOfType(host, kInputComboBox, "one\ttwo");
    ASSERT_EQ(sheet->StoreCellValue(2, 3, "two", false), VR_OK);
    EXPECT_EQ(sheet->GetCellFormat(2, 3), nullptr);
    ASSERT_EQ(host.notices.size(), 1u);
    EXPECT_EQ(host.notices[0].property, 1837u);
    // The last three values are row 2, column 3 and entry 2, the place of "two" in the list.
    EXPECT_EQ(host.notices[0].values, (std::vector<int32_t>{1, 2, 3, 2}));
}

TEST(TableCellValue, RowTextsStopAtTheLastColumnAndAtTheFirstFailure) {
    TestSheetHost host;
    auto sheet = SheetOfType(host, kInputComboBox, nullptr);
    // The sheet has four columns, so "second" has no cell to go to and is dropped without an
    // error.
    EXPECT_EQ(sheet->StoreRowTexts(2, 4, "first\tsecond", false), VR_OK);
    EXPECT_STREQ(sheet->GetCellText(2, 4), "first");
    // Column 3 is a combo column without a list, so "c" fails. The texts before it stay stored,
    // and "d" is not tried.
    EXPECT_EQ(sheet->StoreRowTexts(3, 1, "a\tb\tc\td", false), VR_TABLE_NO_COMBO_LIST);
    EXPECT_STREQ(sheet->GetCellText(3, 2), "b");
    EXPECT_STREQ(sheet->GetCellText(3, 4), "");
    // A start beyond the last column stores nothing and still succeeds.
    EXPECT_EQ(sheet->StoreRowTexts(3, 5, "x", false), VR_OK);
}

TEST(TableCellValue, ChoosingAComboEntryByNumber) {
    TestSheetHost host;
    auto sheet = SheetOfType(host, kInputComboBox, "one\ttwo");
    ASSERT_EQ(sheet->StoreCellValue(2, 3, "one", false), VR_OK);
    // The list has entries 1 and 2, so 3 and 0 are both refused, and the cell keeps its text and
    // index.
    EXPECT_EQ(sheet->ChooseComboEntry(2, 3, 3), VR_TABLE_BAD_COMBO_INDEX);
    EXPECT_EQ(sheet->ChooseComboEntry(2, 3, 0), VR_TABLE_BAD_COMBO_INDEX);
    EXPECT_STREQ(sheet->GetCellText(2, 3), "one");
    EXPECT_EQ(sheet->GetCellComboIndex(2, 3), 1);
    EXPECT_EQ(sheet->ChooseComboEntry(2, 3, 2), VR_OK);
    EXPECT_STREQ(sheet->GetCellText(2, 3), "two");
    EXPECT_EQ(sheet->GetCellComboIndex(2, 3), 2);
    // -1 is the one number outside the list that is accepted: it clears the text and the choice.
    EXPECT_EQ(sheet->ChooseComboEntry(2, 3, -1), VR_OK);
    EXPECT_STREQ(sheet->GetCellText(2, 3), "");
    EXPECT_EQ(sheet->GetCellComboIndex(2, 3), -1);
    // A cell that is not a combo cell refuses.
    EXPECT_EQ(sheet->ChooseComboEntry(2, 2, 1), VR_TABLE_BAD_COMBO_INDEX);
}
