#pragma once
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

// A wake-up that a waiting thread shares with the events it watches besides its own condition (a thread's
// message queue): a caused event notifies it under its lock, so that the waiter cannot miss the change.
struct VosWakeup {
    std::mutex lock;
    std::condition_variable changed;
};

constexpr uint32_t VOS_WAIT_OBJECT_0 = 0;
constexpr uint32_t VOS_WAIT_TIMEOUT = 258;
constexpr uint32_t VOS_INFINITE = 0xFFFFFFFF;

// A waitable event. An auto-reset event releases one waiter and resets itself; a manual-reset event stays
// caused until reset.
class Event {
public:
    explicit Event(bool manualReset = false, bool caused = false) : m_manualReset(manualReset), m_caused(caused) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    void cause();
    void reset();
    // 0 when the event was caused, 258 after timeoutMs (VOS_INFINITE waits for ever).
    uint32_t wait(uint32_t timeoutMs);
    bool isCaused() const;
    // While set, cause() also notifies this wake-up; null stops that. One watcher at a time.
    void setWatcher(std::shared_ptr<VosWakeup> watcher);

private:
    const bool m_manualReset;
    bool m_caused;
    mutable std::mutex m_lock;
    std::condition_variable m_changed;
    std::shared_ptr<VosWakeup> m_watcher;
};
