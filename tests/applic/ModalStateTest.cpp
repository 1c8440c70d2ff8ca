// The modal state's own bookkeeping: each state raises the modal depth and the count of open states, and
// what it disables is recorded, in order, with the depth that disabled it.
#include "AppTestSupport.h"

TEST(ModalState, NestedStatesStampTheirRecordsWithTheirOwnDepth)
{
    CApplication app("Orders", "Sales", 0);
    EXPECT_EQ(app.BeginModal(), nullptr); // no form to stay enabled
    for (uint32_t id = 1; id <= 3; ++id)
        app.AddModalDisabled(id);
    app.BeginModal();
    EXPECT_EQ(app.GetModalDepth(), 2u);
    EXPECT_EQ(app.GetModalStateCount(), 2);
    // Past the list's first capacity of five.
    for (uint32_t id = 11; id <= 14; ++id)
        app.AddModalDisabled(id);

    const Vector<ModalDisabledForm, 5>& records = app.GetModalDisabled();
    ASSERT_EQ(records.count(), 7u);
    const ModalDisabledForm expected[] = {{1, 1}, {2, 1}, {3, 1}, {11, 2}, {12, 2}, {13, 2}, {14, 2}};
    for (uint32_t i = 0; i < 7; ++i) {
        EXPECT_EQ(records.elementAddress(i)->windowId, expected[i].windowId) << i;
        EXPECT_EQ(records.elementAddress(i)->modalDepth, expected[i].modalDepth) << i;
    }
}
