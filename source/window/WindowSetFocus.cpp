// A window asked to take the focus: a window that cannot passes it on, one that can becomes its form's
// focus control and the process's focus window, its form brought to the front.
#include "window/CWindow.h"
#include "window/FormServices.h"
#include "window/WindowPeers.h"
#include "general/protocol/WindowTypes.h"

void CWindow::SetFocus(uint32_t how)
{
    (void)how;
    if (GetFocusWindow() == this)
        return;
    if (GetType() <= WindowType::LastControl && m_ownedPart && !GetParent())
        return;
    CFormServices& forms = FormServices();
    CWindow* form = GetForm();
    if (IsForm() || !CanFocusInTree()) {
        // The focus goes on to the form's next control.
        if (form)
            forms.FocusNextControl(form, this, true);
        return;
    }
    if (!IsEnabledWithSheets(false))
        return;
    if (form) {
        forms.SetFocusControl(form, this);
        CWindow* frame = forms.GetMdiFrame(form);
        BringFormToFront(frame ? frame : form);
    }
    if (m_created)
        SetFocusWindow(this);
    // TODO: an MDI child flagged to come forward with its focus, when not its frame's active child, is
    // brought to the front; the forms keep no such flag yet.
}
