// The small state tests of a window and its ancestors.
#include <cstring>

#include "window/CWindow.h"
#include "window/FormServices.h"
#include "general/protocol/WindowTypes.h"

namespace {

constexpr uint32_t kStateMinimised = 1;
constexpr uint32_t kStateMaximised = 2;

} // namespace

bool CWindow::IsSheetOfFolder()
{
    // A group box counts as a sheet too, but only directly under a folder; the same group box
    // under any other parent gives false.
    const uint32_t type = GetType();
    return GetParent() && GetParent()->GetType() == WindowType::Folder && (type == WindowType::GroupBox || type == WindowType::Sheet);
}

bool CWindow::IsShowing()
{
    // The walk stops below the form, so the form's own m_shown plays no part; a window without a
    // form is judged by its whole parent chain.
    for (CWindow* w = this; w && !w->IsForm(); w = w->GetParent()) {
        if (!w->m_shown)
            return false;
        // A sheet shows only while it is its folder's current one.
        if (w->IsSheetOfFolder() && !w->IsVisible())
            return false;
    }
    return true;
}

// Leaves m_shown out, unlike IsShowing: a hidden window on its folder's current sheet still gives
// true.
bool CWindow::IsOnVisibleSheets()
{
    for (CWindow* w = this; w && !w->IsForm(); w = w->GetParent()) {
        if (w->IsSheetOfFolder() && !w->IsVisible())
            return false;
    }
    return true;
}

bool CWindow::IsEnabledUpTree() const
{
    // Goes past the form up to the root, so a disabled form or an ancestor of it also gives false.
    for (const CWindow* w = this; w; w = w->GetParent()) {
        if (!w->m_effectivelyEnabled)
            return false;
    }
    return true;
}

bool CWindow::IsEnabledUpToForm()
{
    const bool baseFrame = UsesBaseFrame();
    for (CWindow* w = this; w; w = w->GetParent()) {
        // Tested before the flag, so a window of type 34 or more ends the walk as enabled even
        // when its own m_enabled is false.
        if (w->GetType() > 33)
            return true;
        if (baseFrame && std::strcmp(w->GetName(), "_baseFrame") == 0)
            return true;
        if (!w->m_enabled)
            return false;
    }
    return true;
}

bool CWindow::CanFocusInTree()
{
    if (!CanHaveFocus() || !IsEnabledUpTree())
        return false;
    // The form's own m_visible is not asked, only that of the windows below it.
    for (CWindow* w = this; w && !w->IsForm(); w = w->GetParent()) {
        if (!w->m_visible)
            return false;
    }
    return true;
}

bool CWindow::IsFormMinimized()
{
    CWindow* form = GetForm();
    return form && form->m_created && FormServices().GetWindowState(form) == kStateMinimised;
}

bool CWindow::IsFormSuspended()
{
    CWindow* form = GetForm();
    return form && FormServices().IsSuspended(form);
}

bool CWindow::IsFormUnloading()
{
    CWindow* form = GetForm();
    return form && FormServices().IsUnloading(form);
}

bool CWindow::IsFormMaximized()
{
    CWindow* form = GetForm();
    if (!form)
        return false;
    FormFacts facts;
    FormServices().GetFacts(form, facts);
    // A form still on its way to the maximised state counts already, whatever state GetWindowState
    // reports.
    return facts.maximizing || FormServices().GetWindowState(form) == kStateMaximised;
}

// The search starts with the window itself, so one with a nonzero object id returns itself; null
// means that no window up to the root has one.
CWindow* CWindow::FindServerWindow()
{
    for (CWindow* w = this; w; w = w->GetParent()) {
        if (w->GetObjectId() != 0)
            return w;
    }
    return nullptr;
}
