/*
 * Gives each Thread a bounded message queue, events for its start and end, and a count of holders
 * that decides when it is deleted. postMessage appends and wakes the waiters, getMessage blocks
 * for the front message, peekMessage only looks, and waitMessage waits for a message or an event,
 * whichever comes first. The queue's mutex and condition variable sit in a shared object that
 * waitMessage lends to the event, so that both causes end the same wait.
 */
#include "vomos/Thread.h"

#include "vomos/Event.h"
#include "vomos/VomLog.h"
#include "win32/Time.h"

#include <chrono>

Thread::Thread(const char* name, int holders)
    : m_name(name ? name : ""), m_holders(holders), m_queueLock(std::make_shared<VosWakeup>()),
      m_started(std::make_unique<Event>(true, false)), m_ended(std::make_unique<Event>(true, false))
{
}

Thread::~Thread() = default;

void Thread::release()
{
    // fetch_sub returns the count before the subtraction, so 1 marks the last holder. The caller
    // must not touch the object afterwards.
    if (m_holders.fetch_sub(1) == 1)
        delete this;
}

bool Thread::postMessage(void* window, uint32_t message, uint64_t wParam, int64_t lParam)
{
    {
        std::lock_guard<std::mutex> guard(m_queueLock->lock);
        if (m_queue.size() >= kMaxQueuedMessages) {
            // Logged once per overflow, not once per refused message.
            if (!m_full)
                vomLog("Message queue of thread %s is full: message %u and later ones are dropped", m_name.c_str(),
                       message);
            m_full = true;
            return false;
        }
        m_full = false;
        m_queue.push_back(ThreadMessage{window, message, wParam, lParam, GetTickCount()});
    }
    m_queueLock->changed.notify_all();
    return true;
}

bool Thread::peekMessage(ThreadMessage& message, bool remove, uint32_t filterMin, uint32_t filterMax)
{
    std::lock_guard<std::mutex> guard(m_queueLock->lock);
    // Both bounds 0 means no filter; otherwise they are inclusive, and messages outside them keep
    // their place in the queue.
    const bool any = filterMin == 0 && filterMax == 0;
    for (auto it = m_queue.begin(); it != m_queue.end(); ++it) {
        if (!any && (it->message < filterMin || it->message > filterMax))
            continue;
        message = *it;
        if (remove)
            m_queue.erase(it);
        return true;
    }
    return false;
}

bool Thread::getMessage(ThreadMessage& message)
{
    std::unique_lock<std::mutex> guard(m_queueLock->lock);
    m_queueLock->changed.wait(guard, [this] { return !m_queue.empty(); });
    message = m_queue.front();
    m_queue.pop_front();
    // The quit message is removed and copied out like the others; only the result differs, which
    // ends a loop on getMessage.
    return message.message != VOS_MSG_QUIT;
}

uint32_t Thread::waitMessage(Event* event, uint32_t timeoutMs)
{
    // Registered before the first test, so an event caused between the test and the wait still
    // wakes this thread.
    if (event)
        event->setWatcher(m_queueLock);
    // Fixed once, so that wake-ups without a result do not lengthen the wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    uint32_t result = VOS_WAIT_TIMEOUT;
    {
        std::unique_lock<std::mutex> guard(m_queueLock->lock);
        for (;;) {
            // The event is tested under the queue's lock, which its cause() takes to notify: no wake-up is lost.
            if (!m_queue.empty() || (event && event->wait(0) == VOS_WAIT_OBJECT_0)) {
                result = VOS_WAIT_OBJECT_0;
                break;
            }
            if (timeoutMs == VOS_INFINITE) {
                m_queueLock->changed.wait(guard);
            } else if (m_queueLock->changed.wait_until(guard, deadline) == std::cv_status::timeout) {
                // A message or event may have come just as the time ran out, so both are tested
                // once more.
                if (!m_queue.empty() || (event && event->wait(0) == VOS_WAIT_OBJECT_0))
                    result = VOS_WAIT_OBJECT_0;
                break;
            }
        }
    }
    if (event)
        event->setWatcher(nullptr);
    return result;
}

std::size_t Thread::queuedMessages() const
{
    std::lock_guard<std::mutex> guard(m_queueLock->lock);
    return m_queue.size();
}

uint32_t Thread::waitForEnd(uint32_t timeoutMs)
{
    return m_ended->wait(timeoutMs);
}
