/*
 * Translates a pressed key with its modifiers into an editor command, and a command number into
 * its name. A new map starts from the built-in table; later bindings overwrite or remove entries
 * in that same map, so a lookup has no second table to fall back on. A removed default therefore
 * stays gone until the key is bound again. The names don't depend on the bindings and come from an
 * array addressed by the command number.
 */
#include "CEditKeyMap.h"

#include "vrnedit/VrnEditRequests.h"

namespace {

// The modifiers sit above the 16 bits of the virtual key, so they combine with OR: CONTROL | 'Z'
// is 0x20000 + 0x5A = 0x2005A.
constexpr uint32_t SHIFT = 1u << 16;
constexpr uint32_t CONTROL = 2u << 16;
constexpr uint32_t ALT = 4u << 16;

struct SKey {
    uint32_t key;
    uint32_t command;
};

// Virtual keys: 8 Back, 13 Return, 27 Escape, 33 Prior, 34 Next, 35 End, 36 Home, 37-40 arrows, 45 Insert,
// 46 Delete.
constexpr SKey DEFAULT_KEYS[] = {
    {37, VEC_CHAR_LEFT}, {39, VEC_CHAR_RIGHT}, {38, VEC_LINE_UP}, {40, VEC_LINE_DOWN},
    {36, VEC_LINE_HOME}, {35, VEC_LINE_END}, {33, VEC_PAGE_UP}, {34, VEC_PAGE_DOWN},
    {CONTROL | 36, VEC_DOCUMENT_START}, {CONTROL | 35, VEC_DOCUMENT_END},
    {CONTROL | 37, VEC_WORD_LEFT}, {CONTROL | 39, VEC_WORD_RIGHT},
    {SHIFT | 37, VEC_CHAR_LEFT_EXTEND}, {SHIFT | 39, VEC_CHAR_RIGHT_EXTEND},
    {SHIFT | 38, VEC_LINE_UP_EXTEND}, {SHIFT | 40, VEC_LINE_DOWN_EXTEND},
    {SHIFT | 36, VEC_LINE_HOME_EXTEND}, {SHIFT | 35, VEC_LINE_END_EXTEND},
    {SHIFT | 33, VEC_PAGE_UP_EXTEND}, {SHIFT | 34, VEC_PAGE_DOWN_EXTEND},
    {SHIFT | CONTROL | 36, VEC_DOCUMENT_START_EXTEND}, {SHIFT | CONTROL | 35, VEC_DOCUMENT_END_EXTEND},
    {SHIFT | CONTROL | 37, VEC_WORD_LEFT_EXTEND}, {SHIFT | CONTROL | 39, VEC_WORD_RIGHT_EXTEND},
    {8, VEC_DELETE_BACK}, {SHIFT | 8, VEC_DELETE_BACK}, {46, VEC_DELETE}, {13, VEC_NEW_LINE},
    {SHIFT | 13, VEC_NEW_LINE}, {CONTROL | 'Z', VEC_UNDO}, {CONTROL | 'Y', VEC_REDO},
    {SHIFT | CONTROL | 'Z', VEC_REDO}, {CONTROL | 'X', VEC_CUT}, {SHIFT | 46, VEC_CUT},
    {CONTROL | 'C', VEC_COPY}, {CONTROL | 45, VEC_COPY}, {CONTROL | 'V', VEC_PASTE}, {SHIFT | 45, VEC_PASTE},
    {CONTROL | 'A', VEC_SELECT_ALL}, {45, VEC_OVERTYPE}, {CONTROL | 'L', VEC_DELETE_LINE}, {27, VEC_CANCEL},
    {ALT | SHIFT | 37, VEC_CHAR_LEFT_RECT}, {ALT | SHIFT | 39, VEC_CHAR_RIGHT_RECT},
    {ALT | SHIFT | 38, VEC_LINE_UP_RECT}, {ALT | SHIFT | 40, VEC_LINE_DOWN_RECT},
};

// Indexed by command - VEC_CHAR_LEFT, so the order has to follow the command values; a name moved
// here would be reported for another command.
constexpr const char* COMMAND_NAMES[] = {
    "CharLeft", "CharRight", "LineUp", "LineDown", "Home", "LineEnd", "PageUp", "PageDown",
    "DocumentStart", "DocumentEnd", "WordLeft", "WordRight", "CharLeftExtend", "CharRightExtend",
    "LineUpExtend", "LineDownExtend", "HomeExtend", "LineEndExtend", "PageUpExtend", "PageDownExtend",
    "DocumentStartExtend", "DocumentEndExtend", "WordLeftExtend", "WordRightExtend", "DeleteBack", "Clear",
    "NewLine", "Tab", "Undo", "Redo", "Cut", "Copy", "Paste", "SelectAll", "EditToggleOvertype", "LineDelete",
    "Cancel", "CharLeftRectExtend", "CharRightRectExtend", "LineUpRectExtend", "LineDownRectExtend",
};
// Catches a command added without a name, or the reverse, but not two names in the wrong order.
static_assert(sizeof COMMAND_NAMES / sizeof COMMAND_NAMES[0] == VEC_LAST - VEC_CHAR_LEFT);

}  // namespace

CEditKeyMap::CEditKeyMap()
{
    for (const SKey& key : DEFAULT_KEYS)
        m_keys[key.key] = key.command;
}

uint32_t CEditKeyMap::Find(uint32_t key) const
{
    // The match is exact, modifiers included: Control with Delete (0x2002E) finds nothing by
    // default, although Delete alone does.
    auto it = m_keys.find(key);
    return it == m_keys.end() ? 0 : it->second;
}

void CEditKeyMap::Bind(uint32_t key, uint32_t command)
{
    // Erasing instead of storing 0 keeps unbound keys out of Entries().
    if (command == 0)
        m_keys.erase(key);
    else
        m_keys[key] = command;
}

const char* CEditKeyMap::CommandName(uint32_t command)
{
    if (command >= VEC_CHAR_LEFT && command < VEC_LAST)
        return COMMAND_NAMES[command - VEC_CHAR_LEFT];
    if (command == VEC_BOUND_TEXT)
        return "InsertText";
    if (command == VEC_BOUND_EVENT)
        return "UserEvent";
    return "";
}
