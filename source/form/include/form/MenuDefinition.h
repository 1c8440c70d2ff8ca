#pragma once
// The menu records of a form definition's menu section, of request 55 and of method 83: little-endian and
// packed, each beginning with its own length. The reader checks a record, or a whole section, before any
// item is built from it, so that a refused menu leaves the form's table as it was.
#include <cstddef>
#include <cstdint>

#include "controlbase/FormDefinition.h"
#include "general/ResultCodes.h"

// Offsets of a menu record.
constexpr uint32_t MENU_DEF_LENGTH = 0;             // i32: the step to the next record
constexpr uint32_t MENU_DEF_STANDARD_COMMAND = 4;   // i32: standard command 1..9, other values none
constexpr uint32_t MENU_DEF_COMMAND = 12;           // u16: command word (request 55 only)
constexpr uint32_t MENU_DEF_LEVEL = 16;             // u32: 1 the menu bar, 2 and more popup levels
constexpr uint32_t MENU_DEF_ENABLED_THRESHOLD = 20; // i32: with byte 37, enabled only up to the load level
constexpr uint32_t MENU_DEF_VISIBLE_THRESHOLD = 24; // i32: with byte 40, visible only up to the load level
constexpr uint32_t MENU_DEF_MODIFIERS = 28;         // u8: 4 Shift, 8 Ctrl, 16 Alt
constexpr uint32_t MENU_DEF_EVENTS = 34;            // u8: 0x02 select and 0x01 click handled by the server
constexpr uint32_t MENU_DEF_KEY = 35;               // u8: shortcut virtual key; 32 and 63 none
constexpr uint32_t MENU_DEF_CHECKED = 36;           // u8
constexpr uint32_t MENU_DEF_ENABLED = 37;           // u8
constexpr uint32_t MENU_DEF_HAS_SUBITEMS = 38;      // u8
constexpr uint32_t MENU_DEF_VISIBLE = 40;           // u8
constexpr uint32_t MENU_DEF_WINDOW_LIST = 41;       // u8: a bar menu that lists the MDI children
constexpr uint32_t MENU_DEF_VALUES = 42;            // typed values: name, caption, picture
// The fixed part and three absent values.
constexpr uint32_t MENU_DEF_MINIMUM = MENU_DEF_VALUES + 3;

constexpr uint8_t MENU_MODIFIER_SHIFT = 4;
constexpr uint8_t MENU_MODIFIER_CTRL = 8;
constexpr uint8_t MENU_MODIFIER_ALT = 16;
constexpr uint8_t MENU_MODIFIERS_ALL = MENU_MODIFIER_SHIFT | MENU_MODIFIER_CTRL | MENU_MODIFIER_ALT;
constexpr uint8_t MENU_EVENT_CLICK = 0x01;
constexpr uint8_t MENU_EVENT_SELECT = 0x02;
// The longest item name the item's name field holds.
constexpr std::size_t MENU_NAME_MAX = 36;
// Standard commands 1..9 (the client runs them itself).
constexpr int32_t MENU_STANDARD_COMMANDS = 9;

// Result codes of the menu requests.
constexpr VRESULT VR_MENU_INDEX_OUT_OF_RANGE = 14017;  // a popup request for an index outside the table
constexpr VRESULT VR_MENU_HAS_NO_SUBMENU = 14070;      // a popup request for an item without sub-items
constexpr VRESULT VR_MENU_INSERT_OUT_OF_RANGE = 14094; // an insert after an index outside the table

// One checked menu record; texts and picture point into the record.
struct MenuDefinition {
    uint32_t length = 0;
    int32_t standardCommand = 0;
    uint16_t command = 0;
    uint32_t level = 0;
    int32_t enabledThreshold = 0;
    int32_t visibleThreshold = 0;
    uint8_t modifiers = 0;
    uint8_t events = 0;
    uint8_t key = 0;
    bool checked = false;
    bool enabled = false;
    bool hasSubItems = false;
    bool visible = false;
    bool windowList = false;
    const char* name = nullptr;     // none when absent
    const char* caption = nullptr;  // none when absent
    FormDefinitionBinary picture;
};

// Reads the record at the start of [record, record + available): its length lies inside the bytes and
// holds its values, the level is 1 or more, the name fits the name field and the modifiers are Shift,
// Ctrl and Alt only. 0, or VR_SERVER_RECORD_CUT with one log line naming the fault (what names the
// record's source for that line).
VRESULT ReadMenuDefinition(const uint8_t* record, uint32_t available, MenuDefinition& definition, const char* what);

// Checks a whole section of records and counts them: each record as above, the first at level 1 and no
// level more than one deeper than the record before it. 0 or VR_SERVER_RECORD_CUT.
VRESULT CheckMenuSection(const uint8_t* section, uint32_t size, uint32_t& count, const char* what);

// The records of a section that CheckMenuSection accepted, in order; visit(index, definition) answers
// false to stop.
template <typename Visit>
void ForEachMenuDefinition(const uint8_t* section, uint32_t size, Visit visit)
{
    uint32_t offset = 0;
    for (uint32_t index = 0; offset < size; ++index) {
        MenuDefinition definition;
        if (ReadMenuDefinition(section + offset, size - offset, definition, nullptr) != VR_OK)
            return;
        if (!visit(index, definition))
            return;
        offset += definition.length;
    }
}

// The key of a record as the item keeps it: 32 and 63 mean none.
uint8_t MenuShortcutKey(uint8_t key);
// The shortcut text of a key and its modifiers, appended to the caption in buffer (nul-terminated, of
// the capacity given): a tab, "Shift+", "Ctrl+", "Alt+" and the key's name. Nothing for key 0. Answers
// the new length; a text that does not fit is cut.
std::size_t AppendMenuShortcutText(char* buffer, std::size_t capacity, uint8_t key, uint8_t modifiers);
// The longest shortcut text: a tab, the three modifier words and "Bksp" or "F12".
constexpr std::size_t MENU_SHORTCUT_TEXT_MAX = 1 + 6 + 5 + 4 + 4;
