/*
 * Hands RegisterControlMaker a function that allocates a new CEditMask for WindowType::EditMask,
 * leaving the control to whoever calls that function.
 */
#include "editmask/EditMaskRegistration.h"

#include "controlbase/ControlMakers.h"
#include "editmask/CEditMask.h"
#include "general/protocol/WindowTypes.h"

namespace {

CControl* makeEditMask(uint32_t)
{
    return new CEditMask;
}

} // namespace

void RegisterEditMaskControls()
{
    RegisterControlMaker(WindowType::EditMask, makeEditMask);
}
