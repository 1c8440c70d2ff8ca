// The system menu of MDI children: one table of eight items for the process, its entries enabled for the
// form that shows it.
#include "form/SystemMenu.h"

#include <cstring>
#include <mutex>

#include "drawkit/PGRuntime.h"
#include "drawkit/PGWindow.h"
#include "guiObjects/ProgramResources.h"
#include "vomos/Locale.h"
#include "vomos/XHeap.h"
#include "applic/CApplication.h"
#include "form/CForm.h"
#include "form/CVornMenu.h"

namespace {

constexpr uint32_t kLanguageEnglish = 0x09;
constexpr uint32_t kStateMinimised = 1;
constexpr uint32_t kStateMaximised = 2;
constexpr uint32_t kNoTransparentColor = 0x80000000;
constexpr int32_t kTilePicture = 100;

struct Entry {
    uint32_t id;
    const char* caption;
    uint32_t bitmap;     // 0: none
    int32_t javaPosition;  // the Java runtime's caption in other languages; 0: none
    uint32_t flags;
    uint8_t level;
};
// Row 0 is the level 1 root that a popup is opened for, and the level 2 rows are its entries. The
// root needs a nonzero id because FindItem finds nothing for 0, the id the separators share. Order
// matters: GetSystemMenuItemCount can drop the last two rows, so those must stay the second
// separator and SC_NEXTWINDOW.
constexpr Entry kEntries[SYSTEM_MENU_ITEMS] = {
    {1, nullptr, 0, 0, MENU_ITEM_HAS_SUBITEMS, 1},
    {SC_RESTORE, "&Restore", 80, 4, MENU_ITEM_VISIBLE | MENU_ITEM_ENABLED, 2},
    {SC_MINIMIZE, "Mi&nimize", 81, 3, MENU_ITEM_VISIBLE | MENU_ITEM_ENABLED, 2},
    {SC_MAXIMIZE, "Ma&ximize", 82, 2, MENU_ITEM_VISIBLE | MENU_ITEM_ENABLED, 2},
    {0, "-", 0, 0, MENU_ITEM_VISIBLE | MENU_ITEM_ENABLED, 2},
    {SC_CLOSE, "&Close\tCtrl+F4", 83, 1, MENU_ITEM_VISIBLE | MENU_ITEM_ENABLED, 2},
    {0, "-", 0, 0, MENU_ITEM_VISIBLE | MENU_ITEM_ENABLED, 2},
    {SC_NEXTWINDOW, "Nex&t\tCtrl+F6", 0, 0, MENU_ITEM_VISIBLE | MENU_ITEM_ENABLED, 2},
};

// Made once, never freed.
MenuItem g_items[SYSTEM_MENU_ITEMS];
std::once_flag g_made;

char* copyText(const char* text)
{
    if (!text)
        return nullptr;
    const std::size_t length = std::strlen(text);
    auto* copy = static_cast<char*>(vosPrivateHeap().alloc(length + 1));
    if (copy)
        std::memcpy(copy, text, length + 1);
    return copy;
}

// Runs once, so the first caller's window and thread locale settle the captions. A null window
// gives a null peer for the caption requests.
void makeTable(CWindow* window)
{
    // The low ten bits of a locale id are the primary language, so 0x409 and 0x809 both give 0x09,
    // while 0x407 gives 0x07.
    const bool english = (vosGetThreadLocale() & 0x3FF) == kLanguageEnglish;
    Java::PGRuntime* runtime = Java::PGRuntime::existing();
    CWindow* outermost = window ? window->GetOutermost() : nullptr;
    Java::PGWindow* peer = outermost ? outermost->GetPeer() : nullptr;
    for (uint32_t i = 0; i < SYSTEM_MENU_ITEMS; ++i) {
        const Entry& entry = kEntries[i];
        MenuItem& item = g_items[i];
        item = MenuItem{};
        item.id = entry.id;
        item.flags = entry.flags;
        item.level = entry.level;
        item.caption = copyText(entry.caption);
        if (entry.bitmap != 0)
            item.picture = LoadBitmapResource(entry.bitmap, kTilePicture, kNoTransparentColor);
        if (english || entry.javaPosition == 0 || !runtime)
            continue;
        char* local = runtime->getSystemMenu(entry.javaPosition, peer);
        // A missing or empty translation keeps the English caption. The returned string belongs to
        // this function and goes back to the private heap on both paths.
        if (local && *local) {
            vosPrivateHeap().free(item.caption);
            item.caption = copyText(local);
        }
        vosPrivateHeap().free(local);
    }
}

void setEnabled(MenuItem& item, bool enable)
{
    item.flags = enable ? item.flags | MENU_ITEM_ENABLED : item.flags & ~MENU_ITEM_ENABLED;
}

} // namespace

MenuItem* GetMdiSystemMenuItems(CWindow* window)
{
    std::call_once(g_made, makeTable, window);
    return g_items;
}

// The flags live in the one shared table, so this must run again for each form about to show the
// menu. A null form still gets the table made, but changes no flag.
void CreateMdiSystemMenu(CForm* form)
{
    MenuItem* items = GetMdiSystemMenuItems(form);
    if (!form)
        return;
    const uint32_t state = form->GetWindowState();
    const bool maximising = form->IsCreated() && form->IsMaximizing();
    // A created form that is minimised (1) and has both boxes gets Restore and, unless its base
    // frame is in use, Maximize; Minimize is off. A form still maximising already counts as
    // maximised for Restore.
    bool restore = (maximising || state == kStateMaximised) && form->HasMaxBox();
    if (form->IsCreated() && state == kStateMinimised && form->HasMinBox())
        restore = true;
    for (uint32_t i = 0; i < SYSTEM_MENU_ITEMS; ++i) {
        MenuItem& item = items[i];
        switch (item.id) {
        case SC_RESTORE:
            setEnabled(item, restore);
            break;
        case SC_MAXIMIZE:
            setEnabled(item, form->HasMaxBox() && state != kStateMaximised && !form->IsMaximizing() &&
                                 !form->UsesBaseFrame());
            break;
        case SC_MINIMIZE:
            setEnabled(item, form->HasMinBox() && state != kStateMinimised && !form->UsesBaseFrame());
            break;
        case SC_CLOSE:
            setEnabled(item, form->AllowsFormClose());
            break;
        default:
            break;
        }
    }
}

int32_t EnableSystemMenuItem(uint32_t id, bool enable)
{
    MenuItem* items = GetMdiSystemMenuItems(nullptr);
    for (uint32_t i = 0; i < SYSTEM_MENU_ITEMS; ++i) {
        if (items[i].id == id) {
            setEnabled(items[i], enable);
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

// With eight rows, an English child menu counts 8; all others count 6 and so end at SC_CLOSE,
// index 5.
uint32_t GetSystemMenuItemCount(uint32_t kind)
{
    const bool english = (vosGetThreadLocale() & 0x3FF) == kLanguageEnglish;
    return kind == MENU_KIND_CHILD_SYSTEM && english ? SYSTEM_MENU_ITEMS : SYSTEM_MENU_ITEMS - 2;
}

// Child and frame menus share the Close caption, so ShowPopup sets the fitting shortcut before
// each system menu opens. A caption without a tab gets one.
void SetSystemMenuCloseShortcut(const char* shortcut)
{
    MenuItem* items = GetMdiSystemMenuItems(nullptr);
    for (uint32_t i = 0; i < SYSTEM_MENU_ITEMS; ++i) {
        MenuItem& item = items[i];
        if (item.id != SC_CLOSE || !item.caption)
            continue;
        const char* tab = std::strchr(item.caption, '\t');
        const std::size_t head = tab ? static_cast<std::size_t>(tab - item.caption) : std::strlen(item.caption);
        if (tab && std::strcmp(tab + 1, shortcut) == 0)
            return;
        const std::size_t tail = std::strlen(shortcut);
        // For "&Close" and "Alt+F4" this is 6 + 6 + 2 = 14 bytes: both texts, the tab and the
        // final null. The old caption is freed after its head is copied, and stays in place if the
        // allocation fails.
        auto* text = static_cast<char*>(vosPrivateHeap().alloc(head + tail + 2));
        if (!text)
            return;
        std::memcpy(text, item.caption, head);
        text[head] = '\t';
        std::memcpy(text + head + 1, shortcut, tail + 1);
        vosPrivateHeap().free(item.caption);
        item.caption = text;
        return;
    }
}

// Blocks until the popup closes or an entry is chosen, and returns the chosen id, or 0 for none.
uint32_t CreatePopupMenuFor(CForm* form, const Java::Point& point)
{
    if (!form)
        return 0;
    MenuItem* items = GetMdiSystemMenuItems(form);
    auto* menu = new CVornMenu;
    if (!menu->ShowPopup(form, 0, true, point.x, point.y, false)) {
        menu->CloseMenus(false);
        form->ExitMenuMode(true);
        return 0;
    }
    CApplication* application = form->GetApplication();
    Java::PGWindow* peer = menu->GetPeer();
    // RunMenuAction writes the choice into the root's command, so a value left by an earlier menu
    // must be cleared before the loop tests it.
    items[0].command = 0;
    if (!application || !peer)
        return 0;
    // The user's input and the server's requests go on while the menu is open; the popup's choice, or
    // its closing, ends the wait.
    application->EnterBusy();
    // The loop looks the peer up by handle and does not touch menu, which may be deleted while
    // events run. The break still passes LeaveBusy, which pairs with EnterBusy.
    while (items[0].command == 0 && application->FindWindowByHandle(peer)) {
        if (!application->MayDoWindowsEvent()) {
            form->ExitMenuMode(true);
            break;
        }
        application->DoWindowsEvent(10);
    }
    application->LeaveBusy();
    return items[0].command;
}
