// Which window a repaint request reaches and in which coordinates: the outermost peer's rectangle.
#include <gtest/gtest.h>

#include "WindowTestSupport.h"

namespace {

// Asks windows of a nested form, frame and control to repaint and checks the rectangles that a
// recording peer receives. In the fixture only the form has a peer, so a request from the control
// has to climb through both parents and gain their offsets on the way. The window places and
// client areas set up here are the source of the numbers expected in the tests.
class Invalidation : public ::testing::Test {
protected:
    void SetUp() override
    {
        place(form, nullptr, 100, 100, 400, 300);
        form.SetClientArea(4, 24, 392, 272);
        form.SetPeer(&peer);
        place(frame, &form, 10, 20, 200, 150);
        frame.SetClientArea(2, 2, 196, 146);
        place(control, &frame, 30, 40, 50, 16);
    }
    void TearDown() override { form.SetPeer(nullptr); }

    RecordingPeer peer;
    TestWindow form{34, 6};
    TestWindow frame;
    TestWindow control;
};

TEST_F(Invalidation, ControlTwoLevelsDownGoesToTheFormsPeerInItsCoordinates)
{
    control.Invalidate();
    ASSERT_EQ(peer.invalidated.size(), 1u);
    // control 30 + frame's client 2 + frame 10 + form's client 4; likewise 40 + 2 + 20 + 24.
    EXPECT_EQ(peer.invalidated[0], (Rect{46, 86, 96, 102}));
}

TEST_F(Invalidation, HiddenOrLockedWindowAsksNothing)
{
    control.SetShown(false);
    control.Invalidate();
    // Shown again so that the update lock alone has to stop the second request.
    control.SetShown(true);
    control.SetUpdateLock(true);
    control.Invalidate();
    EXPECT_TRUE(peer.invalidated.empty());
}

TEST_F(Invalidation, NegativeClientWidthInvalidatesAnEmptyWidth)
{
    control.SetClientArea(0, 0, -5, 16);
    control.Invalidate();
    ASSERT_EQ(peer.invalidated.size(), 1u);
    // The width of -5 is taken as 0, so the right edge does not fall left of the left one.
    EXPECT_EQ(peer.invalidated[0].right - peer.invalidated[0].left, 0);
}

TEST_F(Invalidation, TransparentControlWithAPeerPaintsThroughItsParent)
{
    RecordingPeer own;
    control.SetPeer(&own);
    control.SetTransparent(true);
    control.Invalidate();
    EXPECT_TRUE(own.invalidated.empty());
    ASSERT_EQ(peer.invalidated.size(), 1u);
    // The same rectangle as for a control with no peer: being transparent, it passes its own peer
    // by.
    EXPECT_EQ(peer.invalidated[0], (Rect{46, 86, 96, 102}));
    // The peer is local to this test and the control outlives it.
    control.SetPeer(nullptr);
}

TEST_F(Invalidation, MovingAChildRepaintsTheUnionOfOldAndNewPlaces)
{
    control.SetWindowPos(60, 50, 50, 16, 0, 0);
    ASSERT_FALSE(peer.invalidated.empty());
    // Old 30,40-80,56 and new 60,50-110,66 in the frame: 30,40-110,66, then into the form's peer.
    EXPECT_EQ(peer.invalidated.back(), (Rect{46, 86, 126, 112}));
    EXPECT_EQ(control.GetLeft(), 60);
    EXPECT_EQ(control.GetPlacedRect(), (Rect{60, 50, 110, 66}));
}

TEST_F(Invalidation, NoMoveNoSizeOnATopLevelWindowChangesNothing)
{
    // Both flags are set, so the four 10s and 0s passed as place and size must be ignored.
    form.SetWindowPos(0, 0, 10, 10, SWP_NOMOVE | SWP_NOSIZE, 0);
    EXPECT_TRUE(peer.invalidated.empty());
    EXPECT_TRUE(peer.bounds.empty());
    EXPECT_EQ(form.GetLeft(), 100);
}

TEST_F(Invalidation, FrameOfATopLevelWindowIsItsWholeRectangle)
{
    form.InvalidateFrame();
    ASSERT_EQ(peer.invalidated.size(), 1u);
    // Given in the window's own coordinates: its place at 100, 100 and its client offset play no
    // part.
    EXPECT_EQ(peer.invalidated[0], (Rect{0, 0, 400, 300}));
}

} // namespace
