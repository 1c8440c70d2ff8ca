// How a form goes: the unload question to the server (command 51, or 61 for the default MDI frame), the
// user's close, the window's close and the session's end, and the unload itself, after which the form's
// window waits for the application's deferred deletion.
#include "form/CFormClosing.h"

#include <string>

#include "applic/ApplicationCommands.h"
#include "applic/CApplication.h"
#include "controlbase/CControl.h"
#include "form/CForm.h"
#include "form/CVornMenu.h"
#include "general/DskParamOps.h"
#include "vomutil/MessageText.h"
#include "window/FormServices.h"
#include "window/WindowPeers.h"

namespace {

constexpr uint32_t kQueryUnload = 51;
constexpr uint32_t kQueryUnloadDefaultFrame = 61;
constexpr uint32_t kEventGotFocus = 12;
constexpr uint32_t kEventLostFocus = 17;
constexpr uint32_t kPropertyRemoveTrayEntry = 119;
constexpr uint32_t kMessageCannotEndSession = 14600;

constexpr uint32_t kModeUser = 0;
constexpr uint32_t kModeSessionEnd = 2;
constexpr uint32_t kModeClosed = 3;
constexpr uint32_t kModeWithFrame = 4;

// The form's owned forms and MDI children, each once, in the order of the form list; a walk that starts
// again at the head after each one the caller may have destroyed.
CForm* firstChildForm(CApplication* application, const CForm* form)
{
    for (CForm* f = application ? application->GetFormChain() : nullptr; f; f = f->GetNextForm()) {
        if (f != form && (f->GetOwnerForm() == form || f->GetMdiFrame() == form))
            return f;
    }
    return nullptr;
}

} // namespace

bool CFormClosing::QueryUnload(uint32_t mode)
{
    CApplication* application = m_form.m_pApplication;
    if (!application || application->IsEnding() || m_form.m_loadState == FORM_UNLOADING || m_unloadQueryActive)
        return true;
    if (!QueryUnloadChildren(mode))
        return false;

    // The server sees the focus leave before it decides.
    CFormServices& services = FormServices();
    CWindow* host = services.FindHostForm(application);
    CWindow* focus = nullptr;
    if (host && (host == &m_form || services.GetMdiFrame(host) == &m_form)) {
        CWindow* remembered = services.GetFocusControl(host);
        if (remembered && remembered == GetFocusWindow()) {
            focus = remembered;
            focus->PostDeferredEvent(kEventLostFocus);
        }
    }

    // The client's own forms have no server object and are never asked.
    if (m_form.GetObjectId() == 0) {
        m_form.m_loadState = FORM_UNLOADING;
        return true;
    }
    const uint32_t command =
        m_form.GetMdiClient() && application->GetDefaultMdiFrame() == &m_form ? kQueryUnloadDefaultFrame : kQueryUnload;
    DskParam unloadMode{};
    MakeParamInteger(&unloadMode, mode);
    DskParam answer{};
    MakeParamBoolean(&answer, true, DSK_MODE_INOUT);
    ++m_form.m_busyCount;
    m_unloadQueryActive = true;
    const uint32_t result =
        application->SendRequest(command, 0, &m_form, nullptr, &unloadMode, &answer, nullptr, true);
    m_unloadQueryActive = false;
    --m_form.m_busyCount;

    const bool refused = result == 0 && answer.header.format == DSK_FMT_BOOLEAN && answer.body.boolean == 0 &&
                         m_form.m_loadState != FORM_UNLOADING;
    if (!refused) {
        // Allowed, unreachable, or unloaded by the server while it answered.
        m_form.m_loadState = FORM_UNLOADING;
        return true;
    }
    if (focus && focus == GetFocusWindow() && services.FindHostForm(application) == host && !m_deleted)
        focus->PostDeferredEvent(kEventGotFocus);
    // The layouts asked for while the question was out waited for it.
    if (m_form.GetMdiClient())
        m_form.UpdateMdiClient(nullptr);
    return false;
}

bool CFormClosing::QueryUnloadChildren(uint32_t mode)
{
    if (!m_form.m_pApplication)
        return true;
    for (CForm* f = m_form.m_pApplication->GetFormChain(); f; f = f->GetNextForm()) {
        if (f == &m_form || (f->GetOwnerForm() != &m_form && f->GetMdiFrame() != &m_form))
            continue;
        const bool child = m_form.GetMdiClient() && f->GetMdiFrame() == &m_form;
        const uint32_t childMode = child && mode == kModeUser ? kModeWithFrame : mode;
        if (!f->QueryUnload(childMode))
            return false;
    }
    return true;
}

bool CFormClosing::RequestClose()
{
    if (m_deleted || !m_form.m_pApplication)
        return false;
    m_form.m_pApplication->CancelModes();
    if (m_form.GetMdiClient()) {
        for (CForm* f = m_form.m_pApplication->GetFormChain(); f; f = f->GetNextForm()) {
            if (f->m_mdiFrame == &m_form && f->m_closing.IsDeleted())
                return false;
        }
    }
    if (!m_form.m_allowFormClose || !m_form.m_controlBox)
        return false;
    ++m_form.m_busyCount;
    const bool allowed = m_form.QueryUnload(kModeUser);
    --m_form.m_busyCount;
    if (!allowed)
        return false;
    m_form.Destroy();
    return true;
}

void CFormClosing::CloseForm()
{
    if (m_form.QueryUnload(kModeClosed))
        m_form.Destroy();
}

bool CFormClosing::CloseAllForms(bool endSession)
{
    if (!m_form.m_pApplication)
        return true;
    CApplication* application = m_form.m_pApplication;
    if (application->GetBusyCount() > 0 || application->GetModalState().GetModalDepth() > 0) {
        char text[VOM_MESSAGE_TEXT_MAX + 1] = {};
        const std::string shown =
            vomGetMessageText(kMessageCannotEndSession, text, sizeof text) == 0 ? text : "Unknown message Number";
        GetAppCommandRuntime().messageBox(shown.c_str(), application->GetName(), 0);
        return false;
    }
    if (application->IsClosing())
        return true;
    CForm* form = application->GetFormChain();
    while (form) {
        if (form->GetMdiFrame() || form->GetOwnerForm()) {
            form = form->GetNextForm();
            continue;
        }
        if (!form->QueryUnload(endSession ? kModeClosed : kModeSessionEnd))
            return false;
        form->Destroy();
        // A form the unload left in the chain is passed, so that the walk always ends.
        CForm* head = application->GetFormChain();
        form = head == form ? form->GetNextForm() : head;
    }
    application->SetState(APP_STATE_ENDING);
    return true;
}

uint32_t CFormClosing::UnloadForm(DskParam* out)
{
    if (m_form.m_loadState == FORM_UNLOADING)
        return VR_OK;
    m_form.Destroy();
    if (out)
        MakeParamBoolean(out, true, out->header.mode);
    return VR_OK;
}

uint32_t CFormClosing::DeleteForm()
{
    m_form.m_eventsDisabled = true;
    if (m_form.m_pApplication)
        m_form.m_pApplication->GetServerConnection().PurgeQueuedRequests(&m_form);
    ++m_form.m_busyCount;
    m_form.Destroy();
    --m_form.m_busyCount;
    return VR_OK;
}

void CFormClosing::Destroy()
{
    // Once: the unload runs only the first time, whoever asks again.
    if (m_deleted)
        return;
    m_form.m_programResize = true;
    m_form.SetActiveMdiChild(nullptr);
    if (GetTrackingWindow() == &m_form)
        SetTrackingWindow(nullptr);
    if (m_form.m_hasTrayEntry) {
        DskParam none{};
        MakeParamBoolean(&none, true);
        m_form.SetProperty(kPropertyRemoveTrayEntry, &none);
        m_form.m_hasTrayEntry = false;
    }
    m_form.m_loadState = FORM_UNLOADING;
    m_form.m_destroying = true;
    if (m_form.GetMdiClient())
        m_form.SetVisible(false);
    m_deleted = true;
    CApplication* application = m_form.m_pApplication;
    // Owned forms and MDI children go with it; each unload changes the list, so the walk starts again.
    while (CForm* child = firstChildForm(application, &m_form)) {
        child->Destroy();
        // A child that could not be taken off the list is left to its own unload.
        if (firstChildForm(application, &m_form) == child)
            break;
    }
    if (m_form.m_focusControl) {
        CWindow* controlForm = m_form.m_focusControl->GetForm();
        CFormServices& services = FormServices();
        CWindow* host = controlForm ? services.GetHostForm(controlForm) : nullptr;
        if (host && host != &m_form && host != controlForm && host->IsForm())
            static_cast<CForm*>(host)->SetFocusControl(nullptr);
        m_form.m_focusControl = nullptr;
    }
    for (CControl* c = m_form.m_firstControl; c; c = c->GetNextControl())
        c->ReleasePictures(false);
    CompleteUnload();
}

void CFormClosing::CompleteUnload()
{
    CApplication* application = m_form.m_pApplication;
    if (!application)
        return;
    CFormServices& services = FormServices();
    const bool wasModal = m_form.m_inModalLoop;
    CWindow* host = services.FindHostForm(application);
    m_form.UnlinkFromFormChain();
    if (m_form.m_mdiFrame && m_form.m_mdiFrame->GetActiveMdiChild() == &m_form)
        m_form.m_mdiFrame->SetActiveMdiChild(nullptr);
    // A modal run of the form ends with it, and gives back what it disabled.
    if (wasModal)
        application->StopModal(&m_form);
    if (!application->IsEnding()) {
        CForm* ownFrame = m_form.m_mdiFrame;
        const bool frameMinimised = ownFrame && ownFrame->GetWindowState() == 1;
        if (m_form.GetMdiClient()) {
            if (!host || host == &m_form)
                ActivateNextForm(&m_form, true);
        } else if (!frameMinimised &&
                   (host == &m_form || (host && ownFrame && services.GetMdiFrame(host) == ownFrame))) {
            ActivateNextForm(&m_form, true);
        }
    }
    m_form.SetVisible(false);
    CForm* frame = m_form.m_mdiFrame;
    application->OnFormUnloaded(&m_form, &m_form);
    // The form may be gone now: only the application and the frame are used below.
    if (application->IsCompact())
        CFormCompactHost::CloseIfEmpty(application);
    if (!frame || frame->m_loadState == FORM_UNLOADING)
        return;
    bool lastChild = true;
    for (CForm* f = application->GetFormChain(); f && lastChild; f = f->GetNextForm())
        lastChild = f->m_mdiFrame != frame;
    if (lastChild && frame == application->GetDefaultMdiFrame())
        frame->Destroy();
    else
        frame->UpdateMdiClient(nullptr);
}

bool CFormClosing::IsHeldByForm() const
{
    if (m_form.m_busyCount > 0)
        return true;
    // Made by a server request: the windows stay until that request has returned. A form made outside
    // any request (level 0) is not held by it.
    return m_form.GetObjectId() != 0 && m_form.m_pApplication && m_loadBusyLevel > 0 &&
           m_loadBusyLevel <= m_form.m_pApplication->GetBusyCount();
}

void CForm::DestroyDeferred()
{
    // Open popups show this form's table: they go before it.
    CVornMenu* popup = GetOutermostFrame()->GetMenuPopup();
    if (GetOutermostFrame() == this || (popup && popup->GetMenuForm() == this))
        ExitMenuMode(false);
    CWindow::Destroy();
}

bool CForm::QueryUnload(uint32_t mode)
{
    return m_closing.QueryUnload(mode);
}

bool CForm::QueryUnloadChildren(uint32_t mode)
{
    return m_closing.QueryUnloadChildren(mode);
}

bool CForm::RequestClose()
{
    return m_closing.RequestClose();
}

void CForm::CloseForm()
{
    m_closing.CloseForm();
}

bool CForm::CloseAllForms(bool endSession)
{
    return m_closing.CloseAllForms(endSession);
}

void CForm::Destroy()
{
    m_closing.Destroy();
}

bool CForm::IsHeldByForm()
{
    return m_closing.IsHeldByForm();
}
