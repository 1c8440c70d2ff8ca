// The layout of aligned children: edges, stretched children, splits by ratio and by size, and the cap.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "RecordingFormServices.h"
#include "WindowTestSupport.h"
#include "window/CWindowDock.h"

namespace {

// A 400 x 400 container and its children, created in the order given.
class Alignment : public ::testing::Test {
protected:
    void SetUp() override { place(m_container, nullptr, 0, 0, 400, 400); }

    TestWindow& Child(int32_t code, int32_t left, int32_t top, int32_t width, int32_t height)
    {
        m_children.push_back(std::make_unique<TestWindow>());
        TestWindow& child = *m_children.back();
        place(child, &m_container, left, top, width, height);
        child.alignment = code;
        return child;
    }

    static Rect Placed(const CWindow& w)
    {
        return Rect{w.GetLeft(), w.GetTop(), w.GetLeft() + w.GetWidthField(), w.GetTop() + w.GetHeightField()};
    }

    TestWindow m_container{34};
    std::vector<std::unique_ptr<TestWindow>> m_children;
};

// A bar docked at an edge: it may float apart, and it keeps the placement modes the aligner tells it.
class DockedBar : public TestWindow, public CWindowDock {
public:
    CWindowDock* AsDock() override { return this; }
    bool IsHeightAligned() override { return true; }
    bool IsWidthAligned() override { return true; }
    bool IsFloating() override { return floating; }
    bool SetDockMode(int32_t mode) override
    {
        modes.push_back(mode);
        return false;
    }

    bool floating = false;
    std::vector<int32_t> modes;
};

TEST_F(Alignment, EdgesTakeTheirSidesInOrder)
{
    TestWindow& second = Child(1, 0, 30, 10, 20);
    TestWindow& first = Child(1, 0, 0, 10, 30);
    TestWindow& bottomEarlier = Child(2, 0, 300, 10, 40);
    TestWindow& bottomLater = Child(2, 0, 300, 10, 50);
    TestWindow& left = Child(3, 0, 0, 60, 10);
    TestWindow& right = Child(4, 0, 0, 70, 10);
    m_container.AlignChildren();

    EXPECT_EQ(Placed(first), (Rect{0, 0, 400, 30}));
    EXPECT_EQ(Placed(second), (Rect{0, 30, 400, 50}));
    // The creation list holds the newest child first: of two bottom children with the same top the one
    // collected later, the older one, sits at the edge.
    EXPECT_EQ(Placed(bottomEarlier), (Rect{0, 360, 400, 400}));
    EXPECT_EQ(Placed(bottomLater), (Rect{0, 310, 400, 360}));
    EXPECT_EQ(Placed(left), (Rect{0, 50, 60, 310}));
    EXPECT_EQ(Placed(right), (Rect{330, 50, 400, 310}));
}

TEST_F(Alignment, StretchedChildStopsAboveTheNextSiblingBelowIt)
{
    TestWindow& stretched = Child(8, 5, 50, 10, 10);
    Child(0, 0, 200, 50, 50);
    TestWindow& hidden = Child(0, 0, 120, 50, 50);
    hidden.SetVisibleProperty(false);
    TestWindow& keepsHeight = Child(7, 5, 260, 10, 33);
    m_container.AlignChildren();
    EXPECT_EQ(Placed(stretched), (Rect{0, 50, 400, 200}));
    EXPECT_EQ(Placed(keepsHeight), (Rect{0, 260, 400, 293}));
}

TEST_F(Alignment, SplitByRatiosAndBySizes)
{
    struct Case {
        double ratios[3];
        int32_t bottoms[3];
        double ratioAfter0;  // the first child's ratio after the pass
    };
    const Case cases[] = {
        {{0.25, 0.25, 0.5}, {100, 200, 400}, 0.25},
        {{0.25, 0.25, 0.495}, {100, 200, 400}, 0.25},  // 0.995 still counts as a whole
        // 0.9 does not: the surplus of 100 is shared from the current sizes, 33 each and the rest of 1 to
        // the first, and the ratios are written again.
        {{0.3, 0.3, 0.3}, {134, 267, 400}, 134.0 / 400},
    };
    for (const Case& c : cases) {
        m_children.clear();
        TestWindow* w[3];
        for (int i = 0; i < 3; ++i) {
            w[i] = &Child(9, 0, i * 100, 50, 100);
            w[i]->SetHeightRatio(c.ratios[i]);
        }
        m_container.AlignChildren();
        int32_t top = 0;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(Placed(*w[i]), (Rect{0, top, 400, c.bottoms[i]})) << c.ratios[0] << " child " << i;
            top = c.bottoms[i];
        }
        EXPECT_DOUBLE_EQ(w[0]->GetHeightRatio(), c.ratioAfter0);
    }
}

TEST_F(Alignment, SingleSplitChildFillsTheFreeRectangleAndArrangedChildrenStay)
{
    TestWindow& band = Child(1, 0, 0, 10, 40);
    TestWindow& fill = Child(10, 3, 3, 10, 10);
    TestWindow& arranged = Child(11, 7, 300, 20, 20);
    m_container.AlignChildren();
    EXPECT_EQ(Placed(band), (Rect{0, 0, 400, 40}));
    EXPECT_EQ(Placed(fill), (Rect{0, 40, 400, 400}));
    EXPECT_EQ(Placed(arranged), (Rect{7, 300, 27, 320}));
}

TEST_F(Alignment, DockedBarsAreToldTheirModesAndAFloatingBarDrawsTheNextOneToIt)
{
    struct Case {
        int32_t code;
        bool floating;
        Rect first;
        Rect second;
        std::vector<int32_t> firstModes;
        std::vector<int32_t> secondModes;
    };
    // Of two bars at one edge the first is told that another follows it, the second that it is the last;
    // behind a floating first bar the second is drawn up to it and keeps its far edge.
    const Case cases[] = {
        {1, false, {0, 0, 400, 30}, {0, 30, 400, 50}, {1}, {0}},
        {1, true, {0, 0, 400, 30}, {0, 30, 400, 120}, {1}, {0}},
        {3, false, {0, 0, 30, 400}, {30, 0, 50, 400}, {3}, {2}},
        {3, true, {0, 0, 30, 400}, {30, 0, 120, 400}, {3}, {2}},
    };
    for (const Case& c : cases) {
        DockedBar first;
        DockedBar second;
        const bool top = c.code == 1;
        place(first, &m_container, 0, 0, top ? 10 : 30, top ? 30 : 10);
        place(second, &m_container, top ? 0 : 100, top ? 100 : 0, top ? 10 : 20, top ? 20 : 10);
        first.alignment = second.alignment = c.code;
        first.floating = c.floating;
        m_container.AlignChildren();
        EXPECT_EQ(Placed(first), c.first) << c.code << " " << c.floating;
        EXPECT_EQ(Placed(second), c.second) << c.code << " " << c.floating;
        EXPECT_EQ(first.modes, c.firstModes) << c.code << " " << c.floating;
        EXPECT_EQ(second.modes, c.secondModes) << c.code << " " << c.floating;
    }
}

TEST_F(Alignment, OnlyTheFirst200AlignedChildrenAreLaidOut)
{
    // Children with code 1 and equal tops keep creation order; each takes one pixel.
    for (int i = 0; i < 201; ++i)
        Child(1, 9, 500, 10, 1);
    m_container.AlignChildren();
    int32_t untouched = 0;
    for (const auto& child : m_children)
        untouched += child->GetTop() == 500 ? 1 : 0;
    EXPECT_EQ(untouched, 1);
}

TEST_F(Alignment, AFormBeingUnloadedIsNotLaidOut)
{
    RecordingFormServices forms;
    m_container.formOf = &m_container;
    TestWindow& band = Child(1, 0, 100, 10, 40);
    forms.unloading = true;
    m_container.AlignChildren();
    EXPECT_EQ(Placed(band), (Rect{0, 100, 10, 140}));
    forms.unloading = false;
    m_container.AlignChildren();
    EXPECT_EQ(Placed(band), (Rect{0, 0, 400, 40}));
}

} // namespace
