#pragma once
// The list box: a column of items, optionally a tree with levels, pictures and plus/minus boxes, with
// single or multiple selection, drawn by the client with its own scroll bars. Its items are local, filled
// on demand from a server collection, or a window onto a server collection that the server moves; only the
// fetched items are held. The combo box's dropped list is a list box too, reporting to its combo box.
#include <cstdint>
#include <string>

#include "controlbase/CControl.h"
#include "general/protocol/WindowTypes.h"
#include "list/ListItem.h"

class CInUsePic;
class CSkinListBox;

// Collection modes.
constexpr uint8_t LIST_LOCAL = 0;
constexpr uint8_t LIST_ON_DEMAND = 1;
constexpr uint8_t LIST_DISPLAY_WINDOW = 2;

// The most items a list adds itself, and the entries fetched beyond the one needed.
constexpr int32_t LIST_MAX_ITEMS = 32000;
constexpr int32_t LIST_FETCH_AHEAD = 20;
constexpr int32_t LIST_GROW_STEP = 500;

// Display-window positions of the collection's ends.
constexpr int32_t LIST_COLLECTION_START = static_cast<int32_t>(0x80000000u);
constexpr int32_t LIST_COLLECTION_END = 0x7FFFFFFF;

// Parts of a line under the mouse.
constexpr int32_t LIST_PART_TEXT = 0;
constexpr int32_t LIST_PART_PLUS_MINUS = 1;
constexpr int32_t LIST_PART_TREE_LINE = 2;
constexpr int32_t LIST_PART_TREE_PICTURE = 3;
constexpr int32_t LIST_PART_OWN_PICTURE = 4;
constexpr int32_t LIST_PART_ENTER = 5;

// The auto-scroll timer while the mouse is dragged outside the list.
constexpr uint32_t TIMER_LIST_AUTOSCROLL = 1012;
constexpr uint32_t LIST_TYPE_AHEAD_MS = 500;

class CListBox : public CControl {
public:
    CListBox();
    ~CListBox() override;

    // Class answers.
    uint32_t GetType() const override { return WindowType::ListBox; }
    int32_t GetPeerKind() const override { return GetParentBase() ? 0 : 7; }
    bool CanHaveFocus() override { return true; }
    bool NeedsPaintClip() override { return true; }
    int32_t ScrollsChildren() override { return 0; }
    int32_t GetClientScroll(int32_t) const override { return 0; }
    int32_t AcceptsKey(uint32_t) override { return 0; }
    void RefreshContents() override { RecalcGeometry(); }
    CWindow* GetParent() const override;

    // Definition, properties and methods.
    uint32_t ApplyDefinition(const uint8_t* record, uint32_t loadLevel) override;
    uint32_t OnCreate(const uint8_t* record, FormValueReader* reader) override;
    uint32_t SetProperty(uint32_t property, DskParam* value) override;
    uint32_t SetIndexedProperty(uint32_t property, DskParam* index, DskParam* value) override;
    uint32_t GetIndexedProperty(uint32_t property, DskParam* index, DskParam* out) override;
    uint32_t CallMethod(uint32_t method, DskParam* in, DskParam* out) override;
    void SetFont(CFont* font) override;
    uint32_t FireEvent(uint32_t event, DskParam* parameters = nullptr, DskParam* result = nullptr) override;
    void SetVisible(bool visible) override;
    void Delete(bool keep) override;
    // A dropped list inherits its colour from its combo box, the window model seeing no parent above it.
    uint32_t GetBackColor() override;
    // A combo box's list takes the list part of its combo box's skin.
    CSkinControl* GetSkin() override;

    // Layout and painting.
    void RecalcGeometry() override;
    bool ApplyPendingUpdate() override;
    void Paint(CCanvas* canvas, const Rect& window, const Rect& clip, int32_t mode) override;

    // Input.
    void OnMouseMessage(uint32_t message, uint64_t keys, int32_t x, int32_t y) override;
    void OnTimer(uint32_t timerId) override;
    void OnKeyDown(uint64_t* key) override;
    void OnChar(uint64_t* key) override;
    int64_t OnScroll(int32_t bar, int32_t code, int32_t position, int32_t count) override;
    void TrackDragOver(const Java::Point& point) override;

    // The item store; indexes are 1-based.
    uint32_t AddItemAt(int32_t index, const char* text);
    uint32_t ReplaceAndMove(int32_t oldPosition, int32_t newPosition, const char* text);
    uint32_t RemoveItem(int32_t index);
    void ClearItems();
    uint32_t SetItemText(int32_t index, const char* text);
    uint32_t SetItemExpanded(int32_t index, bool expanded);
    uint32_t SetItemLevel(int32_t index, int32_t level);
    uint8_t GetItemPictureType(int32_t index);
    bool HasSubItems(int32_t index);
    int32_t CountVisibleLines();
    // 0 when the item is held now (fetching it in a list filled on demand), else 14011.
    uint32_t EnsureItem(int32_t index);
    // The held item, fetched when it must be; null when it cannot be had.
    ListItem* ItemAt(int32_t index);
    std::string GetItemText(int32_t index);
    // False when the index lies outside the logical items or the item cannot be had.
    bool GetItemTextChecked(int32_t index, std::string& text);
    bool GetListIndexText(std::string& text);
    bool FindString(const char* text, bool exact, bool visibleOnly, bool scroll);
    uint32_t SetListIndex(int32_t index, bool raiseClick, bool notify);
    void SetItemSelected(int32_t index, bool selected, bool notify);
    bool IsItemSelected(int32_t index);

    // Measures and the top line.
    int32_t GetItemHeight();
    int32_t GetItemsPerPage();
    int32_t GetColumnStep() { return GetItemHeight() + 2; }
    int32_t GetIndentAdjustment();
    int32_t GetItemIndent(int32_t index);
    int32_t GetItemWidth(int32_t index);
    void ApplyTopIndex(int32_t index, bool notify);
    void SetTopIndex(int32_t index, bool centre);
    void UpdateLayout();
    // The lines from the top of the rectangle down: backgrounds, tree lines, pictures, texts, focus mark.
    void PaintLines(CCanvas* canvas, const Rect& rect, const Rect& clip, int32_t mode);
    // The index's line on the page in client coordinates; false when it is not on the page.
    bool GetLineRect(int32_t index, Rect& line);
    // The current line repainted as it moves from the old index: the two lines, or all where the move can
    // change more (several selected, the page reset).
    void InvalidateCurrentLines(int32_t oldIndex, int32_t newIndex);

    // A mouse move without button: shows the whole text of a cut-off item under the mouse as a tip.
    void UpdateItemTip(int32_t x, int32_t y);
    int32_t GetTipItem() const { return m_tipItem; }
    // Input operations the combo box uses too.
    void SelectAdjacent(int32_t direction);
    void ExtendSelection(int32_t index, bool shift, bool ctrl);
    // The item under the point (none: -1) and the part of its line.
    int32_t HitTest(int32_t x, int32_t y, int32_t& part);
    void FirePictureClick(int32_t index, int32_t part, uint32_t event);

    // Display-window requests to the server.
    void FetchDisplayEntries(int32_t count, bool relayout);
    void PositionCollection(int32_t position);

    int32_t GetActualCount() const { return m_actualListCount; }
    int32_t GetLogicalCount() const { return m_logicalListCount; }
    int32_t GetCapacity() const { return m_capacity; }
    int32_t GetListIndex() const { return m_listIndex; }
    int32_t GetTopIndex() const { return m_topIndex; }
    int32_t GetLastReportedIndex() const { return m_lastReportedIndex; }
    int32_t GetAnchor() const { return m_anchor; }
    int32_t GetCollectionPosition() const { return m_collectionPosition; }
    uint8_t GetCollectionMode() const { return m_collectionMode; }
    uint8_t GetMultiSelect() const { return m_multiSelect; }
    bool IsBusy() const { return m_busy != 0; }
    bool IsIntegralHeight() const { return m_integralHeight != 0; }
    bool IsSorted() const { return m_sorted != 0; }
    uint8_t GetScrollBarsSetting() const { return m_scrollBarSetting; }
    int16_t GetDefaultLineHeight() const { return m_defaultLineHeight; }
    ListItem* HeldItem(int32_t index) const
    {
        return index >= 1 && index <= m_actualListCount && m_pListItems ? m_pListItems[index - 1] : nullptr;
    }
    // The list as the combo box's own: embedded (a simple combo box) as its last child with its border,
    // else a window of its own without a parent; the window creation's answer.
    uint32_t CreateComboList(const Rect& rect, CControl* combo, bool embedded);
    // The combo box whose list this is, or none.
    CWindow* GetOwnerCombo() const { return m_pOwnerCombo; }
    void SetOwnerCombo(CWindow* combo) { m_pOwnerCombo = combo; }

protected:
    // The request of the collection (client message 10 or 63) with one Integer of the usage, sent for the
    // owner combo box or the list, waiting for the reply; its result.
    virtual uint32_t SendCollectionRequest(uint32_t message, int32_t value, uint8_t usage);

private:
    bool GrowItemArray();
    uint32_t SetPicture(CInUsePic** holder, DskParam* value);
    uint32_t CallAddItemAt(DskParam* in);
    uint32_t LoadCollectionEntries(DskParam* in);
    void ClearCachedWidths();
    void StyleChanged();
    uint32_t ListStyleBits() const;
    CWindow* NoticeTarget() { return m_pOwnerCombo ? m_pOwnerCombo : this; }
    void NotifyListIndex(int32_t index);
    // Walks over visible items: the next (step 1) or previous (-1) visible one from the index, none: -1.
    int32_t NextVisible(int32_t index, int32_t step);
    int32_t NextSelectable(int32_t index, int32_t step);
    bool IsSelectable(int32_t index);
    int32_t LastHeldVisible();
    // Geometry's horizontal pass: the widest visible item.
    int32_t WidestItem(int32_t clientWidth);
    void SetBar(int32_t bar, int32_t maximum, int32_t page, int32_t small, int32_t position, bool always);
    int32_t BarMax(int32_t bar);
    int32_t BarPos(int32_t bar);
    void ApplyIntegralHeight(int32_t lines);
    // The list skin whose tree pictures stand in for the list's own, or none.
    CSkinListBox* GetListSkin();
    CInUsePic* TreePicture(uint8_t type);
    CInUsePic* PlusMinusPicture(bool expanded);
    void PaintTreeLines(CCanvas* canvas, int32_t left, const Rect& rect, uint32_t backColor);
    void ScrollVertical(int32_t code, int32_t position, int32_t count);
    void ScrollHorizontal(int32_t code, int32_t position, int32_t count);
    void MouseSelect(uint32_t message, uint64_t keys, int32_t x, int32_t y);
    // The item whose line holds y when its text is cut off at the right edge, else 0.
    int32_t TipItemAt(int32_t y);

    int32_t m_actualListCount = 0;
    int32_t m_capacity = 0;
    int32_t m_collectionPosition = 0;
    int16_t m_defaultLineHeight = 0;
    int32_t m_dragListIndex = -1;
    int32_t m_tipItem = 0;
    uint32_t m_lastCharTime = 0;
    int32_t m_lastReportedIndex = -1;
    std::string m_typeAhead;
    int32_t m_listIndex = -1;
    int32_t m_logicalListCount = 0;
    int32_t m_anchor = -1;
    CWindow* m_pOwnerCombo = nullptr;
    ListItem** m_pListItems = nullptr;
    CInUsePic* m_pictureClosed = nullptr;
    CInUsePic* m_pictureLeaf = nullptr;
    CInUsePic* m_pictureMinus = nullptr;
    CInUsePic* m_picturePlus = nullptr;
    CInUsePic* m_pictureOpen = nullptr;
    int32_t m_topIndex = 1;
    uint8_t m_multiSelect = 0;
    uint8_t m_collectionMode = LIST_LOCAL;
    uint8_t m_sortAsc = 1;
    uint8_t m_sortCased = 0;
    uint8_t m_sorted = 0;
    uint8_t m_hasPictures = 0;
    uint8_t m_hasPlusMinus = 0;
    uint8_t m_hasTreeLines = 0;
    uint8_t m_busy = 0;
    uint8_t m_integralHeight = 1;
    uint8_t m_usesLocalData = 1;
    // The widest item of the last layout, and whether the bars were needed.
    int32_t m_widest = 0;
};
