// The server's changes to a form's menu table: the menu request (enabled, checked, visible, caption,
// picture of one item), deleting an item with its sub-items, inserting one, and the select events that
// a change of the highlighted item raises.
#include "form/CForm.h"
#include "form/CVornMenu.h"

#include <cstring>

#include "applic/CApplication.h"
#include "applic/ProgramLog.h"
#include "applic/RequestValues.h"
#include "form/MenuDefinition.h"
#include "form/MenuItem.h"
#include "FormMenuBuild.h"
#include "FormText.h"
#include "general/DskParamOps.h"
#include "general/ProcessFlags.h"
#include "general/ReportAssertion.h"
#include "general/protocol/Events.h"
#include "general/protocol/Properties.h"
#include "inusepic/CInUsePic.h"
#include "vomos/VomLog.h"
#include "vomos/XHeap.h"

namespace {

// The boolean's usage field that tells the server the newly highlighted item's select is its own.
constexpr uint8_t kUsageServerHandles = 2;

// The text before the first tab (all of it without one).
std::size_t untilTab(const char* text)
{
    // "Open\tCtrl+O" and "Open" both give 4: the tab itself is not counted, so text plus the
    // result points at the tab or at the terminator.
    const char* tab = std::strchr(text, '\t');
    return tab ? static_cast<std::size_t>(tab - text) : std::strlen(text);
}

} // namespace

// The table is flat, each item followed by its deeper-level sub-items, so the parent is the
// nearest earlier item exactly one level up. With levels 1, 2, 3, 2, 3 the item at 4 finds the one
// at 3. The answer is -1 for index 0, an index outside the table, or an item without such a
// parent.
int32_t CForm::FindMenuParent(int32_t index) const
{
    if (index <= 0 || index >= m_menuSize)
        return -1;
    const uint8_t level = m_menuItems[index].level;
    for (int32_t i = index - 1; i >= 0; --i) {
        if (m_menuItems[i].level + 1 == level)
            return i;
        // An item more than one level up ends the branch: for a level 3 item that meets a level 1
        // item first, anything further back belongs to another menu.
        if (m_menuItems[i].level < level)
            return -1;
    }
    return -1;
}

// The result says whether m_hasMenuBarItems changed, not what it now is. One visible level 1 item
// is enough to set it, so the scan stops there.
bool CForm::RecomputeMenuBarItems()
{
    const bool before = m_hasMenuBarItems;
    m_hasMenuBarItems = false;
    for (int32_t i = 0; i < m_menuSize; ++i) {
        if (m_menuItems[i].level == 1 && (m_menuItems[i].flags & MENU_ITEM_VISIBLE)) {
            m_hasMenuBarItems = true;
            break;
        }
    }
    return before != m_hasMenuBarItems;
}

// The value stays the same; the property is set only for the work that SetProperty does with it.
// Callers do this just when the bar went from no visible items to some, or back.
void CForm::ReapplyBorderStyle()
{
    DskParam style{};
    MakeParamInteger(&style, m_borderStyle);
    SetProperty(WindowProperty::BorderStyle, &style);
}

// The index is checked here once, and the SetMenuItem methods it calls use it unchecked. A plain
// form answers VR_OK without looking at the index or the value.
uint32_t CForm::ProcessMenuRequest(uint32_t option, int32_t index, DskParam* value)
{
    if (m_plainForm)
        return VR_OK;
    if (index < 0 || index >= m_menuSize) {
        ReportAssertion("mIndx >= 0 && mIndx < m_menuSize", "form", __LINE__);
        return VR_MENU_INDEX_OUT_OF_RANGE;
    }
    MenuItem& item = m_menuItems[index];
    const bool topLevel = item.level == 1;
    bool on = false;
    switch (option) {
    case MENU_REQUEST_ENABLED:
        // The value is read before any flag is touched, so a value that cannot be read leaves the
        // item as it was.
        if (const VRESULT read = CommandBoolean(value, 0, &on); read != VR_OK)
            return read;
        // The two enabled bits are set and cleared together here; InsertMenuItem also sets them as
        // a pair.
        if (on)
            item.flags |= MENU_ITEM_ENABLED | MENU_ITEM_DEFINED_ENABLED;
        else
            item.flags &= ~(MENU_ITEM_ENABLED | MENU_ITEM_DEFINED_ENABLED);
        if (topLevel) {
            InvalidateFrame();
            RefreshFrameCaption();
        }
        return VR_OK;
    case MENU_REQUEST_CHECKED:
        if (const VRESULT read = CommandBoolean(value, 0, &on); read != VR_OK)
            return read;
        if (on)
            item.flags |= MENU_ITEM_CHECKED;
        else
            item.flags &= ~MENU_ITEM_CHECKED;
        if (topLevel)
            RefreshFrameCaption();
        return VR_OK;
    case MENU_REQUEST_VISIBLE:
        if (const VRESULT read = CommandBoolean(value, 0, &on); read != VR_OK)
            return read;
        return SetMenuItemVisible(index, on);
    case MENU_REQUEST_CAPTION:
        return SetMenuItemCaption(index, CommandText(value, 0));
    case MENU_REQUEST_PICTURE:
        return SetMenuItemPicture(index, value);
    default:
        // An unknown option is reported but still answered with VR_OK, so the server sees no
        // failure.
        ReportAssertion("false", "form", __LINE__);
        if (topLevel)
            RefreshFrameCaption();
        return VR_OK;
    }
}

// The index must be valid. Only an item of level 3 or deeper has its parent marked again, and only
// a level 1 item affects the bar; a level 2 item just changes its flag.
uint32_t CForm::SetMenuItemVisible(int32_t index, bool visible)
{
    MenuItem& item = m_menuItems[index];
    const int32_t parent = item.level >= 3 ? FindMenuParent(index) : -1;
    if (visible)
        item.flags |= MENU_ITEM_VISIBLE;
    else
        item.flags &= ~MENU_ITEM_VISIBLE;
    // This follows the flag change, so the parent is marked with the item already in its new
    // state.
    if (parent >= 0)
        MarkSubmenuOwner(parent);
    if (item.level != 1)
        return VR_OK;
    bool changed = false;
    if (visible) {
        // Showing an item settles the answer without a scan. Hiding needs one, because other bar
        // items may remain: with two visible and one hidden, m_hasMenuBarItems stays true and the
        // border style is not applied again.
        changed = !m_hasMenuBarItems;
        m_hasMenuBarItems = true;
    } else {
        changed = RecomputeMenuBarItems();
    }
    RefreshFrameCaption();
    // The frame gains or loses its menu-bar rows with the border style applied again.
    if (changed)
        ReapplyBorderStyle();
    return VR_OK;
}

// Only the part before the tab is replaced; the item keeps its old shortcut. "Open\tCtrl+O" given
// "Load\tF3" becomes "Load\tCtrl+O". An empty text is accepted, a null one is refused.
uint32_t CForm::SetMenuItemCaption(int32_t index, const char* text)
{
    if (!text)
        return VR_WRONG_PARAM_TYPE;
    MenuItem& item = m_menuItems[index];
    const char* old = item.caption ? item.caption : "";
    const std::size_t head = untilTab(text);
    const char* shortcut = old + untilTab(old);
    const std::size_t tail = std::strlen(shortcut);
    // Equal characters alone are not enough: "Open" matches the start of "Opening", but old + 4 is
    // not where the old label ends, so the lengths differ and the caption is rebuilt.
    if (std::strncmp(old, text, head) == 0 && old + head == shortcut)
        return VR_OK;
    // For "Load" and "\tCtrl+O" this is 4 + 7 + 1 = 12 bytes, the last for the terminator.
    char* caption = static_cast<char*>(vosPrivateHeap().alloc(head + tail + 1));
    if (!caption)
        return VR_OUT_OF_MEMORY;
    std::memcpy(caption, text, head);
    // The shortcut points into the old caption, so that text may be freed only after this copy.
    // The extra byte brings the terminator along.
    std::memcpy(caption + head, shortcut, tail + 1);
    FreeFormText(item.caption);
    item.caption = caption;
    if (item.level == 1)
        RelayoutMenuBarFrame();
    return VR_OK;
}

// The new picture is made before the old one is released, so a value that yields no picture leaves
// the item's present one in place.
uint32_t CForm::SetMenuItemPicture(int32_t index, DskParam* value)
{
    uint32_t length = 0;
    const void* bytes = value ? CommandPictureBytes(value, 0, &length) : nullptr;
    if (!bytes || length == 0)
        return VR_WRONG_PARAM_TYPE;
    FormDefinitionBinary binary;
    binary.data = static_cast<const uint8_t*>(bytes);
    binary.length = length;
    binary.present = true;
    CInUsePic* picture = nullptr;
    if (const VRESULT made = MakeMenuItemPicture(binary, &picture); made != VR_OK)
        return made;
    MenuItem& item = m_menuItems[index];
    // The item gives up its old reference and takes over the one MakeMenuItemPicture returned, so
    // nothing is released for the new picture here.
    ReleasePictureRef(&item.picture);
    item.picture = picture;
    if (item.level == 1)
        RelayoutMenuBarFrame();
    return VR_OK;
}

// For changes that can alter the size of a bar item. The bar is laid out first, then the frame
// around it, and the caption is refreshed last.
void CForm::RelayoutMenuBarFrame()
{
    LayoutMenuBar();
    RelayoutFrame();
    RefreshFrameCaption();
}

// Unlike ProcessMenuRequest, an index outside the table is answered with VR_OK and changes
// nothing.
uint32_t CForm::DeleteMenuItem(int32_t index)
{
    if (m_plainForm || index < 0 || index >= m_menuSize)
        return VR_OK;
    const uint8_t level = m_menuItems[index].level;
    // The item and its sub-items form one run that ends at the next item of the same or a higher
    // rank. With levels 1, 2, 3, 2, 1 and index 1, end becomes 3 and items 1 and 2 go.
    int32_t end = index + 1;
    while (end < m_menuSize && m_menuItems[end].level > level)
        ++end;
    // The parent is searched before the items move; it lies before them, so its index stays.
    const int32_t parent = level > 2 ? FindMenuParent(index) : -1;
    // What the items hold must be given up before the move below overwrites them, since afterwards
    // no pointer to their captions and pictures is left.
    for (int32_t i = index; i < end; ++i) {
        if (CVornMenu* popup = m_menuItems[i].popup)
            popup->CloseMenus(false);
        m_menuItems[i].popup = nullptr;
        FreeFormText(m_menuItems[i].caption);
        ReleasePictureRef(&m_menuItems[i].picture);
    }
    // The items move as plain bytes, so their captions and pictures pass along without being
    // copied. The block keeps its size and only m_menuSize shrinks; a run at the table's end moves
    // zero bytes.
    std::memmove(m_menuItems + index, m_menuItems + end, sizeof(MenuItem) * static_cast<std::size_t>(m_menuSize - end));
    m_menuSize -= end - index;
    if (level > 1) {
        if (parent >= 0)
            MarkSubmenuOwner(parent);
        return VR_OK;
    }
    // When the last visible bar item has gone, the caption of the outermost MDI frame is
    // refreshed, not just this form's. Otherwise the bar stays and the frame change is enough.
    if (RecomputeMenuBarItems()) {
        CForm* outer = this;
        while (outer->GetMdiFrame())
            outer = outer->GetMdiFrame();
        outer->RefreshFrameCaption();
        ReapplyBorderStyle();
    } else {
        FrameChanged();
    }
    if (m_pApplication && m_pApplication->IsCompact()) {
        if (CWindow* outermost = GetOutermost())
            outermost->Invalidate();
    }
    return VR_OK;
}

// Everything that can fail comes first: the record is read, the item is built aside and the table
// is grown. Only then are items moved and flags changed, so a refused insert leaves the menu as it
// was.
uint32_t CForm::InsertMenuItem(int32_t after, DskParam* in)
{
    if (m_plainForm)
        return VR_OK;
    if (after < 0 || after >= m_menuSize)
        return VR_MENU_INSERT_OUT_OF_RANGE;
    uint32_t length = 0;
    const auto* record = static_cast<const uint8_t*>(in ? GetParamBinary(in, &length) : nullptr);
    MenuDefinition d;
    if (!record || ReadMenuDefinition(record, length, d, GetName()) != VR_OK)
        return VR_WRONG_PARAM_TYPE;
    // The new item follows the option item's sub-items: one level deeper than it at most.
    if (d.level > static_cast<uint32_t>(m_menuItems[after].level) + 1) {
        ProgramLog().log("Menu item of %s refused: level %u under an item of level %u", GetName(), d.level,
                         m_menuItems[after].level);
        return VR_WRONG_PARAM_TYPE;
    }
    // The new id is one above the highest id among items without sub-items, and at least
    // FIRST_MENU_ITEM_ID. Items that own sub-items are left out of the search.
    uint32_t id = FIRST_MENU_ITEM_ID;
    for (int32_t i = 0; i < m_menuSize; ++i) {
        if (!(m_menuItems[i].flags & MENU_ITEM_HAS_SUBITEMS) && m_menuItems[i].id >= id)
            id = m_menuItems[i].id + 1;
    }
    MenuItem made{};
    if (const VRESULT texts = SetMenuItemTexts(made, d, false); texts != VR_OK)
        return texts;
    // Until it is stored in the table, the item's caption and picture belong to this method, so
    // each failure from here on has to free what was already made.
    if (const VRESULT picture = MakeMenuItemPicture(d.picture, &made.picture); picture != VR_OK) {
        FreeFormText(made.caption);
        return picture;
    }
    auto* items = static_cast<MenuItem*>(
        vosPrivateHeap().realloc(m_menuItems, sizeof(MenuItem) * static_cast<std::size_t>(m_menuSize + 1)));
    // The result is checked before m_menuItems is replaced, so a failed growth does not lose the
    // pointer to the table.
    if (!items) {
        FreeFormText(made.caption);
        ReleasePictureRef(&made.picture);
        return VR_OUT_OF_MEMORY;
    }
    m_menuItems = items;
    // With levels 1, 2, 2, 1 and after 0, at becomes 3: a level 2 item becomes the last sub-item,
    // a level 1 item the next bar item.
    int32_t at = after + 1;
    while (at < m_menuSize && m_menuItems[at].level > m_menuItems[after].level)
        ++at;
    std::memmove(m_menuItems + at + 1, m_menuItems + at, sizeof(MenuItem) * static_cast<std::size_t>(m_menuSize - at));
    ++m_menuSize;
    MenuItem& owner = m_menuItems[after];
    if (d.level != owner.level && !(owner.flags & MENU_ITEM_HAS_SUBITEMS)) {
        // The visible state is remembered because hiding clears it. The owner gets its sub-item
        // flag while hidden and is then shown again through SetMenuItemVisible, so the bar and
        // parent updates run for it; an owner that was hidden stays so.
        const bool wasVisible = (owner.flags & MENU_ITEM_VISIBLE) != 0;
        SetMenuItemVisible(after, false);
        m_menuItems[after].flags |= MENU_ITEM_HAS_SUBITEMS;
        if (wasVisible)
            SetMenuItemVisible(after, true);
    }
    made.id = id;
    made.level = static_cast<uint8_t>(d.level);
    made.command = d.command;
    if (d.events & MENU_EVENT_SELECT)
        made.flags |= MENU_ITEM_SERVER_SELECT;
    if (d.events & MENU_EVENT_CLICK)
        made.flags |= MENU_ITEM_SERVER_CLICK;
    // The checked and enabled bits are taken over from the item at after.
    made.flags |= m_menuItems[after].flags & MENU_ITEM_CHECKED;
    if (m_menuItems[after].flags & MENU_ITEM_ENABLED)
        made.flags |= MENU_ITEM_ENABLED | MENU_ITEM_DEFINED_ENABLED;
    // From here the table owns the caption and picture.
    m_menuItems[at] = made;
    if (made.level == 1)
        LayoutMenuBar();
    // Visibility comes last because SetMenuItemVisible works on the table by index and needs the
    // item's level in place to update its parent or the bar.
    return SetMenuItemVisible(at, d.visible);
}

// At most one item is highlighted: the old one loses its flags and is reported as left before the
// new one is marked and reported. An index outside the table, such as -1, only clears the
// highlight. The result is true when the highlight changed.
bool CForm::SelectMenuItem(int32_t index)
{
    int32_t old = -1;
    for (int32_t i = 0; i < m_menuSize; ++i) {
        if (m_menuItems[i].flags & MENU_ITEM_HIGHLIGHTED) {
            old = i;
            break;
        }
    }
    if (old >= 0 && old == index)
        return false;
    const bool exists = index >= 0 && index < m_menuSize;
    // The id outlasts a shift of the table: if the server deletes one item at 2 during the event,
    // the item from 4 is found again at 3.
    const uint32_t id = exists ? m_menuItems[index].id : 0;
    bool changed = false;
    if (old >= 0) {
        MenuItem& item = m_menuItems[old];
        item.flags &= ~(MENU_ITEM_HIGHLIGHTED | MENU_ITEM_RAISED | MENU_ITEM_EXPLICIT_POPUP);
        changed = true;
        const bool newHandled = exists && (m_menuItems[index].flags & MENU_ITEM_SERVER_SELECT);
        // A thin client sends the event only for items flagged for it; otherwise it goes out for
        // each change. The usage field marks the case where the new item will send a select of its
        // own.
        if (!g_isThinClient || (item.flags & MENU_ITEM_SERVER_SELECT))
            SendMenuSelect(old, true, g_isThinClient && newHandled ? kUsageServerHandles : DSK_MODE_INPUT);
    }
    if (!exists)
        return changed;
    // The server may have changed the table while the event was out.
    const int32_t now = FindMenuItemIndex(id);
    // The item was deleted meanwhile, so nothing is highlighted, yet the old item's loss still
    // counts as a change.
    if (now < 0)
        return changed;
    m_menuItems[now].flags |= MENU_ITEM_HIGHLIGHTED;
    if (!g_isThinClient || (m_menuItems[now].flags & MENU_ITEM_SERVER_SELECT))
        SendMenuSelect(now, false, DSK_MODE_INPUT);
    return true;
}

// The event carries a list of two: the item's index and a boolean that is true for the item losing
// the highlight. The boolean's usage field carries the extra hint. All parameters are locals,
// valid only until SendEvent returns.
void CForm::SendMenuSelect(int32_t index, bool leaving, uint8_t usage)
{
    DskParam item{};
    MakeParamInteger(&item, static_cast<uint32_t>(index));
    DskParam flag{};
    MakeParamBoolean(&flag, leaving, usage);
    DskParam list{};
    MakeParamList2(&list, &item, &flag);
    SendEvent(EventNumber::Select, this, &list, nullptr);
}
