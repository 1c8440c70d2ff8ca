// The list box's mouse, keys and scrolling: the item and part under the mouse, selecting by click and by
// drag with auto-scroll outside the list, the navigation keys with the extended selection, type-ahead,
// and the scroll requests of its own bars.
#include "list/CListBox.h"

#include "ListTextCompare.h"
#include "applic/CApplication.h"
#include "applic/WindowTimers.h"
#include "controlbase/CControlHost.h"
#include "general/protocol/ClientMessages.h"
#include "vomutil/DskParam.h"
#include "general/DskParamOps.h"
#include "general/KeyState.h"
#include "general/ProcessFlags.h"
#include "general/protocol/Events.h"
#include "general/protocol/Properties.h"
#include "guiObjects/ScreenServices.h"
#include "vomos/SystemInfo.h"
#include "win32/Time.h"
#include "window/CWindowScrollBar.h"
#include "window/WindowGlobals.h"
#include "window/WindowMessages.h"
#include "window/WindowPeers.h"

namespace {

// Turns mouse, key, timer and scroll requests into changes of the current item (m_listIndex), the
// selection and the top row. Items are numbered from 1, and -1 stands for none. A press selects at
// once through MouseSelect, a drag carries on from there and may arm the auto-scroll timer, and
// the release commits the item with SetListIndex. In LIST_DISPLAY_WINDOW mode the list holds a
// stretch of a longer collection, so moving past its edge goes through FetchDisplayEntries or
// PositionCollection, which share m_busy so that one request cannot start inside another.
constexpr uint32_t kMessageAutoScroll = 275;
// These three are bits of the keys value that comes with a mouse message, with the values Windows
// gives them. The keyboard path takes its modifiers from GetShiftState instead.
constexpr uint32_t kKeyShift = 4;
constexpr uint32_t kKeyControl = 8;
constexpr uint32_t kLeftButton = 1;
constexpr uint32_t kAutoScrollPauseMs = 50;
constexpr uint32_t kFocusByMouse = 3;

constexpr uint64_t kVkReturn = 13;
constexpr uint64_t kVkSpace = 32;
constexpr uint64_t kVkPrior = 33;
constexpr uint64_t kVkNext = 34;
constexpr uint64_t kVkEnd = 35;
constexpr uint64_t kVkHome = 36;
constexpr uint64_t kVkUp = 38;
constexpr uint64_t kVkDown = 40;
constexpr uint64_t kVkInsert = 45;
constexpr uint64_t kVkC = 67;

// The Windows scroll codes. Code 4, the thumb's final position, is not among them, so it reaches
// the default case of both scroll methods and is ignored: the thumb acts while it is dragged.
constexpr int32_t SB_LINEUP = 0;
constexpr int32_t SB_LINEDOWN = 1;
constexpr int32_t SB_PAGEUP = 2;
constexpr int32_t SB_PAGEDOWN = 3;
constexpr int32_t SB_THUMBTRACK = 5;
constexpr int32_t SB_TOP = 6;
constexpr int32_t SB_BOTTOM = 7;

int32_t minimum(int32_t a, int32_t b)
{
    return a < b ? a : b;
}

} // namespace

// Looks at held items only; an index with no held item counts as not selectable, so callers may
// pass -1.
bool CListBox::IsSelectable(int32_t index)
{
    const ListItem* item = HeldItem(index);
    return item && item->visible && item->enabled;
}

// The search begins one step away from index, so NextSelectable(0, 1) gives the first selectable
// item. Forward it goes through ItemAt, backward through HeldItem, and in both directions an item
// that is not there ends the search with -1 even if selectable ones lie beyond it.
int32_t CListBox::NextSelectable(int32_t index, int32_t step)
{
    for (int32_t i = index + step; i >= 1 && i <= m_logicalListCount; i += step) {
        const ListItem* item = step > 0 ? ItemAt(i) : HeldItem(i);
        if (!item)
            return -1;
        if (item->visible && item->enabled)
            return i;
    }
    return -1;
}

// Disabled items are passed over as well as hidden ones. The walk starts at m_actualListCount, the
// held items, not at the logical count, so the result can lie well before the end of the
// collection.
int32_t CListBox::LastHeldVisible()
{
    for (int32_t i = m_actualListCount; i >= 1; --i) {
        const ListItem* item = HeldItem(i);
        if (item && item->visible && item->enabled)
            return i;
    }
    return -1;
}

// Gives the item at a client point and, in part, which of its columns was hit. The result is -1
// above the list, below its last whole row, or in the indent left of the item; part is then still
// LIST_PART_TEXT, so callers must check the index too.
int32_t CListBox::HitTest(int32_t x, int32_t y, int32_t& part)
{
    part = LIST_PART_TEXT;
    const int32_t h = GetItemHeight();
    const int32_t s = h + 2;
    // The column arithmetic below runs in content coordinates, so the horizontal scroll position
    // is added to x first.
    x += BarPos(0) + GetIndentAdjustment();
    const int32_t height = GetClientHeight();
    int32_t bottom = 0;
    int32_t found = -1;
    for (int32_t i = m_topIndex; i >= 1 && i <= m_logicalListCount; ++i) {
        const ListItem* item = ItemAt(i);
        if (!item)
            break;
        if (!item->visible)
            continue;
        // A row cut off by the bottom edge is never hit. With rows of 16 in a height of 40, the
        // third would end at 48, so the walk stops after two.
        if (bottom + h > height)
            break;
        bottom += h;
        // A point on the border of two rows belongs to the upper one: with rows of 16, y = 16 is
        // still the first row.
        if (bottom >= y) {
            found = i;
            break;
        }
    }
    if (found < 0 || y < 0)
        return -1;
    const ListItem* item = HeldItem(found);
    int32_t columns = 0;
    if (m_hasTreeLines || m_hasPlusMinus)
        ++columns;
    if (m_hasPictures)
        ++columns;
    if (item->picture)
        ++columns;
    const int32_t level = item->level;
    // Each column is s wide and the columns follow the item's indent. With h = 16, s = 18, level 1
    // and two columns, the picture area ends at x = 36: x = 10 gives column 1 and x = 20 column 2.
    // Beyond it lies the text.
    if (columns > 0 && x <= level * s + (columns - 1) * s) {
        if (x <= (level - 1) * s)
            return -1;
        const int32_t c = (x - (level - 1) * s) / s + 1;
        if (m_hasPlusMinus && c == 1 && HasSubItems(found))
            part = LIST_PART_PLUS_MINUS;
        else if (m_hasTreeLines && c == 1)
            part = LIST_PART_TREE_LINE;
        else if (!item->picture || c < columns)
            part = LIST_PART_TREE_PICTURE;
        else
            part = LIST_PART_OWN_PICTURE;
    }
    return found;
}

void CListBox::FirePictureClick(int32_t index, int32_t part, uint32_t event)
{
    DskParam values[2];
    MakeParamInteger(&values[0], static_cast<uint32_t>(index));
    MakeParamInteger(&values[1], static_cast<uint32_t>(part));
    DskParam list;
    MakeParamList2(&list, &values[0], &values[1]);
    FireEvent(event, &list);
}

// The rules of the extended selection, for mouse and keys alike; it does nothing in the other
// modes. Ctrl alone toggles one item and moves the anchor there, Shift selects the range from the
// anchor and leaves the anchor where it is, and with neither, or with no anchor yet, the item
// replaces the selection and becomes the anchor.
void CListBox::ExtendSelection(int32_t index, bool shift, bool ctrl)
{
    if (m_multiSelect != 2 || !HeldItem(index))
        return;
    if (ctrl && !shift && m_anchor >= 1) {
        SetItemSelected(index, !IsItemSelected(index), true);
        m_anchor = index;
        return;
    }
    if (shift && m_anchor >= 1) {
        const int32_t low = minimum(m_anchor, index);
        const int32_t high = m_anchor < index ? index : m_anchor;
        // Every held item is set, not just those in the range, so a range can shrink or turn
        // round. With the anchor at 3, Shift to 6 selects 3 to 6, and Shift to 2 after that leaves
        // 2 and 3. Hidden and disabled items in the range stay unselected.
        for (int32_t i = 1; i <= m_actualListCount; ++i)
            SetItemSelected(i, i >= low && i <= high && IsSelectable(i), true);
        return;
    }
    // The item itself is left out of the clearing because Ctrl without an anchor toggles it below
    // and needs its present state.
    for (int32_t i = 1; i <= m_actualListCount; ++i) {
        if (i != index)
            SetItemSelected(i, false, true);
    }
    m_anchor = index;
    if (ctrl && !shift)
        SetItemSelected(index, !IsItemSelected(index), true);
    else
        SetItemSelected(index, true, true);
}

// Handles a press and each step of a drag. A drag above or below the client area scrolls and takes
// the next item there; anything else goes by HitTest. A press never scrolls, even at a point
// outside.
void CListBox::MouseSelect(uint32_t message, uint64_t keys, int32_t x, int32_t y)
{
    const int32_t oldTop = m_topIndex;
    const int32_t height = GetClientHeight();
    int32_t target = -1;
    int32_t part = LIST_PART_TEXT;
    bool scrolled = false;
    if (message != WM_LBUTTONDOWN && y < 0) {
        // When nothing selectable lies above the top, scrolled stays false, no timer is set and
        // the auto-scroll ends by itself. The same holds below the last item.
        target = NextSelectable(m_topIndex, -1);
        if (target >= 1) {
            ApplyTopIndex(target, true);
            scrolled = true;
        }
    } else if (message != WM_LBUTTONDOWN && y >= height) {
        // The first selectable item below the page, the top moved on past it.
        const int32_t rows = GetItemsPerPage();
        int32_t last = m_topIndex;
        for (int32_t counted = 0, i = m_topIndex; i <= m_logicalListCount; ++i) {
            const ListItem* item = ItemAt(i);
            if (!item)
                break;
            if (!item->visible)
                continue;
            last = i;
            if (++counted >= rows)
                break;
        }
        target = NextSelectable(last, 1);
        if (target >= 1) {
            // The top moves one visible row for the target and one more for each visible but
            // unselectable row before it. With top 1, five rows and item 6 disabled, last is 5,
            // the target is 7 and the top becomes 3, which puts item 7 in the last row.
            int32_t top = NextVisible(m_topIndex, 1);
            for (int32_t i = last + 1; i < target && top > 0; ++i) {
                const ListItem* item = HeldItem(i);
                if (item && item->visible)
                    top = NextVisible(top, 1);
            }
            if (top > 0)
                ApplyTopIndex(top, true);
            scrolled = true;
        }
    } else {
        target = HitTest(x, y, part);
        // Only the text selects. A press on a plus sign, line or picture leaves the current item
        // alone, and the release raises the picture click.
        if (target >= 1 && (part != LIST_PART_TEXT || !IsSelectable(target)))
            target = -1;
        // A drag that stays on the current item changes nothing, so it does not notify or redraw
        // for each small move.
        if (message != WM_LBUTTONDOWN && target == m_listIndex)
            target = -1;
    }
    if (scrolled) {
        Invalidate();
        vosSleep(kAutoScrollPauseMs);
        // The mouse may rest outside the list and send no more moves, so the timer brings the next
        // step through OnTimer. The pause before it sets the pace.
        SetWindowTimer(this, TIMER_LIST_AUTOSCROLL, 1);
    }
    if (m_logicalListCount == 0 || target < 1)
        return;
    m_listIndex = target;
    if (message == WM_LBUTTONDOWN) {
        // In this mode only the press toggles; dragging on moves the current item and leaves the
        // selection as it is.
        if (m_multiSelect == 1)
            SetItemSelected(target, !IsItemSelected(target), true);
        else if (m_multiSelect == 2)
            ExtendSelection(target, (keys & kKeyShift) != 0, (keys & kKeyControl) != 0);
    } else if (m_multiSelect == 2) {
        // A drag with no anchor starts a fresh range at the first item it reaches. Otherwise the
        // range runs from the item pressed, whatever modifier keys are held during the drag.
        if (m_anchor < 1) {
            for (int32_t i = 1; i <= m_actualListCount; ++i)
                SetItemSelected(i, false, true);
            m_anchor = target;
        }
        ExtendSelection(target, true, false);
    }
    NotifyListIndex(target);
    UpdateLayout();
    RedrawNow();
    // The Scrolled event carries 2 for vertical movement and 1 for horizontal.
    if (m_topIndex != oldTop)
        FireIntegerEvent(EventNumber::Scrolled, 2);
}

// Sorts mouse messages into drag steps, presses, releases and double clicks of the left button,
// and passes the rest to CControl. The auto-scroll message comes from OnTimer and is played as a
// move with the button down.
void CListBox::OnMouseMessage(uint32_t message, uint64_t keys, int32_t x, int32_t y)
{
    if (message == kMessageAutoScroll) {
        MouseSelect(WM_MOUSEMOVE, keys | kLeftButton, x, y);
        return;
    }
    // A real move takes the place of the pending timer step; if it is still outside the list,
    // MouseSelect sets the timer again.
    if (message == WM_MOUSEMOVE && m_buttonPressed)
        KillWindowTimer(this, TIMER_LIST_AUTOSCROLL);
    const bool dragging = message == WM_MOUSEMOVE && (keys & kLeftButton) && m_buttonPressed;
    if (message == WM_MOUSEMOVE && !(keys & kLeftButton) && GetTrackingWindow() != this)
        UpdateItemTip(x, y);
    if (message < WM_MOUSEMOVE || message > WM_LBUTTONDBLCLK || (message == WM_MOUSEMOVE && !dragging)) {
        CControl::OnMouseMessage(message, keys, x, y);
        return;
    }
    if (message == WM_LBUTTONDOWN || dragging) {
        MouseSelect(message, keys, x, y);
        // The press and the drag skip CControl and go straight to CWindow, after the selection has
        // been made. The focus follows last, and only if the button still counts as pressed.
        CWindow::OnMouseMessage(message, keys, x, y);
        if (message == WM_LBUTTONDOWN && !m_hasFocus && m_buttonPressed && CanHaveFocus())
            SetFocus(kFocusByMouse);
        return;
    }
    int32_t part = LIST_PART_TEXT;
    const int32_t under = HitTest(x, y, part);
    if (message == WM_LBUTTONUP) {
        // Kept before the flag is cleared, because a release counts as a pick only if the press
        // was made in this list.
        const bool held = m_buttonPressed;
        m_buttonPressed = false;
        // The list raises its own click, once, for the item let go on.
        m_clickArmed = false;
        KillWindowTimer(this, TIMER_LIST_AUTOSCROLL);
        // On the text, the item picked is the one the press or drag last made current, not the one
        // under the mouse. A release outside the list gives the text part too, so a drag that ends
        // outside still commits its last item.
        const int32_t item = part == LIST_PART_TEXT ? m_listIndex : under;
        const ListItem* record = HeldItem(item);
        if (m_logicalListCount > 0 && record && record->enabled && held && part == LIST_PART_TEXT)
            SetListIndex(item, true, true);
        CControl::OnMouseMessage(message, keys, x, y);
        // A pick in a combo box's list closes it.
        if (part == LIST_PART_TEXT && m_pOwnerCombo) {
            m_pOwnerCombo->OnChildActivate(nullptr);
            return;
        }
        if (part != LIST_PART_TEXT && record)
            FirePictureClick(item, part, EventNumber::PictureClick);
        return;
    }
    // Double click.
    m_buttonPressed = false;
    const ListItem* record = HeldItem(under);
    if (m_logicalListCount == 0 || !record || !record->enabled)
        return;
    if (part != LIST_PART_TEXT) {
        FirePictureClick(under, part, EventNumber::PictureDblClick);
        return;
    }
    if (m_listIndex != -1)
        CWindow::OnMouseMessage(message, keys, x, y);
}

// Each auto-scroll step is a single shot: the timer is stopped here, and MouseSelect sets it again
// if it scrolled. The chain breaks once the button is up or another window tracks the mouse.
void CListBox::OnTimer(uint32_t timerId)
{
    if (timerId != TIMER_LIST_AUTOSCROLL) {
        CControl::OnTimer(timerId);
        return;
    }
    KillWindowTimer(this, TIMER_LIST_AUTOSCROLL);
    if (!m_buttonPressed || GetTrackingWindow() != this)
        return;
    // A timer brings no mouse position, so the last known screen position is turned into client
    // coordinates.
    Java::Point point{g_lastMouseScreenX.load(), g_lastMouseScreenY.load()};
    ScreenToClient(point);
    OnMouseMessage(kMessageAutoScroll, kLeftButton, point.x, point.y);
}

// Finds the row under a dragged object among the held items alone. A point above the list gives
// the top row, one below the last row gives -1, and the property change is sent only when the row
// differs from the last one.
void CListBox::TrackDragOver(const Java::Point& point)
{
    const int32_t h = GetItemHeight();
    int32_t bottom = 0;
    int32_t found = -1;
    for (int32_t i = m_topIndex; i >= 1 && i <= m_actualListCount; ++i) {
        const ListItem* item = HeldItem(i);
        if (!item || !item->visible)
            continue;
        bottom += h;
        if (bottom >= point.y) {
            found = i;
            break;
        }
    }
    if (found == m_dragListIndex)
        return;
    m_dragListIndex = found;
    NotifyPropertyChangeInteger(ListBoxProperty::DragListIndex, found);
}

// Each navigation key works out a target item; the shared end of the method then selects it, makes
// it current and scrolls to it. In window mode a key that would leave the held entries fetches
// more before the target is chosen.
void CListBox::OnKeyDown(uint64_t* key)
{
    CControl::OnKeyDown(key);
    // CControl goes first and may take the key by setting it to zero.
    if (*key == 0 || m_logicalListCount == 0)
        return;
    const int32_t state = GetShiftState();
    const bool shift = (state & SHIFT_STATE_SHIFT) != 0;
    const bool ctrl = (state & SHIFT_STATE_CONTROL) != 0;
    // Ctrl without Shift moves the current item and leaves the selection as it was; Ctrl with
    // Space then toggles that item.
    const bool follow = !(ctrl && !shift);
    const int32_t maximum = BarMax(1);
    const int32_t position = BarPos(1);
    const int32_t rows = GetItemsPerPage();
    int32_t target = -1;
    const uint64_t code = *key;
    // Copies the visible held items from the top row down, selected or not, one to a line. These
    // keys have no case in the switch, so they end in its default.
    if (ctrl && (code == kVkC || code == kVkInsert)) {
        std::string text;
        for (int32_t i = m_topIndex; i >= 1 && i <= m_actualListCount; ++i) {
            const ListItem* item = HeldItem(i);
            if (!item || !item->visible)
                continue;
            text += item->text ? item->text : "";
            text += "\r\n";
        }
        if (!text.empty())
            CopyStringToClipboard(text.c_str());
    }
    switch (code) {
    case kVkReturn:
        if (IsSelectable(m_listIndex) &&
            (m_hasPictures || m_hasPlusMinus || m_hasTreeLines || HeldItem(m_listIndex)->picture))
            FirePictureClick(m_listIndex, LIST_PART_ENTER, EventNumber::PictureClick);
        break;
    case kVkSpace:
        if (ctrl && !shift && m_multiSelect != 0 && IsSelectable(m_listIndex)) {
            SetItemSelected(m_listIndex, !IsItemSelected(m_listIndex), true);
            Invalidate();
        }
        break;
    case kVkPrior: {
        if (m_collectionMode == LIST_DISPLAY_WINDOW && position > 0) {
            // After the fetch the old index no longer names the same entry, so the walk restarts
            // at item 1 and the last reported index is forgotten.
            FetchDisplayEntries(-rows, false);
            m_listIndex = 1;
            m_lastReportedIndex = -1;
        }
        target = m_listIndex;
        // A page is counted in selectable items, not in rows. With five rows and item 12 current,
        // all selectable, the target is 7; if fewer remain, it is the farthest one reached.
        for (int32_t n = 0, i = m_listIndex; n < rows; ++n) {
            i = NextSelectable(i < 1 ? 1 : i, -1);
            if (i < 1)
                break;
            target = i;
        }
        if (target < 1)
            target = NextSelectable(0, 1);
        break;
    }
    case kVkNext: {
        if (m_collectionMode == LIST_DISPLAY_WINDOW && position < maximum) {
            FetchDisplayEntries(rows, false);
            m_listIndex = 1;
            m_lastReportedIndex = -1;
        }
        target = m_listIndex;
        for (int32_t n = 0, i = m_listIndex < 1 ? 0 : m_listIndex; n < rows; ++n) {
            i = NextSelectable(i, 1);
            if (i < 1)
                break;
            target = i;
        }
        break;
    }
    case kVkEnd:
        // Ctrl moves to the end of the whole collection when the list does not hold it. Without
        // Ctrl, End goes to the last item held.
        if (ctrl && m_collectionMode != LIST_LOCAL && position < maximum &&
            (m_collectionMode == LIST_DISPLAY_WINDOW || m_actualListCount < m_logicalListCount))
            PositionCollection(LIST_COLLECTION_END);
        target = LastHeldVisible();
        break;
    case kVkHome:
        if (ctrl && m_collectionMode == LIST_DISPLAY_WINDOW && position > 0)
            PositionCollection(LIST_COLLECTION_START);
        target = NextSelectable(0, 1);
        break;
    case kVkUp:
        // At the upper edge of the held entries one earlier entry is asked for, and item 1 becomes
        // the target. Down does the same at the lower edge with the last held item.
        if (m_collectionMode == LIST_DISPLAY_WINDOW && NextSelectable(m_listIndex, -1) < 1 && position > 0) {
            FetchDisplayEntries(-1, false);
            target = 1;
        } else {
            target = m_listIndex < 1 ? NextSelectable(0, 1) : NextSelectable(m_listIndex, -1);
        }
        break;
    case kVkDown:
        if (m_collectionMode == LIST_DISPLAY_WINDOW && m_listIndex >= LastHeldVisible() && position < maximum) {
            FetchDisplayEntries(1, false);
            target = LastHeldVisible();
        } else {
            target = NextSelectable(m_listIndex < 1 ? 0 : m_listIndex, 1);
        }
        break;
    default:
        return;
    }
    // A target beyond the held items is dropped, as after a fetch that brought too few. The
    // selection is extended before the item becomes current.
    if (target >= 1 && target <= m_actualListCount) {
        if (follow)
            ExtendSelection(target, shift, ctrl);
        SetListIndex(target, true, true);
        SetTopIndex(target, false);
    }
    UpdateLayout();
    if (BarPos(1) != position)
        FireIntegerEvent(EventNumber::Scrolled, 2);
}

// Type-ahead: characters typed within LIST_TYPE_AHEAD_MS of each other build up a prefix, and the
// next matching item becomes current. The KeyPress event is raised first, and its handler can stop
// the search by a nonzero result or a zeroed key.
void CListBox::OnChar(uint64_t* key)
{
    const uint32_t sent = FireKeyEvent(EventNumber::KeyPress, key);
    if (sent != 0 || *key == 0)
        return;
    if (m_pApplication)
        m_pApplication->SetCurrentMessageParam1(*key);
    if (m_actualListCount == 0)
        return;
    const uint32_t now = GetTickCount();
    const char typed = static_cast<char>(*key & 0xFF);
    if (typed == 0)
        return;
    if (now - m_lastCharTime <= LIST_TYPE_AHEAD_MS && !m_typeAhead.empty())
        m_typeAhead += typed;
    else
        m_typeAhead.assign(1, typed);
    m_lastCharTime = now;
    // A first letter starts the search after the current item, so the same letter typed again
    // after a pause goes to the next match. A longer prefix starts at the current item, which can
    // stay if it still matches: with item 4 current, "b" starts at 5, and "be" then starts at
    // whatever "b" found.
    int32_t start = m_typeAhead.size() == 1 ? m_listIndex + 1 : m_listIndex;
    if (start < 1 || start > m_logicalListCount)
        start = 1;
    // An item that cannot be had ends the search at the start, and wraps it to item 1 once on the way;
    // the walk ends back at the start item.
    int32_t found = -1;
    int32_t i = start;
    bool wrapped = false;
    for (;;) {
        const ListItem* item = ItemAt(i);
        if (!item) {
            if (i == start || wrapped || m_collectionMode != LIST_ON_DEMAND)
                break;
            wrapped = true;
            i = 1;
            if (i == start)
                break;
            continue;
        }
        if (item->text && *item->text && item->visible && item->enabled &&
            ListTextStartsWith(item->text, m_typeAhead.c_str())) {
            found = i;
            break;
        }
        ++i;
        // A list filled on demand is searched through its full logical count, other lists only
        // through the items they hold.
        const int32_t last = m_collectionMode == LIST_ON_DEMAND ? m_logicalListCount : m_actualListCount;
        if (i > last) {
            if (wrapped)
                break;
            wrapped = true;
            i = 1;
        }
        if (i == start)
            break;
    }
    if (found < 1)
        return;
    // In the extended mode the match becomes the only selected item and the new anchor.
    if (m_multiSelect == 2) {
        for (int32_t j = 1; j <= m_actualListCount; ++j) {
            if (j != found)
                SetItemSelected(j, false, true);
        }
        m_anchor = found;
        SetItemSelected(found, true, true);
    }
    SetListIndex(found, true, true);
    SetTopIndex(found, true);
}

// Moves the current item one selectable item back for direction 0 and forward for any other value,
// without touching the extended selection. The geometry is worked out first because the bar values
// read next decide whether to fetch.
void CListBox::SelectAdjacent(int32_t direction)
{
    if (m_logicalListCount == 0)
        return;
    RecalcGeometry();
    const int32_t maximum = BarMax(1);
    const int32_t position = BarPos(1);
    int32_t item = -1;
    if (direction == 0) {
        if (m_collectionMode == LIST_DISPLAY_WINDOW && NextSelectable(m_listIndex, -1) < 1 && position > 0) {
            FetchDisplayEntries(-1, true);
            m_lastReportedIndex = -1;
            item = 1;
        } else {
            item = NextSelectable(m_listIndex, -1);
        }
    } else {
        if (m_collectionMode == LIST_DISPLAY_WINDOW && m_listIndex >= LastHeldVisible() && position < maximum) {
            FetchDisplayEntries(1, true);
            m_lastReportedIndex = -1;
            item = LastHeldVisible();
        } else {
            item = NextSelectable(m_listIndex < 1 ? 0 : m_listIndex, 1);
        }
    }
    if (item < 1 || item > m_actualListCount)
        return;
    SetListIndex(item, true, true);
    FireIntegerEvent(EventNumber::Scrolled, 2);
}

void CListBox::ScrollHorizontal(int32_t code, int32_t position, int32_t count)
{
    const CWindowScrollBar* bar = m_pHorzScroll;
    const int32_t minimumPos = bar && bar->m_shown ? bar->m_min : 0;
    const int32_t maximum = BarMax(0);
    const int32_t old = BarPos(0);
    const int32_t w = GetClientWidth();
    // One line is 5 pixels, and a whole request moves at most one client width: a count of 3 moves
    // 15.
    const int32_t step = minimum(count * 5, w);
    // Held in 64 bits so that adding to a position near the end of the 32-bit range cannot
    // overflow before it is clamped.
    int64_t next = old;
    switch (code) {
    case SB_LINEUP:
        next = int64_t{old} - step;
        break;
    case SB_LINEDOWN:
        next = int64_t{old} + step;
        break;
    case SB_PAGEUP:
        next = int64_t{old} - w;
        break;
    case SB_PAGEDOWN:
        next = int64_t{old} + w;
        break;
    case SB_THUMBTRACK:
        next = position;
        break;
    case SB_TOP:
        next = 0;
        break;
    case SB_BOTTOM:
        next = maximum;
        break;
    default:
        return;
    }
    if (next < minimumPos)
        next = minimumPos;
    if (next > maximum)
        next = maximum;
    // At either end of the range nothing moves, so nothing is redrawn or reported.
    if (next == old)
        return;
    if (m_pHorzScroll && m_pHorzScroll->m_shown && IsCreated()) {
        m_pHorzScroll->SetPos(static_cast<int32_t>(next));
        m_pHorzScroll->Invalidate();
    } else if (m_pHorzScroll) {
        m_pHorzScroll->SetPos(static_cast<int32_t>(next));
    }
    Invalidate();
    NotifyPropertyChangeInteger(WindowProperty::ScrollHorzPos, static_cast<int32_t>(next));
    FireIntegerEvent(EventNumber::Scrolled, 1);
}

// An ordinary list scrolls by finding a new top item and applying it at the end. In window mode
// the top stays, and the collection is moved under it by requests.
void CListBox::ScrollVertical(int32_t code, int32_t position, int32_t count)
{
    const int32_t rows = GetItemsPerPage();
    const int32_t lines = CountVisibleLines();
    const int32_t maximum = BarMax(1);
    const int32_t old = BarPos(1);
    const bool window = m_collectionMode == LIST_DISPLAY_WINDOW;
    int32_t top = m_topIndex;
    // At least one line and at most one page.
    const int32_t n = minimum(count < 1 ? 1 : count, rows);
    auto moveUp = [this](int32_t from, int32_t steps) {
        int32_t at = from;
        for (int32_t k = 0; k < steps; ++k) {
            const int32_t previous = NextVisible(at, -1);
            if (previous < 1)
                break;
            at = previous;
        }
        return at;
    };
    // Moves down by visible items but stops once limit visible items lie above the top. With 20
    // lines and 8 rows, lastPage is 12: from item 11, with 10 above it, five steps end after two
    // at item 13, and the page shows 13 to 20.
    auto moveDown = [this](int32_t from, int32_t steps, int32_t limit) {
        int32_t at = from;
        int32_t pos = 0;
        for (int32_t i = 1; i < from; ++i) {
            const ListItem* item = HeldItem(i);
            if (item && item->visible)
                ++pos;
        }
        for (int32_t k = 0; k < steps && pos < limit; ++k) {
            const int32_t next = NextVisible(at, 1);
            if (next < 1)
                break;
            at = next;
            ++pos;
        }
        return at;
    };
    const int32_t lastPage = lines - rows < 0 ? 0 : lines - rows;
    switch (code) {
    case SB_LINEUP:
        if (old == 0)
            return;
        if (window)
            FetchDisplayEntries(-n, true);
        else
            top = moveUp(top, n);
        break;
    case SB_LINEDOWN:
        if (old >= maximum)
            return;
        if (window)
            FetchDisplayEntries(n, true);
        else
            top = moveDown(top, n, lastPage);
        break;
    case SB_PAGEUP:
        if (old == 0)
            return;
        if (window)
            FetchDisplayEntries(-rows, true);
        else
            top = moveUp(top, rows);
        break;
    case SB_PAGEDOWN:
        if (old >= maximum)
            return;
        if (window)
            FetchDisplayEntries(rows, true);
        else
            top = moveDown(top, rows, lastPage);
        break;
    case SB_THUMBTRACK:
        if (window) {
            const int32_t d = position - old;
            // Within a page of either end, a thumb pulled to that end asks for the very start or
            // end of the collection; other positions are sent as a distance from the present one.
            if ((d < 0 ? -d : d) <= rows && position <= 0)
                PositionCollection(LIST_COLLECTION_START);
            else if ((d < 0 ? -d : d) <= rows && position >= maximum)
                PositionCollection(LIST_COLLECTION_END);
            else if (d != 0)
                PositionCollection(d);
        } else {
            // Counts from item 1, so position 4 makes the fifth visible item the top. A position
            // past the last page stops there.
            top = moveDown(1, position < 0 ? 0 : position, lastPage);
        }
        break;
    case SB_TOP:
        top = 1;
        break;
    case SB_BOTTOM: {
        if (old >= maximum)
            return;
        int32_t at = LastHeldVisible();
        // Going back rows - 1 items puts the last item in the bottom row: with 8 rows and last
        // item 20, the top is 13.
        top = at < 1 ? 1 : moveUp(at, rows - 1);
        break;
    }
    default:
        return;
    }
    if (!window && top != m_topIndex) {
        ApplyTopIndex(top, true);
        Invalidate();
    }
    UpdateLayout();
    // Compared after the layout has been updated, so a request that moved nothing raises no event.
    if (BarPos(1) != old)
        FireIntegerEvent(EventNumber::Scrolled, 2);
}

int64_t CListBox::OnScroll(int32_t bar, int32_t code, int32_t position, int32_t count)
{
    if (bar == 0)
        ScrollHorizontal(code, position, count);
    else
        ScrollVertical(code, position, count);
    return 0;
}

// Asks for count more entries, later ones if positive and earlier ones if negative; 0 means as
// many as the empty space takes. Callers that pass false for relayout update the layout
// themselves.
void CListBox::FetchDisplayEntries(int32_t count, bool relayout)
{
    if (m_collectionMode != LIST_DISPLAY_WINDOW || m_busy)
        return;
    if (count == 0) {
        const int32_t height = GetClientHeight();
        const int32_t h = GetItemHeight();
        const int64_t held = int64_t{m_actualListCount} * h;
        if (height == 0 || held >= height)
            return;
        int32_t free = height - static_cast<int32_t>(held);
        // At the end of the collection the space can only be filled with earlier entries. Whole
        // rows are counted, less the height of a horizontal bar that may still appear, and no more
        // than the entries before the held ones.
        if (m_collectionPosition >= m_logicalListCount) {
            const bool barPending = (m_scrollBarSetting == 1 || m_scrollBarSetting == 3 ||
                                     m_scrollBarSetting == 4 || m_scrollBarSetting >= 6) &&
                                    !HasHorzScrollBar();
            if (barPending)
                free -= m_pForm ? m_pForm->GetHorzScrollBarHeight() : SCROLL_BAR_SIZE;
            int32_t earlier = free > 0 ? free / h : 0;
            const int32_t before = m_collectionPosition - m_actualListCount;
            if (earlier > before)
                earlier = before;
            count = -earlier;
        } else {
            // Rounded up so that the last row may be cut off rather than leave a gap: with a
            // height of 100 and four rows of 16 held, 36 are free and three entries are asked for,
            // or fewer if the collection ends sooner.
            count = (free + h - 1) / h;
            const int32_t room = m_logicalListCount - m_collectionPosition;
            if (count > room)
                count = room;
        }
        if (count == 0)
            return;
    }
    const bool hadIndex = m_listIndex != -1;
    // While the request runs, m_busy turns away any further fetch or positioning that it sets off.
    m_busy = 1;
    SendCollectionRequest(ClientMessage::CallDisplayEntry, count, DSK_MODE_INOUT);
    m_busy = 0;
    if (relayout)
        UpdateLayout();
    // If the request cost the list its current item, the combo box's text is emptied as well and
    // the change is reported.
    if (hadIndex && m_listIndex == -1) {
        if (m_pOwnerCombo) {
            DskParam empty;
            MakeParamEmptyText(&empty);
            m_pOwnerCombo->SetProperty(ListBoxProperty::Text, &empty);
        }
        SendFirstChange();
    }
}

// The position is either LIST_COLLECTION_START or LIST_COLLECTION_END or, from the thumb, a signed
// distance. No layout is done here; the key and scroll methods do it after the call.
void CListBox::PositionCollection(int32_t position)
{
    if (m_busy)
        return;
    m_busy = 1;
    SendCollectionRequest(ClientMessage::PositionCollection, position, DSK_MODE_INPUT);
    m_busy = 0;
}
