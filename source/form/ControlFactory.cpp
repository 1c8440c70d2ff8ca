// The control factory: every control of a form is made here from its window type.
#include "form/CForm.h"

#include "applic/CApplication.h"
#include "applic/ProgramLog.h"
#include "form/ControlServices.h"
#include "vomos/VomLog.h"

namespace {

constexpr uint32_t kTypeUnsupported = 33;

struct ControlBuild {
    bool exists;
    ControlClass kind;
    uint32_t argument;
};

// Types 1 to 33; 29 (menus are the menu code's), 31 and 32 have no class.
constexpr ControlBuild kBuilds[34] = {
    {false, ControlClass::BaseControl, 0},
    {true, ControlClass::BaseControl, 0},  // 1
    {true, ControlClass::Browse, 0},
    {true, ControlClass::Button, 0},
    {true, ControlClass::CheckBox, 0},
    {true, ControlClass::ComboBox, 0},     // 5
    {true, ControlClass::Folder, 0},
    {true, ControlClass::Frame, 1},        // frame
    {true, ControlClass::GroupBox, 0},     // group box
    {true, ControlClass::ScrollBar, 0},    // horizontal
    {true, ControlClass::Label, 0},        // 10
    {true, ControlClass::ListBox, 0},
    {false, ControlClass::Unsupported, 0},  // OLE control container: always a placeholder
    {false, ControlClass::Unsupported, 0},  // OLE control: always a placeholder
    {true, ControlClass::Option, 0},
    {true, ControlClass::Picture, 0},      // 15
    {true, ControlClass::GroupBox, 1},     // folder sheet
    {true, ControlClass::Frame, 0},        // status line
    {true, ControlClass::Table, 0},
    {true, ControlClass::TextBox, 0},
    {true, ControlClass::ScrollBar, 1},    // 20, vertical
    {true, ControlClass::MultiMedia, 0},
    {true, ControlClass::ProgressBar, 0},
    {true, ControlClass::VornMask, 0},
    {false, ControlClass::Unsupported, 0},  // ActiveX control: always a placeholder
    {true, ControlClass::EditMask, 0},     // 25
    {true, ControlClass::DockBar, 0},
    {true, ControlClass::DockContainer, 0},
    {true, ControlClass::RichText, 0},
    {false, ControlClass::Unsupported, 0},  // menu
    {true, ControlClass::VornTextEdit, 0},  // 30
    {false, ControlClass::Unsupported, 0},
    {false, ControlClass::Unsupported, 0},
    {true, ControlClass::Unsupported, 0},  // 33, the placeholder
};

} // namespace

CWindow* CForm::CreateControl(uint32_t type, CForm* owner)
{
    const uint32_t requested = type;
    if (!m_pApplication || !m_pApplication->IsControlTypeSupported(type))
        type = kTypeUnsupported;
    if (type < 1 || type > kTypeUnsupported || !kBuilds[type].exists) {
        ProgramLog().log("Control of unknown type %u refused on form %s", requested, GetName());
        return nullptr;
    }
    const ControlBuild& build = kBuilds[type];
    const uint32_t argument = type == kTypeUnsupported ? requested : build.argument;
    return ControlServices().MakeControl(build.kind, argument, owner);
}
