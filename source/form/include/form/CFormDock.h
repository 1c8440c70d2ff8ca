#pragma once
// The floating window that holds an undocked dock bar: a form whose focus and events belong to the form
// it floats for.
#include "form/CForm.h"
#include "window/CWindowDock.h"

class CFormDock : public CForm, public CWindowDock {
public:
    explicit CFormDock(CApplication* application) : CForm(application) {}

    int32_t GetLayoutValue() override { return 0; }
    int32_t GetPeerKind() const override { return 7; }
    CForm* GetHostForm() override { return m_ownerForm; }
    // Its parent is its host form until it is set up as a window of the desktop, placed, skinned and
    // painted on its own: the window tree's walks up the parents must not cross into the host then.
    CWindow* GetParent() const override { return m_ownWindow ? nullptr : static_cast<CWindow*>(m_ownerForm); }
    void BecomeDesktopWindow() { m_ownWindow = true; }
    bool IsFormDock() override { return true; }
    CWindowDock* AsDock() override { return this; }
    // The floating form goes with its last visible child: the server is told, then the form unloads.
    void OnChildDestroyed(CWindow* child) override;
    // Only the form's own activation, focus and key events go on; everything goes to the host form.
    uint32_t SendEvent(uint32_t event, CWindow* source, DskParam* parameter, DskParam* result) override;
    void SetFocusControl(CWindow* control) override;
    // Focus going to the host form's windows keeps the floating form active.
    bool SetActive(bool active, CWindow* other) override;
    // Closing docks the bar back where it came from.
    bool RequestClose() override;
    // A press on the frame drags the dock, not the form.
    void OnNcMouse(uint32_t message, uint32_t hit, int32_t x, int32_t y) override;
    void OnDestroy() override;
    // The form follows the size its dock needs.
    void Realign() override;
    // A floating form whose dock went elsewhere goes too, and the server is told.
    void CloseWhenEmpty();
    // Shown while its dock is visible, hidden while it is not.
    void ShowDockedChildren() override;

private:
    bool m_ownWindow = false;
};
