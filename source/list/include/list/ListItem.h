#pragma once
// One item of a list box. The platform may hand a list a whole array of these records, so the layout is
// fixed byte for byte.
#include <cstddef>
#include <cstdint>

class CInUsePic;

// No colour of the item's own: the list's.
constexpr uint32_t LIST_ITEM_NO_COLOR = 0x80000000;

// Picture types of an item.
constexpr uint8_t LIST_PICTURE_CLOSED = 0;
constexpr uint8_t LIST_PICTURE_OPEN = 1;
constexpr uint8_t LIST_PICTURE_LEAF = 2;
constexpr uint8_t LIST_PICTURE_AUTOMATIC = 3;

constexpr uint8_t LIST_LEVEL_MAX = 63;

struct ListItem {
    uint32_t backColor = LIST_ITEM_NO_COLOR;  // 0: u32 itemBackColor
    uint32_t reserved4 = 0;                   // 4: u32
    uint32_t reserved8 = 0;                   // 8: u32
    uint32_t foreColor = LIST_ITEM_NO_COLOR;  // 12: u32 itemForeColor
    int16_t cachedWidth = 0;                  // 16: i16 indent plus text width; 0 = measure again
    uint8_t level = 1;                        // 18: u8 tree level 1..63
    uint8_t pictureType = LIST_PICTURE_AUTOMATIC;  // 19: u8
    uint8_t enabled = 1;                      // 20: u8
    uint8_t expanded = 0;                     // 21: u8
    uint8_t selected = 0;                     // 22: u8 (multiple selection only)
    uint8_t visible = 1;                      // 23: u8 every ancestor expanded
    char* text = nullptr;                     // 24: heap copy; null reads as empty
    CInUsePic* picture = nullptr;             // 32: the item's own picture
    uint64_t reserved40 = 0;                  // 40: u64
    uint64_t reserved48 = 0;                  // 48: 14 bytes, set as u64, u32, u16
    uint32_t reserved56 = 0;
    uint16_t reserved60 = 0;
    uint16_t padding62 = 0;                   // 62
};

static_assert(sizeof(ListItem) == 64);
static_assert(offsetof(ListItem, foreColor) == 12);
static_assert(offsetof(ListItem, cachedWidth) == 16);
static_assert(offsetof(ListItem, visible) == 23);
static_assert(offsetof(ListItem, text) == 24);
static_assert(offsetof(ListItem, picture) == 32);
static_assert(offsetof(ListItem, reserved48) == 48);

// A record with the defaults, or null without memory.
ListItem* NewListItem();
// Frees the record with its text and its picture's reference.
void FreeListItem(ListItem* item);
// The item's text replaced by a heap copy (null: none); false without memory, the old text kept.
bool SetListItemText(ListItem* item, const char* text);
