/*
 * Counts sound alerts and calls the handler set at that moment, if there is one; both are atomics
 * shared between threads.
 */
#include "vomos/SoundAlert.h"

#include <atomic>

namespace {

std::atomic<uint32_t> g_alerts{0};
std::atomic<VosSoundAlertHandler> g_handler{nullptr};

} // namespace

void vosSoundAlert()
{
    g_alerts.fetch_add(1);
    if (VosSoundAlertHandler handler = g_handler.load())
        handler();
}

uint32_t vosSoundAlertCount()
{
    return g_alerts.load();
}

void vosSetSoundAlertHandler(VosSoundAlertHandler handler)
{
    g_handler.store(handler);
}
