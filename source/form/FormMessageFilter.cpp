// The forms' part of the application's pre-translation of window messages: keys and left presses go
// through the tab navigation of the form (or its MDI frame) and of its host form before their window
// sees them, and a letter or digit on a window that takes mnemonic keys is offered as an access key.
#include "applic/CApplication.h"
#include "form/CForm.h"
#include "form/CVornMenu.h"
#include "general/protocol/WindowTypes.h"
#include "drawkit/PGApplication.h"
#include "form/FormRegistration.h"
#include "general/KeyState.h"
#include "vomos/ThreadMessage.h"
#include "window/FormServices.h"
#include "window/WindowMessages.h"

namespace {

constexpr uint64_t kKeypad0 = 96;
constexpr uint64_t kKeypad9 = 105;
constexpr int32_t kNumLock = 144;
constexpr uint64_t kKeyF10 = 121;
constexpr uint32_t kNcRightButtonDown = 164;
constexpr uint32_t kNcMiddleButtonDown = 167;

CForm* formOf(CWindow* window)
{
    CWindow* form = window ? window->GetForm() : nullptr;
    return form && form->IsForm() ? static_cast<CForm*>(form) : nullptr;
}

bool isKeyOrLeftPress(uint32_t message)
{
    switch (message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_NCLBUTTONDOWN:
    case WM_LBUTTONDOWN:
        return true;
    default:
        return false;
    }
}

// While a form's frame is in menu mode its keys drive the menus, and a press outside the menus and the
// bar leaves the mode without reaching its window.
bool filterMenuMode(CWindow* window, ThreadMessage& message)
{
    if (!window)
        return false;
    const bool onPopup = window->GetType() == WindowType::Menu;
    CForm* form = onPopup ? static_cast<CVornMenu*>(window)->GetMenuForm() : formOf(window);
    if (!form || !form->GetOutermostFrame()->IsInMenuMode())
        return false;
    switch (message.message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
        if (onPopup)
            return false;
        form->GetOutermostFrame()->ExitMenuMode(true);
        return true;
    case WM_NCLBUTTONDOWN:
        return false;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
        return form->OnMenuModeKey(message.message, message.wParam);
    default:
        return false;
    }
}

bool filterFormMessage(CApplication& application, ThreadMessage& message)
{
    const uint32_t msg = message.message;
    auto* window = static_cast<CWindow*>(message.window);
    if ((isKeyOrLeftPress(msg) || msg == WM_LBUTTONDBLCLK || msg == WM_RBUTTONDOWN) && filterMenuMode(window, message))
        return true;
    if (!isKeyOrLeftPress(msg))
        return false;
    CForm* form = formOf(window);
    if (!form || !form->IsEffectivelyEnabled())
        return false;
    if ((msg == WM_LBUTTONDOWN || msg == WM_NCLBUTTONDOWN) && !window->IsEnabledUpTree())
        return true;
    if (msg == WM_KEYUP || msg == WM_CHAR || msg == WM_SYSKEYUP) {
        // The rest of a key that went down elsewhere (before a focus move) is not this window's.
        auto* keyDown = static_cast<CWindow*>(application.GetInputState().GetKeyDownWindow());
        if (keyDown != window && !(window->GetObjectId() == 0 && keyDown && keyDown->IsSelfOrDescendantOf(window)))
            return true;
    }
    // F10 alone enters the bar's menu mode.
    if ((msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN) && message.wParam == kKeyF10 &&
        !(GetShiftState() & (SHIFT_STATE_CONTROL | SHIFT_STATE_SHIFT)) && form->ToggleMenuBarMode())
        return true;
    CForm* frame = form->GetMdiFrame() ? form->GetMdiFrame() : form;
    if (frame->NavigateTab(message))
        return true;
    CForm* host = form->GetHostForm();
    if (host && host != frame && host->NavigateTab(message))
        return true;
    if (msg != WM_KEYDOWN || (GetShiftState() & SHIFT_STATE_CONTROL) || !window->AcceptsMnemonicKeys())
        return false;
    uint64_t key = message.wParam;
    if (key >= kKeypad0 && key <= kKeypad9) {
        Java::PGApplication* java = application.GetJavaApplication();
        if (!java || !java->getLockingKeyState(kNumLock))
            return false;
        key = '0' + (key - kKeypad0);
    } else if (key < '0' || key > 'Z') {
        return false;
    }
    if (!form->HandleMnemonic(static_cast<uint8_t>(key)))
        return false;
    application.GetInputState().SetKeyDownWindow(nullptr);
    return true;
}

// The context-help mode: the first left click asks for the help of the window clicked and ends the mode,
// movement and keys only show the help cursor, and other presses end the mode and go on as usual.
bool filterContextHelp(CApplication& application, ThreadMessage& message)
{
    auto* window = static_cast<CWindow*>(message.window);
    if (!window)
        return false;
    switch (message.message) {
    case WM_LBUTTONDOWN:
        if (CWindow* form = window->GetForm())
            FormServices().ShowMenuHelp(form, window->GetPeer());
        application.CancelModes();
        application.SetContextHelp(false);
        return true;
    case WM_NCMOUSEMOVE:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_MOUSEMOVE:
        window->OnSetCursor(1);
        return true;
    case WM_NCLBUTTONDOWN: {
        // Over an item of the menu bar the mode stays, so that the menu's help can be asked for.
        CForm* form = formOf(window);
        CForm* bar = form ? form->GetOutermostFrame() : nullptr;
        const auto x = static_cast<int16_t>(message.lParam & 0xFFFF);
        const auto y = static_cast<int16_t>((message.lParam >> 16) & 0xFFFF);
        if (bar && bar->MenuBarHitTest(x, y) >= 0)
            return false;
        if (!application.IsCompact())
            application.SetContextHelp(false);
        return false;
    }
    case WM_SYSKEYDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case kNcRightButtonDown:
    case kNcMiddleButtonDown:
    case WM_MOUSEWHEEL:
        if (!application.IsCompact())
            application.SetContextHelp(false);
        return false;
    default:
        return false;
    }
}

} // namespace

void RegisterFormMessageFilter()
{
    CApplication::SetMessageFilter(&filterFormMessage);
    CApplication::SetContextHelpFilter(&filterContextHelp);
}
