// The mouse on a painter form: the server's designer hears of every press, release, move and double
// click as a painter event naming the control under the mouse, and of a left press and release as a
// painter click.
#include "applic/CBaseObject.h"
#include "form/CForm.h"
#include "controlbase/CControl.h"
#include "controlbase/CSheetHost.h"
#include "general/DskParamOps.h"
#include "general/protocol/Events.h"
#include "general/protocol/WindowTypes.h"
#include "window/WindowInput.h"
#include "window/WindowMessages.h"
#include "window/WindowPeers.h"

namespace {

constexpr uint32_t kEventPainterDblClick = 64;
constexpr uint32_t kEventPainterMouseDown = 65;
constexpr uint32_t kEventPainterMouseMove = 66;
constexpr uint32_t kEventPainterMouseUp = 67;
constexpr uint32_t kEventPainterClick = 68;
constexpr uint32_t kFocusByPainterClick = 3;
constexpr uint32_t kParameterCount = 5;

// The keys' own Shift and Ctrl bits: 1 Shift, 2 Ctrl, 3 both.
uint32_t painterShift(uint64_t keys)
{
    return ((keys & MK_SHIFT) ? 1u : 0u) | ((keys & MK_CONTROL) ? 2u : 0u);
}

uint32_t painterEvent(uint32_t message)
{
    switch (message) {
    case WM_MOUSEMOVE:
        return kEventPainterMouseMove;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        return kEventPainterMouseUp;
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
        return kEventPainterDblClick;
    default:
        return kEventPainterMouseDown;
    }
}

} // namespace

void CForm::OnPainterMouseMessage(uint32_t message, uint64_t keys, int32_t x, int32_t y)
{
    CWindow* control = FindChildAtPoint(Java::Point{x, y}, nullptr, nullptr);
    // The form's own windows (MDI clients, docked forms) are no control of the design.
    if (control && control->GetType() >= 34)
        control = nullptr;
    if (message == WM_LBUTTONDOWN) {
        BringFormToFront(this);
        SetFocus(kFocusByPainterClick);
        SetFocusWindow(this);
    }
    SendPainterMouseEvent(control, message, keys, x, y);
}

void CForm::SendPainterMouseEvent(CWindow* control, uint32_t message, uint64_t keys, int32_t x, int32_t y)
{
    if (message < WM_MOUSEMOVE || message > WM_MBUTTONDBLCLK)
        return;
    // The control under the mouse, or the form itself.
    DskParam id{};
    id.header.mode = DSK_MODE_INPUT_1;
    SetParamObjectId(&id, control ? control : this);

    const uint32_t event = painterEvent(message);
    if (event == kEventPainterDblClick) {
        SendEvent(event, this, &id, nullptr);
        return;
    }
    DskParam values[kParameterCount]{};
    SetParamObjectId(&values[0], control ? control : this);
    MakeParamInteger(&values[1], static_cast<uint32_t>(MouseMessageButton(message, keys)));
    MakeParamInteger(&values[2], painterShift(keys));
    values[3].header = {DSK_FMT_DOUBLE, DSK_MODE_INPUT, 0};
    values[3].body.doubleValue = x + GetClientScroll(0);
    values[4].header = {DSK_FMT_DOUBLE, DSK_MODE_INPUT, 0};
    values[4].body.doubleValue = y + GetClientScroll(1);
    DskParam list{};
    for (uint32_t i = 0; i < kParameterCount; ++i)
        MakeParamListElement(&list, i, &values[i]);
    list.body.list.count = kParameterCount;

    if (message == WM_LBUTTONDOWN)
        m_buttonPressed = true;
    SendEvent(event, this, &list, nullptr);
    if (message == WM_LBUTTONUP && m_buttonPressed) {
        m_buttonPressed = false;
        SendEvent(kEventPainterClick, this, &id, nullptr);
    }
    // A press on a folder gives the point to its tabs; a changed sheet is told as the folder's sheetChg.
    if (message == WM_LBUTTONDOWN && control && control->GetType() == WindowType::Folder) {
        if (CSheetHost* folder = static_cast<CControl*>(control)->AsSheetHost()) {
            Java::Point at{x, y};
            ClientToScreen(at);
            control->ScreenToClient(at);
            if (folder->OnTabClick(at.x, at.y))
                SendEvent(EventNumber::SheetChg, control, nullptr, nullptr);
        }
    }
}
