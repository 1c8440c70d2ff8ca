#pragma once
// The runtime's private steps that the tests of this directory run one by one (the runtime names this
// class its friend). One definition for every test file of the binary.
#include "vorn/CRunTime.h"

class CRunTimeTestAccess {
public:
    static VRESULT StartupThinClient(CRunTime& runtime, bool& automaticDownload, bool& useCacheFile)
    {
        return runtime.StartupThinClient(automaticDownload, useCacheFile);
    }
    static void WaitForStartupApplication(CRunTime& runtime) { runtime.WaitForStartupApplication(); }
    static bool AwaitStartupApplication(CRunTime& runtime, int polls) { return runtime.AwaitStartupApplication(polls); }
    static VRESULT CheckDownloadList(CRunTime& runtime) { return runtime.CheckDownloadList(); }
    // The Java runtime the runtime holds (the caller keeps and frees it) and whether it has a display.
    static void SetJavaRuntime(CRunTime& runtime, Java::PGRuntime* java) { runtime.m_pPGRuntime = java; }
    static void SetDisplayAvailable(CRunTime& runtime, bool on) { runtime.m_displayAvailable = on; }
};
