// Reading the menu records: every field and typed value inside the record, the record inside its bytes,
// and the levels of a section in pre-order, before anything is built from them.
#include "form/MenuDefinition.h"

#include <cstdio>
#include <cstring>

#include "applic/ProgramLog.h"
#include "vomos/VomLog.h"

namespace {

// Decodes menu records and turns shortcut keys into text. ReadMenuDefinition decodes one record,
// while CheckMenuSection walks a run of them by their own lengths; both go through readRecord, so
// they apply the same field checks, and a refusal goes to the log with its byte offset. The walk
// adds the one rule that needs two records, the order of levels. The shortcut functions work apart
// from the records, on a key and a modifier byte.
constexpr uint8_t kKeyNoneSpace = 32;
constexpr uint8_t kKeyNoneQuestion = 63;
constexpr uint8_t kKeyBackspace = 8;
constexpr uint8_t kKeyInsert = 45;
constexpr uint8_t kKeyDelete = 46;
constexpr uint8_t kKeyF1 = 112;
constexpr uint8_t kKeyF12 = 123;

VRESULT refuse(const char* what, uint32_t offset, const char* fault)
{
    // A null menu name silences the log; the caller gets the same refusal either way.
    if (what)
        ProgramLog().log("Menu of %s refused at byte %u: %s", what, offset, fault);
    return VR_SERVER_RECORD_CUT;
}

VRESULT readRecord(const uint8_t* r, uint32_t available, MenuDefinition& d, const char* what, uint32_t at)
{
    if (available < MENU_DEF_MINIMUM)
        return refuse(what, at, "the record is cut");
    const int32_t length = static_cast<int32_t>(FormDefLoad32(r + MENU_DEF_LENGTH));
    // Compared as signed, a length with its top bit set is negative and refused. One that passes
    // lies between the minimum and the bytes left, which keeps the value reader and the section
    // walk in bounds.
    if (length < static_cast<int32_t>(MENU_DEF_MINIMUM) || static_cast<uint32_t>(length) > available)
        return refuse(what, at, "the record's length does not fit its bytes");
    d.length = static_cast<uint32_t>(length);
    d.standardCommand = static_cast<int32_t>(FormDefLoad32(r + MENU_DEF_STANDARD_COMMAND));
    d.command = FormDefLoad16(r + MENU_DEF_COMMAND);
    d.level = FormDefLoad32(r + MENU_DEF_LEVEL);
    d.enabledThreshold = static_cast<int32_t>(FormDefLoad32(r + MENU_DEF_ENABLED_THRESHOLD));
    d.visibleThreshold = static_cast<int32_t>(FormDefLoad32(r + MENU_DEF_VISIBLE_THRESHOLD));
    d.modifiers = r[MENU_DEF_MODIFIERS];
    d.events = r[MENU_DEF_EVENTS];
    d.key = r[MENU_DEF_KEY];
    d.checked = r[MENU_DEF_CHECKED] != 0;
    d.enabled = r[MENU_DEF_ENABLED] != 0;
    d.hasSubItems = r[MENU_DEF_HAS_SUBITEMS] != 0;
    d.visible = r[MENU_DEF_VISIBLE] != 0;
    d.windowList = r[MENU_DEF_WINDOW_LIST] != 0;
    // A level of 0, or one no menu can nest to, makes no item of the table.
    if (d.level < 1 || d.level > 255)
        return refuse(what, at, "the level is outside 1..255");
    if (d.modifiers & ~MENU_MODIFIERS_ALL)
        return refuse(what, at, "the shortcut modifiers are not Shift, Ctrl and Alt");
    // Bounded by the record's own length, not by the bytes available, so a value cannot run on
    // into the next record.
    FormValueReader values{r + MENU_DEF_VALUES, r + d.length};
    if (!values.ReadString(d.name) || !values.ReadString(d.caption) || !values.ReadBinary(d.picture))
        return refuse(what, at, "the name, caption or picture runs past the record");
    if (d.name && std::strlen(d.name) > MENU_NAME_MAX)
        return refuse(what, at, "the item name is longer than 36 characters");
    return VR_OK;
}

} // namespace

VRESULT ReadMenuDefinition(const uint8_t* record, uint32_t available, MenuDefinition& definition, const char* what)
{
    // Resetting first leaves nothing of an earlier record; after a refusal the fields read so far
    // stay set.
    definition = MenuDefinition{};
    return readRecord(record, available, definition, what, 0);
}

VRESULT CheckMenuSection(const uint8_t* section, uint32_t size, uint32_t& count, const char* what)
{
    // After a refusal this holds the number of records accepted before the faulty one.
    count = 0;
    uint32_t offset = 0;
    // Starting at 0 forces the first item to level 1. Levels 1, 2, 3, 1 pass, since going back up
    // is free, but 1, 3 is refused because 3 > 1 + 1.
    uint32_t previousLevel = 0;
    while (offset < size) {
        MenuDefinition d;
        if (const VRESULT read = readRecord(section + offset, size - offset, d, what, offset); read != VR_OK)
            return read;
        // Pre-order: an item is a child of the item before it at most.
        if (d.level > previousLevel + 1)
            return refuse(what, offset, "the level is more than one deeper than the item before it");
        previousLevel = d.level;
        // The length was checked against size - offset, so the walk cannot step past the end of
        // the section.
        offset += d.length;
        ++count;
    }
    return VR_OK;
}

uint8_t MenuShortcutKey(uint8_t key)
{
    // Key codes 32 and 63 both mean no shortcut and become 0, for which AppendMenuShortcutText
    // adds nothing.
    return key == kKeyNoneSpace || key == kKeyNoneQuestion ? 0 : key;
}

std::size_t AppendMenuShortcutText(char* buffer, std::size_t capacity, uint8_t key, uint8_t modifiers)
{
    std::size_t length = std::strlen(buffer);
    if (key == 0)
        return length;
    // The longest text built here is a tab and "Shift+Ctrl+Alt+Bksp", 20 characters, so
    // MENU_SHORTCUT_TEXT_MAX must not go below that.
    char text[MENU_SHORTCUT_TEXT_MAX + 1] = "\t";
    if (modifiers & MENU_MODIFIER_SHIFT)
        std::strcat(text, "Shift+");
    if (modifiers & MENU_MODIFIER_CTRL)
        std::strcat(text, "Ctrl+");
    if (modifiers & MENU_MODIFIER_ALT)
        std::strcat(text, "Alt+");
    // Zero-filled, so setting only name[0] for a letter or digit still leaves a terminated string.
    char name[8] = "";
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'))
        name[0] = static_cast<char>(key);
    else if (key >= kKeyF1 && key <= kKeyF12)
        std::snprintf(name, sizeof name, "F%d", key - (kKeyF1 - 1));
    else if (key == kKeyDelete)
        std::strcpy(name, "Del");
    else if (key == kKeyInsert)
        std::strcpy(name, "Ins");
    else if (key == kKeyBackspace)
        std::strcpy(name, "Bksp");
    std::strcat(text, name);
    // One place is kept for the terminator. With capacity 10 and "Open" in the buffer, Ctrl+O adds
    // the tab and "Ctrl", then stops at length 9.
    for (const char* c = text; *c && length + 1 < capacity; ++c)
        buffer[length++] = *c;
    if (capacity)
        buffer[length < capacity ? length : capacity - 1] = '\0';
    return length;
}
