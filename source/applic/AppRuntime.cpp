/*
 * Reaches the run-time state through one registered function, which is called anew for each query.
 * Until a function is registered, or while it returns null, the helpers fall back to false, 0, a
 * fixed interval or doing nothing, so callers need no check of their own. RegisterRunTime must
 * therefore run before any thread depends on real answers.
 */
#include "applic/AppRuntime.h"

#include <atomic>

#include "applic/RunTimeState.h"
#include "drawkit/PGRuntime.h"
#include "vomos/ThreadManager.h"

namespace {

// Registered before the applications' threads start; read on every thread.
std::atomic<CRunTimeState* (*)()> g_currentRunTime{nullptr};

} // namespace

CRunTimeState* AppRunTime()
{
    CRunTimeState* (*current)() = g_currentRunTime.load(std::memory_order_acquire);
    return current ? current() : nullptr;
}

void RegisterRunTime(CRunTimeState* (*current)())
{
    // Pairs with the acquire load in AppRunTime(): a thread that sees the function also sees what
    // was written before it was registered.
    g_currentRunTime.store(current, std::memory_order_release);
}

bool AppOnMainThread()
{
    Thread* current = ThreadManager::currentThread();
    return AppRunTime() && current && current == AppRunTime()->GetMainThread();
}

bool AppIsMainThread(const Thread* thread)
{
    return AppRunTime() && thread && thread == AppRunTime()->GetMainThread();
}

bool AppStartupComplete()
{
    return AppRunTime() && AppRunTime()->IsStartupComplete();
}

uint32_t AppRuntimeMouseMoveTime()
{
    if (!AppRunTime())
        return 200;
    return static_cast<uint32_t>(AppRunTime()->GetMouseMoveTime());
}

Java::PGRuntime* AppJavaRuntime()
{
    if (AppRunTime() && AppRunTime()->GetPGRuntime())
        return AppRunTime()->GetPGRuntime();
    // With no run-time state, or one that has no Java runtime yet, an already existing runtime is
    // used.
    return Java::PGRuntime::existing();
}

uint32_t AppAddApplication(CApplication* application)
{
    return AppRunTime() ? AppRunTime()->AddApplication(application) : 0;
}

void AppRemoveApplication(CApplication* application)
{
    if (AppRunTime())
        AppRunTime()->RemoveApplication(application);
}

void AppSelectActiveApplication()
{
    if (AppRunTime())
        AppRunTime()->SelectActiveApplication();
}

void AppWriteOutputViewer(const char* text)
{
    if (AppRunTime())
        AppRunTime()->WriteOutputViewerText(text);
}
