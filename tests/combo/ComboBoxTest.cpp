// The combo box without a display: its parts by style, the field kept in step with the current item, the
// selection properties, dropping the list down and closing it up, typing that opens the list, the keys
// that drop and close it, a pick in the list, and a style change that keeps the items.
#include "ComboBoxTestSupport.h"

#include "general/ResultCodes.h"
#include "general/SystemValues.h"
#include "guiObjects/ScreenServices.h"
#include "window/WindowMessages.h"

namespace {

// These are Windows virtual key codes, as the window procedures take them: Enter is 13 here, where
// Java's own key code is 10. The modifier below is a Java mask all the same, because it is set
// apart from the message.
constexpr uint64_t kEnter = 13;
constexpr uint64_t kEscape = 27;
constexpr uint64_t kDown = 40;
constexpr uint64_t kF4 = 115;
constexpr uint32_t kAlt = JAVA_ALT_DOWN_MASK;
// The indexes of the system metrics SM_CXFULLSCREEN and SM_CYFULLSCREEN.
constexpr int32_t kMetricFullScreenWidth = 16;
constexpr int32_t kMetricFullScreenHeight = 17;

// Styles 0, 1 and 3 have a field, 2 and 4 do not. Style 1 alone has its list as a child, and for
// that reason reports itself as dropped before anything has dropped it. The list part exists in
// all five styles.
TEST_F(ComboBoxTest, EachStyleHasItsParts)
{
    struct Case {
        uint8_t style;
        bool edit;
        bool listInside;
        bool dropped;  // isDroppedDown before anything drops
    } cases[] = {
        {0, true, false, false}, {1, true, true, true}, {2, false, false, false},
        {3, true, false, false}, {4, false, false, false},
    };
    for (const Case& c : cases) {
        // The cast makes the trace show a number; a uint8_t would be printed as a character.
        SCOPED_TRACE(static_cast<int>(c.style));
        TestCombo combo;
        ComboPart part;
        part.style = c.style;
        // A length that isn't the default, so that the check on the field further down proves that
        // the combo box hands its limit on.
        part.maxLength = 12;
        part.listWidth = 150;
        part.sorted = 1;
        Make(combo, part);
        EXPECT_EQ(combo.GetType(), 5u);
        EXPECT_EQ(combo.GetDefinitionSize(), 100u);
        EXPECT_EQ(combo.GetStyle(), c.style);
        EXPECT_EQ(combo.GetMaxLength(), 12);
        EXPECT_EQ(combo.GetListWidth(), 150);
        EXPECT_EQ(combo.GetEditBox() != nullptr, c.edit);
        ASSERT_NE(combo.GetListPart(), nullptr);
        EXPECT_TRUE(combo.GetListPart()->IsSorted());
        // The list knows its combo box in each style, but has it as its parent only when it lies
        // inside. Code that looks for the combo box from a list that drops has to go through the
        // owner, not the parent.
        EXPECT_EQ(combo.GetListPart()->GetOwnerCombo(), &combo);
        EXPECT_EQ(combo.GetListPart()->GetParentBase() == &combo, c.listInside);
        // The peer kind goes with the parent: 0 for a list inside the combo box, 7 for one that
        // drops.
        EXPECT_EQ(combo.GetListPart()->GetPeerKind(), c.listInside ? 0 : 7);
        EXPECT_EQ(Dropped(combo), c.dropped);
        EXPECT_EQ(combo.ErasesBackground(), c.style != 1);
        if (c.edit) {
            EXPECT_EQ(combo.GetEditBox()->GetMaxLength(), 12);
            // Only a combo box with its list inside lends its 3-D border to its field.
            EXPECT_EQ(combo.GetEditBox()->GetBorderStyle(), c.listInside ? 2 : 0);
        }
    }
}

// Indexes count from one, so 2 is Banana. The field is checked after changes from both sides, by
// index and by text, because the two ways leave different texts in it.
TEST_F(ComboBoxTest, TheFieldFollowsTheCurrentItem)
{
    TestCombo combo;
    Make(combo);
    Fill(combo, {"Apple", "Banana", "Cherry"});
    ASSERT_EQ(SetValue(combo, ListBoxProperty::ListIndex, IntegerSetting(2)), 0u);
    EXPECT_EQ(EditText(combo), "Banana");
    EXPECT_EQ(TextProperty(combo), "Banana");
    // Setting listIndex to -1 empties the field.
    ASSERT_EQ(SetValue(combo, ListBoxProperty::ListIndex, IntegerSetting(-1)), 0u);
    EXPECT_EQ(EditText(combo), "");
    // The text is looked up as a prefix and its entry made current; the field shows the text given.
    ASSERT_EQ(SetValue(combo, ListBoxProperty::Text, TextSetting("Ch")), 0u);
    EXPECT_EQ(combo.GetListIndex(), 3);
    EXPECT_EQ(EditText(combo), "Ch");
    // Removing the current item leaves the field without an entry; clearing empties it.
    DskParam removed;
    // RemoveItem takes the same one-based index, so 3 is Cherry, the entry that "Ch" has just made
    // current.
    MakeParamInteger(&removed, 3);
    ASSERT_EQ(combo.CallMethod(WindowMethod::RemoveItem, &removed, nullptr), 0u);
    ASSERT_EQ(combo.CallMethod(WindowMethod::Clear, nullptr, nullptr), 0u);
    EXPECT_EQ(EditText(combo), "");
    EXPECT_EQ(combo.GetListPart()->GetLogicalCount(), 0);
}

// The counterpart to the field's "Ch" in the test above: with no field to keep the text given,
// "Ba" only selects the entry, and reading the property gives the whole "Banana".
TEST_F(ComboBoxTest, AListAloneShowsItsCurrentItemAsItsText)
{
    TestCombo combo;
    ComboPart part;
    part.style = 2;
    Make(combo, part);
    Fill(combo, {"Apple", "Banana", "Cherry"});
    ASSERT_EQ(SetValue(combo, ListBoxProperty::Text, TextSetting("Ba")), 0u);
    EXPECT_EQ(combo.GetListIndex(), 2);
    EXPECT_EQ(TextProperty(combo), "Banana");
    std::string shown;
    EXPECT_TRUE(combo.GetSelectedItemText(shown));
    EXPECT_EQ(shown, "Banana");
}

// In styles 2 and 4 the three selection properties have no field to act on. The limits of the
// other rows follow the record's field widths: 70000 does not fit the unsigned 16 bits of
// maxLength, and 40000 is above 32767, the largest signed 16-bit listWidth.
TEST_F(ComboBoxTest, SelectionPropertiesNeedAFieldAndStylesStopAtFour)
{
    struct Case {
        uint8_t style;
        uint32_t property;
        PropertyValue value;
        uint32_t result;
    } cases[] = {
        {2, ComboBoxProperty::SelLength, IntegerSetting(1), VR_NO_EDIT_PART},
        {2, ComboBoxProperty::SelStart, IntegerSetting(0), VR_NO_EDIT_PART},
        {4, ComboBoxProperty::SelText, TextSetting("x"), VR_NO_EDIT_PART},
        {0, ComboBoxProperty::SelStart, IntegerSetting(0), 0},
        {0, ComboBoxProperty::Style, IntegerSetting(5), VR_VALUE_OUT_OF_RANGE},
        {0, ComboBoxProperty::Style, IntegerSetting(-1), VR_VALUE_OUT_OF_RANGE},
        {0, ComboBoxProperty::MaxLength, IntegerSetting(70000), VR_VALUE_OUT_OF_RANGE},
        {0, ComboBoxProperty::ListWidth, IntegerSetting(40000), VR_VALUE_OUT_OF_RANGE},
        {0, ComboBoxProperty::Style, IntegerSetting(0), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.property);
        TestCombo combo;
        ComboPart part;
        part.style = c.style;
        Make(combo, part);
        EXPECT_EQ(SetValue(combo, c.property, c.value), c.result);
        // A refused setting must leave the style as it was. The check also fits the row that
        // succeeds, since it sets style 0 on a combo box of style 0.
        EXPECT_EQ(combo.GetStyle(), c.style);
    }
}

// The setting itself is answered with 0. That nothing matched shows only in the index of -1 and in
// the empty field, which does not keep "Zebra".
TEST_F(ComboBoxTest, SelTextThatMatchesNoEntryEmptiesAMatchedField)
{
    TestCombo combo;
    ComboPart part;
    part.style = 3;
    Make(combo, part);
    Fill(combo, {"Apple", "Banana"});
    ASSERT_EQ(SetValue(combo, ComboBoxProperty::SelText, TextSetting("Zebra")), 0u);
    EXPECT_EQ(combo.GetListIndex(), -1);
    EXPECT_EQ(EditText(combo), "");
}

TEST_F(ComboBoxTest, TheServerMayRefuseTheDropDown)
{
    TestCombo combo;
    Make(combo);
    Fill(combo, {"Apple", "Banana"});
    // From here the test's combo box answers the dropDown event with false, as a server would to
    // keep the list closed.
    combo.refuseDropDown = true;
    combo.ShowDropDown(false);
    EXPECT_FALSE(combo.IsDroppedDown());
    // The event is raised before the list opens, so a refused drop counts too.
    EXPECT_EQ(combo.Count(EventNumber::DropDown), 1u);
    // Closing a list that isn't dropped succeeds and raises no closeup event.
    EXPECT_EQ(SetValue(combo, ComboBoxProperty::CloseDropDown, BooleanSetting(true)), 0u);
    EXPECT_EQ(combo.Count(EventNumber::Closeup), 0u);

    combo.refuseDropDown = false;
    combo.ShowDropDown(false);
    EXPECT_TRUE(combo.IsDroppedDown());
    EXPECT_TRUE(Dropped(combo));
    EXPECT_TRUE(combo.GetListPart()->IsShown());
    // A second drop while dropped asks nothing.
    combo.ShowDropDown(false);
    // One event for the refused drop and one for the accepted drop make two; the repeated call
    // added none.
    EXPECT_EQ(combo.Count(EventNumber::DropDown), 2u);
    EXPECT_EQ(SetValue(combo, ComboBoxProperty::CloseDropDown, BooleanSetting(true)), 0u);
    EXPECT_FALSE(combo.IsDroppedDown());
    EXPECT_FALSE(combo.GetListPart()->IsShown());
    EXPECT_EQ(combo.Count(EventNumber::Closeup), 1u);
}

TEST_F(ComboBoxTest, TheDroppedListIsAsHighAsItsItemsAndShowsTheCurrentOne)
{
    // A screen of 1280 by 1024 without a display: room for twenty rows below the combo box.
    SetSystemValueCacheOn(true);
    // The made-up sizes go into the cache before the monitor rectangles are refreshed, as the
    // refresh is what takes them over.
    CacheSystemMetric(kMetricFullScreenWidth, 1280);
    CacheSystemMetric(kMetricFullScreenHeight, 1024);
    RefreshMonitorRects();
    // With 50 items and 30 current the top is 20, ten rows above it. With 4 current, ten rows up
    // would lie before the first item, so the top is 1. With 25 items and 24 current it would be
    // 14, but the last top that still fills twenty rows is 25 - 20 + 1 = 6. Three items need only
    // three rows.
    struct Case {
        int32_t items;
        int32_t current;
        int32_t rows;
        int32_t top;
    } cases[] = {{3, -1, 3, 1}, {50, 30, 20, 20}, {50, 4, 20, 1}, {25, 24, 20, 6}};
    for (const Case& c : cases) {
        // Both numbers of the row in one trace: 50 items with 30 current show as 5030, and 3 items
        // with -1 as 299.
        SCOPED_TRACE(c.items * 100 + c.current);
        TestCombo combo;
        Make(combo);
        FillNumbered(combo, c.items);
        if (c.current != -1) {
            ASSERT_EQ(SetValue(combo, ListBoxProperty::ListIndex, IntegerSetting(c.current)), 0u);
        }
        combo.ShowDropDown(false);
        ASSERT_TRUE(combo.IsDroppedDown());
        CListBox* list = combo.GetListPart();
        // The row height is asked of the list, so the expected height does not depend on the font
        // in use.
        const int32_t row = list->GetItemHeight();
        // Border style 2 of the combo box: four pixels of border.
        EXPECT_EQ(list->GetHeightField(), c.rows * row + 4);
        EXPECT_EQ(list->GetTopIndex(), c.top);
        // The record has a listWidth of 0 here, and with that the list takes the width of the
        // combo box.
        EXPECT_EQ(list->GetWidthField(), combo.GetWidthField());
    }
    // The cache goes off and the rectangles are refreshed once more, so that the tests that follow
    // do not work with the made-up screen.
    SetSystemValueCacheOn(false);
    RefreshMonitorRects();
}

TEST_F(ComboBoxTest, TypingOpensTheListAtTheFirstMatch)
{
    TestCombo combo;
    Make(combo);
    Fill(combo, {"Apple", "Banana", "Blueberry"});
    CTextBox* edit = combo.GetEditBox();
    ASSERT_NE(edit, nullptr);
    // Typing is played in two steps: the field gets its new text, then OnTextEdited is given the
    // text from before the edit. "Bl" passes over Banana and matches Blueberry, the third entry.
    // That one edit raises change, dropDown and click once each.
    edit->SetText("Bl");
    edit->OnTextEdited("B");
    EXPECT_TRUE(combo.IsDroppedDown());
    EXPECT_EQ(combo.GetListIndex(), 3);
    EXPECT_EQ(combo.Count(EventNumber::Change), 1u);
    EXPECT_EQ(combo.Count(EventNumber::DropDown), 1u);
    EXPECT_EQ(combo.Count(EventNumber::Click), 1u);
    // Text that matches nothing leaves no entry current and raises change alone.
    edit->SetText("Blx");
    edit->OnTextEdited("Bl");
    EXPECT_EQ(combo.GetListIndex(), -1);
    EXPECT_EQ(combo.Count(EventNumber::Change), 2u);
    EXPECT_EQ(combo.Count(EventNumber::Click), 1u);
    // A text the server sets is not told back.
    ASSERT_EQ(SetValue(combo, ListBoxProperty::Text, TextSetting("Apple")), 0u);
    EXPECT_EQ(combo.Count(EventNumber::Change), 2u);
}

// Alt+Down arrives as WM_SYSKEYDOWN, as Windows sends keys while Alt is held. Escape and F4 act
// when pressed, but Enter acts on WM_KEYUP, so a test that sends only its key down would not match
// these rows.
TEST_F(ComboBoxTest, KeysDropAndCloseTheList)
{
    // The last member is the state expected after the step. The steps of a case share one combo
    // box, so the second key meets the list as the first one left it.
    struct Step {
        uint32_t message;
        uint64_t key;
        uint32_t modifiers;
        bool dropped;
    };
    struct Case {
        const char* what;
        uint8_t style;
        std::vector<Step> steps;
    } cases[] = {
        {"Alt+Down drops, Escape closes", 2, {{WM_SYSKEYDOWN, kDown, kAlt, true}, {WM_KEYDOWN, kEscape, 0, false}}},
        {"F4 drops and closes", 2, {{WM_KEYDOWN, kF4, 0, true}, {WM_KEYDOWN, kF4, 0, false}}},
        {"Enter drops and closes", 2, {{WM_KEYUP, kEnter, 0, true}, {WM_KEYUP, kEnter, 0, false}}},
        {"Escape on a closed list does nothing", 2, {{WM_KEYDOWN, kEscape, 0, false}}},
        {"the field's Alt+Down drops", 0, {{WM_SYSKEYDOWN, kDown, kAlt, true}, {WM_KEYDOWN, kEscape, 0, false}}},
        {"the field's Enter drops and closes", 0, {{WM_KEYUP, kEnter, 0, true}, {WM_KEYUP, kEnter, 0, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestCombo combo;
        ComboPart part;
        part.style = c.style;
        Make(combo, part);
        Fill(combo, {"Apple", "Banana"});
        // The key goes to the field if there is one, otherwise to the combo box itself, so the
        // rows of style 0 also check that the field passes these keys on. The cast gives both
        // branches one pointer type.
        CWindow* target = combo.GetEditBox() ? static_cast<CWindow*>(combo.GetEditBox()) : &combo;
        for (const Step& step : c.steps) {
            Key(*target, step.message, step.key, step.modifiers);
            EXPECT_EQ(combo.IsDroppedDown(), step.dropped);
        }
    }
}

TEST_F(ComboBoxTest, APickInTheDroppedListShowsItInTheFieldAndClosesIt)
{
    TestCombo combo;
    Make(combo);
    Fill(combo, {"Apple", "Banana", "Cherry"});
    combo.ShowDropDown(false);
    ASSERT_TRUE(combo.IsDroppedDown());
    CListBox* list = combo.GetListPart();
    const int32_t row = list->GetItemHeight();
    // The middle of the second row: with rows of 16 pixels, y is 16 + 8 = 24, between 16 and 32.
    // That picks Banana, index 2.
    const int32_t y = row + row / 2;
    // The press carries MK_LBUTTON and the release 0, as Windows reports the buttons still held.
    // The checks follow the pair, so they do not tell which of the two messages makes the pick.
    list->WindowProc(WM_LBUTTONDOWN, MK_LBUTTON, PackedPoint(20, y));
    list->WindowProc(WM_LBUTTONUP, 0, PackedPoint(20, y));
    EXPECT_EQ(combo.GetListIndex(), 2);
    EXPECT_EQ(EditText(combo), "Banana");
    EXPECT_FALSE(combo.IsDroppedDown());
    EXPECT_EQ(combo.Count(EventNumber::Click), 1u);
    EXPECT_EQ(combo.Count(EventNumber::Closeup), 1u);
}

// The parts are fetched again after each style change instead of being kept in variables, because
// a change can take the field away, as style 2 does, or give the list another parent, as style 1
// does.
TEST_F(ComboBoxTest, AStyleChangeKeepsTheItemsAndTheCurrentOne)
{
    TestCombo combo;
    Make(combo);
    Fill(combo, {"Apple", "Banana", "Cherry"});
    ASSERT_EQ(SetValue(combo, ListBoxProperty::ListIndex, IntegerSetting(3)), 0u);
    ASSERT_EQ(SetValue(combo, ComboBoxProperty::Style, IntegerSetting(2)), 0u);
    EXPECT_EQ(combo.GetStyle(), 2);
    EXPECT_EQ(combo.GetEditBox(), nullptr);
    ASSERT_NE(combo.GetListPart(), nullptr);
    EXPECT_EQ(combo.GetListPart()->GetLogicalCount(), 3);
    EXPECT_EQ(combo.GetListIndex(), 3);
    EXPECT_EQ(TextProperty(combo), "Cherry");
    // And back to a field, which shows the current item; then inside the combo box.
    ASSERT_EQ(SetValue(combo, ComboBoxProperty::Style, IntegerSetting(0)), 0u);
    EXPECT_EQ(EditText(combo), "Cherry");
    ASSERT_EQ(SetValue(combo, ComboBoxProperty::Style, IntegerSetting(1)), 0u);
    EXPECT_EQ(combo.GetListPart()->GetParentBase(), &combo);
    EXPECT_EQ(combo.GetListPart()->GetLogicalCount(), 3);
}

// The items come as one text separated by tabs, with the current item's text as the second
// argument.
TEST_F(ComboBoxTest, TheTableCellTextLoadsItemsOnlyWhenTheyDiffer)
{
    TestCombo combo;
    Make(combo);
    combo.LoadItemsFromText("Red\tGreen\tBlue", "Green");
    EXPECT_EQ(combo.GetListPart()->GetLogicalCount(), 3);
    EXPECT_EQ(combo.GetListIndex(), 2);
    // The address of the first item is the witness: it stays the same when the same text is loaded
    // again, so the items were not built anew, and only the current one moved from 2 to 3.
    ListItem* first = combo.GetListPart()->HeldItem(1);
    combo.LoadItemsFromText("Red\tGreen\tBlue", "Blue");
    EXPECT_EQ(combo.GetListPart()->HeldItem(1), first);
    EXPECT_EQ(combo.GetListIndex(), 3);
    // A different text replaces the items. With null for the current text no entry is shown, and
    // the field is empty.
    combo.LoadItemsFromText("One", nullptr);
    EXPECT_EQ(combo.GetListPart()->GetLogicalCount(), 1);
    EXPECT_EQ(EditText(combo), "");
}

// The record has style 0, where the list is not a child of the combo box, so deleting the combo
// box has to deal with the dropped list as well. Nothing is checked after Delete: the test asks
// that it gets through, and the pointer is not used again.
TEST_F(ComboBoxTest, AFormLoadsAComboBoxAndDeletesItWithItsDroppedList)
{
    CForm* loaded = Load({ClassRecord(5, 100, ComboFields({}), ComboValues())});
    auto* combo = Only<CComboBox>(loaded);
    ASSERT_NE(combo, nullptr);
    Fill(*combo, {"Apple"});
    combo->ShowDropDown(false);
    EXPECT_TRUE(combo->IsDroppedDown());
    combo->Delete(false);
}

} // namespace
