// A key or press of one of a form's windows before it is dispatched: the close and menu keys, the key
// events for the server, Enter and Esc for the default and cancel buttons, and Tab (and, on the client's
// own forms, the arrow keys of a button) through the tab-stop controls.
#include "applic/AppInputState.h"
#include "form/CForm.h"
#include "controlbase/CControl.h"
#include "controlbase/CSheetHost.h"
#include "general/protocol/WindowTypes.h"
#include "general/KeyState.h"
#include "vomos/ThreadMessage.h"
#include "window/WindowMessages.h"
#include "window/WindowPeers.h"
#include "window/WindowTypes.h"

namespace {

constexpr uint64_t kKeyEnter = 13;
constexpr uint64_t kKeyShift = 16;
constexpr uint64_t kKeyControl = 17;
constexpr uint64_t kKeyAlt = 18;
constexpr uint64_t kKeyEscape = 27;
constexpr uint64_t kKeyLeft = 37;
constexpr uint64_t kKeyUp = 38;
constexpr uint64_t kKeyRight = 39;
constexpr uint64_t kKeyDown = 40;
constexpr uint64_t kKeyF4 = 115;
constexpr uint64_t kKeyF6 = 117;
constexpr uint64_t kKeyTab = 9;
constexpr uint64_t kKeyPageUp = 33;
constexpr uint64_t kKeyPageDown = 34;
constexpr uint64_t kSysClose = 0xF060;
// Bit 30 of a key message's lParam is set when the key was already down before the message, which
// marks an auto-repeat.
constexpr int64_t kRepeatBit = int64_t{1} << 30;
constexpr uint32_t kEventKeyDown = 13;
constexpr uint32_t kEventKeyPress = 14;
constexpr uint32_t kEventKeyUp = 15;
constexpr uint32_t kTypeXamlHost = 31;
constexpr uint32_t kTypeDotNetHost = 32;

bool isKeyDown(uint32_t message)
{
    return message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
}

bool isHostedWindow(CWindow* window)
{
    return window && (window->GetType() == kTypeXamlHost || window->GetType() == kTypeDotNetHost);
}

// The handler-busy count stays raised while the form handles the key, whatever way it leaves.
class BusyForm {
public:
    explicit BusyForm(int32_t& count) : m_count(count) { ++m_count; }
    ~BusyForm() { --m_count; }
    BusyForm(const BusyForm&) = delete;
    BusyForm& operator=(const BusyForm&) = delete;

private:
    // Held by reference, so the form that owns the count has to exist until the guard is gone.
    int32_t& m_count;
};

} // namespace

// Returns true when the message is used up and must not be dispatched. On false the caller goes on
// with it, but its window and wParam may have been changed here. Each stage runs only if the
// earlier ones let the key through, so their order decides which one wins.
bool CFormTabNavigation::NavigateTab(ThreadMessage& message)
{
    BusyForm busy(m_form.m_busyCount);
    const uint32_t msg = message.message;
    const uint32_t mods = GetJavaModifierMask();
    uint64_t key = message.wParam;

    // Each WM_KEYDOWN rewrites the mark: Alt on a form that is not an MDI child sets it, another
    // key clears it. The menu therefore opens on the release of Alt only if no other key came in
    // between.
    if (msg == WM_KEYDOWN)
        m_altDown = key == kKeyAlt && !m_form.IsMdiChild();
    // For an MDI child the command goes to its frame, so Alt+F4 closes the frame and not just the
    // child.
    if (msg == WM_SYSKEYDOWN && key == kKeyF4 && (mods & JAVA_ALT_DOWN_MASK)) {
        (m_form.m_mdiFrame ? m_form.m_mdiFrame : &m_form)->OnSysCommand(kSysClose, 0);
        return true;
    }
    if (msg == WM_KEYUP && key == kKeyAlt && m_altDown) {
        m_altDown = false;
        if ((m_form.m_mdiFrame ? m_form.m_mdiFrame : &m_form)->HasMenuBar()) {
            m_form.OnSysCommand(SC_KEYMENU, 0);
            return true;
        }
    } else if (msg == WM_SYSKEYUP && key != kKeyAlt) {
        m_altDown = false;
    }

    // While a child is active it gets the message first, and every path through this block
    // returns. The frame's own key events, buttons and tab order below are not reached.
    if (m_form.GetActiveMdiChild()) {
        CForm* child = m_form.GetActiveMdiChild();
        if (child->NavigateTab(message))
            return true;
        // Handling the key may have closed the child or activated another one, so the pointer is
        // compared again before it is used.
        if (m_form.GetActiveMdiChild() != child || !m_form.GetMdiClient() || !isKeyDown(msg) ||
            !(GetShiftState() & SHIFT_STATE_CONTROL))
            return false;
        // Ctrl+F6 and Ctrl+Tab go to the next child; with Shift the direction is reversed.
        if (message.wParam == kKeyF6 || message.wParam == kKeyTab)
            return m_form.ActivateNextMdiChild(!(GetShiftState() & SHIFT_STATE_SHIFT));
        if (message.wParam == kKeyF4) {
            child->RequestClose();
            return true;
        }
        return false;
    }
    // Ctrl+Tab and Ctrl+PageUp/PageDown turn the sheets of the innermost folder around the focus.
    if (isKeyDown(msg) && (GetShiftState() & SHIFT_STATE_CONTROL) &&
        (message.wParam == kKeyTab || message.wParam == kKeyPageUp || message.wParam == kKeyPageDown)) {
        // Page Up and Page Down are passed on under the codes of the left and right arrow keys, 37
        // and 39.
        const uint32_t turn = message.wParam == kKeyTab ? 9 : message.wParam == kKeyPageUp ? 37 : 39;
        // The search climbs from the focus window and ends at the form. The first folder found is
        // the only one asked; if it declines, the key continues below.
        for (CWindow* w = GetFocusWindow(); w && w != &m_form && !w->IsForm(); w = w->GetParent()) {
            if (w->GetType() != WindowType::Folder)
                continue;
            if (CSheetHost* folder = static_cast<CControl*>(w)->AsSheetHost(); folder && folder->OnNavigationKey(turn))
                return true;
            break;
        }
    }

    auto* window = static_cast<CWindow*>(message.window);
    if (msg == WM_LBUTTONDOWN || msg == WM_NCLBUTTONDOWN)
        m_form.OnChildActivate(window);

    if (msg == WM_CHAR) {
        // The event gets the key by address and can replace it, so the result is written back to
        // the message.
        m_form.FireKeyEvent(kEventKeyPress, &key);
        message.wParam = key;
        // The event may have started unloading the form, in which case nothing below may touch its
        // controls.
        if (m_form.m_loadState == FORM_UNLOADING || m_form.IsDestroying())
            return true;
    }
    const bool keyMessage = msg == WM_KEYDOWN || msg == WM_KEYUP || msg == WM_SYSKEYDOWN || msg == WM_SYSKEYUP;
    // Holding Shift, Ctrl or Alt does not repeat the key-down event. Other keys fire it on each
    // repeat.
    const bool modifierRepeat = isKeyDown(msg) && (message.lParam & kRepeatBit) &&
                                (key == kKeyShift || key == kKeyControl || key == kKeyAlt);
    if (keyMessage && !modifierRepeat) {
        m_form.FireKeyEvent(isKeyDown(msg) ? kEventKeyDown : kEventKeyUp, &key);
        message.wParam = key;
        if (m_form.m_loadState == FORM_UNLOADING || m_form.IsDestroying())
            return true;
    }

    // From here on the tests use the key as the event left it, so a handler can change what Enter,
    // Esc or Tab does.
    if (isKeyDown(msg) && m_form.m_painterState == PAINTER_NONE) {
        const int32_t shift = GetShiftState();
        const bool plain = (shift & (SHIFT_STATE_CONTROL | SHIFT_STATE_ALT)) == 0;
        CWindow* button = nullptr;
        // A focused push button keeps Enter for itself; otherwise the first default button in the
        // control list that is showing and enabled is used.
        if (plain && key == kKeyEnter &&
            !(m_form.m_focusControl && static_cast<CControl*>(m_form.m_focusControl)->IsPushButton())) {
            for (CControl* c = m_form.m_firstControl; c && !button; c = c->GetNextControl()) {
                if (c->IsDefaultButton() && c->IsShowing() && c->IsEnabledUpTree())
                    button = c;
            }
        } else if (plain && key == kKeyEscape) {
            for (CControl* c = m_form.m_firstControl; c && !button; c = c->GetNextControl()) {
                if (c->IsCancelButton() && c->IsShowing() && c->IsEnabledUpTree())
                    button = c;
            }
        }
        if (button) {
            // The button takes the key as if it had been pressed on it.
            if (!ForwardKeyToFocus(nullptr))
                return true;
            if (m_form.m_pApplication)
                AppInputStateOf(*m_form.m_pApplication).SetKeyDownWindow(button);
            // Returning false after changing the window lets the normal dispatch deliver the key
            // to the button.
            message.window = button;
            button->SetFocus(1);
            return false;
        }

        // Kept because a key for a focused hosted window is redirected for the search below. If
        // that window turns out not to navigate, the message gets its first window back.
        CWindow* original = window;
        CWindow* focus = GetFocusWindow();
        if (msg == WM_KEYDOWN && isHostedWindow(focus)) {
            message.window = focus;
            window = focus;
        }
        for (CWindow* w = window; w; w = w->GetParent()) {
            if (w->OwnsEditor(&message))
                break;
        }
        // Read from the message again, not from the local variable, because OwnsEditor was given
        // the message's address.
        CWindow* target = static_cast<CWindow*>(message.window);
        // Cells and owned parts are not stops of their own, so the search starts from the control
        // that holds them.
        while (target && (target->IsCellControl() || target->IsOwnedPart()))
            target = target->GetParent();
        if (!target)
            target = &m_form;

        bool navigate = false;
        bool forward = true;
        if (target->WantsTabKey(static_cast<uint32_t>(key))) {
            navigate = true;
            // Any modifier turns the direction round, so Shift+Tab goes backwards.
            forward = shift == 0;
        } else if (m_form.GetObjectId() == 0 && target->GetType() == WINDOW_TYPE_BUTTON) {
            // The client's own forms (the message box) move between their buttons with the arrows.
            if (key == kKeyRight || key == kKeyDown) {
                navigate = true;
            } else if (key == kKeyLeft || key == kKeyUp) {
                navigate = true;
                forward = false;
            }
        }
        if (navigate) {
            if (!ForwardKeyToFocus(nullptr))
                return true;
            // When the key went to the form itself, the move starts from the control that last had
            // the focus.
            CWindow* from = target->IsForm() ? m_form.m_focusControl : target;
            if (FocusNextControl(from, forward, true)) {
                if (m_form.m_pApplication)
                    AppInputStateOf(*m_form.m_pApplication).SetKeyDownWindow(nullptr);
                return true;
            }
        } else if (isHostedWindow(target)) {
            message.window = original;
        }
    }

    // Accelerators come last, after the focus window has had its chance to take the key.
    if (isKeyDown(msg)) {
        CWindow* focus = GetFocusWindow();
        if (focus && focus->PreTranslateKey())
            return true;
        if (msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN) {
            const int32_t shift = GetShiftState();
            // Packs the shift state into the accelerator's bits: Ctrl+Shift gives 8 + 4 = 12,
            // Ctrl+Alt gives 8 + 16 = 24.
            const uint8_t modifiers = static_cast<uint8_t>(((shift & SHIFT_STATE_SHIFT) ? 4 : 0) |
                                                           ((shift & SHIFT_STATE_CONTROL) ? 8 : 0) |
                                                           ((shift & SHIFT_STATE_ALT) ? 16 : 0));
            if (m_form.DispatchAccelerator(static_cast<uint32_t>(message.wParam), modifiers))
                return true;
        }
    }
    return false;
}

// An MDI frame also comes in here to offer its active child a message before trying it itself.
bool CForm::NavigateTab(ThreadMessage& message)
{
    return m_navigation.NavigateTab(message);
}
