#include "AppRuntime.h"

#include "CRunTime.h"
#include "drawkit/PGRuntime.h"
#include "vomos/ThreadManager.h"

bool AppOnMainThread()
{
    Thread* current = ThreadManager::currentThread();
    return g_pRunTime && current && current == g_pRunTime->GetMainThread();
}

bool AppIsMainThread(const Thread* thread)
{
    return g_pRunTime && thread && thread == g_pRunTime->GetMainThread();
}

bool AppStartupComplete()
{
    return g_pRunTime && g_pRunTime->IsStartupComplete();
}

uint32_t AppRuntimeMouseMoveTime()
{
    if (!g_pRunTime)
        return 200;
    return static_cast<uint32_t>(g_pRunTime->GetMouseMoveTime());
}

Java::PGRuntime* AppJavaRuntime()
{
    if (g_pRunTime && g_pRunTime->GetPGRuntime())
        return g_pRunTime->GetPGRuntime();
    return Java::PGRuntime::existing();
}

uint32_t AppAddApplication(CApplication* application)
{
    return g_pRunTime ? g_pRunTime->AddApplication(application) : 0;
}

void AppRemoveApplication(CApplication* application)
{
    if (g_pRunTime)
        g_pRunTime->RemoveApplication(application);
}

void AppSelectActiveApplication()
{
    if (g_pRunTime)
        g_pRunTime->SelectActiveApplication();
}

void AppWriteOutputViewer(const char* text)
{
    if (g_pRunTime)
        g_pRunTime->WriteOutputViewerText(text);
}
