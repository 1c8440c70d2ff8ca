// The window that should receive a message sent to a window with a peer: keys go to the focus window,
// mouse messages to the window under the point (or the capture window) in its own coordinates or as
// their non-client form, cursor and context-menu messages to the window under the mouse.
#include "applic/AppInputState.h"
#include "drawkit/JavaObject.h"
#include "window/CWindow.h"
#include "window/WindowGlobals.h"
#include "window/WindowMessages.h"
#include "window/WindowPeers.h"

namespace {

constexpr int64_t kHitClient = 1;
// A client mouse message less this is its non-client form.
constexpr uint32_t kNonClientOffset = 352;

Java::Point unpack(int64_t point)
{
    return Java::Point{static_cast<int16_t>(point & 0xFFFF), static_cast<int16_t>((point >> 16) & 0xFFFF)};
}

int64_t pack(const Java::Point& point)
{
    return static_cast<int64_t>((static_cast<uint32_t>(point.y & 0xFFFF) << 16) |
                                static_cast<uint32_t>(point.x & 0xFFFF));
}

bool isKeyMessage(uint32_t message)
{
    return (message >= WM_KEYDOWN && message <= WM_CHAR) || (message >= WM_SYSKEYDOWN && message <= 262);
}

} // namespace

CWindow* CWindow::RouteMessage(uint32_t& message, uint64_t& wParam, int64_t& point)
{
    if (isKeyMessage(message)) {
        CWindow* focus = GetFocusWindow();
        CWindow* target = focus && focus->GetApplication() == m_pApplication ? focus : GetForm();
        auto* restrict = m_pApplication ? static_cast<CWindow*>(AppInputStateOf(*m_pApplication).GetEventRestrictWindow()) : nullptr;
        if (target && restrict && !target->IsSelfOrDescendantOf(restrict))
            return nullptr;
        return target;
    }
    // The window under a point in outermost coordinates, or the capture window.
    const auto underPoint = [this](const Java::Point& outer) {
        if (CWindow* tracking = GetTrackingWindow())
            return tracking;
        Java::Point inWindow = outer;
        ScreenToClient(inWindow);
        inWindow.x += m_clientX;
        inWindow.y += m_clientY;
        bool nonClient = false;
        return ChildFromPoint(inWindow, nonClient);
    };
    if (message >= WM_MOUSEMOVE && message <= WM_MBUTTONDBLCLK) {
        Java::Point outer = unpack(point);
        ClientToScreen(outer);
        g_lastMouseScreenX.store(outer.x);
        g_lastMouseScreenY.store(outer.y);
        CWindow* receiver = underPoint(outer);
        if (!receiver)
            return nullptr;
        const int64_t hit = receiver->OnNcHitTest(outer.x, outer.y);
        if (hit != kHitClient) {
            wParam = static_cast<uint64_t>(hit);
            message -= kNonClientOffset;
            return receiver;
        }
        receiver->ScreenToClient(outer);
        point = pack(outer);
        return receiver;
    }
    const Java::Point last{g_lastMouseScreenX.load(), g_lastMouseScreenY.load()};
    switch (message) {
    case WM_SETCURSOR: {
        CWindow* receiver = underPoint(last);
        if (receiver && wParam == reinterpret_cast<uintptr_t>(m_pPeer))
            wParam = reinterpret_cast<uintptr_t>(receiver->GetPeer());
        return receiver;
    }
    case WM_CONTEXTMENU: {
        Java::Point inWindow = unpack(point);
        ScreenToClient(inWindow);
        inWindow.x += m_clientX;
        inWindow.y += m_clientY;
        bool nonClient = false;
        CWindow* receiver = ChildFromPoint(inWindow, nonClient);
        wParam = reinterpret_cast<uintptr_t>(receiver ? receiver->GetPeer() : nullptr);
        return receiver;
    }
    case WM_NCHITTEST: {
        const Java::Point given = unpack(point);
        g_lastMouseScreenX.store(given.x);
        g_lastMouseScreenY.store(given.y);
        return underPoint(given);
    }
    default:
        return this;
    }
}
