/*
 * Gives callers the registered form services, or a built-in default object while none is
 * registered, so FormServices() needs no null check.
 */
#include "window/FormServices.h"

#include <atomic>

namespace {

CFormServices g_noForms;
std::atomic<CFormServices*> g_pFormServices{nullptr};

} // namespace

CFormServices& FormServices()
{
    CFormServices* services = g_pFormServices.load(std::memory_order_acquire);
    return services ? *services : g_noForms;
}

// The object is not copied or owned here and must outlive its registration; null brings the
// default back.
void RegisterFormServices(CFormServices* services)
{
    g_pFormServices.store(services, std::memory_order_release);
}
