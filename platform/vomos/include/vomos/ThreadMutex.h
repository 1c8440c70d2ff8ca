#pragma once
#include <mutex>

// A named recursive mutex: the thread that holds it may acquire it again and relinquishes it as often.
class ThreadMutex {
public:
    explicit ThreadMutex(const char* name) : m_name(name) {}
    ThreadMutex(const ThreadMutex&) = delete;
    ThreadMutex& operator=(const ThreadMutex&) = delete;

    void acquire() { m_mutex.lock(); }
    bool tryAcquire() { return m_mutex.try_lock(); }
    void relinquish() { m_mutex.unlock(); }
    const char* name() const { return m_name; }

private:
    const char* m_name;
    std::recursive_mutex m_mutex;
};

// Holds a ThreadMutex for the life of a scope.
class ThreadMutexLock {
public:
    explicit ThreadMutexLock(ThreadMutex& mutex) : m_mutex(mutex) { m_mutex.acquire(); }
    ~ThreadMutexLock() { m_mutex.relinquish(); }
    ThreadMutexLock(const ThreadMutexLock&) = delete;
    ThreadMutexLock& operator=(const ThreadMutexLock&) = delete;

private:
    ThreadMutex& m_mutex;
};
