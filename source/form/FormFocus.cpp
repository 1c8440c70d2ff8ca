// The keyboard focus among a form's controls: moving it in tab order, finding the next control inside a
// container, bringing it back to the remembered control, and whether the remembered control lets it go.
#include "applic/CApplication.h"
#include "applic/WindowTimers.h"
#include "controlbase/CControl.h"
#include "form/CForm.h"
#include "form/CMdiClient.h"
#include "window/WindowPeers.h"

namespace {

CForm* formOf(CWindow* window)
{
    CWindow* form = window ? window->GetForm() : nullptr;
    return form && form->IsForm() ? static_cast<CForm*>(form) : nullptr;
}

// A control the user can tab to: a tab stop that can have the focus, enabled up the tree, showing, and
// no table's cell editor or part a control made for itself.
bool isTabCandidate(CWindow* control)
{
    // Taking the focus in its tree too, so that the control chosen never passes it on again.
    return control->HasTabStop() && control->CanHaveFocus() && control->IsEnabledUpTree() && control->IsShowing() &&
           !control->IsCellControl() && !control->IsOwnedPart() && control->CanFocusInTree();
}

// The window as a control of the list, or none when it is not in it.
CControl* inControlList(CControl* first, CWindow* window)
{
    for (CControl* c = first; c; c = c->GetNextControl()) {
        if (c == window)
            return c;
    }
    return nullptr;
}

// The scan of the control list that starts after `after` (none: at the first control) and, with wrap,
// goes round to the first control until it meets `stop`. Forward takes the first candidate; backward the
// last one seen, which is the one before `stop` in cyclic order.
template <class Accept>
CControl* scanControls(CControl* first, CControl* after, bool wrap, CControl* stop, bool forward, Accept accept)
{
    CControl* chosen = nullptr;
    CControl* c = after ? after->GetNextControl() : first;
    bool wrapped = false;
    for (;;) {
        if (!c) {
            if (!wrap || wrapped)
                break;
            wrapped = true;
            c = first;
            continue;
        }
        if (c == stop)
            break;
        if (accept(c)) {
            chosen = c;
            if (forward)
                break;
        }
        c = c->GetNextControl();
    }
    return chosen;
}

} // namespace

bool CFormTabNavigation::FocusNextControl(CWindow* from, bool forward, bool notify)
{
    // A control that cannot take the focus passes it on to here again: one move at a time.
    if (m_movingFocus)
        return false;
    CControl* after = nullptr;
    CControl* stop = nullptr;
    if (from != &m_form) {
        if (!m_form.m_firstControl)
            return false;
        CControl* standIn = from ? inControlList(m_form.m_firstControl, from) : nullptr;
        if (from && !standIn) {
            // A part of a control stands for the control.
            CWindow* parent = from->GetParent();
            standIn = parent ? inControlList(m_form.m_firstControl, parent) : nullptr;
        }
        after = standIn;
        stop = standIn;
    }
    CWindow* chosen = scanControls(m_form.m_firstControl, after, stop != nullptr, stop, forward, isTabCandidate);
    if (!chosen)
        return false;
    if (chosen == GetFocusWindow())
        return true;
    m_movingFocus = true;
    chosen->SetFocus(forward ? 1 : 2);
    m_movingFocus = false;
    if (notify)
        chosen->OnTabFocus(forward ? 1 : 0);
    return true;
}

CWindow* CFormTabNavigation::FindNextTabControl(CWindow* container)
{
    CControl* listed = container ? inControlList(m_form.m_firstControl, container) : nullptr;
    if (!listed)
        return nullptr;
    CWindow* chosen = scanControls(m_form.m_firstControl, listed, true, listed, true, [container](CWindow* c) {
        return c != container && c->IsSelfOrDescendantOf(container) && isTabCandidate(c);
    });
    if (chosen)
        chosen->OnTabFocus(1);
    return chosen;
}

bool CFormTabNavigation::ForwardKeyToFocus(CWindow* newFocus)
{
    if (!m_form.m_focusControl)
        return true;
    CWindow* server = m_form.m_focusControl->FindServerWindow();
    return server ? server->CanLoseFocus(newFocus) : true;
}

bool CFormTabNavigation::RestoreFocus(bool activate)
{
    if (m_form.m_loadState == FORM_UNLOADING)
        return false;
    // The innermost active MDI child holds the focus.
    CForm* target = &m_form;
    for (;;) {
        if (target->m_windowState == FORM_STATE_MINIMISED || target->m_loadState == FORM_UNLOADING)
            return false;
        if (!target->GetActiveMdiChild())
            break;
        target = target->GetActiveMdiChild();
    }
    if (target->m_mdiFrame && target->m_mdiFrame->m_windowState == FORM_STATE_MINIMISED)
        return false;
    if (!target->IsEffectivelyEnabled())
        return false;
    CWindow* focus = GetFocusWindow();
    CWindow* control = target->m_focusControl;
    while (control && (control->IsCellControl() || control->IsOwnedPart()))
        control = control->GetParent();
    if (control) {
        CForm* owner = formOf(control);
        if (owner && (owner == target || owner->GetHostForm() == owner) && control->CanFocusInTree()) {
            if (control == focus) {
                control->RequestPeerFocus(TIMER_PEER_FOCUS_FIRST);
                return false;
            }
            CApplication* application = m_form.m_pApplication;
            const bool scroll = application && application->IsScrollIntoViewOn();
            if (application)
                application->SetScrollIntoView(false);
            control->SetFocus(0);
            if (application)
                application->SetScrollIntoView(scroll);
            return true;
        }
    }
    target->m_focusControl = nullptr;
    if (target->FocusNextControl(target, true, false))
        return true;
    if (!activate || focus == target || (focus && focus == target->GetMdiClient()))
        return false;
    if (target->m_mdiFrame && target->m_hasBeenShown && target->m_mdiFrame->GetActiveMdiChild() != target)
        BringFormToFront(target);
    BringFormToFront(target->m_mdiFrame ? target->m_mdiFrame : target);
    return true;
}

void CFormTabNavigation::MoveTabFocus(bool forward)
{
    CWindow* start = m_form.m_focusControl;
    if (!start) {
        CWindow* focus = GetFocusWindow();
        start = focus && focus->GetForm() == &m_form ? focus : nullptr;
        // A part of a composite control or a table's cell editor stands for its control.
        while (start && (start->IsOwnedPart() || start->IsCellControl()))
            start = start->GetParent();
        if (start && start->GetType() >= WINDOW_TYPE_FORM)
            start = m_form.m_focusControl;
    }
    // The server's tab moves as the Tab key does.
    FocusNextControl(start, forward, true);
}

bool CForm::FocusNextControl(CWindow* from, bool forward, bool notify)
{
    return m_navigation.FocusNextControl(from, forward, notify);
}

CWindow* CForm::FindNextTabControl(CWindow* container)
{
    return m_navigation.FindNextTabControl(container);
}

bool CForm::ForwardKeyToFocus(CWindow* newFocus)
{
    return m_navigation.ForwardKeyToFocus(newFocus);
}

bool CForm::RestoreFocus(bool activate)
{
    return m_navigation.RestoreFocus(activate);
}
