// The painter leaves out an MDI child that the forms above it hide wholly, and paints one they hide only
// in part.
#include <gtest/gtest.h>

#include "AnimationTestSupport.h"
#include "RecordingFormServices.h"

namespace {

// An MDI child form that counts its paints.
class ChildForm : public TestWindow {
public:
    ChildForm() : TestWindow(34) { formOf = this; }
    void Paint(CCanvas*, const Rect&, const Rect&, int32_t) override { ++painted; }
    int painted = 0;
};

class MdiForms : public RecordingFormServices {
public:
    CWindow* GetMdiFrame(CWindow* form) override { return form == lower || form == upper ? frame : nullptr; }
    CWindow* frame = nullptr;
    CWindow* lower = nullptr;
    CWindow* upper = nullptr;
};

TEST(MdiChildPaint, AChildWhollyHiddenByTheOneAboveIsNotPainted)
{
    struct Case {
        const char* what;
        Rect upper;  // left, top, width, height of the child above
        bool upperShown;
        int lowerPaints;
    };
    // The lower child is at (10, 10), 50 x 40.
    const Case cases[] = {
        {"wholly covered", Rect{0, 0, 100, 80}, true, 0},
        {"covered edge to edge", Rect{10, 10, 50, 40}, true, 0},
        {"partly covered", Rect{30, 0, 100, 80}, true, 1},
        {"covered by a hidden child", Rect{0, 0, 100, 80}, false, 1},
    };
    for (const Case& c : cases) {
        TestWindow frame(34);
        ChildForm lower;
        ChildForm upper;
        place(frame, nullptr, 0, 0, 200, 150);
        place(lower, &frame, 10, 10, 50, 40);
        place(upper, &frame, c.upper.left, c.upper.top, c.upper.right, c.upper.bottom);
        upper.SetShown(c.upperShown);
        MdiForms forms;
        forms.frame = &frame;
        forms.lower = &lower;
        forms.upper = &upper;
        FrameKit kit;
        KitCanvas canvas(&kit);
        const Rect all{0, 0, 200, 150};
        frame.PaintTree(&canvas, nullptr, all, all, false, true, 1, nullptr);
        EXPECT_EQ(lower.painted, c.lowerPaints) << c.what;
        EXPECT_EQ(upper.painted, c.upperShown ? 1 : 0) << c.what;
        lower.SetParent(nullptr, true);
        upper.SetParent(nullptr, true);
    }
}

} // namespace
