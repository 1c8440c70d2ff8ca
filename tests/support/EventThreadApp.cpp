/*
 * Starts an application that is bound to Java's event thread and lets a test run work on that
 * thread. StartEventThreadApp() installs the test runtime, registers g_calls with the Java bridge
 * and waits until HelperThreadMain(), on the posting thread, reports the binding. OnEventThread()
 * then sends a function across and waits for it, and StopEventThreadApp() ends the posting loop.
 * The threads share the single g_calls, so there can be one such application at a time.
 */
#include "support/EventThreadApp.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "support/AppTestSupport.h"
#include "support/Waiting.h"
#include "applic/CApplication.h"
#include "applic/InternalEvents.h"
#include "applic/ThinCache.h"
#include "applic/ThreadMessagePump.h"
#include "drawkit/JavaProgramCalls.h"
#include "drawkit/PGRuntime.h"
#include "inusepic/PictureCache.h"
#include "vomos/CallBacks.h"
#include "vomos/Directories.h"
#include "vomos/Thread.h"
#include "vomos/ThreadManager.h"
#include "win32/Thread.h"
#include "win32/Tls.h"
#include "drawkit/GuiEventRecord.h"
#include "window/EventFilter.h"

namespace {

// A kind of work known only to this double. It must differ from WORK_BIND_THREAD, which is tested
// first.
constexpr int32_t kWorkRun = 100;

class EventThreadCalls final : public JavaBridge::ProgramCalls {
public:
    uint32_t ApplicationThreadEvent(CApplication* application, int32_t, int32_t, int32_t kind, int64_t data1,
                                    int64_t) override
    {
        if (!application)
            return 0;
        if (kind == WORK_BIND_THREAD)
            return application->BindEventThread();
        // data1 is the address of the caller's function object, which stays alive because
        // OnEventThread() blocks until the work has run.
        if (kind == kWorkRun)
            (*reinterpret_cast<const std::function<void()>*>(data1))();
        return 0;
    }
    void HelperThreadMain(CApplication* application) override
    {
        application->ClaimForPostingThread();
        CApplication::SetThreadApplication(application);
        Thread* thread = ThreadManager::attachJVMThread("test posting thread");
        application->SetPostingThread(thread, GetCurrentThreadId());
        // Starts as a failure, so a call that leaves the result unwritten does not pass for a
        // binding.
        uint32_t bound = 1;
        Java::PGRuntime::getInstance()->callInvokeAndWait(application, 0, 0, WORK_BIND_THREAD, 0, 0, &bound);
        // Ends the wait in StartEventThreadApp(), whatever the result.
        bindResult.store(bound);
        while (!stop.load()) {
            // Waits at most 20 ms at a time, so a stop is noticed soon even when no messages come.
            if (thread)
                thread->waitMessage(nullptr, 20);
            DispatchThreadMessages(application, thread);
        }
        CApplication::SetThreadApplication(nullptr);
        // Set last, once this thread has let go of the application.
        stopped.store(true);
    }
    int FilterJavaEvent(GuiEventRecord* record) override
    {
        if (record && hooks.seeJavaEvent)
            hooks.seeJavaEvent(*record);
        // The bridge passes no application with the event, so the one stored by
        // StartEventThreadApp() is used. The hook above sees the record before the filter can act
        // on it.
        return FilterWindowEvent(application, record);
    }
    int DispatchEvent(CApplication* target, GuiEventRecord* record) override
    {
        return target ? target->DispatchEvent(record) : 0;
    }
    CApplication* CurrentApplication() override { return CApplication::ApplicationFromThread(); }
    const char* AnimationWindowName(void* animation) override
    {
        return hooks.animationWindowName ? hooks.animationWindowName(animation) : "";
    }
    void PlayAnimation(void* animation) override
    {
        if (hooks.playAnimation)
            hooks.playAnimation(animation);
    }

    CApplication* application = nullptr;
    EventThreadHooks hooks;
    // 0xFFFFFFFF means that no result has come yet; 0 means bound, and any other value is a
    // failure.
    std::atomic<uint32_t> bindResult{0xFFFFFFFF};
    std::atomic<bool> stop{false};
    std::atomic<bool> stopped{false};
};
EventThreadCalls g_calls;

} // namespace

CApplication* StartEventThreadApp(const char* name, const char** why, const char* title,
                                  const EventThreadHooks& eventHooks)
{
    Java::PGRuntime* runtime = Java::PGRuntime::getInstance();
    if (!runtime) {
        *why = "no Java runtime";
        return nullptr;
    }
    // The thread-local slot of the current application, as the service's start makes it.
    if (vosGetVornThreadStore() == TLS_OUT_OF_INDEXES)
        vosSetVornThreadStore(TlsAlloc());
    // Must come before the AppRunTime() calls below, which use the installed runtime without
    // checking for null.
    CRunTimeTestAccess::install(nullptr, true);
    CRunTimeTestAccess::setDisplayAvailable(true);
    if (AppRunTime()->GetTemporaryCacheFile().Create(vosGetTempPath()) != 0) {
        *why = "no temporary cache file";
        return nullptr;
    }
    ThinCacheHooks hooks;
    SetPictureCacheHooks(hooks);
    AppRunTime()->GetThinCache().SetHooks(hooks);
    // The hooks and flags are set before the application starts, as its threads read them. A
    // bindResult left from an earlier start would end the wait below at once, and a stop left on
    // would end the posting loop.
    g_calls.hooks = eventHooks;
    g_calls.bindResult.store(0xFFFFFFFF);
    g_calls.stop.store(false);
    g_calls.stopped.store(false);
    JavaBridge::RegisterProgramCalls(&g_calls);
    g_calls.application = new CApplication(name, title, 0);
    runtime->startNewApplication(g_calls.application, g_calls.application->GetName());
    // Waits up to ten seconds for any result, then accepts only 0.
    if (!WaitUntil([] { return g_calls.bindResult.load() != 0xFFFFFFFF; }, 10000) || g_calls.bindResult.load() != 0) {
        *why = "the event thread was not bound";
        return nullptr;
    }
    return g_calls.application;
}

// Returns null on success and the reason otherwise, so a test can skip or fail with that text. The
// application is null whenever a reason is returned.
const char* StartAppOnDisplay(const char* name, const char* title, CApplication** application,
                              const EventThreadHooks& hooks)
{
    *application = nullptr;
    const char* display = std::getenv("DISPLAY");
    // A DISPLAY that is set but empty counts as no display.
    if (!display || !*display)
        return "no display";
    Java::PGRuntime* runtime = Java::PGRuntime::getInstance();
    // The wrapper answers true when windows can be shown.
    if (!runtime || !runtime->isHeadless())
        return "no Java runtime that shows windows";
    const char* why = nullptr;
    *application = StartEventThreadApp(name, &why, title, hooks);
    return *application ? nullptr : why;
}

// Blocks until the work has run, which is why passing the address of the caller's function is
// enough. It needs an application started by StartEventThreadApp().
void OnEventThread(const std::function<void()>& work)
{
    uint32_t result = 0;
    Java::PGRuntime::getInstance()->callInvokeAndWait(g_calls.application, 0, 0, kWorkRun,
                                                      reinterpret_cast<int64_t>(&work), 0, &result);
}

// Waits up to two seconds for the posting loop to end and returns either way. The application and
// the runtime are not deleted here.
void StopEventThreadApp()
{
    g_calls.stop.store(true);
    WaitUntil([] { return g_calls.stopped.load(); }, 2000);
}
