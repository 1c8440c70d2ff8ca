#pragma once
// What the application side asks of the client runtime (g_pRunTime). Without a runtime (tests, or
// after it has gone) each answers as a process with no main thread and no start-up does.
#include <cstdint>

class CApplication;
class Thread;
namespace Java {
class PGRuntime;
}

bool AppOnMainThread();
bool AppIsMainThread(const Thread* thread);
bool AppStartupComplete();
// The runtime's "MouseMoveTime" (200 ms without a runtime).
uint32_t AppRuntimeMouseMoveTime();
Java::PGRuntime* AppJavaRuntime();
uint32_t AppAddApplication(CApplication* application);
void AppRemoveApplication(CApplication* application);
void AppSelectActiveApplication();
void AppWriteOutputViewer(const char* text);
