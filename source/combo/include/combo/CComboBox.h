#pragma once
// The combo box: a one-line field and a list of items. Its edit part is a text box and its list a list box
// that it owns and places itself; the list lies inside it (style 1) or drops down as a window of its own.
#include <cstdint>
#include <string>

#include "controlbase/CControl.h"
#include "general/protocol/WindowTypes.h"
#include "window/CWindowCombo.h"

class CListBox;
class CTextBox;

// Styles: an editable field with a dropped list, a field with its list always shown, a list alone, a field
// kept to the list's entries, and a field stepped through by a scroll bar.
constexpr uint8_t COMBO_DROP_DOWN = 0;
constexpr uint8_t COMBO_SIMPLE = 1;
constexpr uint8_t COMBO_DROP_LIST = 2;
constexpr uint8_t COMBO_DROP_MATCHED = 3;
constexpr uint8_t COMBO_SPIN = 4;
// The most rows a dropped list shows.
constexpr int32_t COMBO_MAX_ROWS = 20;

class CComboBox : public CControl, public CWindowCombo {
public:
    CComboBox();
    ~CComboBox() override;

    // Class answers.
    uint32_t GetType() const override { return WindowType::ComboBox; }
    bool CanHaveFocus() override { return true; }
    bool HasAutoHeight() override { return true; }
    bool ErasesBackground() override { return m_style != COMBO_SIMPLE; }
    const char* GetBubbleHelp() override;
    int32_t AcceptsKey(uint32_t key) override;
    CWindowCombo* AsCombo() override { return this; }

    // What the window model and the forms ask of a combo box.
    uint32_t RecreateOwnedPeers() override;
    void CancelPopup() override;
    CWindow* GetEditPart() override;
    bool IsDroppedDown() const override { return m_dropped != 0; }

    // Definition, properties, methods and events.
    uint32_t ApplyDefinition(const uint8_t* record, uint32_t loadLevel) override;
    uint32_t OnCreate(const uint8_t* record, FormValueReader* reader) override;
    uint32_t GetProperty(uint32_t property, DskParam* value) override;
    uint32_t SetProperty(uint32_t property, DskParam* value) override;
    uint32_t GetIndexedProperty(uint32_t property, DskParam* index, DskParam* out) override;
    uint32_t SetIndexedProperty(uint32_t property, DskParam* index, DskParam* value) override;
    uint32_t CallMethod(uint32_t method, DskParam* in, DskParam* out) override;
    uint32_t FireEvent(uint32_t event, DskParam* parameters = nullptr, DskParam* result = nullptr) override;
    uint32_t OnChildEvent(CWindow* child, uint32_t event, DskParam* parameters, DskParam* result) override;
    void OnChildActivate(CWindow* window) override;
    void OnChildDestroyed(CWindow* child) override;
    void OnDestroy() override;

    // Geometry, fonts and painting.
    void SetWindowPos(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t flags, uint32_t reason) override;
    void SetFont(CFont* font) override;
    void ApplyFont(CSkinControl* previous) override;
    void RecalcGeometry() override;
    void AdjustClientRect(Rect& rect) override;
    void PaintNonClient(CCanvas* canvas, const Rect& window) override;
    void PaintBorder(CCanvas* canvas, Rect& rect, bool draw, Java::Shape* region) override;
    void Paint(CCanvas* canvas, const Rect& window, const Rect& clip, int32_t mode) override;

    // Input.
    void OnKeyDown(uint64_t* key) override;
    void OnKeyUp(uint64_t* key) override;
    void OnChar(uint64_t* key) override;
    int64_t OnSetFocus(CWindow* previous) override;
    int64_t OnKillFocus(CWindow* next) override;
    void OnMouseMessage(uint32_t message, uint64_t keys, int32_t x, int32_t y) override;
    int64_t OnScroll(int32_t bar, int32_t code, int32_t position, int32_t count) override;

    // Makes or places the edit part and the list; 0 or the fault.
    uint32_t LayoutParts();
    // Drops the list down, or places a dropped list again; force places it even when nothing changed.
    void ShowDropDown(bool force);
    // Closes a dropped list (the closeup event's answer), else 0.
    uint32_t CloseUp();
    // The current item's text into the edit part; without force only when an item is current.
    void CopySelectionToEdit(bool force);
    uint32_t ChangeStyle(uint8_t style);
    // The tab-separated items as the list, and the text shown.
    void LoadItemsFromText(const char* items, const char* text);
    // The edit part's text, or the current item's for style 3 and without an edit part.
    std::string GetCurrentText();
    // The current item's text; false when no item is current or it cannot be had.
    bool GetSelectedItemText(std::string& text);
    int32_t GetListIndex() const;

    uint8_t GetStyle() const { return m_style; }
    int16_t GetListWidth() const { return m_listWidth; }
    uint16_t GetMaxLength() const { return m_maxLength; }
    bool IsHotButton() const { return m_hotButton != 0; }
    CListBox* GetListPart() const { return m_pList; }
    CTextBox* GetEditBox() const { return m_pEdit; }
    // The width of the drop button: the system's vertical scroll bar's.
    static int32_t DropButtonWidth();

protected:
    void OnSysKeyDown(uint64_t* key, int64_t lParam) override;
    bool OnMouseWheel(int32_t code, int32_t lines) override;
    int64_t OnNcHitTest(int32_t x, int32_t y) override;
    void OnGotFocus() override;
    void OnLoseFocusTo(CWindow* newFocus) override;

private:
    // The font's height the parts are measured in (14 when it cannot be had).
    int32_t FontHeight();
    bool HasDropButton() const { return m_style == COMBO_DROP_DOWN || m_style == COMBO_DROP_LIST || m_style == COMBO_DROP_MATCHED; }
    bool IsPart(const CWindow* window) const;
    uint32_t MakeEditPart(const Rect& rect);
    uint32_t MakeListPart(const Rect& rect);
    void PlaceDropDown(bool force);
    // The list's first shown item for n rows of a dropped list.
    int32_t FirstShownItem(int32_t rows, int32_t count);
    // The dropDown event; false when the server refused.
    bool AskDropDown();
    // The edit part's text looked up in the list; true when an entry matched.
    bool MatchEditText(bool exact, bool& indexChanged);
    // The edit part's text set under the setting-text mark.
    void SetEditText(const char* text);
    void InvalidateField();
    uint32_t SetListPartProperty(uint32_t property, DskParam* value);
    uint32_t CallListMethod(uint32_t method, DskParam* in, DskParam* out);
    void DestroyParts();
    // Alt+Up, Alt+Down, F4 and Escape on the field or its list; true when the key dropped or closed it.
    bool OnDropKey(uint64_t key);
    // The x of the drop button's left edge in the window's own coordinates.
    int32_t DropButtonLeft() const;

    CListBox* m_pList = nullptr;
    CTextBox* m_pEdit = nullptr;
    int16_t m_listWidth = 0;
    uint16_t m_maxLength = 0;
    uint8_t m_style = COMBO_DROP_LIST;
    uint8_t m_dropped = 0;
    uint8_t m_settingText = 0;
    uint8_t m_hotButton = 0;
    bool m_layingOut = false;
    // Set while the list drops, whose placing must not close it again.
    bool m_dropping = false;
    // The combo box counts as focused while it or one of its parts has the focus.
    bool m_focusedMark = false;
};
