// A control's keys, focus, mouse, pointer, mnemonic letter and hiding, and the default button's look
// while the focus moves. The focus events go out after the handler has returned, never from inside it.
#include "controlbase/CControl.h"

#include <cctype>

#include "applic/CApplication.h"
#include "controlbase/CControlHost.h"
#include "general/Mnemonic.h"
#include "general/protocol/Events.h"
#include "general/protocol/WindowTypes.h"
#include "vomos/XHeap.h"
#include "window/WindowMessages.h"
#include "window/WindowPeers.h"

namespace {

constexpr uint32_t kFocusByMouse = 3;

// While set, the form's windows hold their painting and focus requests back.
bool isFormBlocked(CWindow*)
{
    // TODO: the application's blocking flag and the form's suspend flag, once they exist.
    return false;
}

} // namespace

void CControl::OnKeyDown(uint64_t* key)
{
    // The server may change the key for the handlers after this one, or take it (0).
    const uint32_t sent = FireKeyEvent(EventNumber::KeyDown, key);
    if (sent == 0 && *key != 0 && m_pApplication)
        m_pApplication->SetCurrentMessageParam1(*key);
}

void CControl::OnKeyUp(uint64_t* key)
{
    const uint32_t sent = FireKeyEvent(EventNumber::KeyUp, key);
    if (sent == 0 && *key != 0 && m_pApplication)
        m_pApplication->SetCurrentMessageParam1(*key);
}

void CControl::OnChar(uint64_t* key)
{
    const uint32_t sent = FireKeyEvent(EventNumber::KeyPress, key);
    if (sent != 0 || *key == 0)
        return;
    if (m_pApplication)
        m_pApplication->SetCurrentMessageParam1(*key);
    DefaultProc(WM_CHAR, *key, 0);
}

int64_t CControl::OnSetFocus(CWindow* previous)
{
    const bool wasFocused = m_hadFocusBefore;
    m_hasFocus = true;
    if (!wasFocused && previous != this && !m_pPeer)
        Invalidate();
    if (m_pForm)
        m_pForm->SetFocusControl(this);
    SetDefaultButtonLook();
    const bool formQuiet = !m_pForm || (!m_pForm->HasNoEventsMark() && m_pForm->GetBusyCount() == 0);
    if (!wasFocused && !m_eventsDisabled && formQuiet)
        PostDeferredEvent(EventNumber::GotFocus);
    if (CWindow* parent = GetParent())
        parent->ScrollIntoView(this);
    return 0;
}

int64_t CControl::OnKillFocus(CWindow* next)
{
    // The window base cleared the mark before this handler and kept what it was.
    const bool wasFocused = m_hadFocusBefore;
    if (next != this)
        m_buttonPressed = false;
    CWindow* form = m_pForm;
    if (next && next == form && !(m_pPeer && !isFormBlocked(this))) {
        CWindow* focus = GetFocusWindow();
        next = focus;
    }
    if (next == this || (next && next == form)) {
        // A control that could still take the focus keeps the mark while its form has the focus.
        m_hasFocus = wasFocused && IsEnabledUpToForm() && IsShowing();
        return 0;
    }
    m_hasFocus = false;
    if (!m_pPeer)
        Invalidate();
    if (wasFocused)
        PostDeferredEvent(EventNumber::LostFocus);
    return 0;
}

void CControl::OnMouseMessage(uint32_t message, uint64_t keys, int32_t x, int32_t y)
{
    CWindow::OnMouseMessage(message, keys, x, y);
    if (message == WM_LBUTTONDOWN && !m_hasFocus && m_buttonPressed && GetTrackingWindow() == this &&
        CanHaveFocus())
        SetFocus(kFocusByMouse);
}

int64_t CControl::OnSetCursor(uint32_t hit)
{
    CWindow* parent = GetParent();
    if (m_mousePointer == 0 && GetObjectId() != 0 && parent)
        return parent->OnSetCursor(hit);
    return CWindow::OnSetCursor(hit);
}

void CControl::SetVisible(bool visible)
{
    CWindow* focus = visible ? nullptr : GetFocusWindow();
    if (focus && focus->IsSelfOrDescendantOf(this)) {
        m_visible = false;
        // The focus goes to the table or combo box around the control, else to the form's next control.
        CWindow* target = nullptr;
        for (CWindow* w = GetParent(); w && !w->IsForm(); w = w->GetParent()) {
            if (w->GetType() == WindowType::Table || w->GetType() == WindowType::ComboBox) {
                target = w;
                break;
            }
        }
        if (target && target->CanFocusInTree()) {
            target->SetFocus(1);
        } else if (m_pForm && !m_pForm->FocusNextControl(this, true, false)) {
            // No control takes it: the form does.
            m_pForm->SetFocus(1);
            if (!GetFocusWindow() || GetFocusWindow() == focus)
                SetFocusWindow(m_pForm);
        }
    }
    CWindow::SetVisible(visible);
    CWindow* parent = GetParent();
    if (!visible && parent && parent->IsTransparent()) {
        Rect rect{};
        GetRectInParent(rect);
        parent->Invalidate(&rect);
    }
}

uint32_t CControl::OnMnemonic(uint32_t key)
{
    char* text = nullptr;
    GetText(text);
    const bool match =
        text && FindMnemonicChar(static_cast<uint8_t>(std::toupper(static_cast<unsigned char>(key))), text);
    if (text)
        vosPrivateHeap().free(text);
    if (!match)
        return 0;
    return IsEnabledWithSheets(true) && m_enabled ? 2 : 1;
}

void CControl::SetDefaultButtonLook()
{
    if (!m_pForm)
        return;
    CControl* candidate = nullptr;
    for (CControl* c = m_pForm->GetFirstControl(); c; c = c->m_pNextControl) {
        if (!c->IsDefaultButton())
            continue;
        if (!candidate && c->IsShowing() && c->IsEnabledUpTree()) {
            candidate = c;
            continue;
        }
        c->ShowAsDefault(false);
    }
    if (candidate && candidate != this)
        candidate->ShowAsDefault(!IsPushButton());
}
