// The registered form services, and what is done without forms.
#include "applic/AppFormServices.h"

#include <atomic>

#include "applic/CApplication.h"

namespace {

// Used until real services are registered, so AppFormServices() can return a reference without its
// callers testing for null.
CAppFormServices g_noFormServices;
std::atomic<CAppFormServices*> g_pAppFormServices{nullptr};

} // namespace

CAppFormServices& AppFormServices()
{
    CAppFormServices* services = g_pAppFormServices.load(std::memory_order_acquire);
    return services ? *services : g_noFormServices;
}

void RegisterAppFormServices(CAppFormServices* services)
{
    g_pAppFormServices.store(services, std::memory_order_release);
}

CForm* CAppFormServices::BeginModal(CApplication& application)
{
    return application.GetFormChain();
}

void CAppFormServices::ReenableDisabledForms(CApplication& application, CForm* form)
{
    (void)form;
    uint32_t windowId = 0;
    // Each successful call removes the last record. The loop ends when the list is empty or its
    // last record comes from a shallower modal depth. The ids are dropped, since nothing is
    // enabled here.
    while (application.GetModalState().TakeDisabledAtDepth(&windowId)) {
    }
}

bool CAppFormServices::KeepsApplicationOpen(CApplication& application, bool* allPlain)
{
    *allPlain = application.GetFormChain() == nullptr;
    // Without forms nothing holds the application open; allPlain is true only when the form chain
    // is empty.
    return false;
}
