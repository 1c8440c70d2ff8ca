// The tree links: z-order and creation lists, a refused cycle, MoveAfter across parents.
#include <gtest/gtest.h>

#include "support/AppTestSupport.h"
#include "WindowTestSupport.h"

namespace {

// Checks the links between a parent and its children by walking them in both directions after each
// change. A parent keeps two independent orders: the z-order, read from the top child down or the
// bottom child up, and the creation list, read from the newest child. Linking, unlinking and
// moving must leave both consistent, and a refused operation must leave them untouched. The last
// tests turn to class names, request filtering, z-order changes that depend on overlap, and how
// often pending events are processed. Several tests capture the log because a refusal is reported
// there.
TEST(WindowTree, FreshWindowHasDefaults)
{
    TestWindow w;
    EXPECT_EQ(w.GetBackColor(), 0x80000005u);
    EXPECT_FALSE(w.IsVisible());
    EXPECT_EQ(w.GetTopChild(), nullptr);
    EXPECT_EQ(w.GetPeer(), nullptr);
    EXPECT_EQ(w.GetWidth(0), 0);
    w.SetBackColor(COLOR_PARENT);
    EXPECT_EQ(w.GetBackColor(), COLOR_PARENT);
}

TEST(WindowTree, AtTopGoesFirstInZOrderAndNewestFirstInCreation)
{
    TestWindow parent(34);
    TestWindow a, b, c;
    a.SetParent(&parent, true);
    b.SetParent(&parent, true);
    // The flag affects the z-order alone. From the top the order is b, a, c, while the creation
    // list reads c, b, a, since c was linked last even though it went to the bottom.
    c.SetParent(&parent, false);
    EXPECT_EQ(parent.GetTopChild(), &b);
    EXPECT_EQ(b.GetNextLower(), &a);
    EXPECT_EQ(a.GetNextLower(), &c);
    EXPECT_EQ(parent.GetBottomChild(), &c);
    EXPECT_EQ(c.GetNextHigher(), &a);
    EXPECT_EQ(parent.GetFirstCreated(), &c);
    EXPECT_EQ(c.GetNextCreated(), &b);
    EXPECT_EQ(b.GetNextCreated(), &a);
}

TEST(WindowTree, FormChildIsInZOrderButNotInCreationList)
{
    TestWindow parent(34);
    TestWindow form(34);
    // The child has type 34, and that keeps it out of the creation list. Code that walks that list
    // will not meet such a child and has to use the z-order links.
    form.SetParent(&parent, true);
    EXPECT_EQ(parent.GetTopChild(), &form);
    EXPECT_EQ(parent.GetFirstCreated(), nullptr);
}

TEST(WindowTree, UnlinkKeepsTheParentField)
{
    TestWindow parent(34);
    TestWindow a, b;
    a.SetParent(&parent, true);
    b.SetParent(&parent, true);
    // Both lists drop the window and b becomes top and bottom at once, yet the parent pointer
    // stays. A non-null parent is therefore no proof that a window is still linked.
    a.Unlink();
    EXPECT_EQ(a.GetParent(), &parent);
    EXPECT_EQ(parent.GetTopChild(), &b);
    EXPECT_EQ(parent.GetBottomChild(), &b);
    EXPECT_EQ(b.GetNextLower(), nullptr);
    EXPECT_EQ(parent.GetFirstCreated(), &b);
    EXPECT_EQ(b.GetNextCreated(), nullptr);
}

TEST(WindowTree, SetParentRefusesACycle)
{
    LogCapture log;
    TestWindow top(34);
    TestWindow middle, leaf;
    middle.SetParent(&top, true);
    leaf.SetParent(&middle, true);
    // Accepting this would close the loop top, middle, leaf, top, and any walk up the parents
    // would never end. The refusal leaves top without a parent.
    top.SetParent(&leaf, true);
    EXPECT_EQ(top.GetParent(), nullptr);
    // A window counts as its own descendant for this check, so it is refused as well and the
    // existing link to top survives.
    middle.SetParent(&middle, true);
    EXPECT_EQ(middle.GetParent(), &top);
    EXPECT_EQ(top.GetTopChild(), &middle);
    EXPECT_TRUE(log.contains("IsSelfOrDescendantOf"));
}

TEST(WindowTree, MoveAfterASiblingOfAnotherParentReportsAndDoesNotLink)
{
    LogCapture log;
    TestWindow p1(34), p2(34);
    TestWindow a, other;
    a.SetParent(&p1, true);
    other.SetParent(&p2, true);
    // The two windows have different parents, so the condition fails. It is logged and the call
    // returns with both trees as they were.
    a.MoveAfter(&other);
    EXPECT_TRUE(log.contains("pParent != NULL && pParent == pAfter->GetParent()"));
    EXPECT_TRUE(log.contains("855"));
    EXPECT_EQ(a.GetParent(), &p1);
    EXPECT_EQ(p1.GetTopChild(), &a);
    EXPECT_EQ(p2.GetTopChild(), &other);
    EXPECT_EQ(other.GetNextLower(), nullptr);
}

TEST(WindowTree, MoveAfterPlacesDirectlyBelowTheSibling)
{
    TestWindow parent(34);
    TestWindow a, b, c;
    c.SetParent(&parent, true);
    b.SetParent(&parent, true);
    a.SetParent(&parent, true);  // a, b, c from the top
    // From a, b, c the bottom window moves up to give a, c, b. The last link must then point at b,
    // which is why the bottom child is checked as well.
    c.MoveAfter(&a);
    EXPECT_EQ(parent.GetTopChild(), &a);
    EXPECT_EQ(a.GetNextLower(), &c);
    EXPECT_EQ(c.GetNextLower(), &b);
    EXPECT_EQ(b.GetNextHigher(), &c);
    EXPECT_EQ(parent.GetBottomChild(), &b);
    // Now the top window moves to the end, giving c, b, a, so both the top and the bottom link of
    // the parent change.
    a.MoveAfter(&b);
    EXPECT_EQ(parent.GetBottomChild(), &a);
    EXPECT_EQ(parent.GetTopChild(), &c);
}

TEST(WindowTree, ClassNames)
{
    TestWindow form(34);
    EXPECT_STREQ(form.GetWindowClassName(), "Vorn:form");
    // For a window of type 34 the name selects the class name, so the same object answers
    // differently after each SetName.
    form.SetName("LOCK_RETRY_DLG");
    EXPECT_STREQ(form.GetWindowClassName(), "VornException:Form");
    form.SetName("MsgBox Form");
    EXPECT_STREQ(form.GetWindowClassName(), "VornMsgBox:Form");
    TestWindow edit(19);
    EXPECT_STREQ(edit.GetWindowClassName(), "Vorn:Edit");
}

TEST(WindowTree, FilterRequestTakesPropertiesAndMoves)
{
    TestWindow w;
    EXPECT_TRUE(w.FilterRequest(64, 3));
    EXPECT_TRUE(w.FilterRequest(65, 226));
    // For 65 the second argument decides, as 226 is taken and 225 is not. The same 226 does not
    // help with 63.
    EXPECT_FALSE(w.FilterRequest(65, 225));
    EXPECT_FALSE(w.FilterRequest(63, 226));
}

} // namespace

namespace {

TEST(WindowTree, SetZOrderWithoutACoveringSiblingChangesNothing)
{
    TestWindow parent(34);
    TestWindow low, high;
    place(low, &parent, 0, 0, 10, 10);
    place(high, &parent, 50, 50, 10, 10);  // above low, not overlapping it
    // Low spans 0 to 10 and high 50 to 60 on both axes, so they do not touch and the request to go
    // up is ignored.
    low.SetZOrder(0, true);
    EXPECT_EQ(parent.GetTopChild(), &high);
    // High now spans 5 to 15 and overlaps low in the square from 5 to 10, so the same call takes
    // effect.
    high.SetGeometry(5, 5, 10, 10);
    low.SetZOrder(0, true);
    EXPECT_EQ(parent.GetTopChild(), &low);
    low.SetZOrder(1, false);
    EXPECT_EQ(parent.GetBottomChild(), &low);
}

// Counts the calls in place of processing events, which makes the number of rounds in PumpMessages
// visible.
class CountingJavaApp : public RecordingJavaApp {
public:
    void processAllEvents() override { ++processed; }
    int processed = 0;
};

TEST(WindowTree, PumpMessagesWithNoTimeProcessesTheEventsOnce)
{
    CApplication app("Orders", "Sales", 0);
    CountingJavaApp javaApp;
    app.SetJavaApplication(&javaApp);
    TestWindow w;
    w.SetApplication(&app);
    w.PumpMessages(0);
    // A negative time behaves like zero: one round and no waiting, so the two calls add up to 2.
    w.PumpMessages(-5);
    EXPECT_EQ(javaApp.processed, 2);
    w.PumpMessages(20);
    // With a real time span the number of rounds depends on the clock, so only a lower bound of
    // one more round can be tested.
    EXPECT_GE(javaApp.processed, 3);
    // The Java application is declared after app and destroyed before it, so the pointer is
    // cleared while both still exist.
    app.SetJavaApplication(nullptr);
}

} // namespace
