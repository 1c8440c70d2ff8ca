// A form becoming active or inactive: the application's form order, the related forms that share the
// active caption, and the focus that goes back to the form's control once it is active.
#include "applic/CApplication.h"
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
    // TODO: a deactivation leaves the form's menu mode once menus exist.
    if (active && application && application->GetFormChain() != this && m_loadState != FORM_UNLOADING) {
        UnlinkFromFormChain();
        LinkIntoFormChain();
    }
    if (application)
        application->EndMouseWheelMode();
    if (m_loadState == FORM_UNLOADING)
        return true;
    // Only a skinned frame paints its own active caption, and no form has a skin yet.
    constexpr bool kSelfDrawnCaption = false;
    if (!active) {
        if (!m_mdiFrame || m_mdiFrame->GetLoadState() != FORM_UNLOADING)
            Deactivate();
    } else {
        Activate();
    }
    UpdateActiveCaption(active);
    if (m_activeMdiChild)
        m_activeMdiChild->SetActive(active, nullptr);
    // TODO: an activated MDI frame activates its active (or first visible) MDI child once MDI frames exist.
    return kSelfDrawnCaption;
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
        if (form->m_isActive != active) {
            // TODO: an MDI child being activated goes through its frame once MDI frames exist.
            form->SetActive(active, nullptr);
        }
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
