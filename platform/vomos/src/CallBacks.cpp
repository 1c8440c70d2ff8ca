#include "vomos/CallBacks.h"

#include <atomic>

namespace {
std::atomic<uint32_t> g_threadStore{0xFFFFFFFF};
}

void vosSetVornThreadStore(uint32_t slot)
{
    g_threadStore = slot;
}

uint32_t vosGetVornThreadStore()
{
    return g_threadStore.load();
}
