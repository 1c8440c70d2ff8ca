// The client area inside the border and own bars, the geometry that follows the parent (ratios,
// distances and the parent-aspect rules, their arithmetic truncated to 16 bits), and the colours a
// control shows.
#include "ControlTestSupport.h"
#include "general/SystemValues.h"
#include "guiObjects/ScreenServices.h"
#include "window/CWindowScrollBar.h"

namespace {

using ControlGeometry = ControlTest;

// The client area is the window less the border on both sides, then less the bars that fit. A
// sunken border takes 2 on each side, so 50 by 30 leaves 46 by 26 at 2,2. A window of 3 by 10
// cannot give up 4 across and stays whole, while a line on 1 by 1 keeps its offset of 1 and has
// its size held at 0.
TEST_F(ControlGeometry, TheClientAreaLiesInsideTheBorderAndTheBarsThatFit)
{
    struct Case {
        const char* what;
        uint8_t border;
        int32_t width, height;
        uint8_t bars;
        // Here right and bottom hold a width and a height, not edges; they are compared with
        // GetClientWidth and GetClientHeight.
        Rect client;  // origin and size
        bool horizontal, vertical;
    } cases[] = {
        {"no border", 0, 50, 30, 0, {0, 0, 50, 30}, false, false},
        {"single line", 1, 50, 30, 0, {1, 1, 48, 28}, false, false},
        {"sunken", 2, 50, 30, 0, {2, 2, 46, 26}, false, false},
        {"raised", 3, 50, 30, 0, {2, 2, 46, 26}, false, false},
        {"sunken on a window of 3 by 10 keeps it whole", 2, 3, 10, 0, {0, 0, 3, 10}, false, false},
        {"single line on 1 by 1 counts as nothing", 1, 1, 1, 0, {1, 1, 0, 0}, false, false},
        {"both bars", 0, 100, 60, 3, {0, 0, 100 - SCROLL_BAR_SIZE, 60 - SCROLL_BAR_SIZE}, true, true},
        {"both asked, too low for the horizontal one", 0, 100, SCROLL_BAR_SIZE, 3,
         {0, 0, 100 - SCROLL_BAR_SIZE, SCROLL_BAR_SIZE}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestControl* control = make(0, 0, 0, c.width, c.height);
        control->SetBorderStyleField(c.border);
        control->SetScrollBarMode(c.bars);
        // The bars are settled before the geometry is computed, because the client area depends on
        // which of them fit. At a height of just SCROLL_BAR_SIZE the horizontal bar takes nothing,
        // and only the width shrinks for the vertical one.
        control->UpdateScrollBars();
        control->RecalcGeometry();
        EXPECT_EQ(control->GetClientOffsetX(), c.client.left);
        EXPECT_EQ(control->GetClientOffsetY(), c.client.top);
        EXPECT_EQ(control->GetClientWidth(), c.client.right);
        EXPECT_EQ(control->GetClientHeight(), c.client.bottom);
        control->Destroy();
    }
}

// A bar is dropped when the window leaves no room beside its thickness, or has no length for it to
// run along.
TEST_F(ControlGeometry, OnlyTheBarsThatFitAreKept)
{
    struct Case {
        int32_t width, height;
        // Bit 1 is the horizontal bar and bit 2 the vertical one. With mode 3 a window only
        // SCROLL_BAR_SIZE high loses bit 1 and keeps 2, and one only that wide keeps 1. Other bits
        // pass through untouched, so 7 stays 7 when both bars fit.
        uint32_t mode, kept;
    } cases[] = {
        {100, 100, 3, 3}, {100, SCROLL_BAR_SIZE, 3, 2}, {SCROLL_BAR_SIZE, 100, 3, 1}, {100, 100, 1, 1},
        {0, 100, 1, 0},   {100, 0, 2, 0},               {100, 100, 7, 7},             {100, 100, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " mode " << c.mode);
        TestControl* control = make(0, 0, 0, c.width, c.height);
        EXPECT_EQ(control->FitScrollBars(c.mode), c.kept);
        control->Destroy();
    }
}

// The same border rule applied to a rectangle of edges, changed in place.
TEST_F(ControlGeometry, ARectangleShrinksByTheBorder)
{
    struct Case {
        uint8_t border;
        // Both are true edges here. A line on 0,0,1,1 moves left to 1 and would move right to 0;
        // right is held at left, which gives the empty 1,1,1,1. A raised border needs 4 across, so
        // a width of 3 leaves the rectangle as it came.
        Rect in, out;
    } cases[] = {
        {0, {0, 0, 10, 10}, {0, 0, 10, 10}}, {1, {0, 0, 10, 10}, {1, 1, 9, 9}}, {2, {0, 0, 10, 10}, {2, 2, 8, 8}},
        {3, {0, 0, 3, 10}, {0, 0, 3, 10}},   {1, {0, 0, 1, 1}, {1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.border);
        // A control without a window is enough, since the result depends on the border field and
        // the rectangle alone.
        TestControl control;
        control.SetBorderStyleField(c.border);
        Rect r = c.in;
        control.AdjustClientRect(r);
        EXPECT_EQ(r.left, c.out.left);
        EXPECT_EQ(r.top, c.out.top);
        EXPECT_EQ(r.right, c.out.right);
        EXPECT_EQ(r.bottom, c.out.bottom);
    }
}

// A border turns into either a style bit or an extended style bit, never both. Border 1 gives its
// bit to type 1 but not to type 19, and a border value of 4 gives none.
TEST_F(ControlGeometry, TheBorderGivesItsStyleBits)
{
    struct Case {
        uint8_t border;
        uint32_t type;
        uint32_t style, exStyle;
    } cases[] = {
        {0, 1, 0, 0}, {1, 1, 0x800000, 0}, {1, 19, 0, 0}, {2, 1, 0, 0x200}, {3, 1, 0, 0x100}, {4, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.border) << " type " << c.type);
        TestControl control(c.type);
        control.SetBorderStyleField(c.border);
        // The words start with all the border bits set, plus one foreign bit each. This shows that
        // bits of an earlier border are cleared first: border 2 turns 0x320 into 0x220, and the
        // foreign 0x1 and 0x20 survive.
        uint32_t style = 0x800000 | 0x1;
        uint32_t exStyle = 0x300 | 0x20;
        control.GetBorderStyleBits(style, exStyle);
        EXPECT_EQ(style, c.style | 0x1);
        EXPECT_EQ(exStyle, c.exStyle | 0x20);
    }
}

// The control's new place is worked out from the parent's current size, the aspect bits, the
// ratios and the kept distances. Ratios count only where the matching relative flag is set.
TEST_F(ControlGeometry, AResizedParentPlacesTheControlByItsAspectAndRatios)
{
    struct Case {
        const char* what;
        int32_t parentWidth, parentHeight;
        Rect geometry;  // left, top, width, height
        // Bits that add up: 1 and 2 stretch across and down to the kept distance, 4 and 8 keep the
        // distance to the right and the bottom without resizing, 16 and 32 centre across and down.
        // Stretching gives 300 - 30 - 20 = 250, and 40 - 30 - 20 = -10 becomes 0. Keeping right
        // gives 300 - 50 - 10 = 240. Centring gives (101 - 50) / 2 = 25, and (49 - 50) / 2 = 0,
        // not -1.
        uint8_t aspect;
        bool relLeft, relTop, relWidth, relHeight;
        // Each is a share of the parent's width or height: 201 * 0.1 = 20.1 gives a left of 20,
        // and 201 * 0.5 = 100.5 gives a width of 100.
        double ratios[4];       // left, top, width, height
        int16_t distances[2];   // right, bottom
        // An automatic width wins over stretching: the case would otherwise widen the control to
        // 200 - 0 - 10 = 190, but it stays at 30.
        bool autoWidth;
        Rect placed;
        bool relLeftAfter;
    } cases[] = {
        {"centred across 101", 101, 100, {0, 0, 50, 20}, 16, false, false, false, false, {}, {}, false,
         {25, 0, 50, 20}, false},
        {"centred, an odd difference truncates toward zero", 49, 100, {0, 0, 50, 20}, 16 | 32, false, false, false,
         false, {}, {}, false, {0, 40, 50, 20}, false},
        {"stretched across clears relativeLeft and keeps the left edge", 300, 100, {30, 5, 50, 20}, 1, true, false,
         false, false, {0.9, 0, 0, 0}, {20, 0}, false, {30, 5, 250, 20}, false},
        {"stretched never below 0", 40, 100, {30, 5, 50, 20}, 1, false, false, false, false, {}, {20, 0}, false,
         {30, 5, 0, 20}, false},
        {"stretched down", 100, 200, {0, 10, 50, 20}, 2, false, false, false, false, {}, {0, 30}, false,
         {0, 10, 50, 160}, false},
        {"kept to the right and the bottom", 300, 200, {0, 0, 50, 20}, 4 | 8, false, false, false, false, {}, {10, 5},
         false, {240, 175, 50, 20}, false},
        {"by ratios, each product truncated after the rounding", 201, 99, {0, 0, 10, 10}, 0, true, true, true, true,
         {0.1, 1.0 / 3, 0.5, 2.0 / 3}, {}, false, {20, 33, 100, 66}, true},
        {"an automatic width stays", 200, 100, {0, 0, 30, 10}, 1, false, false, false, false, {}, {10, 0}, true,
         {0, 0, 30, 10}, false},
        {"nothing relative, nothing moves", 300, 300, {7, 8, 9, 10}, 0, false, false, false, false, {}, {}, false,
         {7, 8, 9, 10}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestControl* box = make(0, 0, 0, c.parentWidth, c.parentHeight);
        TestControl* control =
            make(0, c.geometry.left, c.geometry.top, c.geometry.right, c.geometry.bottom, box);
        control->SetAspect(c.aspect);
        control->SetRelative(c.relLeft, c.relTop, c.relWidth, c.relHeight);
        control->SetRatios(c.ratios[0], c.ratios[1], c.ratios[2], c.ratios[3]);
        control->SetDistances(c.distances[0], c.distances[1]);
        control->autoWidth = c.autoWidth;
        // Called directly after all inputs are in place, so the result depends on these fields and
        // the parent's size, not on a resize on the way.
        control->ResizeRelative();
        EXPECT_EQ(control->GetLeft(), c.placed.left);
        EXPECT_EQ(control->GetTop(), c.placed.top);
        EXPECT_EQ(control->GetWidthField(), c.placed.right);
        EXPECT_EQ(control->GetHeightField(), c.placed.bottom);
        // Stretching across fixes the left edge, so relativeLeft is switched off. Were it still
        // followed, the ratio 0.9 would move the control to 270 instead of leaving it at 30.
        EXPECT_EQ(control->IsRelativeLeft(), c.relLeftAfter);
        box->Destroy();
    }
}

// With aspect 16 the control would be centred at (101 - 50) / 2 = 25; being lent to a table
// overrides that and leaves it at 0.
TEST_F(ControlGeometry, AControlLentToATableDoesNotFollowItsParent)
{
    TestControl* box = make(0, 0, 0, 101, 100);
    TestControl* control = make(0, 0, 0, 50, 20, box);
    control->SetAspect(16);
    control->SetLentToTable(true);
    control->ResizeRelative();
    EXPECT_EQ(control->GetLeft(), 0);
}

// Only the ratio of the changed property is recomputed, together with the distance on its axis:
// left and width renew the right distance, top and height the bottom one. A property outside these
// four renews everything.
TEST_F(ControlGeometry, AMoveOrSizeByTheServerRecomputesItsRatioAndDistance)
{
    struct Case {
        const char* what;
        uint32_t property;
        // An expected -1 means the value must stay as preset. The others follow from a control at
        // 20,30 of 50 by 20 in a parent of 200 by 100: 20 / 200 = 0.1, 30 / 100 = 0.3, 50 / 200 =
        // 0.25 and 20 / 100 = 0.2. The distances are 200 - 20 - 50 = 130 and 100 - 30 - 20 = 50.
        double ratios[4];
        int16_t distances[2];
    } cases[] = {
        {"left", 37, {0.1, -1, -1, -1}, {130, -1}},
        {"width", 63, {-1, -1, 0.25, -1}, {130, -1}},
        {"height", 33, {-1, -1, -1, 0.2}, {-1, 50}},
        {"top", 60, {-1, 0.3, -1, -1}, {-1, 50}},
        {"any other", 0, {0.1, 0.3, 0.25, 0.2}, {130, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestControl* box = make(0, 0, 0, 200, 100);
        TestControl* control = make(0, 20, 30, 50, 20, box);
        // Only relativeLeft is on, yet the cases for width, height and top expect new ratios too:
        // a ratio is renewed even while its own flag is off.
        control->SetRelative(true, false, false, false);
        control->SetRatios(-1, -1, -1, -1);
        control->SetDistances(-1, -1);
        control->RepositionRelative(c.property);
        EXPECT_DOUBLE_EQ(control->GetLeftRatio(), c.ratios[0]);
        EXPECT_DOUBLE_EQ(control->GetTopRatio(), c.ratios[1]);
        EXPECT_DOUBLE_EQ(control->GetWidthRatio(), c.ratios[2]);
        EXPECT_DOUBLE_EQ(control->GetHeightRatio(), c.ratios[3]);
        EXPECT_EQ(control->GetDistanceRight(), c.distances[0]);
        EXPECT_EQ(control->GetDistanceBottom(), c.distances[1]);
        box->Destroy();
    }
}

// A parent of size 0 would mean a division by 0; the ratio becomes 0 instead of infinity.
TEST_F(ControlGeometry, AnEmptyParentGivesRatiosOfNothing)
{
    TestControl* box = make(0, 0, 0, 0, 0);
    TestControl* control = make(0, 20, 30, 50, 20, box);
    control->SetRelative(true, true, true, true);
    control->SetRatios(-1, -1, -1, -1);
    // One call renews only one ratio, so all four properties are needed to replace every preset
    // -1.
    for (uint32_t property : {33u, 37u, 60u, 63u})
        control->RepositionRelative(property);
    EXPECT_EQ(control->GetLeftRatio(), 0.0);
    EXPECT_EQ(control->GetTopRatio(), 0.0);
    EXPECT_EQ(control->GetWidthRatio(), 0.0);
    EXPECT_EQ(control->GetHeightRatio(), 0.0);
}

// COLOR_PARENT is a request to ask the parent, repeated upwards until a real colour turns up; when
// none does, the text falls back to the default window text colour.
TEST_F(ControlGeometry, ColoursComeFromTheControlOrTheFirstAncestorThatSetsThem)
{
    TestControl* box = make(0, 0, 0, 100, 100);
    TestControl* inner = make(0, 0, 0, 10, 10, box);
    TestControl* direct = make(0, 0, 0, 10, 10);
    direct->SetForeColorField(COLOR_PARENT);
    EXPECT_EQ(direct->GetForeColor(), COLOR_WINDOW_TEXT_DEFAULT);
    box->SetForeColorField(0x123456);
    inner->SetForeColorField(COLOR_PARENT);
    EXPECT_EQ(inner->GetForeColor(), 0x123456u);
    // Now the box passes the question on as well, so the same inner control falls through to the
    // default. The answer is looked up at each call and not kept from the one before.
    box->SetForeColorField(COLOR_PARENT);
    EXPECT_EQ(inner->GetForeColor(), COLOR_WINDOW_TEXT_DEFAULT);

    box->SetBackColor(0x00AA00);
    inner->SetBackColor(COLOR_PARENT);
    EXPECT_EQ(inner->GetBackColor(), 0x00AA00u);
    // A colour with the high bit set counts as the control's own and comes back as it was given,
    // not turned into an RGB value.
    inner->SetBackColor(0x80000005);
    EXPECT_EQ(inner->GetBackColor(), 0x80000005u);
}

TEST_F(ControlGeometry, ADisabledControlDrawsItsTextInTheDisabledTextColour)
{
    // The disabled text colour is reset before the system colours are seeded, so the test starts
    // from the values below.
    ResetDisabledTextColor();
    SetSystemValueCacheOn(true);
    // Fixed values for colours 17 and 8 make the result independent of the desktop's own scheme:
    // an enabled control must show the second, a disabled one the first.
    CacheSystemColor(17, 0x808080);
    CacheSystemColor(8, 0x010203);
    TestControl* control = make(0, 0, 0, 10, 10);
    EXPECT_EQ(control->GetForeColorRGB(), 0x010203u);
    control->SetEnabledField(false);
    EXPECT_EQ(control->GetForeColorRGB(), 0x808080u);
    // The cache is switched off again so that the seeded colours do not serve the tests that
    // follow.
    SetSystemValueCacheOn(false);
}

} // namespace
