// The one door of a window message to the window's handlers, guarded by the application's nesting stack.
#include <cstring>

#include "applic/CApplication.h"
#include "guiObjects/CCanvas.h"
#include "guiObjects/RectOps.h"
#include "window/CWindow.h"
#include "window/CWindowScrollBar.h"
#include "window/WindowGlobals.h"
#include "window/WindowMessages.h"
#include "window/WindowPeers.h"

namespace {

// Identical messages of one window in handling beyond this many are dropped.
constexpr int32_t kMaxIdenticalNesting = 7;
constexpr uint32_t kTypeMenu = 29;
constexpr uint32_t kTypeComboBox = 5;
constexpr int64_t kRepeatBit = int64_t{1} << 30;
constexpr int64_t kAltBit = int64_t{1} << 29;

int32_t lowSigned(int64_t value)
{
    return static_cast<int16_t>(value & 0xFFFF);
}

int32_t highSigned(int64_t value)
{
    return static_cast<int16_t>((value >> 16) & 0xFFFF);
}

bool isModifierKey(uint64_t key)
{
    return key == 16 || key == 17 || key == 18;
}

// Whether another window of this application holds the capture and wants the key.
bool trackingTakesKey(CWindow* self, uint32_t message, uint64_t key)
{
    CWindow* tracking = GetTrackingWindow();
    return tracking && tracking != self && tracking->OnTrackingKey(message, key);
}

} // namespace

int64_t CWindow::WindowProc(uint32_t message, uint64_t wParam, int64_t lParam)
{
    CApplication* application = m_pApplication;
    if (application) {
        application->PushMessage(this, message, wParam, static_cast<uint64_t>(lParam));
        if (application->CountMessages(message, this) > kMaxIdenticalNesting)
            message = 0;
    }
    const int64_t result = DispatchMessage(message, wParam, lParam);
    // The window may be gone now (130); the pop touches only the application.
    if (application)
        application->PopMessage();
    return result;
}

int64_t CWindow::DispatchMessage(uint32_t message, uint64_t wParam, int64_t lParam)
{
    switch (message) {
    case 0:
        return 0;
    case WM_DESTROY:
        OnDestroy();
        return 0;
    case WM_SIZE:
        OnSize(static_cast<uint32_t>(wParam), static_cast<int32_t>(lParam & 0xFFFF),
               static_cast<int32_t>((lParam >> 16) & 0xFFFF));
        return 0;
    case WM_ACTIVATE:
        if (m_pApplication)
            m_pApplication->CancelModes();
        return 0;
    case WM_ENABLE:
        m_enabled = wParam != 0;
        return DefaultProc(message, wParam, lParam);
    case WM_SETTEXT:
        return OnSetText(reinterpret_cast<const char*>(lParam));
    case WM_GETTEXT:
        return OnGetText(wParam, reinterpret_cast<char*>(lParam));
    case WM_GETTEXTLENGTH:
        if (!StoresCaption(m_pCaption))
            return DefaultProc(message, wParam, lParam);
        return m_pCaption ? static_cast<int64_t>(std::strlen(m_pCaption)) : 0;
    case WM_PAINT:
        ApplyPendingUpdates();
        OnPaint(nullptr);
        return 0;
    case WM_CLOSE:
        // TODO: a form closes through the forms' code.
        return 0;
    case WM_ERASEBKGND: {
        CCanvas canvas(reinterpret_cast<Java::Graphics*>(wParam));
        return OnEraseBackground(&canvas) ? 1 : 0;
    }
    case WM_SHOWWINDOW:
        m_shown = wParam != 0;
        return DefaultProc(message, wParam, lParam);
    case WM_CANCELMODE:
        DefaultProc(message, wParam, lParam);
        ClearTrackingWindow();
        if (m_buttonPressed) {
            m_buttonPressed = false;
            Invalidate();
        }
        return 0;
    case WM_SETCURSOR:
        return OnSetCursor(static_cast<uint32_t>(lParam & 0xFFFF)) & 0xFF;
    case WM_MOUSEACTIVATE:
        if (GetType() == 37 || GetType() == kTypeMenu)
            return 3;
        return 1;
    case WM_GETFONT:
        return OnGetFont();
    case WM_WINDOWPOSCHANGING:
        return OnWindowPosChanging(wParam, lParam);
    case WM_CONTEXTMENU: {
        CWindow* source = m_pApplication ? static_cast<CWindow*>(m_pApplication->FindWindowByHandle(
                                                reinterpret_cast<const void*>(wParam)))
                                         : nullptr;
        OnContextMenu(source ? source : this, lParam);
        return 0;
    }
    case WM_NCDESTROY: {
        if (CWindow* parent = GetParent())
            parent->OnChildDestroyed(this);
        DefaultProc(message, wParam, lParam);
        if (m_pApplication)
            m_pApplication->UnregisterObject(this);
        delete this;
        return 0;
    }
    case WM_NCHITTEST:
        return OnNcHitTest(lowSigned(lParam), highSigned(lParam));
    case EM_REPLACESEL:
        return OnReplaceSelection(lParam);
    case WM_KEYDOWN:
        return OnKeyDownMessage(wParam, lParam);
    case WM_KEYUP: {
        if (trackingTakesKey(this, message, wParam))
            return 0;
        uint64_t key = wParam;
        OnKeyUp(&key);
        return key == 0 ? 2 : 0;
    }
    case WM_CHAR: {
        uint64_t key = wParam;
        OnChar(&key);
        return key == 0 ? 2 : 0;
    }
    case WM_SYSKEYDOWN:
        return OnSysKeyDownMessage(wParam, lParam);
    case WM_SYSKEYUP:
        // TODO: key event 15 to the server comes with the notices.
        return 0;
    case WM_COMMAND:
        if (OnCommand(wParam, lParam))
            return 0;
        return DefaultProc(message, wParam, lParam);
    case WM_SYSCOMMAND:
        return OnSysCommandMessage(wParam, lParam);
    case WM_MOUSEMOVE:
        OnMouseMessage(message, wParam, lowSigned(lParam), highSigned(lParam));
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
        return OnButtonDown(message, wParam, lParam);
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        return OnButtonUp(message, wParam, lParam);
    case WM_MOUSEWHEEL:
        return OnWheelMessage(wParam, lParam);
    case WM_PARENTNOTIFY:
        OnParentNotify(static_cast<uint32_t>(wParam & 0xFFFF), lParam);
        return DefaultProc(message, wParam, lParam);
    case WM_CAPTURECHANGED:
        return OnCaptureChanged();
    case WM_CUT:
    case WM_COPY:
    case WM_PASTE:
    case WM_CLEAR:
    case WM_UNDO:
        return OnEditMessage(message);
    case WM_QUERYNEWPALETTE:
        return 0;
    case WM_DEFERRED_EVENT:
        FireEvent(static_cast<uint32_t>(wParam));
        return 0;
    default:
        if (message >= WM_NCMOUSEMOVE && message <= WM_NCMBUTTONDBLCLK) {
            OnNcMouse(message, static_cast<uint32_t>(wParam), lowSigned(lParam), highSigned(lParam));
            return 0;
        }
        return DefaultProc(message, wParam, lParam);
    }
}

int64_t CWindow::OnGetText(uint64_t size, char* buffer)
{
    if (!StoresCaption(m_pCaption))
        return DefaultProc(WM_GETTEXT, size, reinterpret_cast<int64_t>(buffer));
    if (!buffer || size == 0)
        return 0;
    if (!m_pCaption) {
        buffer[0] = '\0';
        return 0;
    }
    const std::size_t length = std::strlen(m_pCaption);
    if (length < size) {
        std::memcpy(buffer, m_pCaption, length + 1);
        return static_cast<int64_t>(length);
    }
    std::memcpy(buffer, m_pCaption, size);
    return static_cast<int64_t>(size);
}

int64_t CWindow::OnKeyDownMessage(uint64_t wParam, int64_t lParam)
{
    if (trackingTakesKey(this, WM_KEYDOWN, wParam))
        return 0;
    if ((lParam & kRepeatBit) && isModifierKey(wParam)) {
        DefaultProc(WM_KEYDOWN, wParam, lParam);
        return 0;
    }
    uint64_t key = wParam;
    OnKeyDown(&key);
    return key == 0 ? 2 : 0;
}

int64_t CWindow::OnSysKeyDownMessage(uint64_t wParam, int64_t lParam)
{
    if ((lParam & kRepeatBit) && isModifierKey(wParam)) {
        DefaultProc(WM_SYSKEYDOWN, wParam, lParam);
        return 0;
    }
    static constexpr uint64_t kPartKeys[] = {13, 32, 33, 34, 35, 36, 37, 38, 39, 40};
    bool partKey = false;
    for (uint64_t k : kPartKeys)
        partKey = partKey || k == wParam;
    uint64_t key = wParam;
    if ((lParam & kAltBit) && GetParent() && (m_ownedPart || (m_cellControl && m_automaticCellControl)) && partKey) {
        GetParent()->OnSysKeyDown(&key, lParam);
        return 0;
    }
    OnSysKeyDown(&key, lParam);
    return 0;
}

int64_t CWindow::OnSysCommandMessage(uint64_t wParam, int64_t lParam)
{
    // TODO: mnemonics, the form's system commands and the host form come with the forms and menus.
    if ((wParam & 0xFFF0) == SC_KEYMENU && GetType() == kTypeMenu)
        return 0;
    return DefaultProc(WM_SYSCOMMAND, wParam, lParam);
}

int64_t CWindow::OnButtonDown(uint32_t message, uint64_t wParam, int64_t lParam)
{
    // TODO: the drag handling, the table's double click and the form-activate notice come with the
    // drag code, the table and the notices.
    if ((message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) && GetType() != kTypeMenu)
        SetTrackingWindow(this);
    if (message == WM_LBUTTONDOWN) {
        m_clickArmed = true;
        m_buttonPressed = true;
    }
    SetMouseDownWindow(this);
    OnMouseMessage(message, wParam, lowSigned(lParam), highSigned(lParam));
    return 0;
}

int64_t CWindow::OnButtonUp(uint32_t message, uint64_t wParam, int64_t lParam)
{
    if (message == WM_LBUTTONUP)
        ClearTrackingWindow();
    if (GetMouseDownWindow() != this) {
        // TODO: a menu window in a menu loop still takes the release.
        SetMouseDownWindow(nullptr);
        return 0;
    }
    if ((wParam & 0x13) == 0)
        SetMouseDownWindow(nullptr);
    OnMouseMessage(message, wParam, lowSigned(lParam), highSigned(lParam));
    return 0;
}

int64_t CWindow::OnWheelMessage(uint64_t wParam, int64_t lParam)
{
    if (wParam & 12)
        return DefaultProc(WM_MOUSEWHEEL, wParam, lParam);
    const int32_t delta = static_cast<int16_t>((wParam >> 16) & 0xFFFF);
    const int32_t lines = g_wheelScrollLines.load();
    const int32_t amount = MulDivRound(-delta, lines, 120);
    int32_t code = 0;
    if (lines == -1)
        code = amount > 0 ? 2 : 3;
    else
        code = amount >= 0 ? 1 : 0;
    const int32_t count = amount < 0 ? -amount : amount;
    if (CWindow* focus = GetFocusWindow()) {
        CWindow* target = focus->m_ownedPart && focus->GetParent() ? focus->GetParent() : focus;
        // TODO: only a combo box whose list is dropped down takes the wheel first; the list comes with it.
        if (target->GetType() == kTypeComboBox && target->OnMouseWheel(code, count))
            return 0;
    }
    // TODO: the window under the point (FindWindowAtPoint) and its bars come with the screen services.
    (void)lParam;
    if (!OnMouseWheel(code, count))
        return DefaultProc(WM_MOUSEWHEEL, wParam, lParam);
    return 0;
}
