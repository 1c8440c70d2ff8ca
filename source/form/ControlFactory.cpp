// The control factory: every control of a form is made here from its window type.
#include "form/CForm.h"

#include "applic/CApplication.h"
#include "applic/ProgramLog.h"
#include "controlbase/CControl.h"
#include "controlbase/ControlMakers.h"
#include "vomos/VomLog.h"

namespace {

constexpr uint32_t kTypeUnsupported = 33;

// Types 1 to 33 that have a class of the client's, built or still to come; 29 (menus are the menu code's),
// 31 and 32 have none, and the OLE and ActiveX types are always made as the placeholder.
constexpr bool kBuilt[34] = {
    false, true, true, true, true, true, true, true, true, true,   // 0 to 9
    true, true, false, false, true, true, true, true, true, true,  // 10 to 19
    true, true, true, true, false, true, true, true, true, false,  // 20 to 29
    true, false, false, true,                                      // 30 to 33
};

} // namespace

CControl* CForm::CreateControl(uint32_t type, CForm* owner)
{
    const uint32_t requested = type;
    if (!m_pApplication || !m_pApplication->IsControlTypeSupported(type))
        type = kTypeUnsupported;
    if (type < 1 || type > kTypeUnsupported || !kBuilt[type]) {
        ProgramLog().log("Control of unknown type %u refused on form %s", requested, GetName());
        return nullptr;
    }
    CControl* made = MakeControl(type, requested);
    if (made)
        made->SetOwnerForm(owner);
    return made;
}
