#pragma once
// The window of one open popup menu: the visible children of one item of a form's menu table, in a
// top-level window of its own that takes no activation from the form, so that the form keeps its focus
// and caption while the menu is open. Open popups form a chain: the form records the root popup, each
// popup its parent (another popup, or the form) and its open submenu.
#include <cstdint>

#include "controlbase/CControl.h"
#include "form/CForm.h"
#include "form/MenuItem.h"
#include "general/Rect.h"
#include "general/protocol/PeerKinds.h"
#include "general/protocol/WindowTypes.h"

class CFont;
class CForm;
class CInUsePic;
class CSkinVornMenu;
struct MenuItem;

// The menu timers of a popup.
constexpr uint32_t TIMER_MENU_SUBMENU_OPEN = 1006;   // the hover delay before an entry's submenu opens
constexpr uint32_t TIMER_MENU_SUBMENU_CLOSE = 1007;  // the delay before a submenu the mouse left closes

class CVornMenu : public CControl {
public:
    CVornMenu();
    ~CVornMenu() override;

    uint32_t GetType() const override { return WindowType::Menu; }
    uint32_t GetDefaultBackColor() override { return kMenuColour; }
    int32_t GetPeerKind() const override { return PeerKind::PlainWindow; }
    bool ErasesBackground() override { return false; }
    void Paint(CCanvas* canvas, const Rect& window, const Rect& clip, int32_t mode) override;
    void OnMouseMessage(uint32_t message, uint64_t keys, int32_t x, int32_t y) override;
    void OnTimer(uint32_t timerId) override;

    // Shows the visible children of the form's item: below its bar item, beside its parent popup, or
    // (explicit) at the screen point. True when shown or when there was nothing to show; false when the
    // caller must close it.
    bool ShowPopup(CForm* form, int32_t itemIndex, bool explicitPopup, int32_t x, int32_t y, bool selectFirst);
    // Closes this popup (with closeParents the root of its chain) and everything below it.
    void CloseMenus(bool closeParents);
    // One reference dropped; at none the window goes. Answers the references left.
    int32_t ReleaseItemRef();
    // A navigation key of menu mode (Enter, Escape, Home, End, the arrows): true when it was one.
    bool HandleKey(uint32_t key);
    // A character as an entry's mnemonic: true when an entry had it.
    bool FindMnemonic(uint8_t character);

    CForm* GetMenuForm() const { return m_form; }
    // 1 the form's menus; 2 the form's system menu; 3 the system menu of an MDI child.
    uint32_t GetKind() const { return m_kind; }
    bool IsSystemMenu() const { return m_kind != MENU_KIND_BAR; }
    // The way out into menu mode: a bar menu's entry opens its submenu or runs its command (mode 2), a
    // system menu's entry of mode 2 becomes the command its loop answers; anything else leaves the
    // system menu with the step as the frame's pending request.
    void RunMenuAction(uint32_t kind, int32_t index, uint32_t mode, bool byKeyboard);
    CVornMenu* GetChild() const { return m_child; }
    CVornMenu* GetParentPopup() const { return m_parentPopup; }
    uint32_t GetParentItemId() const { return m_parentItemId; }
    uint32_t GetCurrentItemId() const { return m_currentItemId; }
    bool IsExplicit() const { return m_explicitPopup; }
    bool IsClosing() const { return m_closing; }
    // The screen rectangle of the entry, as the last paint placed it; empty when it is not shown.
    Rect GetEntryScreenRect(int32_t index) const;
    // The parent item's index in the form's table, -1 when it is gone.
    int32_t GetParentIndex() const;

private:
    static constexpr uint32_t kMenuColour = 0x80000004;

    // The entries shown: the visible direct children of the parent item, in order.
    template <typename Visit>
    void ForEachEntry(Visit visit) const;
    bool IsSeparator(const MenuItem& item) const;
    int32_t EntryHeight(const MenuItem& item) const;
    void MeasureItem(MenuItem& item, CFont* font);
    void MeasureColumns(int32_t& pictures, int32_t& texts, int32_t& shortcuts);
    CFont* GetMenuFont();
    // The menu skin of the form's frame skin (or of its MDI frame's), none without one.
    CSkinVornMenu* GetMenuSkin() const;
    // The width of a picture of the skin drawn in a row: scaled down to the row when taller; without
    // the picture the system's check-mark width.
    int32_t GetColumnWidth(CInUsePic* picture) const;
    void PaintItem(CCanvas* canvas, MenuItem& item, const Rect& rect, int32_t pictureColumn, int32_t textColumn);
    // The entry at a client y, -1 for none (a separator is none).
    int32_t EntryAt(int32_t y) const;
    bool SetHighlight(int32_t index);
    void SetCurrentItem(int32_t index);
    // The table the popup shows: the form's menu items, or the system menu's.
    MenuItem* Items() const;
    int32_t ItemCount() const;
    int32_t FindItem(uint32_t id) const;
    int32_t NextSelectable(int32_t from, bool forward) const;
    // The bar item whose menu this popup's chain shows.
    int32_t RootBarItem() const;
    void StartCloseTimer();

    CForm* m_form = nullptr;
    uint32_t m_kind = MENU_KIND_BAR;
    uint32_t m_currentItemId = 0;
    int32_t m_useCount = 1;
    int32_t m_rowHeight = 0;
    uint32_t m_parentItemId = 0;
    uint32_t m_pendingOpenItemId = 0;
    CVornMenu* m_child = nullptr;
    CVornMenu* m_parentPopup = nullptr;
    int32_t m_textHeight = 0;
    int32_t m_border = 2;
    int32_t m_checkWidth = 0;
    int32_t m_arrowWidth = 0;
    // The caption and shortcut columns as the last paint measured them.
    int32_t m_textColumnWidth = 0;
    int32_t m_shortcutColumnWidth = 0;
    bool m_closePending = false;
    bool m_explicitPopup = false;
    bool m_closing = false;
};

template <typename Visit>
void CVornMenu::ForEachEntry(Visit visit) const
{
    const int32_t parent = GetParentIndex();
    if (parent < 0)
        return;
    MenuItem* items = Items();
    const int32_t count = ItemCount();
    const uint8_t level = items[parent].level;
    for (int32_t i = parent + 1; i < count && items[i].level > level; ++i) {
        if (items[i].level == level + 1 && (items[i].flags & MENU_ITEM_VISIBLE)) {
            if (!visit(i, items[i]))
                return;
        }
    }
}
