/*
 * Keeps one process-wide pointer to the control services and answers with a built-in default
 * object while none is registered; the release store pairs with the acquire load, so a reader on
 * another thread sees the registered object fully set up.
 */
#include "form/ControlServices.h"

#include <atomic>

namespace {

CControlServices g_noControls;
std::atomic<CControlServices*> g_pControlServices{nullptr};

} // namespace

CControlServices& ControlServices()
{
    CControlServices* services = g_pControlServices.load(std::memory_order_acquire);
    return services ? *services : g_noControls;
}

void RegisterControlServices(CControlServices* services)
{
    g_pControlServices.store(services, std::memory_order_release);
}
