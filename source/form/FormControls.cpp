// The form's control list: the controls in tab order, linked through each control's next-control field.
#include "form/CForm.h"
#include "form/ControlServices.h"

void CForm::RemoveControl(CWindow* control)
{
    if (!control)
        return;
    CControlServices& controls = ControlServices();
    if (m_firstControl == control) {
        m_firstControl = controls.GetNextControl(control);
    } else {
        for (CWindow* c = m_firstControl; c; c = controls.GetNextControl(c)) {
            if (controls.GetNextControl(c) == control) {
                controls.SetNextControl(c, controls.GetNextControl(control));
                break;
            }
        }
    }
    controls.SetNextControl(control, nullptr);
    if (m_focusControl == control)
        m_focusControl = nullptr;
}

CWindow* CForm::FindControlById(uint32_t itemId)
{
    CControlServices& controls = ControlServices();
    for (CWindow* c = m_firstControl; c; c = controls.GetNextControl(c)) {
        if (controls.GetDialogItemId(c) == itemId)
            return c;
    }
    return nullptr;
}

void CForm::ResetControlFonts()
{
    CControlServices& controls = ControlServices();
    for (CWindow* c = m_firstControl; c; c = controls.GetNextControl(c)) {
        if (!controls.HasOwnFont(c))
            controls.FollowFormFont(c);
    }
}
