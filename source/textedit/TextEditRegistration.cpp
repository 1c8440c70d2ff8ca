#include "textedit/TextEditRegistration.h"

#include "control/ControlRegistration.h"
#include "textedit/CTextBox.h"

namespace {

CControl* makeTextBox(uint32_t)
{
    return new CTextBox;
}

} // namespace

void RegisterTextEditControls()
{
    RegisterControlClass(ControlClass::TextBox, makeTextBox);
}
