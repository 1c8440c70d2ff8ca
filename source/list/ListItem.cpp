// The item record's life: made with its defaults, its text copied onto the private heap, freed with its
// picture's reference.
#include "list/ListItem.h"

#include <cstring>
#include <new>

#include "inusepic/CInUsePic.h"
#include "vomos/XHeap.h"

ListItem* NewListItem()
{
    void* block = vosPrivateHeap().alloc(sizeof(ListItem));
    return block ? new (block) ListItem : nullptr;
}

void FreeListItem(ListItem* item)
{
    if (!item)
        return;
    ReleasePictureRef(&item->picture);
    vosPrivateHeap().free(item->text);
    item->~ListItem();
    vosPrivateHeap().free(item);
}

bool SetListItemText(ListItem* item, const char* text)
{
    char* copy = nullptr;
    if (text && *text) {
        const std::size_t length = std::strlen(text);
        copy = static_cast<char*>(vosPrivateHeap().alloc(length + 1));
        if (!copy)
            return false;
        std::memcpy(copy, text, length + 1);
    }
    vosPrivateHeap().free(item->text);
    item->text = copy;
    item->cachedWidth = 0;
    return true;
}
