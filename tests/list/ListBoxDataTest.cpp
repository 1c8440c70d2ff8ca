// The list box's items without a display: adding at an index, moving, removing with sub-items, clearing,
// the tree's levels and expanded items, finding a text, the current item, and the counts of a list filled
// from the server's collection.
#include "ListBoxTestSupport.h"

#include "general/ResultCodes.h"
#include "general/protocol/ClientMessages.h"
#include "general/protocol/Properties.h"

namespace {

using Texts = std::vector<std::string>;

// The record is built from the part and loaded through the form, so the getters show what went in:
// 18 comes back as the default line height and, with nothing else setting a height, as the item
// height too. A fresh list has no current item, told as -1, yet its top index is already 1,
// because items are counted from 1 even while there are none.
TEST_F(ListBoxTest, TheFactoryMakesAListBoxFromItsRecord)
{
    ListBoxPart part;
    part.defaultLineHeight = 18;
    part.multiSelect = 2;
    part.sorted = 1;
    part.hasPictures = 1;
    CForm* loaded = Load({ClassRecord(11, 101, ListBoxFields(part, 200, 100), ListBoxValues())});
    auto* list = Only<CListBox>(loaded);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetType(), 11u);
    EXPECT_EQ(list->GetDefinitionSize(), 101u);
    EXPECT_EQ(list->GetDefaultLineHeight(), 18);
    EXPECT_EQ(list->GetItemHeight(), 18);
    EXPECT_EQ(list->GetMultiSelect(), 2);
    EXPECT_TRUE(list->IsSorted());
    EXPECT_EQ(list->GetTopIndex(), 1);
    EXPECT_EQ(list->GetListIndex(), -1);
    EXPECT_TRUE(list->CanHaveFocus());
    EXPECT_EQ(list->GetPeerKind(), 0);
}

// Every case starts from a, b, c. An item put in at or before the current one pushes it on by one,
// so with b current at 2, adding y at 2 leaves b current at 3, while adding x at 3 leaves it at 2.
// The highest index accepted is the count plus one, here 4; a refused add must leave both the
// texts and the current item alone.
TEST_F(ListBoxTest, ItemsGoInAtTheirIndexAndTheCurrentItemStaysTheSame)
{
    struct Step {
        int32_t index;  // -1 appends
        const char* text;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        int32_t current;  // the current item before the steps
        Texts texts;
        int32_t currentAfter;
        uint32_t result;  // of the last step
    } cases[] = {
        {"appended", {{-1, "d"}}, -1, {"a", "b", "c", "d"}, -1, 0},
        {"at the front moves the current item on", {{1, "z"}}, 2, {"z", "a", "b", "c"}, 3, 0},
        {"at the current item", {{2, "y"}}, 2, {"a", "y", "b", "c"}, 3, 0},
        {"after the current item", {{3, "x"}}, 2, {"a", "b", "x", "c"}, 2, 0},
        {"one past the end", {{4, "e"}}, 1, {"a", "b", "c", "e"}, 1, 0},
        {"two past the end is refused", {{5, "f"}}, 1, {"a", "b", "c"}, 1, VR_INDEX_OUT_OF_RANGE},
        {"index 0 is refused", {{0, "f"}}, 1, {"a", "b", "c"}, 1, VR_INDEX_OUT_OF_RANGE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ServedList list;
        Make(list);
        Fill(list, 0);
        for (const char* text : {"a", "b", "c"})
            ASSERT_EQ(Add(list, text), 0u);
        // For -1 nothing is set, so the list keeps the state of having no current item that it was
        // made with.
        if (c.current != -1) {
            ASSERT_EQ(SetValue(list, ListBoxProperty::ListIndex, IntegerSetting(c.current)), 0u);
        }
        uint32_t result = 0;
        // Only the last step's result is kept; an earlier step that failed would show in the texts
        // instead.
        for (const Step& step : c.steps)
            result = list.AddItemAt(step.index, step.text);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(ItemTexts(list), c.texts);
        EXPECT_EQ(list.GetListIndex(), c.currentAfter);
        // Without a collection the logical count follows the held items, after a refused add as
        // well.
        EXPECT_EQ(list.GetLogicalCount(), list.GetActualCount());
    }
}

// The server's method is more lenient than the direct call: AddItemAt refuses an index two past
// the end, whereas here 99 on a list of four items simply appends. The texts grow from x1, x2 to
// front, x1, x2, then an empty item goes in at 2, and the second front lands at the end as the
// fifth item.
TEST_F(ListBoxTest, TheServersAddItemAtTakesATextAnIndexOrBoth)
{
    ServedList list;
    Make(list);
    Fill(list, 2, "x");
    DskParam text;
    MakeParamText(&text, const_cast<char*>("front"));
    DskParam at;
    MakeParamInteger(&at, 1);
    DskParam pair;
    MakeParamList2(&pair, &text, &at);
    EXPECT_EQ(Call(list, WindowMethod::AddItemAt, &pair), 0u);
    // An index alone is an empty item; one beyond the end appends.
    EXPECT_EQ(CallInteger(list, WindowMethod::AddItemAt, 2), 0u);
    // Four items are held at this point, so 99 lies far beyond the last index a direct AddItemAt
    // would take.
    DskParam far;
    MakeParamInteger(&far, 99);
    DskParam last;
    MakeParamList2(&last, &text, &far);
    EXPECT_EQ(Call(list, WindowMethod::AddItemAt, &last), 0u);
    EXPECT_EQ(ItemTexts(list), (Texts{"front", "", "x1", "x2", "front"}));
    // A boolean is neither a text, an index nor a list of both; it is refused by its type, and the
    // count of five afterwards shows that no empty item slipped in.
    DskParam number;
    MakeParamBoolean(&number, true);
    EXPECT_EQ(Call(list, WindowMethod::AddItemAt, &number), VR_WRONG_PARAM_TYPE);
    EXPECT_EQ(list.GetActualCount(), 5);
}

// The list is filled to its limit through the direct call, with -1 to append, and each add must
// succeed, or the refusal at the end could come from something other than the limit.
TEST_F(ListBoxTest, TheItemPastTheLimitIsRefusedAndTheListStaysAsItWas)
{
    ServedList list;
    Make(list);
    for (int32_t i = 0; i < LIST_MAX_ITEMS; ++i)
        ASSERT_EQ(list.AddItemAt(-1, "x"), 0u);
    EXPECT_EQ(list.GetCapacity(), 32000);
    // The capacity is read both before and after this add, so a store that grew first and refused
    // afterwards would be noticed.
    EXPECT_EQ(Add(list, "one more"), VR_TOO_MANY_ITEMS);
    EXPECT_EQ(list.GetActualCount(), LIST_MAX_ITEMS);
    EXPECT_EQ(list.GetCapacity(), 32000);
}

// The target is the item's position in the finished list. For 1 to 3, a becomes new and is taken
// out, leaving b, c, d, and goes back in at 3, which gives b, c, new, d. Equal positions replace
// the text in place.
TEST_F(ListBoxTest, ReplaceAndMoveReplacesTheTextThenMovesTheItem)
{
    struct Case {
        int32_t from;
        int32_t to;
        Texts texts;
    } cases[] = {
        {2, 2, {"a", "new", "c", "d"}},
        {1, 3, {"b", "c", "new", "d"}},
        {4, 1, {"new", "a", "b", "c"}},
    };
    for (const Case& c : cases) {
        // The trace number reads as two digits, from and then to: 13 is the move from 1 to 3.
        SCOPED_TRACE(c.from * 10 + c.to);
        ServedList list;
        Make(list);
        for (const char* text : {"a", "b", "c", "d"})
            Add(list, text);
        DskParam from;
        DskParam to;
        MakeParamInteger(&from, static_cast<uint32_t>(c.from));
        MakeParamInteger(&to, static_cast<uint32_t>(c.to));
        // Both positions travel as one list in the first parameter, the old one before the new
        // one; the text is the second parameter.
        DskParam positions;
        MakeParamList2(&positions, &from, &to);
        DskParam text;
        MakeParamText(&text, const_cast<char*>("new"));
        EXPECT_EQ(Call(list, WindowMethod::AddItemAt2, &positions, &text), 0u);
        EXPECT_EQ(ItemTexts(list), c.texts);
    }
}

// A tree of levels: a(1) b(2) c(3) d(2) e(1).
void MakeTree(CListBox& list)
{
    for (const char* text : {"a", "b", "c", "d", "e"})
        list.AddItemAt(-1, text);
    // The levels must be set from front to back: an item may be at most one deeper than the one
    // before it, so c can take level 3 only once b is at 2. A failed assertion leaves just this
    // helper, and the calling test goes on with a half-built tree.
    ASSERT_EQ(list.SetItemLevel(2, 2), 0u);
    ASSERT_EQ(list.SetItemLevel(3, 3), 0u);
    ASSERT_EQ(list.SetItemLevel(4, 2), 0u);
}

// The flags are gathered as numbers, one for each held item in order, so that a whole tree's state
// compares with a single list such as 1, 0, 0, 0, 1.
std::vector<int> Visible(CListBox& list)
{
    std::vector<int> shown;
    for (int32_t i = 1; i <= list.GetActualCount(); ++i)
        shown.push_back(list.HeldItem(i)->visible);
    return shown;
}

// An item's sub-items are the deeper ones that follow it, so removing b at 2 takes c along and
// leaves a, d, e. A current item inside the removed block becomes none; one behind it moves down
// by the block's size, as e goes from 5 to 3. Removing d at 4 takes nothing else, because e is
// back at level 1.
TEST_F(ListBoxTest, RemovingAnItemRemovesItsSubItemsAndMovesTheCurrentItem)
{
    struct Case {
        const char* what;
        int32_t current;
        int32_t removed;
        Texts texts;
        int32_t currentAfter;
    } cases[] = {
        {"the current item goes", 2, 2, {"a", "d", "e"}, -1},
        {"a sub-item that is current goes with its parent", 3, 2, {"a", "d", "e"}, -1},
        {"a current item after the block moves down", 5, 2, {"a", "d", "e"}, 3},
        {"a current item before stays", 1, 4, {"a", "b", "c", "e"}, 1},
        {"a whole subtree", 4, 1, {"e"}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ServedList list;
        Make(list);
        MakeTree(list);
        // Item 3 is hidden here under collapsed parents and can be made current all the same,
        // since setting the index from code does not ask whether the item is visible.
        ASSERT_EQ(list.SetListIndex(c.current, false, false), 0u);
        EXPECT_EQ(CallInteger(list, WindowMethod::RemoveItem, c.removed), 0u);
        EXPECT_EQ(ItemTexts(list), c.texts);
        EXPECT_EQ(list.GetListIndex(), c.currentAfter);
        // The last reported index has to move together with the current item; if it kept the old
        // number, the two would disagree about an item that has shifted or gone.
        EXPECT_EQ(list.GetLastReportedIndex(), c.currentAfter);
        EXPECT_EQ(list.GetLogicalCount(), static_cast<int32_t>(c.texts.size()));
    }
    // The bounds are checked on a fresh tree of five items: 0, 6 and -1 lie just outside 1 to 5,
    // or mean no item, and none of them may remove anything.
    ServedList list;
    Make(list);
    MakeTree(list);
    for (int32_t index : {0, 6, -1})
        EXPECT_EQ(CallInteger(list, WindowMethod::RemoveItem, index), VR_INDEX_OUT_OF_RANGE);
    EXPECT_EQ(list.GetActualCount(), 5);
}

// Clearing returns the list to its starting state, not merely to a count of zero: the capacity
// drops to 0, the current item to -1 and the top to 1. Reading item 1 afterwards gives an empty
// text instead of failing.
TEST_F(ListBoxTest, ClearingForgetsTheItemsTheCurrentItemAndTheTop)
{
    ServedList list;
    Make(list, {}, 5);
    Fill(list, 30);
    list.SetListIndex(20, false, false);
    list.SetTopIndex(20, false);
    // The list must really have scrolled before it is cleared, or finding the top at 1 afterwards
    // would prove nothing.
    ASSERT_GT(list.GetTopIndex(), 1);
    EXPECT_EQ(Call(list, WindowMethod::Clear), 0u);
    EXPECT_EQ(list.GetActualCount(), 0);
    EXPECT_EQ(list.GetLogicalCount(), 0);
    EXPECT_EQ(list.GetCapacity(), 0);
    EXPECT_EQ(list.GetListIndex(), -1);
    EXPECT_EQ(list.GetTopIndex(), 1);
    EXPECT_EQ(list.GetItemText(1), "");
}

// A level is judged against both neighbours in a(1) b(2) c(3) d(2) e(1). Level 3 for b is two
// deeper than a; level 1 for b fits a but would leave c at 3 two deeper than b. Moving e to 2
// fits, as d is at 2 and nothing follows. The values 0 and 64 are refused as levels outright, with
// a result of their own.
TEST_F(ListBoxTest, LevelsFollowTheTreeRules)
{
    struct Case {
        const char* what;
        int32_t index;
        int32_t level;
        uint32_t result;
    } cases[] = {
        {"the first item stays at level 1", 1, 2, VR_FIRST_LEVEL_NOT_ONE},
        {"two deeper than the item before", 2, 3, VR_LEVEL_TOO_DEEP},
        {"the next item would be two deeper", 2, 1, VR_LEVEL_TOO_DEEP},
        {"level 64", 2, 64, VR_LEVEL_OUT_OF_RANGE},
        {"level 0", 2, 0, VR_LEVEL_OUT_OF_RANGE},
        {"one deeper", 5, 2, VR_OK},
        {"outside the items", 6, 1, VR_INDEX_OUT_OF_RANGE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ServedList list;
        Make(list);
        MakeTree(list);
        EXPECT_EQ(SetIndexed(list, ListBoxProperty::ItemLevel, c.index, IntegerSetting(c.level)), c.result);
    }
    // A sorted list has no tree: setting a level reports success, yet the item stays at level 1. A
    // caller cannot tell from the result that nothing changed.
    ServedList sorted;
    ListBoxPart part;
    part.sorted = 1;
    Make(sorted, part);
    Fill(sorted, 3);
    EXPECT_EQ(sorted.SetItemLevel(2, 2), 0u);
    EXPECT_EQ(sorted.HeldItem(2)->level, 1);
}

TEST_F(ListBoxTest, ExpandingOpensTheAncestorsAndShowsOnlyTheDirectChildren)
{
    ServedList list;
    Make(list);
    MakeTree(list);
    // New sub-items start hidden under collapsed parents.
    EXPECT_EQ(Visible(list), (std::vector<int>{1, 0, 0, 0, 1}));
    EXPECT_EQ(list.CountVisibleLines(), 2);
    // Expanding b, itself hidden, opens its parent a too, so b and d appear under a, and c under
    // b.
    EXPECT_EQ(SetIndexed(list, ListBoxProperty::ItemExpanded, 2, BooleanSetting(true)), 0u);
    EXPECT_TRUE(list.HeldItem(1)->expanded);
    EXPECT_EQ(Visible(list), (std::vector<int>{1, 1, 1, 1, 1}));
    // Collapsing a hides the whole subtree and also clears b's own expanded flag. That is why
    // opening a again shows b and d but leaves c hidden, instead of bringing back the earlier
    // state.
    ASSERT_EQ(list.SetItemExpanded(1, false), 0u);
    EXPECT_EQ(Visible(list), (std::vector<int>{1, 0, 0, 0, 1}));
    EXPECT_FALSE(list.HeldItem(2)->expanded);
    ASSERT_EQ(list.SetItemExpanded(1, true), 0u);
    EXPECT_EQ(Visible(list), (std::vector<int>{1, 1, 0, 1, 1}));
    // An item without sub-items keeps its flag.
    ASSERT_EQ(list.SetItemExpanded(5, true), 0u);
    EXPECT_FALSE(list.HeldItem(5)->expanded);
}

// Until a type is set, the picture follows the tree: closed or open for an item with sub-items,
// leaf for one without, whatever its level. A type set by the server wins over that, so item 1
// reads as leaf even though it is expanded with sub-items below it.
TEST_F(ListBoxTest, TheAutomaticPictureTypeFollowsTheTree)
{
    ServedList list;
    Make(list);
    MakeTree(list);
    EXPECT_EQ(list.GetItemPictureType(1), LIST_PICTURE_CLOSED);
    list.SetItemExpanded(1, true);
    EXPECT_EQ(list.GetItemPictureType(1), LIST_PICTURE_OPEN);
    EXPECT_EQ(list.GetItemPictureType(3), LIST_PICTURE_LEAF);
    EXPECT_EQ(list.GetItemPictureType(5), LIST_PICTURE_LEAF);
    EXPECT_EQ(SetIndexed(list, ListBoxProperty::ItemPictureType, 1, IntegerSetting(2)), 0u);
    EXPECT_EQ(list.GetItemPictureType(1), LIST_PICTURE_LEAF);
    // The value 3 is just past the accepted ones, and the type set before it must survive the
    // refusal.
    EXPECT_EQ(SetIndexed(list, ListBoxProperty::ItemPictureType, 1, IntegerSetting(3)), VR_VALUE_OUT_OF_RANGE);
    EXPECT_EQ(list.HeldItem(1)->pictureType, LIST_PICTURE_LEAF);
}

// An exact search compares the case, a prefix search does not, and that holds for accented letters
// too: a capital E acute finds the small one. An item that is found becomes the current item, so
// the result and the current index are checked together.
TEST_F(ListBoxTest, FindStringMatchesExactlyOrByPrefixWithoutCase)
{
    struct Case {
        const char* what;
        const char* text;
        bool exact;
        int32_t found;
    } cases[] = {
        {"exact", "Berlin", true, 2},
        {"exact is cased", "berlin", true, -1},
        {"prefix without case", "BER", false, 2},
        {"prefix of an accented capital", "\xC9" "cole", false, 4},
        {"prefix skips the disabled item", "Pa", false, 6},
        {"nothing", "Rome", false, -1},
        {"an empty text finds nothing", "", false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ServedList list;
        Make(list);
        // The accented text is written as two literals because a hexadecimal escape takes in every
        // hex digit after it, and the c of the word would otherwise be read as part of the number.
        for (const char* text : {"Amsterdam", "Berlin", "Bern", "\xE9" "cole", "Paris", "Parma"})
            Add(list, text);
        // Item 5 is Paris; with it disabled, the prefix Pa has to pass on to Parma at 6.
        SetIndexed(list, ListBoxProperty::ItemEnabled, 5, BooleanSetting(false));
        EXPECT_EQ(list.FindString(c.text, c.exact, false, false), c.found != -1);
        EXPECT_EQ(list.GetListIndex(), c.found);
    }
}

TEST_F(ListBoxTest, ASortedListStopsSearchingAtTheFirstItemOrderedAfterTheText)
{
    ServedList list;
    ListBoxPart part;
    part.sorted = 1;
    Make(list, part, 3);
    for (const char* text : {"apple", "banana", "cherry", "damson", "elder", "fig", "grape", "kiwi", "lime"})
        Add(list, text);
    // The text dz sorts between damson at 4 and elder at 5, so the scan can end at elder without
    // reading fig to lime. Although nothing is found and no item becomes current, the view still
    // moves.
    EXPECT_FALSE(list.FindString("dz", false, false, true));
    EXPECT_EQ(list.GetListIndex(), -1);
    // The scan position, the item before the first one after the text, is brought into view centred.
    EXPECT_EQ(list.GetTopIndex(), 4);
    EXPECT_TRUE(list.FindString("GR", false, false, true));
    EXPECT_EQ(list.GetListIndex(), 7);
}

// For the server, -1 is the one accepted value outside the items and means none; 0 and 31 are
// refused and leave the current item as it was.
TEST_F(ListBoxTest, TheCurrentItemIsRangeCheckedAndNoneResetsTheTop)
{
    ServedList list;
    Make(list, {}, 5);
    Fill(list, 30);
    EXPECT_EQ(SetValue(list, ListBoxProperty::ListIndex, IntegerSetting(0)), VR_VALUE_OUT_OF_RANGE);
    EXPECT_EQ(SetValue(list, ListBoxProperty::ListIndex, IntegerSetting(31)), VR_VALUE_OUT_OF_RANGE);
    EXPECT_EQ(list.GetListIndex(), -1);
    EXPECT_EQ(SetValue(list, ListBoxProperty::ListIndex, IntegerSetting(30)), 0u);
    // With five rows, bringing item 30 into view shows items 26 to 30, so the top becomes 30 - 5 +
    // 1 = 26.
    list.SetTopIndex(30, false);
    EXPECT_EQ(list.GetTopIndex(), 26);
    EXPECT_EQ(SetValue(list, ListBoxProperty::ListIndex, IntegerSetting(-1)), 0u);
    EXPECT_EQ(list.GetTopIndex(), 1);
    // The server's own setting raises no event.
    EXPECT_TRUE(list.events.empty());
}

// The fetch is driven by reading: asking for the text of item 35 with ten items held sends one
// request for 35 + 20 = 55, and the server adds the items while the request is being served. The
// text is then read from the item that has just arrived.
TEST_F(ListBoxTest, AListFilledOnDemandFetchesTwentyBeyondTheItemItNeeds)
{
    ServedList list;
    Make(list);
    list.serve = [](ServedList& served, const CollectionRequest& request) -> uint32_t {
        // The list may ask for more than exists: needing item 995 of 1000 would make the request
        // 1015, so the answer stops at the logical count.
        const int32_t last = request.value < served.GetLogicalCount() ? request.value : served.GetLogicalCount();
        // Serving starts behind the held items, so entries arrive in order and none twice.
        for (int32_t i = served.GetActualCount() + 1; i <= last; ++i)
            served.AddItemAt(-1, ("Entry " + std::to_string(i)).c_str());
        return 0;
    };
    // Only the logical count is known now. The list stays busy until the entries are loaded, and
    // no item is held yet.
    ASSERT_EQ(CallInteger(list, WindowMethod::ListCollection, 1000), 0u);
    EXPECT_EQ(list.GetCollectionMode(), LIST_ON_DEMAND);
    EXPECT_EQ(list.GetLogicalCount(), 1000);
    EXPECT_EQ(list.GetActualCount(), 0);
    EXPECT_TRUE(list.IsBusy());
    // While busy the list fetches nothing.
    EXPECT_EQ(list.EnsureItem(5), VR_INDEX_OUT_OF_RANGE);
    EXPECT_TRUE(list.requests.empty());
    ASSERT_EQ(LoadEntries(list, 0, 0, 1000, -1), 0u);
    EXPECT_FALSE(list.IsBusy());
    for (int32_t i = 0; i < 10; ++i)
        list.AddItemAt(-1, ("Entry " + std::to_string(i + 1)).c_str());
    ASSERT_EQ(list.GetActualCount(), 10);
    EXPECT_EQ(list.GetItemText(35), "Entry 35");
    ASSERT_EQ(list.requests.size(), 1u);
    EXPECT_EQ(list.requests[0].message, ClientMessage::CallDisplayEntry);
    EXPECT_EQ(list.requests[0].value, 55);
    EXPECT_EQ(list.requests[0].usage, 0);
    EXPECT_EQ(list.GetActualCount(), 55);
    EXPECT_EQ(list.GetLogicalCount(), 1000);
    // Held items cost no request; beyond the logical count nothing is asked.
    EXPECT_EQ(list.EnsureItem(40), 0u);
    EXPECT_EQ(list.EnsureItem(1001), VR_INDEX_OUT_OF_RANGE);
    EXPECT_EQ(list.requests.size(), 1u);
}

// The server's own error number is not passed on: the caller gets an index out of range. The
// logical count falls from 500 to the one held item, so the list no longer counts entries it
// cannot get.
TEST_F(ListBoxTest, AFetchTheServerRefusesCutsTheLogicalCountToTheHeldItems)
{
    ServedList list;
    Make(list);
    list.serve = [](ServedList&, const CollectionRequest&) -> uint32_t { return 14143; };
    ASSERT_EQ(CallInteger(list, WindowMethod::ListCollection, 500), 0u);
    ASSERT_EQ(LoadEntries(list, 0, 0, 500, -1), 0u);
    list.AddItemAt(-1, "only");
    EXPECT_EQ(list.EnsureItem(2), VR_INDEX_OUT_OF_RANGE);
    EXPECT_EQ(list.GetLogicalCount(), 1);
    EXPECT_EQ(list.CountVisibleLines(), 1);
}

// Counting the lines must work from the logical count, not by fetching: a million lines are
// reported while at most 40 items are held. That bound leaves room for the ten rows and the twenty
// fetched beyond them.
TEST_F(ListBoxTest, AMillionLogicalEntriesCostOnlyTheFetchedItems)
{
    ServedList list;
    Make(list, {}, 10);
    list.serve = [](ServedList& served, const CollectionRequest& request) -> uint32_t {
        const int32_t last = request.value < served.GetLogicalCount() ? request.value : served.GetLogicalCount();
        for (int32_t i = served.GetActualCount() + 1; i <= last; ++i)
            served.AddItemAt(-1, "e");
        return 0;
    };
    ASSERT_EQ(CallInteger(list, WindowMethod::ListCollection, 1000000), 0u);
    ASSERT_EQ(LoadEntries(list, 0, 0, 1000000, -1), 0u);
    list.UpdateLayout();
    EXPECT_EQ(list.CountVisibleLines(), 1000000);
    EXPECT_LE(list.GetActualCount(), 40);
    EXPECT_LE(list.GetCapacity(), LIST_GROW_STEP);
    // A negative count is refused.
    EXPECT_EQ(CallInteger(list, WindowMethod::DisplayCollection, -5), VR_VALUE_OUT_OF_RANGE);
    EXPECT_EQ(list.GetLogicalCount(), 1000000);
}

// Five items are held when the counts arrive. A logical count of 2 is raised to 5, since it may
// not be below what is held; a current item of 9 becomes none, although it lies within the logical
// 100; and a position of -7 becomes 0. An index of 0 also reads as none.
TEST_F(ListBoxTest, TheServersCollectionCountsAreKeptWithinTheHeldItems)
{
    struct Case {
        const char* what;
        int32_t position;
        int32_t logical;
        int32_t index;
        int32_t logicalAfter;
        int32_t indexAfter;
        int32_t positionAfter;
    } cases[] = {
        {"as sent", 40, 100000, 3, 100000, 3, 40},
        {"a logical count below the held items", 5, 2, 3, 5, 3, 5},
        {"a current item past the held ones", 5, 100, 9, 100, -1, 5},
        {"a negative position", -7, 100, 0, 100, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ServedList list;
        Make(list);
        // DisplayCollection comes first, as it starts the collection; LoadEntries ends the
        // loading, so the list must not be busy afterwards.
        ASSERT_EQ(CallInteger(list, WindowMethod::DisplayCollection, 100000), 0u);
        Fill(list, 5);
        ASSERT_EQ(LoadEntries(list, 5, c.position, c.logical, c.index), 0u);
        EXPECT_EQ(list.GetActualCount(), 5);
        EXPECT_EQ(list.GetLogicalCount(), c.logicalAfter);
        EXPECT_EQ(list.GetListIndex(), c.indexAfter);
        EXPECT_EQ(list.GetCollectionPosition(), c.positionAfter);
        EXPECT_FALSE(list.IsBusy());
    }
}

TEST_F(ListBoxTest, IndexedPropertiesOutsideTheItemsAreRefusedAndChangeNothing)
{
    ServedList list;
    Make(list);
    Fill(list, 3);
    for (uint32_t property : {ListBoxProperty::ItemBackColor, ListBoxProperty::ItemForeColor,
                              ListBoxProperty::ItemEnabled, ListBoxProperty::ItemSelected}) {
        // Besides the neighbours of 1 to 3, the largest 32-bit number is tried, as adding one to
        // it in a range check would overflow.
        for (int32_t index : {0, 4, -1, 0x7FFFFFFF})
            EXPECT_EQ(SetIndexed(list, property, index, IntegerSetting(1)), VR_INDEX_OUT_OF_RANGE);
    }
    // The same kind of call with a valid index succeeds, so the refusals above come from the index
    // and not from the property.
    EXPECT_EQ(SetIndexed(list, ListBoxProperty::ItemForeColor, 2, IntegerSetting(0xFF)), 0u);
    EXPECT_EQ(list.HeldItem(2)->foreColor, 0xFFu);
    EXPECT_EQ(SetValue(list, ListBoxProperty::MultiSelect, IntegerSetting(3)), VR_VALUE_OUT_OF_RANGE);
    EXPECT_EQ(list.GetMultiSelect(), 0);
}

// Selecting an item through the property also moves the anchor there, the item from which a later
// Shift selection extends. ClearAllSelected then drops the flag.
TEST_F(ListBoxTest, SelectedFlagsAreReportedOnlyForTheUsersChanges)
{
    ServedList list;
    ListBoxPart part;
    part.multiSelect = 2;
    Make(list, part);
    Fill(list, 5);
    EXPECT_EQ(SetIndexed(list, ListBoxProperty::ItemSelected, 2, BooleanSetting(true)), 0u);
    EXPECT_TRUE(list.IsItemSelected(2));
    EXPECT_EQ(list.GetAnchor(), 2);
    EXPECT_EQ(SetValue(list, ListBoxProperty::ClearAllSelected, BooleanSetting(true)), 0u);
    EXPECT_FALSE(list.IsItemSelected(2));
}

} // namespace

namespace {

TEST_F(ListBoxTest, AComboBoxsListAnswersForItsComboBox)
{
    // The two ways to make the list differ together: inside the combo box it has a parent, peer
    // kind 0 and border 2; dropped down it has no parent, peer kind 7 and border 1. The owner is
    // the combo box in both, so code that needs it must ask for the owner and not for the parent.
    struct Case {
        bool embedded;
        bool parented;
        uint8_t border;
    } cases[] = {{true, true, 2}, {false, false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.embedded);
        ServedList combo;
        Make(combo);
        auto* list = new ServedList;
        ASSERT_EQ(list->CreateComboList(Rect{0, 20, 120, 120}, &combo, c.embedded), 0u);
        EXPECT_STREQ(list->GetName(), "-combo list-");
        EXPECT_EQ(list->GetOwnerCombo(), &combo);
        // A dropped list is a window of its own; inside the combo box the combo box is its parent.
        EXPECT_EQ(list->GetParent(), c.parented ? &combo : nullptr);
        EXPECT_EQ(list->GetParentBase() != nullptr, c.parented);
        EXPECT_EQ(list->GetPeerKind(), c.parented ? 0 : 7);
        EXPECT_EQ(list->GetBorderStyle(), c.border);
        EXPECT_FALSE(list->IsIntegralHeight());
        // Its item store and painting serve the combo box as they serve a list.
        Fill(*list, 3);
        EXPECT_EQ(list->GetItemText(2), "Item 2");
        list->Destroy();
    }
}

} // namespace
