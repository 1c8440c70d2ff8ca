// The list box's item store: the pointer array growing in steps, adding, moving and removing items, the
// tree's levels and expanded items, the current item and the selection, finding a text, and the items a
// list filled on demand fetches from the server.
#include "list/CListBox.h"

#include <cstring>

#include "ListTextCompare.h"
#include "applic/CApplication.h"
#include "applic/ReportError.h"
#include "general/DskParamOps.h"
#include "vomos/VomLog.h"
#include "vomutil/DskParam.h"
#include "general/ProcessFlags.h"
#include "general/ReportAssertion.h"
#include "general/ResultCodes.h"
#include "general/protocol/ClientMessages.h"
#include "general/protocol/Events.h"
#include "general/protocol/Properties.h"
#include "inusepic/CInUsePic.h"
#include "vomos/XHeap.h"

// Stores a list box's items as an array of record pointers, addressed by positions that start at
// 1, so position i lives in slot i - 1. Adding and removing shift the pointers and then correct
// the current index, the top index and the two counts: m_actualListCount for the items held,
// m_logicalListCount for the items the list stands for. The tree is implied by order: an item owns
// the deeper items that directly follow it. ItemAt lets EnsureItem fetch a missing item of an
// on-demand list before it reads the record, and the text methods build on that.
CListBox::CListBox()
{
    m_borderStyle = 2;
    m_scrollBarSetting = 2;
}

CListBox::~CListBox()
{
    ClearItems();
    for (CInUsePic** picture : {&m_pictureClosed, &m_pictureLeaf, &m_pictureMinus, &m_picturePlus, &m_pictureOpen})
        ReleasePictureRef(picture);
}

CWindow* CListBox::GetParent() const
{
    // A dropped list is a window of its own: the window model sees no parent above it, and its events
    // go to its combo box by name (FireEvent).
    if (m_pOwnerCombo)
        return GetParentBase() ? m_pOwnerCombo : nullptr;
    CWindow* parent = CControl::GetParent();
    if (parent && parent->GetType() == WindowType::Label)
        return parent->GetParent();
    return parent;
}

// Makes a larger array and copies the old pointers over. The records stay where they are, so a
// ListItem pointer outlives a growth, but a reference into the array does not. If the allocation
// fails, the old array and capacity stay in force.
bool CListBox::GrowItemArray()
{
    const int64_t wanted = int64_t{m_capacity} + LIST_GROW_STEP;
    // The new slots must start as null, since SetItemText takes null to mean that no record exists
    // there yet and ClearItems walks the whole capacity.
    auto** grown = static_cast<ListItem**>(vosPrivateHeap().allocZeroed(static_cast<std::size_t>(wanted) * sizeof(ListItem*)));
    if (!grown)
        return false;
    if (m_pListItems && m_capacity > 0)
        std::memcpy(grown, m_pListItems, static_cast<std::size_t>(m_capacity) * sizeof(ListItem*));
    vosPrivateHeap().free(m_pListItems);
    m_pListItems = grown;
    m_capacity = static_cast<int32_t>(wanted);
    return true;
}

// Writes the text at a position and makes the record if the slot is empty. It can fill positions
// beyond m_actualListCount and leaves both counts alone, so such a record is not part of the list
// until the count covers it.
uint32_t CListBox::SetItemText(int32_t index, const char* text)
{
    if (!m_usesLocalData) {
        ReportAssertion("m_usesLocalData", __FILE__, __LINE__);
        return VR_OK;
    }
    if (index < 1)
        return VR_INDEX_OUT_OF_RANGE;
    while (m_capacity < index) {
        if (!GrowItemArray())
            return VR_OUT_OF_MEMORY;
    }
    // Taken after the growing, because GrowItemArray frees the array this reference would point
    // into.
    ListItem*& slot = m_pListItems[index - 1];
    const bool made = slot == nullptr;
    if (made) {
        slot = NewListItem();
        if (!slot)
            return VR_OUT_OF_MEMORY;
    }
    if (!SetListItemText(slot, text)) {
        // A record made in this call is taken back when its text can't be stored; one that was
        // there before stays in its slot.
        if (made) {
            FreeListItem(slot);
            slot = nullptr;
        }
        return VR_OUT_OF_MEMORY;
    }
    return VR_OK;
}

uint32_t CListBox::AddItemAt(int32_t index, const char* text)
{
    if (!m_usesLocalData) {
        ReportAssertion("m_usesLocalData", __FILE__, __LINE__);
        return VR_OK;
    }
    // This is the count after the insertion, so n itself is a valid position and means the end,
    // which is also what -1 stands for.
    const int32_t n = m_actualListCount + 1;
    if (n > LIST_MAX_ITEMS)
        return VR_TOO_MANY_ITEMS;
    if (index == -1)
        index = n;
    if (index < 1 || index > n)
        return VR_INDEX_OUT_OF_RANGE;
    while (m_capacity < n) {
        if (!GrowItemArray())
            return VR_OUT_OF_MEMORY;
    }
    // The record first, so that a refusal leaves the list as it was.
    ListItem* item = NewListItem();
    if (!item)
        return VR_OUT_OF_MEMORY;
    if (!SetListItemText(item, text)) {
        FreeListItem(item);
        return VR_OUT_OF_MEMORY;
    }
    // With 3 items and index 2, n is 4: the two pointers in slots 1 and 2 move to slots 2 and 3,
    // which leaves slot 1 for the new record. The areas overlap, hence memmove.
    if (index < n)
        std::memmove(m_pListItems + index, m_pListItems + index - 1,
                     static_cast<std::size_t>(n - index) * sizeof(ListItem*));
    m_pListItems[index - 1] = item;
    // The new item takes the level of the one it pushed down, so no gap in the levels arises, and
    // it is hidden when that one sits in a closed branch. An appended item keeps what NewListItem
    // gave it.
    if (index < n) {
        const ListItem* after = m_pListItems[index];
        item->level = after->level;
        if (after->level != 1 && !after->visible)
            item->visible = 0;
    }
    // The current item is the same record one place further down. m_lastReportedIndex moves along,
    // so that SetListIndex doesn't take the shift for a new choice and send a change.
    if (index <= m_listIndex) {
        m_listIndex += 1;
        m_lastReportedIndex = m_listIndex;
    }
    const int32_t heldBefore = m_actualListCount;
    m_actualListCount = n;
    // A local list stands for exactly what it holds. In the other modes the logical count may
    // already cover this item, so it is raised only when the held count passes it.
    if (m_collectionMode == LIST_LOCAL || m_logicalListCount < m_actualListCount)
        m_logicalListCount = m_actualListCount;
    // An item added at or above the top line pushes the lines down; moving the top by one keeps
    // the same items in view.
    if (index <= m_topIndex && m_listIndex >= 1 && heldBefore > GetItemsPerPage())
        ApplyTopIndex(m_topIndex + 1, true);
    Invalidate();
    return VR_OK;
}

// Changes an item's text and moves its record; a newPosition outside the list means the end. The
// target counts as the place after the move: taking item 2 of 5 to position 4 moves items 3 and 4
// up to 2 and 3.
uint32_t CListBox::ReplaceAndMove(int32_t oldPosition, int32_t newPosition, const char* text)
{
    if (oldPosition < 1 || oldPosition > m_actualListCount) {
        ReportAssertion("oldPos <= m_actualListCount", __FILE__, __LINE__);
        return VR_INDEX_OUT_OF_RANGE;
    }
    const uint32_t result = SetItemText(oldPosition, text);
    if (newPosition < 1 || newPosition > m_actualListCount)
        newPosition = m_actualListCount;
    if (newPosition != oldPosition) {
        ListItem* item = m_pListItems[oldPosition - 1];
        if (oldPosition < newPosition)
            std::memmove(m_pListItems + oldPosition - 1, m_pListItems + oldPosition,
                         static_cast<std::size_t>(newPosition - oldPosition) * sizeof(ListItem*));
        else
            std::memmove(m_pListItems + newPosition, m_pListItems + newPosition - 1,
                         static_cast<std::size_t>(oldPosition - newPosition) * sizeof(ListItem*));
        m_pListItems[newPosition - 1] = item;
    }
    Invalidate();
    return result;
}

// Removes the item together with its whole branch, since the deeper items behind it would
// otherwise be left without their parent. The current item and the anchor become -1 when they were
// in the branch and move up when they lay behind it.
uint32_t CListBox::RemoveItem(int32_t index)
{
    if (index < 1 || index > m_actualListCount)
        return VR_INDEX_OUT_OF_RANGE;
    if (!m_usesLocalData) {
        ReportAssertion("m_usesLocalData", __FILE__, __LINE__);
        return VR_OK;
    }
    const uint8_t level = m_pListItems[index - 1]->level;
    int32_t end = index;  // one past the removed block
    while (end < m_actualListCount && m_pListItems[end]->level > level)
        ++end;
    // Counted from 1, end is also the position of the last item removed. Removing item 2 with
    // children at 3 and 4 out of 5 items stops at end 4, so 3 items go and the one pointer behind
    // them moves to slot 1.
    const int32_t removed = end - index + 1;
    for (int32_t i = index; i <= end; ++i) {
        FreeListItem(m_pListItems[i - 1]);
        if (i == m_listIndex)
            m_listIndex = -1;
    }
    if (m_listIndex > end)
        m_listIndex -= removed;
    m_lastReportedIndex = m_listIndex;
    if (m_anchor >= index)
        m_anchor = m_anchor > end ? m_anchor - removed : -1;
    std::memmove(m_pListItems + index - 1, m_pListItems + end,
                 static_cast<std::size_t>(m_actualListCount - end) * sizeof(ListItem*));
    // The tail still holds pointers to moved or freed records. ClearItems frees over the whole
    // capacity and would free them a second time if they stayed.
    for (int32_t i = m_actualListCount - removed; i < m_actualListCount; ++i)
        m_pListItems[i] = nullptr;
    m_actualListCount -= removed;
    // In the other modes the entries not yet fetched still count: with 100 logical and 20 held
    // items, removing 3 gives 97 and 17. The logical count is kept from falling below the held
    // one.
    if (m_collectionMode == LIST_LOCAL)
        m_logicalListCount = m_actualListCount;
    else
        m_logicalListCount = m_logicalListCount - removed < m_actualListCount ? m_actualListCount
                                                                             : m_logicalListCount - removed;
    if (m_topIndex > m_actualListCount)
        m_topIndex = m_actualListCount < 1 ? 1 : m_actualListCount;
    return VR_OK;
}

// Records are freed over the capacity rather than the count, because SetItemText can make them
// beyond the count. With m_usesLocalData off, the array is not freed here; the pointer is merely
// let go.
void CListBox::ClearItems()
{
    if (m_usesLocalData && m_pListItems) {
        for (int32_t i = 0; i < m_capacity; ++i)
            FreeListItem(m_pListItems[i]);
        vosPrivateHeap().free(m_pListItems);
    }
    m_pListItems = nullptr;
    m_topIndex = 1;
    m_listIndex = -1;
    m_lastReportedIndex = -1;
    m_anchor = -1;
    m_actualListCount = 0;
    m_logicalListCount = 0;
    m_capacity = 0;
    m_widest = 0;
}

// Zero marks a width as not measured, so GetItemWidth measures the item again when next asked.
void CListBox::ClearCachedWidths()
{
    for (int32_t i = 1; i <= m_actualListCount; ++i) {
        if (ListItem* item = HeldItem(i))
            item->cachedWidth = 0;
    }
}

bool CListBox::HasSubItems(int32_t index)
{
    const ListItem* item = HeldItem(index);
    const ListItem* next = HeldItem(index + 1);
    return item && next && next->level > item->level;
}

// Opening an item first opens its parents: the nearest earlier item one level up is opened by
// recursion, which ends at one already open or at level 1. An item without sub-items still has its
// parents opened, but its own flag stays clear.
uint32_t CListBox::SetItemExpanded(int32_t index, bool expanded)
{
    ListItem* item = HeldItem(index);
    if (!item || (item->expanded != 0) == expanded)
        return VR_OK;
    if (expanded) {
        for (int32_t i = index - 1; i >= 1; --i) {
            const ListItem* parent = HeldItem(i);
            if (parent && parent->level == item->level - 1) {
                SetItemExpanded(i, true);
                break;
            }
        }
    }
    if (!HasSubItems(index))
        return VR_OK;
    item->expanded = expanded ? 1 : 0;
    Invalidate();
    for (int32_t i = index + 1; i <= m_actualListCount; ++i) {
        ListItem* below = m_pListItems[i - 1];
        if (below->level <= item->level)
            break;
        // Closing hides the whole branch and also closes the branches inside it, so opening again
        // shows just the direct children. With levels 1, 2, 3 and the first item opened, the
        // second appears and the third stays hidden.
        if (!expanded) {
            below->visible = 0;
            below->expanded = 0;
        } else if (below->level == item->level + 1) {
            below->visible = 1;
        }
    }
    return VR_OK;
}

// Changes the level and then repairs the visible and expanded flags around the item. The checks
// all come before the first write, so a refused call leaves the tree as it was.
uint32_t CListBox::SetItemLevel(int32_t index, int32_t level)
{
    ListItem* item = HeldItem(index);
    if (!item)
        return VR_INDEX_OUT_OF_RANGE;
    if (level < 1 || level > LIST_LEVEL_MAX)
        return VR_LEVEL_OUT_OF_RANGE;
    if (m_sorted)
        level = 1;
    if (item->level == level)
        return VR_OK;
    // Levels may rise by at most one from an item to the next. If the next item is at level 3,
    // this one can't go to level 1, as 3 is more than 1 + 1. The test against the previous item
    // applies the same rule from the other side.
    const ListItem* next = HeldItem(index + 1);
    if (next && next->level > level + 1)
        return VR_LEVEL_TOO_DEEP;
    if (index == 1 && level != 1)
        return VR_FIRST_LEVEL_NOT_ONE;
    const ListItem* previous = HeldItem(index - 1);
    if (previous && level > previous->level + 1)
        return VR_LEVEL_TOO_DEEP;
    const int32_t oldLevel = item->level;
    const bool hadSubItems = HasSubItems(index);
    item->level = static_cast<uint8_t>(level);
    // The indent is part of the cached width and depends on the level.
    item->cachedWidth = 0;
    // The item in front may have just gained or lost its sub-items, so it starts closed. This must
    // come before the visibility is worked out, which reads the parent's expanded flag.
    if (ListItem* before = HeldItem(index - 1))
        before->expanded = 0;
    item->visible = 0;
    item->expanded = 0;
    if (level == 1) {
        item->visible = 1;
    } else {
        for (int32_t i = index - 1; i >= 1; --i) {
            const ListItem* parent = m_pListItems[i - 1];
            if (parent->level == level - 1) {
                item->visible = parent->expanded && parent->visible ? 1 : 0;
                break;
            }
        }
    }
    if (HasSubItems(index)) {
        for (int32_t i = index + 1; i <= m_actualListCount && m_pListItems[i - 1]->level > level; ++i) {
            m_pListItems[i - 1]->visible = 0;
            m_pListItems[i - 1]->expanded = 0;
        }
    }
    // Former sub-items can change owner when the item goes deeper. With levels 1, 2, 3, 2, 3 and
    // item 4 set to level 3, item 5 no longer hangs below it: the search back from 4 for level 2
    // or less finds item 2, and item 5 is shown if that one is open.
    if (hadSubItems) {
        int32_t owner = 0;
        for (int32_t i = index; i >= 1; --i) {
            if (m_pListItems[i - 1]->level <= oldLevel) {
                owner = i;
                break;
            }
        }
        const bool open = owner > 0 && m_pListItems[owner - 1]->expanded;
        for (int32_t i = index + 1; i <= m_actualListCount && m_pListItems[i - 1]->level > oldLevel; ++i) {
            ListItem* below = m_pListItems[i - 1];
            if (!open) {
                below->visible = 0;
                below->expanded = 0;
            } else if (below->level == oldLevel + 1) {
                below->visible = 1;
            }
        }
    }
    Invalidate();
    return VR_OK;
}

uint8_t CListBox::GetItemPictureType(int32_t index)
{
    const ListItem* item = HeldItem(index);
    if (!item)
        return LIST_PICTURE_LEAF;
    if (item->pictureType != LIST_PICTURE_AUTOMATIC)
        return item->pictureType;
    if (!HasSubItems(index))
        return LIST_PICTURE_LEAF;
    return item->expanded ? LIST_PICTURE_OPEN : LIST_PICTURE_CLOSED;
}

// Entries not fetched count as one visible line each: 100 logical and 20 held items, 18 of them
// visible, give 98. A sorted list is flat, so its logical count is the answer.
int32_t CListBox::CountVisibleLines()
{
    if (m_sorted)
        return m_logicalListCount;
    int32_t lines = 0;
    for (int32_t i = 1; i <= m_actualListCount; ++i) {
        if (m_pListItems[i - 1] && m_pListItems[i - 1]->visible)
            ++lines;
    }
    if (m_collectionMode != LIST_LOCAL)
        lines += m_logicalListCount - m_actualListCount;
    return lines;
}

uint32_t CListBox::SendCollectionRequest(uint32_t message, int32_t value, uint8_t usage)
{
    CApplication* application = GetApplication();
    if (!application)
        return VR_NO_APPLICATION;
    DskParam param;
    MakeParamInteger(&param, static_cast<uint32_t>(value), usage);
    return application->SendRequest(message, 0, NoticeTarget(), nullptr, &param, nullptr, nullptr, true);
}

uint32_t CListBox::EnsureItem(int32_t index)
{
    if (index < 1 || index > m_logicalListCount)
        return VR_INDEX_OUT_OF_RANGE;
    if (m_collectionMode != LIST_ON_DEMAND)
        return index <= m_actualListCount ? VR_OK : VR_INDEX_OUT_OF_RANGE;
    if (index <= m_actualListCount)
        return VR_OK;
    // While a request runs, a nested call for a missing item gives up instead of sending a second
    // request.
    if (m_busy)
        return VR_INDEX_OUT_OF_RANGE;
    m_busy = 1;
    const uint32_t result = SendCollectionRequest(ClientMessage::CallDisplayEntry, index + LIST_FETCH_AHEAD, 0);
    m_busy = 0;
    if (result == VR_TOO_MANY_ITEMS) {
        // The user or the server learns of the refused collection; a report shown here answers 0, which
        // must not read as the item being held.
        const uint32_t reported = ReportError(0xFFFFFFFF, VR_TOO_MANY_ITEMS, nullptr, nullptr);
        if (reported != VR_OK)
            return reported;
        return index <= m_actualListCount ? VR_OK : VR_INDEX_OUT_OF_RANGE;
    }
    // After a failed fetch the list is cut to what it holds, so later calls fail at the range test
    // without asking the server again.
    if (result != VR_OK)
        m_logicalListCount = m_actualListCount;
    else if (m_logicalListCount < m_actualListCount)
        ReportAssertion("m_logicalListCount >= m_actualListCount", __FILE__, __LINE__);
    return result != VR_OK || index > m_actualListCount ? VR_INDEX_OUT_OF_RANGE : VR_OK;
}

ListItem* CListBox::ItemAt(int32_t index)
{
    if (EnsureItem(index) != VR_OK)
        return nullptr;
    return HeldItem(index);
}

std::string CListBox::GetItemText(int32_t index)
{
    const ListItem* item = ItemAt(index);
    return item && item->text ? std::string(item->text) : std::string();
}

// Tells an item without text, which gives true and an empty string, from a missing item, which
// gives false. GetItemText answers both with an empty string.
bool CListBox::GetItemTextChecked(int32_t index, std::string& text)
{
    const ListItem* item = ItemAt(index);
    if (!item)
        return false;
    text = item->text ? item->text : "";
    return true;
}

bool CListBox::GetListIndexText(std::string& text)
{
    return m_listIndex >= 1 && GetItemTextChecked(m_listIndex, text);
}

bool CListBox::IsItemSelected(int32_t index)
{
    if (m_multiSelect == 0)
        return index == m_listIndex;
    const ListItem* item = HeldItem(index);
    return item && item->selected;
}

void CListBox::NotifyListIndex(int32_t index)
{
    NoticeTarget()->NotifyPropertyChangeInteger(ListBoxProperty::ListIndex, index);
}

// Makes an item current, with -1 for none. The index is stored before the notice and the events go
// out, so their handlers read the new state. A click is raised whenever asked for, a change only
// when the index differs from the last one reported.
uint32_t CListBox::SetListIndex(int32_t index, bool raiseClick, bool notify)
{
    if (index != -1 && (index < 1 || index > m_actualListCount))
        return VR_VALUE_OUT_OF_RANGE;
    if (index != m_listIndex)
        InvalidateCurrentLines(m_listIndex, index);
    m_listIndex = index;
    if (index == -1)
        m_topIndex = 1;
    if (notify)
        NotifyListIndex(index);
    if (raiseClick) {
        if (index != m_lastReportedIndex) {
            m_lastReportedIndex = index;
            if (auto* owner = static_cast<CControl*>(m_pOwnerCombo))
                owner->SendFirstChange();
            else
                SendFirstChange();
        }
        FireEvent(EventNumber::Click);
    }
    return VR_OK;
}

void CListBox::SetItemSelected(int32_t index, bool selected, bool notify)
{
    ListItem* item = HeldItem(index);
    if (!item || (item->selected != 0) == selected)
        return;
    item->selected = selected ? 1 : 0;
    // The sign carries the state: selecting item 5 sends 5, clearing it sends -5. This works
    // because positions start at 1.
    if (notify && IsThinClient())
        NotifyPropertyChangeInteger(ListBoxProperty::ItemSelected, selected ? index : -index);
}

// Searches from the first item, by whole text or by prefix, and makes the hit current. A disabled
// item is passed over. Null or empty text acts like text not found and leaves no item current.
bool CListBox::FindString(const char* text, bool exact, bool visibleOnly, bool scroll)
{
    int32_t found = -1;
    int32_t scanPosition = 1;
    const bool empty = !text || !*text;
    if (!empty) {
        const std::size_t length = std::strlen(text);
        // The bound is read afresh at each step, because EnsureItem lowers the logical count when
        // a fetch fails.
        for (int32_t i = 1; i <= m_logicalListCount; ++i) {
            if (m_collectionMode == LIST_DISPLAY_WINDOW && i > m_actualListCount)
                break;
            if (m_collectionMode == LIST_ON_DEMAND && EnsureItem(i) != VR_OK)
                break;
            const ListItem* item = HeldItem(i);
            if (!item)
                break;
            scanPosition = i;
            if (visibleOnly && !item->visible)
                continue;
            const char* itemText = item->text ? item->text : "";
            bool match = false;
            if (exact) {
                match = std::strcmp(itemText, text) == 0;
            } else if (*itemText) {
                const int order = ListTextComparePrefix(itemText, text, length);
                match = order == 0;
                // In a sorted list the search ends once an item sorts behind the text. Looking for
                // "c" in "ant", "bee", "dog" stops at 3 and keeps position 2 as the line to scroll
                // to.
                if (m_sorted && (m_sortAsc ? order > 0 : order < 0)) {
                    scanPosition = i > 1 ? i - 1 : 1;
                    break;
                }
            }
            if (match && item->enabled) {
                found = i;
                break;
            }
        }
    }
    // The reported index is set along with the current one, so a later SetListIndex to the same
    // item sends no change. visibleOnly also decides whether the new index is notified.
    if (found != m_listIndex) {
        m_lastReportedIndex = found;
        if (found == -1 || found <= m_actualListCount) {
            Invalidate();
            m_listIndex = found;
            if (found == -1)
                m_topIndex = 1;
            if (visibleOnly)
                NotifyListIndex(found);
        }
    }
    if (scroll) {
        if (found != -1) {
            SetTopIndex(found, true);
            Invalidate();
        } else if (m_sorted && !exact) {
            SetTopIndex(scanPosition > m_logicalListCount ? m_logicalListCount : scanPosition, true);
            Invalidate();
        }
    }
    return found != -1;
}
