// A window taking and losing the keyboard focus: the runtime's focus window, the focus flags of the
// composite control it is a part of, and its handlers.
#include "applic/CApplication.h"
#include "applic/WindowTimers.h"
#include "drawkit/PGWindow.h"
#include "window/CWindow.h"
#include "window/CWindowTable.h"
#include "window/FormServices.h"
#include "window/WindowPeers.h"
#include "general/protocol/WindowTypes.h"
#include "general/protocol/Properties.h"

namespace {

constexpr uint32_t kRetryMs = 100;

// The first window from this one up that the server knows, when it is a control.
CWindow* serverControl(CWindow* window)
{
    CWindow* server = window ? window->FindServerWindow() : nullptr;
    return server && server->GetType() <= WindowType::LastControl ? server : nullptr;
}

// Tells the form the server knows as the control's top form that the control became its active one.
void reportActiveControl(CApplication* application, CWindow* control)
{
    if (!application || !control || control->GetObjectId() == application->GetInputState().GetFocusedObjectId())
        return;
    application->GetInputState().SetFocusedObjectId(control->GetObjectId());
    CWindow* form = control->GetForm();
    CWindow* top = form ? FormServices().GetHostForm(form) : nullptr;
    if (top)
        top->NotifyPropertyChangeObject(WindowProperty::ActiveControl, control);
}

} // namespace

void CWindow::TakeFocus(CWindow* previous)
{
    CFormServices& forms = FormServices();
    CWindow* form = GetForm();
    if (m_destroying || (form && forms.IsUnloading(form)))
        return;
    if (!IsForm()) {
        StoreFocusWindow(this);
        if (previous && previous != this && previous->GetApplication() == m_pApplication &&
            (previous->GetType() == WindowType::XamlHost || (!previous->GetPeer() && previous->m_hasFocus)))
            previous->LoseFocus(this);
    } else if (!previous || previous->GetApplication() != m_pApplication ||
               previous->GetOutermost() != GetOutermost()) {
        StoreFocusWindow(this);
    }
    reportActiveControl(m_pApplication, serverControl(this));
    if (IsForm() && !m_effectivelyEnabled) {
        // A disabled form keeps no focus: the form the user works in (a modal one, say) comes forward.
        const CApplication* current = CApplication::ApplicationFromThread();
        if (current && current->IsEnding())
            return;
        CWindow* active = GetLastActivatedForm();
        if (active && active != this && active->GetApplication() == m_pApplication)
            BringFormToFront(active);
        return;
    }
    // The composite control that this window is a part of counts as focused with it.
    m_hadFocusBefore = m_hasFocus;
    m_hasFocus = true;
    CWindow* reached = this;
    while (reached->m_ownedPart && reached->GetParent()) {
        reached->m_hasFocus = true;
        reached = reached->GetParent();
    }
    OnSetFocus(previous);
    if (reached != this)
        reached->OnGotFocus();
    if (form && forms.GetMdiFrame(form))
        forms.ActivateMdiChild(form);
}

void CWindow::LoseFocus(CWindow* next)
{
    if (next != this && GetFocusWindow() == this)
        StoreFocusWindow(nullptr);
    m_buttonPressed = false;
    reportActiveControl(m_pApplication, serverControl(next));
    m_hadFocusBefore = m_hasFocus;
    m_hasFocus = false;
    CWindow* reached = this;
    while (reached->m_ownedPart && reached->GetParent()) {
        reached->m_hasFocus = false;
        reached = reached->GetParent();
    }
    OnKillFocus(next);
    if (reached != this)
        reached->OnLoseFocusTo(next);
    CWindow* server = next ? next->FindServerWindow() : nullptr;
    CWindowTable* table = reached->m_cellControl && reached != server && reached->GetParent()
                              ? reached->GetParent()->AsTable()
                              : nullptr;
    if (table)
        table->CommitPendingEdit();
}

void CWindow::RequestPeerFocus(uint32_t timerId)
{
    for (const CWindow* w = this; w; w = w->GetParent()) {
        if (!w->m_effectivelyEnabled)
            return;
    }
    // An MDI child's frame, and a window drawn on its parent's peer, ask through the top-level peer.
    const bool own = m_pPeer && (!IsForm() || !FormServices().GetMdiFrame(this));
    CWindow* top = GetOutermost();
    Java::PGWindow* peer = own ? m_pPeer : (top ? top->GetPeer() : nullptr);
    if (!peer || peer->requestFocusInWindow())
        return;
    if (timerId <= TIMER_PEER_FOCUS_LAST)
        SetWindowTimer(this, timerId, kRetryMs);
}
