// The dock bar and the dock container: their records, their answers to the window's questions, their
// properties, effective alignment, resize-bar mode, frame and the resize bar's hit test.
#include "DockTestSupport.h"

#include "general/protocol/Properties.h"

namespace {

// Loads a record of each class and reads every listed field back through its getter. The values
// differ between neighbouring two-byte fields, so two swapped offsets show up as a wrong number
// instead of passing by luck.
TEST_F(DockRecordTest, EachClassReadsItsOwnRecordLayout)
{
    // Each triple is offset, size in bytes and value. The last field sits at offset 106 and takes
    // one byte, which gives the record size of 107.
    CForm* bars = Load({ClassRecord(26, 107,
        {{90, 2, 5}, {92, 2, 6}, {94, 2, 7}, {96, 2, 8}, {98, 2, 9}, {100, 2, 10}, {102, 1, 3}, {103, 1, 2},
            {104, 1, 1}, {105, 1, 0}, {106, 1, 0}},
        ControlCommonValues("", "bar"))});
    auto* bar = Only<CDockBar>(bars);
    ASSERT_NE(bar, nullptr);
    // The type is asserted before the fields because the layouts diverge early: offset 92 holds
    // the vertical spacing in a bar but the bottom margin in a container.
    ASSERT_EQ(bar->GetType(), 26u);
    EXPECT_EQ(bar->GetAutoSpacingX(), 5);
    EXPECT_EQ(bar->GetAutoSpacingY(), 6);
    EXPECT_EQ(bar->GetBorderHeightBottom(), 7);
    EXPECT_EQ(bar->GetBorderHeightTop(), 8);
    EXPECT_EQ(bar->GetBorderWidthLeft(), 9);
    EXPECT_EQ(bar->GetBorderWidthRight(), 10);
    EXPECT_EQ(bar->GetAlignChildren(), 3);
    EXPECT_EQ(bar->GetAlignContainer(), 2);
    EXPECT_EQ(bar->GetDrawGrip(), 1);
    EXPECT_EQ(bar->GetFloatingStyle(), 0);
    EXPECT_FALSE(bar->GetShowResizeBar());

    // The container's record has no spacing and no child alignment, so it ends at 103 + 1 = 104
    // bytes. Its margins start at 92, four bytes earlier than a bar's.
    CForm* containers = Load({ClassRecord(27, 104,
        {{90, 2, 0x7F}, {92, 2, 3}, {94, 2, 4}, {96, 2, 5}, {98, 2, 6}, {100, 1, 4}, {101, 1, 2}, {102, 1, 1},
            {103, 1, 1}},
        ControlCommonValues("", "container"))});
    auto* container = Only<CDockContainer>(containers);
    ASSERT_NE(container, nullptr);
    ASSERT_EQ(container->GetType(), 27u);
    EXPECT_EQ(container->GetAllowDocking(), 0x7F);
    // A container's layout value is its docking mask, so both getters must give the same 0x7F. A
    // bar answers 0 instead, as the defaults test checks.
    EXPECT_EQ(container->GetLayoutValue(), 0x7F);
    EXPECT_EQ(container->GetBorderHeightBottom(), 3);
    EXPECT_EQ(container->GetBorderHeightTop(), 4);
    EXPECT_EQ(container->GetBorderWidthLeft(), 5);
    EXPECT_EQ(container->GetBorderWidthRight(), 6);
    EXPECT_EQ(container->GetAlignContainer(), 4);
    EXPECT_EQ(container->GetDrawGrip(), 2);
    EXPECT_EQ(container->GetFloatingStyle(), 1);
    EXPECT_TRUE(container->GetShowResizeBar());
    // The record carries no spacing for a container, so the value must stay at the constructor's
    // 0.
    EXPECT_EQ(container->GetAutoSpacingX(), 0);

    // A bar's record cut at the container's size is refused whole.
    Load({ClassRecord(26, 104, {}, {})}, VR_SERVER_RECORD_CUT);
}

using DockClassesTest = DockTest;

TEST_F(DockClassesTest, TheClassesAnswerTheirDefaults)
{
    CDockBar bar;
    CDockContainer container;
    EXPECT_EQ(bar.GetType(), 26u);
    EXPECT_EQ(container.GetType(), 27u);
    EXPECT_EQ(bar.GetDefinitionSize(), 107u);
    EXPECT_EQ(container.GetDefinitionSize(), 104u);
    // Both classes run through the base pointer, so what is checked here holds for the shared
    // base. The casts give the initializer list one element type.
    for (CDockBase* dock : {static_cast<CDockBase*>(&bar), static_cast<CDockBase*>(&container)}) {
        EXPECT_EQ(dock->GetDefaultBackColor(), 0x8000000Fu);
        EXPECT_TRUE(dock->IsContainer());
        EXPECT_FALSE(dock->IsFloating());
        EXPECT_EQ(dock->GetBorderWidthLeft(), 1);
        EXPECT_EQ(dock->GetFloatingStyle(), 2);
        EXPECT_TRUE(dock->GetShowResizeBar());
        // 9 stores 5, 10 stores 6, any other code leaves the alignment as it was.
        dock->SetAlignment(9);
        EXPECT_EQ(dock->GetAlignContainer(), 5);
        dock->SetAlignment(10);
        EXPECT_EQ(dock->GetAlignContainer(), 6);
        // This step relies on the one before it: the stored 6 must survive code 3. Placed first,
        // it would only show the default.
        dock->SetAlignment(3);
        EXPECT_EQ(dock->GetAlignContainer(), 6);
    }
    EXPECT_EQ(bar.GetAutoSpacingX(), 4);
    EXPECT_EQ(container.GetAutoSpacingX(), 0);
    // Nothing docks into a bar.
    EXPECT_EQ(bar.GetLayoutValue(), 0);
    // 11 is the kind a container hands to a dock that has no alignment of its own; the effective
    // alignment test reads the same number from a bar inside a container.
    EXPECT_EQ(container.GetDockKind(), 11);
}

TEST_F(DockClassesTest, ABarTellsItsChildrenHowToAlign)
{
    // Pairs of the child alignment code and the expected kind. Codes 1 to 3 map to 9 to 11, while
    // 0 and the out-of-range 4 both give 0.
    const std::pair<int32_t, int32_t> cases[] = {{0, 0}, {1, 9}, {2, 10}, {3, 11}, {4, 0}};
    uint32_t id = 10;
    for (const auto& [alignChildren, kind] : cases) {
        SCOPED_TRACE(alignChildren);
        CDockBar* bar = makeBar(id++, 0, 0, 100, 40);
        set(*bar, DockProperty::AlignChildren, alignChildren);
        EXPECT_EQ(bar->GetDockKind(), kind);
        // The child is a plain control with no alignment set, so its answer must be the parent's
        // kind passed down.
        EXPECT_EQ(make(id++, 0, 0, 10, 10, bar)->GetAlignment(), kind);
    }
}

// The own code wins where it is set: 1 and 4 are returned as they are, 5 becomes 9 and 6 becomes
// 10. With 0 the parent dock's kind decides, and without a parent dock the result is 0.
TEST_F(DockClassesTest, TheEffectiveAlignmentFollowsTheOwnCodeAndTheParent)
{
    CDockContainer* container = makeContainer(10, 0, 0, 400, 40);
    set(*container, DockProperty::AlignContainer, 1);
    CDockBar* inContainer = makeBar(11, 0, 0, 100, 20, container);
    CDockBar* outer = makeBar(12, 0, 50, 100, 100);
    set(*outer, DockProperty::AlignChildren, 1);
    CDockBar* inBar = makeBar(13, 0, 0, 50, 20, outer);
    // The rows share docks and run in order. The container is left at 6 by its last row, and the
    // bar inside it must still get 11, so the container's own placement does not leak into its
    // children.
    struct Case {
        const char* what;
        CDockBase* dock;
        int32_t own;
        int32_t alignment;
    } cases[] = {
        {"own top", container, 1, 1},
        {"own right", container, 4, 4},
        {"stacked fill", container, 5, 9},
        {"side by side fill", container, 6, 10},
        {"flowed by its container", inContainer, 0, 11},
        {"filling a stacking bar", inBar, 0, 9},
        {"no parent dock", outer, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set(*c.dock, DockProperty::AlignContainer, c.own);
        EXPECT_EQ(c.dock->GetAlignment(), c.alignment);
    }
}

TEST_F(DockClassesTest, TheFirstOwnAlignmentUpTheChainDecidesTheOrientation)
{
    // Taller than wide on purpose: codes 1 and 2, and 0 as well, must still answer horizontal,
    // which shows that the size has no say.
    CDockContainer* container = makeContainer(10, 0, 0, 100, 300);
    CDockBar* bar = makeBar(11, 0, 0, 80, 20, container);
    // Codes 1 and 2 are horizontal, 3 and 4 vertical. Code 0 comes last, right after a vertical
    // one, so a remembered answer would fail; with no code up the chain the result is horizontal.
    const std::pair<int32_t, bool> cases[] = {{1, true}, {2, true}, {3, false}, {4, false}, {0, true}};
    for (const auto& [code, horizontal] : cases) {
        SCOPED_TRACE(code);
        set(*container, DockProperty::AlignContainer, code);
        EXPECT_EQ(container->IsHorizontal(), horizontal);
        EXPECT_EQ(bar->IsHorizontal(), horizontal);
    }
}

TEST_F(DockClassesTest, AWideBarWithoutChildrenTurnsWhenAlignedAtTheSide)
{
    // Placed by hand: the form does not align the docks meanwhile.
    app->SetLayoutAllowed(false);
    // The bar stays without children, which is the condition for turning. It starts at alignment
    // 1, so the later change to 3 crosses from horizontal to vertical.
    CDockBar* bar = makeBar(10, 0, 0, 200, 30);
    set(*bar, DockProperty::AlignChildren, 1);
    set(*bar, DockProperty::AlignContainer, 1);
    // The sizes are read back after the alignment is set, so the comparison does not depend on
    // what that setting did to the 200 by 30 passed in.
    const int32_t width = bar->GetWidthField();
    const int32_t height = bar->GetHeightField();
    set(*bar, DockProperty::AlignContainer, 3);
    EXPECT_EQ(bar->GetWidthField(), height);
    EXPECT_EQ(bar->GetHeightField(), width);
    app->SetLayoutAllowed(true);
    // Along the same orientation nothing turns.
    set(*bar, DockProperty::AlignContainer, 4);
    // From 3 to 4 both codes are vertical. A second swap would bring the long side back into the
    // width.
    EXPECT_EQ(bar->GetWidthField(), height);
}

TEST_F(DockClassesTest, TheResizeBarFollowsTheLayoutsMode)
{
    // Placed by hand: the form does not align the docks meanwhile.
    app->SetLayoutAllowed(false);
    struct Case {
        const char* what;
        bool container;
        int32_t own;
        int32_t alignChildren;
        // True is written to the property as 5, not 1, so a nonzero value other than 1 has to
        // switch the bar on too.
        bool show;
        int32_t mode;
        bool active;
    } cases[] = {
        {"bar, mode 1", false, 1, 0, true, 1, true},
        {"bar, mode 3", false, 3, 0, true, 3, true},
        {"bar, mode 1 without showResizeBar", false, 1, 0, false, 1, false},
        {"bar, mode 2 clears", false, 1, 0, true, 2, false},
        {"flowing bar never", false, 1, 3, true, 1, false},
        {"container filling, mode 1", true, 5, 0, true, 1, true},
        {"container at the top never", true, 1, 0, true, 1, false},
    };
    uint32_t id = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDockBase* dock = c.container ? static_cast<CDockBase*>(makeContainer(id++, 0, 0, 100, 40))
                                      : makeBar(id++, 0, 0, 100, 40);
        set(*dock, DockProperty::AlignChildren, c.alignChildren);
        set(*dock, DockProperty::AlignContainer, c.own);
        set(*dock, DockProperty::ShowResizeBar, c.show ? 5 : 0);
        // Mode 0 first puts the dock in a known state, so the returned value and the active flag
        // both come from the mode under test.
        dock->SetDockMode(0);
        EXPECT_EQ(dock->SetDockMode(c.mode), c.active);
        EXPECT_EQ(dock->IsResizeBarActive(), c.active);
    }
}

TEST_F(DockClassesTest, TheFrameTakesBorderResizeBarGripAndMargins)
{
    // Placed by hand: the form does not align the docks meanwhile.
    app->SetLayoutAllowed(false);
    struct Case {
        const char* what;
        int32_t own, grip, border;
        bool bar;
        // The extras are what the frame takes from the 200 by 50 window. With two grip lines the
        // client width is 188, so the extra width is 200 - 188 = 12: 2 for the margins and 5 for
        // each line. On a vertical dock the grip takes height instead, and one line makes the top
        // offset 1 + 5 = 6.
        int32_t clientX, clientY, clientWidth, clientHeight, extraWidth, extraHeight;
    } cases[] = {
        {"margins alone", 1, 0, 0, false, 1, 1, 198, 48, 2, 2},
        {"two grip lines", 1, 2, 0, false, 11, 1, 188, 48, 12, 2},
        {"one grip line on a vertical dock", 3, 1, 0, false, 1, 6, 198, 43, 2, 7},
        {"a single border", 1, 0, 1, false, 2, 2, 196, 46, 4, 4},
        {"the bottom resize bar", 1, 0, 1, true, 2, 2, 196, 40, 4, 10},
        {"the right resize bar", 3, 0, 0, true, 1, 1, 191, 48, 9, 2},
    };
    uint32_t id = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDockBar* bar = makeBar(id++, 0, 0, 200, 50);
        set(*bar, DockProperty::AlignContainer, c.own);
        set(*bar, DockProperty::DrawGrip, c.grip);
        set(*bar, WindowProperty::BorderStyle, c.border);
        bar->SetDockMode(c.bar ? 1 : 0);
        // Position and size are unchanged, so it is the frame flag that asks for a new frame after
        // the settings above. The client values read below depend on it.
        bar->SetWindowPos(0, 0, 200, 50, SWP_FRAMECHANGED, 0);
        EXPECT_EQ(bar->GetClientOffsetX(), c.clientX);
        EXPECT_EQ(bar->GetClientOffsetY(), c.clientY);
        EXPECT_EQ(bar->GetClientWidth(), c.clientWidth);
        EXPECT_EQ(bar->GetClientHeight(), c.clientHeight);
        const bool horizontal = bar->IsHorizontal();
        EXPECT_EQ(bar->GetExtraWidth(horizontal), c.extraWidth);
        EXPECT_EQ(bar->GetExtraHeight(horizontal), c.extraHeight);
        Rect r{0, 0, 200, 50};
        // The same frame is taken from a plain rectangle, which must agree with the client fields
        // the window stored.
        bar->AdjustClientRect(r);
        EXPECT_EQ(r.left, c.clientX);
        EXPECT_EQ(r.top, c.clientY);
        EXPECT_EQ(r.right - r.left, c.clientWidth);
        EXPECT_EQ(r.bottom - r.top, c.clientHeight);
        bar->SetVisible(false);
    }
}

TEST_F(DockClassesTest, AMarginSetToItsValueChangesNothing)
{
    CDockBar* bar = makeBar(10, 0, 0, 200, 50);
    set(*bar, DockProperty::BorderHeightBottom, 6);
    // 50 less the default top margin of 1 and the new bottom margin of 6 leaves 43.
    EXPECT_EQ(bar->GetClientHeight(), 50 - 1 - 6);
    set(*bar, DockProperty::BorderHeightBottom, 6);
    EXPECT_EQ(bar->GetBorderHeightBottom(), 6);
    // A value wider than the field keeps its low 16 bits.
    set(*bar, DockProperty::BorderHeightBottom, 0x10003);
    EXPECT_EQ(bar->GetBorderHeightBottom(), 3);
}

TEST_F(DockClassesTest, TheResizeBarIsHitOnlyWhileActive)
{
    // Placed by hand: the form does not align the docks meanwhile.
    app->SetLayoutAllowed(false);
    struct Case {
        const char* what;
        int32_t own;
        bool active;
        int32_t x, y;
        // The codes are the Windows hit codes: 15 is the bottom border, 11 the right border, 0
        // nowhere.
        uint32_t hit;
    } cases[] = {
        {"bottom bar", 1, true, 50, 46, 15},
        {"above the bottom bar", 1, true, 50, 40, 0},
        {"right bar", 3, true, 196, 10, 11},
        {"inactive", 1, false, 50, 46, 0},
    };
    uint32_t id = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDockBar* bar = makeBar(id++, 0, 0, 200, 50);
        set(*bar, DockProperty::AlignContainer, c.own);
        bar->SetDockMode(c.active ? 1 : 0);
        Rect outer{};
        bar->GetAbsoluteRect(outer);
        // The method itself answers 1, the client area, in all cases; the hit on the resize bar is
        // only kept in the hit code. The point is given in absolute coordinates, hence the outer
        // corner added to it.
        EXPECT_EQ(bar->OnNcHitTest(outer.left + c.x, outer.top + c.y), 1);
        EXPECT_EQ(bar->GetHitCode(), c.hit);
        bar->SetVisible(false);
    }
}

} // namespace
