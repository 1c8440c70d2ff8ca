// The makers of the standard controls' window types.
#include "control/ControlRegistration.h"

#include "control/CBaseControl.h"
#include "control/CBrowse.h"
#include "control/CButton.h"
#include "control/CCheckBox.h"
#include "control/CFolder.h"
#include "control/CFrame.h"
#include "control/CGroupBox.h"
#include "control/CLabel.h"
#include "control/CMultiMedia.h"
#include "control/COption.h"
#include "control/CPicture.h"
#include "control/CProgressBar.h"
#include "control/CUnsupportedControl.h"
#include "control/CVornMask.h"
#include "controlbase/ControlMakers.h"
#include "general/protocol/WindowTypes.h"

namespace {

// Serves the classes whose constructor needs no argument. The requested type goes unused, since
// the class alone decides what is made. The object comes from new and is handed back as a bare
// pointer; nothing here keeps or frees it.
template <typename Control>
CControl* make(uint32_t)
{
    return new Control;
}

CControl* makeFrame(uint32_t)
{
    // CFrame stands for two window types, and the flag tells them apart: true for the frame, false
    // for the status line.
    return new CFrame(true);
}

CControl* makeStatusLine(uint32_t)
{
    return new CFrame(false);
}

CControl* makeGroupBox(uint32_t)
{
    return new CGroupBox(false);
}

CControl* makeSheet(uint32_t)
{
    // CGroupBox is shared in the same way, with true for a sheet and false for a plain group box.
    return new CGroupBox(true);
}

// The placeholder keeps the type it stands for.
CControl* makePlaceholder(uint32_t requested)
{
    return new CUnsupportedControl(requested);
}

} // namespace

// Ties each window type to the function that makes its control. A new control needs a line here,
// and its own maker as well if its constructor takes an argument.
void RegisterControls()
{
    RegisterControlMaker(WindowType::BaseControl, make<CBaseControl>);
    RegisterControlMaker(WindowType::Browse, make<CBrowse>);
    RegisterControlMaker(WindowType::Button, make<CButton>);
    RegisterControlMaker(WindowType::CheckBox, make<CCheckBox>);
    RegisterControlMaker(WindowType::Folder, make<CFolder>);
    RegisterControlMaker(WindowType::Frame, makeFrame);
    RegisterControlMaker(WindowType::GroupBox, makeGroupBox);
    RegisterControlMaker(WindowType::Label, make<CLabel>);
    RegisterControlMaker(WindowType::MultiMedia, make<CMultiMedia>);
    RegisterControlMaker(WindowType::OptionButton, make<COption>);
    RegisterControlMaker(WindowType::Picture, make<CPicture>);
    RegisterControlMaker(WindowType::ProgressBar, make<CProgressBar>);
    RegisterControlMaker(WindowType::Sheet, makeSheet);
    RegisterControlMaker(WindowType::StatusLine, makeStatusLine);
    RegisterControlMaker(WindowType::MaskedPictureButton, make<CVornMask>);
    RegisterControlMaker(WindowType::Unsupported, makePlaceholder);
}
