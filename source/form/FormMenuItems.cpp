// The form's menu table: look-ups, the sub-item mark and freeing the items with their pictures.
#include "form/CForm.h"
#include "form/MenuItem.h"
#include "FormText.h"
#include "inusepic/CInUsePic.h"

int32_t CForm::FindMenuItemIndex(uint32_t commandId) const
{
    for (int32_t i = 0; i < m_menuSize; ++i) {
        if (m_menuItems[i].id == commandId)
            return i;
    }
    return -1;
}

void CForm::MarkSubmenuOwner(int32_t index)
{
    if (index < 0 || index >= m_menuSize - 1)
        return;
    MenuItem& owner = m_menuItems[index];
    if (owner.level == 1)
        return;
    for (int32_t i = index + 1; i < m_menuSize && m_menuItems[i].level > owner.level; ++i) {
        const MenuItem& item = m_menuItems[i];
        if (item.level == owner.level + 1 && (item.flags & MENU_ITEM_VISIBLE)) {
            owner.flags |= MENU_ITEM_HAS_SUBITEMS;
            return;
        }
    }
}

void CForm::SetMenuItems(MenuItem* items, int32_t count)
{
    FreeMenuItems();
    m_menuItems = items;
    m_menuSize = items ? count : 0;
}

void CForm::FreeMenuItems()
{
    m_hasMenuBarItems = false;
    while (m_menuSize > 0) {
        MenuItem& item = m_menuItems[m_menuSize - 1];
        FreeFormText(item.caption);
        ReleasePictureRef(&item.picture);
        --m_menuSize;
    }
    if (m_menuItems)
        vosPrivateHeap().free(m_menuItems);
    m_menuItems = nullptr;
}

void CForm::ReleaseMenusAndPictures()
{
    FreeMenuItems();
    ReleasePictureRef(&m_icon);
    ReleasePictureRef(&m_smallIcon);
    // TODO: the window's own icon picture is given back once the window keeps one.
    ReleasePictureRef(&m_trayPicture);
}
