// The browse field without a display: its four buttons share the width from the left, and the browse
// event names the button let go on only when the press began there.
#include "ControlClassTestSupport.h"

#include "control/CBrowse.h"
#include "general/protocol/Events.h"
#include "window/WindowMessages.h"

namespace {

TEST(BrowseButtons, TheFirstPartsTakeTheSpareWidth)
{
    // 103 pixels without border and skin: 101 usable, parts of 26, 25, 25 and 25.
    struct Case {
        int32_t x;
        int32_t button;
    } cases[] = {{-1, 0}, {0, 1}, {25, 1}, {26, 2}, {50, 2}, {51, 3}, {75, 3}, {76, 4}, {100, 4}, {101, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(CBrowse::ButtonAt(101, c.x), c.button);
    }
    EXPECT_EQ(CBrowse::ButtonAt(0, 0), 0);
}

class BrowseTest : public ControlClassTest {
protected:
    void Make(Noting<CBrowse>& browse)
    {
        records.push_back(ClassRecord(2, 90, {{70, 2, 103}, {60, 2, 20}, {87, 1, 0}}, ControlCommonValues("", "brw")));
        ASSERT_EQ(LoadInto(browse, records.back()), 0u);
    }
    static size_t Browses(const Noting<CBrowse>& browse)
    {
        return static_cast<size_t>(std::count(browse.events.begin(), browse.events.end(), EventNumber::Browse));
    }
};

TEST_F(BrowseTest, APressThatLeavesTheFieldRaisesNothingUnlessItComesBack)
{
    Noting<CBrowse> browse;
    Make(browse);
    EXPECT_EQ(browse.GetType(), 2u);
    EXPECT_EQ(browse.GetDefinitionSize(), 90u);
    EXPECT_EQ(browse.GetClientWidth(), 103);
    // x 60 lies in the third part (one pixel of frame first).
    browse.WindowProc(WM_LBUTTONDOWN, MK_LBUTTON, PackedPoint(60, 10));
    EXPECT_EQ(browse.GetPressedButton(), 3);
    browse.WindowProc(WM_MOUSEMOVE, MK_LBUTTON, PackedPoint(60, 40));
    EXPECT_EQ(browse.GetPressedButton(), 0);
    browse.WindowProc(WM_LBUTTONUP, 0, PackedPoint(60, 40));
    EXPECT_EQ(Browses(browse), 0u);

    browse.WindowProc(WM_LBUTTONDOWN, MK_LBUTTON, PackedPoint(60, 10));
    browse.WindowProc(WM_MOUSEMOVE, MK_LBUTTON, PackedPoint(60, 40));
    browse.WindowProc(WM_MOUSEMOVE, MK_LBUTTON, PackedPoint(60, 10));
    EXPECT_EQ(browse.GetPressedButton(), 3);
    browse.WindowProc(WM_LBUTTONUP, 0, PackedPoint(60, 10));
    EXPECT_EQ(Browses(browse), 1u);
    EXPECT_EQ(browse.GetPressedButton(), 0);

    // A release without a press raises nothing.
    browse.WindowProc(WM_LBUTTONUP, 0, PackedPoint(10, 10));
    EXPECT_EQ(Browses(browse), 1u);
}

} // namespace
