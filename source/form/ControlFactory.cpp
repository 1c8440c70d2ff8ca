// The control factory: every control of a form is made here from its window type.
#include "form/CForm.h"

#include "applic/CApplication.h"
#include "applic/ProgramLog.h"
#include "controlbase/CControl.h"
#include "controlbase/ControlMakers.h"
#include "general/ControlTypeTable.h"
#include "general/protocol/WindowTypes.h"
#include "vomos/VomLog.h"

// Returns null when the type has no table row or no class, or when MakeControl makes nothing, so
// callers must check before using the control.
CControl* CForm::CreateControl(uint32_t type, CForm* owner)
{
    // Kept because type may be replaced by Unsupported below; the log and MakeControl still need
    // the type asked for.
    const uint32_t requested = type;
    if (!m_pApplication || !m_pApplication->IsControlTypeSupported(type))
        type = WindowType::Unsupported;
    const ControlTypeRow* row = FindControlType(type);
    if (!row || !row->hasClass) {
        ProgramLog().log("Control of unknown type %u refused on form %s", requested, GetName());
        return nullptr;
    }
    CControl* made = MakeControl(type, requested);
    if (made)
        made->SetOwnerForm(owner);
    return made;
}
