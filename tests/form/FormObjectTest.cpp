// The form object: its kinds and their slot answers, the request filter, the free client area, the menu
// table look-ups and the MDI client's scrolling.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "ControlDoubles.h"
#include "FormTestSupport.h"
#include "form/CFormDock.h"
#include "form/CMdiClient.h"
#include "form/MenuItem.h"
#include "vomos/XHeap.h"
#include "window/CWindowScrollBar.h"

namespace {

using FormKinds = FormTest;

TEST_F(FormKinds, EachKindAnswersItsSlots)
{
    CForm owner(app);
    CForm form(app);
    CFormDock dock(app);
    // The owner must be set before the checks: both the dock's host and its parent come from it.
    dock.SetOwnerForm(&owner);

    // A plain form is its own host, while a dock's host is the form that owns it. GetForm() in
    // contrast answers the object itself for both, so the two calls are not interchangeable.
    struct Case {
        CForm* form;
        CForm* host;
        bool isDock;
        int32_t peerKind;
    } cases[] = {{&form, &form, false, 6}, {&dock, &owner, true, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.peerKind);
        EXPECT_EQ(c.form->GetHostForm(), c.host);
        EXPECT_EQ(c.form->IsFormDock(), c.isDock);
        EXPECT_EQ(c.form->GetType(), WindowType::Form);
        EXPECT_EQ(c.form->GetPeerKind(), c.peerKind);
        EXPECT_EQ(c.form->GetForm(), c.form);
        EXPECT_FALSE(c.form->IsChildWindow());
        EXPECT_TRUE(c.form->AcceptsMnemonicKeys());
        EXPECT_TRUE(c.form->IsControlWindow());
    }
    // A form's parent is its owner form, not a window of the tree.
    EXPECT_EQ(dock.GetParent(), &owner);
    EXPECT_EQ(form.GetParent(), nullptr);
}

TEST_F(FormKinds, NewFormStartsWithItsDefaults)
{
    CForm form(app);
    EXPECT_EQ(form.GetApplication(), app);
    EXPECT_EQ(form.GetBackPictureTransparentColor(), 0xFFFFFFFFu);
    EXPECT_EQ(form.GetLastNotifiedPos()[0], -1);
    EXPECT_EQ(form.GetLastNotifiedPos()[1], -1);
    EXPECT_TRUE(form.IsFirstChangePending());
    EXPECT_TRUE(form.AllowsFormClose());
    EXPECT_EQ(form.GetLoadState(), FORM_NOT_LOADED);
    EXPECT_FALSE(form.IsCompactKind());
    EXPECT_FALSE(form.UsesBaseFrame());
    // With no menu table set, a look-up answers -1, the same as for an unknown id.
    EXPECT_EQ(form.FindMenuItemIndex(9001), -1);
}

TEST_F(FormKinds, CompactKindAndPainterFormFollowTheirSettings)
{
    app->SetKind(APPLICATION_KIND_COMPACT);
    // The form is given no kind of its own: it is compact because its application is.
    CForm compact(app);
    EXPECT_TRUE(compact.IsCompactKind());
    compact.SetPainterState(PAINTER_BY_PROPERTY);
    // False by default, as the test above shows; here the painter state turns it on.
    EXPECT_TRUE(compact.UsesBaseFrame());
}

TEST_F(FormKinds, MdiClientIsThePlainLastChildOfItsFrame)
{
    CForm frame(app);
    // With the client as the only child, the check on GetBottomChild() would hold trivially; this
    // sibling gives it something to be below.
    ChildWindow first;
    first.SetParent(&frame, false);
    // On the heap because the test destroys it while the frame still lives, to see the frame's
    // pointer go.
    auto* client = new Marked<CMdiClient>(app, &frame);
    frame.SetMdiClient(client);

    EXPECT_EQ(client->GetType(), WindowType::MdiClient);
    EXPECT_STREQ(client->GetName(), "MdiClient");
    EXPECT_EQ(client->GetPeerKind(), 0);
    // False although the client has a parent, so this answer must not be used to ask whether there
    // is one.
    EXPECT_FALSE(client->IsChildWindow());
    EXPECT_EQ(client->GetParent(), &frame);
    EXPECT_EQ(client->GetForm(), &frame);
    EXPECT_EQ(frame.GetBottomChild(), client);
    EXPECT_EQ(client->EventMask(), 0u);
    // Going with its frame's tree, it takes itself off its frame.
    delete client;
    EXPECT_EQ(frame.GetMdiClient(), nullptr);
}

using FormFilter = FormTest;

TEST_F(FormFilter, SetPropertyAndMoveHoldEventsAndRecordTheForm)
{
    // The field held is what FilterRequest() answers; recorded is whether the application was also
    // left a record. Command 64 is held for each option listed, but only 100 and 121 leave the
    // record. Command 65 depends on its option: 226 is held and recorded, 225 neither. Commands 3
    // and 18 pass even with an option that counts elsewhere.
    struct Case {
        uint32_t command;
        uint32_t option;
        bool held;
        bool recorded;
    } cases[] = {
        {64, 100, true, true}, {64, 104, true, false}, {64, 3, true, false},   {64, 51, true, false},
        {64, 64, true, false}, {64, 65, true, false},  {64, 105, true, false}, {64, 106, true, false},
        {64, 107, true, false}, {64, 122, true, false}, {64, 123, true, false}, {64, 121, true, true},
        {65, 226, true, true}, {65, 225, false, false}, {3, 100, false, false}, {18, 226, false, false},
    };
    CForm form(app);
    form.SetApplication(app);
    // One form and one application serve all rows. Taking the record also clears it, which the
    // second row needs: 64/104 follows 64/100 and must find none.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.command << "/" << c.option);
        EXPECT_EQ(form.FilterRequest(c.command, c.option), c.held);
        // Taking the record answers false when one was there.
        EXPECT_EQ(app->TakeWindowCreate(), !c.recorded);
    }
}

class FreeClientArea : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        form.Place(0, 0, 300, 200);
    }
    // Takes a position and a size, not two corners. The window is on the heap and stays in the
    // form's tree until it is deleted, by the test or by TearDown().
    ChildWindow& child(int32_t left, int32_t top, int32_t width, int32_t height, bool visible = true)
    {
        auto* window = new Marked<ChildWindow>();
        window->SetParent(&form, false);
        window->Place(left, top, width, height);
        window->SetVisibleProperty(visible);
        return *window;
    }
    void TearDown() override
    {
        // The loop ends only because a deleted child takes itself off the form, which makes the
        // next one the first.
        while (CWindow* c = form.GetFirstCreated())
            delete c;
        FormTest::TearDown();
    }
    // Constructed before SetUp() runs and without an application, which the area calculation does
    // not need.
    Marked<CForm> form{nullptr};
};

TEST_F(FreeClientArea, KeepsTheLargestPartBesideEachVisibleChild)
{
    // Both rectangles hold edges, not sizes. Of the strips beside the child the largest stays: the
    // top band leaves 300 x 180 below it. The child from 140 to 160 leaves 140 x 200 on either
    // side, and the left one wins. A child over everything leaves no strip, and then the area
    // stays whole instead of becoming empty.
    struct Case {
        const char* what;
        Rect child;
        bool visible;
        bool ownedPart;
        Rect free;
    } cases[] = {
        {"band across the top", {0, 0, 300, 20}, true, false, {0, 20, 300, 200}},
        {"hidden band", {0, 0, 300, 20}, false, false, {0, 0, 300, 200}},
        {"band of another control", {0, 0, 300, 20}, true, true, {0, 0, 300, 200}},
        {"band at the left", {0, 0, 40, 200}, true, false, {40, 0, 300, 200}},
        {"band at the right", {250, 0, 300, 200}, true, false, {0, 0, 250, 200}},
        {"band at the bottom", {0, 170, 300, 200}, true, false, {0, 0, 300, 170}},
        {"left part wins a tie with the right", {140, 0, 160, 200}, true, false, {0, 0, 140, 200}},
        {"outside the client", {400, 0, 500, 50}, true, false, {0, 0, 300, 200}},
        {"covers everything", {-10, -10, 400, 400}, true, false, {0, 0, 300, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The edges are turned into the width and height that child() wants: -10 to 400 gives 410.
        ChildWindow& w = child(c.child.left, c.child.top, c.child.right - c.child.left, c.child.bottom - c.child.top,
                               c.visible);
        w.SetOwnedPart(c.ownedPart);
        const Rect free = form.GetFreeClientRect();
        EXPECT_EQ(free.left, c.free.left);
        EXPECT_EQ(free.top, c.free.top);
        EXPECT_EQ(free.right, c.free.right);
        EXPECT_EQ(free.bottom, c.free.bottom);
        // Removed at once, or its band would cut the area of the next case too.
        delete &w;
    }
}

TEST_F(FreeClientArea, EachChildCutsWhatTheOnesBeforeLeft)
{
    // The first band leaves 0,20 to 300,200. Beside the second, the right strip of 250 x 180 is
    // the largest, giving 50,20 to 300,200. The third begins at 180, and the 250 x 160 above it
    // remains.
    child(0, 0, 300, 20);
    child(0, 0, 50, 200);
    child(0, 180, 300, 20);
    const Rect free = form.GetFreeClientRect();
    EXPECT_EQ(free.left, 50);
    EXPECT_EQ(free.top, 20);
    EXPECT_EQ(free.right, 300);
    EXPECT_EQ(free.bottom, 180);
}

// A menu table on the heap, from levels and flags.
MenuItem* makeMenu(std::initializer_list<std::pair<uint8_t, uint32_t>> items)
{
    // The form is handed this table and gives it up in FreeMenuItems(), so it cannot live on the
    // caller's stack. Zeroed memory leaves the fields not set below at 0.
    auto* menu = static_cast<MenuItem*>(vosPrivateHeap().allocZeroed(sizeof(MenuItem) * items.size()));
    uint32_t i = 0;
    for (const auto& [level, flags] : items) {
        // Ids run on from 9001, so an item's index is its id less 9001: 9003 is at index 2.
        menu[i].id = 9001 + i;
        menu[i].level = level;
        menu[i].flags = flags;
        ++i;
    }
    return menu;
}

using FormMenu = FormTest;

TEST_F(FormMenu, ItemIndexFollowsTheItemId)
{
    CForm form(app);
    form.SetMenuItems(makeMenu({{1, 0}, {2, 0}, {2, 0}}), 3);
    EXPECT_EQ(form.FindMenuItemIndex(9001), 0);
    EXPECT_EQ(form.FindMenuItemIndex(9003), 2);
    EXPECT_EQ(form.FindMenuItemIndex(9004), -1);
    form.FreeMenuItems();
    // Freeing also resets the size, so a look-up afterwards finds nothing instead of reading
    // released memory.
    EXPECT_EQ(form.GetMenuSize(), 0);
    EXPECT_EQ(form.FindMenuItemIndex(9001), -1);
}

TEST_F(FormMenu, SubmenuOwnerIsMarkedOnlyForAVisibleChildOneLevelDeeper)
{
    constexpr uint32_t V = MENU_ITEM_VISIBLE;
    struct Case {
        const char* what;
        int32_t index;
        bool marked;
    } cases[] = {
        {"visible child one level deeper", 1, true},
        {"top-level item", 0, false},
        {"only a hidden child", 3, false},
        {"a visible item two levels deeper", 5, false},
        {"last item", 8, false},
        {"index below the table", -1, false},
        {"index beyond the table", 9, false},
        {"a visible child after deeper items", 7, true},
    };
    // Levels: 1, 2 (child 3 visible), 3, 2 (child 3 hidden), 3, 2, 4 visible (two deeper), 2, 3.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new form and table for each case, because a mark once set is not taken away by a later
        // call.
        CForm form(app);
        // Index 1 has level 2 and is followed by a visible level 3, so it is marked. Index 3 has
        // only the hidden item 4 below it, and index 5 is followed by level 4, which skips a
        // level. Index 0 stays unmarked despite its visible children, since it is a top-level
        // item.
        form.SetMenuItems(makeMenu({{1, V}, {2, V}, {3, V}, {2, V}, {3, 0}, {2, V}, {4, V}, {2, V}, {3, V}}), 9);
        form.MarkSubmenuOwner(c.index);
        // Every item is looked at, not only the one asked for, so a mark on a neighbour fails. For
        // the indexes -1 and 9 this means that no item may be marked.
        for (int32_t i = 0; i < form.GetMenuSize(); ++i) {
            const bool expected = i == c.index && c.marked;
            EXPECT_EQ((form.GetMenuItems()[i].flags & MENU_ITEM_HAS_SUBITEMS) != 0, expected) << i;
        }
    }
}

TEST_F(FormMenu, MarkIsNeverClearedHere)
{
    CForm form(app);
    // Index 1 arrives already marked while its only child is hidden, so the call has no ground to
    // mark it, and the old mark must still survive.
    form.SetMenuItems(makeMenu({{1, 0}, {2, MENU_ITEM_HAS_SUBITEMS}, {3, 0}}), 3);
    form.MarkSubmenuOwner(1);
    EXPECT_NE(form.GetMenuItems()[1].flags & MENU_ITEM_HAS_SUBITEMS, 0u);
}

class MdiClientScroll : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        frame.Place(0, 0, 400, 300);
        client = new Marked<CMdiClient>(app, &frame);
        client->Place(0, 0, 400, 300);
        frame.SetMdiClient(client);
    }
    void TearDown() override
    {
        // The client goes while the frame, a member, is still alive, because it takes itself off
        // its frame when destroyed.
        delete client;
        FormTest::TearDown();
    }
    void setBar(int32_t bar, int32_t position)
    {
        uint32_t info[SIW_COUNT] = {};
        // With SIF_ALL the call takes range, page and position together, so nothing of the
        // previous case remains.
        info[SIW_MASK] = SIF_ALL;
        info[SIW_MIN] = 0;
        info[SIW_MAX] = 500;
        info[SIW_PAGE] = 100;
        info[SIW_LARGE] = 100;
        info[SIW_SMALL] = 10;
        info[SIW_POS] = static_cast<uint32_t>(position);
        client->SetScrollInfo(bar, info, false);
    }
    Marked<CForm> frame{nullptr};
    Marked<CMdiClient>* client = nullptr;
};

TEST_F(MdiClientScroll, EachScrollCodeMovesThePosition)
{
    // Codes 0 and 1 move by the small step of 10 times the count: 50 - 2 * 10 = 30 and 50 + 3 * 10
    // = 80. Codes 2 and 3 move by the large step of 100. Code 5 goes to the thumb value, 6 to the
    // minimum and 7 to the maximum, while 4, 8 and 9 change nothing. Results are held within 0 and
    // 500, so 495 + 10 ends at 500; the page size is not taken off that limit.
    struct Case {
        int32_t code;
        int32_t from;
        int32_t thumb;
        int32_t count;
        int32_t to;
    } cases[] = {
        {0, 50, 0, 2, 30},   {0, 0, 0, 1, 0},     {0, 5, 0, 1, 0},      {1, 50, 0, 3, 80},  {1, 495, 0, 1, 500},
        {2, 150, 0, 1, 50},  {2, 50, 0, 1, 0},    {3, 450, 0, 1, 500},  {4, 50, 300, 1, 50}, {5, 50, 300, 1, 300},
        {5, 50, 9999, 1, 500}, {6, 300, 0, 1, 0}, {7, 50, 0, 1, 500},   {8, 50, 300, 1, 50}, {9, 50, 300, 1, 50},
    };
    for (int32_t bar : {0, 1}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "bar " << bar << " code " << c.code << " from " << c.from);
            // Sets the start position anew, since the case before has moved the bar.
            setBar(bar, c.from);
            client->OnScroll(bar, c.code, c.thumb, c.count);
            EXPECT_EQ(client->GetScrollBar(bar)->m_pos, c.to);
        }
    }
}

} // namespace

namespace {

class FormControlList : public FormTest {
protected:
    // Links made controls in the given order as the form's control list.
    void link(std::initializer_list<RecordedControl*> list)
    {
        // Only next pointers and the form's head are written. The last control's own pointer is
        // left alone, so the list ends properly only if that control was not linked onward before.
        RecordedControl* previous = nullptr;
        for (RecordedControl* c : list) {
            if (previous)
                previous->SetNextControl(c);
            else
                form.SetFirstControl(c);
            previous = c;
        }
    }
    RecordedControl* make(uint32_t itemId, bool ownFont = false)
    {
        // The vector owns the control and the caller gets a bare pointer. Growth of the vector
        // moves the owners but not the controls, so earlier pointers stay valid until the vector
        // is cleared.
        made.push_back(std::make_unique<RecordedControl>(3, 3, &controls));
        made.back()->itemId = itemId;
        made.back()->SetOwnFont(ownFont);
        return made.back().get();
    }
    // Declared before the controls that are given its address, and therefore destroyed after them.
    RecordingControls controls;
    CForm form{nullptr};
    std::vector<std::unique_ptr<RecordedControl>> made;
};

TEST_F(FormControlList, RemovingAControlKeepsTheRestLinkedAndForgetsTheFocus)
{
    struct Case {
        const char* what;
        int removed;
        std::vector<int> left;
    } cases[] = {{"the head", 0, {1, 2}}, {"the middle", 1, {0, 2}}, {"the tail", 2, {0, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Destroys the controls of the round before, so pointers from it must not be used again;
        // link() then gives the form a new head.
        made.clear();
        // The ids are the positions plus one, which is why the walk below subtracts 1 to compare
        // with left.
        RecordedControl* list[] = {make(1), make(2), make(3)};
        link({list[0], list[1], list[2]});
        form.SetFocusControl(list[c.removed]);
        form.RemoveControl(list[c.removed]);
        EXPECT_EQ(form.GetFocusControl(), nullptr);
        // The removed control must not keep pointing into the list it has left.
        EXPECT_EQ(list[c.removed]->GetNextControl(), nullptr);
        std::vector<int> left;
        // Walking from the head checks the relinking itself: without the middle control the ids
        // must be 1 and 3, which gives 0 and 2.
        for (CControl* w = form.GetFirstControl(); w; w = w->GetNextControl())
            left.push_back(static_cast<int>(RecordingControls::recorded(w)->itemId) - 1);
        EXPECT_EQ(left, c.left);
    }
}

TEST_F(FormControlList, RemovingAnotherControlKeepsTheFocus)
{
    RecordedControl* a = make(1);
    RecordedControl* b = make(2);
    link({a, b});
    // The counterpart to the test above: the remembered focus is dropped only when it is the
    // removed control itself.
    form.SetFocusControl(a);
    form.RemoveControl(b);
    EXPECT_EQ(form.GetFocusControl(), a);
}

TEST_F(FormControlList, ItemIdsAndFontsGoThroughTheList)
{
    // Id 0 is looked up like another id and finds this control; it does not mean that there is
    // none.
    RecordedControl* a = make(0, true);
    RecordedControl* b = make(7);
    // Shares id 7 with the control before it, so the look-up has to answer the first in list
    // order.
    RecordedControl* c = make(7);
    link({a, b, c});
    EXPECT_EQ(form.FindControlById(7), b);
    EXPECT_EQ(form.FindControlById(0), a);
    EXPECT_EQ(form.FindControlById(8), nullptr);
    // Controls with a font of their own are passed over; the other two are told exactly once each.
    form.ResetControlFonts();
    EXPECT_EQ(a->followedFormFont, 0);
    EXPECT_EQ(b->followedFormFont, 1);
    EXPECT_EQ(c->followedFormFont, 1);
}

} // namespace
