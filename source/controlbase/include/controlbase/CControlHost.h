#pragma once
// The form as its controls see it: the window that holds them, keeps their list in tab order, sends their
// events and knows their focus. The form lies above the control base and implements this.
#include <cstdint>

#include "window/CWindow.h"

class CControl;
class CSkinApp;
class CSkinForm;

class CControlHost : public CWindow {
public:
    // The host that holds the windows of a form that is docked or embedded elsewhere.
    virtual CControlHost* GetHostForm() = 0;
    // Takes the control out of the list (and out of the focus).
    virtual void RemoveControl(CControl* control) = 0;
    virtual void SetFocusControl(CWindow* control) = 0;
    // Moves the focus on from the control in tab order; false when no control takes it.
    virtual bool FocusNextControl(CWindow* from, bool forward, bool notify) = 0;
    // Sends the event of the control (the source) when the form's rules let it go; 0 when it does not go.
    virtual uint32_t SendEvent(uint32_t event, CWindow* source, DskParam* parameter, DskParam* result) = 0;
    // A change the user made in the control: the form's first change is told once.
    virtual uint32_t SendFirstChange(CWindow* window) = 0;
    // A dialog's command of the item (a button's click in the client's own forms).
    virtual void OnLockDialogCommand(uint32_t itemId) = 0;
    // An MDI child becomes its frame's active child.
    virtual void ActivateInMdiFrame() = 0;

    // The form's states that decide what a control does.
    virtual bool IsUnloading() const = 0;
    virtual bool IsLoadingControls() const = 0;
    virtual bool IsLoadingMark() const = 0;
    virtual bool HasNoEventsMark() const = 0;
    virtual int32_t GetBusyCount() const = 0;
    virtual bool IsPlainForm() const = 0;
    virtual bool ShowsDesignOutlines() const = 0;
    virtual uint8_t GetWindowState() const = 0;
    virtual int32_t GetVertScrollBarWidth() = 0;
    virtual int32_t GetHorzScrollBarHeight() = 0;
    // The skins in force: the form's own, the form skin of its application skin, the application skin.
    virtual CSkinForm* GetSkin() const = 0;
    virtual CSkinForm* GetFormSkin() const = 0;
    virtual CSkinApp* GetAppSkin() const = 0;

    // The controls in tab order, linked through each control's next-control field.
    CControl* GetFirstControl() const { return m_firstControl; }
    void SetFirstControl(CControl* control) { m_firstControl = control; }

protected:
    CControl* m_firstControl = nullptr;
};
