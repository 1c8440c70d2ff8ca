// The form's control list: the controls in tab order, linked through each control's next-control field.
#include "form/CForm.h"
#include "controlbase/CControl.h"

void CForm::RemoveControl(CControl* control)
{
    if (!control)
        return;
    if (m_firstControl == control) {
        m_firstControl = control->GetNextControl();
    } else {
        for (CControl* c = m_firstControl; c; c = c->GetNextControl()) {
            if (c->GetNextControl() == control) {
                c->SetNextControl(control->GetNextControl());
                break;
            }
        }
    }
    control->SetNextControl(nullptr);
    if (m_focusControl == control)
        m_focusControl = nullptr;
}

CControl* CForm::FindControlById(uint32_t itemId)
{
    for (CControl* c = m_firstControl; c; c = c->GetNextControl()) {
        if (c->GetDialogItemId() == itemId)
            return c;
    }
    return nullptr;
}

void CForm::ResetControlFonts()
{
    // A control without a font of its own draws with its form's in force.
    for (CControl* c = m_firstControl; c; c = c->GetNextControl()) {
        if (!c->GetOwnFont()) {
            c->RecalcGeometry();
            c->Invalidate();
        }
    }
}
