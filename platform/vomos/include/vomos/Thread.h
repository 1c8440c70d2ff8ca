#pragma once
// A thread that the OS library knows, with its message queue. Any thread may post to it; only the thread
// itself takes messages out.
#include "vomos/ThreadMessage.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

class Event;
struct VosWakeup;

using ThreadBody = uint32_t (*)(void* argument);

class Thread {
public:
    // A queue holds at most this many messages; a post beyond answers false.
    static constexpr std::size_t kMaxQueuedMessages = 10000;

    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    const char* name() const { return m_name.c_str(); }
    uint32_t id() const { return m_id.load(); }

    bool postMessage(void* window, uint32_t message, uint64_t wParam, int64_t lParam);
    // The first message within [filterMin, filterMax] (0, 0: any); remove takes it out of the queue.
    bool peekMessage(ThreadMessage& message, bool remove, uint32_t filterMin = 0, uint32_t filterMax = 0);
    // Waits for and removes the next message; false when it is the quit message (18).
    bool getMessage(ThreadMessage& message);
    // 0 as soon as a message is queued or the event (may be null) is caused, 258 after timeoutMs
    // (VOS_INFINITE waits for ever). The message stays queued; an auto-reset event is consumed.
    uint32_t waitMessage(Event* event, uint32_t timeoutMs);
    std::size_t queuedMessages() const;

    // For a thread made by createThread: 0 once its body has returned, 258 after timeoutMs.
    uint32_t waitForEnd(uint32_t timeoutMs);
    uint32_t exitCode() const { return m_exitCode.load(); }
    // Gives up the creator's hold of a thread made by createThread; the object goes once the thread has
    // ended as well. Not for the thread's own use.
    void release();

private:
    friend class ThreadManager;
    friend class ThreadRunner;
    Thread(const char* name, int holders);
    ~Thread();

    std::string m_name;
    std::atomic<uint32_t> m_id{0};
    std::atomic<int> m_holders;
    std::atomic<uint32_t> m_exitCode{0};
    std::shared_ptr<VosWakeup> m_queueLock; // guards m_queue and m_full; its condition is "queue changed"
    std::deque<ThreadMessage> m_queue;
    bool m_full = false;
    std::unique_ptr<Event> m_started;
    std::unique_ptr<Event> m_ended;
    bool m_attached = false; // registered by attachJVMThread rather than made here
    ThreadBody m_body = nullptr;
    void* m_argument = nullptr;
};
