// The form's menu table from menu records: the menu section of the definition, and method 83, which
// replaces the whole menu. A table is built aside and put in place only when every record made an item,
// so that a refused menu leaves the form's menu as it was.
#include "form/CForm.h"
#include "form/CVornMenu.h"

#include <cstring>

#include "applic/CApplication.h"
#include "applic/ProgramLog.h"
#include "applic/RunTimeState.h"
#include "FormMenuBuild.h"
#include "form/MenuDefinition.h"
#include "form/MenuItem.h"
#include "FormText.h"
#include "general/DskParamOps.h"
#include "general/PictureInfo.h"
#include "general/protocol/Properties.h"
#include "inusepic/CInUsePic.h"
#include "vomos/VomLog.h"
#include "vomos/VornString.h"
#include "vomos/XHeap.h"

namespace {

// Turns menu records into the MenuItem table a CForm owns. Both entry points check the bytes first
// to learn the item count, allocate a zeroed table and fill one entry per record through
// SetMenuItemTexts and MakeMenuItemPicture. SetMenuItems then passes the table to the form and
// frees the old one, while a failed record sends the partly filled table to FreeMenuItemTable.
// LoadMenuDefinition also takes thresholds, shortcuts and standard commands from the records;
// ReplaceMenu takes fewer fields and applies visibility last.
constexpr uint32_t kPictureKindPlainIcon = 98;

// A typed text of a record converted from the server's character set; empty when absent.
VornString convertMenuText(const char* text)
{
    VornString converted;
    if (!text)
        return converted;
    const uint8_t* cursor = reinterpret_cast<const uint8_t*>(text);
    // The length includes the terminating zero, so the reader gets the whole C string with its
    // end.
    ReadConvertedString(cursor, cursor + std::strlen(text) + 1, converted);
    return converted;
}

} // namespace

MenuItem* AllocateMenuItems(uint32_t count)
{
    // A count of 0 still allocates one entry, so a null result means that memory ran out and not
    // that the menu is empty.
    return static_cast<MenuItem*>(vosPrivateHeap().allocZeroed(sizeof(MenuItem) * (count ? count : 1)));
}

void FreeMenuItemTable(MenuItem* items, uint32_t count)
{
    if (!items)
        return;
    // Runs over the full count even when filling stopped early: entries never reached still hold
    // the null caption and picture of the zeroed allocation.
    for (uint32_t i = 0; i < count; ++i) {
        FreeFormText(items[i].caption);
        ReleasePictureRef(&items[i].picture);
    }
    vosPrivateHeap().free(items);
}

VRESULT MakeMenuItemPicture(const FormDefinitionBinary& value, CInUsePic** picture)
{
    *picture = nullptr;
    if (!value.present || value.length == 0)
        return VR_OK;
    // Without a runtime the item is still made, just without a picture; this does not count as an
    // error.
    CRunTimeState* runtime = AppRunTime();
    if (!runtime)
        return VR_OK;
    const uint32_t kind = GetPictureType(value.data, value.length) == PICTURE_ICON ? kPictureKindPlainIcon : 0;
    void* made = nullptr;
    // Whatever was made is stored in the caller's pointer before the result is looked at, so the
    // failure branch can release it from there.
    const VRESULT result = runtime->CreatePictureFromValue(&made, value.data, value.length, kind, true, 0, 0);
    *picture = static_cast<CInUsePic*>(made);
    if (result != VR_OK) {
        ReleasePictureRef(picture);
        ProgramLog().log("Menu item picture of %u bytes refused: %u", value.length, result);
    }
    return result;
}

VRESULT SetMenuItemTexts(MenuItem& item, const MenuDefinition& d, bool withShortcut)
{
    const VornString name = convertMenuText(d.name);
    std::size_t nameLength = std::strlen(name.c_str());
    // The name is cut to MENU_NAME_MAX bytes, which leaves room for the terminating zero written
    // below.
    if (nameLength > MENU_NAME_MAX)
        nameLength = MENU_NAME_MAX;
    std::memcpy(item.name, name.c_str(), nameLength);
    item.name[nameLength] = '\0';

    const VornString caption = convertMenuText(d.caption);
    const std::size_t captionLength = std::strlen(caption.c_str());
    // Room for the caption, the longest shortcut text and the zero: a caption of 5 bytes gets 5 +
    // MENU_SHORTCUT_TEXT_MAX + 1, whether or not a shortcut is appended.
    const std::size_t capacity = captionLength + MENU_SHORTCUT_TEXT_MAX + 1;
    char* text = static_cast<char*>(vosPrivateHeap().alloc(capacity));
    if (!text)
        return VR_OUT_OF_MEMORY;
    std::memcpy(text, caption.c_str(), captionLength + 1);
    // The bar shows no shortcut, and an item that opens a submenu is no command a key could choose.
    if (withShortcut && !d.hasSubItems && d.level > 1)
        AppendMenuShortcutText(text, capacity, MenuShortcutKey(d.key), d.modifiers);
    // The old caption goes only once the new one is complete, so running out of memory leaves the
    // item with its former caption. The item owns the new text.
    FreeFormText(item.caption);
    item.caption = text;
    return VR_OK;
}

uint32_t CForm::LoadMenuDefinition(const uint8_t* menu, uint32_t size, uint32_t loadLevel)
{
    // An empty section, or a plain form, ends with no menu at all and still succeeds.
    if (size == 0 || m_plainForm) {
        FreeMenuItems();
        return VR_OK;
    }
    uint32_t count = 0;
    if (const VRESULT checked = CheckMenuSection(menu, size, count, GetName()); checked != VR_OK)
        return checked;
    MenuItem* items = AllocateMenuItems(count);
    if (!items)
        return VR_OUT_OF_MEMORY;
    // Collected locally like the table, so a failed record leaves the form's own ids untouched.
    // Entries that no record claims stay 0.
    uint32_t standard[MENU_STANDARD_COMMANDS] = {};
    bool barItems = false;
    uint32_t made = 0;
    VRESULT result = VR_OK;
    ForEachMenuDefinition(menu, size, [&](uint32_t index, const MenuDefinition& d) {
        MenuItem& item = items[index];
        // Ids follow the record order, so the first record gets FIRST_MENU_ITEM_ID and the third
        // gets FIRST_MENU_ITEM_ID + 2.
        const uint32_t id = FIRST_MENU_ITEM_ID + index;
        if (d.events & MENU_EVENT_SELECT)
            item.flags |= MENU_ITEM_SERVER_SELECT;
        if (d.events & MENU_EVENT_CLICK)
            item.flags |= MENU_ITEM_SERVER_CLICK;
        if ((result = SetMenuItemTexts(item, d, true)) != VR_OK)
            return false;
        // Standard commands count from 1 and the array from 0: command 3 in record 5 stores
        // FIRST_MENU_ITEM_ID + 5 in standard[2]. If two records name the same command, the later
        // one wins.
        if (d.standardCommand >= 1 && d.standardCommand <= MENU_STANDARD_COMMANDS)
            standard[d.standardCommand - 1] = id;
        if ((result = MakeMenuItemPicture(d.picture, &item.picture)) != VR_OK)
            return false;
        // The bar's rows are kept for a bar item defined visible, whatever its threshold says.
        if (d.visible && d.level == 1)
            barItems = true;
        if (d.hasSubItems) {
            item.flags |= MENU_ITEM_HAS_SUBITEMS;
            if (d.level == 1 && d.windowList)
                item.flags |= MENU_ITEM_WINDOW_LIST;
        }
        // Thresholds are compared with the load level: an enabled item with threshold 2 stays
        // disabled at level 1 and becomes enabled at level 2. Visibility has its own threshold.
        const int64_t level = loadLevel;
        if (d.enabled && d.enabledThreshold <= level)
            item.flags |= MENU_ITEM_ENABLED | MENU_ITEM_DEFINED_ENABLED;
        if (d.visible && d.visibleThreshold <= level)
            item.flags |= MENU_ITEM_VISIBLE;
        if (d.checked)
            item.flags |= MENU_ITEM_CHECKED;
        item.id = id;
        item.level = static_cast<uint8_t>(d.level);
        item.command = 0;
        item.modifiers = d.modifiers;
        item.key = MenuShortcutKey(d.key);
        made = index + 1;
        return true;
    });
    if (result != VR_OK) {
        // The items read so far go with the rest: a form whose menu failed is not built.
        FreeMenuItemTable(items, count);
        return result;
    }
    SetMenuItems(items, static_cast<int32_t>(made));
    std::memcpy(m_standardCommandIds, standard, sizeof standard);
    // Must follow SetMenuItems, which frees the old table through FreeMenuItems and thereby resets
    // this flag to false.
    m_hasMenuBarItems = barItems;
    LayoutMenuBar();
    return VR_OK;
}

uint32_t CForm::ReplaceMenu(DskParam* in)
{
    uint32_t length = 0;
    const auto* bytes = static_cast<const uint8_t*>(in ? GetParamBinary(in, &length) : nullptr);
    // No parameter or an empty value removes the menu; a form that has none is left alone without
    // a frame update.
    if (!bytes || length == 0) {
        if (m_menuSize > 0) {
            if (CVornMenu* popup = GetOutermostFrame()->GetMenuPopup(); popup && popup->GetMenuForm() == this)
                ExitMenuMode(false);
            FreeMenuItems();
            FrameChanged();
        }
        return VR_OK;
    }
    uint32_t count = 0;
    if (CheckMenuSection(bytes, length, count, GetName()) != VR_OK)
        return VR_WRONG_PARAM_TYPE;
    MenuItem* items = AllocateMenuItems(count);
    if (!items)
        return VR_OUT_OF_MEMORY;
    // Open popups show the old table: they go with it.
    if (CVornMenu* popup = GetOutermostFrame()->GetMenuPopup(); popup && popup->GetMenuForm() == this)
        ExitMenuMode(false);
    VRESULT result = VR_OK;
    // Visibility is applied after the table is in place, through the menu request, as for new items.
    bool* visible = static_cast<bool*>(vosPrivateHeap().allocZeroed(count));
    if (!visible) {
        // A plain free is enough here, since no entry has a caption or picture yet.
        vosPrivateHeap().free(items);
        return VR_OUT_OF_MEMORY;
    }
    // Fields not set here, such as the shortcut key and the event flags, keep the zeros of the
    // allocation.
    ForEachMenuDefinition(bytes, length, [&](uint32_t index, const MenuDefinition& d) {
        MenuItem& item = items[index];
        item.id = FIRST_MENU_ITEM_ID + index;
        item.level = static_cast<uint8_t>(d.level);
        if (d.enabled)
            item.flags |= MENU_ITEM_ENABLED;
        visible[index] = d.visible;
        if ((result = SetMenuItemTexts(item, d, false)) != VR_OK)
            return false;
        result = MakeMenuItemPicture(d.picture, &item.picture);
        return result == VR_OK;
    });
    if (result != VR_OK) {
        FreeMenuItemTable(items, count);
        vosPrivateHeap().free(visible);
        return result;
    }
    // From here the form owns the table, so only the visibility array is left to free.
    SetMenuItems(items, static_cast<int32_t>(count));
    for (int32_t i = 0; i < m_menuSize; ++i) {
        DskParam value{};
        MakeParamBoolean(&value, visible[i]);
        ProcessMenuRequest(MENU_REQUEST_VISIBLE, i, &value);
    }
    vosPrivateHeap().free(visible);
    LayoutMenuBar();
    FrameChanged();
    return VR_OK;
}
