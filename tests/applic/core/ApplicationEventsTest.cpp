// Internal events and application-thread requests reaching the application on its event thread.
#include <thread>

#include "support/AppTestSupport.h"
#include "applic/InternalEvents.h"
#include "general/KeyState.h"
#include "applic/ThreadRequests.h"
#include "applic/WindowTimers.h"
#include "vomos/Assert.h"
#include "vomos/Thread.h"
#include "vomos/ThreadMessage.h"
#include "vomos/ThreadManager.h"
#include "vomos/XHeap.h"
#include "win32/Thread.h"
#include "general/protocol/WindowTypes.h"

namespace {

// The window id goes into target, the field in which Java events carry the peer of their window.
// Both kinds of record therefore pass through the same dispatch, and the event id decides how
// target is read.
GuiEventRecord internalEvent(uint32_t id, int64_t windowId, int64_t param1, int64_t param2)
{
    GuiEventRecord record{};
    record.id = id;
    record.target = windowId;
    record.param1 = param1;
    record.param2 = param2;
    return record;
}

class ApplicationEvents : public ::testing::Test {
protected:
    // The window gets its application and its peer before it is registered. The tests then reach
    // it in both ways: Java events by peer, internal events by window id.
    void SetUp() override
    {
        app = new CApplication("Orders", "Sales", 0);
        javaApp = new RecordingJavaApp;
        app->SetJavaApplication(javaApp);
        window.SetApplication(app);
        window.SetPeer(fakePeer(0x5550));
        app->RegisterObject(&window);
    }
    // The window is a member of the fixture and lives longer than the application, so it is taken
    // out of the application's objects before the application is deleted. The recording Java
    // application is not deleted here, because the application owns it.
    void TearDown() override
    {
        app->UnregisterObject(&window);
        delete app;
    }
    // Takes the record by value, so a test can send the same record again whatever the dispatch
    // does to its copy.
    int dispatch(GuiEventRecord record) { return app->DispatchEvent(&record); }

    CApplication* app = nullptr;
    RecordingJavaApp* javaApp = nullptr; // owned by the application
    RecordingWindow window;
};

TEST_F(ApplicationEvents, JavaEventGoesToTheWindowOfItsPeer)
{
    GuiEventRecord mouse{};
    mouse.id = 501;
    mouse.target = static_cast<int64_t>(reinterpret_cast<intptr_t>(window.GetPeer()));
    // The low bit lies outside the modifier mask: 0x1EC1 goes in and 0x1EC0 must be kept.
    mouse.param1 = 0x1EC0 | 0x0001;
    // The result tells the two paths apart: 7 when a window was found for the peer, 1 for the
    // unknown peer further down.
    EXPECT_EQ(dispatch(mouse), 7);
    ASSERT_EQ(window.guiEvents.size(), 1u);
    EXPECT_EQ(window.guiEvents[0], 501u);
    EXPECT_EQ(GetJavaModifierMask(), 0x1EC0u);

    GuiEventRecord key{};
    key.id = 401;
    key.target = mouse.target;
    // A key event carries its modifiers in param2, a mouse event in param1. The new mask replaces
    // the one left by the mouse event and is not added to it.
    key.param2 = JAVA_CTRL_DOWN_MASK;
    dispatch(key);
    EXPECT_EQ(GetJavaModifierMask(), JAVA_CTRL_DOWN_MASK);

    GuiEventRecord unknownPeer = mouse;
    unknownPeer.target = 0x9990;
    EXPECT_EQ(dispatch(unknownPeer), 1);
    // Two events have arrived, the mouse and the key event; the one for the unknown peer adds
    // none.
    EXPECT_EQ(window.guiEvents.size(), 2u);
}

TEST_F(ApplicationEvents, CurrentApplicationDispatchesForTheRuntime)
{
    GuiEventRecord record = internalEvent(IE_BRING_FORM_TO_FRONT, 0, 0, 0);
    // No application is set for this thread yet, so the answer is 0. With one set, the same record
    // is dispatched and gives 1.
    EXPECT_EQ(DispatchEventToCurrentApp(&record), 0);
    CApplication::SetThreadApplication(app);
    EXPECT_EQ(DispatchEventToCurrentApp(&record), 1);
    // The setting belongs to the thread and would outlast this test, leaving a pointer to the
    // application that TearDown deletes.
    CApplication::SetThreadApplication(nullptr);
}

TEST_F(ApplicationEvents, WindowMessageIsDeliveredAndItsRecordFreed)
{
    // The record comes from the private heap because the dispatch takes it over and frees it. It
    // must not be touched or freed here afterwards. Its address travels in param1 of the internal
    // event, while its own target holds the window id.
    auto* message = static_cast<GuiEventRecord*>(vosPrivateHeap().allocZeroed(sizeof(GuiEventRecord)));
    message->id = 8026;
    message->target = window.GetWindowId();
    message->param1 = 38;
    message->param2 = -2;
    EXPECT_EQ(dispatch(internalEvent(IE_WINDOW_MESSAGE, 0, reinterpret_cast<intptr_t>(message), 0)), 1);
    ASSERT_EQ(window.messages.size(), 1u);
    EXPECT_EQ(window.messages[0].message, 8026u);
    EXPECT_EQ(window.messages[0].param1, 38u);
    EXPECT_EQ(window.messages[0].param2, -2);
    // No record: nothing happens.
    dispatch(internalEvent(IE_WINDOW_MESSAGE, 0, 0, 0));
    EXPECT_EQ(window.messages.size(), 1u);
}

TEST_F(ApplicationEvents, TimerTickIsDeliveredOnlyWhileItsGenerationMatches)
{
    // A tick carries the generation that was current when it was made. Once the timer's generation
    // has moved from g to g + 1, a tick still carrying g is stale and must not reach the window.
    const uint16_t generation = app->GetTimerGeneration(TIMER_BUBBLE_HELP);
    dispatch(internalEvent(IE_TIMER, window.GetWindowId(), TIMER_BUBBLE_HELP, generation));
    ASSERT_EQ(window.timers.size(), 1u);
    EXPECT_EQ(window.timers[0], TIMER_BUBBLE_HELP);

    app->AdvanceTimerGeneration(TIMER_BUBBLE_HELP);
    dispatch(internalEvent(IE_TIMER, window.GetWindowId(), TIMER_BUBBLE_HELP, generation));
    EXPECT_EQ(window.timers.size(), 1u);
    // A window that has gone, an id out of range and the application's own timers touch no window.
    dispatch(internalEvent(IE_TIMER, 4444, 1003, app->GetTimerGeneration(1003)));
    dispatch(internalEvent(IE_TIMER, window.GetWindowId(), 1026, 0));
    dispatch(internalEvent(IE_TIMER, 0, TIMER_KEEP_ALIVE, app->GetTimerGeneration(TIMER_KEEP_ALIVE)));
    // With a timeout of 30 set, the inactivity tick has something to end: the timeout reads 0
    // afterwards.
    app->SetInactivityTimeout(30);
    dispatch(internalEvent(IE_TIMER, 0, TIMER_INACTIVITY, app->GetTimerGeneration(TIMER_INACTIVITY)));
    EXPECT_EQ(window.timers.size(), 1u);
    EXPECT_EQ(app->GetInactivityTimeout(), 0u);
}

TEST_F(ApplicationEvents, GenerationsWrapWithinSixteenBits)
{
    // 0x10000 steps are one full round of a 16-bit counter, so it is back at 0 and the next step
    // gives 1. The bubble help timer still reads 0, which shows that the timers count separately.
    for (int i = 0; i < 0x10000; ++i)
        app->AdvanceTimerGeneration(TIMER_MOUSE_WHEEL);
    EXPECT_EQ(app->GetTimerGeneration(TIMER_MOUSE_WHEEL), 0u);
    app->AdvanceTimerGeneration(TIMER_MOUSE_WHEEL);
    EXPECT_EQ(app->GetTimerGeneration(TIMER_MOUSE_WHEEL), 1u);
    EXPECT_EQ(app->GetTimerGeneration(TIMER_BUBBLE_HELP), 0u);
}

TEST_F(ApplicationEvents, ForcedOffLogsAndEndsTheApplication)
{
    LogCapture log;
    // Starts from the running state, so that the ending state checked below can be put down to the
    // event.
    app->SetRunning();
    dispatch(internalEvent(IE_FORCED_OFF, 0, 0, 0));
    EXPECT_TRUE(log.contains("Client forced off by monitor request: schema=Sales app=Orders"));
    EXPECT_EQ(app->GetPendingError(), 1217u);
    EXPECT_EQ(app->GetState(), APP_STATE_ENDING);
    // The mark still says asked: the event requests the termination and moves the state, but does
    // not clear the mark as a successful CheckTermination does.
    EXPECT_EQ(app->GetTermination(), APP_TERMINATION_ASKED);
}

TEST_F(ApplicationEvents, FormIsBroughtToFrontByItsWindowId)
{
    RecordingWindow form;
    form.SetWindowType(WindowType::Form);
    app->RegisterObject(&form);
    dispatch(internalEvent(IE_BRING_FORM_TO_FRONT, form.GetWindowId(), 0, 0));
    // The fixture's window is registered too but was not given the form type, so its valid id must
    // have no effect.
    dispatch(internalEvent(IE_BRING_FORM_TO_FRONT, window.GetWindowId(), 0, 0));
    EXPECT_EQ(form.broughtToFront, 1);
    EXPECT_EQ(window.broughtToFront, 0);
    // The form is a local of this test and is destroyed before TearDown runs, so it has to leave
    // the application's objects here.
    app->UnregisterObject(&form);
}

TEST_F(ApplicationEvents, UnknownInternalEventIsReported)
{
    // The count runs on across tests, so the difference is compared and not the value itself.
    const unsigned before = vosAssertionCount();
    EXPECT_EQ(dispatch(internalEvent(3099, 0, 0, 0)), 1);
    EXPECT_EQ(vosAssertionCount(), before + 1);
}

TEST_F(ApplicationEvents, AbortLeftPendingIsClearedWithoutAModalForm)
{
    // Error 1205 is the abort that is dropped when a message arrives. Error 1209, set afterwards,
    // has to survive the event that follows it.
    app->SetPendingError(1205);
    dispatch(internalEvent(IE_MESSAGE_ARRIVED, 0, 0, 0));
    EXPECT_EQ(app->GetPendingError(), 0u);
    app->SetPendingError(1209);
    dispatch(internalEvent(IE_SEND_BATCH, 0, 0, 0));
    EXPECT_EQ(app->GetPendingError(), 1209u);
}

TEST_F(ApplicationEvents, NotificationIsCounted)
{
    dispatch(internalEvent(IE_NOTIFICATION, 0, 5, 6));
    // Equal parameters are not merged: two identical notifications count as two.
    dispatch(internalEvent(IE_NOTIFICATION, 0, 5, 6));
    EXPECT_EQ(app->GetNotificationsPending(), 2u);
}

TEST_F(ApplicationEvents, TheApplicationsThreadMessagesAreTakenByItsPreTranslation)
{
    LogCapture log;
    app->SetRunning();
    // Sends a thread message straight into the pre-translation. A result of 1 means that the
    // application took the message, 0 that it left it for others, as with the number 4711 below.
    auto threadMessage = [this](uint32_t number, uint64_t wParam, int64_t lParam) {
        ThreadMessage message{};
        message.message = number;
        message.wParam = wParam;
        message.lParam = lParam;
        return app->PreTranslateMessage(message);
    };
    EXPECT_EQ(threadMessage(TM_NOTIFICATION, 5, 6), 1);
    EXPECT_EQ(app->GetNotificationsPending(), 1u);
    // Noting a send result records the error and leaves the state alone, unlike the forced-off
    // message at the end, which moves the application to ending.
    EXPECT_EQ(threadMessage(TM_APP_THREAD_REQUEST, APP_REQ_NOTE_SEND_RESULT, 1205), 1);
    EXPECT_EQ(app->GetPendingError(), 1205u);
    EXPECT_EQ(app->GetState(), APP_STATE_RUNNING);
    EXPECT_EQ(threadMessage(4711, 0, 0), 0);
    EXPECT_EQ(threadMessage(TM_FORCED_OFF, 0, 0), 1);
    EXPECT_TRUE(log.contains("Client forced off by monitor request: schema=Sales app=Orders"));
    EXPECT_EQ(app->GetState(), APP_STATE_ENDING);
}

TEST_F(ApplicationEvents, ThreadRequestsThatMeanNothingChangeNothing)
{
    app->SetRunning();
    // The application is running beforehand, so a sub-code that started or ended something would
    // show in the state.
    for (uint32_t subCode : {2u, 10u, 11u, 15u, 99u})
        dispatch(internalEvent(IE_APP_THREAD_REQUEST, 0, subCode, 0));
    EXPECT_EQ(app->GetState(), APP_STATE_RUNNING);
}

TEST_F(ApplicationEvents, FailingStartRequestsEndTheApplication)
{
    struct Case {
        uint32_t subCode;
        bool initialised;
        uint32_t state;
    };
    // The last two rows differ in the initialised flag alone. Signing on fails and ends an
    // application that is not initialised, but leaves an initialised one in its created state.
    const Case cases[] = {
        {APP_REQ_CONNECT_AND_START, false, APP_STATE_ENDING}, // no connection yet
        {APP_REQ_RUN, false, APP_STATE_ENDING},
        {APP_REQ_SIGN_ON_AND_RUN, false, APP_STATE_ENDING},
        {APP_REQ_SIGN_ON_AND_RUN, true, APP_STATE_CREATED}, // initialised: nothing to do
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subCode);
        // Each row needs an application of its own, since the ending state reached by one row
        // would hide the result of the next.
        CApplication other("B", "S", 0);
        other.SetInitialized(c.initialised);
        other.OnThreadRequest(c.subCode, 0);
        EXPECT_EQ(other.GetState(), c.state);
    }
}

TEST_F(ApplicationEvents, ScriptRequestsSetAndClearTheScriptMark)
{
    app->OnThreadRequest(APP_REQ_EXECUTE_SCRIPT, 0);
    EXPECT_TRUE(app->IsScriptRunning());
    // The script request itself brings the application to running; SetRunning was not called in
    // this test.
    EXPECT_EQ(app->GetState(), APP_STATE_RUNNING);
    app->OnThreadRequest(APP_REQ_SCRIPT_ENDED, 3);
    EXPECT_FALSE(app->IsScriptRunning());
}

TEST_F(ApplicationEvents, FireWindowEventFreesItsBlock)
{
    // The block is handed over with the request and freed there. The heap does not zero it in this
    // call, so both fields have to be filled in.
    auto* block = static_cast<FireWindowEventBlock*>(vosPrivateHeap().alloc(sizeof(FireWindowEventBlock)));
    block->windowId = window.GetWindowId();
    block->event = 38;
    dispatch(internalEvent(IE_APP_THREAD_REQUEST, 0, APP_REQ_FIRE_WINDOW_EVENT, reinterpret_cast<intptr_t>(block)));
    ASSERT_EQ(window.events.size(), 1u);
    EXPECT_EQ(window.events[0], 38u);
    // No window has the id 31337. The block is given up all the same and the test does not free
    // it, so the handler has to release it when the lookup fails as well.
    auto* gone = static_cast<FireWindowEventBlock*>(vosPrivateHeap().alloc(sizeof(FireWindowEventBlock)));
    gone->windowId = 31337;
    gone->event = 1;
    app->OnThreadRequest(APP_REQ_FIRE_WINDOW_EVENT, reinterpret_cast<intptr_t>(gone));
    EXPECT_EQ(window.events.size(), 1u);
}

TEST_F(ApplicationEvents, EventsOnAnotherThreadThanTheEventThreadAreDropped)
{
    // Binding records the event thread (the Java application object exists already).
    uint32_t bound = 0;
    // Binding on a second thread makes that one the event thread, so the test's own thread becomes
    // the wrong one. Before it ends, the thread drops its application setting and detaches from
    // the JVM.
    std::thread eventThread([&] {
        bound = app->BindEventThread();
        CApplication::SetThreadApplication(nullptr);
        ThreadManager::detachJVMThread();
    });
    // The join comes before bound is read, so the two threads do not race for it.
    eventThread.join();
    EXPECT_EQ(bound, 0u);

    LogCapture log;
    GuiEventRecord mouse{};
    mouse.id = 501;
    mouse.target = static_cast<int64_t>(reinterpret_cast<intptr_t>(window.GetPeer()));
    EXPECT_EQ(dispatch(mouse), 0);
    EXPECT_TRUE(window.guiEvents.empty());
    char expected[64];
    // The log line names the thread on which the event arrived, which is this one, and not the
    // event thread.
    std::snprintf(expected, sizeof expected, "Event 501 received on wrong thread %u",
                  static_cast<unsigned>(GetCurrentThreadId()));
    EXPECT_TRUE(log.contains(expected));
    const std::size_t lines = log.lines().size();
    // Event 505 is dropped just like 501, but without a log line, so the number of lines must stay
    // the same.
    mouse.id = 505;
    EXPECT_EQ(dispatch(mouse), 0);
    EXPECT_EQ(log.lines().size(), lines);
}

TEST_F(ApplicationEvents, RequestsCrossToTheApplicationsThreads)
{
    // From a thread that is not the runtime's main thread: internal event 3000.
    app->PostToAppThread(APP_REQ_ACTIVATE_TOP_FORM, 44);
    // On this route the request becomes an event of the Java application, with the sub-code in
    // data1, its parameter in data2 and no window.
    ASSERT_EQ(javaApp->events().size(), 1u);
    EXPECT_EQ(javaApp->events()[0].id, IE_APP_THREAD_REQUEST);
    EXPECT_EQ(javaApp->events()[0].windowId, 0u);
    EXPECT_EQ(javaApp->events()[0].data1, APP_REQ_ACTIVATE_TOP_FORM);
    EXPECT_EQ(javaApp->events()[0].data2, 44);

    // From the main thread: thread message 8028 to the posting thread.
    Thread* self = ThreadManager::attachJVMThread("applic test main");
    // Makes this thread the runtime's main thread, which switches PostToAppThread to its other
    // route. The same thread is then set as the posting thread, so the message can be read back
    // from its own queue.
    CRunTimeTestAccess::install(self, true);
    app->SetPostingThread(self, 0);
    app->PostToAppThread(APP_REQ_RESTORE_MAIN_FORM, 45);
    ThreadMessage message;
    ASSERT_TRUE(self->peekMessage(message, true));
    EXPECT_EQ(message.message, TM_APP_THREAD_REQUEST);
    EXPECT_EQ(message.wParam, APP_REQ_RESTORE_MAIN_FORM);
    EXPECT_EQ(message.lParam, 45);
    // Still the one event from the first half: a request takes one route or the other, not both.
    EXPECT_EQ(javaApp->events().size(), 1u);
    CRunTimeTestAccess::remove();
    // Undoes the posting thread along with the runtime above, so that TearDown deletes an
    // application that no longer refers to either.
    app->SetPostingThread(nullptr, 0);
}

} // namespace
