/*
 * Drains a thread's message queue and turns each message into work for its application.
 * DispatchThreadMessages fetches the messages and hands them to a switch that runs timers,
 * forwards requests, posts internal events to the Java application, or lets the application
 * pre-translate what is left. PostWindowEvent goes the other way and packs a window message into a
 * heap record for the Java application's event queue. Some messages carry a heap pointer as a
 * number, and the code that handles such a message then has to free it.
 */
#include "applic/ThreadMessagePump.h"

#include "applic/AppRuntime.h"
#include "applic/CApplication.h"
#include "applic/WindowBase.h"
#include "drawkit/GuiEventRecord.h"
#include "applic/InternalEvents.h"
#include "general/ReportAssertion.h"
#include "applic/ThreadRequests.h"
#include "applic/WindowTimers.h"
#include "drawkit/PGApplication.h"
#include "drawkit/PGRuntime.h"
#include "sys/build.h"
#include "vomos/Thread.h"
#include "vomos/XHeap.h"

namespace {

// Without an application, or before it has a Java application, the event is dropped.
void postInternal(CApplication* application, uint32_t id, int64_t data1, int64_t data2)
{
    if (!application)
        return;
    if (Java::PGApplication* javaApp = application->GetJavaApplication())
        javaApp->postInternalEvent(id, 0, data1, data2);
}

// A window number names a registered window, or none; an unknown number is not the application itself.
bool windowNumberKnown(CApplication* application, uint32_t number)
{
    return number == 0 || application->FindWindowById(number) != nullptr;
}

// The record in wParam belongs to this handler once the message arrives and is freed on each path,
// also when no timer is started.
void setTimerMessage(CApplication* application, const ThreadMessage& message)
{
    auto* record = reinterpret_cast<GuiEventRecord*>(static_cast<uintptr_t>(message.wParam));
    if (!record)
        return;
    if (application) {
        if (!application->IsAppHelperThread())
            ReportAssertion("pApp->IsAppHelperThread()", __FILE__, __LINE__);
        const uint32_t number = vornNarrow<uint32_t>(record->target);
        // The message may wait in the queue while its window closes or the application begins to
        // end, so both are checked now and not only when it was posted.
        if (!application->IsEnding() && windowNumberKnown(application, number))
            StartPostedWindowTimer(application, number, vornNarrow<uint32_t>(record->param1),
                                   vornNarrow<uint32_t>(record->param2), vornNarrow<uint32_t>(message.lParam));
    }
    vosPrivateHeap().free(record);
}

void killTimerMessage(CApplication* application, const ThreadMessage& message)
{
    if (!application)
        return;
    if (!application->IsAppHelperThread())
        ReportAssertion("pApp->IsAppHelperThread()", __FILE__, __LINE__);
    RemoveWindowTimerSlots(application, vornNarrow<uint32_t>(message.wParam), vornNarrow<uint32_t>(message.lParam));
}

void handle(CApplication* application, Thread* thread, const ThreadMessage& message)
{
    switch (message.message) {
    case TM_TIMER:
        // The timer clock sends the procedure's address in lParam. It is only compared with
        // OnWindowTimer and not called through, so a tick with another address is ignored.
        if (message.lParam == static_cast<int64_t>(reinterpret_cast<intptr_t>(&OnWindowTimer)))
            OnWindowTimer(thread, TM_TIMER, message.wParam);
        return;
    case TM_WAKE_UP:
        if (!message.window && AppOnMainThread()) {
            if (Java::PGRuntime* runtime = AppJavaRuntime())
                runtime->cleanupAfterAppClosed();
        }
        return;
    case TM_APP_THREAD_REQUEST: {
        auto* data = reinterpret_cast<CApplication*>(static_cast<intptr_t>(message.lParam));
        // Registration is the one request whose lParam is taken as an application here: the main
        // thread adds it and stores the result in that same object. Off the main thread it is
        // passed on like the other requests.
        if (message.wParam == APP_REQ_REGISTER && data && AppOnMainThread()) {
            data->SetRegistrationResult(AppAddApplication(data));
            return;
        }
        if (application)
            application->PostToAppThread(vornNarrow<uint32_t>(message.wParam), message.lParam);
        return;
    }
    case TM_NOTIFICATION:
        postInternal(application, IE_NOTIFICATION, static_cast<int64_t>(message.wParam), message.lParam);
        return;
    case TM_FORCED_OFF:
        if (!message.window)
            postInternal(application, IE_FORCED_OFF, 0, 0);
        return;
    case TM_OUTPUT_VIEWER_TEXT: {
        auto* text = reinterpret_cast<char*>(static_cast<uintptr_t>(message.wParam));
        // Only the main thread writes the text, but the buffer is freed on any thread.
        if (text && AppOnMainThread())
            AppWriteOutputViewer(text);
        vosPrivateHeap().free(text);
        return;
    }
    case TM_SET_TIMER:
        setTimerMessage(application, message);
        return;
    case TM_KILL_TIMER:
        killTimerMessage(application, message);
        return;
    default:
        if (application) {
            // Only message, wParam and lParam are passed on; the other fields keep their initial
            // values.
            ThreadMessage filtered{};
            filtered.message = message.message;
            filtered.wParam = message.wParam;
            filtered.lParam = message.lParam;
            application->PreTranslateMessage(filtered);
        }
        return;
    }
}

} // namespace

// Returns true only when the thread should end, after a quit message or a failed getMessage. False
// means that the queue is empty, the budget is used up or there is no thread.
bool DispatchThreadMessages(CApplication* application, Thread* thread)
{
    if (application)
        application->SetNotificationsPending(0);
    if (!thread)
        return false;
    ThreadMessage message;
    // Looking first keeps getMessage from being called on an empty queue.
    if (!thread->peekMessage(message, false))
        return false;
    for (uint32_t handled = 0;;) {
        // With a budget of N, N messages are handled and the next round returns, so a steady
        // stream of messages cannot hold the caller here; the rest wait for the next call.
        if (++handled > PUMP_BUDGET)
            return false;
        const bool got = thread->getMessage(message);
        if (!got || message.message == TM_QUIT) {
            if (application)
                application->SetState(APP_STATE_ENDING);
            return true;
        }
        handle(application, thread, message);
        if (!thread->peekMessage(message, false))
            return false;
    }
}

bool PostWindowEvent(CWindowBase* window, uint32_t message, uint64_t param1, int64_t param2)
{
    if (!window)
        return false;
    // The window's own application comes first; the calling thread's is only the fallback.
    CApplication* application = window->GetApplication() ? window->GetApplication()
                                                         : CApplication::ApplicationFromThread();
    Java::PGApplication* javaApp = application ? application->GetJavaApplication() : nullptr;
    if (!javaApp)
        return false;
    auto* record = static_cast<GuiEventRecord*>(vosPrivateHeap().allocZeroed(sizeof(GuiEventRecord)));
    if (!record)
        return false;
    record->id = message;
    record->target = window->GetWindowId();
    record->param1 = static_cast<int64_t>(param1);
    record->param2 = param2;
    // The record travels as a number and is not freed here; the receiver of IE_WINDOW_MESSAGE gets
    // the pointer to it.
    javaApp->postInternalEvent(IE_WINDOW_MESSAGE, window->GetWindowId(),
                               static_cast<int64_t>(reinterpret_cast<uintptr_t>(record)), 0);
    return false;
}
