// The events a window raises for keys and drags, events raised later outside the handler that asks for
// them, and an event with one integer; all reach the server through the window's slot 10.
#include "applic/AppModalState.h"
#include "applic/CApplication.h"
#include "applic/ThreadMessagePump.h"
#include "applic/ThreadRequests.h"
#include "drawkit/JavaObject.h"
#include "general/DskParamOps.h"
#include "general/KeyState.h"
#include "general/ReportAssertion.h"
#include "general/protocol/Events.h"
#include "general/protocol/WindowTypes.h"
#include "vomos/XHeap.h"
#include "window/CWindow.h"
#include "window/WindowMessages.h"
#include "window/WindowPeers.h"

// Packs keys, drag positions and integers into parameters and passes them to FireEvent, or queues
// an event to be raised later. A key travels as an in/out value: what the handler leaves in it is
// written back through the caller's pointer, and the system key methods then store it as the
// application's current message parameter. The plain key methods only store the key and raise no
// event themselves. PostDeferredEvent filters an event first and then chooses between a window
// message and a request to the application's thread.
uint32_t CWindow::FireKeyEvent(uint32_t event, uint64_t* key)
{
    // The parameter holds 32 bits, so a larger value is reported and the cast below keeps its low
    // half: 0x100000041 becomes 0x41.
    if (*key > 0xFFFFFFFFu)
        ReportAssertion("value == static_cast<T2>(static_cast<T1>(value))", "build", 311);
    DskParam keyValue;
    MakeParamInteger(&keyValue, static_cast<uint32_t>(*key), DSK_MODE_INOUT);
    uint32_t result = 0;
    // KeyPress takes the key alone; the other key events take a list of key and shift state.
    if (event == EventNumber::KeyPress) {
        result = FireEvent(event, &keyValue, nullptr);
    } else {
        DskParam shift;
        MakeParamInteger(&shift, static_cast<uint32_t>(GetShiftState()));
        DskParam list;
        MakeParamList2(&list, &keyValue, &shift);
        result = FireEvent(event, &list, nullptr);
    }
    // The server may change the key or clear it.
    if (keyValue.header.format == DSK_FMT_INTEGER)
        *key = keyValue.body.integer;
    return result;
}

void CWindow::OnKeyDown(uint64_t* key)
{
    if (m_pApplication)
        m_pApplication->SetCurrentMessageParam1(*key);
}

void CWindow::OnKeyUp(uint64_t* key)
{
    if (m_pApplication)
        m_pApplication->SetCurrentMessageParam1(*key);
}

void CWindow::OnChar(uint64_t* key)
{
    if (m_pApplication)
        m_pApplication->SetCurrentMessageParam1(*key);
    DefaultProc(WM_CHAR, *key, 0);
}

// The event comes first, so that a key changed by the handler is the one stored and the one the
// caller sees.
void CWindow::OnSysKeyDown(uint64_t* key, int64_t lParam)
{
    (void)lParam;
    FireKeyEvent(EventNumber::KeyDown, key);
    if (m_pApplication)
        m_pApplication->SetCurrentMessageParam1(*key);
}

// The key is a copy here: a handler's change reaches the stored parameter and DefaultProc, but not
// the caller.
int64_t CWindow::OnSysKeyUp(uint64_t key)
{
    FireKeyEvent(EventNumber::KeyUp, &key);
    if (m_pApplication)
        m_pApplication->SetCurrentMessageParam1(key);
    return DefaultProc(WM_SYSKEYUP, key, 0);
}

// Raises DragOver with the dragged object, x, y and the state, in that order. A dragged window
// without an object id cannot be named to the server, so neither the tracking nor the event
// happens. The event's result is dropped.
void CWindow::FireDragOver(CWindow* dragged, const Java::Point& point, int32_t state)
{
    if (!dragged || dragged->GetObjectId() == 0)
        return;
    TrackDragOver(point);
    DskParam values[4];
    SetParamObjectId(&values[0], dragged);
    values[1].header = {DSK_FMT_DOUBLE, DSK_MODE_INPUT, 0};
    values[1].body.doubleValue = point.x;
    values[2].header = {DSK_FMT_DOUBLE, DSK_MODE_INPUT, 0};
    values[2].body.doubleValue = point.y;
    MakeParamInteger(&values[3], static_cast<uint32_t>(state));
    DskParam list;
    for (uint32_t i = 0; i < 4; ++i)
        MakeParamListElement(&list, i, &values[i]);
    list.body.list.count = 4;
    FireEvent(EventNumber::DragOver, &list, nullptr);
}

// Works as FireDragOver does, but the list ends after y, as a drop has no state.
void CWindow::FireDragDrop(CWindow* dragged, const Java::Point& point)
{
    if (!dragged || dragged->GetObjectId() == 0)
        return;
    TrackDragOver(point);
    DskParam values[3];
    SetParamObjectId(&values[0], dragged);
    values[1].header = {DSK_FMT_DOUBLE, DSK_MODE_INPUT, 0};
    values[1].body.doubleValue = point.x;
    values[2].header = {DSK_FMT_DOUBLE, DSK_MODE_INPUT, 0};
    values[2].body.doubleValue = point.y;
    DskParam list;
    for (uint32_t i = 0; i < 3; ++i)
        MakeParamListElement(&list, i, &values[i]);
    list.body.list.count = 3;
    FireEvent(EventNumber::DragDrop, &list, nullptr);
}

// Returns without telling the caller whether the event was queued or dropped. The checks run now,
// at the time of posting, not when the event is raised.
void CWindow::PostDeferredEvent(uint32_t event)
{
    if (m_eventsDisabled)
        return;
    if (event == EventNumber::LostFocus && m_cellControl) {
        // A cell control goes when the focus has left it.
        CWindow* focus = GetFocusWindow();
        // Focus on the control itself or on one of its descendants keeps it visible. The hiding
        // comes before the later checks, so it happens even if they drop the event.
        if (!focus || !focus->IsSelfOrDescendantOf(this))
            SetVisible(false);
    }
    const bool focusOrActivation = event == EventNumber::Activate || event == EventNumber::Deactivate ||
                                   event == EventNumber::GotFocus || event == EventNumber::LostFocus;
    // While counted requests are running, events are dropped except the four for focus and
    // activation. Those four must still pass the form and modal checks below.
    if (m_pApplication && m_pApplication->GetCountedRequestDepth() > 0 && !focusOrActivation)
        return;
    if (CWindow* form = GetForm()) {
        if (form->AreEventsDisabled() ||
            (m_pApplication && m_pApplication->GetModalState().IsDisabledByModal(form->GetWindowId())))
            return;
    }
    const bool ownThread = m_pApplication && CApplication::ApplicationFromThread() == m_pApplication;
    // The message route needs a peer of a type other than the two hosts, or a caller already on
    // the application's thread. Everything else goes through the request below.
    if ((m_pPeer && GetType() != WindowType::XamlHost && GetType() != WindowType::DotNetHost) || ownThread) {
        PostWindowEvent(this, WM_DEFERRED_EVENT, event, 0);
        return;
    }
    if (!m_pApplication)
        return;
    // The block is handed over as a plain integer and is not freed here, so it must stay valid
    // after this method returns. It names the window by id, not by pointer. If the allocation
    // fails, the event is lost silently.
    auto* block = static_cast<FireWindowEventBlock*>(vosPrivateHeap().alloc(sizeof(FireWindowEventBlock)));
    if (!block)
        return;
    block->windowId = GetWindowId();
    block->event = event;
    m_pApplication->PostToAppThread(APP_REQ_FIRE_WINDOW_EVENT, reinterpret_cast<intptr_t>(block));
}

// The cast keeps the bits of a negative value: -1 is passed as 0xFFFFFFFF.
uint32_t CWindow::FireIntegerEvent(uint32_t event, int32_t value)
{
    DskParam parameter;
    MakeParamInteger(&parameter, static_cast<uint32_t>(value));
    return FireEvent(event, &parameter, nullptr);
}
