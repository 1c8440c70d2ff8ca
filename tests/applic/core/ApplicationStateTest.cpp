// The application object's construction, states, nesting stack and closing rules.
#include "support/AppTestSupport.h"
#include "datastrm/CWriteDataStream.h"
#include "general/ResultCodes.h"
#include "vomos/Assert.h"

#include <thread>

namespace {

TEST(ApplicationObject, ConstructionTakesTheIdentityFromItsArguments)
{
    struct Case {
        const char* name;
        uint32_t number; // 0: the start-up application or one of the client's own
        const char* kept; // the base object's name holds 31 characters
        bool firstLevel;
    };
    // The number alone decides the level: 0 gives a first-level application, 17 does not. The last
    // name has 37 characters, of which the object name keeps the first 31, up to and including the
    // blank after "by". The caption keeps all 37.
    const Case cases[] = {
        {"Orders", 0, "Orders", true},
        {"Orders", 17, "Orders", false},
        {"Orders and their deliveries by region", 0, "Orders and their deliveries by ", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CApplication app(c.name, "Sales", c.number);
        EXPECT_EQ(app.GetObjectKind(), 1u);
        EXPECT_STREQ(app.GetName(), c.kept);
        EXPECT_STREQ(app.GetMdiCaption(), c.name);
        EXPECT_STREQ(app.GetSchemaName(), "Sales");
        EXPECT_EQ(app.IsFirstLevel(), c.firstLevel);
        EXPECT_EQ(app.GetServerAppNumber(), c.number);
    }
}

TEST(ApplicationObject, TheMouseMoveIntervalIsTheRuntimes)
{
    CRunTimeTestAccess::install(nullptr, true);
    CRunTimeTestAccess::setMouseMoveTime(450);
    {
        // The inner scope destroys this application while the runtime is still installed.
        CApplication app("Orders", "Sales", 0);
        EXPECT_EQ(app.GetMouseMoveTime(), 450u);
    }
    CRunTimeTestAccess::remove();
    // Without a runtime, the runtime's own default.
    CApplication alone("Orders", "Sales", 0);
    EXPECT_EQ(alone.GetMouseMoveTime(), 200u);
}

TEST(ApplicationObject, BindingToAThreadSetsOnlyThatThreadsApplication)
{
    CApplication app("Orders", "Sales", 0);
    // The thread running the tests may already have an application, so its value is remembered and
    // compared instead of being expected to be null.
    CApplication* before = CApplication::ApplicationFromThread();
    CApplication* bound = nullptr;
    bool answered = false;
    std::thread other([&] {
        answered = app.BindToThread();
        bound = CApplication::ApplicationFromThread();
    });
    // After the join, answered and bound are complete and can be read without a lock.
    other.join();
    EXPECT_TRUE(answered);
    EXPECT_EQ(bound, &app);
    EXPECT_EQ(CApplication::ApplicationFromThread(), before);
}

TEST(ApplicationObject, EndedIsNeverLeft)
{
    CApplication app("A", "S", 0);
    // SetRunning answers the state found before the call: created here, and ending further down,
    // where the change to running is refused.
    EXPECT_EQ(app.SetRunning(), APP_STATE_CREATED);
    EXPECT_EQ(app.GetState(), APP_STATE_RUNNING);
    EXPECT_FALSE(app.IsEnding());
    app.SetState(APP_STATE_ENDING);
    EXPECT_EQ(app.SetRunning(), APP_STATE_ENDING);
    EXPECT_EQ(app.GetState(), APP_STATE_ENDING);
    app.SetState(APP_STATE_ENDED);
    // Neither running nor ending may replace ended, and IsEnding holds for ended too.
    app.SetState(APP_STATE_RUNNING);
    app.SetState(APP_STATE_ENDING);
    EXPECT_EQ(app.GetState(), APP_STATE_ENDED);
    EXPECT_TRUE(app.IsEnding());
}

TEST(ApplicationObject, BusyCountNeverGoesBelowZero)
{
    CApplication app("A", "S", 0);
    app.EnterBusy();
    app.LeaveBusy();
    const unsigned before = vosAssertionCount();
    // One leave more than there were enters: it is reported by an assertion and the count stays at
    // 0 instead of wrapping round.
    app.LeaveBusy();
    EXPECT_EQ(app.GetBusyCount(), 0u);
    EXPECT_EQ(vosAssertionCount(), before + 1);
}

TEST(Nesting, ThirtiethPushReportsTheMessagesAndEndsTheApplication)
{
    LogCapture log;
    CApplication app("A", "S", 0);
    RecordingWindow window;
    // Each push answers the new depth, so these give 1 to 29 and do not yet touch the state.
    for (uint32_t i = 1; i < 30; ++i)
        EXPECT_EQ(app.PushMessage(&window, 0x100 + i, i, 0), static_cast<int32_t>(i));
    EXPECT_EQ(app.GetState(), APP_STATE_CREATED);
    EXPECT_EQ(app.PushMessage(&window, 0x200, 0, 0), 30);
    EXPECT_EQ(app.GetState(), APP_STATE_ENDING);
    // The report lists the messages from oldest to newest: 0x101 to 0x11d from the loop, then
    // 0x200, the thirtieth push that set it off.
    std::string expected = "Windows msgs:";
    for (uint32_t i = 1; i < 30; ++i) {
        char part[16];
        std::snprintf(part, sizeof part, " 0x%x", 0x100 + i);
        expected += part;
    }
    expected += " 0x200";
    EXPECT_TRUE(log.contains(expected)) << expected;
    EXPECT_TRUE(log.contains("14113"));
    // No second report on later pushes.
    const std::size_t lines = log.lines().size();
    app.PushMessage(&window, 0x300, 0, 0);
    EXPECT_EQ(log.lines().size(), lines);
}

TEST(Nesting, ThirtiethPushLeavesAnEndedApplicationEnded)
{
    LogCapture log;
    CApplication app("A", "S", 0);
    // The thirtieth push normally moves the application to ending; ended has to win over that.
    app.SetState(APP_STATE_ENDED);
    RecordingWindow window;
    for (int i = 0; i < 30; ++i)
        app.PushMessage(&window, 15, 0, 0);
    EXPECT_EQ(app.GetState(), APP_STATE_ENDED);
}

TEST(Nesting, PushesBeyondTheStackAreCountedNotStored)
{
    LogCapture log;
    CApplication app("A", "S", 0);
    RecordingWindow inner, outer;
    app.PushMessage(&outer, 512, 0, 0);
    // With the outer entry at 1, these pushes take the depth to 60. Only 44 entries are stored,
    // yet the depth counts on, so that each push can be matched by a pop.
    for (int i = 2; i <= 60; ++i)
        EXPECT_EQ(app.PushMessage(&inner, 15, static_cast<uint64_t>(i), 0), i);
    EXPECT_EQ(app.GetNestedMessage(45), nullptr);
    ASSERT_NE(app.GetNestedMessage(44), nullptr);
    EXPECT_EQ(app.GetNestedMessage(44)->param1, 44u);
    // Of the 44 stored entries the first belongs to the outer window, which leaves 43 for the
    // inner one. The newest it can find is therefore number 44, not 60.
    EXPECT_EQ(app.CountMessages(15, &inner), 43);
    EXPECT_EQ(app.FindMessage(0, &inner), 44);
    // Takes back 59 pushes. The uncounted storage does not matter here: after them just the outer
    // entry is left, and it must be intact.
    for (int i = 60; i > 1; --i)
        app.PopMessage();
    EXPECT_EQ(app.GetMessageCount(), 1);
    // Message 0 matches whatever message the window has; an answer of 0 means that nothing was
    // found, as positions start at 1.
    EXPECT_EQ(app.FindMessage(0, &inner), 0);
    EXPECT_EQ(app.FindMessage(512, &outer), 1);
    EXPECT_EQ(app.FindMessage(513, &outer), 0);
    app.PopMessage();
    const unsigned before = vosAssertionCount();
    // A pop from the empty stack is reported and leaves the depth at 0, so the next push gives 1
    // again.
    app.PopMessage();
    EXPECT_EQ(vosAssertionCount(), before + 1);
    EXPECT_EQ(app.GetMessageCount(), 0);
    EXPECT_EQ(app.PushMessage(&outer, 1, 0, 0), 1);
}

TEST(Nesting, FindMessageAnswersTheNewestEntry)
{
    CApplication app("A", "S", 0);
    RecordingWindow a, b;
    app.PushMessage(&a, 15, 0, 0);
    app.PushMessage(&b, 15, 0, 0);
    app.PushMessage(&a, 20, 0, 0);
    // The entries are a/15 at 1, b/15 at 2 and a/20 at 3. Without a message number the newest
    // entry of a is 3; asked for 15, the search passes over it and reaches 1.
    EXPECT_EQ(app.FindMessage(0, &a), 3);
    EXPECT_EQ(app.FindMessage(15, &a), 1);
    EXPECT_EQ(app.FindMessage(15, &b), 2);
    EXPECT_EQ(app.CountMessages(15, &a), 1);
    EXPECT_EQ(app.CountMessages(20, &b), 0);
}

TEST(ApplicationObject, WindowCreationIsRecordedOnce)
{
    CApplication app("A", "S", 0);
    RecordingWindow first, second;
    EXPECT_TRUE(app.TakeWindowCreate());
    app.SetWindowCreate(&first);
    const unsigned before = vosAssertionCount();
    app.SetWindowCreate(&second);
    EXPECT_EQ(vosAssertionCount(), before + 1);
    // Taking answers false while a window is recorded and clears the record in the same step, so
    // the next call answers true again.
    EXPECT_FALSE(app.TakeWindowCreate());
    EXPECT_TRUE(app.TakeWindowCreate());
}

TEST(Termination, MarkMovesFromAskedToDoneAndEndsTheApplication)
{
    CApplication app("A", "S", 0);
    app.SetRunning();
    EXPECT_FALSE(app.CheckTermination());
    // In progress already counts as terminating, but just the asked mark is turned into an end: it
    // is cleared and the state moves to ending.
    app.SetTermination(APP_TERMINATION_IN_PROGRESS);
    EXPECT_TRUE(app.CheckTermination());
    app.SetTermination(APP_TERMINATION_ASKED);
    EXPECT_TRUE(app.CheckTermination());
    EXPECT_EQ(app.GetTermination(), APP_TERMINATION_NONE);
    EXPECT_EQ(app.GetState(), APP_STATE_ENDING);
    // Once ending, a termination asked again is not checked.
    app.SetTermination(APP_TERMINATION_ASKED);
    EXPECT_FALSE(app.CheckTermination());
}

TEST(Termination, AnApplicationWithoutFormsIsKeptOpenByTheClosingCheck)
{
    CApplication app("A", "S", 0);
    app.SetRunning();
    app.CloseIfNoForms();
    // The result is true although nothing was closed; the state shows that the application stays
    // open.
    EXPECT_TRUE(app.GetClosingCheckResult());
    EXPECT_EQ(app.GetState(), APP_STATE_RUNNING);
}

TEST(Running, ARunRequestThatCannotBeSentFails)
{
    CApplication app("A", "S", 0);
    // A failed run request leaves the application running, whereas the failed sign-on after it
    // ends the application.
    EXPECT_FALSE(app.RunApplication());
    EXPECT_EQ(app.GetState(), APP_STATE_RUNNING);
    EXPECT_FALSE(app.SignOnAndRun());
    EXPECT_EQ(app.GetState(), APP_STATE_ENDING);
}

TEST(PendingBatchHolder, OwnsItsMessageUntilTaken)
{
    PendingBatch batch;
    EXPECT_FALSE(batch.HasBatch());
    EXPECT_EQ(batch.Take(), nullptr);
    auto* message = new CWriteDataReceiver(1, BYTE_ORDER_NATIVE);
    batch.Set(message);
    // Setting the message already held must not delete it, or Take below would hand out a dangling
    // pointer.
    batch.Set(message);
    EXPECT_TRUE(batch.HasBatch());
    EXPECT_EQ(batch.Take(), message);
    EXPECT_FALSE(batch.HasBatch());
    // Take gave the ownership back, so the message is deleted here and not by the holder.
    delete message;
    batch.Set(new CWriteDataReceiver(1, BYTE_ORDER_NATIVE));
    batch.Set(new CWriteDataReceiver(1, BYTE_ORDER_NATIVE)); // the first one goes
    batch.Clear();
    EXPECT_FALSE(batch.HasBatch());
}

} // namespace
