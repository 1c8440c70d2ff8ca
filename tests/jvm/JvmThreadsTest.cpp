// Applications' event threads: each its own, events in posting order, the owner-thread guard, synchronous
// work, nested runs of the queue, and a Java exception answered with the default.
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "FakeProgram.h"
#include "drawkit/PGApplication.h"
#include "drawkit/PGRuntime.h"
#include "drawkit/PGWindow.h"
#include "vomos/ThreadManager.h"
#include "vomos/VornJVM.h"
#include "vomos/VornJVMRefs.h"
#include "win32/Thread.h"

namespace {

JNIEnv* env()
{
    return Java::VornJVM::getVornJVM()->getJNIEnv();
}

// Internal events carrying a tag in data 1, as the application received them.
std::vector<int64_t> tagsIn(const std::vector<CApplication::Received>& received, uint32_t id)
{
    std::vector<int64_t> tags;
    for (const auto& r : received) {
        if (r.record.id == id)
            tags.push_back(r.record.param1);
    }
    return tags;
}

std::vector<int64_t> internalTags(CApplication& app, uint32_t id)
{
    return tagsIn(app.received(), id);
}

size_t countOf(CApplication& app, uint32_t id)
{
    return internalTags(app, id).size();
}

// A wait condition: at least n events of the id (the predicate sees the records under the lock).
std::function<bool(const std::vector<CApplication::Received>&)> atLeast(uint32_t id, size_t n)
{
    return [id, n](const std::vector<CApplication::Received>& r) { return tagsIn(r, id).size() >= n; };
}

class Applications : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_first = new CApplication("first");
        s_second = new CApplication("second");
        ASSERT_TRUE(s_first->start(JvmEnvironment::runtime()));
        ASSERT_TRUE(s_second->start(JvmEnvironment::runtime()));
    }
    static void TearDownTestSuite()
    {
        s_first->stop();
        s_second->stop();
    }
    static CApplication* s_first;
    static CApplication* s_second;
};

CApplication* Applications::s_first = nullptr;
CApplication* Applications::s_second = nullptr;

TEST_F(Applications, EachHasItsOwnEventThreadAndReceivesOnlyItsOwnEvents)
{
    ASSERT_NE(s_first->eventThread(), nullptr);
    ASSERT_NE(s_second->eventThread(), nullptr);
    EXPECT_NE(s_first->eventThread(), s_second->eventThread());
    EXPECT_NE(s_first->eventThread(), ThreadManager::currentThread());

    s_first->wrapper()->postInternalEvent(3001, 7, 1001, 0);
    s_second->wrapper()->postInternalEvent(3001, 8, 2001, 0);
    s_first->wrapper()->postInternalEvent(3001, 7, 1002, 0);
    ASSERT_TRUE(s_first->waitFor(atLeast(3001, 2)));
    ASSERT_TRUE(s_second->waitFor(atLeast(3001, 1)));
    EXPECT_EQ(internalTags(*s_first, 3001), (std::vector<int64_t>{1001, 1002}));
    EXPECT_EQ(internalTags(*s_second, 3001), (std::vector<int64_t>{2001}));
    for (const auto& r : s_first->received()) {
        if (r.record.id != 3001)
            continue;
        EXPECT_EQ(r.thread, s_first->eventThread());
        EXPECT_EQ(r.record.target, 7);
    }
    for (const auto& r : s_second->received()) {
        if (r.record.id == 3001) {
            EXPECT_EQ(r.thread, s_second->eventThread());
        }
    }
}

TEST_F(Applications, InternalEventsFromThreeThreadsArriveInPostingOrder)
{
    constexpr int kPerThread = 200;
    std::mutex order;
    int64_t next = 0;
    std::vector<std::thread> posters;
    for (int t = 0; t < 3; ++t) {
        posters.emplace_back([&, t] {
            Java::VornJVM* host = Java::VornJVM::getVornJVM();
            ASSERT_NE(host->attachCurrentThread(("poster " + std::to_string(t)).c_str()), nullptr);
            for (int i = 0; i < kPerThread; ++i) {
                // The lock makes "posting order" one order across the threads.
                std::lock_guard<std::mutex> guard(order);
                s_first->wrapper()->postInternalEvent(3002, 0, next++, t);
            }
            host->detachCurrentThread();
        });
    }
    for (auto& poster : posters)
        poster.join();
    ASSERT_TRUE(s_first->waitFor(atLeast(3002, 3 * kPerThread)));
    const std::vector<int64_t> tags = internalTags(*s_first, 3002);
    for (size_t i = 0; i < tags.size(); ++i)
        ASSERT_EQ(tags[i], static_cast<int64_t>(i)) << "event " << i << " out of order";
}

TEST_F(Applications, EventOnAnotherThreadIsDroppedAndLogged)
{
    LogCapture log;
    Java::LocalRef<jstring> anything(env(), env()->NewStringUTF("event"));
    const size_t before = s_first->received().size();
    EXPECT_EQ(s_first->wrapper()->setEventObject(anything.get(), 501), 0);
    EXPECT_TRUE(log.contains("Event 501 received on wrong thread " + std::to_string(GetCurrentThreadId())));
    log.clear();
    EXPECT_EQ(s_first->wrapper()->setEventObject(anything.get(), 505), 0);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(s_first->received().size(), before);
}

TEST_F(Applications, WorkRunsOnTheEventThreadAndAnswersThroughTheResult)
{
    Thread* ranOn = nullptr;
    EXPECT_EQ(s_first->runOnEventThread([&] {
        ranOn = ThreadManager::currentThread();
        return 4711u;
    }), 4711u);
    EXPECT_EQ(ranOn, s_first->eventThread());

    // No result address: the work runs and nothing is stored.
    bool ran = false;
    EXPECT_EQ(s_first->runWithoutResult([&] {
        ran = true;
        return 1u;
    }), 0);
    EXPECT_TRUE(ran);
}

TEST_F(Applications, NestedRunsDrainTheApplicationsOwnQueue)
{
    // processAllEvents on the event thread delivers what is queued before the work returns.
    size_t seen = 0;
    s_first->runOnEventThread([&] {
        s_first->wrapper()->postInternalEvent(3003, 0, 1, 0);
        s_first->wrapper()->processAllEvents();
        seen = countOf(*s_first, 3003);
        return 0u;
    });
    EXPECT_EQ(seen, 1u);

    // A modal run serves the queue until stopModal, called from another thread, ends it.
    size_t duringModal = 0;
    s_first->runOnEventThread([&] {
        std::thread stopper([] {
            Java::VornJVM* host = Java::VornJVM::getVornJVM();
            host->attachCurrentThread("stopper");
            s_first->wrapper()->postInternalEvent(3004, 0, 2, 0);
            s_first->waitFor(atLeast(3004, 1));
            s_first->wrapper()->stopModal();
            host->detachCurrentThread();
        });
        s_first->wrapper()->startModal();
        duringModal = countOf(*s_first, 3004);
        stopper.join();
        return 0u;
    });
    EXPECT_EQ(duringModal, 1u);
}

TEST_F(Applications, JavaExceptionIsLoggedAndAnsweredWithTheDefault)
{
    LogCapture log;
    Java::PGApplication* app = s_first->wrapper();
    const Rect bounds{10, 20, 110, 70};
    Java::PGWindow* form = app->createForm("form", 0, 0, bounds, 0xFFFFFF, true);
    ASSERT_NE(form, nullptr);
    Rect read{};
    EXPECT_EQ(form->getBounds(read), &read);
    EXPECT_EQ(read.left, 10);
    EXPECT_EQ(read.top, 20);
    EXPECT_EQ(read.right, 110);
    EXPECT_EQ(read.bottom, 70);
    Java::PGWindow* child = app->createControlClippingCanvas(0x10000000, Rect{1, 2, 31, 22}, form);
    ASSERT_NE(child, nullptr);

    // Adding a window to itself throws in Java.
    EXPECT_NE(child->reparent(child), 0);
    EXPECT_TRUE(log.contains("PGWindow::reparent(0x"));
    EXPECT_TRUE(log.contains("): CallVoidMethod() caused an exception"));
    EXPECT_TRUE(log.contains("Java exception: java.lang.IllegalArgumentException"));

    // Nothing is left pending: the next calls work.
    EXPECT_EQ(child->reparent(form), 0);
    EXPECT_EQ(child->setBounds(5, 6, 20, 10), 0);
    EXPECT_EQ(child->getBounds(read), &read);
    EXPECT_EQ(read.left, 5);
    EXPECT_EQ(read.bottom, 16);
    EXPECT_EQ(form->dispose(), 0);
    delete child;
    delete form;
}

TEST_F(Applications, DrawKitIsMadeOnceAndKept)
{
    Java::PGApplication* app = s_first->wrapper();
    Java::PGDraw* kit = app->getDrawKit();
    ASSERT_NE(kit, nullptr);
    EXPECT_EQ(app->getDrawKit(), kit);
}

} // namespace

namespace {

TEST(ApplicationEnd, AnEndedApplicationsThreadIsCleanedUpAndNoLongerWaitedFor)
{
    Java::PGRuntime* runtime = JvmEnvironment::runtime();
    CApplication app("short lived");
    ASSERT_TRUE(app.start(runtime));
    app.stop();
    // The posting thread is marked done only after its native part has returned, which is what stop()
    // waits for; until then a cleanup rightly keeps the event thread, so the check is repeated.
    LogCapture log;
    uint32_t result = 77;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    do {
        runtime->cleanupAfterAppClosed();
        result = 77;
        log.clear();
        // Once cleaned up, the work is not run and the caller is not kept waiting.
        ASSERT_EQ(runtime->callInvokeAndWait(&app, 0, 0, 100, 0, 0, &result), 0);
        if (log.contains("no event thread for the application"))
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    } while (std::chrono::steady_clock::now() < deadline);
    EXPECT_EQ(result, 77u);
    EXPECT_TRUE(log.contains("no event thread for the application"));
}

} // namespace
