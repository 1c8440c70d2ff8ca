// Menu mode of a form: the state in which its menu bar has a highlighted item or a popup menu is open. It
// belongs to the outermost frame form. It is entered by a click on the bar, the keys and the server's
// popup request, moves between the bar's menus, and ends when a command is chosen or the user leaves it.
#include "form/CForm.h"

#include "applic/CApplication.h"
#include "applic/RequestValues.h"
#include "form/CVornMenu.h"
#include "form/MenuDefinition.h"
#include "form/MenuItem.h"
#include "form/SystemMenu.h"
#include "general/DskParamOps.h"
#include "general/Mnemonic.h"
#include "general/protocol/Events.h"
#include "win32/Time.h"
#include "window/WindowMessages.h"

namespace {

// Runs the menu mode of a form, with the state held in the outermost frame so that all forms
// inside it share one mode. Mouse, accelerator, mnemonic and key handlers choose a bar item and
// pass it to TrackMenuBar, which highlights it, opens it through OpenMenuItem or shows a system
// menu. A popup that opens leaves the mode set, and later keys go to the deepest popup.
// ExitMenuMode clears the state, the item marks and the popups. Requests stored by
// SetPendingMenuRequest are picked up by TrackMenuBar after the current step.
constexpr uint32_t kModeHighlight = 1;
constexpr uint32_t kModeOpen = 2;
// Accepted only as a request: TrackMenuBar turns it into kModeHighlight and records kModeOpen as
// the requested mode.
constexpr uint32_t kModeHighlightOnly = 3;
constexpr uint32_t kKindBar = 1;
// The values of WM_NCLBUTTONDOWN and WM_NCLBUTTONUP: bar clicks are handled as non-client mouse
// messages.
constexpr uint32_t kNcLeftDown = 0xA1;
constexpr uint32_t kNcLeftUp = 0xA2;
// Win32 virtual-key codes, compared in OnMenuModeKey with the key of key-down messages.
constexpr uint64_t kKeyEnter = 13;
constexpr uint64_t kKeyEscape = 27;
constexpr uint64_t kKeyLeft = 37;
constexpr uint64_t kKeyUp = 38;
constexpr uint64_t kKeyRight = 39;
constexpr uint64_t kKeyDown = 40;
constexpr uint64_t kKeyF10 = 121;

} // namespace

// Follows the m_mdiFrame links up to a form that has none; a form without a frame is its own
// outermost frame.
CForm* CForm::GetOutermostFrame()
{
    CForm* frame = this;
    while (frame->m_mdiFrame)
        frame = frame->m_mdiFrame;
    return frame;
}

// Follows the child links from the frame's root popup to the last one open; null when no popup is
// open.
CVornMenu* CForm::GetDeepestPopupMenu()
{
    CVornMenu* popup = GetOutermostFrame()->m_menuPopup;
    while (popup && popup->GetChild())
        popup = popup->GetChild();
    return popup;
}

void CForm::EnterMenuMode()
{
    CForm* frame = GetOutermostFrame();
    // A mode already running keeps its kind, so a system menu is not relabelled as the bar.
    if (frame->m_menuKind == 0)
        frame->m_menuKind = kKindBar;
}

// Only stores the request. TrackMenuBar takes it up after its current step, and only if both kind
// and mode are non-zero.
void CForm::SetPendingMenuRequest(uint32_t kind, int32_t index, uint32_t mode)
{
    CForm* frame = GetOutermostFrame();
    frame->m_pendingMenuKind = kind;
    frame->m_pendingMenuItem = index;
    frame->m_pendingMenuMode = mode;
}

// Each pass of the loop carries out one request and then takes over a pending one, if any.
// Returning from inside the loop leaves menu mode on, with an item highlighted or a popup open;
// breaking out of it runs the cleanup at the end, which turns the mode off. A kind of 0 skips the
// loop and so just ends the mode.
uint32_t CForm::TrackMenuBar(CForm* barForm, uint32_t kind, int32_t index, uint32_t mode, bool byKeyboard)
{
    CForm* frame = GetOutermostFrame();
    if (!barForm)
        barForm = frame->GetFrameForm();
    // A system menu runs its own loop: the request ends it and runs as the pending request after.
    if (CVornMenu* deepest = frame->GetDeepestPopupMenu(); deepest && deepest->IsSystemMenu()) {
        deepest->RunMenuAction(kind, index, mode, false);
        return VR_OK;
    }
    frame->m_requestedMenuMode = mode;
    while (kind > 0) {
        // An index outside the bar form's table ends the mode instead of reaching m_menuItems
        // below.
        if (kind == kKindBar && (!barForm || index < 0 || index >= barForm->m_menuSize))
            break;
        if (mode == kModeHighlightOnly) {
            mode = kModeHighlight;
            frame->m_requestedMenuMode = kModeOpen;
        }
        // Another window takes over: a combo box closes its list.
        frame->OnChildActivate(nullptr);
        if (CForm* child = frame->GetActiveMdiChild())
            child->OnChildActivate(nullptr);
        frame->m_lastMenuKind = kind;
        frame->m_menuBarItem = index;
        frame->m_menuMode = mode;
        frame->m_menuKind = kind;
        // Cleared before the step runs, so a pending kind found afterwards was set during this
        // step.
        frame->m_pendingMenuKind = 0;
        bool chosen = false;
        if (kind == MENU_KIND_SYSTEM || kind == MENU_KIND_CHILD_SYSTEM) {
            if (CVornMenu* root = frame->m_menuPopup)
                root->CloseMenus(true);
            CForm* owner = frame;
            if (kind == MENU_KIND_CHILD_SYSTEM) {
                frame->m_requestedMenuMode = kModeOpen;
                owner = frame->GetActiveMdiChild();
            } else {
                frame->InvalidateFrame();
            }
            if (!owner)
                break;
            CreateMdiSystemMenu(owner);
            // The result tells whether a command was chosen; if one was, a pending request is
            // dropped and the mode ends.
            chosen = owner->ShowSystemMenu();
            frame->m_menuClosedTime = GetTickCount();
        } else if (mode == kModeOpen) {
            // False means that the popup is on screen, so the mode stays on for the keys and
            // clicks that follow. True means that nothing was left open, and the loop goes on to
            // the pending request or the cleanup.
            if (!barForm->OpenMenuItem(index, byKeyboard))
                return VR_OK;
        } else {
            if (CVornMenu* root = frame->m_menuPopup)
                root->CloseMenus(true);
            // Looked at again because closing the popups above may have ended the mode; in that
            // case nothing is highlighted and the pending request is checked.
            if (frame->m_menuKind != 0) {
                MenuItem& item = barForm->m_menuItems[index];
                if (item.level == 1) {
                    item.flags |= MENU_ITEM_RAISED;
                    barForm->SelectMenuItem(index);
                }
                frame->InvalidateFrame();
                return VR_OK;
            }
        }
        if (chosen || frame->m_pendingMenuKind == 0 || frame->m_pendingMenuMode == 0)
            break;
        kind = frame->m_pendingMenuKind;
        index = frame->m_pendingMenuItem;
        mode = frame->m_pendingMenuMode;
        byKeyboard = false;
        // A pending bar request must name a level 1 item; one that names a deeper item ends the
        // mode.
        if (kind == kKindBar && barForm->m_menuItems && index >= 0 && index < barForm->m_menuSize &&
            barForm->m_menuItems[index].level != 1)
            break;
    }
    // A request not taken up is dropped here, so it cannot run after a later, unrelated step.
    frame->m_pendingMenuKind = 0;
    if (frame->m_menuPopup)
        frame->ExitMenuMode(true);
    frame->m_menuMode = 0;
    frame->m_menuKind = 0;
    return VR_OK;
}

// Answers true when the step is finished, by a command run, a bad index or a popup that could not
// be shown, and false when a popup is now open. TrackMenuBar relies on this to decide whether menu
// mode goes on.
bool CForm::OpenMenuItem(int32_t index, bool selectFirst)
{
    if (index < 0 || index >= m_menuSize)
        return true;
    CForm* frame = GetOutermostFrame();
    if (!(m_menuItems[index].flags & MENU_ITEM_HAS_SUBITEMS)) {
        // The id is kept because the table may change while menu mode ends. The item is looked up
        // again by id, so the event carries its current index, and no command runs if it is gone.
        const uint32_t id = m_menuItems[index].id;
        SelectMenuItem(index);
        frame->ExitMenuMode(true);
        const int32_t found = FindMenuItemIndex(id);
        if (found < 0)
            return true;
        // A standard command that handles the id takes the place of the MenuClick event.
        if (RunStandardMenuCommand(id))
            return true;
        DskParam item{};
        MakeParamInteger(&item, static_cast<uint32_t>(found));
        SendEvent(EventNumber::MenuClick, this, &item, nullptr);
        return true;
    }
    auto* popup = new CVornMenu;
    m_menuItems[index].flags |= MENU_ITEM_RAISED;
    ++m_busyCount;
    const bool shown = popup->ShowPopup(this, index, false, 0, 0, selectFirst);
    --m_busyCount;
    if (shown)
        return false;
    popup->CloseMenus(false);
    frame->ExitMenuMode(true);
    return true;
}

bool CForm::ExitMenuMode(bool repaint)
{
    CForm* frame = GetOutermostFrame();
    if (frame->m_menuKind == 0)
        return false;
    CVornMenu* popup = frame->m_menuPopup;
    // The state is cleared before any popup is closed, so a nested call made during the closing
    // finds kind 0 and returns at once.
    frame->m_menuMode = 0;
    frame->m_menuKind = 0;
    frame->m_menuBarItem = 0;
    // The marks are on the table of the form whose menu is open, which need not be the frame's own
    // bar form.
    CForm* table = popup ? popup->GetMenuForm() : frame->GetFrameForm();
    bool changed = false;
    for (int32_t i = 0; table && i < table->m_menuSize; ++i) {
        MenuItem& item = table->m_menuItems[i];
        if (item.flags & MENU_ITEM_RAISED) {
            item.flags &= ~MENU_ITEM_RAISED;
            // Only bar items count as a change; a raised mark on a deeper item is cleared without
            // asking for a repaint.
            changed |= item.level == 1;
        }
        if (item.level == 1 && (item.flags & MENU_ITEM_HIGHLIGHTED))
            changed |= table->SelectMenuItem(-1);
    }
    // A popup already closing is not closed a second time.
    if (popup && !popup->IsClosing())
        popup->CloseMenus(true);
    if ((changed || popup) && repaint && !frame->IsDeleted())
        frame->InvalidateFrame();
    return changed || popup != nullptr;
}

// Searches the whole table circularly for a visible, enabled level 1 item. The starting item is
// tried last, so a bar with one usable item answers that same item, and -1 means there is none.
int32_t CForm::NextBarItem(CForm* barForm, int32_t from, bool forward)
{
    const int32_t size = barForm->m_menuSize;
    for (int32_t step = 1; step <= size; ++step) {
        // The second modulo keeps the index from going negative: with 5 items, going back from 0
        // gives (-1 % 5 + 5) % 5 = 4. Starting forward from -1 gives 0 first.
        const int32_t i = ((from + (forward ? step : -step)) % size + size) % size;
        const MenuItem& item = barForm->m_menuItems[i];
        if (item.level == 1 && (item.flags & MENU_ITEM_VISIBLE) && (item.flags & MENU_ITEM_ENABLED))
            return i;
    }
    return -1;
}

bool CForm::OnMenuBarMouse(uint32_t message, int32_t x, int32_t y)
{
    CForm* bar = GetFrameForm();
    if (!bar || (m_mdiFrame && !UsesBaseFrame()))
        return false;
    const int32_t hit = MenuBarHitTest(x, y);
    if (hit < 0)
        return false;
    CForm* frame = GetOutermostFrame();
    const MenuItem& item = bar->m_menuItems[hit];
    const bool hasSubItems = (item.flags & MENU_ITEM_HAS_SUBITEMS) != 0;
    if (message == kNcLeftDown) {
        // A press on the open menu's own item closes it.
        if (item.popup) {
            frame->ExitMenuMode(true);
            return true;
        }
        // Items with a submenu open on the press; those without one wait for the release, so a
        // command runs only when the button comes up. True is answered either way, as the click
        // was on the bar.
        if (hasSubItems)
            frame->TrackMenuBar(bar, kKindBar, hit, kModeOpen, false);
        return true;
    }
    if (message == kNcLeftUp) {
        // A release while menu mode is on runs no command.
        if (!hasSubItems && frame->m_menuKind == 0)
            frame->TrackMenuBar(bar, kKindBar, hit, kModeOpen, false);
        return true;
    }
    return false;
}

uint32_t CForm::PopupMenu(int32_t index, DskParam* in)
{
    if (m_plainForm)
        return VR_OK;
    if (index < 0 || index > m_menuSize)
        return VR_MENU_INDEX_OUT_OF_RANGE;
    // The item must have a submenu: the next item one level deeper.
    if (index + 1 >= m_menuSize || m_menuItems[index + 1].level != m_menuItems[index].level + 1)
        return VR_MENU_HAS_NO_SUBMENU;
    int32_t x = 0;
    int32_t y = 0;
    CommandInteger(in, 1, &x);
    CommandInteger(in, 2, &y);
    Java::Point at{x, y};
    ClientToScreen(at);
    OnChildActivate(nullptr);
    ++m_busyCount;
    CForm* frame = GetOutermostFrame();
    // The mode is set by hand because this popup opens at a given point without going through
    // TrackMenuBar; keys and ExitMenuMode then work as for a bar menu.
    frame->m_menuBarItem = index;
    frame->m_menuMode = kModeOpen;
    frame->m_menuKind = kKindBar;
    auto* popup = new CVornMenu;
    const bool shown = popup->ShowPopup(this, index, true, at.x, at.y, false);
    if (!shown) {
        popup->CloseMenus(false);
        frame->ExitMenuMode(true);
    }
    --m_busyCount;
    return VR_OK;
}

// Looks through all levels of the table in order and runs the first usable item with exactly this
// key and these modifiers. Key 0 is turned away, as it would match items whose key field is 0.
bool CForm::DispatchAccelerator(uint32_t key, uint8_t modifiers)
{
    CForm* bar = GetOutermostFrame()->GetFrameForm();
    if (!bar || key == 0)
        return false;
    for (int32_t i = 0; i < bar->m_menuSize; ++i) {
        const MenuItem& item = bar->m_menuItems[i];
        if (!(item.flags & MENU_ITEM_VISIBLE) || !(item.flags & MENU_ITEM_ENABLED)) {
            // The item and everything under it are out.
            const uint8_t level = item.level;
            // With levels 1, 2, 3, 2, 1 and the first item disabled, i moves to the fourth entry
            // and the loop goes on with the fifth.
            while (i + 1 < bar->m_menuSize && bar->m_menuItems[i + 1].level > level)
                ++i;
            continue;
        }
        if (item.key == key && item.modifiers == modifiers && !(item.flags & MENU_ITEM_HAS_SUBITEMS)) {
            bar->m_menuItems[i].flags |= MENU_ITEM_HIGHLIGHTED;
            // An item without sub-items opens no popup: TrackMenuBar passes it to OpenMenuItem,
            // which runs the command and leaves menu mode.
            GetOutermostFrame()->TrackMenuBar(bar, kKindBar, i, kModeOpen, true);
            return true;
        }
    }
    return false;
}

bool CForm::HandleBarMnemonic(uint8_t character, bool altDown)
{
    CForm* frame = GetOutermostFrame();
    // Without Alt, a character counts as a mnemonic only while menu mode is on.
    if (!altDown && frame->m_menuKind == 0)
        return false;
    CForm* bar = frame->GetFrameForm();
    // Only the letters a to z are raised to upper case, so 'f' and 'F' find the same item;
    // characters other than letters and digits are refused below.
    const uint8_t c = static_cast<uint8_t>(character >= 'a' && character <= 'z' ? character - 'a' + 'A' : character);
    if (!bar || !((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
        return false;
    int32_t count = 0;
    int32_t first = -1;
    int32_t chosen = -1;
    bool afterRaised = false;
    for (int32_t i = 0; i < bar->m_menuSize; ++i) {
        const MenuItem& item = bar->m_menuItems[i];
        if (item.level != 1 || !(item.flags & MENU_ITEM_VISIBLE) || !(item.flags & MENU_ITEM_ENABLED) ||
            !item.caption || !*item.caption || !FindMnemonicChar(c, item.caption))
            continue;
        ++count;
        if (first < 0)
            first = i;
        // Tested before the raised mark of the same item is noted, so the raised item does not
        // choose itself. With matches at 0, 4 and 9 and item 4 raised, 9 is chosen; with 9 raised,
        // nothing follows and the choice goes back to 0.
        if (afterRaised && chosen < 0)
            chosen = i;
        if (item.flags & MENU_ITEM_RAISED)
            afterRaised = true;
    }
    if (count == 0)
        return false;
    if (chosen < 0)
        chosen = first;
    // Several matches only move the highlight, so repeating the key steps through them; a single
    // match opens at once.
    if (count > 1)
        frame->TrackMenuBar(bar, kKindBar, chosen, kModeHighlight, false);
    else
        frame->TrackMenuBar(bar, kKindBar, chosen, kModeOpen, true);
    return true;
}

bool CForm::ToggleMenuBarMode()
{
    CForm* frame = GetOutermostFrame();
    if (frame->m_menuKind != 0) {
        frame->ExitMenuMode(true);
        return true;
    }
    CForm* bar = frame->GetFrameForm();
    if (!bar || !bar->m_hasMenuBarItems)
        return false;
    // Starting from -1 makes the search begin at item 0.
    const int32_t first = NextBarItem(bar, -1, true);
    if (first < 0)
        return false;
    frame->TrackMenuBar(bar, kKindBar, first, kModeHighlight, true);
    return true;
}

bool CForm::OnMenuModeKey(uint32_t message, uint64_t key)
{
    CForm* frame = GetOutermostFrame();
    if (frame->m_menuKind == 0)
        return false;
    if (CVornMenu* popup = frame->GetDeepestPopupMenu()) {
        // The character is used up whether or not an item matches, so it does not reach the form's
        // controls during menu mode.
        if (message == WM_CHAR)
            return popup->FindMnemonic(static_cast<uint8_t>(key)) || true;
        // Key releases are used up as well, while other messages are left to the caller.
        if (message != WM_KEYDOWN && message != WM_SYSKEYDOWN)
            return message == WM_KEYUP || message == WM_SYSKEYUP;
        if (key == kKeyF10) {
            frame->ExitMenuMode(true);
            return true;
        }
        popup->HandleKey(static_cast<uint32_t>(key));
        return true;
    }
    // The bar highlighted: the arrows move along it, Down and Enter open, Escape and F10 leave.
    CForm* bar = frame->GetFrameForm();
    if (!bar)
        return false;
    if (message == WM_CHAR) {
        // The result is ignored on purpose of the mode: a character without a match is still used
        // up.
        HandleBarMnemonic(static_cast<uint8_t>(key), false);
        return true;
    }
    if (message != WM_KEYDOWN && message != WM_SYSKEYDOWN)
        return message == WM_KEYUP || message == WM_SYSKEYUP;
    const int32_t current = frame->m_menuBarItem;
    switch (key) {
    case kKeyLeft:
    case kKeyRight: {
        const int32_t next = NextBarItem(bar, current, key == kKeyRight);
        if (next >= 0)
            frame->TrackMenuBar(bar, kKindBar, next, kModeHighlight, true);
        return true;
    }
    case kKeyDown:
    case kKeyUp:
    case kKeyEnter:
        // Opens the item that TrackMenuBar last stored in m_menuBarItem; byKeyboard makes the
        // popup start with its first item selected.
        frame->TrackMenuBar(bar, kKindBar, current, kModeOpen, true);
        return true;
    case kKeyEscape:
    case kKeyF10:
        frame->ExitMenuMode(true);
        return true;
    default:
        return true;
    }
}
