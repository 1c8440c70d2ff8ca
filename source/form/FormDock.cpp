// The floating form of an undocked dock bar.
#include "form/CFormDock.h"

#include "applic/CApplication.h"

namespace {

constexpr uint32_t kRequestDestroyWindow = 4;

} // namespace

void CFormDock::OnChildDestroyed(CWindow* child)
{
    // Its own unload takes its children with it: that says nothing new.
    if (IsDeleted() || m_loadState == FORM_UNLOADING)
        return;
    for (CWindow* c = GetFirstCreated(); c; c = c->GetNextCreated()) {
        if (c != child && c->IsShown())
            return;
    }
    if (m_pApplication)
        m_pApplication->SendRequest(kRequestDestroyWindow, 0, this, nullptr, nullptr, nullptr, nullptr, true);
    Destroy();
}
