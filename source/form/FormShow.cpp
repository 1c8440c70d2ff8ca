// Showing a form modeless or modal, and its show commands: hiding (which ends its modal loop), minimising
// and the other shows with the window state they leave.
#include "applic/CApplication.h"
#include "applic/RequestValues.h"
#include "form/CForm.h"
#include "form/CMdiClient.h"
#include "FormFrame.h"
#include "window/WindowPeers.h"

namespace {

// Show decides between modeless and modal, turns the stored window state into a show command, and
// for a modal form stays inside RunModal until the form is hidden. SetVisibleCommand is where
// shows and hides meet: it updates the state, the MDI frame and the focus around ShowFormWindow,
// which sets the visibility flags and passes the command to the peer. Hiding calls StopModal, so a
// loop begun in Show ends there. Minimised MDI children first get a slot along the bottom of the
// client.
constexpr uint32_t kHide = 0;
constexpr uint32_t kShowNormal = 1;
constexpr uint32_t kMaximise = 3;
constexpr uint32_t kShowNoActivate = 4;
constexpr uint32_t kShow = 5;
constexpr uint32_t kMinimise = 6;
constexpr uint32_t kMinimiseNoActivate = 7;
constexpr uint32_t kRestore = 9;
constexpr uint32_t kPropertyWindowState = 104;
constexpr int32_t kMinimisedWidth = 160;

} // namespace

// Mode 0 is modeless and other modes are modal. An MDI child asked for modally is still shown, but
// modeless, and the caller gets VR_FORM_MODAL_MDI_CHILD.
uint32_t CForm::Show(uint32_t mode)
{
    // A visible modal form keeps its flag, so Show(0) on it does not make it modeless while its
    // loop runs.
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
            // Mode 2 runs the loop with the application in the running state; the earlier state is
            // kept for after the loop.
            if (mode == 2 && m_pApplication) {
                runState = m_pApplication->GetState();
                m_pApplication->SetState(APP_STATE_RUNNING);
            }
            // OnSysCommand ignores commands, close included, while a form is not effectively
            // enabled, so a modal form is enabled first.
            SetEnabled(true);
        }
    }
    if (CForm* startup = m_pApplication ? m_pApplication->GetStartupForm() : nullptr)
        startup->RedrawNow();
    // A form put on the screen by something else before its first show is left as it is.
    if (!(IsShown() && !m_hasBeenShown)) {
        // The state may have been set before the first show, when SetWindowStateProperty only
        // stores it; here it becomes a real show.
        if (m_windowState == FORM_STATE_MINIMISED)
            SetVisibleCommand(kMinimise);
        else if (m_windowState == FORM_STATE_MAXIMISED)
            ArrangeMdiChild(nullptr);
        else
            SetVisibleCommand(kShow);
        // A child needs its frame on the screen. A frame never shown gets its own stored state, a
        // hidden one is shown, and a visible one comes to the front unless it is minimised.
        if (CForm* frame = m_mdiFrame) {
            if (!frame->m_hasBeenShown) {
                if (frame->m_windowState == FORM_STATE_MINIMISED)
                    frame->SetVisibleCommand(kMinimise);
                else if (frame->m_windowState == FORM_STATE_MAXIMISED)
                    frame->ArrangeMdiChild(nullptr);
                else
                    frame->SetVisibleCommand(kShow);
            } else if (!frame->m_visible) {
                frame->SetVisibleCommand(kShow);
            } else if (frame->m_windowState != FORM_STATE_MINIMISED) {
                BringFormToFront(frame);
            }
            ActivateMdiChild();
        }
        if (m_windowState != FORM_STATE_MINIMISED)
            RestoreFocus(false);
        if (GetParentBase())
            SetActive(true, nullptr);
        if (m_mdiFrame)
            m_mdiFrame->UpdateMdiClient(nullptr);
    }
    // A modal form shown again stays modal, but its loop runs once.
    if (mode == 0 || !m_shownModal || IsMdiChild() || m_inModalLoop)
        return result;
    // Hiding clears m_shownModal, so a form hidden during the show above has already returned and
    // starts no loop.
    BringFormToFront(this);
    if (m_pApplication) {
        m_pApplication->RunModal(this);
        // An application that ended during the loop keeps that state instead of being set back to
        // the saved one.
        if (mode == 2 && m_pApplication->GetState() != APP_STATE_ENDED)
            m_pApplication->SetState(runState);
    }
    return 0;
}

uint32_t CForm::ShowOnRequest(uint32_t mode, DskParam* in)
{
    if (m_painterState != PAINTER_NONE) {
        bool outlines = false;
        // The outlines flag changes only if the request carries a value that reads as a Boolean.
        if (in && CommandBoolean(in, 0, &outlines) == VR_OK)
            m_showDesignOutlines = outlines;
        m_painterState = PAINTER_SHOWN;
        RealignContainer();
    }
    if (m_mdiFrame)
        m_mdiFrame->m_mdi.SetActiveChildId(GetObjectId());
    return Show(mode);
}

void CForm::ShowFormWindow(uint32_t command)
{
    if (GetParentBase() && !m_pPeer) {
        // A form inside another window is drawn on its parent.
        CWindow::SetVisible(command != kHide);
        return;
    }
    // A minimised form counts as visible but not as shown: command 6 gives m_visible true and
    // m_shown false, command 5 sets both.
    m_visible = command != kHide;
    m_shown = command != kHide && command != kMinimise && command != kMinimiseNoActivate;
    ShowPeer(this, command);
}

void CForm::SetVisibleCommand(uint32_t command)
{
    if (command == kHide) {
        m_visible = false;
        // The active child is cleared before a successor is sought; the frame's caption is rebuilt
        // here only if no other child became active.
        if (m_mdiFrame && m_mdiFrame->GetActiveMdiChild() == this) {
            m_mdiFrame->ClearActiveChild(this);
            ActivateNextForm(this, true);
            if (!m_mdiFrame->GetActiveMdiChild())
                m_mdiFrame->BuildMdiCaption();
        }
        // StopModal is what lets the RunModal call in Show return; the cleared flag lets the next
        // Show choose its mode afresh.
        if (m_shownModal) {
            if (m_pApplication)
                m_pApplication->StopModal(this);
            m_shownModal = false;
        }
        if (GetParentBase() && !m_pPeer && GetParent())
            GetParent()->Invalidate(nullptr);
        ShowFormWindow(kHide);
        if (m_mdiFrame && m_mdiFrame->GetLoadState() != FORM_UNLOADING) {
            m_mdiFrame->UpdateMdiClient(nullptr);
            m_mdiFrame->RelayoutFrame();
        }
        return;
    }
    if (command == kMinimise) {
        m_hasBeenShown = true;
        // Testing m_visible too lets a first show through when the state was preset to minimised.
        if (m_windowState == FORM_STATE_MINIMISED && m_visible)
            return;
        if (m_mdiFrame) {
            PlaceMinimisedMdiChild();
            ShowFormWindow(kMinimise);
            // OnSize records the minimised state and reports it, but only once m_hasBeenShown is
            // set, hence its place above.
            OnSize(1, 0, 0);
            ActivateNextForm(this, false);
            return;
        }
        // If another form took over the activation, the command that does not activate is used.
        ShowFormWindow(ActivateNextForm(this, false) ? kMinimiseNoActivate : kMinimise);
        OnSize(1, 0, 0);
        return;
    }
    m_hasBeenShown = true;
    // Both are read before the state changes below. A form not yet visible counts as neither, so a
    // preset maximised state still gets its size message.
    bool wasMaximised = (m_maximizing || m_windowState == FORM_STATE_MAXIMISED) && m_visible;
    bool wasMinimised = m_windowState == FORM_STATE_MINIMISED && m_visible;
    if (m_mdiFrame && command == kMaximise) {
        // The state is set before the move because OnSizeChanged saves the bounds as m_normalRect
        // unless the form is maximised; the other order would lose the normal rectangle.
        if (m_windowState != FORM_STATE_MAXIMISED) {
            m_windowState = FORM_STATE_MAXIMISED;
            NotifyPropertyChangeInteger(kPropertyWindowState, FORM_STATE_MAXIMISED);
        }
        Rect r{};
        GetMaximizedRect(r);
        SetWindowPos(r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE, 0);
    } else if (m_mdiFrame && (wasMaximised || wasMinimised)) {
        if (m_windowState != FORM_STATE_NORMAL) {
            m_windowState = FORM_STATE_NORMAL;
            NotifyPropertyChangeInteger(kPropertyWindowState, FORM_STATE_NORMAL);
        }
        // A copy, since OnSizeChanged may overwrite m_normalRect during the move now that the
        // state is normal.
        const Rect r = m_normalRect;
        SetWindowPos(r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE, 0);
    }
    // TODO: a top-level form that is the application's only one pauses for the other applications of the
    // runtime (400 ms of events) once the application can run its events for a time and keeps its
    // no-pause flag.
    ShowFormWindow(command);
    ReadBoundsFromPeer();
    if (command == kMaximise) {
        // During ArrangeMdiChild m_maximizing makes a visible child count as maximised, so no
        // second size message is sent.
        if (!wasMaximised)
            OnSize(2, 0, 0);
    } else if ((command == kShowNormal || command == kRestore || command == kShowNoActivate) &&
               (wasMaximised || wasMinimised)) {
        OnSize(0, 0, 0);
    }
    if (wasMinimised)
        RestoreFocus(true);
    if (m_mdiFrame) {
        InvalidateFrame();
        CMdiClient* client = m_mdiFrame->GetMdiClient();
        // Command 4 does not raise the child; ArrangeMdiChild uses it to restore the previous
        // child without covering the new one.
        if (command != kShowNoActivate && m_enabled && client && client->IsVisible())
            BringFormToFront(this);
    }
}

void CForm::PlaceMinimisedMdiChild()
{
    CMdiClient* client = m_mdiFrame ? m_mdiFrame->GetMdiClient() : nullptr;
    if (!client)
        return;
    const int32_t width = kMinimisedWidth;
    const int32_t height = m_mdiFrame->m_frame.GetCascadeStep();
    const int32_t clientWidth = client->GetClientWidth();
    int32_t x = 0;
    int32_t y = client->GetClientHeight() - height;
    if (y < 0)
        y = 0;
    // The first slot along the bottom that no other minimised child of the frame takes.
    for (int32_t guard = 0; guard < 10000; ++guard) {
        bool moved = false;
        for (CForm* f = m_pApplication ? m_pApplication->GetFormChain() : nullptr; f; f = f->m_nextForm) {
            if (f == this || f->m_mdiFrame != m_mdiFrame || f->m_windowState != FORM_STATE_MINIMISED)
                continue;
            // Touching edges do not overlap: a form from 0 to 160 leaves the slot at x 160 free.
            const bool overlaps = x < f->GetLeft() + f->GetWidthField() && f->GetLeft() < x + width &&
                                  y < f->GetTop() + f->GetHeightField() && f->GetTop() < y + height;
            if (!overlaps)
                continue;
            x += width;
            // Slots fill a row from the left, then the row above. In a client 500 wide they start
            // at 0, 160 and 320; 480 would end at 640, so x returns to 0.
            if (x + width > clientWidth && x > 0) {
                x = 0;
                y -= height;
            }
            // The scan restarts from the head of the chain, as a form already passed may occupy
            // the new slot.
            moved = true;
            break;
        }
        if (!moved)
            break;
    }
    CWindow::SetWindowPos(x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE, 0);
}
