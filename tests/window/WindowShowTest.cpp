// Showing and hiding down the tree, enabling down the tree, and where the text lives.
#include <gtest/gtest.h>

#include <cstring>

#include "WindowTestSupport.h"
#include "vomos/XHeap.h"

namespace {

// Builds small window trees by hand and checks what each operation leaves in the flags: showing,
// hiding and enabling are called on a parent and read back on its descendants. Three states are
// kept apart throughout: the visible property, whether a window is shown, and whether it is
// effectively enabled. The later tests cover the ownership of returned text, the repaint after
// hiding a drawn control, creation under a hidden frame, and when geometry is stored as reported.
// Windows live on the stack, so a peer attached to one has to be detached before the test ends.
TEST(WindowShow, MinimiseCommandsHideTheWholeTree)
{
    for (uint32_t command : {0u, 6u, 7u}) {
        TestWindow parent(34), child, grandchild;
        place(parent, nullptr, 0, 0, 100, 100);
        place(child, &parent, 0, 0, 50, 50);
        place(grandchild, &child, 0, 0, 10, 10);
        parent.ShowWindow(command);
        EXPECT_FALSE(parent.IsShown()) << command;
        EXPECT_FALSE(child.IsShown()) << command;
        EXPECT_FALSE(grandchild.IsShown()) << command;
    }
}

TEST(WindowShow, ShowingAParentShowsOnlyVisibleChildren)
{
    TestWindow parent(34), visible, invisible;
    place(parent, nullptr, 0, 0, 100, 100);
    place(visible, &parent, 0, 0, 50, 50);
    place(invisible, &parent, 50, 0, 50, 50);
    // This clears the property alone; the shown flag set by place is still true, so it takes the
    // hide below to clear it.
    invisible.SetVisibleProperty(false);
    parent.ShowWindow(0);
    // The pair of calls matters: after the hide all three are not shown, so a true result here can
    // come only from this call. The child whose visible property is false must be skipped.
    parent.ShowWindow(5);
    EXPECT_TRUE(parent.IsShown());
    EXPECT_TRUE(visible.IsShown());
    EXPECT_FALSE(invisible.IsShown());
}

TEST(WindowShow, DisablingReachesEveryDescendantAndEnablingOnlyEnabledOnes)
{
    TestWindow parent(34), child, disabledChild, grandchild;
    place(parent, nullptr, 0, 0, 100, 100);
    place(child, &parent, 0, 0, 50, 50);
    place(disabledChild, &parent, 50, 0, 50, 50);
    place(grandchild, &child, 0, 0, 10, 10);
    // The child's own setting goes off before the parent propagates anything. Enabling the parent
    // later must not override it, which is why this child ends up disabled while its sibling and
    // the grandchild come back.
    disabledChild.SetEnabled(false);
    parent.PropagateEnabled(false);
    EXPECT_FALSE(child.IsEffectivelyEnabled());
    EXPECT_FALSE(grandchild.IsEffectivelyEnabled());
    EXPECT_FALSE(grandchild.IsEnabledUpTree());
    parent.PropagateEnabled(true);
    EXPECT_TRUE(child.IsEffectivelyEnabled());
    EXPECT_TRUE(grandchild.IsEffectivelyEnabled());
    EXPECT_FALSE(disabledChild.IsEffectivelyEnabled());
}

TEST(WindowShow, EmptyTextLeavesNoCaption)
{
    TestWindow w;
    w.storesCaption = true;
    w.SetText("Orders");
    char* text = nullptr;
    EXPECT_EQ(w.GetText(text), 6);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "Orders");
    // GetText hands out a buffer from the private heap that the caller owns, so it must go back to
    // that same heap.
    vosPrivateHeap().free(text);
    w.SetText("");
    EXPECT_EQ(w.GetCaption(), nullptr);
    // The pointer still holds the freed address at this point. GetText must overwrite it with null
    // for an empty text, or a caller would go on to use or free stale memory.
    EXPECT_EQ(w.GetText(text), 0);
    EXPECT_EQ(text, nullptr);
}

TEST(WindowShow, SetVisibleFalseOnADrawnControlRepaintsItsFormerPlace)
{
    TestWindow form(34, 6);
    TestWindow control;
    RecordingPeer peer;
    place(form, nullptr, 0, 0, 300, 200);
    form.SetPeer(&peer);
    place(control, &form, 20, 30, 40, 10);
    control.SetVisible(false);
    EXPECT_FALSE(control.IsShown());
    ASSERT_EQ(peer.invalidated.size(), 1u);
    // Position 20,30 with size 40 by 10 becomes the edges 20+40=60 and 30+10=40, in the form's
    // coordinates.
    EXPECT_EQ(peer.invalidated[0], (Rect{20, 30, 60, 40}));
    // The peer is declared after the form and so is destroyed before it; detaching keeps the form
    // from holding a dead pointer during its own destruction.
    form.SetPeer(nullptr);
}

} // namespace

namespace {

TEST(WindowCreate, UnderAHiddenFrameWithoutAPeerTheWindowIsNotShown)
{
    TestWindow form(34), frame, child;
    place(form, nullptr, 0, 0, 300, 200);
    place(frame, &form, 10, 10, 100, 100);
    frame.SetShown(false);
    ASSERT_EQ(child.Create(0, "Name", WS_VISIBLE | WS_TABSTOP, 5, 5, 40, 20, &frame), 0u);
    EXPECT_TRUE(child.IsCreated());
    EXPECT_TRUE(child.IsVisible());
    EXPECT_FALSE(child.IsShown());
    EXPECT_EQ(child.GetParent(), &frame);
    EXPECT_STREQ(child.GetName(), " - no name -");
    EXPECT_EQ(child.GetPlacedRect(), (Rect{5, 5, 45, 25}));
}

TEST(WindowCreate, OnlyAReasonRecordsTheGeometryAsReported)
{
    TestWindow form(34), child;
    place(form, nullptr, 0, 0, 300, 200);
    place(child, &form, 10, 10, 40, 20);
    child.StoreReportedGeometry();
    child.SetWindowPos(30, 40, 50, 60, 0, 0);
    EXPECT_EQ(child.GetReportedGeometry()[2], 10);
    EXPECT_EQ(child.GetReportedGeometry()[4], 40);
    // The two calls differ in the last argument: with 0 the window moves but the reported values
    // stay at 10 and 40, with 37 they follow. Entries 2 to 5 hold left, top, width and height.
    child.SetWindowPos(31, 41, 51, 61, 0, 37);
    EXPECT_EQ(child.GetReportedGeometry()[2], 31);
    EXPECT_EQ(child.GetReportedGeometry()[3], 41);
    EXPECT_EQ(child.GetReportedGeometry()[4], 51);
    EXPECT_EQ(child.GetReportedGeometry()[5], 61);
    // The client size keeps its difference to the outer size.
    EXPECT_EQ(child.GetClientWidth(), 51);
}

} // namespace
