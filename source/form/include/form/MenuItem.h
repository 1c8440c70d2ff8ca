#pragma once
// One entry of a form's menu table, kept in pre-order: the children of an item are the items after it
// one level deeper, up to the next item whose level is not deeper than its own.
#include <cstdint>

class CInUsePic;
class CVornMenu;

// Item flags.
constexpr uint32_t MENU_ITEM_HAS_SUBITEMS = 0x001;
constexpr uint32_t MENU_ITEM_VISIBLE = 0x002;
constexpr uint32_t MENU_ITEM_ENABLED = 0x004;
constexpr uint32_t MENU_ITEM_CHECKED = 0x008;
constexpr uint32_t MENU_ITEM_HIGHLIGHTED = 0x010;
constexpr uint32_t MENU_ITEM_RAISED = 0x020;
constexpr uint32_t MENU_ITEM_SERVER_SELECT = 0x040;
constexpr uint32_t MENU_ITEM_SERVER_CLICK = 0x080;
constexpr uint32_t MENU_ITEM_WINDOW_LIST = 0x100;
constexpr uint32_t MENU_ITEM_EXPLICIT_POPUP = 0x200;
constexpr uint32_t MENU_ITEM_DEFINED_ENABLED = 0x400;

// The id of the first item of a loaded menu; the next items count up from it.
constexpr uint32_t FIRST_MENU_ITEM_ID = 9001;

// What menu mode shows: the form's menus, the form's system menu, the active MDI child's system menu.
constexpr uint32_t MENU_KIND_BAR = 1;
constexpr uint32_t MENU_KIND_SYSTEM = 2;
constexpr uint32_t MENU_KIND_CHILD_SYSTEM = 3;
// Menu modes: a bar item highlighted, a popup open, and a highlighted item without sub-items that keeps
// the open mode for the next one.
constexpr uint32_t MENU_MODE_HIGHLIGHT = 1;
constexpr uint32_t MENU_MODE_OPEN = 2;
constexpr uint32_t MENU_MODE_HIGHLIGHT_KEEP_OPEN = 3;

// The options of the menu request.
constexpr uint32_t MENU_REQUEST_ENABLED = 1;
constexpr uint32_t MENU_REQUEST_CHECKED = 2;
constexpr uint32_t MENU_REQUEST_VISIBLE = 3;
constexpr uint32_t MENU_REQUEST_CAPTION = 4;
constexpr uint32_t MENU_REQUEST_PICTURE = 5;

struct MenuItem {
    uint32_t id;
    CInUsePic* picture;
    char* caption;  // on the heap "vex"
    CVornMenu* popup;
    uint32_t flags;
    uint16_t command;
    uint16_t rowHeight;
    uint16_t pictureWidth;
    uint16_t textWidth;
    uint16_t shortcutWidth;
    int32_t left;
    int32_t top;
    uint8_t level;
    uint8_t modifiers;
    uint8_t key;
    char name[37];
};
