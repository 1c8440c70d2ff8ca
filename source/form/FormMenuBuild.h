#pragma once
// Building menu items from checked menu records: the table's memory, the texts and the picture.
#include <cstdint>

#include "general/ResultCodes.h"

class CInUsePic;
struct FormDefinitionBinary;
struct MenuDefinition;
struct MenuItem;

// A zeroed table of count items on the heap "vex", or none.
MenuItem* AllocateMenuItems(uint32_t count);
// Frees a table with the items' captions and pictures.
void FreeMenuItemTable(MenuItem* items, uint32_t count);
// The item's name and caption, with the shortcut text after the caption when asked (an item of a popup
// level without sub-items only); 0 or 14001.
VRESULT SetMenuItemTexts(MenuItem& item, const MenuDefinition& definition, bool withShortcut);
// The picture of a record's value (icon bytes as a plain image), none when absent; the builder's error
// is logged and answered.
VRESULT MakeMenuItemPicture(const FormDefinitionBinary& value, CInUsePic** picture);
