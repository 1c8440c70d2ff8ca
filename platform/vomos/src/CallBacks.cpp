/*
 * Keeps process-wide hooks that one part of the program sets and another fetches or runs. The
 * single hooks are atomics, where the last value set wins. Generic call-backs share a locked table
 * of 64 slots and are known by number.
 */
#include "vomos/CallBacks.h"

#include <atomic>
#include <mutex>

namespace {

std::atomic<uint32_t> g_threadStore{0xFFFFFFFF};
std::atomic<VosCnetSendToPmapProc> g_cnetSendToPmap{nullptr};
std::atomic<VosFatClientProc> g_fatClient{nullptr};

constexpr int64_t kGenericCallBacks = 64;
std::mutex g_genericLock;
VosGenericCallBackProc g_generic[kGenericCallBacks] = {};

} // namespace

void vosSetVornThreadStore(uint32_t slot)
{
    g_threadStore = slot;
}

uint32_t vosGetVornThreadStore()
{
    return g_threadStore.load();
}

void vosSetCnetSendToPmapCallBack(VosCnetSendToPmapProc proc)
{
    g_cnetSendToPmap = proc;
}

VosCnetSendToPmapProc vosGetCnetSendToPmapCallBack()
{
    return g_cnetSendToPmap.load();
}

void vosSetFatClientCallBack(VosFatClientProc proc)
{
    g_fatClient = proc;
}

VosFatClientProc vosGetFatClientCallBack()
{
    return g_fatClient.load();
}

// Answers the slot index plus one, so the first slot is 1 and 0 is left to mean a null proc or a
// full table.
int64_t vosRegisterGenericCallBack(VosGenericCallBackProc proc)
{
    if (!proc)
        return 0;
    std::lock_guard<std::mutex> guard(g_genericLock);
    for (int64_t i = 0; i < kGenericCallBacks; ++i) {
        if (!g_generic[i]) {
            g_generic[i] = proc;
            return i + 1;
        }
    }
    return 0;
}

// The freed number is given out again by a later registration, so the caller must not use it any
// more.
void vosUnregisterGenericCallBack(int64_t callback)
{
    if (callback < 1 || callback > kGenericCallBacks)
        return;
    std::lock_guard<std::mutex> guard(g_genericLock);
    g_generic[callback - 1] = nullptr;
}

uint32_t vosInvokeGenericCallBack(int64_t callback, int64_t data)
{
    if (callback < 1 || callback > kGenericCallBacks)
        return VOS_CALLBACK_UNKNOWN;
    VosGenericCallBackProc proc = nullptr;
    {
        std::lock_guard<std::mutex> guard(g_genericLock);
        proc = g_generic[callback - 1];
    }
    // Run outside the lock: the call-back may register or unregister others.
    if (!proc)
        return VOS_CALLBACK_UNKNOWN;
    proc(data);
    return 0;
}
