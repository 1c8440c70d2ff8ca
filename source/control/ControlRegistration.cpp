// The makers of the standard controls' window types.
#include "control/ControlRegistration.h"

#include "control/CBaseControl.h"
#include "control/CButton.h"
#include "control/CCheckBox.h"
#include "control/CLabel.h"
#include "control/CPicture.h"
#include "control/CProgressBar.h"
#include "control/CUnsupportedControl.h"
#include "controlbase/ControlMakers.h"

namespace {

template <typename Control>
CControl* make(uint32_t)
{
    return new Control;
}

// The placeholder keeps the type it stands for.
CControl* makePlaceholder(uint32_t requested)
{
    return new CUnsupportedControl(requested);
}

} // namespace

void RegisterControls()
{
    RegisterControlMaker(WINDOW_TYPE_BASE_CONTROL, make<CBaseControl>);
    RegisterControlMaker(WINDOW_TYPE_BUTTON, make<CButton>);
    RegisterControlMaker(WINDOW_TYPE_CHECK_BOX, make<CCheckBox>);
    RegisterControlMaker(WINDOW_TYPE_LABEL, make<CLabel>);
    RegisterControlMaker(WINDOW_TYPE_PICTURE, make<CPicture>);
    RegisterControlMaker(WINDOW_TYPE_PROGRESS_BAR, make<CProgressBar>);
    RegisterControlMaker(WINDOW_TYPE_UNSUPPORTED, makePlaceholder);
}
