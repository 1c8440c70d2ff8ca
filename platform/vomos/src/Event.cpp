/*
 * Implements a Windows-style event with a mutex and a condition variable. With automatic reset, a
 * successful wait clears the flag, so one cause releases one waiter; with manual reset it stays
 * set until reset(). Causing the event also wakes a watcher, if one is set.
 */
#include "vomos/Event.h"

#include <chrono>

void Event::cause()
{
    std::shared_ptr<VosWakeup> watcher;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_caused = true;
        // The copied pointer keeps the watcher alive and lets its lock be taken after m_lock is
        // released, so the two locks are not nested here.
        watcher = m_watcher;
    }
    if (m_manualReset)
        m_changed.notify_all();
    else
        m_changed.notify_one();
    if (watcher) {
        std::lock_guard<std::mutex> guard(watcher->lock);
        watcher->changed.notify_all();
    }
}

void Event::setWatcher(std::shared_ptr<VosWakeup> watcher)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_watcher = std::move(watcher);
}

void Event::reset()
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_caused = false;
}

bool Event::isCaused() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_caused;
}

uint32_t Event::wait(uint32_t timeoutMs)
{
    std::unique_lock<std::mutex> guard(m_lock);
    // Testing the flag covers spurious wake-ups and lets a wait return at once when the event was
    // caused earlier.
    auto caused = [this] { return m_caused; };
    if (timeoutMs == VOS_INFINITE) {
        m_changed.wait(guard, caused);
    } else if (!m_changed.wait_for(guard, std::chrono::milliseconds(timeoutMs), caused)) {
        return VOS_WAIT_TIMEOUT;
    }
    if (!m_manualReset)
        m_caused = false;
    return VOS_WAIT_OBJECT_0;
}
