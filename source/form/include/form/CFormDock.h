#pragma once
// The floating window that holds an undocked dock bar: a form whose focus and events belong to the form
// it floats for.
#include "form/CForm.h"

class CFormDock : public CForm {
public:
    explicit CFormDock(CApplication* application) : CForm(application) {}

    int32_t GetLayoutValue() override { return 0; }
    int32_t GetPeerKind() const override { return 7; }
    CForm* GetHostForm() override { return m_ownerForm; }
    bool IsFormDock() override { return true; }
    // The floating form goes with its last visible child: the server is told, then the form unloads.
    void OnChildDestroyed(CWindow* child) override;
};
