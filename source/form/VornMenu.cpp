// The popup menu window: which entries it shows, their sizes, where it opens, and its closing. Its input
// is in VornMenuInput.cpp and its painting in VornMenuPaint.cpp.
#include "form/CVornMenu.h"

#include <cstring>

#include "applic/CApplication.h"
#include "cfont/CFont.h"
#include "cfont/DialogFonts.h"
#include "form/CForm.h"
#include "form/MenuItem.h"
#include "form/SystemMenu.h"
#include "FormFrame.h"
#include "general/DskParamOps.h"
#include "general/SystemValues.h"
#include "applic/WindowTimers.h"
#include "guiObjects/ScreenServices.h"
#include "inusepic/CInUsePic.h"
#include "skins/CSkinControl.h"
#include "skins/CSkinForm.h"
#include "vomos/VornString.h"

namespace {

constexpr uint32_t kStylePopupBorder = 0x80800000;
constexpr uint32_t kExStyleTopmostTool = 0x88;
constexpr uint32_t kShowNoActivate = 4;
constexpr uint32_t kMenuClickEvent = 33;
constexpr int32_t kMenuDialogFont = 2;
// The gap between the caption and shortcut columns, and the room right of the shortcuts.
constexpr int32_t kShortcutGap = 21;
constexpr int32_t kRightMargin = 11;
constexpr int32_t kPictureGap = 5;
constexpr int32_t kArrowRoom = 20;
constexpr int32_t kArrowMargin = 8;
constexpr int32_t kSubmenuOverlap = 4;

} // namespace

CVornMenu::CVornMenu()
{
    SetName("Vorn Popup Menu");
    m_backColor = kMenuColour;
    // The popup paints itself; the server hears of no paint.
    m_eventMask &= ~(uint64_t{1} << 24);
}

CVornMenu::~CVornMenu() = default;

// A bar popup reads its form's own table and can get null; a system popup reads the table shared
// by the process. Indexes from ItemCount, FindItem and GetParentIndex refer to whichever table
// this returns.
MenuItem* CVornMenu::Items() const
{
    if (m_kind == MENU_KIND_BAR)
        return m_form ? m_form->GetMenuItems() : nullptr;
    return GetMdiSystemMenuItems(m_form);
}

int32_t CVornMenu::ItemCount() const
{
    if (m_kind == MENU_KIND_BAR)
        return m_form ? m_form->GetMenuSize() : 0;
    return static_cast<int32_t>(GetSystemMenuItemCount(m_kind));
}

// Returns -1 when the id is gone. In the system table id 0 is refused, since it would match a
// separator.
int32_t CVornMenu::FindItem(uint32_t id) const
{
    if (m_kind == MENU_KIND_BAR)
        return m_form ? m_form->FindMenuItemIndex(id) : -1;
    const MenuItem* items = Items();
    for (int32_t i = 0; id != 0 && i < ItemCount(); ++i) {
        if (items[i].id == id)
            return i;
    }
    return -1;
}

// The parent is remembered by id, not index, because the server may change the table while the
// popup is opening.
int32_t CVornMenu::GetParentIndex() const
{
    return m_form ? FindItem(m_parentItemId) : -1;
}

bool CVornMenu::IsSeparator(const MenuItem& item) const
{
    return item.level >= 2 && item.caption && item.caption[0] == '-';
}

// Separators take a third of a row: with rows of 19 pixels they are 6 high. The result depends on
// m_rowHeight, so measuring must wait until ShowPopup has settled it.
int32_t CVornMenu::EntryHeight(const MenuItem& item) const
{
    return IsSeparator(item) ? m_rowHeight / 3 : m_rowHeight;
}

CFont* CVornMenu::GetMenuFont()
{
    CSkinForm* skin = m_form ? m_form->GetSkin() : nullptr;
    if (CFont* font = skin ? skin->GetMenuFont() : nullptr)
        return font;
    return GetDialogFont(kMenuDialogFont);
}

// The form's own frame skin comes first, then that of its MDI frame; null means the system sizes
// apply.
CSkinVornMenu* CVornMenu::GetMenuSkin() const
{
    if (!m_form)
        return nullptr;
    CSkinForm* frame = m_form->GetFrameSkin();
    if (!frame && m_form->GetMdiFrame())
        frame = m_form->GetMdiFrame()->GetFrameSkin();
    return frame ? frame->m_menuSkin : nullptr;
}

// Scales a tall picture down to the row height less 3, keeping its proportions. In a 19 pixel row
// a 48 by 32 picture becomes 48 * 16 / 32 = 24 wide, and a square one 16. Without a usable picture
// the system's check mark width serves.
int32_t CVornMenu::GetColumnWidth(CInUsePic* picture) const
{
    if (!picture || picture->GetHeight() == 0)
        return GetSystemMetric(kMetricMenuCheckWidth);
    const int32_t w = static_cast<int32_t>(picture->GetWidth());
    const int32_t h = static_cast<int32_t>(picture->GetHeight());
    const int32_t c = m_rowHeight - 3;
    if (h <= c || c <= 0)
        return w;
    return w == h ? c : w * c / h;
}

// Stores the widths that MeasureColumns and the placement code read later. The caption is split at
// its tab, and the part behind it counts as a shortcut just for entries below the top level that
// have no submenu.
void CVornMenu::MeasureItem(MenuItem& item, CFont* font)
{
    const char* caption = item.caption ? item.caption : "";
    const char* tab = std::strchr(caption, '\t');
    const VornString text(caption, tab ? static_cast<std::size_t>(tab - caption) : std::strlen(caption));
    int32_t width = 0;
    int32_t height = 0;
    if (font && !text.empty())
        font->GetTextExtent(text.c_str(), 0, &width, &height, true);
    item.textWidth = static_cast<uint16_t>(width);
    item.shortcutWidth = 0;
    if (tab && tab[1] && !(item.flags & MENU_ITEM_HAS_SUBITEMS) && item.level > 1 && font) {
        int32_t shortcut = 0;
        font->GetTextExtent(tab + 1, 0, &shortcut, &height, true);
        item.shortcutWidth = static_cast<uint16_t>(shortcut);
    }
    item.pictureWidth = 0;
    if (item.picture && item.picture->GetHeight() > 0) {
        int32_t w = static_cast<int32_t>(item.picture->GetWidth());
        const int32_t h = static_cast<int32_t>(item.picture->GetHeight());
        if (h > m_rowHeight - 3)
            w = (m_rowHeight - 3) * w / h;
        // The gap is part of the stored width: a 32 by 32 picture in a 19 pixel row gives 16 + 5 =
        // 21.
        item.pictureWidth = static_cast<uint16_t>(w + kPictureGap);
    }
    item.rowHeight = static_cast<uint16_t>(EntryHeight(item));
}

// Takes the widest value of each column, so each entry must have been through MeasureItem. Widths
// of 21, 80 and 40 come out as 21, 101 and 51; with no shortcuts the gap is left out and the last
// column is just the 11 pixel margin.
void CVornMenu::MeasureColumns(int32_t& pictures, int32_t& texts, int32_t& shortcuts)
{
    pictures = texts = shortcuts = 0;
    ForEachEntry([&](int32_t, MenuItem& item) {
        pictures = pictures > item.pictureWidth ? pictures : item.pictureWidth;
        texts = texts > item.textWidth ? texts : item.textWidth;
        shortcuts = shortcuts > item.shortcutWidth ? shortcuts : item.shortcutWidth;
        return true;
    });
    if (shortcuts > 0)
        texts += kShortcutGap;
    shortcuts += kRightMargin;
}

// Prepares, measures, places and creates the popup for one item. True does not promise a window:
// an item with no entries to show also returns true, so a caller that needs the window must test
// GetPeer, as CreatePopupMenuFor does.
bool CVornMenu::ShowPopup(CForm* form, int32_t itemIndex, bool explicitPopup, int32_t x, int32_t y, bool selectFirst)
{
    if (!form)
        return false;
    CForm* frame = form->GetOutermostFrame();
    m_form = form;
    const uint32_t kind = frame->GetMenuKind();
    m_kind = kind == MENU_KIND_SYSTEM || kind == MENU_KIND_CHILD_SYSTEM ? kind : MENU_KIND_BAR;
    // ItemCount depends on m_form and m_kind, so both are set before this test. A bad index leaves
    // before the use count is raised.
    if (itemIndex < 0 || itemIndex >= ItemCount())
        return false;
    m_explicitPopup = explicitPopup;
    if (m_kind != MENU_KIND_BAR)
        SetSystemMenuCloseShortcut(m_kind == MENU_KIND_CHILD_SYSTEM ? "Ctrl+F4" : "Alt+F4");
    MenuItem* items = Items();
    m_parentItemId = items[itemIndex].id;
    SetApplication(form->GetApplication());
    SetOwnerForm(frame);
    // Keeps this popup alive through the closing of other menus and the server event below. Each
    // return from here on must call ReleaseItemRef first. The raised count also makes the input
    // handlers ignore input meanwhile.
    ++m_useCount;
    m_rowHeight = GetSystemMetric(kMetricMenuHeight);

    CVornMenu* deepest = frame->GetDeepestPopupMenu();
    const bool topLevel = items[itemIndex].level == 1;
    // A top level or explicit popup replaces the whole open chain. A submenu leaves it open, and
    // deepest becomes its parent.
    if (deepest && (topLevel || explicitPopup)) {
        deepest->CloseMenus(true);
        deepest = nullptr;
    }
    if (items[itemIndex].popup)
        items[itemIndex].popup->CloseMenus(false);
    frame->EnterMenuMode();
    if (explicitPopup && topLevel)
        items[itemIndex].flags |= MENU_ITEM_EXPLICIT_POPUP;
    else
        items[itemIndex].flags &= ~MENU_ITEM_EXPLICIT_POPUP;
    if (SetHighlight(itemIndex) && deepest)
        deepest->Invalidate();

    // The server may change the item's children before they show.
    const auto stillWanted = [&] {
        return frame->IsInMenuMode() && frame->GetDeepestPopupMenu() == deepest && GetParentIndex() >= 0;
    };
    // Moving the highlight or sending the click event can end menu mode, change the chain or
    // remove the item, so the test runs after both.
    if (!stillWanted()) {
        ReleaseItemRef();
        return false;
    }
    if (m_kind == MENU_KIND_BAR) {
        DskParam index{};
        MakeParamInteger(&index, static_cast<uint32_t>(itemIndex));
        form->SendEvent(kMenuClickEvent, form, &index, nullptr);
        if (!stillWanted()) {
            ReleaseItemRef();
            return false;
        }
    }
    // The event may have moved the item or replaced the form's table, so the index and the pointer
    // are fetched anew.
    itemIndex = GetParentIndex();
    items = Items();

    int32_t count = 0;
    int32_t first = -1;
    ForEachEntry([&](int32_t i, MenuItem&) {
        if (first < 0)
            first = i;
        ++count;
        return true;
    });
    if (count == 0) {
        ReleaseItemRef();
        return true;
    }
    // The frame learns of the popup before its window exists; a failed Create below takes this
    // back.
    if (topLevel || explicitPopup)
        frame->SetMenuPopup(this);

    Rect area{};
    // The bar item in screen coordinates: its place in the frame plus the frame's position. Bar
    // menus open below this rectangle, above it or beside it.
    const Rect barItem{frame->GetLeft() + items[itemIndex].left, frame->GetTop() + items[itemIndex].top,
                       frame->GetLeft() + items[itemIndex].left + items[itemIndex].pictureWidth +
                           items[itemIndex].textWidth + GetSystemMetric(kMetricMenuCheckWidth) - 1,
                       frame->GetTop() + items[itemIndex].top + items[itemIndex].rowHeight};
    const Rect parentRect = deepest ? Rect{deepest->GetLeft(), deepest->GetTop(), 0, 0} : Rect{};
    // The anchor that picks the monitor: the parent popup's corner, the requested point, or the
    // bar item.
    const int32_t ax = deepest ? parentRect.left : explicitPopup ? x : barItem.left;
    const int32_t ay = deepest ? parentRect.top : explicitPopup ? y : barItem.top;
    GetWorkAreaRect(GetMonitorRectAtPoint(ax, ay, area), area);

    CFont* font = GetMenuFont();
    int32_t width = 0;
    m_textHeight = 0;
    if (font)
        font->GetTextExtent("A", 0, &width, &m_textHeight, true);
    // Rows must hold the text: a system height of 14 with text 16 high gives rows of 18. This
    // comes before MeasureItem and GetColumnWidth, which scale by m_rowHeight.
    if (m_rowHeight < m_textHeight)
        m_rowHeight = m_textHeight + 2;
    // Leaves two rows and 4 pixels of the work area free: 1040 high with rows of 19 allows 998. An
    // entry that would pass this limit is measured but adds no height.
    const int32_t maximum = area.bottom - area.top - (2 * m_rowHeight + 4);
    int32_t total = 0;
    bool anySubItems = false;
    ForEachEntry([&](int32_t, MenuItem& item) {
        MeasureItem(item, font);
        if (total + item.rowHeight <= maximum)
            total += item.rowHeight;
        anySubItems |= (item.flags & MENU_ITEM_HAS_SUBITEMS) != 0;
        return true;
    });
    int32_t pictures = 0, texts = 0, shortcuts = 0;
    MeasureColumns(pictures, texts, shortcuts);
    CSkinVornMenu* menuSkin = GetMenuSkin();
    m_checkWidth = GetColumnWidth(menuSkin ? menuSkin->m_checkPicture : nullptr);
    m_arrowWidth = menuSkin && menuSkin->m_arrowPicture ? GetColumnWidth(menuSkin->m_arrowPicture) : 0;
    const int32_t arrowRoom = m_arrowWidth > 0 ? m_arrowWidth + kArrowMargin : kArrowRoom;
    // Columns of 21, 101 and 51 with a border of 2 and a check width of 16 give 21 + 101 + 51 + 4
    // + 16 + 1 + 16 = 210 when no entry has a submenu.
    width = pictures + texts + shortcuts + 2 * m_border + m_checkWidth + 1 + (anySubItems ? arrowRoom : m_checkWidth);
    const int32_t height = total + 2 * m_border;

    if (deepest && !topLevel && !explicitPopup) {
        m_parentPopup = deepest;
        deepest->m_child = this;
        m_explicitPopup = deepest->m_explicitPopup;
        const Rect entry = deepest->GetEntryScreenRect(itemIndex);
        x = entry.left + deepest->GetWidthField() - kSubmenuOverlap;
        y = entry.top;
        // A submenu that would cross the right edge flips to the parent's left side: parent at
        // 600, width 100, gives 600 + 4 - 100 = 504. Vertically it slides up, and the top edge is
        // tested last so that its first entries stay in view.
        if (x + width > area.right)
            x = deepest->GetLeft() + kSubmenuOverlap - width;
        if (y + height > area.bottom)
            y = area.bottom - height;
        if (y < area.top)
            y = area.top;
    } else {
        if (!explicitPopup) {
            x = barItem.left;
            y = barItem.bottom;
        }
        // No room below: an explicit popup grows upwards from its point, so y 900 with height 200
        // becomes 700; a bar menu goes above its item. If that passes the top, the menu sits on
        // the bottom edge, and a bar menu moves beside its item so as not to cover it.
        if (y + height > area.bottom) {
            y = explicitPopup ? y - height : barItem.top - height;
            if (y < area.top) {
                y = area.bottom - height;
                if (!explicitPopup)
                    x = barItem.right + width > area.right ? barItem.left - width : barItem.right;
            }
        }
        if (x < area.left)
            x = area.left;
        // An explicit popup moves flush with the right edge, while a bar menu lines up its right
        // side with its item. The left edge is tested again afterwards and wins when the menu is
        // wider than the area.
        if (x + width > area.right)
            x = explicitPopup ? area.right - width : (barItem.right < area.right ? barItem.right : area.right) - width;
        if (x < area.left)
            x = area.left;
    }
    if (!(explicitPopup && !m_parentPopup))
        items[itemIndex].flags |= MENU_ITEM_RAISED;
    if (CSkinForm* skin = form->GetSkin(); skin && skin->m_menuBackColor != kSkinNoColor)
        m_backColor = skin->m_menuBackColor;

    // On failure the frame and the parent must drop their pointers to this popup before the
    // release, which may delete it.
    if (Create(kExStyleTopmostTool, nullptr, kStylePopupBorder, x, y, width, height, nullptr) != 0 || !GetPeer()) {
        if (frame->GetMenuPopup() == this)
            frame->SetMenuPopup(nullptr);
        if (m_parentPopup)
            m_parentPopup->m_child = nullptr;
        ReleaseItemRef();
        return false;
    }
    // Set once the window exists; CloseMenus clears it. The hover code reads it to tell whether
    // the submenu is already open.
    items[itemIndex].popup = this;
    if (topLevel && !explicitPopup)
        frame->InvalidateFrame();
    else if (explicitPopup && !m_parentPopup)
        items[itemIndex].flags &= ~MENU_ITEM_HIGHLIGHTED;
    m_visible = true;
    ShowWindow(kShowNoActivate);
    if (selectFirst && first >= 0)
        SetCurrentItem(first);
    ReleaseItemRef();
    return true;
}

// Closes this popup and its submenus, or with closeParents the whole chain from its root. The
// m_closing flag stops a second close that arrives while the first is running.
void CVornMenu::CloseMenus(bool closeParents)
{
    if (m_closing)
        return;
    KillWindowTimer(this, TIMER_MENU_SUBMENU_CLOSE);
    CVornMenu* menu = this;
    while (closeParents && menu->m_parentPopup) {
        menu = menu->m_parentPopup;
        if (menu->m_closing)
            return;
        KillWindowTimer(menu, TIMER_MENU_SUBMENU_CLOSE);
    }
    const int32_t index = menu->GetParentIndex();
    MenuItem* item = index >= 0 ? &menu->Items()[index] : nullptr;
    if (item) {
        item->flags &= ~MENU_ITEM_RAISED;
        item->popup = nullptr;
    }
    // Holds the popup over the calls below, as the closing of children and the moved highlight
    // come back to it.
    ++menu->m_useCount;
    menu->m_closing = true;
    CForm* frame = menu->m_form->GetOutermostFrame();
    if (!menu->m_parentPopup && frame->GetMenuPopup() == menu)
        frame->SetMenuPopup(nullptr);
    if (closeParents)
        menu->SetHighlight(-1);
    // The deepest first.
    if (menu->m_child) {
        CVornMenu* child = menu->m_child;
        child->CloseMenus(false);
    }
    // ShowPopup took the highlight off this item. SetHighlight strips the system table's marks
    // from highlighted items alone, so the highlight returns for a moment to let the explicit
    // popup mark be cleared too.
    if (!menu->m_parentPopup && menu->m_explicitPopup && item) {
        item->flags |= MENU_ITEM_HIGHLIGHTED;
        menu->SetHighlight(-1);
    }
    if (menu->m_parentPopup)
        menu->m_parentPopup->m_child = nullptr;
    // The first release gives up the popup's own reference, the last one the hold taken above.
    // Under a running input handler the count goes from 2 to 3, then 2, then 1, and the handler's
    // own release ends the popup.
    menu->ReleaseItemRef();
    menu->SetVisible(false);
    menu->ReleaseItemRef();
}

// At zero the popup goes, through its window if it has one and by delete otherwise. After a
// release that may reach zero, no member may be touched.
int32_t CVornMenu::ReleaseItemRef()
{
    if (--m_useCount > 0)
        return m_useCount;
    if (GetPeer())
        Destroy();
    else
        delete this;
    return 0;
}

// Takes an index into Items(), not a visible row, and gives an empty rectangle for an invalid one.
// The width is the popup's, not that of the entry's text.
Rect CVornMenu::GetEntryScreenRect(int32_t index) const
{
    if (!m_form || index < 0 || index >= ItemCount())
        return Rect{};
    const MenuItem& item = Items()[index];
    return Rect{item.left, item.top, item.left + GetWidthField(), item.top + item.rowHeight};
}
