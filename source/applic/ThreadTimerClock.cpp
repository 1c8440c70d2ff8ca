/*
 * Serves the timers of many threads from one background thread. That thread sleeps until the
 * nearest due time and then posts TM_TIMER to the owner; the procedure is not called here, its
 * address only travels with the message. The three functions at the end share one clock, created
 * at first use, whose lock guards the timer list and whose event cuts the sleep short. An owner
 * must outlive its timers, because the clock keeps a plain pointer to it.
 */
#include "ThreadTimerClock.h"

#include <cstdint>

#include "applic/ThreadRequests.h"
#include "vomos/Event.h"
#include "vomos/Thread.h"
#include "vomos/ThreadManager.h"
#include "vomos/ThreadMutex.h"
#include "vomos/Vector.h"
#include "vomos/VomLog.h"
#include "win32/Time.h"

namespace {

struct TimerEntry {
    uint32_t handle;
    Thread* owner;
    uint32_t periodMs;
    // Absolute time in GetTickCount64 milliseconds.
    uint64_t due;
    ThreadTimerProc procedure;
};

class Clock {
public:
    ~Clock()
    {
        if (!m_pThread)
            return;
        {
            ThreadMutexLock lock(m_lock);
            m_stop = true;
        }
        m_wake.cause();
        // The thread object is released only if the thread ended within 5 seconds; otherwise it
        // may still be in use.
        if (m_pThread->waitForEnd(5000) == VOS_WAIT_OBJECT_0)
            m_pThread->release();
    }

    uint32_t start(Thread* owner, uint32_t periodMs, ThreadTimerProc procedure)
    {
        ThreadMutexLock lock(m_lock);
        if (!m_pThread) {
            m_pThread = ThreadManager::createThread("Window timers", &Clock::body, this);
            if (!m_pThread)
                return 0;
        }
        // 0 means failure to callers, so the counter skips it when it wraps: after 4294967295
        // comes 1.
        const uint32_t handle = ++m_lastHandle == 0 ? ++m_lastHandle : m_lastHandle;
        // A period of 0 would be due again at once and make the loop spin without sleeping.
        const uint32_t period = periodMs == 0 ? 1 : periodMs;
        m_timers.insertAt(TimerEntry{handle, owner, period, GetTickCount64() + period, procedure},
                          m_timers.count() + 1);
        // The thread may be asleep for up to a second; waking it lets a shorter new timer fire on
        // time.
        m_wake.cause();
        return handle;
    }

    void stop(uint32_t handle)
    {
        ThreadMutexLock lock(m_lock);
        // Going backwards, a removal does not shift the entries still to be checked.
        for (uint32_t i = m_timers.count(); i >= 1; --i) {
            if (m_timers.elementAddress(i - 1)->handle == handle)
                m_timers.removeAt(i);
        }
    }

    std::size_t count()
    {
        ThreadMutexLock lock(m_lock);
        return m_timers.count();
    }

private:
    static uint32_t body(void* argument)
    {
        static_cast<Clock*>(argument)->run();
        return 0;
    }

    void run()
    {
        for (;;) {
            // The longest sleep, shortened to the nearest due time: with 250 and 40 ms left it
            // waits 40.
            uint32_t waitMs = 1000;
            {
                ThreadMutexLock lock(m_lock);
                if (m_stop)
                    return;
                const uint64_t now = GetTickCount64();
                for (uint32_t i = 0; i < m_timers.count(); ++i) {
                    TimerEntry& timer = *m_timers.elementAddress(i);
                    if (timer.due <= now) {
                        timer.owner->postMessage(nullptr, TM_TIMER, timer.handle,
                                                 static_cast<int64_t>(reinterpret_cast<intptr_t>(timer.procedure)));
                        // A clock that fell behind does not make up for lost ticks.
                        timer.due = now + timer.periodMs;
                    }
                    // Cannot wrap below zero, since a due timer has just been moved past now. Due
                    // at 1000 with period 100 and seen at 1350, it posts one tick and is next due
                    // at 1450.
                    const uint64_t left = timer.due - now;
                    if (left < waitMs)
                        waitMs = static_cast<uint32_t>(left);
                }
            }
            // Waits outside the lock, so that timers can be started and stopped meanwhile.
            m_wake.wait(waitMs);
        }
    }

    ThreadMutex m_lock{"ThreadTimers"};
    Event m_wake;
    Thread* m_pThread = nullptr;
    bool m_stop = false;
    uint32_t m_lastHandle = 0;
    Vector<TimerEntry, 8> m_timers;
};

Clock& timerClock()
{
    static Clock instance;
    return instance;
}

} // namespace

uint32_t StartThreadTimer(Thread* owner, uint32_t periodMs, ThreadTimerProc procedure)
{
    if (!owner || !procedure)
        return 0;
    return timerClock().start(owner, periodMs, procedure);
}

void StopThreadTimer(uint32_t handle)
{
    if (handle != 0)
        timerClock().stop(handle);
}

std::size_t CountThreadTimers()
{
    return timerClock().count();
}
