// Modal states of an application without forms: each state raises the modal depth and the count of open
// states, none of its forms stays enabled and nothing is disabled; what the states disable is recorded
// in order with the depth that disabled it, so that leaving the inner state re-enables only its own.
#include "support/AppTestSupport.h"

TEST(ModalState, EachStateRaisesTheDepthAndWithoutFormsDisablesNothing)
{
    CApplication app("Orders", "Sales", 0);
    for (uint32_t depth = 1; depth <= 3; ++depth) {
        SCOPED_TRACE(depth);
        EXPECT_EQ(app.BeginModal(), nullptr) << "no form to stay enabled";
        EXPECT_EQ(app.GetModalState().GetModalDepth(), depth);
        EXPECT_EQ(app.GetModalState().GetModalStateCount(), int32_t(depth));
    }
    EXPECT_EQ(app.GetModalState().GetModalDisabled().count(), 0u) << "no default frame and no form to disable";
}

TEST(ModalState, NestedStatesStampWhatTheyDisableWithTheirOwnDepth)
{
    CApplication app("Orders", "Sales", 0);
    app.BeginModal();
    for (uint32_t id = 1; id <= 3; ++id)
        app.GetModalState().AddModalDisabled(id);
    app.BeginModal();
    // Past the list's first room of five.
    for (uint32_t id = 11; id <= 14; ++id)
        app.GetModalState().AddModalDisabled(id);

    const Vector<ModalDisabledForm, 5>& records = app.GetModalState().GetModalDisabled();
    ASSERT_EQ(records.count(), 7u);
    const ModalDisabledForm expected[] = {{1, 1}, {2, 1}, {3, 1}, {11, 2}, {12, 2}, {13, 2}, {14, 2}};
    for (uint32_t i = 0; i < 7; ++i) {
        EXPECT_EQ(records.elementAddress(i)->windowId, expected[i].windowId) << i;
        EXPECT_EQ(records.elementAddress(i)->modalDepth, expected[i].modalDepth) << i;
    }
    // A full list grows to its room x 3 / 2 + 1.
    EXPECT_EQ(records.capacity(), 8u);
}

TEST(ModalState, LeavingTheInnerStateTakesBackOnlyWhatItDisabled)
{
    CApplication app("Orders", "Sales", 0);
    app.BeginModal();
    app.GetModalState().AddModalDisabled(1);
    app.GetModalState().AddModalDisabled(2);
    app.BeginModal();
    app.GetModalState().AddModalDisabled(11);

    app.EndModal(nullptr);
    const Vector<ModalDisabledForm, 5>& records = app.GetModalState().GetModalDisabled();
    ASSERT_EQ(records.count(), 2u);
    EXPECT_EQ(records.elementAddress(1)->windowId, 2u);
    EXPECT_EQ(app.GetModalState().GetModalDepth(), 1u);
    EXPECT_TRUE(app.GetModalState().IsDisabledByModal(1));
    EXPECT_FALSE(app.GetModalState().IsDisabledByModal(11));

    app.EndModal(nullptr);
    EXPECT_EQ(records.count(), 0u);
    EXPECT_EQ(app.GetModalState().GetModalDepth(), 0u);
    EXPECT_EQ(app.GetModalState().GetModalStateCount(), 0);
}
