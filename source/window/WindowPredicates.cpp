// The small state tests of a window and its ancestors.
#include <cstring>

#include "window/CWindow.h"

namespace {

constexpr uint32_t kTypeFolder = 6;
constexpr uint32_t kTypeGroupBox = 8;
constexpr uint32_t kTypeSheet = 16;

} // namespace

bool CWindow::IsSheetOfFolder()
{
    const uint32_t type = GetType();
    return GetParent() && GetParent()->GetType() == kTypeFolder && (type == kTypeGroupBox || type == kTypeSheet);
}

bool CWindow::IsShowing()
{
    for (CWindow* w = this; w && !w->IsForm(); w = w->GetParent()) {
        if (!w->m_shown)
            return false;
        // TODO: a folder sheet must be its folder's current sheet; the folder comes with the controls.
    }
    return true;
}

bool CWindow::IsOnVisibleSheets()
{
    // TODO: the folder's current sheet comes with the controls; until then every sheet counts.
    return true;
}

bool CWindow::IsEnabledUpTree() const
{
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
    for (CWindow* w = this; w && !w->IsForm(); w = w->GetParent()) {
        if (!w->m_visible)
            return false;
    }
    return true;
}

bool CWindow::IsFormMinimized()
{
    // TODO: the form's window state comes with the forms; a window without a form is never minimised.
    return false;
}

bool CWindow::IsFormMaximized()
{
    return false;
}

CWindow* CWindow::FindServerWindow()
{
    for (CWindow* w = this; w; w = w->GetParent()) {
        if (w->GetObjectId() != 0)
            return w;
    }
    return nullptr;
}
