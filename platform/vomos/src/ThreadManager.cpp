/*
 * Creates threads, keeps each thread's own Thread in a thread-local pointer, and holds the hooks
 * and default priority for the whole process. createThread starts a detached pthread in
 * ThreadRunner::run, which records the id, wakes the creator, sets name and priority, and runs the
 * body between the two hooks. attachJVMThread gives a thread started elsewhere the same kind of
 * Thread, until detachJVMThread takes it away.
 */
#include "vomos/ThreadManager.h"

#include "vomos/Event.h"
#include "vomos/IniFile.h"
#include "vomos/VomLog.h"
#include "win32/Error.h"
#include "win32/Thread.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <pthread.h>
#include <sys/resource.h>

namespace {

thread_local Thread* t_current = nullptr;
std::atomic<int> g_defaultNice{0};
std::atomic<bool> g_priorityRefusalLogged{false};
std::atomic<ThreadManager::StartHook> g_startHook{nullptr};
std::atomic<ThreadManager::EndHook> g_endHook{nullptr};

// The system keeps 15 bytes of a thread's name.
void nameCallingThread(const char* name)
{
    // pthread_setname_np refuses longer names, so they are cut: "Service dispatcher" becomes
    // "Service dispatc". The last byte stays zero.
    char shortName[16] = {};
    std::strncpy(shortName, name ? name : "", sizeof shortName - 1);
    pthread_setname_np(pthread_self(), shortName);
}

void applyDefaultPriority()
{
    const int nice = g_defaultNice.load();
    if (nice == 0)
        return;
    // Linux keeps the nice value per thread, so giving the thread's id changes this thread alone.
    // The exchange lets just one refusal reach the log.
    if (setpriority(PRIO_PROCESS, static_cast<id_t>(GetCurrentThreadId()), nice) != 0 &&
        !g_priorityRefusalLogged.exchange(true))
        vomLog("Thread priority (nice %d) refused: %s; threads run at normal priority", nice, std::strerror(errno));
}

} // namespace

// The body of every thread made by createThread; the Thread is reached through its friend.
class ThreadRunner {
public:
    static void* run(void* start);
};

void ThreadManager::setThreadHooks(StartHook start, EndHook end)
{
    g_endHook.store(end);
    g_startHook.store(start);
}

Thread* ThreadManager::currentThread()
{
    return t_current;
}

void* ThreadRunner::run(void* start)
{
    Thread* thread = static_cast<Thread*>(start);
    thread->m_id = GetCurrentThreadId();
    t_current = thread;
    // The id and the thread-local pointer are set first, because the creator returns as soon as
    // this event is caused.
    thread->m_started->cause();
    nameCallingThread(thread->name());
    applyDefaultPriority();
    // Taken before the body runs, so hooks changed meanwhile do not alter how this thread ends.
    const ThreadManager::EndHook end = g_endHook.load();
    if (const ThreadManager::StartHook start = g_startHook.load())
        start(thread->name());
    thread->m_exitCode = thread->m_body(thread->m_argument);
    if (end)
        end();
    t_current = nullptr;
    thread->m_ended->cause();
    // Comes last, since it may delete the Thread; the event above is caused while this thread's
    // hold still keeps it alive.
    thread->release();
    return nullptr;
}

// The caller owns one hold on the result and gives it up with release, whether or not the thread
// has ended. A missing body or a failed start gives null.
Thread* ThreadManager::createThread(const char* name, ThreadBody body, void* argument)
{
    if (!body)
        return nullptr;
    // One hold for the creator, one for the running thread.
    Thread* thread = new Thread(name, 2);
    thread->m_body = body;
    thread->m_argument = argument;
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    // Nobody joins the thread; its end is awaited through waitForEnd.
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    pthread_t handle;
    const int error = pthread_create(&handle, &attributes, &ThreadRunner::run, thread);
    pthread_attr_destroy(&attributes);
    if (error != 0) {
        SetLastError(static_cast<DWORD>(error));
        vomLog("Thread %s could not be started: %s", thread->name(), std::strerror(error));
        // No thread runs, so both holds are still here and the object is deleted directly.
        delete thread;
        return nullptr;
    }
    // The id is known once the creator has the answer.
    thread->m_started->wait(VOS_INFINITE);
    return thread;
}

Thread* ThreadManager::attachJVMThread(const char* name)
{
    // A second attach adds no hold and ignores the new name, so one detach undoes them together.
    if (t_current)
        return t_current;
    Thread* thread = new Thread(name, 1);
    thread->m_attached = true;
    thread->m_id = GetCurrentThreadId();
    nameCallingThread(thread->name());
    t_current = thread;
    return thread;
}

void ThreadManager::detachJVMThread()
{
    Thread* thread = t_current;
    if (!thread)
        return;
    // A thread made here keeps its Thread until its body returns.
    if (!thread->m_attached) {
        vomLog("Thread %s was not attached and is not detached", thread->name());
        return;
    }
    t_current = nullptr;
    thread->m_ended->cause();
    thread->release();
}

bool ThreadManager::setDefaultThreadPriority(const char* priority)
{
    static const struct {
        const char* name;
        int nice;
    } levels[] = {{"Idle", 19},          {"Lowest", 10}, {"BelowNormal", 5},   {"Normal", 0},
                  {"AboveNormal", -5},   {"Highest", -10}, {"TimeCritical", -20}};
    for (const auto& level : levels) {
        if (priority && vosSameName(priority, level.name)) {
            // Threads read the value once as they start, so those already running keep their
            // priority.
            g_defaultNice = level.nice;
            return true;
        }
    }
    vomLog("Thread priority \"%s\" is not known; the priority stays as it was", priority ? priority : "");
    return false;
}

int ThreadManager::defaultThreadNice()
{
    return g_defaultNice.load();
}
