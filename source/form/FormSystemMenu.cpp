// The system menu of a form that draws its own frame (and of an MDI child): it opens below the form's
// icon, or below the child's icon in its frame's menu bar while the child is maximised, and the command
// chosen from it goes to the form as a system command.
#include "applic/CApplication.h"
#include "form/CForm.h"
#include "form/CVornMenu.h"
#include "form/SystemMenu.h"
#include "FormFrame.h"
#include "general/SystemValues.h"
#include "guiObjects/ScreenServices.h"
#include "skins/CSkinForm.h"
#include "win32/Time.h"
#include "window/WindowMessages.h"

namespace {

constexpr int32_t kIconIndent = 4;
constexpr int32_t kChildIconGap = 3;
// The press that closed a system menu must not open it again.
constexpr uint32_t kReopenPauseMs = 400;

} // namespace

bool CForm::ShowSystemMenu()
{
    CForm* frame = this;
    if (m_mdiFrame && m_created && m_windowState == FORM_STATE_MAXIMISED)
        frame = m_mdiFrame;
    CSkinForm* skin = m_mdiFrame && m_mdiFrame->GetFrameSkin() ? m_mdiFrame->GetFrameSkin() : m_frameSkin;
    Rect window{};
    frame->GetAbsoluteRect(window);
    const Rect& bar = frame->m_frame.GetMenuBarRect();
    int32_t x = window.left + kIconIndent;
    int32_t y = 0;
    if (skin) {
        y = window.top + skin->GetCaptionHeight() + static_cast<int32_t>(skin->m_borderOffset);
    } else if (frame->HasMenuBar()) {
        x = window.left + bar.left;
        y = window.top + bar.top;
    } else {
        y = window.top + frame->GetClientOffsetY();
    }
    if (frame != this) {
        // The child's icon sits in its frame's menu bar.
        if (skin) {
            y += skin->GetMenuTextOffset() + GetSystemMetric(kMetricMenuCheckWidth) + kChildIconGap;
        } else {
            x = window.left + bar.left;
            y = window.top + bar.bottom;
        }
    }
    if (frame->m_windowState == FORM_STATE_MAXIMISED) {
        Rect area{};
        GetWorkAreaRect(GetMonitorRectAtPoint(x, y, area), area);
        if (x < area.left)
            x = area.left;
    }
    const uint32_t command = CreatePopupMenuFor(this, Java::Point{x, y});
    if (command == 0)
        return false;
    GetOutermostFrame()->m_pendingMenuKind = 0;
    WindowProc(WM_SYSCOMMAND, command, 0);
    return true;
}

void CForm::OpenSystemMenuFromIcon(uint32_t kind)
{
    CForm* frame = m_mdiFrame ? m_mdiFrame : this;
    CForm* outermost = frame->GetOutermostFrame();
    CVornMenu* open = outermost->GetDeepestPopupMenu();
    if (open && open->IsSystemMenu()) {
        // The press on the icon of the open menu closes it.
        const bool same = open->GetKind() == kind;
        outermost->ExitMenuMode(true);
        if (same)
            return;
    }
    const uint32_t now = GetTickCount();
    const uint32_t since = now - frame->m_menuClosedTime;
    const uint32_t elapsed = since > 0x80000000u ? 0u - since : since;
    if (frame->m_lastMenuKind == kind && elapsed < kReopenPauseMs)
        return;
    frame->TrackMenuBar(frame->GetFrameForm(), kind, 0, MENU_MODE_OPEN, false);
}
