#pragma once
// The base of every control a form definition can hold: the link to its form and the form's control list
// in tab order, a shared font, fore colour and single border colour, the geometry that follows the parent,
// and the creation from the control definition record inside a form definition.
#include <cstdint>

#include "window/CWindow.h"

class CFont;
class CForm;
struct FormValueReader;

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

    // The control's own slots (those built so far), with the base's answers.
    virtual void OnFormLoaded() {}
    // The size of the fixed part of the class's definition record.
    virtual uint32_t GetDefinitionSize() = 0;
    virtual uint32_t GetDialogItemId() { return 0; }
    virtual bool UsesCommonBorder() { return true; }
    // The class's creation work once the window exists, reading its own typed values; 0 or the error.
    virtual uint32_t OnCreate(const uint8_t* record, FormValueReader* reader)
    {
        (void)record, (void)reader;
        return 0;
    }
    // The record's common fixed fields into the control; answers the window style bits.
    virtual uint32_t ApplyDefinition(const uint8_t* record, uint32_t loadLevel);

    // Builds the control from its record of length bytes under the parent (none: its form); 0 or the
    // error, after which the control keeps its loading and events-held states.
    uint32_t LoadFromDefinition(uint8_t* record, uint32_t length, CWindow* parent, uint32_t loadLevel);
    // Into the form's control list by tabIndex; an equal one goes before the others.
    void LinkInFormList();
    // Out of the form's list (and its focus), and with unlink out of the tree.
    void Detach(bool unlink);

    CForm* GetOwnerForm() const { return m_pForm; }
    void SetOwnerForm(CForm* form) { m_pForm = form; }
    CControl* GetNextControl() const { return m_pNextControl; }
    void SetNextControl(CControl* next) { m_pNextControl = next; }
    int32_t GetTabIndex() const { return m_tabIndex; }
    void SetTabIndex(int32_t index) { m_tabIndex = index; }
    CFont* GetOwnFont() const { return m_pFont; }
    uint32_t GetForeColor() const { return m_foreColor; }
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

protected:
    uint32_t m_borderColorSingle = 0;
    uint32_t m_foreColor = COLOR_WINDOW_TEXT_DEFAULT;
    CFont* m_pFont = nullptr;
    CForm* m_pForm = nullptr;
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
    char* m_pSkinCategoryName = nullptr;
};
