// The doWindowsEvent request: the application's events run nested for the budget, and not too deep.
#include <gtest/gtest.h>

#include "support/AppTestSupport.h"
#include "applic/CApplication.h"
#include "general/DskParamOps.h"
#include "general/ProcessFlags.h"
#include "general/ResultCodes.h"
#include "vomos/Event.h"
#include "vomutil/DskParam.h"

namespace {

// Counts the event runs; with nest set, each run asks for another nested request.
class CountingJavaApp : public Java::PGApplication {
public:
    CountingJavaApp() : Java::PGApplication(nullptr) {}
    void processAllEvents() override
    {
        ++runs;
        // The recursion has no end of its own: only the depth limit in DoWindowsEvent stops it.
        // The run is counted before nesting, so runs also tells how deep it went.
        if (nest && app)
            app->DoWindowsEvent(-1);
    }
    CApplication* app = nullptr;
    bool nest = false;
    int runs = 0;
};

class DoWindowsEvent : public ::testing::Test {
protected:
    CApplication app{"Shop", "Sales", 0};
    CountingJavaApp java;
    void SetUp() override
    {
        java.app = &app;
        app.SetJavaApplication(&java);
    }
    // The member java is declared after app and so is destroyed first; without this the
    // application would keep a pointer to a destroyed object.
    void TearDown() override { app.SetJavaApplication(nullptr); }
    // Goes through ProcessRequest, so the parameter check is tested along with the event loop. A
    // negative budget travels as its unsigned bit pattern, -1 as 0xFFFFFFFF.
    uint32_t request(int32_t milliseconds)
    {
        DskParam value;
        MakeParamInteger(&value, static_cast<uint32_t>(milliseconds));
        DskParam out;
        out.header = {DSK_FMT_NONE, DSK_MODE_OUTPUT, 0};
        const uint32_t result = app.ProcessRequest(142, 0, &value, &out);
        DeleteDskParam(&out, 1);
        return result;
    }
};

TEST_F(DoWindowsEvent, TheEventsRunOnceForANegativeOrZeroBudgetAndRepeatedlyForALongerOne)
{
    EXPECT_EQ(request(-1), VR_OK);
    EXPECT_EQ(java.runs, 1);
    EXPECT_EQ(request(0), VR_OK);
    EXPECT_EQ(java.runs, 2);
    EXPECT_EQ(request(30), VR_OK);
    // Two runs were counted before, so more than 3 means that the 30 ms budget ran the events at
    // least twice.
    EXPECT_GT(java.runs, 3);

    DskParam text;
    MakeParamText(&text, const_cast<char*>("ten"));
    DskParam out;
    out.header = {DSK_FMT_NONE, DSK_MODE_OUTPUT, 0};
    EXPECT_EQ(app.ProcessRequest(142, 0, &text, &out), VR_WRONG_PARAM_TYPE);
    DeleteDskParam(&out, 1);
}

TEST_F(DoWindowsEvent, AnEndingApplicationOrAPendingErrorRunsNothing)
{
    app.SetPendingError(14001);
    EXPECT_EQ(request(-1), VR_OK);
    EXPECT_EQ(java.runs, 0);
    // The error is cleared so that the second half depends on the ending state alone. Both cases
    // still answer VR_OK.
    app.SetPendingError(0);
    app.SetState(APP_STATE_ENDING);
    EXPECT_EQ(request(50), VR_OK);
    EXPECT_EQ(java.runs, 0);
}

TEST_F(DoWindowsEvent, NestedTenDeepTheRequestIsIgnoredWithALogLine)
{
    java.nest = true;
    LogCapture log;
    EXPECT_EQ(app.DoWindowsEvent(-1), VR_OK);
    // The outer call makes run 1 and each run asks for the next; the eleventh request, made from
    // within run 10, is the one ignored.
    EXPECT_EQ(java.runs, 10);
    EXPECT_TRUE(log.contains("app.doWindowsEvent depth has exceeded 10 - request ignored"));
    // The depth is back at the start: ten runs again.
    java.nest = false;
    EXPECT_EQ(app.DoWindowsEvent(-1), VR_OK);
    // One more run on top of the ten. A depth left at its limit would have had the request ignored
    // and the count still at 10.
    EXPECT_EQ(java.runs, 11);
}

TEST_F(DoWindowsEvent, InThinClientModeAMessageThatArrivesIsProcessed)
{
    // The flag is global, so its old value is put back for the tests that follow.
    const bool thin = g_isThinClient;
    g_isThinClient = true;
    Event input(true, false);
    app.GetServerConnection().SetInputEvent(&input);
    input.cause();
    EXPECT_EQ(app.DoWindowsEvent(20), VR_OK);
    // The event was caused just before the call, so finding it reset shows that the request took
    // the message up.
    EXPECT_FALSE(input.isCaused());
    // The event is a local of this test while the application belongs to the fixture and outlives
    // it, so the pointer has to be taken back.
    app.GetServerConnection().SetInputEvent(nullptr);
    g_isThinClient = thin;
}

} // namespace
