/*
 * Hands the control registry a factory that creates a new CPicture per call.
 */
#include "control/CPicture.h"
#include "control/ControlRegistration.h"

namespace {

CControl* makePicture(uint32_t)
{
    return new CPicture;
}

} // namespace

void RegisterPictureControl()
{
    RegisterControlClass(ControlClass::Picture, makePicture);
}
