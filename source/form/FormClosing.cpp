// How a form goes: the unload question to the server (command 51, or 61 for the default MDI frame), the
// user's close, the window's close and the session's end, and the unload itself, after which the form's
// window waits for the application's deferred deletion.
#include "form/CForm.h"

#include <cstring>
#include <string>

#include "applic/ApplicationCommands.h"
#include "applic/CApplication.h"
#include "form/ControlServices.h"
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

bool CForm::QueryUnload(uint32_t mode)
{
    if (!m_pApplication || m_pApplication->IsEnding() || m_loadState == FORM_UNLOADING || m_unloadQueryActive)
        return true;
    if (!QueryUnloadChildren(mode))
        return false;

    // The server sees the focus leave before it decides.
    CFormServices& services = FormServices();
    CWindow* host = services.FindHostForm(m_pApplication);
    CWindow* focus = nullptr;
    if (host && (host == this || services.GetMdiFrame(host) == this)) {
        CWindow* remembered = services.GetFocusControl(host);
        if (remembered && remembered == GetFocusWindow()) {
            focus = remembered;
            focus->PostDeferredEvent(kEventLostFocus);
        }
    }

    // The client's own forms have no server object and are never asked.
    if (GetObjectId() == 0) {
        m_loadState = FORM_UNLOADING;
        return true;
    }
    const uint32_t command =
        m_mdiClient && m_pApplication->GetDefaultMdiFrame() == this ? kQueryUnloadDefaultFrame : kQueryUnload;
    DskParam unloadMode{};
    MakeParamInteger(&unloadMode, mode);
    DskParam answer{};
    MakeParamBoolean(&answer, true, DSK_MODE_INOUT);
    ++m_busyCount;
    m_unloadQueryActive = true;
    const uint32_t result =
        m_pApplication->SendRequest(command, 0, this, nullptr, &unloadMode, &answer, nullptr, true);
    m_unloadQueryActive = false;
    --m_busyCount;

    const bool refused = result == 0 && answer.header.format == DSK_FMT_BOOLEAN && answer.body.boolean == 0 &&
                         m_loadState != FORM_UNLOADING;
    if (!refused) {
        // Allowed, unreachable, or unloaded by the server while it answered.
        m_loadState = FORM_UNLOADING;
        return true;
    }
    if (focus && focus == GetFocusWindow() && services.FindHostForm(m_pApplication) == host && !m_deleted)
        focus->PostDeferredEvent(kEventGotFocus);
    // The layouts asked for while the question was out waited for it.
    if (m_mdiClient)
        UpdateMdiClient(nullptr);
    return false;
}

bool CForm::QueryUnloadChildren(uint32_t mode)
{
    if (!m_pApplication)
        return true;
    for (CForm* f = m_pApplication->GetFormChain(); f; f = f->GetNextForm()) {
        if (f == this || (f->GetOwnerForm() != this && f->GetMdiFrame() != this))
            continue;
        const uint32_t childMode = m_mdiClient && f->GetMdiFrame() == this && mode == kModeUser ? kModeWithFrame : mode;
        if (!f->QueryUnload(childMode))
            return false;
    }
    return true;
}

bool CForm::RequestClose()
{
    if (m_deleted || !m_pApplication)
        return false;
    m_pApplication->CancelModes();
    if (m_mdiClient) {
        for (CForm* f = m_pApplication->GetFormChain(); f; f = f->GetNextForm()) {
            if (f->m_mdiFrame == this && f->m_deleted)
                return false;
        }
    }
    if (!m_allowFormClose || !m_controlBox)
        return false;
    ++m_busyCount;
    const bool allowed = QueryUnload(kModeUser);
    --m_busyCount;
    if (!allowed)
        return false;
    Destroy();
    return true;
}

void CForm::CloseForm()
{
    if (QueryUnload(kModeClosed))
        Destroy();
}

bool CForm::CloseAllForms(bool endSession)
{
    if (!m_pApplication)
        return true;
    CApplication* application = m_pApplication;
    if (application->GetBusyCount() > 0 || application->GetModalDepth() > 0) {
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

uint32_t CForm::UnloadForm(DskParam* out)
{
    if (m_loadState == FORM_UNLOADING)
        return VR_OK;
    Destroy();
    if (out)
        MakeParamBoolean(out, true, out->header.mode);
    return VR_OK;
}

uint32_t CForm::DeleteForm()
{
    m_eventsDisabled = true;
    if (m_pApplication)
        m_pApplication->PurgeQueuedRequests(this);
    ++m_busyCount;
    Destroy();
    --m_busyCount;
    return VR_OK;
}

void CForm::Destroy()
{
    // Once: the unload runs only the first time, whoever asks again.
    if (m_deleted)
        return;
    m_programResize = true;
    m_activeMdiChild = nullptr;
    if (GetTrackingWindow() == this)
        SetTrackingWindow(nullptr);
    if (m_hasTrayEntry) {
        DskParam none{};
        MakeParamBoolean(&none, true);
        SetProperty(kPropertyRemoveTrayEntry, &none);
        m_hasTrayEntry = false;
    }
    m_loadState = FORM_UNLOADING;
    m_destroying = true;
    if (m_mdiClient)
        SetVisible(false);
    m_deleted = true;
    CApplication* application = m_pApplication;
    // Owned forms and MDI children go with it; each unload changes the list, so the walk starts again.
    while (CForm* child = firstChildForm(application, this)) {
        child->Destroy();
        // A child that could not be taken off the list is left to its own unload.
        if (firstChildForm(application, this) == child)
            break;
    }
    if (m_focusControl) {
        CWindow* controlForm = m_focusControl->GetForm();
        CFormServices& services = FormServices();
        CWindow* host = controlForm ? services.GetHostForm(controlForm) : nullptr;
        if (host && host != this && host != controlForm && host->IsForm())
            static_cast<CForm*>(host)->SetFocusControl(nullptr);
        m_focusControl = nullptr;
    }
    CControlServices& controls = ControlServices();
    for (CWindow* c = m_firstControl; c; c = controls.GetNextControl(c))
        controls.ReleasePictures(c);
    CompleteUnload();
}

void CForm::CompleteUnload()
{
    CApplication* application = m_pApplication;
    if (!application)
        return;
    CFormServices& services = FormServices();
    const bool wasModal = m_inModalLoop;
    CWindow* host = services.FindHostForm(application);
    UnlinkFromFormChain();
    if (m_mdiFrame && m_mdiFrame->GetActiveMdiChild() == this)
        m_mdiFrame->SetActiveMdiChild(nullptr);
    // A modal run of the form ends with it, and gives back what it disabled.
    if (wasModal)
        application->StopModal(this);
    if (!application->IsEnding()) {
        const bool frameMinimised = m_mdiFrame && m_mdiFrame->GetWindowState() == 1;
        if (m_mdiClient) {
            if (!host || host == this)
                ActivateNextForm(this, true);
        } else if (!frameMinimised &&
                   (host == this || (host && m_mdiFrame && services.GetMdiFrame(host) == m_mdiFrame))) {
            ActivateNextForm(this, true);
        }
    }
    SetVisible(false);
    CForm* frame = m_mdiFrame;
    application->OnFormUnloaded(this, this);
    // The form may be gone now: only the application and the frame are used below.
    if (application->IsCompact())
        CloseCompactHostIfEmpty(application);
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

void CForm::CloseCompactHostIfEmpty(CApplication* application)
{
    CForm* first = application->GetFormChain();
    if (!first)
        return;
    // A compact host goes with the last form it showed.
    if (!first->GetNextForm() && std::strcmp(first->GetName(), "Compact Host Form") == 0) {
        first->Destroy();
        return;
    }
    first->GetOutermost()->Invalidate();
}

bool CForm::IsHeldByForm()
{
    if (m_busyCount > 0)
        return true;
    // Made by a server request: the windows stay until that request has returned. A form made outside
    // any request (level 0) is not held by it.
    return GetObjectId() != 0 && m_pApplication && m_loadBusyLevel > 0 &&
           m_loadBusyLevel <= m_pApplication->GetBusyCount();
}

void CForm::DestroyDeferred()
{
    // TODO: a form that holds the menu mode of its popup menus leaves it first, once menus exist.
    CWindow::Destroy();
}
