/*
 * Checks Thread objects and their message queues: threads made by ThreadManager, existing threads
 * attached to it, and the ways a thread takes or waits for messages. A created thread can be
 * posted to as soon as createThread returns, and its result is read after waitForEnd. The queue
 * tests attach the test's own thread in SetUp and detach it in TearDown, so one thread can post to
 * itself and then look. Waits are bounded, so that a missed wake-up fails a test instead of
 * hanging it.
 */
#include "vomos/Event.h"
#include "vomos/ThreadManager.h"
#include "win32/Time.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <pthread.h>
#include <thread>

namespace {

constexpr uint32_t kLongWait = 5000; // a bound for waits that should end at once

TEST(ThreadManager, UnknownThreadHasNone)
{
    // A new thread is used because the test's own thread may have been attached by something else.
    std::thread([] { EXPECT_EQ(ThreadManager::currentThread(), nullptr); }).join();
}

// Filled in by the thread's body and read by the test only after the thread has ended, so it needs
// no lock.
struct Probe {
    Thread* seenAsCurrent = nullptr;
    // Linux keeps 15 bytes of a thread name and a nul, so 32 is ample; pthread_getname_np fails
    // with fewer than 16.
    char systemName[32] = {};
    ThreadMessage received;
    bool gotMessage = false;
};

uint32_t probeBody(void* argument)
{
    auto* probe = static_cast<Probe*>(argument);
    // A thread made here cannot be detached from under its body.
    ThreadManager::detachJVMThread();
    probe->seenAsCurrent = ThreadManager::currentThread();
    pthread_getname_np(pthread_self(), probe->systemName, sizeof probe->systemName);
    // Waits for one message, then ends with its parameter as the exit code.
    Thread* self = ThreadManager::currentThread();
    // waitMessage only reports that something is there; the message is taken out by getMessage.
    // After a time-out gotMessage stays false.
    if (self->waitMessage(nullptr, kLongWait) == 0)
        probe->gotMessage = self->getMessage(probe->received);
    return static_cast<uint32_t>(probe->received.lParam);
}

TEST(ThreadManager, CreateThreadRunsBodyWithNameAndQueue)
{
    Probe probe;
    Thread* thread = ThreadManager::createThread("A rather long thread name", &probeBody, &probe);
    ASSERT_NE(thread, nullptr);
    EXPECT_NE(thread->id(), 0u);
    EXPECT_STREQ(thread->name(), "A rather long thread name");
    int local = 0;
    // The body may not be waiting yet. The queue keeps the message, so the order of the two does
    // not matter.
    EXPECT_TRUE(thread->postMessage(&local, 8028, 12, 77));
    // The thread writes to probe on this stack frame, so its fields are read only after the thread
    // has ended.
    ASSERT_EQ(thread->waitForEnd(kLongWait), 0u);
    EXPECT_EQ(thread->exitCode(), 77u);
    EXPECT_EQ(probe.seenAsCurrent, thread);
    EXPECT_STREQ(probe.systemName, "A rather long t"); // 15 bytes
    EXPECT_TRUE(probe.gotMessage);
    EXPECT_EQ(probe.received.window, &local);
    EXPECT_EQ(probe.received.message, 8028u);
    EXPECT_EQ(probe.received.wParam, 12u);
    EXPECT_NE(thread->id(), 0u);
    // Id and exit code are still read after the thread has ended, so the object is released only
    // here.
    thread->release();
    EXPECT_EQ(ThreadManager::createThread("none", nullptr, nullptr), nullptr);
}

TEST(ThreadManager, AttachAndDetach)
{
    std::thread([] {
        Thread* attached = ThreadManager::attachJVMThread("Orders - app and Java event Thread");
        ASSERT_NE(attached, nullptr);
        EXPECT_EQ(ThreadManager::currentThread(), attached);
        // Attaching again answers the same object and keeps the first name. Attaches are not
        // counted: the single detach below undoes both.
        EXPECT_EQ(ThreadManager::attachJVMThread("again"), attached);
        EXPECT_STREQ(attached->name(), "Orders - app and Java event Thread");
        char systemName[32] = {};
        pthread_getname_np(pthread_self(), systemName, sizeof systemName);
        EXPECT_STREQ(systemName, "Orders - app an");
        // Left in the queue on purpose, so the detach happens with a message still waiting.
        EXPECT_TRUE(attached->postMessage(nullptr, 1024, 0, 0));
        ThreadManager::detachJVMThread();
        EXPECT_EQ(ThreadManager::currentThread(), nullptr);
        ThreadManager::detachJVMThread(); // a second time does nothing
    }).join();
}

// Messages on the calling thread, attached for the test.
class ThreadMessages : public ::testing::Test {
protected:
    void SetUp() override { m_self = ThreadManager::attachJVMThread("test"); }
    void TearDown() override { ThreadManager::detachJVMThread(); }
    // Valid only between SetUp and TearDown.
    Thread* m_self = nullptr;
};

TEST_F(ThreadMessages, PeekWithAndWithoutRemoveAndFilter)
{
    ThreadMessage message;
    EXPECT_FALSE(m_self->peekMessage(message, true));
    m_self->postMessage(nullptr, 8028, 1, 2);
    m_self->postMessage(nullptr, 1024, 3, 4);
    m_self->postMessage(nullptr, 8034, 5, 6);
    // The steps run in order on one queue, and each depends on what the one before left. Filter 0,
    // 0 takes any message. Removing 8034 by filter leaves 8028 and 1024, which then come out in
    // the order they were posted.
    const struct {
        bool remove;
        uint32_t filterMin, filterMax;
        bool found;
        uint32_t message;
        std::size_t leftAfter;
    } steps[] = {
        {false, 0, 0, true, 8028, 3},       // a look leaves it
        {true, 8030, 8040, true, 8034, 2},  // a filter skips earlier ones
        {true, 2000, 3000, false, 0, 2},    // nothing in range
        {true, 0, 0, true, 8028, 1},        // order of posting
        {true, 0, 0, true, 1024, 0},
        {true, 0, 0, false, 0, 0},
    };
    for (const auto& step : steps) {
        const bool found = m_self->peekMessage(message, step.remove, step.filterMin, step.filterMax);
        EXPECT_EQ(found, step.found);
        if (found) {
            EXPECT_EQ(message.message, step.message);
        }
        EXPECT_EQ(m_self->queuedMessages(), step.leftAfter);
    }
}

TEST_F(ThreadMessages, GetMessageAndQuit)
{
    m_self->postMessage(nullptr, 8117, 0, 0);
    m_self->postMessage(nullptr, VOS_MSG_QUIT, 0, 0);
    ThreadMessage message;
    EXPECT_TRUE(m_self->getMessage(message));
    EXPECT_EQ(message.message, 8117u);
    // Taken after the post and before the message is fetched, so the check below shows that time
    // is the moment of posting.
    const uint32_t before = GetTickCount();
    // false means the quit message was taken, not that there was none; the record is filled in all
    // the same.
    EXPECT_FALSE(m_self->getMessage(message));
    EXPECT_EQ(message.message, VOS_MSG_QUIT);
    EXPECT_LE(message.time, before);
}

TEST_F(ThreadMessages, WaitMessageAnswers)
{
    struct Case {
        const char* what;
        bool queued;
        bool eventCaused;
        bool useEvent;
        uint32_t timeout;
        uint32_t answer;
    };
    // 0 answers for a message or a caused event, 258 for a time-out. A time-out of zero still
    // looks at the queue first, so a waiting message gives 0.
    const Case cases[] = {
        {"message already queued", true, false, true, 1000, 0},
        {"event already caused", false, true, true, 1000, 0},
        {"nothing, short time-out", false, false, true, 20, 258},
        {"nothing, no event", false, false, false, 20, 258},
        {"zero time-out, nothing", false, false, false, 0, 258},
        {"zero time-out, a message", true, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        // A new event for each case, so that a caused one cannot answer the next case.
        Event event;
        if (c.queued)
            m_self->postMessage(nullptr, 8028, 0, 0);
        if (c.eventCaused)
            event.cause();
        EXPECT_EQ(m_self->waitMessage(c.useEvent ? &event : nullptr, c.timeout), c.answer) << c.what;
        ThreadMessage drop;
        // Empties the queue; a message left here would end the next case's wait at once.
        while (m_self->peekMessage(drop, true)) {
        }
        if (c.eventCaused) {
            EXPECT_FALSE(event.isCaused()) << c.what << ": an auto-reset event is consumed";
        }
    }
}

TEST_F(ThreadMessages, WaitMessageWakesForAPostOrAnEventFromAnotherThread)
{
    for (const bool byEvent : {false, true}) {
        Event event;
        // Holds the other thread back until start has been taken, so that the measured time covers
        // the whole wake-up.
        Event posted(true, false);
        Thread* self = m_self;
        std::thread other([&] {
            posted.wait(kLongWait);
            if (byEvent)
                event.cause();
            else
                self->postMessage(nullptr, 8028, 0, 0);
        });
        const uint32_t start = GetTickCount();
        posted.cause();
        EXPECT_EQ(m_self->waitMessage(&event, 10000), 0u);
        // Well below the 10000 of the wait, so the wake-up came from the other thread and not from
        // the time-out.
        EXPECT_LT(GetTickCount() - start, 5000u);
        // The thread uses event and posted by reference, so it must end before they go out of
        // scope.
        other.join();
        ThreadMessage drop;
        // The first round posts a message. Left in the queue, it would end the second round's wait
        // without the event.
        while (m_self->peekMessage(drop, true)) {
        }
    }
}

TEST_F(ThreadMessages, FullQueueRefusesPosts)
{
    // wParam numbers the messages, so the check below can tell that the refused post did not push
    // out the oldest, number 0. Taking one message makes room for one more.
    for (std::size_t i = 0; i < Thread::kMaxQueuedMessages; ++i)
        ASSERT_TRUE(m_self->postMessage(nullptr, 1024, i, 0));
    EXPECT_FALSE(m_self->postMessage(nullptr, 1024, 0, 0));
    ThreadMessage message;
    EXPECT_TRUE(m_self->peekMessage(message, true));
    EXPECT_EQ(message.wParam, 0u);
    EXPECT_TRUE(m_self->postMessage(nullptr, 1024, 0, 0));
}

TEST(ThreadManager, DefaultPriorityNames)
{
    EXPECT_TRUE(ThreadManager::setDefaultThreadPriority("lowest"));
    EXPECT_EQ(ThreadManager::defaultThreadNice(), 10);
    // An unknown or null name is refused and leaves the earlier setting, nice 10, in place.
    EXPECT_FALSE(ThreadManager::setDefaultThreadPriority("Turbo"));
    EXPECT_FALSE(ThreadManager::setDefaultThreadPriority(nullptr));
    EXPECT_EQ(ThreadManager::defaultThreadNice(), 10);
    // The default is shared by the process, so ending on Normal leaves nice 0 for the tests that
    // follow.
    EXPECT_TRUE(ThreadManager::setDefaultThreadPriority("Normal"));
    EXPECT_EQ(ThreadManager::defaultThreadNice(), 0);
}

} // namespace
