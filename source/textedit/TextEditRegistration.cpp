/*
 * Ties the text box window type to a maker that returns a new CTextBox on each call.
 */
#include "textedit/TextEditRegistration.h"

#include "controlbase/ControlMakers.h"
#include "general/protocol/WindowTypes.h"
#include "textedit/CTextBox.h"

namespace {

CControl* makeTextBox(uint32_t)
{
    return new CTextBox;
}

} // namespace

void RegisterTextEditControls()
{
    RegisterControlMaker(WindowType::TextBox, makeTextBox);
}
