// The pump of thread messages: its budget, quit, and what each message becomes.
#include "support/AppTestSupport.h"
#include "applic/InternalEvents.h"
#include "applic/ThreadMessagePump.h"
#include "applic/ThreadRequests.h"
#include "applic/WindowTimers.h"
#include "vomos/Thread.h"
#include "vomos/XHeap.h"
#include "win32/Thread.h"

namespace {

using Pump = AppOnTestThread;

// A call handles at most 100 messages and leaves the rest queued: 250 become 150, then 50, then 0.
// A caller with a long queue must therefore call again.
TEST_F(Pump, AtMostOneHundredMessagesPerCall)
{
    for (int i = 0; i < 250; ++i)
        ASSERT_TRUE(thread->postMessage(nullptr, 9000, 0, 0));
    // The first call also resets this count to 0, although none of the queued messages is a
    // notification.
    app->SetNotificationsPending(3);
    // False means carry on; true is kept for a quit message. An empty queue and a null application
    // also answer false.
    EXPECT_FALSE(DispatchThreadMessages(app, thread));
    EXPECT_EQ(app->GetNotificationsPending(), 0u);
    EXPECT_EQ(thread->queuedMessages(), 150u);
    EXPECT_FALSE(DispatchThreadMessages(app, thread));
    EXPECT_EQ(thread->queuedMessages(), 50u);
    EXPECT_FALSE(DispatchThreadMessages(app, thread));
    EXPECT_EQ(thread->queuedMessages(), 0u);
    EXPECT_FALSE(DispatchThreadMessages(app, thread));
    EXPECT_FALSE(DispatchThreadMessages(nullptr, thread));
}

// The pump answers true for a quit in three situations: a running application, one that has ended,
// and none. Only the running one changes state.
TEST_F(Pump, QuitEndsTheApplicationUnlessItHasEnded)
{
    thread->postMessage(nullptr, TM_QUIT, 0, 0);
    EXPECT_TRUE(DispatchThreadMessages(app, thread));
    EXPECT_EQ(app->GetState(), APP_STATE_ENDING);

    CApplication ended("E", "S", 0);
    // ENDED must not fall back to ENDING when a late quit arrives.
    ended.SetState(APP_STATE_ENDED);
    thread->postMessage(nullptr, TM_QUIT, 0, 0);
    EXPECT_TRUE(DispatchThreadMessages(&ended, thread));
    EXPECT_EQ(ended.GetState(), APP_STATE_ENDED);

    thread->postMessage(nullptr, TM_QUIT, 0, 0);
    EXPECT_TRUE(DispatchThreadMessages(nullptr, thread));
}

TEST_F(Pump, NotificationsAndForcedOffBecomeInternalEvents)
{
    // The two message parameters travel on as data1 and data2, here 11 and 12.
    thread->postMessage(nullptr, TM_NOTIFICATION, 11, 12);
    thread->postMessage(nullptr, TM_FORCED_OFF, 0, 0);
    int windowMark = 0;
    thread->postMessage(&windowMark, TM_FORCED_OFF, 0, 0); // for a window: dropped
    EXPECT_FALSE(DispatchThreadMessages(app, thread));
    const std::vector<PostedEvent> events = javaApp->events();
    // Three messages went in and two events came out, in the order posted.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].id, IE_NOTIFICATION);
    EXPECT_EQ(events[0].data1, 11);
    EXPECT_EQ(events[0].data2, 12);
    EXPECT_EQ(events[1].id, IE_FORCED_OFF);
}

TEST_F(Pump, ApplicationRequestsGoToTheApplicationsThread)
{
    // Off the main thread every sub-code, 15 included, is passed on as internal event 3000.
    thread->postMessage(nullptr, TM_APP_THREAD_REQUEST, APP_REQ_REGISTER, 0);
    // The sub-code becomes data1 and the request's own parameter, 5, becomes data2.
    thread->postMessage(nullptr, TM_APP_THREAD_REQUEST, APP_REQ_RUN, 5);
    EXPECT_FALSE(DispatchThreadMessages(app, thread));
    const std::vector<PostedEvent> events = javaApp->events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].id, IE_APP_THREAD_REQUEST);
    EXPECT_EQ(events[0].data1, APP_REQ_REGISTER);
    EXPECT_EQ(events[1].data1, APP_REQ_RUN);
    EXPECT_EQ(events[1].data2, 5);
}

TEST_F(Pump, RegistrationRunsOnTheMainThread)
{
    // With the test's thread installed as the main thread, the pump carries out the request itself
    // instead of passing it on as an event.
    CRunTimeTestAccess::install(thread, true);
    CApplication other("New", "S", 0);
    // Set first, so that the 0 checked below must have been written by the registration.
    other.SetRegistrationResult(APP_REGISTRATION_OUTSTANDING);
    // The application to register travels as a pointer in the last parameter, so the pump needs
    // none of its own and is called with null.
    thread->postMessage(nullptr, TM_APP_THREAD_REQUEST, APP_REQ_REGISTER, reinterpret_cast<intptr_t>(&other));
    EXPECT_FALSE(DispatchThreadMessages(nullptr, thread));
    EXPECT_EQ(other.GetRegistrationResult(), 0u);
    {
        // The inner block frees the lock before the later guard takes it again; std::mutex cannot
        // be locked twice by one thread.
        std::lock_guard<std::mutex> guard(runTimeCalls().lock);
        ASSERT_FALSE(runTimeCalls().added.empty());
        EXPECT_EQ(runTimeCalls().added.back(), &other);
    }
    // The output viewer's text is written on the main thread and freed.
    char* text = static_cast<char*>(vosPrivateHeap().alloc(6));
    std::memcpy(text, "hello", 6);
    thread->postMessage(nullptr, TM_OUTPUT_VIEWER_TEXT, reinterpret_cast<uintptr_t>(text), 0);
    EXPECT_FALSE(DispatchThreadMessages(nullptr, thread));
    std::lock_guard<std::mutex> guard(runTimeCalls().lock);
    ASSERT_FALSE(runTimeCalls().viewerTexts.empty());
    EXPECT_EQ(runTimeCalls().viewerTexts.back(), "hello");
}

// No runtime is installed here, so the thread does not count as the main one and the text must not
// reach the viewer.
TEST_F(Pump, OutputViewerTextOffTheMainThreadIsOnlyFreed)
{
    char* text = static_cast<char*>(vosPrivateHeap().alloc(4));
    std::memcpy(text, "off", 4);
    thread->postMessage(nullptr, TM_OUTPUT_VIEWER_TEXT, reinterpret_cast<uintptr_t>(text), 0);
    EXPECT_FALSE(DispatchThreadMessages(app, thread));
    std::lock_guard<std::mutex> guard(runTimeCalls().lock);
    // Searches the record for this text rather than expecting it to be empty, so texts written by
    // other tests do not matter.
    for (const std::string& written : runTimeCalls().viewerTexts)
        EXPECT_NE(written, "off");
}

TEST_F(Pump, TimerMessagesOfAnotherProcedureAreDropped)
{
    // The last parameter stands where a timer's procedure is given; 0x1234 is not the window
    // timers' own, so no tick is posted.
    thread->postMessage(nullptr, TM_TIMER, 12345, 0x1234);
    EXPECT_FALSE(DispatchThreadMessages(app, thread));
    EXPECT_TRUE(javaApp->events().empty());
}

TEST_F(Pump, SetTimerForAnEndingApplicationFreesItsRecordAndStartsNothing)
{
    // The record passes to the pump with the message, so the test must not touch it after posting.
    // Zeroing leaves target 0, a timer without a window; param1 is the timer's id and param2 its
    // period.
    auto* record = static_cast<GuiEventRecord*>(vosPrivateHeap().allocZeroed(sizeof(GuiEventRecord)));
    record->param1 = TIMER_BUBBLE_HELP;
    record->param2 = 10;
    // The state is looked at when the message is handled, so a request queued earlier is refused
    // too.
    app->SetState(APP_STATE_ENDING);
    thread->postMessage(nullptr, TM_SET_TIMER, reinterpret_cast<uintptr_t>(record), 0);
    EXPECT_FALSE(DispatchThreadMessages(app, thread));
    EXPECT_EQ(CountWindowTimers(app), 0u);
}

TEST_F(Pump, SetTimerForAWindowThatHasGoneStartsNothing)
{
    auto* record = static_cast<GuiEventRecord*>(vosPrivateHeap().allocZeroed(sizeof(GuiEventRecord)));
    // No object is registered under 777, so the lookup fails when the pump handles the request.
    record->target = 777;
    record->param1 = TIMER_BUBBLE_HELP;
    record->param2 = 10;
    // The last parameter is the timer's generation. A new application starts at 0, so the request
    // is not out of date and the missing window alone stops it.
    thread->postMessage(nullptr, TM_SET_TIMER, reinterpret_cast<uintptr_t>(record), 0);
    EXPECT_FALSE(DispatchThreadMessages(app, thread));
    EXPECT_EQ(CountWindowTimers(app), 0u);
}

TEST_F(Pump, OtherMessagesWithoutAnApplicationAreDropped)
{
    thread->postMessage(nullptr, TM_NOTIFICATION, 1, 2);
    thread->postMessage(nullptr, TM_WAKE_UP, 0, 0);
    thread->postMessage(nullptr, 4711, 0, 0);
    EXPECT_FALSE(DispatchThreadMessages(nullptr, thread));
    // Dropped messages still leave the queue; otherwise the pump would meet them again on each
    // call.
    EXPECT_EQ(thread->queuedMessages(), 0u);
    EXPECT_TRUE(javaApp->events().empty());
}

TEST_F(Pump, WindowEventIsPostedAsAHeapRecord)
{
    RecordingWindow window;
    window.SetApplication(app);
    // DispatchEvent finds the window by its id, so it must be registered before the event is
    // delivered.
    app->RegisterObject(&window);
    EXPECT_FALSE(PostWindowEvent(&window, 8026, 38, 0));
    const std::vector<PostedEvent> events = javaApp->events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].id, IE_WINDOW_MESSAGE);
    EXPECT_EQ(events[0].windowId, window.GetWindowId());
    // The event thread delivers it and frees the record.
    GuiEventRecord record{};
    // This outer record is a plain copy on the stack. Its param1 carries the address of the heap
    // record, which is freed on delivery, so the event may be dispatched only once.
    record.id = events[0].id;
    record.target = events[0].windowId;
    record.param1 = events[0].data1;
    app->DispatchEvent(&record);
    ASSERT_EQ(window.messages.size(), 1u);
    EXPECT_EQ(window.messages[0].message, 8026u);
    EXPECT_EQ(window.messages[0].param1, 38u);
    // The window is a local, so it must leave the application's table before it is destroyed.
    app->UnregisterObject(&window);
}

} // namespace
