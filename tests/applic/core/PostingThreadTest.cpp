// The posting thread's wait: the end of an application without forms, the batch flush, thread messages.
#include "support/AppTestSupport.h"
#include "datastrm/CWriteDataStream.h"
#include "applic/InternalEvents.h"
#include "general/ProcessFlags.h"
#include "applic/ThreadRequests.h"
#include "vomos/Event.h"
#include "vomos/Thread.h"
#include "win32/Thread.h"
#include "win32/Time.h"

namespace {

using PostingThread = AppOnTestThread;

TEST_F(PostingThread, RunningApplicationWithoutFormsEnds)
{
    struct Case {
        const char* name;
        uint32_t state;
        bool allowZeroForms;
        uint32_t kind;
        bool ends;
    };
    // The first row meets the conditions for ending. Each later row changes one of them, the
    // state, the permission for zero forms or the kind, and that alone keeps the application
    // going.
    const Case cases[] = {
        {"running", APP_STATE_RUNNING, false, APP_KIND_ORDINARY, true},
        {"still created", APP_STATE_CREATED, false, APP_KIND_ORDINARY, false},
        {"zero forms allowed", APP_STATE_RUNNING, true, APP_KIND_ORDINARY, false},
        {"another kind", APP_STATE_RUNNING, false, 7, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CApplication other("B", "S", 0);
        // The wait is called directly from the test, so the test's own thread has to be entered as
        // the posting thread.
        other.SetPostingThread(thread, GetCurrentThreadId());
        other.SetState(c.state);
        other.SetAllowZeroForms(c.allowZeroForms);
        other.SetKind(c.kind);
        EXPECT_EQ(other.WaitForWork(), c.ends);
        EXPECT_EQ(other.IsEnding(), c.ends);
    }
}

TEST_F(PostingThread, BusyApplicationIsNotEndedByItsWait)
{
    // Being busy outranks the end: the wait answers false even in the ending state, and true as
    // soon as the busy mark is taken back.
    app->SetRunning();
    app->EnterBusy();
    EXPECT_FALSE(app->WaitForWork());
    app->SetState(APP_STATE_ENDING);
    EXPECT_FALSE(app->WaitForWork());
    app->LeaveBusy();
    EXPECT_TRUE(app->WaitForWork());
}

TEST_F(PostingThread, BatchIsFlushedOnceItIsOlderThanTheThreshold)
{
    // Before start-up is complete the threshold is 10 ms; then the mouse-move interval.
    struct Case {
        bool startupComplete;
        uint32_t mouseMoveTime;
        uint32_t threshold;
    };
    // The flag is global to the process, so its value is kept here and put back after the loop for
    // the tests that follow.
    const bool thin = g_isThinClient;
    g_isThinClient = true;
    // In the second row the 60 ms lie above the start-up threshold, so a wait that still used 10
    // ms would flush early and fail the check of the elapsed time.
    for (const Case c : {Case{false, 200, 10}, Case{true, 60, 60}}) {
        SCOPED_TRACE(c.threshold);
        CRunTimeTestAccess::install(nullptr, c.startupComplete);
        CApplication other("B", "S", 0);
        auto* otherJava = new RecordingJavaApp;
        other.SetJavaApplication(otherJava);
        other.SetPostingThread(thread, GetCurrentThreadId());
        other.SetAllowZeroForms(true);
        other.SetMouseMoveTime(c.mouseMoveTime);
        Event input;
        other.GetServerConnection().SetInputEvent(&input);
        other.GetServerConnection().GetPendingBatch().Set(new CWriteDataReceiver(1, BYTE_ORDER_NATIVE));
        // One reading serves as the batch time and as the start of the measurement, so both count
        // from the same tick.
        const uint32_t queued = GetTickCount();
        other.GetServerConnection().SetBatchTime(queued);
        // The limit of five seconds turns a flush that never comes into a failed count of events
        // below instead of an endless loop.
        const uint64_t end = GetTickCount64() + 5000;
        while (otherJava->events().empty() && GetTickCount64() < end)
            EXPECT_FALSE(other.WaitForWork());
        const uint32_t elapsed = GetTickCount() - queued;
        ASSERT_EQ(otherJava->events().size(), 1u);
        EXPECT_EQ(otherJava->events()[0].id, IE_SEND_BATCH);
        EXPECT_GE(elapsed, c.threshold);
        EXPECT_EQ(other.GetServerConnection().GetBatchTime(), 0u);
        // Flushed once: the batch time is cleared.
        EXPECT_FALSE(other.WaitForWork());
        EXPECT_EQ(otherJava->events().size(), 1u);
        // The event is declared after the application and so is destroyed before it. The
        // connection must let go of the pointer first.
        other.GetServerConnection().SetInputEvent(nullptr);
    }
    g_isThinClient = thin;
}

TEST_F(PostingThread, ThreadMessagesAreHandledAndQuitEnds)
{
    // With zero forms allowed, the lack of forms cannot end the wait, so the ending state at the
    // bottom comes from the quit message.
    app->SetAllowZeroForms(true);
    // Posted before the wait starts, the message is already queued when WaitForWork looks for
    // work.
    thread->postMessage(nullptr, TM_NOTIFICATION, 1, 2);
    EXPECT_FALSE(app->WaitForWork());
    ASSERT_EQ(javaApp->events().size(), 1u);
    EXPECT_EQ(javaApp->events()[0].id, IE_NOTIFICATION);
    thread->postMessage(nullptr, TM_QUIT, 0, 0);
    app->WaitUntilDone();
    EXPECT_EQ(app->GetState(), APP_STATE_ENDING);
}

} // namespace
