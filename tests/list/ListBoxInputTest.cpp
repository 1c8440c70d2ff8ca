// The list box's mouse and keys without a display: a click selects and raises click, the navigation keys
// move the current item and scroll, the extended selection follows Shift and Ctrl, typed letters jump to
// the next matching item, and a display window asks the server to move.
#include "ListBoxTestSupport.h"

#include "general/protocol/ClientMessages.h"
#include "general/protocol/Events.h"

namespace {

// These codes are the same among Windows' and Java's virtual keys.
constexpr uint64_t kDown = 40;
constexpr uint64_t kUp = 38;
constexpr uint64_t kHome = 36;
constexpr uint64_t kEnd = 35;
constexpr uint64_t kPageDown = 34;
constexpr uint64_t kPageUp = 33;
constexpr uint64_t kSpace = 32;
// Keys carry Java's modifier masks, while the clicks below pass the Windows mouse flags, 4 for
// Shift and 8 for Ctrl; the two sets must not be mixed.
constexpr uint32_t kShift = JAVA_SHIFT_DOWN_MASK;
constexpr uint32_t kCtrl = JAVA_CTRL_DOWN_MASK;

// Collects the one-based indexes of the selected items in rising order, so a selection compares
// with a plain list.
std::vector<int32_t> Selected(CListBox& list)
{
    std::vector<int32_t> selected;
    for (int32_t i = 1; i <= list.GetActualCount(); ++i) {
        if (list.IsItemSelected(i))
            selected.push_back(i);
    }
    return selected;
}

// Rows are counted from 0 and items from 1, so a click on row 2 makes item 3 current while the top
// is 1.
TEST_F(ListBoxTest, AClickOnTheThirdRowSelectsItAndRaisesClickOnce)
{
    ServedList list;
    Make(list, {}, 10);
    Fill(list, 20);
    Click(list, 2);
    EXPECT_EQ(list.GetListIndex(), 3);
    EXPECT_EQ(list.GetLastReportedIndex(), 3);
    EXPECT_EQ(std::count(list.events.begin(), list.events.end(), EventNumber::Click), 1);
    // Below the last item nothing is selected.
    ServedList shortList;
    Make(shortList, {}, 10);
    Fill(shortList, 2);
    Click(shortList, 5);
    EXPECT_EQ(shortList.GetListIndex(), -1);
}

// With 50 items and ten rows the last possible top is 50 - 10 + 1 = 41. A key scrolls just far
// enough to show the new current item: Down from 10 to 11 gives top 2, and PageDown from 1 to 11
// does the same. PageDown from 45 would reach 55 and stops at 50.
TEST_F(ListBoxTest, TheNavigationKeysMoveTheCurrentItemAndScroll)
{
    struct Case {
        const char* what;
        int32_t from;
        uint64_t key;
        int32_t index;
        int32_t top;
    } cases[] = {
        {"Down from none", -1, kDown, 1, 1},
        {"Down", 4, kDown, 5, 1},
        {"Down off the page", 10, kDown, 11, 2},
        {"Up", 5, kUp, 4, 1},
        {"Home", 25, kHome, 1, 1},
        {"End", 3, kEnd, 50, 41},
        {"PageDown", 1, kPageDown, 11, 2},
        {"PageDown near the end", 45, kPageDown, 50, 41},
        {"PageUp", 50, kPageUp, 40, 40},
        {"PageUp at the first item", 1, kPageUp, 1, 1},
        {"Up at the first item", 1, kUp, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ServedList list;
        Make(list, {}, 10);
        Fill(list, 50);
        list.UpdateLayout();
        if (c.from != -1) {
            ASSERT_EQ(list.SetListIndex(c.from, false, false), 0u);
            // The item is brought into view rather than put in the first row: starting from 4 the
            // top stays 1, as the expected values of the Down and Up cases show.
            list.SetTopIndex(c.from, false);
        }
        Key(list, c.key);
        EXPECT_EQ(list.GetListIndex(), c.index);
        EXPECT_EQ(list.GetTopIndex(), c.top);
        // The bar counts from 0 and the top from 1, hence the difference of one.
        EXPECT_EQ(list.GetScrollBar(1)->m_pos, c.top - 1);
    }
}

TEST_F(ListBoxTest, TheKeysSkipDisabledAndHiddenItems)
{
    ServedList list;
    Make(list, {}, 10);
    Fill(list, 6);
    SetIndexed(list, 1042, 2, BooleanSetting(false));
    // Raising item 4 to level 2 makes it a sub-item of 3, so Down goes from 1 past the disabled 2
    // to 3, and from there past the hidden 4 to 5.
    list.SetItemLevel(4, 2);  // hidden under a collapsed item 3
    list.SetListIndex(1, false, false);
    Key(list, kDown);
    EXPECT_EQ(list.GetListIndex(), 3);
    Key(list, kDown);
    EXPECT_EQ(list.GetListIndex(), 5);
}

TEST_F(ListBoxTest, AnExtendedSelectionFollowsShiftAndCtrlClicks)
{
    ServedList list;
    ListBoxPart part;
    part.multiSelect = 2;
    Make(list, part, 12);
    Fill(list, 12);
    Click(list, 2);
    EXPECT_EQ(Selected(list), (std::vector<int32_t>{3}));
    Click(list, 6, 4);
    EXPECT_EQ(Selected(list), (std::vector<int32_t>{3, 4, 5, 6, 7}));
    // The Ctrl click takes item 5 out of the selection and still moves the anchor to it, so the
    // anchor may be an unselected item.
    Click(list, 4, 8);
    EXPECT_EQ(Selected(list), (std::vector<int32_t>{3, 4, 6, 7}));
    EXPECT_EQ(list.GetAnchor(), 5);
    // A Shift click replaces the selection with the range from the anchor: 5 to 9 is selected, and
    // 3 and 4 are dropped.
    Click(list, 8, 4);
    EXPECT_EQ(Selected(list), (std::vector<int32_t>{5, 6, 7, 8, 9}));
    // Ctrl+Down moves the current item alone; Ctrl+Space then toggles it.
    Key(list, kDown, kCtrl);
    EXPECT_EQ(list.GetListIndex(), 10);
    EXPECT_EQ(Selected(list), (std::vector<int32_t>{5, 6, 7, 8, 9}));
    Key(list, kSpace, kCtrl);
    EXPECT_EQ(Selected(list), (std::vector<int32_t>{5, 6, 7, 8, 9, 10}));
    // Shift+Down extends from the anchor.
    Key(list, kDown, kShift);
    EXPECT_EQ(Selected(list), (std::vector<int32_t>{5, 6, 7, 8, 9, 10, 11}));
}

// In this mode a plain click toggles its own item and leaves the others alone, without any
// modifier: clicking row 1 a second time clears item 2 and keeps 4.
TEST_F(ListBoxTest, ASimpleMultipleSelectionTogglesEachClickedItem)
{
    ServedList list;
    ListBoxPart part;
    part.multiSelect = 1;
    Make(list, part);
    Fill(list, 5);
    Click(list, 1);
    Click(list, 3);
    EXPECT_EQ(Selected(list), (std::vector<int32_t>{2, 4}));
    Click(list, 1);
    EXPECT_EQ(Selected(list), (std::vector<int32_t>{4}));
}

TEST_F(ListBoxTest, TypingJumpsToTheNextItemStartingWithTheText)
{
    ServedList list;
    Make(list, {}, 10);
    for (const char* text : {"apple", "Banana", "blueberry", "cherry", "Bilberry"})
        Add(list, text);
    auto type = [&list](char c) {
        // Going through unsigned char keeps a byte above 127 positive; a signed char would widen
        // to a huge key value.
        uint64_t key = static_cast<unsigned char>(c);
        list.OnChar(&key);
    };
    type('c');
    EXPECT_EQ(list.GetListIndex(), 4);
    // Within 500 ms the text grows: "cb" matches nothing and the current item stays.
    type('b');
    EXPECT_EQ(list.GetListIndex(), 4);
    // A second list starts with no typed text; the first one still holds "cb" and would go on
    // adding to it.
    ServedList second;
    Make(second, {}, 10);
    for (const char* text : {"apple", "Banana", "blueberry", "cherry", "Bilberry"})
        Add(second, text);
    uint64_t b = 'b';
    second.OnChar(&b);
    EXPECT_EQ(second.GetListIndex(), 2);
    // The L joins the b to make "bl", which matches blueberry without regard to case. This relies
    // on both keys arriving within the 500 ms.
    uint64_t l = 'L';
    second.OnChar(&l);
    EXPECT_EQ(second.GetListIndex(), 3);
    EXPECT_GE(std::count(second.events.begin(), second.events.end(), EventNumber::Click), 2);
}

// Scrolling moves the top itself, unlike the keys: a page down goes from 1 to 11, where the
// PageDown key only needed top 2. The thumb's position counts from 0, so 15 means top 16.
TEST_F(ListBoxTest, TheBarsScrollTheTopByLinesPagesAndThumb)
{
    struct Case {
        const char* what;
        int32_t code;
        int32_t position;
        int32_t count;
        int32_t top;
    } cases[] = {
        {"line down", 1, 0, 1, 2},
        {"three lines down", 1, 0, 3, 4},
        {"page down", 3, 0, 1, 11},
        {"thumb", 5, 15, 1, 16},
        {"bottom", 7, 0, 1, 41},
        {"top", 6, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ServedList list;
        Make(list, {}, 10);
        Fill(list, 50);
        list.UpdateLayout();
        list.OnScroll(1, c.code, c.position, c.count);
        EXPECT_EQ(list.GetTopIndex(), c.top);
        EXPECT_EQ(list.GetScrollBar(1)->m_pos, c.top - 1);
    }
}

// A display window holds just one page, so paging is left to the server. The request carries a
// distance of 10 entries, not a target index as in a list filled on demand, and the handler
// answers by replacing the whole page.
TEST_F(ListBoxTest, PageDownInADisplayWindowAsksTheServerToMoveByAPage)
{
    ServedList list;
    Make(list, {}, 10);
    constexpr int32_t kLogical = 100000;
    list.serve = [](ServedList& served, const CollectionRequest& request) -> uint32_t {
        if (request.message != ClientMessage::CallDisplayEntry)
            return 0;
        // The server moves its window and sends the page again.
        const int32_t start = served.GetCollectionPosition() - served.GetActualCount() + request.value;
        // Clearing sets the held count to 0, so the start has to be worked out before this call.
        // For the first page it is 10 - 10 + 10 = 10, which makes the new rows 11 to 20.
        served.CallMethod(WindowMethod::Clear, nullptr, nullptr);
        for (int32_t i = 1; i <= 10; ++i)
            served.AddItemAt(-1, ("Row " + std::to_string(start + i)).c_str());
        DskParam values[4];
        // In order: the entries held, the position of the last of them, the logical count and the
        // current item.
        const int32_t numbers[4] = {10, start + 10, kLogical, 1};
        DskParam in;
        for (uint32_t i = 0; i < 4; ++i) {
            MakeParamInteger(&values[i], static_cast<uint32_t>(numbers[i]));
            MakeParamListElement(&in, i, &values[i]);
        }
        in.body.list.count = 4;
        served.CallMethod(WindowMethod::LoadCollectionEntries, &in, nullptr);
        return 0;
    };
    ASSERT_EQ(CallInteger(list, WindowMethod::DisplayCollection, kLogical), 0u);
    Fill(list, 10, "Row ");
    ASSERT_EQ(LoadEntries(list, 10, 10, kLogical, 1), 0u);
    list.UpdateLayout();
    ASSERT_TRUE(list.HasVertScrollBar());
    Key(list, kPageDown);
    ASSERT_EQ(list.requests.size(), 1u);
    EXPECT_EQ(list.requests[0].message, ClientMessage::CallDisplayEntry);
    EXPECT_EQ(list.requests[0].value, 10);
    EXPECT_EQ(list.requests[0].usage, DSK_MODE_INOUT);
    EXPECT_EQ(list.GetItemText(1), "Row 11");
    EXPECT_EQ(list.GetActualCount(), 10);
    // The bar shows the place in the whole collection: position 20 less the ten held entries is
    // 10, although the top item of the held page is item 1.
    EXPECT_EQ(list.GetScrollBar(1)->m_pos, 10);
    // Ctrl+End asks for the collection's end.
    Key(list, kEnd, kCtrl);
    ASSERT_EQ(list.requests.size(), 2u);
    EXPECT_EQ(list.requests[1].message, ClientMessage::PositionCollection);
    EXPECT_EQ(list.requests[1].value, LIST_COLLECTION_END);
}

// Two counts move 2 x 5 = 10 pixels. A thousand would be 5000, so the step is cut to one client
// width and added to the 10 already scrolled.
TEST_F(ListBoxTest, AHorizontalLineStepIsFivePixelsPerCountAtMostTheClientWidth)
{
    ServedList list;
    ListBoxPart part;
    part.scrollBars = 3;
    Make(list, part, 5, 60);
    Add(list, "wide");
    // Measured once in a real font; the cached width stands for it here.
    list.HeldItem(1)->cachedWidth = 300;
    list.UpdateLayout();
    ASSERT_TRUE(list.HasHorzScrollBar());
    list.OnScroll(0, 1, 0, 2);
    EXPECT_EQ(list.GetScrollBar(0)->m_pos, 10);
    list.OnScroll(0, 1, 0, 1000);
    EXPECT_EQ(list.GetScrollBar(0)->m_pos, 10 + list.GetClientWidth());
}

} // namespace

namespace {

// The server reports success but adds nothing, so the search has to stop when no item arrives;
// waiting for an error would never end it. From 10 the next candidate, 11, cannot be had, and the
// current item stays, even for i, which the items before it match. From 3, i finds item 4 among
// the held ones.
TEST_F(ListBoxTest, TypeAheadEndsWhenTheItemsOfAListFilledOnDemandCannotBeHad)
{
    struct Case {
        int32_t current;
        char typed;
        int32_t found;
    } cases[] = {{10, 'z', 10}, {10, 'i', 10}, {3, 'z', 3}, {3, 'i', 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.typed) + std::to_string(c.current));
        ServedList list;
        Make(list, {}, 5);
        // The server answers the fetches but sends nothing.
        list.serve = [](ServedList&, const CollectionRequest&) -> uint32_t { return 0; };
        ASSERT_EQ(CallInteger(list, WindowMethod::ListCollection, 100), 0u);
        ASSERT_EQ(LoadEntries(list, 0, 10, 100, -1), 0u);
        Fill(list, 10);
        ASSERT_EQ(list.SetListIndex(c.current, false, false), 0u);
        uint64_t key = static_cast<unsigned char>(c.typed);
        list.OnChar(&key);
        EXPECT_EQ(list.GetListIndex(), c.found);
    }
}

} // namespace
