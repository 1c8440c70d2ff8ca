#include "textedit/TextEditRegistration.h"

#include "controlbase/ControlMakers.h"
#include "textedit/CTextBox.h"

namespace {

CControl* makeTextBox(uint32_t)
{
    return new CTextBox;
}

} // namespace

void RegisterTextEditControls()
{
    RegisterControlMaker(WINDOW_TYPE_TEXT_BOX, makeTextBox);
}
