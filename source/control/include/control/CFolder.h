/*
 * Declares a control that keeps a row of tab records beside its child sheets and remembers which
 * sheet is current. Window, property and input calls arrive through the CControl overrides, while
 * sheets and the form come in through the CSheetHost interface. Both routes share the tab vector,
 * the current index, the sheet area and the hover and scroll state. The short host calls forward
 * to the folder's own methods: SizeSheets to InvalidateTabs, and the plain ShowTopSheet to the
 * overload with arguments.
 */
#pragma once
// The folder: a control that holds sheets and shows one at a time, with a strip of tabs, one for each
// visible sheet, along one of its edges.
#include <vector>

#include "control/FolderTabLayout.h"
#include "controlbase/CControl.h"
#include "controlbase/CSheetHost.h"

class CFolder : public CControl, public CSheetHost {
public:
    CFolder();
    ~CFolder() override;

    uint32_t GetType() const override;
    // Counts only the fixed part of the definition record, in bytes.
    uint32_t GetDefinitionSize() override { return 106; }
    uint32_t GetDefaultBackColor() override { return 0x8000000F; }
    uint32_t GetDefaultForeColor() override { return 0x80000012; }
    // Zero still permits focus; only a negative m_tabsHeight refuses it.
    bool CanHaveFocus() override { return m_tabsHeight >= 0; }
    bool AcceptsMnemonicKeys() override { return true; }
    bool NeedsPaintClip() override { return true; }
    bool ErasesBackground() override;
    bool PaintsThroughParent() override;
    const char* GetBubbleHelp() override;
    uint32_t ApplyDefinition(const uint8_t* record, uint32_t loadLevel) override;
    uint32_t GetProperty(uint32_t property, DskParam* value) override;
    uint32_t SetProperty(uint32_t property, DskParam* value) override;
    void SetFont(CFont* font) override;
    void SetWindowPos(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t flags, uint32_t reason) override;
    void OnChildAdded(CWindow* child) override;
    void OnChildDestroyed(CWindow* child) override;
    void OnFormLoaded() override;
    int64_t OnSetFocus(CWindow* previous) override;
    int64_t OnKillFocus(CWindow* next) override;
    void OnKeyDown(uint64_t* key) override;
    void OnMouseMessage(uint32_t message, uint64_t keys, int32_t x, int32_t y) override;
    uint32_t FireEvent(uint32_t event, DskParam* parameters = nullptr, DskParam* result = nullptr) override;
    void TrackDragOver(const Java::Point& point) override;
    void Paint(CCanvas* canvas, const Rect& window, const Rect& clip, int32_t mode) override;
    bool SelectSheet(CWindow* sheet, bool ask) override;
    // Converts to the second base, whose address can differ from that of the CControl part, so a
    // raw cast between the two would be wrong.
    CSheetHost* AsSheetHost() override { return this; }

    // What the sheets and the form ask of the folder.
    CWindow* GetCurrentSheet() override;
    void SizeSheets() override { InvalidateTabs(); }
    // Passes no notice and no focus target, so the overload below has to accept a null
    // focusTarget.
    void ShowTopSheet() override { ShowTopSheet(false, nullptr); }
    bool OnNavigationKey(uint32_t key) override;
    bool OnTabClick(int32_t x, int32_t y) override;
    void SortSheets() override;
    void InvalidateTabs();
    void ShowTopSheet(bool notify, CWindow* focusTarget);
    // Being const, the hit test leaves the hover state alone; SetTabHover is the separate call
    // that may change it.
    int32_t HitTestTab(int32_t x, int32_t y) const;
    void SetTabHover(int32_t x, int32_t y);

    // Hands out the live vector, so references to its elements do not survive a change that
    // reallocates it.
    const std::vector<FolderTab>& GetTabs() const { return m_tabs; }
    int32_t GetCurrentIndex() const { return m_current; }
    int32_t GetTabRows() const { return m_tabRows; }
    // Reads m_tabHeight, not the similarly named m_tabsHeight that CanHaveFocus tests.
    int32_t GetTabHeight() const { return m_tabHeight; }
    int32_t GetFirstVisibleTab() const { return m_firstVisible; }
    uint8_t GetArrowState() const { return m_arrows; }
    uint8_t GetLinesMode() const { return m_linesMode; }
    const Rect& GetSheetArea() const { return m_sheetArea; }
    uint8_t GetTabsPosition() const { return m_tabsPosition; }

private:
    bool IsFormBusy();
    void RemoveSheet(CWindow* sheet);
    void AfterListChange();
    void LayoutTabs();
    void LayoutSheets();
    void ShowCurrentSheet(bool notify, CWindow* focusTarget);
    bool QuerySheetChange(int32_t index);
    void ScrollTabIntoView();
    uint32_t SetTopSheetFromServer(DskParam* value);
    int32_t IndexOf(const CWindow* sheet) const;
    bool IsTabSelectable(int32_t index);
    int32_t MeasureTab(CWindow* sheet);
    FolderHitGeometry HitGeometry() const;
    void PaintClassic(CCanvas* canvas, const Rect& r);
    // The text rectangle is a copy, so narrowing it here does not reach the caller.
    void PaintCaption(CCanvas* canvas, const FolderTab& tab, Rect text, bool current);

    int32_t m_hoverTab = 0;
    int32_t m_current = 0;
    // A number rather than a pointer, so it cannot dangle when a sheet is destroyed.
    uint32_t m_dragSheet = 0;
    // Starts at -1 so that it differs from the initial m_current of 0.
    int32_t m_reported = -1;
    int32_t m_firstVisible = 1;
    std::vector<FolderTab> m_tabs;
    int32_t m_hotTab = 0;
    int32_t m_tabRows = 0;
    Rect m_sheetArea{0, 0, 0, 0};
    // Both tab colours start equal to the default back colour, so active and inactive tabs share
    // one colour until either is set.
    uint32_t m_tabActiveColor = 0x8000000F;
    uint32_t m_tabInactiveColor = 0x8000000F;
    int32_t m_tabsHeight = 0;
    int16_t m_tabHeight = 0;
    uint8_t m_tabsAlignment = 0;
    uint8_t m_arrows = 0;
    uint8_t m_tabsStyle = 0;
    uint8_t m_tabsLines = 0;
    uint8_t m_tabsPosition = 0;
    uint8_t m_linesMode = 0;
    // A flag despite its name; it holds no measure.
    bool m_tabsWidth = false;
    bool m_tabsRaggedRight = false;
};
