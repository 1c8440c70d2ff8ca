// The system menu of MDI children: the table and its entries enabled by the form's state, the entries a
// menu of each kind shows and the close entry's shortcut.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "FormTestSupport.h"
#include "form/SystemMenu.h"
#include "vomos/Locale.h"

namespace {

// A form whose frame settings the test sets.
class MenuForm : public CForm {
public:
    using CForm::CForm;
    // Writes the marks straight into the form without making a window. State 0 is normal, 1
    // minimised and 2 maximised.
    void Set(uint8_t state, bool created, bool maxBox, bool minBox, bool allowClose, bool painter)
    {
        m_windowState = state;
        m_created = created;
        m_maxBox = maxBox;
        m_minBox = minBox;
        m_allowFormClose = allowClose;
        m_painterState = painter ? PAINTER_SHOWN : PAINTER_NONE;
    }
};

TEST(SystemMenu, TheTableHoldsTheEightEntries)
{
    // The pointer leads to the live table, so later changes of the flags show through it.
    const MenuItem* items = GetMdiSystemMenuItems(nullptr);
    struct Case {
        uint32_t id;
        const char* caption;
        uint32_t flags;
        uint8_t level;
    };
    // Entry 0 is the root at level 1 and has no caption; the others hang below it at level 2. The
    // tests below address entries by their index here: 1 restore, 2 minimize, 3 maximize, 5 close,
    // 7 next.
    const Case cases[SYSTEM_MENU_ITEMS] = {
        {1, nullptr, 0x001, 1},
        {61728, "&Restore", 0x006, 2},
        {61472, "Mi&nimize", 0x006, 2},
        {61488, "Ma&ximize", 0x006, 2},
        {0, "-", 0x006, 2},
        {61536, "&Close\tCtrl+F4", 0x006, 2},
        {0, "-", 0x006, 2},
        {61504, "Nex&t\tCtrl+F6", 0x006, 2},
    };
    for (uint32_t i = 0; i < SYSTEM_MENU_ITEMS; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items[i].id, cases[i].id);
        if (cases[i].caption)
            EXPECT_STREQ(items[i].caption, cases[i].caption);
        else
            EXPECT_EQ(items[i].caption, nullptr);
        // Other tests may have enabled or disabled entries for their forms.
        EXPECT_EQ(items[i].flags & ~MENU_ITEM_ENABLED, cases[i].flags & ~MENU_ITEM_ENABLED);
        EXPECT_EQ(items[i].level, cases[i].level);
        EXPECT_EQ(items[i].command, 0u);
    }
    EXPECT_EQ(GetMdiSystemMenuItems(nullptr), items) << "one table for the process";
}

TEST_F(FormTest, SystemMenuEntriesAreEnabledByTheFormsState)
{
    struct Case {
        const char* what;
        uint8_t state;
        bool created, maxBox, minBox, allowClose, painter;
        bool restore, minimize, maximize, close;
    };
    // Restore needs a created form that is not normal, and when maximised also a maximise box; a
    // minimised form does without one. Close follows allowClose in each row. A painter form offers
    // neither minimize nor maximize, even with both boxes.
    const Case cases[] = {
        {"normal with both boxes", 0, true, true, true, true, false, false, true, true, true},
        {"maximised", 2, true, true, true, false, false, true, true, false, false},
        {"maximised without a maximise box", 2, true, false, true, true, false, false, true, false, true},
        {"minimised", 1, true, false, true, true, false, true, false, false, true},
        {"minimised before it is made", 1, false, false, true, true, false, false, false, false, true},
        {"a painter form", 0, true, true, true, true, true, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MenuForm form(app);
        form.Set(c.state, c.created, c.maxBox, c.minBox, c.allowClose, c.painter);
        // Sets the enabled flags of the shared table from this form, so it has to run before the
        // flags are read. Each pass overwrites what the pass before left there.
        CreateMdiSystemMenu(&form);
        const MenuItem* items = GetMdiSystemMenuItems(&form);
        EXPECT_EQ((items[1].flags & MENU_ITEM_ENABLED) != 0, c.restore);
        EXPECT_EQ((items[2].flags & MENU_ITEM_ENABLED) != 0, c.minimize);
        EXPECT_EQ((items[3].flags & MENU_ITEM_ENABLED) != 0, c.maximize);
        EXPECT_EQ((items[5].flags & MENU_ITEM_ENABLED) != 0, c.close);
        EXPECT_EQ(items[7].flags & MENU_ITEM_ENABLED, MENU_ITEM_ENABLED) << "Next stays enabled";
        // The form is destroyed at the end of this pass, so its marks go back to those of a form
        // that never had a window.
        form.Set(0, false, false, false, true, false);
    }
}

TEST(SystemMenu, AnEntryIsEnabledByItsId)
{
    const MenuItem* items = GetMdiSystemMenuItems(nullptr);
    // The result is the index of the entry found, here 5 for close.
    EXPECT_EQ(EnableSystemMenuItem(SC_CLOSE, false), 5);
    EXPECT_EQ(items[5].flags & MENU_ITEM_ENABLED, 0u);
    EXPECT_EQ(EnableSystemMenuItem(SC_CLOSE, true), 5);
    EXPECT_EQ(items[5].flags & MENU_ITEM_ENABLED, MENU_ITEM_ENABLED);
    // Both separators, 4 and 6, have the id 0. The search stops at the first, so entry 6 must keep
    // its flag.
    EXPECT_EQ(EnableSystemMenuItem(0, false), 4) << "the first separator";
    EXPECT_EQ(items[6].flags & MENU_ITEM_ENABLED, MENU_ITEM_ENABLED);
    // Put back because the table is shared by the whole process.
    EnableSystemMenuItem(0, true);
    // The flags are copied, since items points into the live table and would otherwise be compared
    // with itself.
    uint32_t before[SYSTEM_MENU_ITEMS];
    for (uint32_t i = 0; i < SYSTEM_MENU_ITEMS; ++i)
        before[i] = items[i].flags;
    // An unknown id gives -1 and must leave every entry as it was.
    EXPECT_EQ(EnableSystemMenuItem(0x1234, false), -1);
    for (uint32_t i = 0; i < SYSTEM_MENU_ITEMS; ++i)
        EXPECT_EQ(items[i].flags, before[i]);
}

TEST(SystemMenu, EachKindShowsItsEntriesAndTheCloseEntryNamesItsShortcut)
{
    const MenuItem* items = GetMdiSystemMenuItems(nullptr);
    // Without Next and the separator before it, the eight entries become six.
    EXPECT_EQ(GetSystemMenuItemCount(MENU_KIND_SYSTEM), 6u) << "no Next for a form's own menu";
    // The low ten bits of a locale identifier are its primary language, and 9 is English. The
    // child menu has Next only for an English thread, so the expected count follows the locale the
    // test runs under.
    const bool english = (vosGetThreadLocale() & 0x3FF) == 0x09;
    EXPECT_EQ(GetSystemMenuItemCount(MENU_KIND_CHILD_SYSTEM), english ? 8u : 6u);
    // Only the part after the tab changes; the caption before it stays.
    SetSystemMenuCloseShortcut("Alt+F4");
    EXPECT_STREQ(items[5].caption, "&Close\tAlt+F4");
    // This also restores the caption that the table test expects, whichever test runs first.
    SetSystemMenuCloseShortcut("Ctrl+F4");
    EXPECT_STREQ(items[5].caption, "&Close\tCtrl+F4");
}

} // namespace
