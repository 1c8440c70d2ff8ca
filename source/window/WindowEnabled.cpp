// Enabling and disabling a window: the state its children and its peer take, and the focus leaving a
// control that is disabled; whether a window may take the focus as far as enabling goes.
#include <cstring>

#include "drawkit/PGWindow.h"
#include "window/CWindow.h"
#include "window/FormServices.h"
#include "window/WindowPeers.h"
#include "general/protocol/WindowTypes.h"

void CWindow::SetEnabled(bool enabled)
{
    m_enabled = enabled;
    m_effectivelyEnabled = enabled;
    // The host of a compact application's forms never disables what it holds.
    bool passed = enabled || std::strcmp(GetName(), "Compact Host Form") == 0;
    // A suspended form's windows only keep the value and tell their own peers.
    const bool suspended = IsFormSuspended();
    if (!IsForm() && !suspended) {
        if (passed && GetParent())
            passed = GetParent()->IsEnabledUpToForm();
        PropagateEnabled(passed);
    } else if (m_pPeer) {
        m_pPeer->setEnabled(passed);
    }
    if (suspended)
        return;
    const bool control = GetType() <= WindowType::LastControl;
    if (control)
        InvalidateFrame();
    CWindow* focus = GetFocusWindow();
    if (passed || !control || !focus || !focus->IsSelfOrDescendantOf(this))
        return;
    // The form's next control takes the focus, else the form itself.
    if (CWindow* form = GetForm()) {
        if (!FormServices().FocusNextControl(form, this, true))
            SetFocusWindow(form);
    }
}

bool CWindow::IsEnabledWithSheets(bool select)
{
    for (CWindow* w = this; w && !w->IsForm(); w = w->GetParent()) {
        const uint32_t type = w->GetType();
        CWindow* parent = w->GetParent();
        if ((type == WindowType::GroupBox || type == WindowType::Sheet) && parent && parent->GetType() == WindowType::Folder) {
            // The folder makes the sheet its current one, or refuses.
            if (!parent->SelectSheet(w, select))
                return false;
            continue;
        }
        if (!w->m_enabled)
            return false;
    }
    return true;
}
