// The makers of the dock controls' window types.
#include "dock/DockRegistration.h"

#include "controlbase/ControlMakers.h"
#include "dock/CDockBar.h"
#include "dock/CDockContainer.h"
#include "general/protocol/WindowTypes.h"

namespace {

template <typename Control>
CControl* make(uint32_t)
{
    return new Control;
}

} // namespace

void RegisterDockControls()
{
    RegisterControlMaker(WindowType::DockBar, make<CDockBar>);
    RegisterControlMaker(WindowType::DockContainer, make<CDockContainer>);
}
