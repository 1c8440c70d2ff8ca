// Coordinates across scrolled parents, hit testing, aligned children and the uncovered client test.
#include <gtest/gtest.h>

#include "RecordingFormServices.h"
#include "WindowTestSupport.h"
#include "window/CWindowScrollBar.h"

namespace {

// Shows a bar of the window at a position, so that its client area is scrolled by it.
void scroll(CWindow& window, int32_t bar, int32_t position)
{
    // The position is the entry at index 6, cast because the array is unsigned. Callers pass bar 0
    // to scroll horizontally and bar 1 to scroll vertically.
    const uint32_t info[SIW_COUNT] = {SIF_ALL, 0, 1000, 100, 100, 20, static_cast<uint32_t>(position), 0};
    window.SetScrollInfo(bar, info, false);
}

TEST(WindowGeometry, ScrolledParentShiftsItsChild)
{
    TestWindow form(34);
    TestWindow frame;
    TestWindow child;
    place(form, nullptr, 100, 50, 400, 300);
    form.SetClientArea(4, 20, 392, 276);
    place(frame, &form, 10, 10, 300, 200);
    place(child, &frame, 50, 50, 40, 20);
    scroll(frame, 0, 10);
    scroll(frame, 1, 20);
    // Checked first, because the coordinates below mean nothing if the bars did not take their
    // positions.
    ASSERT_EQ(frame.GetClientScroll(0), 10);
    ASSERT_EQ(frame.GetClientScroll(1), 20);

    Rect inParent{};
    child.GetRectInParent(inParent);
    // The parent's scroll is taken off the child's place and the size is kept: 50 - 10 = 40 and 50
    // - 20 = 30, then 40 + 40 = 80 and 30 + 20 = 50.
    EXPECT_EQ(inParent, (Rect{40, 30, 80, 50}));

    Java::Point p{3, 4};
    child.ClientToScreen(p);
    // child 50-10, 50-20; frame 10+4 (form's client offset), 10+20; form 100, 50.
    EXPECT_EQ(p.x, 3 + 40 + 10 + 4 + 100);
    EXPECT_EQ(p.y, 4 + 30 + 10 + 20 + 50);
    // The way back must undo the same offsets exactly, scroll included.
    child.ScreenToClient(p);
    EXPECT_EQ(p.x, 3);
    EXPECT_EQ(p.y, 4);

    Rect absolute{};
    child.GetAbsoluteRect(absolute);
    // The same sums without the point: 40 + 10 + 4 + 100 = 154 and 30 + 10 + 20 + 50 = 110, then
    // the size 40 x 20 is added.
    EXPECT_EQ(absolute, (Rect{154, 110, 194, 130}));
    EXPECT_TRUE(child.ContainsPoint(0, 0));
    // The right edge is exclusive: a width of 40 holds x from 0 to 39.
    EXPECT_FALSE(child.ContainsPoint(40, 0));
}

TEST(WindowGeometry, AMinimisedFormLiesWhereItsPeerIs)
{
    RecordingFormServices forms;
    TestWindow owner(34), form(34);
    RecordingPeer peer;
    place(owner, nullptr, 100, 50, 600, 400);
    place(form, &owner, 40, 30, 300, 200);
    form.formOf = &form;
    form.SetPeer(&peer);
    peer.peerBounds = Rect{130, 380, 290, 404};
    Rect r{};
    form.GetRectInParent(r);
    EXPECT_EQ(r, (Rect{40, 30, 340, 230}));
    forms.windowState = 1;
    form.GetRectInParent(r);
    // Once the window state is 1 the peer's bounds count, made relative to the owner at 100, 50:
    // 130 - 100 = 30, 380 - 50 = 330, 290 - 100 = 190, 404 - 50 = 354.
    EXPECT_EQ(r, (Rect{30, 330, 190, 354}));
    // An MDI child's place is its own: its frame shows the minimised child itself.
    forms.mdiChild = &form;
    forms.mdiFrame = &owner;
    form.GetRectInParent(r);
    EXPECT_EQ(r, (Rect{40, 30, 340, 230}));
    // The peer is declared after the form and so is destroyed first; the form must let go of it
    // before that.
    form.SetPeer(nullptr);
}

TEST(WindowGeometry, ChildFromPointTakesTheTopChildAndSkipsHiddenOrDisabled)
{
    TestWindow form(34);
    TestWindow older, newer;
    place(form, nullptr, 0, 0, 200, 100);
    form.SetClientArea(5, 5, 190, 90);
    place(older, &form, 10, 10, 50, 50);
    place(newer, &form, 20, 20, 50, 50);
    bool nonClient = false;
    // The point counts from the form's corner, so the client offset of 5 comes off: 30, 30 lies in
    // both children, and the one placed last wins.
    EXPECT_EQ(form.ChildFromPoint(Java::Point{35, 35}, nonClient), &newer);
    EXPECT_FALSE(nonClient);
    EXPECT_EQ(form.ChildFromPoint(Java::Point{17, 17}, nonClient), &older);
    // x = 2 lies left of the client area, which starts at 5, so the form itself answers and the
    // flag is raised.
    EXPECT_EQ(form.ChildFromPoint(Java::Point{2, 50}, nonClient), &form);
    EXPECT_TRUE(nonClient);

    // Lowered by hand, since the call before raised it.
    nonClient = false;
    newer.SetShown(false);
    EXPECT_EQ(form.ChildFromPoint(Java::Point{35, 35}, nonClient), &older);
    older.PropagateEnabled(false);
    EXPECT_EQ(form.ChildFromPoint(Java::Point{35, 35}, nonClient), &form);
    // A disabled window that is asked directly answers null, not itself.
    EXPECT_EQ(older.ChildFromPoint(Java::Point{5, 5}, nonClient), nullptr);
}

// Alignment 1 sorts by rising top and alignment 2 by falling top. Equal tops keep the collected
// order in the first case (#1 before #0) and come out reversed in the second (#0 before #1).
TEST(WindowGeometry, AlignedChildrenComeOutInOrder)
{
    struct Case {
        int32_t alignment;
        int32_t expectedTops[3];
        int expectedOrder[3];  // index of the window created as 0, 1, 2
    };
    // Created 0, 1, 2 with tops 10, 10, 40: the creation list (newest first) collects 40, 10 (#1), 10 (#0).
    const Case cases[] = {
        {1, {10, 10, 40}, {1, 0, 2}},
        {2, {40, 10, 10}, {2, 0, 1}},
    };
    for (const Case& c : cases) {
        TestWindow parent(34);
        TestWindow w[3];
        const int32_t tops[3] = {10, 10, 40};
        for (int i = 0; i < 3; ++i) {
            place(w[i], &parent, 0, tops[i], 100, 10);
            w[i].alignment = c.alignment;
        }
        CWindow* out[200] = {};
        ASSERT_EQ(parent.CollectAlignedChildren(out), 3u);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(out[i]->GetTop(), c.expectedTops[i]) << "alignment " << c.alignment << " entry " << i;
            EXPECT_EQ(out[i], &w[c.expectedOrder[i]]) << "alignment " << c.alignment << " entry " << i;
        }
    }
}

TEST(WindowGeometry, ClientUncoveredByBands)
{
    struct Case {
        int32_t bottomBandTop;
        bool transparent;
        bool uncovered;
    };
    // The top band covers rows 0 to 39. A bottom band from 40 closes the client area, one from 41
    // leaves row 40 open, and a transparent band covers nothing.
    const Case cases[] = {{40, false, false}, {41, false, true}, {40, true, true}};
    for (const Case& c : cases) {
        TestWindow parent(34);
        TestWindow top, bottom;
        place(parent, nullptr, 0, 0, 100, 80);
        place(top, &parent, 0, 0, 100, 40);
        place(bottom, &parent, 0, c.bottomBandTop, 100, 80 - c.bottomBandTop);
        bottom.SetTransparent(c.transparent);
        EXPECT_EQ(parent.IsClientUncovered(), c.uncovered) << c.bottomBandTop << " " << c.transparent;
    }
}

TEST(WindowGeometry, FreeClientRectLeavesTheDockedBands)
{
    TestWindow parent(34);
    TestWindow topBar, leftBar;
    place(parent, nullptr, 0, 0, 200, 100);
    place(topBar, &parent, 0, 0, 200, 20);
    place(leftBar, &parent, 0, 20, 30, 80);
    topBar.alignment = 1;
    leftBar.alignment = 3;
    Rect free{};
    parent.GetFreeClientRect(free);
    // The top bar takes 20 rows and the left bar 30 columns, which leaves 30, 20 to the parent's
    // far corner at 200, 100.
    EXPECT_EQ(free, (Rect{30, 20, 200, 100}));
}

} // namespace

namespace {

TEST(WindowVisibility, DrawableRectIsCutBySiblingsAbove)
{
    TestWindow form(34), control, cover, band;
    place(form, nullptr, 0, 0, 300, 200);
    place(control, &form, 10, 10, 100, 50);
    place(cover, &form, 0, 0, 200, 100);
    Rect r{};
    // The cover spans 0, 0 to 200, 100 and so hides the whole control at 10, 10 to 110, 60:
    // nothing is left to draw, and the call answers false.
    EXPECT_FALSE(control.GetDrawableRect(r, false));
    cover.SetShown(false);
    place(band, &form, 0, 0, 40, 200);  // full height at the control's left edge
    ASSERT_TRUE(control.GetDrawableRect(r, false));
    // The band overlaps columns 10 to 39 of the control over its full height, so what remains is
    // still one rectangle, starting at 40.
    EXPECT_EQ(r, (Rect{40, 10, 110, 60}));
}

TEST(WindowVisibility, VisibleRectIsCutToTheParentsClientArea)
{
    TestWindow form(34), frame, control;
    place(form, nullptr, 0, 0, 300, 200);
    form.SetClientArea(4, 20, 292, 176);
    place(frame, &form, 10, 10, 100, 50);
    place(control, &frame, 80, 30, 50, 40);
    Rect r{};
    EXPECT_EQ(control.GetVisibleRect(r), &form);
    // 80..130 x 30..70 in the frame cut to 100 x 50, moved by the frame and the form's client offset.
    EXPECT_EQ(r, (Rect{94, 60, 114, 80}));
    place(control, &frame, 200, 30, 50, 40);
    control.GetVisibleRect(r);
    // At left 200 the control lies wholly outside the frame's width of 100. The empty result is
    // all zeros, not a rectangle turned inside out.
    EXPECT_EQ(r, (Rect{0, 0, 0, 0}));
}

TEST(WindowVisibility, OverlappedControlDrawsThroughItsParent)
{
    TestWindow form(34), control, above;
    place(form, nullptr, 0, 0, 300, 200);
    place(control, &form, 10, 10, 100, 50);
    Rect r{0, 0, 5, 5};
    EXPECT_EQ(control.FindOverlapTarget(r, false), &control);
    place(above, &form, 100, 50, 20, 20);
    // The new window covers only the control's corner from 100, 50 to 110, 60, far from the asked
    // rectangle. Overlapping the control anywhere is enough to hand the drawing to the parent.
    EXPECT_EQ(control.FindOverlapTarget(r, false), &form);
    // The rectangle is rewritten in the parent's coordinates, moved by the control's place at 10,
    // 10; the first call had left it as it was.
    EXPECT_EQ(r, (Rect{10, 10, 15, 15}));
}

} // namespace
