// The input of an open popup menu: the mouse highlights the entry under it, opens a submenu after the
// hover delay and chooses on release; the keys of menu mode move the current entry, open and close
// submenus, step to the neighbouring bar menu and choose; a mnemonic chooses its entry.
#include "form/CVornMenu.h"

#include <cctype>
#include <cstring>

#include "applic/WindowTimers.h"
#include "form/CForm.h"
#include "form/MenuItem.h"
#include "general/Mnemonic.h"
#include "window/WindowMessages.h"

namespace {

constexpr uint32_t kKeyEnter = 13;
constexpr uint32_t kKeyEscape = 27;
constexpr uint32_t kKeyEnd = 35;
constexpr uint32_t kKeyHome = 36;
constexpr uint32_t kKeyLeft = 37;
constexpr uint32_t kKeyUp = 38;
constexpr uint32_t kKeyRight = 39;
constexpr uint32_t kKeyDown = 40;
// The open delay is the longer one: when the mouse moves from one submenu entry to another, the
// old submenu closes at 400 ms, before the new one opens at 500.
constexpr uint32_t kHoverDelayMs = 500;
constexpr uint32_t kCloseDelayMs = 400;
constexpr uint32_t kModeHighlight = 1;
// Also the mode in which RunMenuAction takes an entry as chosen, not just as a menu to open.
constexpr uint32_t kModeOpen = 2;
constexpr uint32_t kModeHighlightOnly = 3;
// A timer tick handed to the mouse handling.
constexpr uint32_t kTimerMessage = 275;

// The use count held while a handler runs, so that a popup closed under it lives until it returns.
class Hold {
public:
    // Counts up and never down: ReleaseItemRef must be called by hand before the handler returns.
    // That call may delete the popup and m_count with it, so the destructor leaves the reference
    // alone.
    explicit Hold(int32_t& count) : m_count(count) { ++m_count; }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
    ~Hold() = default;

private:
    int32_t& m_count;
};

} // namespace

// Index -1 clears the highlight. The result tells whether anything changed, and callers repaint on
// true alone, which spares redraws while the mouse stays on one entry.
bool CVornMenu::SetHighlight(int32_t index)
{
    if (!m_form)
        return false;
    if (m_kind == MENU_KIND_BAR)
        return m_form->SelectMenuItem(index);
    // The system menu's table has no select events: only its highlight moves.
    MenuItem* items = Items();
    const int32_t count = ItemCount();
    bool changed = false;
    for (int32_t i = 0; i < count; ++i) {
        if (i != index && (items[i].flags & MENU_ITEM_HIGHLIGHTED)) {
            // The raised and explicit marks belong to the highlighted item, so they go with it.
            items[i].flags &= ~(MENU_ITEM_HIGHLIGHTED | MENU_ITEM_RAISED | MENU_ITEM_EXPLICIT_POPUP);
            changed = true;
        }
    }
    if (index >= 0 && index < count && !(items[index].flags & MENU_ITEM_HIGHLIGHTED)) {
        items[index].flags |= MENU_ITEM_HIGHLIGHTED;
        changed = true;
    }
    return changed;
}

// The entry is kept by id, so it can be found again if indexes shift. Clearing what is already
// clear returns early without touching the highlight.
void CVornMenu::SetCurrentItem(int32_t index)
{
    const uint32_t id = index >= 0 ? Items()[index].id : 0;
    if (id == 0 && m_currentItemId == 0)
        return;
    m_currentItemId = id;
    if (SetHighlight(index))
        RedrawNow();
}

// Adds up row heights from the border down, each row owning its top pixel but not its bottom one.
// With border 2 and rows of 19, 6 and 19, y 20 hits the first, 23 falls on a separator and gives
// -1, and 27 hits the third.
int32_t CVornMenu::EntryAt(int32_t y) const
{
    int32_t top = m_border;
    int32_t hit = -1;
    ForEachEntry([&](int32_t i, MenuItem& item) {
        if (y >= top && y < top + item.rowHeight) {
            hit = IsSeparator(item) ? -1 : i;
            return false;
        }
        top += item.rowHeight;
        return true;
    });
    return hit;
}

// Steps over separators but not over disabled entries, and returns -1 at the end instead of
// wrapping; the callers wrap. With entries 1, 2, 3, separator 4 and 5, forward from 3 gives 5 and
// backward from 1 gives -1. A negative start gives the first entry forward, the last backward.
int32_t CVornMenu::NextSelectable(int32_t from, bool forward) const
{
    int32_t found = -1;
    bool passed = from < 0;
    int32_t last = -1;
    ForEachEntry([&](int32_t i, MenuItem& item) {
        if (IsSeparator(item))
            return true;
        if (forward) {
            if (passed) {
                found = i;
                return false;
            }
            passed = i == from;
            return true;
        }
        if (i == from) {
            found = last;
            return false;
        }
        last = i;
        return true;
    });
    if (!forward && from < 0)
        found = last;
    return found;
}

// A bar menu passes the action to the frame. A system menu either stores a choice from its own
// entries or, when another menu is wanted, leaves menu mode and files a request for that menu with
// the frame.
void CVornMenu::RunMenuAction(uint32_t kind, int32_t index, uint32_t mode, bool byKeyboard)
{
    CForm* frame = m_form->GetOutermostFrame();
    if (m_kind == MENU_KIND_BAR) {
        frame->TrackMenuBar(m_form, kind, index, mode, byKeyboard);
        return;
    }
    // Index 0 is the root, which is no choice; Left and Right pass it to open a system menu.
    if (m_kind != MENU_KIND_BAR && kind == m_kind && index >= 1 && mode == kModeOpen) {
        // The command the system menu's loop answers.
        Items()[0].command = static_cast<uint16_t>(Items()[index].id & 0xFFFF);
        frame->ExitMenuMode(false);
        return;
    }
    frame->ExitMenuMode(true);
    frame->SetPendingMenuRequest(kind, index, mode);
}

// The pending flag keeps repeated mouse moves from restarting the delay. The tick comes back
// through OnTimer to OnMouseMessage, which decides whether to close.
void CVornMenu::StartCloseTimer()
{
    if (m_closing || m_closePending)
        return;
    m_closePending = true;
    if (SetHighlight(-1))
        Invalidate();
    SetWindowTimer(this, TIMER_MENU_SUBMENU_CLOSE, kCloseDelayMs);
}

bool CVornMenu::HandleKey(uint32_t key)
{
    // A count above 1 means that another handler or ShowPopup is still at work on this popup, so
    // nested input is refused.
    if (m_useCount > 1 || !m_form)
        return false;
    Hold hold(m_useCount);
    const int32_t current = FindItem(m_currentItemId);
    MenuItem* items = Items();
    CForm* frame = m_form->GetOutermostFrame();
    CForm* bar = frame->GetFrameForm();
    const int32_t parent = GetParentIndex();
    // The first or last bar item that can take the menu mode, and the mode it opens in.
    const auto barEnd = [&](bool first) { return bar ? frame->NextBarItem(bar, first ? -1 : 0, first) : -1; };
    const auto barMode = [&](int32_t item) {
        return (bar->GetMenuItems()[item].flags & MENU_ITEM_HAS_SUBITEMS) ? kModeOpen : kModeHighlightOnly;
    };
    bool handled = true;
    switch (key) {
    case kKeyEnter:
        // Enter on a disabled entry, or with none current, does nothing but still counts as
        // handled.
        if (current >= 0 && (items[current].flags & MENU_ITEM_ENABLED))
            RunMenuAction(m_kind, current, kModeOpen, true);
        break;
    // Escape goes back one level: a submenu returns to its parent entry, a bar menu closes to its
    // highlighted bar item, and an explicit popup leaves menu mode.
    case kKeyEscape:
        if (m_parentPopup) {
            CVornMenu* up = m_parentPopup;
            // If the parent entry is gone, parent is -1, and the zeroed id makes SetCurrentItem
            // return at once.
            up->m_currentItemId = 0;
            up->SetCurrentItem(parent);
            CloseMenus(false);
        } else if (m_explicitPopup || parent < 0) {
            frame->ExitMenuMode(true);
        } else {
            frame->TrackMenuBar(m_form, 1, parent, kModeHighlight, true);
        }
        break;
    case kKeyHome:
        SetCurrentItem(NextSelectable(-1, true));
        break;
    case kKeyEnd:
        SetCurrentItem(NextSelectable(-1, false));
        break;
    case kKeyUp: {
        int32_t next = current >= 0 ? NextSelectable(current, false) : -1;
        // Wraps from the first entry to the last; the same step starts at the last entry when none
        // is current.
        if (next < 0)
            next = NextSelectable(-1, false);
        SetCurrentItem(next);
        break;
    }
    case kKeyDown: {
        int32_t next = current >= 0 ? NextSelectable(current, true) : NextSelectable(-1, true);
        if (next < 0)
            next = NextSelectable(-1, true);
        SetCurrentItem(next);
        break;
    }
    // An enabled submenu comes first. Otherwise the key moves on to the neighbouring menu: from
    // the frame's system menu to the active child's, and from there, or without a child, to the
    // first bar item.
    case kKeyRight:
        if (current >= 0 && (items[current].flags & MENU_ITEM_HAS_SUBITEMS) && (items[current].flags & MENU_ITEM_ENABLED)) {
            RunMenuAction(MENU_KIND_BAR, current, kModeOpen, true);
        } else if (m_kind == MENU_KIND_SYSTEM && frame->GetActiveMdiChild()) {
            RunMenuAction(MENU_KIND_CHILD_SYSTEM, 0, kModeOpen, true);
        } else if (m_kind != MENU_KIND_BAR) {
            const int32_t first = barEnd(true);
            if (first >= 0)
                RunMenuAction(MENU_KIND_BAR, first, barMode(first), true);
            else
                frame->ExitMenuMode(true);
        } else if (!m_explicitPopup) {
            // Stepping starts from the bar item at the root of the chain, since the popup in use
            // may be several submenus deep. The kind is bar here, so items is the table that the
            // found index refers to.
            const int32_t bar = frame->NextBarItem(m_form, RootBarItem(), true);
            if (bar >= 0)
                frame->TrackMenuBar(m_form, 1, bar,
                                    (items[bar].flags & MENU_ITEM_HAS_SUBITEMS) ? kModeOpen : kModeHighlightOnly, true);
        }
        break;
    // The reverse path: the child's system menu goes to the frame's, and the frame's to the last
    // bar item. A submenu closes back to its parent.
    case kKeyLeft:
        if (m_kind == MENU_KIND_SYSTEM) {
            const int32_t last = barEnd(false);
            if (last >= 0)
                RunMenuAction(MENU_KIND_BAR, last, barMode(last), true);
            else
                frame->ExitMenuMode(true);
        } else if (m_kind == MENU_KIND_CHILD_SYSTEM) {
            RunMenuAction(MENU_KIND_SYSTEM, 0, kModeOpen, true);
        } else if (m_parentPopup) {
            CVornMenu* up = m_parentPopup;
            up->m_currentItemId = 0;
            up->SetCurrentItem(parent);
            CloseMenus(false);
        } else if (!m_explicitPopup) {
            const int32_t bar = frame->NextBarItem(m_form, RootBarItem(), false);
            if (bar >= 0)
                frame->TrackMenuBar(m_form, 1, bar,
                                    (items[bar].flags & MENU_ITEM_HAS_SUBITEMS) ? kModeOpen : kModeHighlightOnly, true);
        }
        break;
    default:
        handled = false;
        break;
    }
    // This may delete the popup, so the result is held in a local and nothing of the object is
    // read afterwards.
    ReleaseItemRef();
    return handled;
}

int32_t CVornMenu::RootBarItem() const
{
    const CVornMenu* root = this;
    while (root->m_parentPopup)
        root = root->m_parentPopup;
    return root->GetParentIndex();
}

// A single match is chosen at once. Several matches just move the highlight, so pressing the key
// again walks through them.
bool CVornMenu::FindMnemonic(uint8_t character)
{
    if (m_useCount > 1 || !m_form || !std::isalnum(character))
        return false;
    const uint8_t c = static_cast<uint8_t>(std::toupper(character));
    int32_t count = 0;
    int32_t first = -1;
    int32_t chosen = -1;
    bool afterHighlighted = false;
    ForEachEntry([&](int32_t i, MenuItem& item) {
        if (!(item.flags & MENU_ITEM_ENABLED) || !item.caption || !*item.caption ||
            !FindMnemonicChar(c, item.caption))
            return true;
        ++count;
        if (first < 0)
            first = i;
        // Tested before the highlighted flag is noted, or the current entry would pick itself
        // again. With matches at 2 and 5, highlight on 2 picks 5; highlight on 5 finds nothing
        // later and falls back to 2.
        if (afterHighlighted && chosen < 0)
            chosen = i;
        if (item.flags & MENU_ITEM_HIGHLIGHTED)
            afterHighlighted = true;
        return true;
    });
    if (count == 0)
        return false;
    if (chosen < 0)
        chosen = first;
    Hold hold(m_useCount);
    SetCurrentItem(chosen);
    if (count == 1)
        RunMenuAction(m_kind, chosen, kModeOpen, true);
    ReleaseItemRef();
    return true;
}

void CVornMenu::OnTimer(uint32_t timerId)
{
    if (timerId == TIMER_MENU_SUBMENU_OPEN || timerId == TIMER_MENU_SUBMENU_CLOSE) {
        // Each delay fires once, so the timer is stopped before its tick is handled.
        KillWindowTimer(this, timerId);
        OnMouseMessage(kTimerMessage, timerId, -1, -1);
        return;
    }
    CControl::OnTimer(timerId);
}

// For a timer tick, keys carries the timer id and the position is unused.
void CVornMenu::OnMouseMessage(uint32_t message, uint64_t keys, int32_t, int32_t y)
{
    if (m_useCount > 1 || !m_form || m_closing)
        return;
    Hold hold(m_useCount);
    if (message == kTimerMessage) {
        if (keys == TIMER_MENU_SUBMENU_CLOSE) {
            m_closePending = false;
            // The submenu stays open if the parent's current or awaited entry is its own, as when
            // the mouse went back to it during the delay.
            if (m_parentPopup && m_parentPopup->m_pendingOpenItemId != m_parentItemId &&
                m_parentPopup->m_currentItemId != m_parentItemId)
                CloseMenus(false);
        } else if (keys == TIMER_MENU_SUBMENU_OPEN) {
            const int32_t index = FindItem(m_pendingOpenItemId);
            m_pendingOpenItemId = 0;
            // Opens just when the mouse is still on the entry that started the delay and nothing
            // else has opened its submenu.
            if (index >= 0 && m_currentItemId == Items()[index].id && !Items()[index].popup)
                RunMenuAction(MENU_KIND_BAR, index, kModeOpen, false);
        }
        ReleaseItemRef();
        return;
    }
    if (message == WM_LBUTTONDBLCLK)
        message = WM_LBUTTONDOWN;
    // Back in this popup: its own submenu's entry stays current, the close of this popup is off.
    if (m_closePending) {
        KillWindowTimer(this, TIMER_MENU_SUBMENU_CLOSE);
        m_closePending = false;
    }
    const int32_t hit = EntryAt(y);
    MenuItem* items = Items();
    // Choosing happens on release. Separators, disabled entries and entries with a submenu ignore
    // it.
    if (message == WM_LBUTTONUP) {
        if (hit >= 0 && !(items[hit].flags & MENU_ITEM_HAS_SUBITEMS) && (items[hit].flags & MENU_ITEM_ENABLED))
            RunMenuAction(m_kind, hit, kModeOpen, false);
    } else if (message == WM_MOUSEMOVE) {
        if (hit < 0) {
            m_pendingOpenItemId = 0;
            if (m_child)
                m_child->StartCloseTimer();
            m_currentItemId = 0;
            if (SetHighlight(-1))
                RedrawNow();
        } else if (items[hit].id != m_currentItemId) {
            if (m_child && m_child != items[hit].popup)
                m_child->StartCloseTimer();
            m_currentItemId = items[hit].id;
            if ((items[hit].flags & MENU_ITEM_HAS_SUBITEMS) && (items[hit].flags & MENU_ITEM_ENABLED) &&
                !items[hit].popup) {
                m_pendingOpenItemId = items[hit].id;
                SetWindowTimer(this, TIMER_MENU_SUBMENU_OPEN, kHoverDelayMs);
            } else {
                m_pendingOpenItemId = 0;
            }
            if (SetHighlight(hit))
                RedrawNow();
        }
    }
    ReleaseItemRef();
}
