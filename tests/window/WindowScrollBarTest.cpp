// The own scroll bars' records as the window keeps them.
#include <gtest/gtest.h>

#include "RecordingFormServices.h"
#include "WindowTestSupport.h"
#include "window/CWindowScrollBar.h"

namespace {

// Checks the scroll bar records of a window that is never shown: their default values, the
// clamping of positions, and the rectangles the bars take from the window. The fixture places a
// window of 200 by 100 and reserves room for both bars, but no record exists until a test calls
// SetScrollInfo. show() makes a bar visible by giving it a page, so the order of those calls
// decides which bars count in the geometry.
class ScrollBars : public ::testing::Test {
protected:
    void SetUp() override
    {
        place(window, nullptr, 0, 0, 200, 100);
        window.SetClientArea(0, 0, 200 - SCROLL_BAR_SIZE, 100 - SCROLL_BAR_SIZE);
    }
    void show(int32_t bar)
    {
        // The mask names just the page, so the other zeros are ignored and a new record keeps its
        // defaults, such as the maximum of 1000.
        const uint32_t info[SIW_COUNT] = {SIF_PAGE, 0, 0, 50, 0, 0, 0, 0};
        window.SetScrollInfo(bar, info, false);
    }
    TestWindow window{34};
};

TEST_F(ScrollBars, NewRecordHasTheDefaults)
{
    // An empty mask sets no value, yet the call still creates the record.
    const uint32_t info[SIW_COUNT] = {0, 0, 0, 0, 0, 0, 0, 0};
    window.SetScrollInfo(1, info, false);
    CWindowScrollBar* bar = window.GetScrollBar(1);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->m_min, 0);
    EXPECT_EQ(bar->m_max, 1000);
    EXPECT_EQ(bar->m_page, 100);
    EXPECT_EQ(bar->m_largeChange, 100);
    EXPECT_EQ(bar->m_smallChange, 20);
    EXPECT_EQ(bar->m_pos, 0);
}

TEST_F(ScrollBars, HiddenBarAnswersNoPositionAndNoScroll)
{
    // A page of 0 keeps the bar hidden, so the stored 300 must not come back from the getters.
    const uint32_t info[SIW_COUNT] = {SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0, 300, 0};
    window.SetScrollInfo(0, info, false);
    ASSERT_NE(window.GetScrollBar(0), nullptr);
    EXPECT_FALSE(window.HasHorzScrollBar());
    EXPECT_EQ(window.GetScrollPos(0), 0);
    EXPECT_EQ(window.GetScrollOffset(0), 0);
    EXPECT_EQ(window.GetClientScroll(0), 0);
    // Filled with nines, so that a zero afterwards proves the position was written even though the
    // call returns false.
    uint32_t out[SIW_COUNT] = {SIF_ALL, 9, 9, 9, 9, 9, 9, 9};
    EXPECT_FALSE(window.GetScrollInfo(0, out));
    EXPECT_EQ(out[SIW_MASK], SIF_ALL);
    EXPECT_EQ(out[SIW_POS], 0u);
}

TEST_F(ScrollBars, PositionIsClampedToOneBeyondTheMaximum)
{
    show(1);
    struct Case {
        int32_t asked;
        int32_t stored;
    };
    // With the maximum at 1000, both 1001 and 1002 end at 1001, and -5 is raised to 0.
    for (const Case& c : {Case{1001, 1001}, Case{1002, 1001}, Case{-5, 0}, Case{500, 500}}) {
        window.SetScrollPos(1, c.asked);
        EXPECT_EQ(window.GetScrollPos(1), c.stored) << c.asked;
    }
}

TEST_F(ScrollBars, HorizontalRectIsOneWiderWithBothBars)
{
    show(0);
    Rect one{};
    window.GetScrollBarRect(0, one);
    EXPECT_EQ(one.right - one.left, window.GetClientWidth());
    show(1);
    Rect both{};
    window.GetScrollBarRect(0, both);
    EXPECT_EQ(both.right - both.left, window.GetClientWidth() + 1);
    Rect none{};
    window.GetScrollBarRect(2, none);
    EXPECT_EQ(none, (Rect{0, 0, 0, 0}));
}

TEST_F(ScrollBars, AdjustClientRectTakesTheBarsOff)
{
    show(0);
    show(1);
    Rect r{0, 0, 200, 100};
    window.AdjustClientRect(r);
    EXPECT_EQ(r, (Rect{0, 0, 200 - SCROLL_BAR_SIZE, 100 - SCROLL_BAR_SIZE}));
    // Just as wide as a bar: taking the bar off would leave nothing, so the width stays as it is.
    Rect narrow{0, 0, SCROLL_BAR_SIZE, 100};
    window.AdjustClientRect(narrow);
    EXPECT_EQ(narrow.right, SCROLL_BAR_SIZE);
}

TEST_F(ScrollBars, TheFormsSkinSizesTheBars)
{
    RecordingFormServices forms;
    forms.horzBarHeight = 22;
    forms.vertBarWidth = 19;
    window.formOf = &window;
    window.SetClientArea(0, 0, 200 - 19, 100 - 22);
    show(0);
    show(1);
    Rect horizontal{};
    window.GetScrollBarRect(0, horizontal);
    // The top is 100 - 22 = 78. The right edge is 200 - 19 = 181, plus the one extra when both
    // bars show.
    EXPECT_EQ(horizontal, (Rect{0, 78, 182, 100}));
    Rect vertical{};
    window.GetScrollBarRect(1, vertical);
    EXPECT_EQ(vertical, (Rect{181, 0, 200, 79}));
    Rect r{0, 0, 200, 100};
    window.AdjustClientRect(r);
    EXPECT_EQ(r, (Rect{0, 0, 181, 78}));
    // A form without a size of its own draws the plain bars.
    forms.horzBarHeight = 0;
    forms.vertBarWidth = 0;
    r = Rect{0, 0, 200, 100};
    window.AdjustClientRect(r);
    EXPECT_EQ(r, (Rect{0, 0, 200 - SCROLL_BAR_SIZE, 100 - SCROLL_BAR_SIZE}));
}

TEST_F(ScrollBars, ScrollByIgnoresAWindowNotCreatedAndNoMove)
{
    // Never placed, so the call has to return without moving anything.
    TestWindow fresh;
    fresh.ScrollBy(5, 5);
    window.ScrollBy(0, 0);
    EXPECT_EQ(window.GetLeft(), 0);
}

} // namespace
