// What the table tells the server when the user works it, every record checked whole as the server reads
// it: a click makes a cell current and selects it, each with its notices; a key moves the current cell and
// tells its row. The table is built from its whole record.
#include "support/FormDialogueTest.h"

#include <algorithm>
#include <vector>

#include "applic/InternalEvents.h"
#include "cfont/CFont.h"
#include "form/CForm.h"
#include "general/DskParamOps.h"
#include "general/protocol/WindowTypes.h"
#include "peer/FormRecords.h"
#include "peer/ServerValues.h"
#include "table/CTable.h"
#include "table/TableRegistration.h"
#include "vomos/XHeap.h"
#include "window/WindowMessages.h"
#include "window/WindowPeers.h"

namespace {

constexpr uint32_t kFormId = 7601;
constexpr uint32_t kTableId = 7602;

Bytes notice(uint16_t property, const Bytes& value, uint32_t target)
{
    return ClientRecordBytes(15, property, target, Concat({value, {0}}));
}

int64_t point(int32_t x, int32_t y)
{
    return (static_cast<int64_t>(y & 0xFFFF) << 16) | (x & 0xFFFF);
}

class TableDialogueTest : public FormDialogueTest {
protected:
    void SetUp() override
    {
        SetUpForm(kFormId);
        RegisterTableControls();
    }
    void TearDown() override
    {
        ClearTrackingWindow();
        TearDownForm();
        CFont::ClearCache();
        WindowDialogueTest::TearDown();
    }
    // A table of 5 columns by 20 rows, one fixed row and column, at (10, 10) of 300 by 200.
    CTable* load()
    {
        ControlSpec spec;
        spec.type = ControlSpec::kTable;
        spec.objectId = kTableId;
        spec.left = 10;
        spec.top = 10;
        spec.width = 300;
        spec.height = 200;
        spec.fields = {{114, 2, 5}, {120, 2, 1}, {122, 2, 1}, {124, 2, 20}, {133, 1, 1}, {134, 1, 1},
                       {136, 1, 3}, {138, 1, 1}, {139, 1, 1}, {140, 1, 1}};
        record = ControlRecord(spec);
        CControl* made = form->CreateControl(WindowType::Table, form);
        EXPECT_NE(made, nullptr);
        if (!made)
            return nullptr;
        EXPECT_EQ(made->LoadFromDefinition(record.data(), static_cast<uint32_t>(record.size()), form, 0), 0u);
        return static_cast<CTable*>(made);
    }
    void freePosted()
    {
        // The focus's posted window message has no event queue here to free it.
        for (const PostedEvent& e : m_java->events())
            if (e.id == IE_WINDOW_MESSAGE)
                vosPrivateHeap().free(reinterpret_cast<void*>(static_cast<uintptr_t>(e.data1)));
    }

    Bytes record;
};

TEST_F(TableDialogueTest, AClickMakesTheCellCurrentAndSelectsItWithTheirNotices)
{
    CTable* table = load();
    ASSERT_NE(table, nullptr);
    const int32_t height = table->GetSheet(1)->GetRowHeight(2, true);
    // Row 3, column 3.
    table->WindowProc(WM_LBUTTONDOWN, MK_LBUTTON, point(125, 2 * height + height / 2));
    EXPECT_EQ(table->GetSheet(1)->m_currentRow, 3);
    EXPECT_EQ(table->GetSheet(1)->m_currentColumn, 3);
    EXPECT_TRUE(table->GetSheet(1)->IsCellSelected(3, 3));
    // The notices join the batch that goes with the next request.
    const Bytes all = FlushBody();
    auto contains = [&all](const Bytes& part) { return std::search(all.begin(), all.end(), part.begin(), part.end()) != all.end(); };
    EXPECT_TRUE(contains(notice(1816, IntegerValue(3), kTableId))) << "no row notice";
    EXPECT_TRUE(contains(notice(1802, IntegerValue(3), kTableId))) << "no column notice";
    EXPECT_TRUE(contains(notice(1848, IntegerValue(0), kTableId))) << "no clearing notice";
    EXPECT_TRUE(contains(notice(1818, Concat({{30, 4}, IntegerValue(1), IntegerValue(3), IntegerValue(3),
                                              BooleanValue(true)}), kTableId))) << "no selection notice";
    freePosted();
}

TEST_F(TableDialogueTest, AKeyMovesTheCurrentCellAndTellsItsRow)
{
    CTable* table = load();
    ASSERT_NE(table, nullptr);
    table->GetSheet(1)->SetCurrentCell(4, 2, false);
    uint64_t key = 40;
    table->OnKeyDown(&key);
    EXPECT_EQ(table->GetSheet(1)->m_currentRow, 5);
    const Bytes all = FlushBody();
    const Bytes row = notice(1816, IntegerValue(5), kTableId);
    ASSERT_GE(all.size(), row.size());
    EXPECT_EQ(Bytes(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(row.size())), row);
    // The column did not change: no column notice.
    const Bytes column = notice(1802, IntegerValue(2), kTableId);
    EXPECT_EQ(std::search(all.begin(), all.end(), column.begin(), column.end()), all.end());
}

} // namespace
