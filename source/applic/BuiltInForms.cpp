/*
 * Publishes one shared pointer to the built-in forms; while none is registered, lookups get an
 * empty default object instead.
 */
#include "applic/BuiltInForms.h"

#include <atomic>

namespace {

CBuiltInForms g_noForms;
std::atomic<CBuiltInForms*> g_pForms{nullptr};

} // namespace

CBuiltInForms& BuiltInForms()
{
    CBuiltInForms* forms = g_pForms.load(std::memory_order_acquire);
    return forms ? *forms : g_noForms;
}

void RegisterBuiltInForms(CBuiltInForms* forms)
{
    g_pForms.store(forms, std::memory_order_release);
}
