// A form becoming active or inactive: the application's form order, the related forms that share the
// active caption, and the focus that goes back to the form's control once it is active.
#include <cstring>

#include "applic/CApplication.h"
#include "applic/RunTimeState.h"
#include "controlbase/CControl.h"
#include "form/CForm.h"
#include "window/WindowPeers.h"
#include "window/WindowTypes.h"

namespace {

CForm* formOf(CWindow* window)
{
    CWindow* form = window ? window->GetForm() : nullptr;
    return form && form->IsForm() ? static_cast<CForm*>(form) : nullptr;
}

} // namespace

bool CForm::SetActive(bool active, CWindow* other)
{
    CApplication* application = m_pApplication;
    if (!active && other) {
        // Focus going to one of the form's own MDI children or floating dock forms keeps it active.
        CForm* otherForm = formOf(other);
        CForm* host = otherForm ? otherForm->GetHostForm() : nullptr;
        if (host && (host == this || host->GetMdiFrame() == this)) {
            active = true;
            if (application)
                application->SetCurrentMessageParam1(1);
        }
    }
    if (!active)
        ExitMenuMode(true);
    if (active && application && application->GetFormChain() != this && m_loadState != FORM_UNLOADING) {
        UnlinkFromFormChain();
        LinkIntoFormChain();
    }
    // The compact host's close button closes a maximised hosted form, the only kind without a caption.
    if (active && std::strcmp(GetName(), "Compact Host Form") != 0) {
        if (CWindow* close = FindCompactPart(this, "Compact Close Btn"))
            close->SetVisible(m_created && m_windowState == FORM_STATE_MAXIMISED);
    }
    if (application)
        application->EndMouseWheelMode();
    if (m_loadState == FORM_UNLOADING)
        return true;
    // The newer systems leave the caption to a frame that draws itself from its skin.
    const CRunTimeState* runtime = AppRunTime();
    const bool selfDrawnCaption = m_frameSkin && runtime && runtime->IsOsLevel6To7();
    if (!active) {
        if (!m_mdiFrame || m_mdiFrame->GetLoadState() != FORM_UNLOADING)
            Deactivate();
    } else {
        Activate();
    }
    if (m_frameSkin)
        PaintOffScreen(0, nullptr);
    UpdateActiveCaption(active);
    if (GetActiveMdiChild())
        GetActiveMdiChild()->SetActive(active, nullptr);
    if (active && application) {
        CForm* child = GetActiveMdiChild();
        for (CForm* form = application->GetFormChain(); form && !child; form = form->GetNextForm()) {
            if (form->m_mdiFrame == this && form->m_loadState != FORM_UNLOADING && form->IsVisible())
                child = form;
        }
        if (child)
            child->ActivateMdiChild();
    }
    return selfDrawnCaption;
}

void CForm::UpdateActiveCaption(bool active)
{
    if (!m_pApplication)
        return;
    CForm* host = GetHostForm();
    for (CForm* form = m_pApplication->GetFormChain(); form; form = form->GetNextForm()) {
        if (form == this || !form->IsVisible())
            continue;
        if (form == GetParent()) {
            form->SetActive(active, nullptr);
            if (m_pApplication->IsCompact())
                form->Invalidate();
            return;
        }
        if (form->GetHostForm() != host && form->GetParent() != this)
            continue;
        if (form->m_isActive == active)
            return;
        if (active && form->m_mdiFrame)
            form->ActivateMdiChild();
        else
            form->SetActive(active, nullptr);
        return;
    }
}

void CForm::OnActivate()
{
    if (m_windowState == FORM_STATE_MINIMISED)
        return;
    if (m_gotFocusLost) {
        m_gotFocusLost = false;
        return;
    }
    CWindow* focus = GetFocusWindow();
    if (!focus)
        focus = GetLastActivatedForm();
    if (!focus || focus->GetApplication() != m_pApplication)
        return;
    if (focus == this || focus->GetType() == WINDOW_TYPE_MDI_CLIENT || focus == m_mdiFrame) {
        RestoreFocus(false);
        return;
    }
    if (focus->GetType() < WINDOW_TYPE_FORM && focus->GetForm() == this)
        SetFocusControl(focus);
}
