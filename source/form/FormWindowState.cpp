// A form's window state (normal, minimised, maximised) as property 104 reports it: the size messages that
// change it, the frame's system commands, and the server's and the Java frame's changes of it.
#include "applic/CApplication.h"
#include "form/CForm.h"
#include "form/CMdiClient.h"
#include "form/MenuItem.h"
#include "window/CWindowScrollBar.h"
#include "window/WindowMessages.h"

namespace {

// Keeps m_windowState in step with what happens to the window and reports changes as a property.
// System commands and the property setter do not change a shown form's state themselves: they go
// through SetVisibleCommand or ArrangeMdiChild, and the state follows there or in OnSize.
// SetWindowStateFlag is the direct way, without a show. ArrangeMdiChild holds back the resize
// events of its steps and sends one at its end.
constexpr uint32_t kPropertyWindowState = 104;
constexpr uint32_t kEventResize = 28;
constexpr uint32_t kSizeRestored = 0;
constexpr uint32_t kSizeMinimised = 1;
constexpr uint32_t kSizeMaximised = 2;
constexpr uint64_t kSysMinimise = 0xF020;
constexpr uint64_t kSysMaximise = 0xF030;
constexpr uint64_t kSysNextWindow = 0xF040;
constexpr uint64_t kSysPreviousWindow = 0xF050;
constexpr uint64_t kSysClose = 0xF060;
constexpr uint64_t kSysRestore = 0xF120;
constexpr uint64_t kSysContextHelp = 0xF180;

} // namespace

// Also called directly by SetVisibleCommand with a width and height of 0; the real bounds are read
// from the peer.
void CForm::OnSize(uint32_t kind, int32_t width, int32_t height)
{
    (void)width, (void)height;
    m_sizeReported = true;
    // Before the first show the state may be a preset that the show has yet to apply, so a size
    // message must not replace it.
    if (m_hasBeenShown) {
        if (kind == kSizeMinimised) {
            // Only a real change saves the earlier state; a repeated minimise would otherwise
            // store minimised as the state to return to.
            if (m_windowState != FORM_STATE_MINIMISED) {
                m_stateBeforeMinimise = m_windowState;
                m_windowState = FORM_STATE_MINIMISED;
                NotifyPropertyChangeInteger(kPropertyWindowState, m_windowState);
            }
        } else if (kind == kSizeRestored || kind == kSizeMaximised) {
            const uint8_t state = kind == kSizeMaximised ? FORM_STATE_MAXIMISED : FORM_STATE_NORMAL;
            if (m_windowState != state) {
                m_windowState = state;
                NotifyPropertyChangeInteger(kPropertyWindowState, m_windowState);
            }
        }
    }
    if (const uint32_t captionBits = m_frame.GetWindowStyle(0); captionBits != 0)
        CWindow::GetWindowStyle(captionBits);
    const bool minimised = kind == kSizeMinimised;
    // A minimised form keeps its last bounds and layout.
    if (!minimised) {
        ReadBoundsFromPeer();
        Realign();
    }
    if (!minimised && m_loadState != FORM_SENDING_LOAD && m_scrollBarSetting != 0)
        RecalcScrollBars();
    if (m_mdiFrame && m_mdiFrame->GetActiveMdiChild() == this && m_mdiFrame->GetMdiClient() &&
        m_mdiFrame->GetMdiClient()->IsVisible())
        m_mdiFrame->BuildMdiCaption();
    // While m_maximizing is set, ArrangeMdiChild does this layout itself once the child has its
    // final state.
    if (m_loadState != FORM_UNLOADING && m_mdiFrame && m_mdiFrame->GetActiveMdiChild() == this && !m_maximizing)
        RelayoutFrame();
    if (m_loadState != FORM_UNLOADING && !minimised)
        SendGeometryChange(false);
    if (!m_programResize && !m_maximizing)
        FireEvent(kEventResize);
}

int64_t CForm::OnSysCommand(uint64_t command, int64_t lParam)
{
    if (!m_effectivelyEnabled)
        return 0;
    const bool compact = m_pApplication && m_pApplication->IsCompact();
    // The low four bits of a system command are used by Windows itself, so they are masked off:
    // 0xF063 is handled as 0xF060.
    switch (command & 0xFFF0) {
    case kSysClose:
        if (m_controlBox)
            RequestClose();
        return 0;
    case kSysRestore:
        // A form minimised while maximised goes back to maximised; otherwise command 9 restores
        // it.
        if (m_stateBeforeMinimise != FORM_STATE_MAXIMISED || m_windowState != FORM_STATE_MINIMISED) {
            if (!compact)
                SetVisibleCommand(9);
        } else {
            ArrangeMdiChild(nullptr);
        }
        return 0;
    case kSysMaximise:
        if (!compact && m_painterState == PAINTER_NONE)
            ArrangeMdiChild(nullptr);
        return 0;
    case kSysMinimise:
        if (!compact)
            SetVisibleCommand(6);
        return 0;
    case kSysNextWindow:
    case kSysPreviousWindow:
        if (!m_mdiFrame)
            return DefaultProc(WM_SYSCOMMAND, command, lParam);
        ActivateNextMdiChild((command & 0xFFF0) == kSysNextWindow);
        return 0;
    case SC_KEYMENU:
        if (compact)
            return 0;
        // Without a control box a minimised form is simply restored instead of opening a menu.
        if (m_windowState == FORM_STATE_MINIMISED && !m_controlBox) {
            SetVisibleCommand(9);
            return 0;
        }
        // A nonzero lParam carries the key pressed with Alt, which the default handling looks up.
        if (lParam != 0)
            return DefaultProc(WM_SYSCOMMAND, command, lParam);
        // Alt or F10 alone: the bar's menu mode, or the system menu of a form without a bar.
        if (!ToggleMenuBarMode())
            TrackMenuBar(nullptr, MENU_KIND_SYSTEM, 0, MENU_MODE_OPEN, false);
        return 0;
    case kSysContextHelp: {
        // The flag holds only while the default handling of the help command runs.
        m_contextHelp = true;
        const int64_t result = DefaultProc(WM_SYSCOMMAND, command, lParam);
        m_contextHelp = false;
        return result;
    }
    default:
        return DefaultProc(WM_SYSCOMMAND, command, lParam);
    }
}

// Changes and reports the state without showing or sizing the window; false means it already had
// that state.
bool CForm::SetWindowStateFlag(uint8_t state)
{
    if (state == m_windowState)
        return false;
    if (state == FORM_STATE_MINIMISED)
        m_stateBeforeMinimise = m_windowState;
    m_windowState = state;
    NotifyPropertyChangeInteger(kPropertyWindowState, state);
    return true;
}

// Maximises the form, as an MDI child within its frame's client or else by a plain show. A visible
// form already maximised is left alone. The child passed as other is not restored even if it is
// active and maximised.
void CForm::ArrangeMdiChild(CWindow* other)
{
    if ((m_maximizing || m_windowState == FORM_STATE_MAXIMISED) && m_visible)
        return;
    CMdiClient* client = m_mdiFrame ? m_mdiFrame->GetMdiClient() : nullptr;
    if (!client) {
        // The maximise's own size message is the one resize: the show of command 3 runs it.
        SetVisibleCommand(3);
        return;
    }
    // A maximised child covers the client from its first position on.
    const int32_t sx = client->GetClientScroll(0);
    const int32_t sy = client->GetClientScroll(1);
    for (int32_t bar = 0; bar < 2; ++bar) {
        CWindowScrollBar* record = client->GetScrollBar(bar);
        if (record && record->m_shown && record->m_pos != 0)
            client->SetScrollPos(bar, 0);
    }
    // The offsets were read before the bars went to 0, so they still tell how far the contents
    // must move back.
    if (sx != 0 || sy != 0)
        client->ScrollBy(sx, sy);
    // The two flags keep OnSize from firing its resize event and relaying out the frame during the
    // steps below.
    m_maximizing = true;
    m_programResize = true;
    CForm* active = m_mdiFrame->GetActiveMdiChild();
    // Command 4 restores the earlier child without bringing it to the front.
    if (active && active != this && active != other && active->m_windowState == FORM_STATE_MAXIMISED)
        active->SetVisibleCommand(4);
    SetVisibleCommand(3);
    m_maximizing = false;
    if (m_mdiFrame->GetActiveMdiChild() == this)
        RelayoutFrame();
    const CWindowScrollBar* horz = client->GetScrollBar(0);
    const CWindowScrollBar* vert = client->GetScrollBar(1);
    if ((horz && horz->m_shown) || (vert && vert->m_shown))
        m_mdiFrame->UpdateMdiClient(nullptr);
    m_programResize = false;
    // Sent once, in place of the events held back above.
    SendEvent(kEventResize, this, nullptr, nullptr);
    client->Invalidate();
}

uint32_t CForm::SetWindowStateProperty(int32_t state)
{
    if (state < FORM_STATE_NORMAL || state > FORM_STATE_MAXIMISED)
        return VR_VALUE_OUT_OF_RANGE;
    // There is nothing to show yet, so the value is only stored and no change is reported.
    if (!m_hasBeenShown) {
        // Applied by the first show.
        m_windowState = static_cast<uint8_t>(state);
        return 0;
    }
    if (state == FORM_STATE_NORMAL) {
        if (m_windowState != FORM_STATE_NORMAL)
            SetVisibleCommand(9);
    } else if (state == FORM_STATE_MINIMISED) {
        // A compact application ignores the request to minimise, yet the caller still gets 0.
        if (!m_pApplication || !m_pApplication->IsCompact())
            SetVisibleCommand(6);
    } else {
        ArrangeMdiChild(nullptr);
    }
    return 0;
}
