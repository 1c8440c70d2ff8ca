// The Java side's events turned into window messages: keys to the focus window, mouse events to the
// window under the pointer (or the capture window) in its coordinates, the wheel to the window under it.
#include "applic/CApplication.h"
#include "drawkit/GuiEventRecord.h"
#include "drawkit/PGWindow.h"
#include "general/KeyState.h"
#include "general/ReportAssertion.h"
#include "window/CWindow.h"
#include "window/WindowGlobals.h"
#include "window/WindowMessages.h"
#include "window/WindowPeers.h"

namespace {

enum JavaEventId : uint32_t {
    kComponentMoved = 100,
    kComponentResized = 101,
    kWindowClosing = 201,
    kWindowDeiconified = 204,
    kWindowActivated = 205,
    kWindowDeactivated = 206,
    kWindowStateChanged = 209,
    kKeyTyped = 400,
    kKeyPressed = 401,
    kKeyReleased = 402,
    kMousePressed = 501,
    kMouseReleased = 502,
    kMouseMoved = 503,
    kMouseExited = 505,
    kMouseDragged = 506,
    kMouseWheel = 507,
    kMouseDoubleClick = 508,
    kFocusGained = 1004,
    kFocusLost = 1005,
    kTextScrolled = 2009,
    kMediaMode1 = 2010,
    kMediaMode2 = 2011,
    kMediaMode3 = 2012,
    kTextChanged1 = 2013,
    kTextChanged3 = 2015,
};

constexpr uint32_t kKeyAlt = 18;
constexpr uint32_t kTypeDeskTop = 39;

int64_t packPoint(int32_t x, int32_t y)
{
    return static_cast<int64_t>((static_cast<uint32_t>(y & 0xFFFF) << 16) | static_cast<uint32_t>(x & 0xFFFF));
}

uint32_t buttonMessage(int64_t button, uint32_t left, uint32_t middle, uint32_t right)
{
    if (button == 3)
        return right;
    if (button == 2)
        return middle;
    return left;
}

} // namespace

int CWindow::HandleGuiEvent(GuiEventRecord& record)
{
    CWindow* form = GetForm();
    switch (record.id) {
    case kComponentMoved:
    case kComponentResized: {
        if (m_pApplication)
            m_pApplication->CancelModes();
        if (!m_pPeer) {
            ReportAssertion("pWindow->HasWindow()", "guiObjects", __LINE__);
            return 1;
        }
        Rect bounds{};
        GetPeerBounds(this, bounds);
        const bool sameSize = bounds.right - bounds.left == m_width && bounds.bottom - bounds.top == m_height;
        SetWindowPos(bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top, 0x80000000u, 0);
        if (sameSize)
            OnSizeChanged(1);
        else
            OnSize(0, 0, 0);
        return 1;
    }
    case kWindowClosing:
        // TODO: a form asks to be closed through the forms' code.
        return 1;
    case kWindowDeiconified:
        InvalidateFrame();
        return 1;
    case kWindowActivated:
        if (form == this) {
            g_pLastActivatedForm.store(this);
            WindowProc(WM_ACTIVATE, 1, 0);
            WindowProc(WM_NCACTIVATE, 1, 0);
        }
        return 1;
    case kWindowDeactivated: {
        CWindow* expected = this;
        g_pLastActivatedForm.compare_exchange_strong(expected, nullptr);
        if (form == this) {
            WindowProc(WM_ACTIVATE, 0, 0);
            WindowProc(WM_NCACTIVATE, 0, 0);
        }
        return 1;
    }
    case kWindowStateChanged:
        if (m_pApplication)
            m_pApplication->CancelModes();
        // TODO: the form's window state comes with the forms.
        return form == this ? 1 : 2;
    case kKeyTyped:
    case kKeyPressed:
    case kKeyReleased:
        return HandleKeyEvent(record);
    case kMousePressed:
        DispatchMouseEvent(buttonMessage(record.param2, WM_LBUTTONDOWN, WM_MBUTTONDOWN, WM_RBUTTONDOWN), record);
        return 1;
    case kMouseReleased:
        DispatchMouseEvent(buttonMessage(record.param2, WM_LBUTTONUP, WM_MBUTTONUP, WM_RBUTTONUP), record);
        return 1;
    case kMouseMoved:
    case kMouseDragged:
        DispatchMouseEvent(WM_MOUSEMOVE, record);
        return 1;
    case kMouseExited:
        if (GetType() == kTypeDeskTop || GetTrackingWindow())
            return 2;
        g_lastMouseScreenX.store(0x7FFFFFFF);
        g_lastMouseScreenY.store(0x7FFFFFFF);
        g_pMouseOverWindow.store(nullptr);
        return 1;
    case kMouseWheel:
        return HandleWheelEvent(record);
    case kMouseDoubleClick:
        if (IsControlWindow())
            DispatchMouseEvent(buttonMessage(record.param2, WM_LBUTTONDBLCLK, WM_MBUTTONDBLCLK, WM_RBUTTONDBLCLK),
                               record);
        else
            DispatchMouseEvent(buttonMessage(record.param2, WM_LBUTTONDOWN, WM_MBUTTONDOWN, WM_RBUTTONDOWN), record);
        return 1;
    case kFocusGained:
    case kFocusLost:
        // TODO: the peer focus request and its retries come with the focus code.
        return 1;
    case kTextScrolled:
        OnUserMessage(record.param1 == 0 ? 1537 : 1538, nullptr, 0);
        return 1;
    case kMediaMode1:
    case kMediaMode2:
    case kMediaMode3:
        // TODO: event 38 with its Integer parameter comes with the media player.
        FireEvent(38);
        return 1;
    default:
        if (record.id >= kTextChanged1 && record.id <= kTextChanged3) {
            OnUserMessage(768, nullptr, 0);
            return 1;
        }
        ReportAssertion("false", "window", __LINE__);
        return 1;
    }
}

int CWindow::HandleKeyEvent(GuiEventRecord& record)
{
    CWindow* target = GetFocusWindow();
    if (!target || target->GetApplication() != m_pApplication)
        target = GetForm();
    if (!target)
        target = this;
    const bool alt = (GetJavaModifierMask() & JAVA_ALT_DOWN_MASK) != 0;
    int64_t lParam = alt ? 0x20000000 : 0;
    uint64_t wParam = static_cast<uint64_t>(record.param1);
    uint32_t message = 0;
    switch (record.id) {
    case kKeyTyped:
        message = WM_CHAR;
        if (alt) {
            message = WM_SYSCOMMAND;
            lParam = record.param1;
            wParam = SC_KEYMENU;
        }
        break;
    case kKeyPressed:
        message = alt && wParam != kKeyAlt ? WM_SYSKEYDOWN : WM_KEYDOWN;
        break;
    default:
        message = alt && wParam != kKeyAlt ? WM_SYSKEYUP : WM_KEYUP;
        break;
    }
    record.id = message;
    record.target = static_cast<int64_t>(target->GetWindowId());
    record.param1 = static_cast<int64_t>(wParam);
    record.param2 = lParam;
    // TODO: the application's pre-translation (accelerators, menu mode) comes with the forms.
    const int result = target->WindowProc(message, wParam, lParam) == 2 ? 2 : 1;
    // TODO: F1 help and the F10 context menu come with the forms and menus.
    return result;
}

int CWindow::HandleWheelEvent(GuiEventRecord& record)
{
    g_wheelScrollLines.store(static_cast<int32_t>(record.param2));
    Rect absolute{};
    GetAbsoluteRect(absolute);
    const int64_t lParam = packPoint(absolute.left + record.x, absolute.top + record.y);
    const uint64_t wParam = static_cast<uint64_t>(record.param1);
    bool nonClient = false;
    CWindow* target = ChildFromPoint(Java::Point{record.x, record.y}, nonClient);
    if (!target)
        return 2;
    target->WindowProc(WM_MOUSEWHEEL, wParam, lParam);
    return 1;
}

void CWindow::DispatchMouseEvent(uint32_t message, GuiEventRecord& record)
{
    const auto mods = static_cast<uint32_t>(record.param1);
    uint64_t keys = 0;
    if (mods & 64)
        keys |= MK_SHIFT;
    if (mods & 128)
        keys |= MK_CONTROL;
    if (mods & 1024)
        keys |= MK_LBUTTON;
    if (mods & 2048)
        keys |= MK_MBUTTON;
    if (mods & 4096)
        keys |= MK_RBUTTON;

    // The event's point is relative to this window's peer: the outer corner of a frame peer.
    Java::Point point{record.x, record.y};
    bool nonClient = false;
    CWindow* target = GetTrackingWindow();
    if (!target) {
        Java::Point inWindow = point;
        if (!CountsOwnClientOffset()) {
            inWindow.x += m_clientX;
            inWindow.y += m_clientY;
        }
        target = ChildFromPoint(inWindow, nonClient);
    }
    if (!target)
        return;
    // TODO: while a doWindowEvents request restricts events to one window, others are dropped.
    // To outermost coordinates: a frame peer's point less its client offset is in its client area.
    Java::Point screen = point;
    if (CountsOwnClientOffset()) {
        screen.x -= m_clientX;
        screen.y -= m_clientY;
    }
    ClientToScreen(screen);
    g_lastMouseScreenX.store(screen.x);
    g_lastMouseScreenY.store(screen.y);
    int64_t lParam = 0;
    uint64_t wParam = keys;
    if (nonClient) {
        const int64_t hit = target->OnNcHitTest(screen.x, screen.y);
        if (hit != 1) {
            message -= 352;
            wParam = static_cast<uint64_t>(hit);
            lParam = packPoint(screen.x, screen.y);
            record.x = screen.x;
            record.y = screen.y;
            target->WindowProc(message, wParam, lParam);
            return;
        }
    }
    Java::Point client = screen;
    target->ScreenToClient(client);
    lParam = packPoint(client.x, client.y);
    if (message == WM_MOUSEMOVE)
        target->OnSetCursor(1);
    target->WindowProc(message, wParam, lParam);
}
