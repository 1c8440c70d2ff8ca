// The window under the mouse: leaving one window and entering the next, on the calling thread's
// application; and the handler of pure virtual calls.
#include "applic/CApplication.h"
#include "vorn/CRunTime.h"
#include "applic/WindowBase.h"
#include "vorn/EntryPoints.h"
#include "applic/GlobalObjects.h"
#include "vomos/CallBacks.h"
#include "vomos/ThreadManager.h"
#include "win32/Tls.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Keeps the event numbers in the order they arrive, so that the test compares whole sequences and
// a repeated or missing event shows up as a different vector.
class RecordingWindow : public CWindowBase {
public:
    uint32_t FireEvent(uint32_t event, DskParam*, DskParam*) override
    {
        events.push_back(event);
        return 0;
    }
    std::vector<uint32_t> events;
};

TEST(HoverWindow, LeaveAndEnterOnTheThreadsApplication)
{
    InitGlobalObjects();
    ThreadManager::attachJVMThread("main");
    const uint32_t slot = TlsAlloc();
    vosSetVornThreadStore(slot);
    CRunTime runtime;
    CApplication* application = new CApplication("Orders", "S", 0);
    CApplication::SetThreadApplication(application);
    RecordingWindow first;
    RecordingWindow second;
    first.SetApplication(application);
    second.SetApplication(application);

    runtime.SetHoverWindow(&first);
    EXPECT_EQ(first.events, std::vector<uint32_t>({19}));
    // Setting the window that is already under the mouse fires nothing: the list stays {19} and
    // does not grow to {19, 19}.
    runtime.SetHoverWindow(&first);
    EXPECT_EQ(first.events, std::vector<uint32_t>({19}));
    // One call does both halves of the move: the old window gets 20 and the new one 19. Each
    // window has its own list, so the order between the two windows is not checked here.
    runtime.SetHoverWindow(&second);
    EXPECT_EQ(first.events, std::vector<uint32_t>({19, 20}));
    EXPECT_EQ(second.events, std::vector<uint32_t>({19}));
    EXPECT_EQ(runtime.GetHoverWindow(), &second);
    runtime.SetHoverWindow(nullptr);
    EXPECT_EQ(second.events, std::vector<uint32_t>({19, 20}));
    EXPECT_EQ(runtime.GetHoverWindow(), nullptr);

    // The thread lets go of the application before it is deleted, and the slot is withdrawn from
    // the callbacks before it is freed, so neither is left pointing at something gone.
    CApplication::SetThreadApplication(nullptr);
    delete application;
    vosSetVornThreadStore(TLS_OUT_OF_INDEXES);
    TlsFree(slot);
}

TEST(PureCallHandlerDeathTest, LogsAndEndsTheProcess)
{
    // The threadsafe style starts the test binary afresh for the child instead of going on from a
    // plain fork, which matters when other threads may be running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(PureCallHandler(), "Pure virtual function call");
}

} // namespace
