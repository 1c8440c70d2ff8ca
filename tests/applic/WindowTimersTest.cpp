// Window timers on the posting thread: ticks, one-shot and repeating timers, kills and generations.
#include <thread>

#include "AppTestSupport.h"
#include "InternalEvents.h"
#include "ThreadMessagePump.h"
#include "ThreadRequests.h"
#include "WindowTimers.h"
#include "vomos/Assert.h"
#include "vomos/Event.h"
#include "vomos/Thread.h"
#include "vomos/ThreadManager.h"
#include "win32/Thread.h"
#include "win32/Time.h"

namespace {

// The test's thread is the application's posting thread.
class WindowTimers : public ::testing::Test {
protected:
    // Makes the test's own thread the posting thread. Timer calls made in a test body therefore
    // act at once, while those made from a std::thread have to travel as thread messages.
    void SetUp() override
    {
        thread = ThreadManager::attachJVMThread("applic timers test");
        app = new CApplication("Orders", "Sales", 0);
        javaApp = new RecordingJavaApp;
        app->SetJavaApplication(javaApp);
        app->SetPostingThread(thread, GetCurrentThreadId());
        CApplication::SetThreadApplication(app);
        window.SetApplication(app);
        app->RegisterObject(&window);
    }
    void TearDown() override
    {
        app->UnregisterObject(&window);
        CApplication::SetThreadApplication(nullptr);
        delete app;
        ThreadMessage drop;
        // Empties the queue, so that a timer message left by this test cannot reach a later one on
        // the same thread.
        while (thread->peekMessage(drop, true)) {
        }
    }
    // Pumps the posting thread until count internal events have been posted, or the time-out.
    bool pumpUntilEvents(std::size_t count, uint32_t timeoutMs)
    {
        // One deadline covers the whole wait: with 5000 ms allowed and 1200 used, the next wait
        // gets at most 3800.
        const uint64_t end = GetTickCount64() + timeoutMs;
        while (javaApp->events().size() < count) {
            const uint64_t now = GetTickCount64();
            // Leaving here also keeps end - now from wrapping round, as both are unsigned.
            if (now >= end)
                return false;
            if (thread->waitMessage(nullptr, static_cast<uint32_t>(end - now)) == VOS_WAIT_OBJECT_0)
                DispatchThreadMessages(app, thread);
        }
        return true;
    }
    // Plays the event thread's part: a recorded event goes back to the application as a GUI event.
    // Its data2, the timer's generation, travels in param2, and DispatchEvent drops the tick if
    // that is stale.
    void deliver(const PostedEvent& event)
    {
        GuiEventRecord record{};
        record.id = event.id;
        record.target = event.windowId;
        record.param1 = event.data1;
        record.param2 = event.data2;
        app->DispatchEvent(&record);
    }

    Thread* thread = nullptr;
    CApplication* app = nullptr;
    RecordingJavaApp* javaApp = nullptr;
    RecordingWindow window;
};

TEST_F(WindowTimers, OneShotTimerTicksOnceAndReachesTheWindow)
{
    SetWindowTimer(&window, TIMER_BUBBLE_HELP, 20, app->GetTimerGeneration(TIMER_BUBBLE_HELP));
    EXPECT_EQ(CountWindowTimers(app), 1u);
    ASSERT_TRUE(pumpUntilEvents(1, 5000));
    // A one-shot timer leaves the table with its tick, not when the tick is delivered.
    EXPECT_EQ(CountWindowTimers(app), 0u);
    const PostedEvent tick = javaApp->events()[0];
    EXPECT_EQ(tick.id, IE_TIMER);
    EXPECT_EQ(tick.windowId, window.GetWindowId());
    EXPECT_EQ(tick.data1, TIMER_BUBBLE_HELP);
    deliver(tick);
    ASSERT_EQ(window.timers.size(), 1u);
    EXPECT_EQ(window.timers[0], TIMER_BUBBLE_HELP);
    // No second tick follows.
    EXPECT_FALSE(pumpUntilEvents(2, 100));
}

TEST_F(WindowTimers, MouseWheelTimerRepeatsUntilKilled)
{
    SetWindowTimer(&window, TIMER_MOUSE_WHEEL, 20, app->GetTimerGeneration(TIMER_MOUSE_WHEEL));
    ASSERT_TRUE(pumpUntilEvents(3, 5000));
    // Three ticks have passed and the timer is still listed, unlike a one-shot one.
    EXPECT_EQ(CountWindowTimers(app), 1u);
    KillWindowTimer(&window, TIMER_MOUSE_WHEEL);
    EXPECT_EQ(CountWindowTimers(app), 0u);
    // A tick posted before the kill is dropped by its generation.
    const PostedEvent stale = javaApp->events()[0];
    deliver(stale);
    EXPECT_TRUE(window.timers.empty());
}

// Setting an id that already runs does not replace the first timer; both tick and both go.
TEST_F(WindowTimers, SameIdTwiceStartsTwoTimersThatTickOnceEach)
{
    const uint16_t generation = app->GetTimerGeneration(1003);
    SetWindowTimer(&window, 1003, 20, generation);
    SetWindowTimer(&window, 1003, 20, generation);
    EXPECT_EQ(CountWindowTimers(app), 2u);
    ASSERT_TRUE(pumpUntilEvents(2, 5000));
    EXPECT_EQ(CountWindowTimers(app), 0u);
    EXPECT_FALSE(pumpUntilEvents(3, 100));
}

TEST_F(WindowTimers, TimerKilledFromTheEventThreadBeforeItsTickDoesNothing)
{
    SetWindowTimer(&window, TIMER_BUBBLE_HELP, 20, app->GetTimerGeneration(TIMER_BUBBLE_HELP));
    // The join guarantees that the kill's message is queued before the test peeks for it.
    std::thread eventThread([&] { KillWindowTimer(&window, TIMER_BUBBLE_HELP); });
    eventThread.join();
    // The kill is carried to the posting thread, which stops and removes the timer.
    ThreadMessage message;
    // Peeking with false leaves the message in the queue for DispatchThreadMessages to act on.
    ASSERT_TRUE(thread->peekMessage(message, false));
    EXPECT_EQ(message.message, TM_KILL_TIMER);
    DispatchThreadMessages(app, thread);
    EXPECT_EQ(CountWindowTimers(app), 0u);
    EXPECT_FALSE(pumpUntilEvents(1, 100));
}

TEST_F(WindowTimers, TickAlreadyPostedIsDroppedAfterAKill)
{
    SetWindowTimer(&window, TIMER_BUBBLE_HELP, 10, app->GetTimerGeneration(TIMER_BUBBLE_HELP));
    ASSERT_TRUE(pumpUntilEvents(1, 5000));
    std::thread eventThread([&] { KillWindowTimer(&window, TIMER_BUBBLE_HELP); });
    eventThread.join();
    // The kill's message has not been dispatched here, so the tick is dropped only because the
    // kill advanced the generation at once, on the calling thread.
    deliver(javaApp->events()[0]);
    EXPECT_TRUE(window.timers.empty());
}

TEST_F(WindowTimers, TimerSetFromAnotherThreadTravelsToThePostingThread)
{
    // Moves the generation from 0 to 1, so the current value differs from both the initial one and
    // the caller's 999.
    app->AdvanceTimerGeneration(1012);
    std::thread eventThread([&] { SetWindowTimer(&window, 1012, 20, 999); });
    eventThread.join();
    // Nothing runs yet: the timer starts only when the posting thread dispatches the message.
    EXPECT_EQ(CountWindowTimers(app), 0u);
    ThreadMessage message;
    ASSERT_TRUE(thread->peekMessage(message, false));
    EXPECT_EQ(message.message, TM_SET_TIMER);
    EXPECT_EQ(message.lParam, 1); // the current generation, not the caller's
    ASSERT_TRUE(pumpUntilEvents(1, 5000));
    EXPECT_EQ(javaApp->events()[0].data2, 1);
    deliver(javaApp->events()[0]);
    ASSERT_EQ(window.timers.size(), 1u);
}

TEST_F(WindowTimers, TickForAWindowThatHasGoneStopsItsTimer)
{
    RecordingWindow leaving;
    leaving.SetApplication(app);
    app->RegisterObject(&leaving);
    // A repeating timer is needed, since a one-shot one would leave the table after its tick
    // anyway.
    SetWindowTimer(&leaving, TIMER_MOUSE_WHEEL, 10, app->GetTimerGeneration(TIMER_MOUSE_WHEEL));
    app->UnregisterObject(&leaving);
    const uint64_t end = GetTickCount64() + 5000;
    // Pumps on the timer count, not on events, because no event is expected; the deadline ends the
    // loop if the timer never stops.
    while (CountWindowTimers(app) > 0 && GetTickCount64() < end) {
        if (thread->waitMessage(nullptr, 100) == VOS_WAIT_OBJECT_0)
            DispatchThreadMessages(app, thread);
    }
    EXPECT_EQ(CountWindowTimers(app), 0u);
    // The tick was swallowed on the posting thread and never reached the Java side.
    EXPECT_TRUE(javaApp->events().empty());
}

TEST_F(WindowTimers, ApplicationTimerWithoutWindow)
{
    SetWindowTimer(nullptr, TIMER_INACTIVITY, 10, app->GetTimerGeneration(TIMER_INACTIVITY));
    ASSERT_TRUE(pumpUntilEvents(1, 5000));
    // With no window the event carries window id 0.
    EXPECT_EQ(javaApp->events()[0].windowId, 0u);
    EXPECT_EQ(javaApp->events()[0].data1, TIMER_INACTIVITY);
}

TEST_F(WindowTimers, IdOutsideTheRangeIsReportedAndStartsNothing)
{
    const unsigned before = vosAssertionCount();
    SetWindowTimer(&window, 1026, 10, 0);
    SetWindowTimer(&window, 1000, 10, 0);
    KillWindowTimer(&window, 1026);
    // Each of the three calls reports exactly once, kills as well as sets.
    EXPECT_EQ(vosAssertionCount(), before + 3);
    EXPECT_EQ(CountWindowTimers(app), 0u);
}

TEST_F(WindowTimers, TheApplicationsEndStopsItsTimers)
{
    // A minute is far longer than the test runs, so neither timer can leave the table by ticking.
    SetWindowTimer(&window, 1003, 60000, 0);
    SetWindowTimer(nullptr, TIMER_KEEP_ALIVE, 60000, 0);
    EXPECT_EQ(CountWindowTimers(app), 2u);
    KillApplicationTimers(app);
    EXPECT_EQ(CountWindowTimers(app), 0u);
}

TEST_F(WindowTimers, KillingATimerThatDoesNotRunOnlyAdvancesItsGeneration)
{
    const uint16_t before = app->GetTimerGeneration(1004);
    std::thread other([&] { KillWindowTimer(&window, 1004); });
    other.join();
    EXPECT_EQ(app->GetTimerGeneration(1004), before + 1);
    ThreadMessage message;
    // No timer runs, so the kill from the other thread queues no message.
    EXPECT_FALSE(thread->peekMessage(message, false));
    KillWindowTimer(&window, 1004); // on the posting thread: harmless
    // A kill on the posting thread that finds no timer leaves the generation alone: before + 1,
    // not before + 2.
    EXPECT_EQ(app->GetTimerGeneration(1004), before + 1);
}

} // namespace
