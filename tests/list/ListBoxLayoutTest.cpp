// The list box's layout without a display: the scroll bars it needs, the top line that keeps a page full,
// the integral height, the text positions of the tree settings, and what it paints.
#include "ListBoxTestSupport.h"

#include "general/ResultCodes.h"
#include "general/protocol/Properties.h"
#include "guiObjects/CCanvas.h"
#include "window/CWindowScrollBar.h"

namespace {

// Records the drawing calls in order for the tests to inspect. Texts and rectangles are copied, so
// they can be checked after Paint has returned.
class LineCanvas : public CCanvas {
public:
    void FillRect(const Rect& r, uint32_t color) override { fills.push_back({r, color}); }
    void DrawText(const char* text, int32_t, Rect& r, uint32_t flags) override
    {
        // The length argument is ignored: the text is taken up to its terminating zero.
        texts.push_back({text, r, flags});
    }
    void DrawFocusRect(const Rect& r) override { focus.push_back(r); }
    struct Fill {
        Rect r;
        uint32_t color;
    };
    struct Text {
        std::string text;
        Rect r;
        uint32_t flags;
    };
    std::vector<Fill> fills;
    std::vector<Text> texts;
    std::vector<Rect> focus;
};

TEST_F(ListBoxTest, AListThatFitsShowsNoBarAndKeepsItsTopAtTheFirstItem)
{
    ServedList list;
    Make(list, {}, 10);
    Fill(list, 10);
    list.UpdateLayout();
    EXPECT_FALSE(list.HasVertScrollBar());
    // 5 is a valid item, so the call succeeds, but the last top that keeps the page full is 10 -
    // 10 + 1 = 1 and the top stays there.
    EXPECT_EQ(SetValue(list, ListBoxProperty::TopIndex, IntegerSetting(5)), 0u);
    EXPECT_EQ(list.GetTopIndex(), 1);
    list.OnScroll(1, 3, 0, 1);
    list.OnScroll(1, 1, 0, 1);
    EXPECT_EQ(list.GetTopIndex(), 1);
}

TEST_F(ListBoxTest, AListLongerThanItsPageShowsTheVerticalBarOverTheLines)
{
    ServedList list;
    Make(list, {}, 10);
    Fill(list, 30);
    list.UpdateLayout();
    ASSERT_TRUE(list.HasVertScrollBar());
    const CWindowScrollBar* bar = list.GetScrollBar(1);
    // The bar counts from 0 while the top index counts from 1: with 30 items and ten lines the top
    // runs from 1 to 21 and the bar from 0 to 20.
    EXPECT_EQ(bar->m_max, 20);
    EXPECT_EQ(bar->m_page, 10);
    EXPECT_EQ(bar->m_pos, 0);
    // 200 is the window's width, 4 the border on both sides; the bar takes its width from the
    // client too.
    EXPECT_EQ(list.GetClientWidth(), 200 - 4 - form->GetVertScrollBarWidth());
    EXPECT_EQ(list.GetItemsPerPage(), 10);
    // getScrollRange answers the same range.
    DskParam bar2;
    MakeParamInteger(&bar2, 2);
    DskParam outs[4];
    DskParam in;
    // The request is a list of five: the bar's number, then four integers marked INOUT so that the
    // method can write its answers into them. The count is set by hand once all the entries are
    // in.
    MakeParamListElement(&in, 0, &bar2);
    for (uint32_t i = 0; i < 4; ++i) {
        MakeParamInteger(&outs[i], 0, DSK_MODE_INOUT);
        MakeParamListElement(&in, i + 1, &outs[i]);
    }
    in.body.list.count = 5;
    ASSERT_EQ(Call(list, WindowMethod::GetScrollRange, &in), 0u);
    EXPECT_EQ(outs[1].body.integer, 20u);
    EXPECT_EQ(outs[2].body.integer, 1u);
    EXPECT_EQ(outs[3].body.integer, 10u);
    // Bar 2 was answered above; 3 names no bar and is refused. It is passed as a plain integer,
    // not in a list.
    DskParam other;
    MakeParamInteger(&other, 3);
    EXPECT_EQ(Call(list, WindowMethod::GetScrollRange, &other), VR_BAD_SCROLL_BAR);
}

TEST_F(ListBoxTest, TheTopIndexKeepsTheLastPageFull)
{
    // With 30 items and ten lines the last full page starts at 30 - 10 + 1 = 21. Tops 28 and 30
    // name real items, so they succeed and are pulled back to 21; 31 and 0 name none, so they fail
    // and leave the top at 1.
    struct Case {
        const char* what;
        int32_t asked;
        uint32_t result;
        int32_t top;
    } cases[] = {
        {"within the list", 7, 0, 7},
        {"beyond the last full page", 28, 0, 21},
        {"the last item", 30, 0, 21},
        {"past the items", 31, VR_VALUE_OUT_OF_RANGE, 1},
        {"zero", 0, VR_VALUE_OUT_OF_RANGE, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new list for each case, so that a refused value is checked against the initial top of
        // 1.
        ServedList list;
        Make(list, {}, 10);
        Fill(list, 30);
        list.UpdateLayout();
        EXPECT_EQ(SetValue(list, ListBoxProperty::TopIndex, IntegerSetting(c.asked)), c.result);
        EXPECT_EQ(list.GetTopIndex(), c.top);
        // The bar is compared after a new layout and stands one below the top: top 7 gives
        // position 6.
        list.UpdateLayout();
        EXPECT_EQ(list.GetScrollBar(1)->m_pos, c.top - 1);
    }
}

TEST_F(ListBoxTest, TheIntegralHeightMakesTheClientAWholeNumberOfLines)
{
    // The client height goes to the nearer whole line of 14: 76 pixels become 70 and 78 become 84.
    // A window of 10 leaves only 6, which would round to nothing, so one line is the least.
    struct Case {
        uint32_t height;  // the window's, border included
        int32_t client;
    } cases[] = {{4 + 5 * kLine, 5 * kLine}, {4 + 5 * kLine + 6, 5 * kLine}, {4 + 5 * kLine + 8, 6 * kLine}, {10, kLine}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        ServedList list;
        ListBoxPart part;
        part.integralHeight = 1;
        // Make takes its height in whole lines only, so the record with the odd height is built
        // here.
        Bytes record = ClassRecord(11, 101, ListBoxFields(part, 200, c.height), ListBoxValues());
        records.push_back(record);
        ASSERT_EQ(LoadInto(list, records.back()), 0u);
        list.UpdateLayout();
        EXPECT_EQ(list.GetClientHeight(), c.client);
        // The window follows its client: asked for 80 pixels, it ends at 70 + 4 = 74.
        EXPECT_EQ(list.GetHeightField(), c.client + 4);
    }
}

TEST_F(ListBoxTest, TheTreeSettingsPlaceTheTextByColumns)
{
    // s is the line height plus 2.
    constexpr int32_t s = kLine + 2;
    struct Case {
        const char* what;
        // The initializers follow the field order of ListBoxPart: line height, pictures,
        // plus/minus, tree lines.
        ListBoxPart part;
        int32_t level;
        // With s = 16 the rows come to 1, 20, 36, 20 and 36 pixels. A level, a plus/minus or line
        // column and a picture each add s, and the text stands 3 pixels after the columns.
        int32_t indent;
    } cases[] = {
        {"plain", {}, 1, 1},
        {"tree lines", {0, 0, 0, 1}, 1, 1 + s + 1 + 2},
        {"plus/minus", {0, 0, 1, 0}, 2, s + 1 + s + 1 + 2},
        {"tree lines and pictures, one column further left", {0, 1, 0, 1}, 1, -s + 1 + s + s + 1 + 2},
        {"tree lines, plus/minus and pictures", {0, 1, 1, 1}, 1, 1 + s + s + 1 + 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ServedList list;
        Make(list, c.part);
        Fill(list, 2);
        if (c.level > 1) {
            ASSERT_EQ(list.SetItemLevel(2, c.level), 0u);
        }
        // The level 2 case measures item 2, placed under item 1; the others measure item 1.
        EXPECT_EQ(list.GetItemIndent(c.level > 1 ? 2 : 1), c.indent);
    }
}

TEST_F(ListBoxTest, PaintingDrawsTheLinesFromTheTopWithTheSelectionHighlighted)
{
    ServedList list;
    Make(list, {}, 3);
    Fill(list, 5);
    list.SetListIndex(3, false, false);
    // Item 3 is already on the page of items 1 to 3, so the top stays at 1. Item 4 moves it only
    // to 2, where items 2 to 4 fill the page.
    list.SetTopIndex(3, false);
    ASSERT_EQ(list.GetTopIndex(), 1);
    list.SetTopIndex(4, false);
    ASSERT_EQ(list.GetTopIndex(), 2);
    LineCanvas canvas;
    // The client does not start at the origin, so positions must be taken from its corner: texts
    // begin at 10 + 1 = 11 and the lines at 20, 34 and 48.
    const Rect client{10, 20, 110, 20 + 3 * kLine};
    list.Paint(&canvas, client, client, 0);
    ASSERT_EQ(canvas.texts.size(), 3u);
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(canvas.texts[i].text, "Item " + std::to_string(i + 2));
        EXPECT_EQ(canvas.texts[i].r.left, 11);
        EXPECT_EQ(canvas.texts[i].r.top, 20 + i * kLine);
        EXPECT_EQ(canvas.texts[i].flags, 0x860u);
    }
    // Only the selected line is filled, in the highlight colour.
    ASSERT_EQ(canvas.fills.size(), 1u);
    // The selected item 3 is the second line when the top is 2, so its fill runs from 34 to 48.
    EXPECT_EQ(canvas.fills[0].r.top, 20 + kLine);
    EXPECT_EQ(canvas.fills[0].r.bottom, 20 + 2 * kLine);

    // Printing shows no selection; a busy list paints nothing.
    LineCanvas printed;
    list.Paint(&printed, client, client, 2);
    EXPECT_TRUE(printed.fills.empty());
    EXPECT_EQ(printed.texts.size(), 3u);
    // The test sets no serve function, so the request is answered with 0 and no items arrive; the
    // list is still busy when it paints.
    ASSERT_EQ(CallInteger(list, WindowMethod::ListCollection, 50), 0u);
    LineCanvas busy;
    list.Paint(&busy, client, client, 0);
    EXPECT_TRUE(busy.texts.empty());
    EXPECT_TRUE(busy.fills.empty());
}

TEST_F(ListBoxTest, AnItemsLineIsFoundOnThePageOnlyWhereItIsPainted)
{
    ServedList list;
    Make(list, {}, 10);
    Fill(list, 20);
    list.SetItemLevel(4, 2);  // hidden under a collapsed item 3
    const int32_t width = list.GetClientWidth();
    // With item 4 hidden, the ten lines from top 1 show items 1 to 3 and 5 to 11, so item 11 is on
    // the last line at 9 * 14 = 126 and item 12 is off the page. From top 5 the page ends at item
    // 14.
    struct Case {
        int32_t top;
        int32_t index;
        bool shown;
        int32_t lineTop;
    } cases[] = {
        {1, 1, true, 0},           {1, 3, true, 2 * kLine}, {1, 4, false, 0},
        {1, 5, true, 3 * kLine},   // the hidden item takes no line
        {1, 11, true, 9 * kLine},  {1, 12, false, 0},       // the page holds ten lines
        {5, 3, false, 0},          {5, 5, true, 0},         {5, 14, true, 9 * kLine},
        {5, 15, false, 0},         {5, -1, false, 0},       {5, 99, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "top " << c.top << ", index " << c.index);
        list.ApplyTopIndex(c.top, false);
        // Without this check a top that was pulled back would make the line positions below wrong
        // for another reason.
        ASSERT_EQ(list.GetTopIndex(), c.top);
        Rect line{};
        EXPECT_EQ(list.GetLineRect(c.index, line), c.shown);
        // The rectangle is checked only for a shown item; the lineTop of the other cases is just a
        // filler.
        if (c.shown) {
            EXPECT_EQ(line.top, c.lineTop);
            EXPECT_EQ(line.bottom, c.lineTop + kLine);
            EXPECT_EQ(line.left, 0);
            EXPECT_EQ(line.right, width);
        }
    }
}

TEST_F(ListBoxTest, ADisplayWindowFillsItsPageFromTheServer)
{
    ServedList list;
    Make(list, {}, 10);
    ASSERT_EQ(CallInteger(list, WindowMethod::DisplayCollection, 100000), 0u);
    // No items held, position 0, 100000 in the whole collection and no current index.
    ASSERT_EQ(LoadEntries(list, 0, 0, 100000, -1), 0u);
    list.ApplyPendingUpdate();
    // Counts from the list's creation, so it also shows that no earlier call sent a request. The
    // one sent asks for the ten lines of the page, not for the 100000 items.
    ASSERT_EQ(list.requests.size(), 1u);
    EXPECT_EQ(list.requests[0].value, 10);
    EXPECT_EQ(list.requests[0].usage, DSK_MODE_INOUT);
}

} // namespace
