#pragma once
// The base of every control a form definition can hold: the link to its form and the form's control list
// in tab order, a shared font, fore colour and single border colour, the geometry that follows the parent,
// and the creation from the control definition record inside a form definition.
#include <cstdint>

#include "window/CWindow.h"

class CCanvas;
class CFont;
class CControlHost;
class CDialogControl;
class CSheetHost;
class CSkinControl;
struct FormValueReader;
namespace Java {
class Shape;
} // namespace Java

// parentAspect bits.
constexpr uint8_t PARENT_ASPECT_STRETCH_WIDTH = 1;
constexpr uint8_t PARENT_ASPECT_STRETCH_HEIGHT = 2;
constexpr uint8_t PARENT_ASPECT_KEEP_RIGHT = 4;
constexpr uint8_t PARENT_ASPECT_KEEP_BOTTOM = 8;
constexpr uint8_t PARENT_ASPECT_CENTRE_X = 16;
constexpr uint8_t PARENT_ASPECT_CENTRE_Y = 32;

class CControl : public CWindow {
public:
    CControl();
    ~CControl() override;

    // The window slots every control answers alike.
    int64_t DefaultProc(uint32_t, uint64_t, int64_t) override { return 0; }
    int32_t GetPeerKind() const override { return 0; }
    CWindow* GetForm() override;
    CWindow* GetParent() const override;
    bool UsesBaseFrame() override;
    bool HasRelativePosition() override;
    bool OnEraseBackground(CCanvas*) override { return true; }
    void OnDestroy() override;
    bool StoresCaption(const char*) override { return true; }
    bool IsControlWindow() override { return true; }
    void* GetCurrentFont() override;
    bool PaintsThroughParent() override;

    // Requests, properties, methods and events: the class's own numbers first, then these, then the
    // window's.
    uint32_t ProcessRequest(uint32_t command, uint32_t option, DskParam* in, DskParam* out) override;
    uint32_t SetProperty(uint32_t property, DskParam* value) override;
    uint32_t CallMethod(uint32_t method, DskParam* in, DskParam* out) override;
    uint32_t FireEvent(uint32_t event, DskParam* parameters = nullptr, DskParam* result = nullptr) override;
    void OnKeyDown(uint64_t* key) override;
    void OnKeyUp(uint64_t* key) override;
    void OnChar(uint64_t* key) override;
    int64_t OnSetFocus(CWindow* previous) override;
    int64_t OnKillFocus(CWindow* next) override;
    void OnMouseMessage(uint32_t message, uint64_t keys, int32_t x, int32_t y) override;
    int64_t OnSetCursor(uint32_t hit) override;
    void SetVisible(bool visible) override;

    // Painting, colours, skins and the geometry that follows the parent.
    void PaintNonClient(CCanvas* canvas, const Rect& window) override;
    void EraseBackground(CCanvas* canvas, const Rect& window, const Rect& clip, bool picture) override;
    uint32_t GetBackColor() override;
    void AdjustClientRect(Rect& rect) override;
    void OnNcPaint(CCanvas* canvas) override;
    void OnPaint(CCanvas* canvas) override;
    void RecalcGeometry() override;
    void RepositionRelative(uint32_t property) override;
    void ResizeRelative() override;
    bool ApplySkin(bool flag) override;
    int64_t OnGetFont() override;
    void OnSize(uint32_t kind, int32_t width, int32_t height) override;
    void SetWidthRatio(double ratio) override;
    void SetHeightRatio(double ratio) override;

    // The control's own slots, in their order, with the base's answers.
    virtual void Click() {}
    // 0 when the letter is not the control's access key, 2 when it is and the control can act on it, else 1.
    virtual uint32_t OnMnemonic(uint32_t key);
    // Takes the control and its children away; with keep the window itself stays.
    virtual void Delete(bool keep);
    virtual void OnFormLoaded() {}
    virtual uint32_t GetIndexedProperty(uint32_t property, DskParam* index, DskParam* out);
    virtual CSkinControl* GetSkin() { return m_pSkin; }
    // The size of the fixed part of the class's definition record: its type's row's.
    virtual uint32_t GetDefinitionSize();
    virtual uint32_t GetDialogItemId() { return 0; }
    // The fore colour in force, possibly a system colour.
    virtual uint32_t GetForeColor() { return GetForeColorIndex(); }
    virtual bool UsesCommonBorder() { return true; }
    virtual bool IsPushButton() { return false; }
    virtual bool IsCancelButton() { return false; }
    virtual bool IsDefaultButton() { return false; }
    // The class's creation work once the window exists, reading its own typed values; 0 or the error.
    virtual uint32_t OnCreate(const uint8_t* record, FormValueReader* reader)
    {
        (void)record, (void)reader;
        return 0;
    }
    // The record's common fixed fields into the control; answers the window style bits.
    virtual uint32_t ApplyDefinition(const uint8_t* record, uint32_t loadLevel);
    // The border for a print canvas; with draw the rectangle shrinks to its inside.
    virtual void PaintBorder(CCanvas* canvas, Rect& rect, bool draw, Java::Shape* region);
    virtual int64_t PaintNative(uint32_t message, uint64_t wParam, int64_t lParam)
    {
        return DefaultProc(message, wParam, lParam);
    }
    virtual void ApplyFont(CSkinControl* previous) { (void)previous; }
    virtual void ReleasePictures(bool flag) { (void)flag; }
    virtual uint32_t SetIndexedProperty(uint32_t property, DskParam* index, DskParam* value);
    virtual void ShowAsDefault(bool on) { (void)on; }
    // Takes over one use of the font (none: inherit again) and drops the old one.
    virtual void SetFont(CFont* font);
    // The parts the client's own forms make of the classes that have them; none for the others.
    virtual CDialogControl* AsDialogControl() { return nullptr; }
    // A folder's side towards its sheets; none for the other classes.
    virtual CSheetHost* AsSheetHost() { return nullptr; }
    // The table's sheet, row, column and cell operations; only the table has them.
    virtual uint32_t ApplyColumnPropertyAt(uint32_t property, DskParam* value);
    virtual uint32_t ApplyRowPropertyAt(uint32_t property, DskParam* value);
    virtual uint32_t CallSheetMethod(uint32_t method, DskParam* in, DskParam* out);
    virtual uint32_t SetCellPropertyAt(uint32_t property, DskParam* value);
    virtual uint32_t SetColumnPropertyAt(uint32_t property, DskParam* value);
    virtual uint32_t SetRowPropertyAt(uint32_t property, DskParam* value);
    virtual uint32_t SetSheetPropertyAt(uint32_t property, DskParam* value);

    // Builds the control from its record of length bytes under the parent (none: its form); 0 or the
    // error, after which the control keeps its loading and events-held states.
    virtual uint32_t LoadFromDefinition(uint8_t* record, uint32_t length, CWindow* parent, uint32_t loadLevel);
    // Into the form's control list by tabIndex; an equal one goes before the others.
    void LinkInFormList();
    // Out of the form's list (and its focus), and with unlink out of the tree.
    void Detach(bool unlink);
    // Property 57: the control's new place in its form's list, the others moved up to make room.
    void SetTabIndex(int32_t index);
    // The look of the form's default button while this control has the focus.
    void SetDefaultButtonLook();
    // A change the user made: the form's first change is told once (firstChange).
    void SendFirstChange();
    // The control's place inside a parent of the given client size by its aspect and relative flags;
    // round is added before each product is truncated.
    void PlaceRelative(int32_t parentWidth, int32_t parentHeight, double round, int16_t& left, int16_t& top,
                       int16_t& width, int16_t& height);
    // Moves the control under another parent, and to its form when that differs.
    void SetParent(CWindow* parent, bool notify, bool parentNotices);
    using CWindow::SetParent;

    // Fonts, colours and skins in force.
    CFont* GetFont();
    uint32_t GetForeColorIndex();
    // The colour to draw text with: the fore colour resolved, or the disabled-text colour.
    uint32_t GetForeColorRGB();
    uint32_t SelectForeColor(CCanvas* canvas);
    // The skin whose border stands for the control's, or none.
    CSkinControl* GetBorderSkin();
    CSkinControl* GetFormSkin();
    // The skin the control would take now: its explicit one, its form skin's, or its application skin's.
    CSkinControl* ChooseSkin();
    bool PrepareSkinImage();
    // The border's style and extended-style bits.
    void GetBorderStyleBits(uint32_t& style, uint32_t& exStyle);
    // The own scroll bars that fit the client area of the mode asked (1 horizontal, 2 vertical, 3 both).
    uint32_t FitScrollBars(uint32_t mode);
    // Paints the control and its children into a canvas (the print path); 0 or a child's first error.
    uint32_t PaintTree(CCanvas* canvas, const Rect& rect, const Rect& clip, Java::Shape* regions);
    using CWindow::PaintTree;

    CControlHost* GetOwnerForm() const { return m_pForm; }
    void SetOwnerForm(CControlHost* form) { m_pForm = form; }
    CControl* GetNextControl() const { return m_pNextControl; }
    void SetNextControl(CControl* next) { m_pNextControl = next; }
    int32_t GetTabIndex() const { return m_tabIndex; }
    // The field alone, before the control is linked into its form's list.
    void StoreTabIndex(int32_t index) { m_tabIndex = index; }
    CFont* GetOwnFont() const { return m_pFont; }
    uint32_t GetForeColorField() const { return m_foreColor; }
    uint32_t GetBorderColorSingle() const { return m_borderColorSingle; }
    uint8_t GetParentAspect() const { return m_parentAspect; }
    uint8_t GetBorderStyle() const { return m_borderStyle; }
    uint8_t GetIgnoreSkin() const { return m_ignoreSkin ? 1 : 0; }
    uint8_t GetMousePointer() const { return m_mousePointer; }
    uint8_t GetBackBrushStyle() const { return m_backBrushStyle; }
    int16_t GetDistanceBottom() const { return m_distanceBottom; }
    int16_t GetDistanceRight() const { return m_distanceRight; }
    bool IsLoading() const { return m_loading; }
    bool AreEventsHeld() const { return m_eventsDisabled; }
    uint64_t GetEventMask() const { return m_eventMask; }
    const char* GetSkinCategoryName() const { return m_pSkinCategoryName; }
    bool IsRelativeLeft() const { return m_relativeLeft; }
    bool IsRelativeTop() const { return m_relativeTop; }
    bool IsRelativeWidth() const { return m_relativeWidth; }
    bool IsRelativeHeight() const { return m_relativeHeight; }
    // Placed by its container from now on, no longer by its parent's height.
    void ClearRelativeVertical() { m_relativeTop = m_relativeHeight = false; }
    double GetLeftRatio() const { return m_leftRatio; }
    double GetTopRatio() const { return m_topRatio; }
    bool IsDeleting() const { return m_deleting; }
    bool IsLentToTable() const { return m_lentToTable; }
    // Marks the control as a table's cell editor: made for the table, lent to it and placed by it.
    virtual void LendToTable() { m_cellControl = m_lentToTable = m_automaticCellControl = true; }
    bool HasPageFieldMark() const { return m_pageFieldMark != 0; }
    bool IsFocusedMark() const { return m_hasFocus; }

protected:
    uint32_t m_borderColorSingle = 0;
    uint32_t m_foreColor = COLOR_WINDOW_TEXT_DEFAULT;
    CSkinControl* m_pExplicitSkin = nullptr;
    CSkinControl* m_pSkin = nullptr;
    CFont* m_pFont = nullptr;
    CControlHost* m_pForm = nullptr;
    CControl* m_pNextControl = nullptr;
    int32_t m_tabIndex = 0;
    double m_leftRatio = 0.0;
    double m_topRatio = 0.0;
    int16_t m_distanceBottom = 0;
    int16_t m_distanceRight = 0;
    uint8_t m_parentAspect = 0;
    uint8_t m_pageFieldMark = 0;
    bool m_relativeHeight = false;
    bool m_relativeLeft = false;
    bool m_relativeTop = false;
    bool m_relativeWidth = false;
    // Set while the record is loaded.
    bool m_loading = false;
    bool m_deleting = false;
    // Set on a control a table uses as a cell editor.
    bool m_lentToTable = false;
    char* m_pSkinCategoryName = nullptr;

private:
    // The follow-ups and setters of the common properties' rows.
    void BorderStyleChanged();
    void RepositionNow() { RepositionRelative(0); }
    void ReapplySkin() { ApplySkin(false); }
    void ParentAspectChanged();
    uint32_t SetSkinCategoryName(const char* text);
    uint32_t SetParentById(uint32_t id);
    // A variant of the font in force for a font property, or for a new face name; false when nothing
    // changed.
    bool ChangeFontPart(uint32_t property, DskParam* element);
    bool ChangeFontName(const char* name);
};
