// What the base window does with mouse, command and context-menu messages: mouse events to the server,
// the click of a left release, the context-menu request of a right release passed up while the server
// leaves it, and a command routed to the window of the sending peer.
#include "applic/CApplication.h"
#include "applic/CBaseObject.h"
#include "drawkit/JavaObject.h"
#include "general/DskParamOps.h"
#include "general/KeyState.h"
#include "general/protocol/Events.h"
#include "window/CWindow.h"
#include "window/WindowInput.h"
#include "window/WindowMessages.h"

namespace {

// Expects a message already inside the mouse range that OnMouseMessage checks, since the default
// branch turns every other number into a press.
uint32_t eventOf(uint32_t message)
{
    switch (message) {
    case WM_MOUSEMOVE:
        return EventNumber::MouseMove;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        return EventNumber::MouseUp;
    case WM_LBUTTONDBLCLK:
        return EventNumber::DblClick;
    default:
        // Presses, and the right and middle double clicks, which count as presses.
        return EventNumber::MouseDown;
    }
}

// x goes into the low 16 bits and y into the next 16, the layout OnContextMenu unpacks; x = -1, y
// = 5 gives 0x0005FFFF. The upper half of the result stays zero, even for a negative y.
int64_t packPoint(int32_t x, int32_t y)
{
    return static_cast<int64_t>((static_cast<uint32_t>(y & 0xFFFF) << 16) | static_cast<uint32_t>(x & 0xFFFF));
}

} // namespace

// 1 is left, 2 right, 3 middle and 0 none. A move names no button of its own, so the held keys
// decide, left before right before middle; for the other messages the numeric order of the message
// groups is enough, left below right below middle.
int32_t MouseMessageButton(uint32_t message, uint64_t keys)
{
    if (message == WM_MOUSEMOVE) {
        if (keys & MK_LBUTTON)
            return 1;
        if (keys & MK_RBUTTON)
            return 2;
        return keys & MK_MBUTTON ? 3 : 0;
    }
    if (message <= WM_LBUTTONDBLCLK)
        return 1;
    return message <= WM_RBUTTONDBLCLK ? 2 : 3;
}

void CWindow::OnMouseMessage(uint32_t message, uint64_t keys, int32_t x, int32_t y)
{
    if (message < WM_MOUSEMOVE || message > WM_MBUTTONDBLCLK)
        return;
    const uint32_t event = eventOf(message);
    DskParam values[4];
    MakeParamInteger(&values[0], static_cast<uint32_t>(MouseMessageButton(message, keys)));
    MakeParamInteger(&values[1], static_cast<uint32_t>(GetShiftState()));
    values[2].header = {DSK_FMT_DOUBLE, DSK_MODE_INPUT, 0};
    values[2].body.doubleValue = x;
    values[3].header = {DSK_FMT_DOUBLE, DSK_MODE_INPUT, 0};
    values[3].body.doubleValue = y;
    DskParam list;
    for (uint32_t i = 0; i < 4; ++i)
        MakeParamListElement(&list, i, &values[i]);
    list.body.list.count = 4;
    DskParam* parameters = &list;
    // A double click goes out without parameters and disarms the click, so the left release that
    // ends it does not by itself fire another Click.
    if (event == EventNumber::DblClick) {
        parameters = nullptr;
        m_clickArmed = false;
        m_buttonPressed = false;
    }
    DefaultProc(message, keys, packPoint(x, y));
    FireEvent(event, parameters, nullptr);
    if (message == WM_LBUTTONUP) {
        m_buttonPressed = false;
        if (m_clickArmed) {
            m_clickArmed = false;
            FireEvent(EventNumber::Click, nullptr, nullptr);
        }
        return;
    }
    if (message == WM_RBUTTONUP) {
        Java::Point point{x, y};
        ClientToScreen(point);
        OnContextMenu(this, packPoint(point.x, point.y));
    }
}

// window stays the one where the request began while the call climbs from parent to parent, so the
// server sees the same source and position at each level. The climb also ends at a window without
// a form, server window or parent.
void CWindow::OnContextMenu(CWindow* window, int64_t point)
{
    CWindow* source = window ? window->FindServerWindow() : nullptr;
    CWindow* target = FindServerWindow();
    if (!source || !target || !GetForm())
        return;
    // The cast to 16 signed bits brings negative coordinates back: 0xFFFF becomes -1 and not
    // 65535.
    const int32_t x = static_cast<int16_t>(point & 0xFFFF);
    const int32_t y = static_cast<int16_t>((point >> 16) & 0xFFFF);
    // The keyboard's request comes with x = -1.
    const bool withMouse = x != -1;
    Java::Point at{x, y};
    source->ScreenToClient(at);
    DskParam values[4];
    SetParamObjectId(&values[0], source);
    MakeParamBoolean(&values[1], withMouse);
    MakeParamInteger(&values[2], static_cast<uint32_t>(at.x));
    MakeParamInteger(&values[3], static_cast<uint32_t>(at.y));
    DskParam list;
    for (uint32_t i = 0; i < 4; ++i)
        MakeParamListElement(&list, i, &values[i]);
    list.body.list.count = 4;
    // The server answers false when it took the request; while it leaves it, the parent is asked.
    DskParam result;
    // Preset to true, so a request that the event leaves unanswered goes on to the parent; a
    // result of another type ends it.
    MakeParamBoolean(&result, true, DSK_MODE_INOUT);
    target->FireEvent(EventNumber::ContextMenu, &list, &result);
    if (result.header.format != DSK_FMT_BOOLEAN || result.body.boolean == 0)
        return;
    if (CWindow* parent = GetParent())
        parent->OnContextMenu(source, point);
}

// lParam carries the sender's peer handle. A command without one, or from this window's own peer,
// is left to the caller with false.
bool CWindow::OnCommand(uint64_t wParam, int64_t lParam)
{
    const void* handle = reinterpret_cast<const void*>(lParam);
    if (!handle || handle == m_pPeer || !m_pApplication)
        return false;
    auto* sender = static_cast<CWindow*>(m_pApplication->FindWindowByHandle(handle));
    if (!sender)
        return false;
    const uint32_t code = static_cast<uint32_t>((wParam >> 16) & 0xFFFF);
    return sender->OnUserMessage(code, const_cast<void*>(handle), static_cast<uint32_t>(wParam >> 16));
}
