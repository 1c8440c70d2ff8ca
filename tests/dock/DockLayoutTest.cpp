// The flow of bars in rows and columns, the size a dock needs for them, the order bars flow in, and the
// container keeping the places bars were dragged to.
#include "DockTestSupport.h"

#include "dock/DockFlow.h"
#include "general/protocol/Properties.h"

namespace {

// Bars of fixed sizes for the flow alone.
class FixedBars : public CDockFlowMeasure {
public:
    explicit FixedBars(std::vector<std::pair<int32_t, int32_t>> sizes) : m_sizes(std::move(sizes)) {}
    // The offered size is ignored, so the positions in the table follow from the flow's own rules
    // and nothing else.
    void Measure(uint32_t index, int32_t, int32_t, bool, int32_t& width, int32_t& height) override
    {
        width = m_sizes[index].first;
        height = m_sizes[index].second;
        ++measured;
    }
    int measured = 0;

private:
    std::vector<std::pair<int32_t, int32_t>> m_sizes;
};

// A bar whose width always asks for more than the flow offers.
class GreedyBar : public CDockFlowMeasure {
public:
    void Measure(uint32_t, int32_t availableWidth, int32_t, bool, int32_t& width, int32_t& height) override
    {
        // Widening the flow to fit this bar only makes it ask for 10 more, so a flow that measures
        // until the bar fits would never finish.
        width = availableWidth + 10;
        height = 5;
    }
};

TEST(DockFlowTest, BarsFlowIntoRowsAndColumns)
{
    struct Case {
        const char* what;
        // Whether the dock is horizontal, the width and height offered, then the horizontal and
        // vertical spacing. Half the spacing goes before the first bar and a whole one between
        // bars: with 4, a bar of 50 lies at 2 to 52 and the next starts at 56.
        DockFlowInput input;
        std::vector<std::pair<int32_t, int32_t>> sizes;
        std::vector<Rect> placed;
        // The furthest edges reached by the bars, without the half spacing after them. They need
        // not belong to the same bar: in the wrapped case 116 comes from the first row and 46 from
        // the second.
        int32_t right, bottom;
    } cases[] = {
        {"three buttons in one row", {true, 198, 0, 4, 4}, {{50, 20}, {60, 20}, {70, 20}},
            {{2, 2, 52, 22}, {56, 2, 116, 22}, {120, 2, 190, 22}}, 190, 22},
        {"the third wraps to a second row", {true, 148, 0, 4, 4}, {{50, 20}, {60, 20}, {70, 20}},
            {{2, 2, 52, 22}, {56, 2, 116, 22}, {2, 26, 72, 46}}, 116, 46},
        {"a bar wider than the flow sits alone and widens it", {true, 60, 0, 4, 4}, {{30, 10}, {100, 10}, {30, 10}},
            {{2, 2, 32, 12}, {2, 16, 102, 26}, {2, 30, 32, 40}}, 102, 40},
        {"a first bar wider than the flow widens it", {true, 60, 0, 4, 4}, {{100, 10}, {30, 10}, {30, 10}},
            {{2, 2, 102, 12}, {2, 16, 32, 26}, {36, 16, 66, 26}}, 102, 26},
        {"a vertical dock stacks one bar per row", {false, 0, 100, 4, 4}, {{30, 20}, {40, 20}},
            {{2, 2, 32, 22}, {2, 26, 42, 46}}, 42, 46},
        {"a vertical dock starts a new column when the height runs out", {false, 0, 50, 4, 4},
            {{30, 20}, {30, 20}, {30, 20}}, {{2, 2, 32, 22}, {2, 26, 32, 46}, {36, 2, 66, 22}}, 66, 46},
        {"the first bar of a column never starts another", {false, 0, 10, 4, 4}, {{30, 20}},
            {{2, 2, 32, 22}}, 32, 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FixedBars bars(c.sizes);
        std::vector<Rect> placed(c.sizes.size());
        const DockFlowResult result = FlowDockBars(static_cast<uint32_t>(c.sizes.size()), c.input, bars, placed.data());
        for (size_t i = 0; i < c.placed.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(placed[i].left, c.placed[i].left);
            EXPECT_EQ(placed[i].top, c.placed[i].top);
            EXPECT_EQ(placed[i].right, c.placed[i].right);
            EXPECT_EQ(placed[i].bottom, c.placed[i].bottom);
        }
        EXPECT_EQ(result.largestRight, c.right);
        EXPECT_EQ(result.largestBottom, c.bottom);
    }
}

TEST(DockFlowTest, ABarThatAlwaysAsksForMoreEndsTheFlow)
{
    GreedyBar bar;
    Rect placed[3];
    const DockFlowResult result = FlowDockBars(3, DockFlowInput{true, 50, 0, 4, 4}, bar, placed);
    // Reaching this line is the main point, since an endless flow would hang above. The result
    // must also show that the flow grew past the 50 it was offered.
    EXPECT_GT(result.largestRight, 50);
}

using DockLayoutTest = DockTest;

TEST_F(DockLayoutTest, AFlowingBarNeedsTheSizeOfItsRows)
{
    // The needed size is the furthest edge plus the closing half spacing: 190 + 2 = 192 by 22 + 2
    // = 24 in one row, and 116 + 2 = 118 by 46 + 2 = 48 once the third child wraps.
    struct Case {
        int32_t width;
        int32_t neededWidth, neededHeight;
        int32_t thirdX, thirdY;
    } cases[] = {
        {200, 192, 24, 120, 2},
        {150, 118, 48, 2, 26},
    };
    uint32_t id = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        CDockBar* bar = makeBar(id++, 0, 0, 300, 60);
        set(*bar, DockProperty::AlignChildren, 3);
        make(id++, 0, 0, 50, 20, bar, 1, 1);
        make(id++, 0, 0, 60, 20, bar, 1, 2);
        TestControl* third = make(id++, 0, 0, 70, 20, bar, 1, 3);
        // Width and height go in as the offer and come back as the need, so each case works on
        // copies.
        int32_t width = c.width;
        int32_t height = 0;
        bar->CalcDockSize(width, height, true, -1);
        EXPECT_EQ(width, c.neededWidth);
        EXPECT_EQ(height, c.neededHeight);
        // Arranging uses the offered width, not the needed one, and must place the third child in
        // the row the calculation assumed.
        bar->ArrangeChildren(Rect{0, 0, c.width, 60});
        EXPECT_EQ(third->GetLeft(), c.thirdX);
        EXPECT_EQ(third->GetTop(), c.thirdY);
        bar->SetVisible(false);
    }
}

TEST_F(DockLayoutTest, ABarFlowsItsChildrenInTabOrder)
{
    CDockBar* bar = makeBar(10, 0, 0, 300, 40);
    set(*bar, DockProperty::AlignChildren, 3);
    // The last argument is the tab position. The child created first gets 2, so creation order and
    // tab order disagree and only the latter gives the expected list.
    TestControl* second = make(11, 0, 0, 50, 20, bar, 1, 2);
    TestControl* first = make(12, 0, 0, 60, 20, bar, 1, 1);
    CDockBarList list;
    bar->CollectChildBars(list, true);
    ASSERT_EQ(list.count(), 2u);
    EXPECT_EQ(list.at(0), first);
    EXPECT_EQ(list.at(1), second);
}

TEST_F(DockLayoutTest, AContainerOrdersItsBarsByWhereTheyLie)
{
    CDockContainer* container = makeContainer(10, 0, 0, 400, 60);
    set(*container, DockProperty::AlignContainer, 1);
    // Created in the wrong order on purpose: the lower row's bar first, then the upper row right to left.
    CDockBar* lower = makeBar(11, 5, 30, 80, 20, container);
    CDockBar* right = makeBar(12, 200, 0, 80, 20, container);
    CDockBar* left = makeBar(13, 10, 0, 80, 20, container);
    CDockBarList list;
    // The rows are compared by their top first, then the bars within a row by their left edge: 10
    // and 200 at the top 0 come before the bar at 30.
    container->CollectChildBars(list, true);
    ASSERT_EQ(list.count(), 3u);
    EXPECT_EQ(list.at(0), left);
    EXPECT_EQ(list.at(1), right);
    EXPECT_EQ(list.at(2), lower);
    // A saved order of the same size stands for the geometry while the container moves.
    container->SavedBarOrder().insertAt(lower, 1);
    container->SavedBarOrder().insertAt(left, 2);
    container->SavedBarOrder().insertAt(right, 3);
    CDockBarList saved;
    container->CollectChildBars(saved, true);
    EXPECT_EQ(saved.at(0), lower);
}

TEST_F(DockLayoutTest, AContainerKeepsDraggedPlacesUntilBarsWouldOverlap)
{
    struct Case {
        const char* what;
        // The first bar ends at 82, so the second's packed place is 82 + 4 = 86. A start at 150
        // lies beyond that and is kept. At 390 the bar would end at 470, so it is pulled back to
        // 400 - 80 = 320. A start at 40 would overlap the first bar and becomes 86.
        int32_t secondLeft;
        int32_t expected;
    } cases[] = {
        {"dragged right along the row", 150, 150},
        {"dragged past the row's end", 390, 320},
        {"dragged left of its flowed place is packed again", 40, 86},
    };
    uint32_t id = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDockContainer* container = makeContainer(id++, 0, 0, 400, 40);
        set(*container, DockProperty::AlignContainer, 1);
        set(*container, DockProperty::AutoSpacingX, 4);
        set(*container, DockProperty::AutoSpacingY, 4);
        // Margins are cleared on the container, and below on its bars, so the expected positions
        // come from widths and spacing alone.
        for (uint32_t property : {DockProperty::BorderHeightBottom, DockProperty::BorderHeightTop,
                 DockProperty::BorderWidthLeft, DockProperty::BorderWidthRight})
            set(*container, property, 0);
        makeBar(id++, 2, 2, 80, 20, container);
        CDockBar* second = makeBar(id++, c.secondLeft, 2, 80, 20, container);
        for (CWindow* w = container->GetFirstCreated(); w; w = w->GetNextCreated())
            for (uint32_t property : {DockProperty::BorderHeightBottom, DockProperty::BorderHeightTop,
                     DockProperty::BorderWidthLeft, DockProperty::BorderWidthRight})
                set(*w, property, 0);
        // The bars are arranged in a fixed rectangle, so the row's end at 400 does not depend on
        // the container's current client size.
        container->ArrangeChildren(Rect{0, 0, 400, 40});
        EXPECT_EQ(second->GetLeft(), c.expected);
        container->SetVisible(false);
    }
}

} // namespace
