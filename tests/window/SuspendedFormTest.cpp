// A form with its suspend option set: its windows keep their own state, ask for no repaint and leave
// their parents alone.
#include <gtest/gtest.h>

#include "RecordingFormServices.h"
#include "WindowTestSupport.h"

namespace {

class SuspendedForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        place(form, nullptr, 0, 0, 300, 200);
        form.SetPeer(&peer);
        form.formOf = &form;
        place(frame, &form, 10, 10, 200, 150);
        frame.formOf = &form;
        place(control, &frame, 20, 30, 40, 10);
        control.formOf = &form;
    }
    void TearDown() override { form.SetPeer(nullptr); }

    RecordingFormServices forms;
    RecordingPeer peer;
    TestWindow form{34, 6};
    TestWindow frame;
    TestWindow control;
};

TEST_F(SuspendedForm, NoRepaintIsAskedForWhileSuspended)
{
    for (const bool suspended : {true, false}) {
        forms.suspended = suspended;
        peer.invalidated.clear();
        control.Invalidate();
        control.RedrawNow();
        form.Invalidate();
        control.SetVisible(false);
        control.SetVisible(true);
        EXPECT_EQ(peer.invalidated.empty(), suspended) << "suspended " << suspended;
    }
}

TEST_F(SuspendedForm, DisablingAFrameLeavesItsChildrenAsTheyWere)
{
    forms.suspended = true;
    frame.SetEnabled(false);
    EXPECT_FALSE(frame.IsEffectivelyEnabled());
    EXPECT_TRUE(control.IsEffectivelyEnabled());
    frame.SetEnabled(true);
    forms.suspended = false;
    frame.SetEnabled(false);
    EXPECT_FALSE(control.IsEffectivelyEnabled());
}

TEST_F(SuspendedForm, AChildMadeUnderAHiddenFrameKeepsItsStyleAndWaits)
{
    frame.SetShown(false);
    frame.SetEnabled(false);
    forms.suspended = true;
    TestWindow child;
    child.formOf = &form;
    ASSERT_EQ(child.Create(0, "", WS_VISIBLE, 5, 5, 40, 20, &frame), 0u);
    EXPECT_TRUE(child.IsShown());
    EXPECT_TRUE(child.IsEffectivelyEnabled());
    // It becomes created only once its form is no longer suspended and it is shown.
    EXPECT_FALSE(child.IsCreated());
    child.SetParent(nullptr, true);
}

} // namespace
