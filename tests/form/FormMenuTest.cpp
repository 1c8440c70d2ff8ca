// The form's menu table without a display: the menu section read into items in pre-order with their
// flags and shortcut texts, the records refused before anything is built, the server's menu requests
// (state, caption, delete, insert, replace) and the select events of a change of the highlight.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FormTestSupport.h"
#include "form/MenuDefinition.h"
#include "form/MenuItem.h"
#include "general/DskParamOps.h"
#include "general/ProcessFlags.h"
#include "general/SystemValues.h"
#include "peer/FormRecords.h"

namespace {

// Modifier bits of a menu record, joined with OR. Values are the record's own: 4, 8 and 16 are
// accepted, while 0x20 is refused by the malformed section test.
constexpr uint8_t kCtrl = 8;
constexpr uint8_t kShift = 4;
constexpr uint8_t kAlt = 16;

// A form that keeps the events it would send, and may change its own menu while one is out.
class RecordingForm : public CForm {
public:
    using CForm::CForm;
    // What is kept of one event, copied by value so that it can be checked after the parameters
    // are gone. The index stays -1 when the event did not carry the two-entry list.
    struct Sent {
        uint32_t event;
        int32_t index;
        bool flag;
        uint8_t usage;
    };
    // Takes the place of sending: the event goes into a list and 0 comes back at once. In a select
    // event the first list entry is the item's index, and the second holds a boolean whose header
    // mode carries the usage.
    uint32_t SendEvent(uint32_t event, CWindow*, DskParam* parameter, DskParam*) override
    {
        Sent sent{event, -1, false, 0};
        // The format and the count are tested before the entries are read. An event of another
        // shape is still recorded, with the defaults above.
        if (parameter && parameter->header.format == DSKPARAMLIST && parameter->body.list.count == 2) {
            sent.index = static_cast<int32_t>(parameter->body.list.items[0]->body.integer);
            sent.flag = parameter->body.list.items[1]->body.boolean != 0;
            sent.usage = parameter->body.list.items[1]->header.mode;
        }
        // Stored before the callback runs, so events raised from inside the callback come later in
        // the list.
        events.push_back(sent);
        // An unset std::function must not be called, as it would throw; most tests leave it unset.
        if (onEvent)
            onEvent();
        return 0;
    }
    // Enters through the form's command numbers: 63 changes an item, 51 deletes one and 55 inserts
    // one. For 51 and 55 the option is the item's index; for 63 it chooses the property, and the
    // index comes in the first parameter.
    uint32_t Request(uint32_t command, uint32_t option, DskParam* in, DskParam* out = nullptr)
    {
        return ProcessRequest(command, option, in, out);
    }
    std::vector<Sent> events;
    // Runs inside SendEvent, thus in the middle of the SelectMenuItem call that raised the event.
    // It can change the table under that call.
    std::function<void()> onEvent;
};

// File (Open Ctrl+O, a separator, Recent (a.txt)), Edit (Undo), a hidden Help.
std::vector<MenuSpec> sampleMenu()
{
    // The tests address these items by position: 0 File, 1 Open, 2 the separator, 3 Recent, 4
    // a.txt, 5 Edit, 6 Undo, 7 Help. Adding or moving an entry shifts the literal indexes and the
    // ids, which count up from 9001.
    return {
        {.level = 1, .hasSubItems = true, .name = "mnuFile", .caption = "&File"},
        {.level = 2, .modifiers = kCtrl, .events = 0x01, .key = 'O', .name = "mnuOpen", .caption = "&Open..."},
        {.level = 2, .name = "mnuSep", .caption = "-"},
        {.level = 2, .hasSubItems = true, .name = "mnuRecent", .caption = "Recent"},
        {.level = 3, .events = 0x02, .name = "mnuA", .caption = "a.txt"},
        {.level = 1, .standardCommand = 8, .hasSubItems = true, .name = "mnuEdit", .caption = "&Edit"},
        {.level = 2, .checked = true, .name = "mnuUndo", .caption = "&Undo"},
        {.level = 1, .visible = false, .name = "mnuHelp", .caption = "&Help"},
    };
}

// Loads forms from records built in memory and keeps both until the test ends. A test may load
// several forms.
class FormMenuTable : public FormTest {
protected:
    // The forms go before the base fixture is torn down, because they were built on its app. The
    // last one made is destroyed first.
    void TearDown() override
    {
        for (auto form = forms.rbegin(); form != forms.rend(); ++form)
            (*form)->Destroy();
        // Reset here and not in the test, so the global is restored even when an ASSERT leaves the
        // test body early.
        g_isThinClient = false;
        FormTest::TearDown();
    }
    // Builds a form record around the menu section, loads it and checks the result code. The form
    // is returned even when the load is refused, so that the caller can look at its empty table.
    RecordingForm* load(const Bytes& menu, uint32_t expected = 0, uint32_t loadLevel = 0, uint16_t flags = 0x6)
    {
        FormSpec spec;
        // Counting from 500 by the forms made so far gives each form of a test its own id.
        spec.objectId = 500 + static_cast<uint32_t>(forms.size());
        spec.clientWidth = 300;
        spec.clientHeight = 200;
        spec.flags = flags;
        spec.menu = menu;
        // Patches the load level into the record's header; the thresholds of the menu items are
        // compared with it.
        spec.header = {{4, 4, loadLevel}};
        // The bytes are kept in the fixture, so they outlive this call and the forms that were
        // loaded from them.
        records.push_back(FormRecord(spec));
        auto* form = new RecordingForm(app);
        // Listed before the load, so a form whose definition is refused is destroyed in TearDown
        // too.
        forms.push_back(form);
        form->LinkIntoFormChain();
        // EXPECT and not ASSERT: a fatal assertion needs a function returning void, and this one
        // returns the form.
        EXPECT_EQ(form->LoadDefinition(records.back().data(), static_cast<uint32_t>(records.back().size())),
                  expected);
        return form;
    }
    // Copies the texts, so the comparison is by content and a later change of the table does not
    // touch the result. The shortcut part after the tab is included.
    static std::vector<std::string> captions(const CForm* form)
    {
        std::vector<std::string> texts;
        for (int32_t i = 0; i < form->GetMenuSize(); ++i)
            texts.push_back(form->GetMenuItems()[i].caption);
        return texts;
    }
    std::vector<RecordingForm*> forms;
    std::vector<Bytes> records;
};

TEST_F(FormMenuTable, TheSectionBecomesOneTableInPreOrder)
{
    RecordingForm* form = load(MenuSection(sampleMenu()));
    // Fatal, because the lines below index all eight items.
    ASSERT_EQ(form->GetMenuSize(), 8);
    const MenuItem* items = form->GetMenuItems();
    EXPECT_EQ(captions(form), (std::vector<std::string>{"&File", "&Open...\tCtrl+O", "-", "Recent", "a.txt", "&Edit",
                                                        "&Undo", "&Help"}));
    for (int32_t i = 0; i < 8; ++i)
        EXPECT_EQ(items[i].id, 9001u + static_cast<uint32_t>(i));
    EXPECT_STREQ(items[1].name, "mnuOpen");
    EXPECT_EQ(items[1].key, 'O');
    EXPECT_EQ(items[1].modifiers, kCtrl);
    // Compared as a whole, so an extra flag would fail as well. The events value 0x01 gives the
    // server click flag and nothing for select.
    EXPECT_EQ(items[1].flags, MENU_ITEM_VISIBLE | MENU_ITEM_ENABLED | MENU_ITEM_DEFINED_ENABLED |
                                  MENU_ITEM_SERVER_CLICK);
    // The events value 0x02 is the counterpart: select without click.
    EXPECT_EQ(items[4].flags & (MENU_ITEM_SERVER_SELECT | MENU_ITEM_SERVER_CLICK), MENU_ITEM_SERVER_SELECT);
    EXPECT_TRUE(items[3].flags & MENU_ITEM_HAS_SUBITEMS);
    EXPECT_TRUE(items[6].flags & MENU_ITEM_CHECKED);
    EXPECT_FALSE(items[7].flags & MENU_ITEM_VISIBLE);
    EXPECT_TRUE(form->HasMenuBarItems());
    // Edit is the sixth record and carries standard command 8, hence id 9006. No item carries 3,
    // and the answer is then 0.
    EXPECT_EQ(form->GetStandardCommandId(8), 9006u);
    EXPECT_EQ(form->GetStandardCommandId(3), 0u);

    // Parents: the nearest earlier item one level up.
    const int32_t parents[] = {-1, 0, 0, 0, 3, -1, 5, -1};
    // For example a.txt at 4 has level 3, and the nearest earlier item of level 2 is Recent at 3.
    // Bar items have no parent and give -1.
    for (int32_t i = 0; i < 8; ++i)
        EXPECT_EQ(form->FindMenuParent(i), parents[i]) << i;
}

TEST_F(FormMenuTable, BarItemsAreSizedAndHitWhereTheyWerePainted)
{
    // Set up before the load, since the row heights checked below are already in the items when it
    // returns. The cached values make the numbers independent of the machine.
    SetSystemValueCacheOn(true);
    CacheSystemMetric(15, 19);  // menu bar height
    CacheSystemMetric(71, 13);  // menu check width
    RecordingForm* form = load(MenuSection(sampleMenu()));
    MenuItem* items = form->GetMenuItems();
    // Without a skin every bar row is the system's menu height; popup entries are not sized here.
    EXPECT_EQ(items[0].rowHeight, 19);
    EXPECT_EQ(items[5].rowHeight, 19);
    EXPECT_EQ(items[1].rowHeight, 0);

    // As the painter leaves them: File from 4, Edit right after its 20 + 13 - 1 pixels, Help hidden.
    const int32_t top = 30;
    // Nothing is painted in this test, so the positions a paint would leave are written by hand.
    // Help gets one too, which makes its hidden state the reason it is not hit.
    for (int32_t i : {0, 5, 7}) {
        items[i].textWidth = 20;
        items[i].top = top;
    }
    // Each item covers 20 + 13 - 1 = 32 pixels: File 4 to 35, Edit 36 to 67, Help from 68.
    items[0].left = 4;
    items[5].left = 36;
    items[7].left = 68;
    Rect window{};
    // The item positions are relative to the window while the hit test takes absolute ones, so the
    // window's corner is added to each point below.
    form->GetAbsoluteRect(window);
    // The points sit on both sides of the edges. The row is 19 high from 30, so 48 (top + 18)
    // still hits and 49 misses; -1 means no item.
    struct Case {
        const char* what;
        int32_t x, y;
        int32_t index;
    } cases[] = {
        {"File's first pixel", 4, top, 0},
        {"File's last pixel", 35, top + 18, 0},
        {"left of File", 3, top, -1},
        {"Edit's first pixel", 36, top, 5},
        {"below the row", 36, top + 19, -1},
        {"above the row", 36, top - 1, -1},
        {"the hidden Help", 70, top + 2, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(form->MenuBarHitTest(window.left + c.x, window.top + c.y), c.index) << c.what;
    // A disabled bar item is not hit.
    items[5].flags &= ~MENU_ITEM_ENABLED;
    // Pixel 40 is inside Edit's 36 to 67, so only the cleared enabled flag can explain the miss.
    EXPECT_EQ(form->MenuBarHitTest(window.left + 40, window.top + top), -1);
    // The cache switch outlives the test and must be turned off again. Only EXPECT is used above,
    // so a failed check does not skip this line.
    SetSystemValueCacheOn(false);
}

TEST_F(FormMenuTable, ShortcutTextsFollowTheKeyAndModifiers)
{
    // The text is the caption, a tab, then Shift, Ctrl and Alt in that order and the key's name. A
    // key that is not accepted is stored as 0 and adds no text, not even for its modifiers.
    struct Case {
        const char* what;
        uint8_t key;
        uint8_t modifiers;
        uint32_t level;
        bool hasSubItems;
        const char* caption;
        uint8_t storedKey;
    } cases[] = {
        {"Shift and Ctrl in that order", 'K', kCtrl | kShift, 2, false, "Go\tShift+Ctrl+K", 'K'},
        {"all three", '7', kAlt | kCtrl | kShift, 3, false, "Go\tShift+Ctrl+Alt+7", '7'},
        {"no text on the bar", 'K', kCtrl, 1, false, "Go", 'K'},
        {"none for a submenu owner", 'K', kCtrl, 2, true, "Go", 'K'},
        {"F1", 112, 0, 2, false, "Go\tF1", 112},
        {"F12", 123, kAlt, 2, false, "Go\tAlt+F12", 123},
        {"Del", 46, 0, 2, false, "Go\tDel", 46},
        {"Ins", 45, kShift, 2, false, "Go\tShift+Ins", 45},
        {"Bksp", 8, kAlt, 2, false, "Go\tAlt+Bksp", 8},
        {"an unnamed key gives the modifiers only", 188, kCtrl, 2, false, "Go\tCtrl+", 188},
        {"32 is no key", 32, kCtrl, 2, false, "Go", 0},
        {"63 is no key", 63, kCtrl, 2, false, "Go", 0},
        {"no key", 0, kCtrl, 2, false, "Go", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<MenuSpec> menu;
        // A level may be only one deeper than the item before it, so an item of level 3 first
        // needs owners at levels 1 and 2.
        for (uint32_t level = 1; level < c.level; ++level)
            menu.push_back({.level = level, .hasSubItems = true, .caption = "Owner"});
        menu.push_back({.level = c.level, .modifiers = c.modifiers, .key = c.key, .hasSubItems = c.hasSubItems,
                        .caption = "Go"});
        RecordingForm* form = load(MenuSection(menu));
        // One item per level, so the tested item is the last, at index level - 1.
        ASSERT_EQ(form->GetMenuSize(), static_cast<int32_t>(c.level));
        const MenuItem& item = form->GetMenuItems()[c.level - 1];
        EXPECT_STREQ(item.caption, c.caption);
        // The key is kept even where no text is shown, as on the bar or for a submenu's owner.
        EXPECT_EQ(item.key, c.storedKey);
    }
}

TEST_F(FormMenuTable, ThresholdsAreComparedWithTheLoadLevel)
{
    const Bytes menu = MenuSection({
        {.level = 1, .enabledThreshold = 5, .visibleThreshold = 9, .caption = "Bar"},
        {.level = 2, .enabledThreshold = 3, .visibleThreshold = 3, .caption = "Entry"},
        {.level = 2, .enabled = false, .caption = "Off"},
    });
    // With load level 5, a threshold of 5 is reached and one of 9 is not: Bar is enabled but
    // hidden. Entry needs 3 for both and gets both flags.
    RecordingForm* form = load(menu, 0, 5);
    const MenuItem* items = form->GetMenuItems();
    EXPECT_EQ(items[0].flags & (MENU_ITEM_ENABLED | MENU_ITEM_VISIBLE), MENU_ITEM_ENABLED);
    EXPECT_EQ(items[1].flags & (MENU_ITEM_ENABLED | MENU_ITEM_VISIBLE), MENU_ITEM_ENABLED | MENU_ITEM_VISIBLE);
    // An item defined as disabled gets neither flag, whatever the load level.
    EXPECT_EQ(items[2].flags & (MENU_ITEM_ENABLED | MENU_ITEM_DEFINED_ENABLED), 0u);
    // The bar keeps its rows for an item defined visible above the load level.
    EXPECT_TRUE(form->HasMenuBarItems());

    // A plain form has no menu.
    RecordingForm* plain = load(menu, 0, 5, 0x6 | 0x200);
    // The same section with 0x200 added to the form's flags: the load succeeds, yet the table
    // stays empty.
    EXPECT_EQ(plain->GetMenuSize(), 0);
    EXPECT_FALSE(plain->HasMenuBarItems());
}

TEST_F(FormMenuTable, AMalformedSectionIsRefusedBeforeAnyItemIsMade)
{
    // A valid first item for most cases, so the refusal must come from the record after it.
    const MenuSpec bar{.level = 1, .hasSubItems = true, .caption = "Bar"};
    // The field patches overwrite values in a finished record, which lets a record state a length
    // that its content does not have. The extra bytes are appended after the last record.
    struct Case {
        const char* what;
        std::vector<MenuSpec> items;
        Bytes extra;
    } cases[] = {
        {"a first item below the bar", {{.level = 2, .caption = "x"}}, {}},
        {"a level that jumps by two", {bar, {.level = 3, .caption = "x"}}, {}},
        {"level 0", {bar, {.level = 0, .caption = "x"}}, {}},
        {"a level past the item's field", {bar, {.level = 2, .hasSubItems = true}, {.level = 256, .caption = "x"}}, {}},
        {"a name over 36 characters", {bar, {.level = 2, .name = std::string(37, 'n')}}, {}},
        {"a modifier outside Shift, Ctrl and Alt", {bar, {.level = 2, .modifiers = 0x20, .key = 'A'}}, {}},
        {"a length of 0", {bar, {.level = 2, .fields = {{0, 4, 0}}}}, {}},
        {"a negative length", {bar, {.level = 2, .fields = {{0, 4, 0xFFFFFFF0}}}}, {}},
        {"a length past the section", {bar, {.level = 2, .fields = {{0, 4, 400}}}}, {}},
        {"a length shorter than the fixed part", {bar, {.level = 2, .fields = {{0, 4, 30}}}}, {}},
        {"a caption without its nul", {bar, {.level = 2, .caption = "abc", .fields = {{0, 4, 42 + 1 + 2}}}}, {}},
        {"a picture longer than the record", {bar, {.level = 2, .picture = {1, 2, 3}, .fields = {{45, 4, 99}}}}, {}},
        {"a record cut by the section's end", {bar}, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes menu = MenuSection(c.items);
        menu.insert(menu.end(), c.extra.begin(), c.extra.end());
        // One result code for every kind of damage. The table must be empty although the leading
        // bar item was valid, so the whole section is checked before items are made.
        RecordingForm* form = load(menu, VR_SERVER_RECORD_CUT);
        EXPECT_EQ(form->GetMenuSize(), 0);
    }
    // A name of exactly 36 characters fits.
    RecordingForm* fits = load(MenuSection({bar, {.level = 2, .name = std::string(36, 'n')}}));
    // The limit itself: 36 characters are stored in full, while 37 are refused above.
    EXPECT_EQ(std::string(fits->GetMenuItems()[1].name), std::string(36, 'n'));
}

TEST_F(FormMenuTable, TheMenuRequestChangesOneItem)
{
    RecordingForm* form = load(MenuSection(sampleMenu()));
    // The index travels in the first parameter and the new value in the second, which serves as
    // input here. An index of -1 passes through the cast and must still be recognised as out of
    // range.
    const auto request = [&](uint32_t option, int32_t index, DskParam* value) {
        DskParam item{};
        MakeParamInteger(&item, static_cast<uint32_t>(index));
        return form->Request(63, option, &item, value);
    };
    DskParam off{};
    MakeParamBoolean(&off, false);
    DskParam on{};
    MakeParamBoolean(&on, true);
    // Held across all the requests below, which relies on property changes being made in place
    // without rebuilding the table.
    const MenuItem* items = form->GetMenuItems();

    EXPECT_EQ(request(MENU_REQUEST_ENABLED, 1, &off), 0u);
    // The request moves both flags together, the current state and the defined one.
    EXPECT_EQ(items[1].flags & (MENU_ITEM_ENABLED | MENU_ITEM_DEFINED_ENABLED), 0u);
    EXPECT_EQ(request(MENU_REQUEST_ENABLED, 1, &on), 0u);
    EXPECT_EQ(items[1].flags & (MENU_ITEM_ENABLED | MENU_ITEM_DEFINED_ENABLED),
              MENU_ITEM_ENABLED | MENU_ITEM_DEFINED_ENABLED);
    EXPECT_EQ(request(MENU_REQUEST_CHECKED, 6, &off), 0u);
    EXPECT_FALSE(items[6].flags & MENU_ITEM_CHECKED);
    EXPECT_EQ(request(MENU_REQUEST_CHECKED, 1, &on), 0u);
    EXPECT_TRUE(items[1].flags & MENU_ITEM_CHECKED);

    // A new caption keeps the old shortcut part; the same caption again changes nothing.
    DskParam text{};
    char renamed[] = "&Load\tIgnored";
    MakeParamText(&text, renamed);
    EXPECT_EQ(request(MENU_REQUEST_CAPTION, 1, &text), 0u);
    // Only the part before the tab is taken from the new text; the item's own Ctrl+O follows it.
    EXPECT_STREQ(items[1].caption, "&Load\tCtrl+O");
    const char* kept = items[1].caption;
    EXPECT_EQ(request(MENU_REQUEST_CAPTION, 1, &text), 0u);
    // Compares addresses, not texts: with an equal caption the item must keep the very same
    // buffer.
    EXPECT_EQ(items[1].caption, kept);
    // A boolean is no caption and no picture. The error comes back before the item is touched, as
    // the caption check below shows.
    EXPECT_EQ(request(MENU_REQUEST_CAPTION, 1, &on), VR_WRONG_PARAM_TYPE);
    EXPECT_EQ(request(MENU_REQUEST_PICTURE, 1, &on), VR_WRONG_PARAM_TYPE);
    EXPECT_STREQ(items[1].caption, "&Load\tCtrl+O");

    // Outside the table or the options: the table stays.
    EXPECT_EQ(request(MENU_REQUEST_ENABLED, 8, &off), VR_MENU_INDEX_OUT_OF_RANGE);
    // The table has eight items, so 8 is the first index past its end and -1 lies before it.
    EXPECT_EQ(request(MENU_REQUEST_ENABLED, -1, &off), VR_MENU_INDEX_OUT_OF_RANGE);
    // An unknown option is answered with 0 like a success, but item 1 stays enabled despite the
    // false value.
    EXPECT_EQ(request(9, 1, &off), 0u);
    EXPECT_TRUE(items[1].flags & MENU_ITEM_ENABLED);
}

TEST_F(FormMenuTable, HidingTheLastBarItemTakesTheBarAway)
{
    RecordingForm* form = load(MenuSection(sampleMenu()));
    DskParam hide{};
    MakeParamBoolean(&hide, false);
    DskParam show{};
    MakeParamBoolean(&show, true);
    EXPECT_EQ(form->ProcessMenuRequest(MENU_REQUEST_VISIBLE, 0, &hide), 0u);
    // Edit at 5 is still visible, so the bar stays. Help is hidden from the start and does not
    // count.
    EXPECT_TRUE(form->HasMenuBarItems());
    EXPECT_EQ(form->ProcessMenuRequest(MENU_REQUEST_VISIBLE, 5, &hide), 0u);
    EXPECT_FALSE(form->HasMenuBarItems());
    EXPECT_EQ(form->ProcessMenuRequest(MENU_REQUEST_VISIBLE, 7, &show), 0u);
    // The bar comes back as soon as one bar item is visible again.
    EXPECT_TRUE(form->HasMenuBarItems());

    // A submenu's owner keeps its mark while its last child hides.
    EXPECT_EQ(form->ProcessMenuRequest(MENU_REQUEST_VISIBLE, 4, &hide), 0u);
    EXPECT_FALSE(form->GetMenuItems()[4].flags & MENU_ITEM_VISIBLE);
    EXPECT_TRUE(form->GetMenuItems()[3].flags & MENU_ITEM_HAS_SUBITEMS);
}

TEST_F(FormMenuTable, DeletingAnItemTakesItsSubItems)
{
    RecordingForm* form = load(MenuSection(sampleMenu()));
    // Recent at 3 takes a.txt with it, the deeper item right after it, so eight items become six.
    EXPECT_EQ(form->Request(51, 3, nullptr), 0u);
    EXPECT_EQ(captions(form), (std::vector<std::string>{"&File", "&Open...\tCtrl+O", "-", "&Edit", "&Undo", "&Help"}));
    // File now owns only Open and the separator; all three go and Edit moves to 0.
    EXPECT_EQ(form->Request(51, 0, nullptr), 0u);
    EXPECT_EQ(captions(form), (std::vector<std::string>{"&Edit", "&Undo", "&Help"}));
    // Three items are left, so 3 is past the end. For a delete, an index outside the table is no
    // error: the answer is 0 and nothing changes, unlike the insert and property requests.
    EXPECT_EQ(form->Request(51, 3, nullptr), 0u);
    EXPECT_EQ(form->Request(51, -1, nullptr), 0u);
    EXPECT_EQ(form->GetMenuSize(), 3);
    // The last visible bar item gone: no bar.
    EXPECT_EQ(form->Request(51, 0, nullptr), 0u);
    // Edit went together with Undo. Help is still in the table but hidden, which is not enough for
    // a bar.
    EXPECT_FALSE(form->HasMenuBarItems());
}

TEST_F(FormMenuTable, AnInsertedItemFollowsTheOptionItemsSubItems)
{
    RecordingForm* form = load(MenuSection(sampleMenu()));
    // The option names the item to insert after, and the record's own level decides whether the
    // new item becomes its child or its sibling.
    const auto insert = [&](int32_t after, const MenuSpec& spec) {
        Bytes record = MenuRecord(spec);
        DskParam value{};
        MakeParamBinaryBlock(&value, record.data(), static_cast<uint32_t>(record.size()));
        return form->Request(55, static_cast<uint32_t>(after), &value);
    };
    // Recent at 3 has one sub-item, a.txt at 4, so the new item lands at 5 and pushes Edit to 6.
    EXPECT_EQ(insert(3, {.level = 3, .command = 77, .events = 0x01, .name = "mnuB", .caption = "b.txt"}), 0u);
    EXPECT_EQ(captions(form)[5], "b.txt");
    // Used only until the next insert, which shifts the table.
    const MenuItem& made = form->GetMenuItems()[5];
    // One above the largest id of the items without sub-items (a.txt, 9005).
    EXPECT_EQ(made.id, 9009u);
    EXPECT_EQ(made.command, 77);
    EXPECT_EQ(made.level, 3);
    EXPECT_EQ(made.flags & (MENU_ITEM_SERVER_CLICK | MENU_ITEM_VISIBLE | MENU_ITEM_ENABLED),
              MENU_ITEM_SERVER_CLICK | MENU_ITEM_VISIBLE | MENU_ITEM_ENABLED);
    EXPECT_STREQ(made.name, "mnuB");

    // Under an item that had no sub-items: it becomes their owner.
    EXPECT_EQ(insert(6, {.level = 2, .caption = "Redo"}), 0u);
    // Redo went behind Undo, the only sub-item of Edit at 6, and landed at 8. Twice goes under
    // Undo at 7, takes place 8 and moves Redo to 9.
    EXPECT_EQ(insert(7, {.level = 3, .caption = "Twice"}), 0u);
    EXPECT_EQ(captions(form)[8], "Twice");
    EXPECT_TRUE(form->GetMenuItems()[7].flags & MENU_ITEM_HAS_SUBITEMS);

    // Refused: outside the table, too deep, a malformed record; the table stays.
    const int32_t size = form->GetMenuSize();
    // The size is one past the last index; an insert needs an existing item to follow.
    EXPECT_EQ(insert(size, {.level = 1, .caption = "x"}), VR_MENU_INSERT_OUT_OF_RANGE);
    EXPECT_EQ(insert(-1, {.level = 1, .caption = "x"}), VR_MENU_INSERT_OUT_OF_RANGE);
    // File has level 1, so level 3 directly under it would skip a level, the same rule as when a
    // section is loaded.
    EXPECT_EQ(insert(0, {.level = 3, .caption = "x"}), VR_WRONG_PARAM_TYPE);
    EXPECT_EQ(insert(0, {.level = 2, .fields = {{0, 4, 500}}}), VR_WRONG_PARAM_TYPE);
    EXPECT_EQ(form->Request(55, 0, nullptr), VR_WRONG_PARAM_TYPE);
    EXPECT_EQ(form->GetMenuSize(), size);
}

TEST_F(FormMenuTable, ReplacingTheMenuKeepsTheOldOneWhenTheRecordsAreBad)
{
    RecordingForm* form = load(MenuSection(sampleMenu()));
    // Sends the whole section as one binary block. No bytes at all are sent as a null parameter,
    // which empties the menu.
    const auto replace = [&](const Bytes& records) {
        Bytes bytes = records;
        DskParam value{};
        MakeParamBinaryBlock(&value, bytes.data(), static_cast<uint32_t>(bytes.size()));
        return form->CallMethod(83, bytes.empty() ? nullptr : &value, nullptr);
    };
    // The first record is valid and the second jumps from level 1 to 3. The old eight items
    // remain, so the new records are checked before the old table is given up.
    EXPECT_EQ(replace(MenuSection({{.level = 1, .caption = "Bar"}, {.level = 3, .caption = "x"}})),
              VR_WRONG_PARAM_TYPE);
    EXPECT_EQ(form->GetMenuSize(), 8);

    EXPECT_EQ(replace(MenuSection({{.level = 1, .hasSubItems = true, .caption = "Tools"},
                                   {.level = 2, .key = 'T', .enabled = false, .caption = "Run"},
                                   {.level = 2, .visible = false, .caption = "Hidden"}})),
              0u);
    EXPECT_EQ(captions(form), (std::vector<std::string>{"Tools", "Run", "Hidden"}));
    EXPECT_FALSE(form->GetMenuItems()[1].flags & MENU_ITEM_ENABLED);
    EXPECT_FALSE(form->GetMenuItems()[2].flags & MENU_ITEM_VISIBLE);
    EXPECT_TRUE(form->HasMenuBarItems());

    EXPECT_EQ(replace({}), 0u);
    // A null value is a valid request here, not a wrong type as it is for the insert.
    EXPECT_EQ(form->GetMenuSize(), 0);
}

TEST_F(FormMenuTable, AChangeOfHighlightSendsTheSelectEvents)
{
    RecordingForm* form = load(MenuSection(sampleMenu()));
    // The result tells whether the highlight moved. Selecting the same item again gives false and
    // sends nothing; -1 takes the highlight away.
    EXPECT_TRUE(form->SelectMenuItem(1));
    EXPECT_FALSE(form->SelectMenuItem(1));
    EXPECT_TRUE(form->SelectMenuItem(4));
    EXPECT_TRUE(form->SelectMenuItem(-1));
    EXPECT_FALSE(form->SelectMenuItem(-1));
    ASSERT_EQ(form->events.size(), 4u);
    // The flag is true for the item being left and false for the one entered, and the leaving
    // event goes first. Selecting 4 after 1 thus sends {1, true} and then {4, false}.
    const std::vector<std::pair<int32_t, bool>> sent = {{1, false}, {1, true}, {4, false}, {4, true}};
    for (std::size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(form->events[i].event, 29u);
        EXPECT_EQ(form->events[i].index, sent[i].first);
        EXPECT_EQ(form->events[i].flag, sent[i].second);
        EXPECT_EQ(form->events[i].usage, 0);
    }
    // After the final -1 no item may keep the highlight flag.
    for (int32_t i = 0; i < form->GetMenuSize(); ++i)
        EXPECT_FALSE(form->GetMenuItems()[i].flags & MENU_ITEM_HIGHLIGHTED);
}

TEST_F(FormMenuTable, InThinClientModeOnlyTheServersItemsSendSelect)
{
    RecordingForm* form = load(MenuSection(sampleMenu()));
    // Done in normal mode to have item 1 highlighted. Its event is cleared so that the counts
    // below start at 0.
    form->SelectMenuItem(1);
    form->events.clear();
    g_isThinClient = true;
    // Item 4 is the only one flagged: no event for leaving item 1, one for item 4.
    EXPECT_TRUE(form->SelectMenuItem(4));
    ASSERT_EQ(form->events.size(), 1u);
    EXPECT_EQ(form->events[0].index, 4);
    EXPECT_FALSE(form->events[0].flag);
    // Leaving item 4 for item 2 (not flagged): the usage says the new one is not the server's.
    EXPECT_TRUE(form->SelectMenuItem(2));
    ASSERT_EQ(form->events.size(), 2u);
    EXPECT_EQ(form->events[1].index, 4);
    EXPECT_TRUE(form->events[1].flag);
    // The usage belongs to the leaving event and describes the item being entered: 0 here, as item
    // 2 lacks the select flag.
    EXPECT_EQ(form->events[1].usage, 0);
    // Flagged directly in the table, so that the next move runs between two items of the server.
    form->GetMenuItems()[2].flags |= MENU_ITEM_SERVER_SELECT;
    EXPECT_TRUE(form->SelectMenuItem(4));
    // Two events were there already; leaving 2 and entering 4 add one each.
    ASSERT_EQ(form->events.size(), 4u);
    EXPECT_EQ(form->events[2].index, 2);
    // Item 4, the one being entered, has the select flag, so the usage is 2 this time.
    EXPECT_EQ(form->events[2].usage, 2);
}

TEST_F(FormMenuTable, TheNewHighlightIsFoundAgainAfterTheServerChangedTheMenu)
{
    RecordingForm* form = load(MenuSection(sampleMenu()));
    // Selected before the callback is set, so the event for entering File does not trigger the
    // delete.
    form->SelectMenuItem(0);
    // The server deletes the first bar menu while the select of its leaving is out.
    form->onEvent = [form] {
        form->onEvent = nullptr;
        form->Request(51, 0, nullptr);
    };
    // Leaving File triggers the delete of items 0 to 4. The index 5 passed in is then stale, and
    // the call must find Edit's new place before it sets the flag.
    EXPECT_TRUE(form->SelectMenuItem(5));
    // Edit moved from 5 to 0 and is highlighted there.
    EXPECT_TRUE(form->GetMenuItems()[0].flags & MENU_ITEM_HIGHLIGHTED);
    EXPECT_STREQ(form->GetMenuItems()[0].caption, "&Edit");
    // The event for entering Edit carries its new index 0, not the 5 that was asked for.
    EXPECT_EQ(form->events.back().index, 0);
}

} // namespace
