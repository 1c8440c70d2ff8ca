// Window timers on the posting thread: ticks, one-shot and repeating timers, kills and generations.
#include <thread>

#include "support/AppTestSupport.h"
#include "applic/InternalEvents.h"
#include "applic/ThreadMessagePump.h"
#include "applic/ThreadRequests.h"
#include "applic/WindowTimers.h"
#include "vomos/Assert.h"
#include "vomos/Event.h"
#include "vomos/Thread.h"
#include "win32/Thread.h"
#include "win32/Time.h"

namespace {

// The test's thread is the application's posting thread.
class WindowTimers : public AppOnTestThread {
protected:
    void SetUp() override
    {
        AppOnTestThread::SetUp();
        CApplication::SetThreadApplication(app);
        window.SetApplication(app);
        app->RegisterObject(&window);
    }
    void TearDown() override
    {
        app->UnregisterObject(&window);
        CApplication::SetThreadApplication(nullptr);
        AppOnTestThread::TearDown();
    }
    // Pumps the posting thread until count internal events have been posted, or the time-out.
    bool pumpUntilEvents(std::size_t count, uint32_t timeoutMs)
    {
        const uint64_t end = GetTickCount64() + timeoutMs;
        while (javaApp->events().size() < count) {
            const uint64_t now = GetTickCount64();
            if (now >= end)
                return false;
            if (thread->waitMessage(nullptr, static_cast<uint32_t>(end - now)) == VOS_WAIT_OBJECT_0)
                DispatchThreadMessages(app, thread);
        }
        return true;
    }
    void deliver(const PostedEvent& event)
    {
        GuiEventRecord record{};
        record.id = event.id;
        record.target = event.windowId;
        record.param1 = event.data1;
        record.param2 = event.data2;
        app->DispatchEvent(&record);
    }

    RecordingWindow window;
};

TEST_F(WindowTimers, OneShotTimerTicksOnceAndReachesTheWindow)
{
    SetWindowTimer(&window, TIMER_BUBBLE_HELP, 20);
    EXPECT_EQ(CountWindowTimers(app), 1u);
    ASSERT_TRUE(pumpUntilEvents(1, 5000));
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
    SetWindowTimer(&window, TIMER_MOUSE_WHEEL, 20);
    ASSERT_TRUE(pumpUntilEvents(3, 5000));
    EXPECT_EQ(CountWindowTimers(app), 1u);
    KillWindowTimer(&window, TIMER_MOUSE_WHEEL);
    EXPECT_EQ(CountWindowTimers(app), 0u);
    // A tick posted before the kill is dropped by its generation.
    const PostedEvent stale = javaApp->events()[0];
    deliver(stale);
    EXPECT_TRUE(window.timers.empty());
}

TEST_F(WindowTimers, SameIdTwiceStartsTwoTimersThatTickOnceEach)
{
    SetWindowTimer(&window, 1003, 20);
    SetWindowTimer(&window, 1003, 20);
    EXPECT_EQ(CountWindowTimers(app), 2u);
    ASSERT_TRUE(pumpUntilEvents(2, 5000));
    EXPECT_EQ(CountWindowTimers(app), 0u);
    EXPECT_FALSE(pumpUntilEvents(3, 100));
}

TEST_F(WindowTimers, TimerKilledFromTheEventThreadBeforeItsTickDoesNothing)
{
    // Long enough for the kill to come first on a slow or loaded machine.
    SetWindowTimer(&window, TIMER_BUBBLE_HELP, 300);
    std::thread eventThread([&] { KillWindowTimer(&window, TIMER_BUBBLE_HELP); });
    eventThread.join();
    // The kill is carried to the posting thread, which stops and removes the timer.
    ThreadMessage message;
    ASSERT_TRUE(thread->peekMessage(message, false));
    EXPECT_EQ(message.message, TM_KILL_TIMER);
    DispatchThreadMessages(app, thread);
    EXPECT_EQ(CountWindowTimers(app), 0u);
    EXPECT_FALSE(pumpUntilEvents(1, 500));
}

TEST_F(WindowTimers, TickAlreadyPostedIsDroppedAfterAKill)
{
    SetWindowTimer(&window, TIMER_BUBBLE_HELP, 10);
    ASSERT_TRUE(pumpUntilEvents(1, 5000));
    std::thread eventThread([&] { KillWindowTimer(&window, TIMER_BUBBLE_HELP); });
    eventThread.join();
    deliver(javaApp->events()[0]);
    EXPECT_TRUE(window.timers.empty());
}

TEST_F(WindowTimers, TimerSetFromAnotherThreadTravelsToThePostingThread)
{
    app->AdvanceTimerGeneration(1012);
    std::thread eventThread([&] { SetWindowTimer(&window, 1012, 20); });
    eventThread.join();
    EXPECT_EQ(CountWindowTimers(app), 0u);
    ThreadMessage message;
    ASSERT_TRUE(thread->peekMessage(message, false));
    EXPECT_EQ(message.message, TM_SET_TIMER);
    EXPECT_EQ(message.lParam, 1); // the generation current when it was asked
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
    SetWindowTimer(&leaving, TIMER_MOUSE_WHEEL, 10);
    app->UnregisterObject(&leaving);
    const uint64_t end = GetTickCount64() + 5000;
    while (CountWindowTimers(app) > 0 && GetTickCount64() < end) {
        if (thread->waitMessage(nullptr, 100) == VOS_WAIT_OBJECT_0)
            DispatchThreadMessages(app, thread);
    }
    EXPECT_EQ(CountWindowTimers(app), 0u);
    EXPECT_TRUE(javaApp->events().empty());
}

TEST_F(WindowTimers, ApplicationTimerWithoutWindow)
{
    SetWindowTimer(nullptr, TIMER_INACTIVITY, 10);
    ASSERT_TRUE(pumpUntilEvents(1, 5000));
    EXPECT_EQ(javaApp->events()[0].windowId, 0u);
    EXPECT_EQ(javaApp->events()[0].data1, TIMER_INACTIVITY);
}

TEST_F(WindowTimers, IdOutsideTheRangeIsReportedAndStartsNothing)
{
    const unsigned before = vosAssertionCount();
    SetWindowTimer(&window, 1026, 10);
    SetWindowTimer(&window, 1000, 10);
    KillWindowTimer(&window, 1026);
    EXPECT_EQ(vosAssertionCount(), before + 3);
    EXPECT_EQ(CountWindowTimers(app), 0u);
}

TEST_F(WindowTimers, TheApplicationsEndStopsItsTimers)
{
    SetWindowTimer(&window, 1003, 60000);
    SetWindowTimer(nullptr, TIMER_KEEP_ALIVE, 60000);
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
    EXPECT_FALSE(thread->peekMessage(message, false));
    KillWindowTimer(&window, 1004); // on the posting thread: harmless, and it advances as well
    EXPECT_EQ(app->GetTimerGeneration(1004), before + 2);
    EXPECT_FALSE(thread->peekMessage(message, false));
}

// A one-shot timer's slot goes at expiry while its tick still waits on the event queue: a kill made
// after that, from either thread, still turns the tick away. The application's end kills 1010 and
// 1011 on the posting thread in just this way.
TEST_F(WindowTimers, KillAfterTheTickWasPostedDropsItFromEitherThread)
{
    for (const bool onPostingThread : {true, false}) {
        const std::size_t before = javaApp->events().size();
        SetWindowTimer(nullptr, TIMER_KEEP_ALIVE, 10);
        SetWindowTimer(&window, TIMER_BUBBLE_HELP, 10);
        ASSERT_TRUE(pumpUntilEvents(before + 2, 5000));
        EXPECT_EQ(CountWindowTimers(app), 0u);
        if (onPostingThread) {
            KillWindowTimer(nullptr, TIMER_KEEP_ALIVE);
            KillWindowTimer(&window, TIMER_BUBBLE_HELP);
        } else {
            std::thread other([&] {
                KillWindowTimerByNumber(app, 0, TIMER_KEEP_ALIVE);
                KillWindowTimer(&window, TIMER_BUBBLE_HELP);
            });
            other.join();
        }
        const std::vector<PostedEvent> ticks = javaApp->events();
        for (std::size_t i = before; i < ticks.size(); ++i) {
            const auto id = static_cast<uint32_t>(ticks[i].data1);
            EXPECT_NE(static_cast<uint16_t>(ticks[i].data2), app->GetTimerGeneration(id)) << id;
            deliver(ticks[i]);
        }
        EXPECT_TRUE(window.timers.empty()) << (onPostingThread ? "posting thread" : "other thread");
    }
}

// A set asked from another thread and killed before the posting thread took it starts nothing: a
// repeating timer would otherwise tick in vain until the application ends.
TEST_F(WindowTimers, SetRequestOvertakenByAKillStartsNoTimer)
{
    std::thread other([&] {
        SetWindowTimer(&window, TIMER_MOUSE_WHEEL, 10);
        KillWindowTimer(&window, TIMER_MOUSE_WHEEL);
    });
    other.join();
    DispatchThreadMessages(app, thread);
    EXPECT_EQ(CountWindowTimers(app), 0u);
    EXPECT_FALSE(pumpUntilEvents(1, 100));
}

} // namespace
