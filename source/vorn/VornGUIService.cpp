/*
 * Runs the client as a service whose stages share g_pRunTime and g_tlsApplicationSlot. Initialise
 * creates the runtime and reserves the slot, Run starts the runtime and stays in its main loop,
 * Stop ends the applications, and Shutdown waits for them before freeing both. Run needs a
 * successful Initialise before it, while Stop and Shutdown accept a null runtime.
 */
#include "vorn/VornGUIService.h"

#include "vorn/CRunTime.h"
#include "applic/GlobalObjects.h"
#include "applic/PmapEntry.h"
#include "general/ProcessFlags.h"
#include "applic/ProgramLog.h"
#include "vomos/CallBacks.h"
#include "vomos/DllDesc.h"
#include "vomos/SystemInfo.h"
#include "vomos/VomLog.h"
#include "vomos/XHeap.h"
#include "win32/Tls.h"
#include "win32/Winsock.h"

#include <new>

uint32_t g_tlsApplicationSlot = TLS_OUT_OF_INDEXES;

namespace {

// After a stop the applications end on their own threads; one whose thread hangs is ended by the
// runtime's Close after this many seconds rather than keeping the process for ever.
constexpr int kMaxShutdownWaits = 10;

// Standard mode: the object-manager library stops the platform's application threads.
void stopPlatformApplicationThreads(bool flag)
{
    DllDesc library("vom", true);
    if (!library.isLoaded())
        return;
    auto stopAll = reinterpret_cast<VomStopAllApplicationThreadsProc>(library.getMethod("vomStopAllApplicationThreads"));
    if (stopAll)
        stopAll(flag ? 1 : 0);
    library.unload();
}

} // namespace

int32_t VornGUIService::Initialise()
{
    void* block = VornPrivateHeap().alloc(sizeof(CRunTime));
    if (!block)
        return -100;
    // Placement new builds the object in private-heap memory, so Shutdown has to call the
    // destructor and free the block itself; delete would use the wrong allocator.
    g_pRunTime = new (block) CRunTime;
    g_tlsApplicationSlot = TlsAlloc();
    if (g_tlsApplicationSlot == TLS_OUT_OF_INDEXES)
        ProgramLog().log("No thread-local slot for the applications");
    vosSetVornThreadStore(g_tlsApplicationSlot);
    return 0;
}

int32_t VornGUIService::Run()
{
    const VRESULT result = g_pRunTime->Startup();
    // MainLoop is skipped on failure, so applications already listed are told to end here.
    if (result != VR_OK) {
        Stop(true);
        return static_cast<int32_t>(result);
    }
    g_pRunTime->MainLoop();
    return static_cast<int32_t>(g_pRunTime->GetStartupResult());
}

int32_t VornGUIService::Stop(bool flag)
{
    if (!g_pRunTime)
        return 0;
    g_pRunTime->StopApplications();
    if (!g_isThinClient)
        stopPlatformApplicationThreads(flag);
    return 0;
}

int32_t VornGUIService::Shutdown(int32_t code)
{
    if (g_isThinClient)
        WSACleanup();
    else
        stopPlatformApplicationThreads(true);
    if (g_pRunTime) {
        // Leaves early once the count reaches zero, otherwise after ten sleeps of 1000 ms. The
        // wait must precede the destructor because running applications may still use the runtime.
        for (int wait = 0; wait < kMaxShutdownWaits && g_pRunTime->GetRunningCount() != 0; ++wait)
            vosSleep(1000);
        g_pRunTime->~CRunTime();
        VornPrivateHeap().free(g_pRunTime);
        g_pRunTime = nullptr;
    }
    if (g_tlsApplicationSlot != TLS_OUT_OF_INDEXES)
        TlsFree(g_tlsApplicationSlot);
    // The reset keeps a repeated Shutdown from freeing the slot twice.
    g_tlsApplicationSlot = TLS_OUT_OF_INDEXES;
    return code == -1 ? 0 : code;
}
