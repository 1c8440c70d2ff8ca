// Showing a form modeless or modal, and its show commands: hiding (which ends its modal loop), minimising
// and the other shows with the window state they leave.
#include "applic/CApplication.h"
#include "applic/RequestValues.h"
#include "form/CForm.h"
#include "window/WindowPeers.h"

namespace {

constexpr uint32_t kHide = 0;
constexpr uint32_t kShowNormal = 1;
constexpr uint32_t kMaximise = 3;
constexpr uint32_t kShowNoActivate = 4;
constexpr uint32_t kShow = 5;
constexpr uint32_t kMinimise = 6;
constexpr uint32_t kMinimiseNoActivate = 7;
constexpr uint32_t kRestore = 9;

} // namespace

uint32_t CForm::Show(uint32_t mode)
{
    if (!m_visible || !m_shownModal)
        m_shownModal = mode != 0;
    if (CWindow* tracking = GetTrackingWindow()) {
        ClearTrackingWindow();
        tracking->OnCaptureChanged();
    }
    if (m_loadState == FORM_UNLOADING)
        return VR_FORM_UNLOADING;
    uint32_t result = 0;
    uint32_t runState = 0;
    if (mode != 0) {
        if (IsMdiChild()) {
            m_shownModal = false;
            result = VR_FORM_MODAL_MDI_CHILD;
        } else {
            if (mode == 2 && m_pApplication) {
                runState = m_pApplication->GetState();
                m_pApplication->SetState(APP_STATE_RUNNING);
            }
            SetEnabled(true);
        }
    }
    // TODO: a start-up form that is up is repainted at once, with the start-up form.
    // A form put on the screen by something else before its first show is left as it is.
    if (!(IsShown() && !m_hasBeenShown)) {
        if (m_windowState == FORM_STATE_MINIMISED)
            SetVisibleCommand(kMinimise);
        else if (m_windowState == FORM_STATE_MAXIMISED)
            ArrangeMdiChild(nullptr);
        else
            SetVisibleCommand(kShow);
        // TODO: an MDI child shows its frame and is activated in it, once MDI frames exist.
        if (m_windowState != FORM_STATE_MINIMISED)
            RestoreFocus(false);
        if (GetParentBase())
            SetActive(true, nullptr);
    }
    // A modal form shown again stays modal, but its loop runs once.
    if (mode == 0 || !m_shownModal || IsMdiChild() || m_inModalLoop)
        return result;
    BringFormToFront(this);
    if (m_pApplication) {
        m_pApplication->RunModal(this);
        if (mode == 2 && m_pApplication->GetState() != APP_STATE_ENDED)
            m_pApplication->SetState(runState);
    }
    return 0;
}

uint32_t CForm::ShowOnRequest(uint32_t mode, DskParam* in)
{
    if (m_painterState != PAINTER_NONE) {
        bool outlines = false;
        if (in && CommandBoolean(in, 0, &outlines) == VR_OK)
            m_showDesignOutlines = outlines;
        m_painterState = PAINTER_SHOWN;
        RealignContainer();
    }
    if (m_mdiFrame)
        m_mdiFrame->m_activeChildId = GetObjectId();
    return Show(mode);
}

void CForm::ShowFormWindow(uint32_t command)
{
    if (GetParentBase() && !m_pPeer) {
        // A form inside another window is drawn on its parent.
        CWindow::SetVisible(command != kHide);
        return;
    }
    m_visible = command != kHide;
    m_shown = command != kHide && command != kMinimise && command != kMinimiseNoActivate;
    ShowPeer(this, command);
}

void CForm::SetVisibleCommand(uint32_t command)
{
    if (command == kHide) {
        m_visible = false;
        // TODO: an MDI child that is its frame's active child hands the activation on, once MDI frames exist.
        if (m_shownModal) {
            if (m_pApplication)
                m_pApplication->StopModal(this);
            m_shownModal = false;
        }
        ShowFormWindow(kHide);
        return;
    }
    if (command == kMinimise) {
        m_hasBeenShown = true;
        if (m_windowState == FORM_STATE_MINIMISED && m_visible)
            return;
        // TODO: an MDI child is drawn as a caption bar in its frame's client, once MDI frames exist.
        ShowFormWindow(ActivateNextForm(this, false) ? kMinimiseNoActivate : kMinimise);
        OnSize(1, 0, 0);
        return;
    }
    m_hasBeenShown = true;
    const bool wasMaximised = (m_maximizing || m_windowState == FORM_STATE_MAXIMISED) && m_visible;
    const bool wasMinimised = m_windowState == FORM_STATE_MINIMISED && m_visible;
    // TODO: a top-level form that is the application's only one pauses for the other applications of the
    // runtime (400 ms of events) once several applications run in one runtime.
    ShowFormWindow(command);
    // TODO: the bounds are read back from the peer into the client geometry with the frame's geometry.
    if (command == kMaximise) {
        if (!wasMaximised)
            OnSize(2, 0, 0);
    } else if ((command == kShowNormal || command == kRestore || command == kShowNoActivate) &&
               (wasMaximised || wasMinimised)) {
        OnSize(0, 0, 0);
    }
    if (wasMinimised)
        RestoreFocus(true);
}
