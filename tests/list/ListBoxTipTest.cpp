// The tip of a list item cut off at the right edge, without a display (texts measure nothing here, so an
// item's depth makes it wide): resting on it shows its whole text in the line's colours, a fitting item
// takes the tip away, and bubble help or context help comes first.
#include "ListBoxTestSupport.h"

#include "general/SystemValues.h"
#include "window/CBubble.h"
#include "window/WindowMessages.h"

namespace {

class ListBoxTipTest : public ListBoxTest {
protected:
    void TearDown() override
    {
        app->GetBubbleHelp().Cancel();
        ListBoxTest::TearDown();
    }
    void Load(ServedList& list)
    {
        ListBoxPart part;
        part.hasPlusMinus = 1;
        Make(list, part, 10, 32);
        ASSERT_EQ(Add(list, "Short"), 0u);
        ASSERT_EQ(Add(list, kLong), 0u);
        ASSERT_EQ(Add(list, "Fits"), 0u);
        ASSERT_EQ(list.SetItemLevel(2, 2), 0u);
        ASSERT_EQ(list.SetItemExpanded(1, true), 0u);
    }
    static void Rest(CListBox& list, int32_t line) { list.OnMouseMessage(WM_MOUSEMOVE, 0, 20, line * kLine + 5); }
    CBubble* Bubble() const { return static_cast<CBubble*>(app->GetBubbleHelp().GetBubbleWindow()); }

    // One level deeper, it no longer fits the list's 28 pixels.
    // Closes the bubble before the list it names goes.
    struct BubbleClosed {
        CApplication* app;
        ~BubbleClosed() { app->GetBubbleHelp().Cancel(); }
    };
    static constexpr const char* kLong = "Deeper";
};

TEST_F(ListBoxTipTest, ACutOffItemShowsItsWholeTextAndAFittingOneTakesItAway)
{
    ServedList list;
    BubbleClosed closed{app};
    Load(list);
    Rest(list, 1);
    EXPECT_EQ(list.GetTipItem(), 2);
    ASSERT_NE(Bubble(), nullptr);
    EXPECT_STREQ(Bubble()->GetBubbleText(), kLong);
    EXPECT_EQ(Bubble()->GetOwner(), &list);
    EXPECT_EQ(Bubble()->GetTextColor(), list.GetForeColorRGB());
    EXPECT_EQ(Bubble()->GetHeightField(), kLine + 2);
    // Still on it: the same bubble; the window code's own move over the list keeps it.
    CBubble* shown = Bubble();
    app->GetInputState().SetAppActive(true);
    Rest(list, 1);
    app->UpdateBubbleHelp(&list);
    EXPECT_EQ(Bubble(), shown);
    Rest(list, 2);
    EXPECT_EQ(list.GetTipItem(), 0);
    EXPECT_EQ(Bubble(), nullptr);
    // Below the items there is no tip either.
    Rest(list, 1);
    Rest(list, 7);
    EXPECT_EQ(list.GetTipItem(), 0);
    EXPECT_EQ(Bubble(), nullptr);
}

TEST_F(ListBoxTipTest, ASelectedItemsTipTakesTheSelectionColours)
{
    ServedList list;
    BubbleClosed closed{app};
    Load(list);
    ASSERT_EQ(list.SetListIndex(2, false, false), 0u);
    Rest(list, 1);
    ASSERT_NE(Bubble(), nullptr);
    EXPECT_EQ(Bubble()->GetTextColor(), ResolveColor(kSystemColorFlag | 14));
}

TEST_F(ListBoxTipTest, BubbleHelpAndContextHelpTakeThePlaceOfTheTip)
{
    for (const bool contextHelp : {false, true}) {
        SCOPED_TRACE(contextHelp ? "context help" : "bubble help");
        ServedList each;
        BubbleClosed closed{app};
        Load(each);
        if (contextHelp) {
            app->SetContextHelp(true);
        } else {
            ASSERT_EQ(SetValue(each, 4, TextSetting("the list's own help")), 0u);
        }
        Rest(each, 1);
        app->SetContextHelp(false);
        EXPECT_EQ(each.GetTipItem(), 0);
        EXPECT_EQ(Bubble(), nullptr);
    }
}

} // namespace
