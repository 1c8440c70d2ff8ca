// The server's setScrollRange on a window's own bars, and a focused window brought into view by its
// scrolled ancestors.
#include <gtest/gtest.h>

#include <vector>

#include "WindowTestSupport.h"
#include "window/CWindowScrollBar.h"

namespace {

// A container that records the scroll requests it is given.
class ScrollingWindow : public TestWindow {
public:
    explicit ScrollingWindow(uint32_t type = 34) : TestWindow(type) {}
    // Stores the request without moving the bar, so the position a test has set stays in force.
    int64_t OnScroll(int32_t bar, int32_t code, int32_t position, int32_t count) override
    {
        scrolls.push_back(Scroll{bar, code, position, count});
        return 0;
    }
    // Opens the inherited flag to the tests, which check that SetScrollRange leaves it as it was.
    bool EventsDisabled() const { return m_eventsDisabled; }
    void SetEventsDisabled(bool on) { m_eventsDisabled = on; }

    struct Scroll {
        int32_t bar, code, position, count;
    };
    std::vector<Scroll> scrolls;
};

// Shows a bar over 0..1000 with a page and a position.
void showBar(CWindow& window, int32_t bar, int32_t position, int32_t page = 50)
{
    // The order is mask, minimum, maximum, page, large change, small change and position.
    const uint32_t info[SIW_COUNT] = {SIF_ALL, 0, 1000, static_cast<uint32_t>(page), 100, 20,
                                      static_cast<uint32_t>(position), 0};
    window.SetScrollInfo(bar, info, false);
}

TEST(ScrollRange, SetsTheBarAndMovesTheContentBackWhenTheRangeCutsThePosition)
{
    struct Case {
        const char* what;
        uint8_t setting;
        int32_t barArgument;  // 1 horizontal, others vertical
        int32_t oldPosition;  // over 0..1000, -1: no bar yet
        int32_t minimum, maximum;
        int32_t position, page;
        int32_t childLeft, childTop;  // an aligned child placed at (10, 10) keeps its place through the moves
    };
    // The window is 200 by 100, so this client area leaves 16 for a bar on each side.
    const int32_t clientWidth = 184;
    const int32_t clientHeight = 84;
    // The old offset is added to the new minimum and cut at the new maximum, and the child moves
    // by what was cut. Horizontal: 80 over a minimum of 100 gives 180, cut to 150, so the child
    // goes from 10 to -20. Setting bit 1 allows the horizontal bar and bit 2 the vertical one. A
    // bar that is not allowed ends with position and page 0, and an old offset of 300 takes the
    // child from 10 to -290.
    const Case cases[] = {
        {"vertical, cut back", 2, 2, 300, 0, 200, 200, clientHeight, 10, -90},
        {"vertical, within the range", 2, 0, 50, 0, 500, 50, clientHeight, 10, 10},
        {"vertical, offset kept over a new minimum", 3, 7, 40, 100, 900, 140, clientHeight, 10, 10},
        {"horizontal, cut back", 1, 1, 80, 100, 150, 150, clientWidth, -20, 10},
        {"horizontal, no bar yet", 3, 1, -1, 30, 400, 30, clientWidth, 10, 10},
        {"vertical disabled: position 0, content back by the old offset", 1, 2, 300, 0, 800, 0, 0, 10, -290},
        {"horizontal disabled without an offset", 2, 1, 0, 0, 800, 0, 0, 10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScrollingWindow window;
        place(window, nullptr, 0, 0, 200, 100);
        window.SetClientArea(0, 0, clientWidth, clientHeight);
        window.SetScrollBarSetting(c.setting);
        TestWindow child;
        place(child, &window, 10, 10, 30, 30);
        child.alignment = 1;
        // The argument's 1 becomes bar 0; the 0, 2 and 7 used in the cases become bar 1.
        const int32_t bar = c.barArgument == 1 ? 0 : 1;
        // A case with -1 starts without a record, so SetScrollRange has to create it.
        if (c.oldPosition >= 0)
            showBar(window, bar, c.oldPosition);
        EXPECT_EQ(window.SetScrollRange(c.barArgument, c.minimum, c.maximum, 7, 70), 0u);
        const CWindowScrollBar* record = window.GetScrollBar(bar);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->m_min, c.minimum);
        EXPECT_EQ(record->m_max, c.maximum);
        EXPECT_EQ(record->m_pos, c.position);
        EXPECT_EQ(record->m_page, c.page);
        EXPECT_EQ(record->m_smallChange, 7);
        EXPECT_EQ(record->m_largeChange, 70);
        EXPECT_EQ(window.GetScrollBar(1 - bar), nullptr) << "the other bar is left alone";
        EXPECT_EQ(child.GetLeft(), c.childLeft);
        EXPECT_EQ(child.GetTop(), c.childTop);
        EXPECT_FALSE(window.EventsDisabled());
    }
}

TEST(ScrollRange, KeepsTheWindowsEventsDisabledFlag)
{
    ScrollingWindow window;
    place(window, nullptr, 0, 0, 200, 100);
    window.SetScrollBarSetting(2);
    // The flag is already set before the call, so it must be put back to its old value afterwards
    // and not simply cleared.
    window.SetEventsDisabled(true);
    window.SetScrollRange(2, 0, 10, 1, 5);
    EXPECT_TRUE(window.EventsDisabled());
}

class IntoView : public ::testing::Test {
protected:
    void SetUp() override
    {
        place(container, nullptr, 0, 0, 200, 100);
        container.SetClientArea(0, 0, 184, 84);
    }
    ScrollingWindow container;
};

TEST_F(IntoView, TheScrolledContainerBringsTheWindowsEdgesIn)
{
    struct Case {
        const char* what;
        uint32_t type;
        int32_t top, height;
        int32_t position;  // the vertical bar's before
        int32_t scrolledTo;  // -1: no scroll
    };
    // Tops count from the start of the content, so position 50 shows 50 to 134. Below: 150 + 20 -
    // 84 = 86. A window taller than the client goes by its top, hence 100. The table from 10 to
    // 160 reaches past 134 and stays, while the one from 10 to 30 is brought to 10.
    const Case cases[] = {
        {"below: its bottom meets the client's bottom", 1, 150, 20, 0, 86},
        {"already in view", 1, 10, 20, 0, -1},
        {"above: its top meets the client's top", 1, 10, 20, 50, 10},
        {"taller than the client: its top at the client's top", 1, 100, 200, 0, 100},
        {"a table above reaching the client's bottom stays", 18, 10, 150, 50, -1},
        {"a table above within the client is brought down", 18, 10, 20, 50, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The container is shared by the cases, so requests from the one before have to go.
        container.scrolls.clear();
        // The page equals the client height, as it would for a bar that matches its window.
        showBar(container, 1, c.position, 84);
        TestWindow window(c.type);
        place(window, &container, 10, c.top, 50, c.height);
        container.ScrollIntoView(&window);
        if (c.scrolledTo < 0) {
            EXPECT_TRUE(container.scrolls.empty());
            continue;
        }
        ASSERT_EQ(container.scrolls.size(), 1u);
        EXPECT_EQ(container.scrolls[0].bar, 1);
        EXPECT_EQ(container.scrolls[0].code, 5);
        EXPECT_EQ(container.scrolls[0].position, c.scrolledTo);
        EXPECT_EQ(container.scrolls[0].count, 1);
    }
}

TEST_F(IntoView, TheHorizontalBarFollowsTheSameRules)
{
    showBar(container, 0, 0, 184);
    TestWindow window;
    place(window, &container, 250, 10, 40, 20);
    container.ScrollIntoView(&window);
    ASSERT_EQ(container.scrolls.size(), 1u);
    EXPECT_EQ(container.scrolls[0].bar, 0);
    // The window's right edge is 250 + 40 = 290, so position 106 puts it at the client's right
    // edge.
    EXPECT_EQ(container.scrolls[0].position, 290 - 184);
}

TEST_F(IntoView, TheWalkGoesUpToTheContainerThatScrolls)
{
    showBar(container, 1, 0, 84);
    ScrollingWindow inner(1);
    // The inner window gets no bar, so the request has to come from the container above it.
    place(inner, &container, 0, 120, 100, 60);
    TestWindow window;
    place(window, &inner, 5, 30, 20, 20);
    inner.ScrollIntoView(&window);
    EXPECT_TRUE(inner.scrolls.empty());
    ASSERT_EQ(container.scrolls.size(), 1u);
    // The offsets add up on the way: the inner window's top, the window's top in it and its height
    // give 170, less 84 for the client, which is 86.
    EXPECT_EQ(container.scrolls[0].position, 120 + 30 + 20 - 84);
}

TEST_F(IntoView, NothingMovesForAnAlignedContainersAncestorsOrAnUncreatedContainer)
{
    showBar(container, 1, 0, 84);
    ScrollingWindow inner(1);
    place(inner, &container, 0, 120, 100, 60);
    // The same layout as in the test before, so the alignment alone accounts for the missing
    // scroll.
    inner.alignment = 2;
    TestWindow window;
    place(window, &inner, 5, 30, 20, 20);
    inner.ScrollIntoView(&window);
    EXPECT_TRUE(container.scrolls.empty()) << "the walk stops at an aligned container";

    ScrollingWindow loose;
    // Gives the window its size without creating it, unlike place() for the other containers.
    loose.SetGeometry(0, 0, 200, 100);
    loose.SetClientArea(0, 0, 184, 84);
    TestWindow below;
    place(below, &loose, 0, 150, 20, 20);
    loose.ScrollIntoView(&below);
    EXPECT_TRUE(loose.scrolls.empty()) << "an uncreated container does nothing";
}

} // namespace
