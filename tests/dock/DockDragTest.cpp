// The drag's rules without a display: which places a dock may take and how often the server is asked,
// Escape and a lost capture, and docking moves between containers.
#include "DockTestSupport.h"

#include "general/protocol/Events.h"
#include "general/protocol/Methods.h"
#include "general/protocol/Properties.h"
#include "window/WindowMessages.h"

namespace {

// A bar that notes its events and answers queryDock as the test says.
class AskingBar : public CDockBar {
public:
    // A query with a result is answered here and does not reach the base class. Other events, and
    // a query without a result, are noted and passed on. The event is noted before the branch, so
    // queries are in the list as well.
    uint32_t FireEvent(uint32_t event, DskParam* parameters = nullptr, DskParam* result = nullptr) override
    {
        events.push_back(event);
        if (event == EventNumber::QueryDock && result) {
            ++asked;
            MakeParamBoolean(result, allow, DSK_MODE_INOUT);
            return 0;
        }
        return CDockBar::FireEvent(event, parameters, result);
    }
    std::vector<uint32_t> events;
    // Counts only the queries that were answered here, which is how the tests tell a remembered
    // answer from a new question.
    int asked = 0;
    bool allow = true;
};

// Most tests call the drag's steps directly instead of sending mouse messages, and many of them
// stop in the middle of a drag.
class DockDragTest : public DockTest {
protected:
    void TearDown() override
    {
        // A test may end with its drag still open, so the tracking is cleared before the base
        // fixture takes its windows down.
        ClearTrackingWindow();
        DockTest::TearDown();
    }
    AskingBar* makeAskingBar(uint32_t objectId, int32_t left, int32_t top, int32_t width, int32_t height,
                             CWindow* parent = nullptr)
    {
        return makeDock<AskingBar>(objectId, left, top, width, height, parent);
    }
    // The press at the bar's corner, then the mouse at a point of the form's client area.
    static void pressAndMove(CDockBase& dock, int32_t x, int32_t y)
    {
        dock.BeginDrag(0, 0, DOCK_HIT_BODY);
        dock.DragTo(x, y);
    }
};

TEST_F(DockDragTest, APlaceIsOfferedOnlyWhereTheTargetAllowsIt)
{
    struct Case {
        const char* what;
        // A bit mask: 1 is the top, 2 the bottom, 4 the left, 8 the right and 64 the inside. The
        // value 14 is 2 + 4 + 8, every edge but the top, so the place is refused without a
        // question.
        int32_t allowDocking;
        // A code, not a mask: the left edge is bit 4 in the mask but alignment 3, and the right
        // edge is bit 8 but alignment 4.
        uint32_t alignment;
        int32_t x, y;
        bool allowed;
        int asked;
    } cases[] = {
        {"the top edge", 1, 1, 200, 3, true, 1},
        {"the top edge without its bit", 14, 1, 200, 3, false, 0},
        {"below the top edge's zone", 1, 1, 200, 20, false, 0},
        {"the left edge", 4, 3, 3, 150, true, 1},
        {"the right edge", 8, 4, 396, 150, true, 1},
        {"the bottom edge", 2, 2, 200, 296, true, 1},
        {"inside the form it lies in: its own place, not asked", 64, 0, 200, 150, true, 0},
    };
    uint32_t id = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set(*form, WindowProperty::AllowDocking, c.allowDocking);
        AskingBar* bar = makeAskingBar(id++, 100, 100, 80, 20);
        make(id++, 2, 2, 20, 10, bar);
        pressAndMove(*bar, c.x, c.y);
        // The count is taken after the move, so only a question raised by the call below is
        // measured.
        const int before = bar->asked;
        EXPECT_EQ(bar->CanDockAt(form, c.alignment), c.allowed);
        EXPECT_EQ(bar->asked - before, c.asked);
        bar->SetVisible(false);
    }
}

TEST_F(DockDragTest, EachPlaceIsAskedOncePerDrag)
{
    set(*form, WindowProperty::AllowDocking, 1);
    AskingBar* bar = makeAskingBar(10, 100, 100, 80, 20);
    make(11, 2, 2, 20, 10, bar);
    // The refusal has to be remembered too. If only consent were kept, the second call would ask
    // again.
    bar->allow = false;
    pressAndMove(*bar, 200, 3);
    EXPECT_FALSE(bar->CanDockAt(form, 1));
    EXPECT_FALSE(bar->CanDockAt(form, 1));
    EXPECT_EQ(bar->asked, 1);
    EXPECT_EQ(bar->GetQueryCount(), 1u);
    // A new press asks again.
    bar->allow = true;
    // BeginDrag drops the remembered answers. Without that the old refusal would stand, although
    // the bar would now allow the place.
    pressAndMove(*bar, 200, 3);
    EXPECT_TRUE(bar->CanDockAt(form, 1));
    EXPECT_EQ(bar->asked, 2);
}

TEST_F(DockDragTest, NoPlaceIsTheDockItselfOrAWindowWithoutAnObject)
{
    set(*form, WindowProperty::AllowDocking, 0x7F);
    AskingBar* bar = makeAskingBar(10, 100, 100, 80, 20);
    make(11, 2, 2, 20, 10, bar);
    // Object id 0 is what makes this container unfit as a target. Its mask allows everything, so
    // the refusal cannot come from the mask.
    CDockContainer* anonymous = makeContainer(0, 0, 0, 400, 40);
    set(*anonymous, WindowProperty::AllowDocking, 0x7F);
    pressAndMove(*bar, 110, 110);
    EXPECT_FALSE(bar->CanDockAt(bar, 0));
    EXPECT_FALSE(bar->CanDockAt(anonymous, 0));
    EXPECT_EQ(bar->asked, 0);
}

TEST_F(DockDragTest, ItsOwnPlaceNeedsNoQuestion)
{
    set(*form, WindowProperty::AllowDocking, 1);
    // The bar already lies along the form's top with alignment 1, so docking it there changes
    // nothing and is allowed without a question.
    AskingBar* bar = makeAskingBar(10, 0, 0, 400, 20);
    set(*bar, DockProperty::AlignContainer, 1);
    make(11, 2, 2, 20, 10, bar);
    pressAndMove(*bar, 200, 3);
    EXPECT_TRUE(bar->CanDockAt(form, 1));
    EXPECT_EQ(bar->asked, 0);
}

TEST_F(DockDragTest, EscapeEndsTheDragAndNothingMoves)
{
    AskingBar* bar = makeAskingBar(10, 100, 100, 80, 20);
    make(11, 2, 2, 20, 10, bar);
    pressAndMove(*bar, 250, 200);
    ASSERT_TRUE(bar->IsDragging());
    uint64_t escape = 27;
    // The key is reported as handled. The capture change is then called by hand, as there is no
    // display to send it, and only after both is the drag expected to be over.
    EXPECT_TRUE(bar->OnTrackingKey(WM_KEYDOWN, escape));
    bar->OnCaptureChanged();
    EXPECT_FALSE(bar->IsDragging());
    EXPECT_EQ(bar->GetParent(), form);
    EXPECT_EQ(bar->GetLeft(), 100);
    // A release after the cancel moves nothing either.
    bar->Drop(250, 200);
    EXPECT_EQ(bar->GetParent(), form);
}

TEST_F(DockDragTest, ABarDockedIntoAnotherContainerMovesThereAndTellsTheServer)
{
    CDockContainer* top = makeContainer(20, 0, 0, 400, 40);
    set(*top, DockProperty::AlignContainer, 1);
    CDockContainer* bottom = makeContainer(21, 0, 260, 400, 40);
    set(*bottom, DockProperty::AlignContainer, 2);
    AskingBar* bar = makeAskingBar(22, 2, 2, 80, 20, top);
    make(23, 2, 2, 20, 10, bar);
    // A second bar stays behind, so the top container is not left empty by the move.
    makeBar(24, 100, 2, 80, 20, top);
    // The outline is in the form's coordinates and lies within the bottom container, which covers
    // 260 to 300.
    bar->SetOutline(Rect{10, 270, 90, 290});
    bar->DockInto(bottom, 0);
    EXPECT_EQ(bar->GetParent(), bottom);
    EXPECT_TRUE(bar->IsVisible());
    EXPECT_EQ(bar->GetAlignment(), 11);
    ASSERT_FALSE(bar->events.empty());
    // Docked must be the last event, so nothing may be fired after it. The layout must also be
    // allowed again once the move is done.
    EXPECT_EQ(bar->events.back(), EventNumber::Docked);
    EXPECT_TRUE(app->IsLayoutAllowed());
}

TEST_F(DockDragTest, FloatingWithoutAServerLeavesTheDockWhereItWas)
{
    AskingBar* bar = makeAskingBar(10, 100, 100, 80, 20);
    make(11, 2, 2, 20, 10, bar);
    DskParam in{};
    DskParam values[4];
    // Left, top and two further numbers. The outline's right edge comes from the bar's client
    // width, not from the 120.
    const int32_t numbers[4] = {300, 200, 120, 0};
    for (uint32_t i = 0; i < 4; ++i) {
        MakeParamInteger(&values[i], static_cast<uint32_t>(numbers[i]));
        MakeParamListElement(&in, i, &values[i]);
    }
    in.body.list.count = 4;
    // The call returns 0 even though no floating form came about. What shows the failure is the
    // unchanged parent and the missing Floated event.
    EXPECT_EQ(bar->CallMethod(WindowMethod::Float, &in, nullptr), 0u);
    EXPECT_EQ(bar->GetParent(), form);
    // The floating window is sized around the dock with the plain frame's sides: a bar that does not flow
    // keeps its own width.
    EXPECT_EQ(bar->GetOutline().left, 300);
    EXPECT_EQ(bar->GetOutline().right, 300 + bar->GetClientWidth() + 8);
    EXPECT_GT(bar->GetOutline().bottom, 200 + bar->GetClientHeight());
    for (uint32_t event : bar->events)
        EXPECT_NE(event, EventNumber::Floated);
}

} // namespace
