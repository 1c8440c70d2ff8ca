// The application's event dispatcher on its event thread: internal events and application-thread
// requests.
#include "applic/BuiltInForms.h"
#include "applic/AppFormServices.h"
#include "applic/AppRuntime.h"
#include "applic/ProgramLog.h"
#include "applic/CApplication.h"
#include "applic/WindowBase.h"
#include "drawkit/GuiEventRecord.h"
#include "applic/InternalEvents.h"
#include "general/KeyState.h"
#include "general/ReportAssertion.h"
#include "general/ResultCodes.h"
#include "applic/ThreadRequests.h"
#include "sys/build.h"
#include "vomutil/DskParam.h"
#include "vomos/ServiceClient.h"
#include "vomos/VomLog.h"
#include "vomos/XHeap.h"
#include "win32/Thread.h"

namespace {

constexpr uint32_t kMouseFirst = 500;
constexpr uint32_t kMouseLast = 508;
constexpr uint32_t kMouseExited = 505;
constexpr uint32_t kKeyPressed = 401;
constexpr uint32_t kKeyReleased = 402;
// Shift, control, alt and the three buttons of a mouse event's extended modifiers.
constexpr uint32_t kMouseModifierMask = 0x1EC0;
constexpr uint32_t kErrorAbort = VR_ABORTED;
constexpr uint32_t kErrorForcedOff = VR_FORCED_OFF;
// OnThreadRequest sleeps this long on the thread that dispatches events, so the application's
// other events wait out the second.
constexpr uint32_t kActivateDelayMs = 1000;
constexpr uint32_t kShowNormal = 5;
constexpr uint32_t kShowMinimised = 6;

// The first form of the chain restored (its MDI frame first), or its frame (or itself) minimised.
void showMainForm(CApplication& application, uint32_t command)
{
    CAppFormServices& forms = AppFormServices();
    CForm* form = application.GetFormChain();
    if (!form)
        return;
    AppFormFacts facts;
    forms.GetFacts(form, facts);
    if (command == kShowMinimised) {
        // An MDI child is not minimised itself: its frame goes down in its place, and one that is
        // already minimised is left alone.
        CForm* outer = facts.mdiFrame ? facts.mdiFrame : form;
        if (!forms.IsMinimised(outer))
            forms.ShowByCommand(outer, kShowMinimised);
        return;
    }
    if (facts.mdiFrame)
        forms.ShowByCommand(facts.mdiFrame, command);
    forms.ShowByCommand(form, command);
}

} // namespace

// A thread without an application answers 0, the same value DispatchEvent gives for an event it
// does not take.
int DispatchEventToCurrentApp(GuiEventRecord* record)
{
    CApplication* application = CApplication::ApplicationFromThread();
    return application ? application->DispatchEvent(record) : 0;
}

// Returns 0 for a null record or the wrong thread, 1 for an internal event or one that names no
// window, and otherwise what the window's handler returned. The checks for modal forms,
// termination and remaining forms come after the event is handled, on each path that gets past the
// thread test.
int CApplication::DispatchEvent(GuiEventRecord* record)
{
    if (!record)
        return 0;
    // Only the application's event thread handles its events.
    if (m_eventThreadId != 0 && GetCurrentThreadId() != m_eventThreadId) {
        // The mouse-exited event is dropped on the wrong thread like the others, only without a
        // log line.
        if (record->id != kMouseExited)
            vomLog("Event %u received on wrong thread %u", static_cast<unsigned>(record->id),
                   static_cast<unsigned>(GetCurrentThreadId()));
        return 0;
    }
    // The target is read as a window handle here, while the internal events that name a window
    // read the same field as a window id. They look their window up themselves, so a null result
    // does not matter to them.
    CWindowBase* window = FindWindowByHandle(reinterpret_cast<const void*>(static_cast<intptr_t>(record->target)));
    // Asked before the dispatch, because the handler may destroy the window. After the dispatch
    // the pointer is only tested for null and must not be dereferenced.
    const bool onStack = window && FindMessage(0, window) != 0;

    // Mouse events carry their modifiers in param1 and key events in param2. Only the mouse value
    // is masked: 0x2440 becomes 0x0440, since bit 0x2000 is not in the mask.
    if (record->id >= kMouseFirst && record->id <= kMouseLast)
        SetJavaModifierMask(static_cast<uint32_t>(record->param1) & kMouseModifierMask);
    else if (record->id == kKeyPressed || record->id == kKeyReleased)
        SetJavaModifierMask(static_cast<uint32_t>(record->param2));

    int result = 1;
    if (record->id >= IE_FIRST)
        DispatchInternalEvent(*record, window);
    else if (window) {
        // While this scope lives, IsInHandling is true for the window and its ancestors, so a
        // deletion the handler asks for through DeleteWindowLater waits in the deferred list
        // instead of freeing the object under its own call.
        HandlerScope handling(*this, window);
        result = window->HandleGuiEvent(*record);
    }

    // With a modal form up, an aborted request is reported to the server; without one, the branch
    // at the end just clears the error.
    if (m_modal.GetModalForm()) {
        if (m_pendingError == kErrorAbort) {
            m_pendingError = 0;
            SendRequest(REQ_TERMINATE_ABORT_STATUS, 0, nullptr, nullptr, nullptr, nullptr, nullptr, true);
        }
        // An application that ends takes its server's modal form down, which ends the run holding the
        // thread. The client's own box (no server object) stays until its user has read it, since it is
        // what tells the user why the application ends, unless a stop signal ends the client.
        const bool ends = CheckTermination();
        CAppFormServices& forms = AppFormServices();
        // Read again, not kept from the test above: the request and CheckTermination ran in
        // between, and an unloaded form takes itself out of the modal state.
        CForm* modal = m_modal.GetModalForm();
        AppFormFacts facts;
        if (modal)
            forms.GetFacts(modal, facts);
        const bool goes = (facts.window && facts.window->GetObjectId() != 0) || vosOSInitiatedShutdown();
        // The second arm serves an application that was already ending when CheckTermination gave
        // false; there the form is hidden only while its modal loop still runs.
        if (modal && goes && (ends || (IsEnding() && forms.IsInModalLoop(modal))))
            forms.Hide(modal);
    } else if (m_pendingError == kErrorAbort) {
        m_pendingError = 0;
    }

    // Skipped only when the event's window already had a message on the stack before this one;
    // events without a window do come here.
    if (!window || !onStack)
        CloseIfNoForms();
    return result;
}

void CApplication::DispatchInternalEvent(GuiEventRecord& record, CWindowBase*)
{
    switch (record.id) {
    case IE_APP_THREAD_REQUEST:
        // This changes the caller's record, which is harmless because DispatchEvent reads nothing
        // from it after the dispatch.
        record.id = TM_APP_THREAD_REQUEST;
        OnThreadRequest(vornNarrow<uint32_t>(record.param1), record.param2);
        return;
    case IE_NOTIFICATION:
        record.id = TM_NOTIFICATION;
        ++m_notificationsPending;
        SendNotification(record.param1, record.param2);
        return;
    case IE_WINDOW_MESSAGE: {
        // The event carries a pointer to a message on the private heap, and this case owns it. It
        // is freed even if its target window has gone, and its target is a window id, not a
        // handle.
        auto* message = reinterpret_cast<GuiEventRecord*>(static_cast<intptr_t>(record.param1));
        if (!message)
            return;
        if (CWindowBase* target = FindWindowById(vornNarrow<uint32_t>(message->target)))
            target->WindowProc(message->id, static_cast<uint64_t>(message->param1), message->param2);
        vosPrivateHeap().free(message);
        return;
    }
    case IE_PROCESS_NOTIFICATIONS:
        // OnNotificationsPending posts this event when called on another thread, and
        // PostProcessNotifications posts it too, so that the request goes out from the event
        // thread.
        SendRequest(REQ_PROCESS_NOTIFICATIONS, 0, nullptr, nullptr, nullptr, nullptr, nullptr, true);
        return;
    case IE_TIMER:
        OnTimerEvent(record);
        return;
    case IE_MESSAGE_ARRIVED:
        ProcessPendingInput();
        return;
    case IE_SEND_BATCH:
        SendRequest(REQ_SEND_BATCH, 0, nullptr, nullptr, nullptr, nullptr, nullptr, true);
        return;
    case IE_FORCED_OFF:
        OnForcedOff();
        return;
    case IE_STOP_SIGNALLED:
        m_stopWakePending = false;
        // The innermost modal run goes as if cancelled; an outer one gets the next wake.
        if (CForm* modal = m_modal.GetModalForm(); modal && AppFormServices().IsInModalLoop(modal))
            AppFormServices().Hide(modal);
        return;
    case IE_BRING_FORM_TO_FRONT: {
        CWindowBase* form = FindWindowById(static_cast<uint32_t>(record.target));
        if (form && form->IsForm())
            form->BringToFront();
        return;
    }
    default:
        ReportAssertion("false", __FILE__, __LINE__);
        return;
    }
}

void CApplication::OnTimerEvent(const GuiEventRecord& record)
{
    const uint32_t id = static_cast<uint32_t>(record.param1);
    // The range is tested first, so a generation is only asked for a valid id. A tick carrying
    // generation 3 when the timer stands at 4 is stale and dropped.
    if (id < First_Timer_Id || id > Last_Timer_Id || record.param2 != GetTimerGeneration(id))
        return;
    const auto windowId = static_cast<uint32_t>(record.target);
    if (windowId != 0) {
        // A window that has gone since the tick was posted gets nothing.
        if (CWindowBase* window = FindWindowById(windowId))
            window->OnTimer(id);
        return;
    }
    // Window id 0 marks the application's own timers. The inactivity report is sent once per
    // period set, because SendInactiveTimeout zeroes the period.
    if (id == TIMER_KEEP_ALIVE)
        m_connection.SendKeepAlive();
    else if (id == TIMER_INACTIVITY)
        SendInactiveTimeout();
}

void CApplication::OnForcedOff()
{
    ProgramLog().log("Client forced off by monitor request: schema=%s app=%s", m_schemaName.c_str(), GetName());
    // Sent before the error and the ending state are set, so the request goes out while this
    // method has not yet marked the application as ending.
    SendRequest(REQ_FORCED_OFF, 0, nullptr, nullptr, nullptr, nullptr, nullptr, true);
    m_pendingError = kErrorForcedOff;
    SetState(APP_STATE_ENDING);
    // A termination already under way keeps its own kind.
    if (m_termination == APP_TERMINATION_NONE)
        m_termination = APP_TERMINATION_ASKED;
    // A count above zero means some EnterBusy still awaits its LeaveBusy, such as a request in
    // dispatch or a modal run, so the check is not made in the middle of it.
    if (m_busyCount == 0)
        CheckTermination();
}

void CApplication::SendScriptEnded(int64_t data)
{
    // The script's call-back reference: the data and -1 as its memory space.
    DskParam callback{};
    callback.header = {DSK_FMT_CALLBACK_REF, DSK_MODE_INPUT, 0};
    callback.body.callback = {static_cast<uint64_t>(data), 0xFFFFFFFF};
    SendRequest(REQ_SCRIPT_ENDED, 0, this, nullptr, &callback, nullptr, nullptr, true);
}

// The meaning of data depends on the sub-code: a number for the menu and send-result requests,
// call-back data for an ended script, a heap pointer for a window event, and unused for the
// others.
void CApplication::OnThreadRequest(uint32_t subCode, int64_t data)
{
    switch (subCode) {
    case APP_REQ_ACTIVATE_TOP_FORM:
        // The application that asked goes on first.
        Sleep(kActivateDelayMs);
        AppFormServices().ActivateTopForm(this);
        return;
    case APP_REQ_RUN:
        if (!RunApplication())
            SetState(APP_STATE_ENDING);
        return;
    case APP_REQ_INTERRUPT_MENU:
        SendRequest(REQ_INTERRUPT_MENU, static_cast<int32_t>(data), nullptr, nullptr, nullptr, nullptr, nullptr,
                    true);
        return;
    case APP_REQ_SIGN_ON_AND_RUN:
        // An application already initialised neither signs on again nor ends: the short circuit
        // skips both.
        if (!m_initialized && !SignOnAndRun())
            SetState(APP_STATE_ENDING);
        return;
    case APP_REQ_SCRIPT_ENDED:
        m_scriptRunning = false;
        SendScriptEnded(data);
        return;
    case APP_REQ_EXECUTE_SCRIPT:
        // Set before the request goes out and cleared by APP_REQ_SCRIPT_ENDED, so the flag already
        // holds while the request is being sent.
        m_scriptRunning = true;
        SendRequest(REQ_EXECUTE_SCRIPT, 0, nullptr, nullptr, nullptr, nullptr, nullptr, true);
        SetRunning();
        return;
    case APP_REQ_NOTE_SEND_RESULT:
        NoteSendResult(static_cast<uint32_t>(data));
        return;
    case APP_REQ_RESTORE_MAIN_FORM:
        showMainForm(*this, kShowNormal);
        return;
    case APP_REQ_MINIMISE_MAIN_FORM:
        showMainForm(*this, kShowMinimised);
        return;
    case APP_REQ_REPAINT_SPINNER:
        if (m_pStartupForm)
            BuiltInForms().StartupStatusChanged(m_pStartupForm);
        return;
    case APP_REQ_CONNECT_AND_START:
        // Zero is success here, the reverse of the results of RunApplication and SignOnAndRun.
        if (ConnectAndStart() != 0)
            SetState(APP_STATE_ENDING);
        return;
    case APP_REQ_FIRE_WINDOW_EVENT: {
        // The block belongs to this case once it arrives. It is freed whether or not the window
        // still exists, and only after FireEvent has returned, since the event is read from it.
        auto* block = reinterpret_cast<FireWindowEventBlock*>(static_cast<intptr_t>(data));
        if (!block)
            return;
        if (CWindowBase* window = FindWindowById(block->windowId))
            window->FireEvent(block->event);
        vosPrivateHeap().free(block);
        return;
    }
    default:
        // 2, 10, 11 and 15 mean nothing on an application's thread.
        return;
    }
}
