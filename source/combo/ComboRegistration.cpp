/*
 * Links the combo box window type to a maker, so that calling RegisterComboControls lets the
 * control factory create CComboBox objects.
 */
#include "combo/ComboRegistration.h"

#include "combo/CComboBox.h"
#include "controlbase/ControlMakers.h"
#include "general/protocol/WindowTypes.h"

namespace {

CControl* makeComboBox(uint32_t)
{
    return new CComboBox();
}

} // namespace

void RegisterComboControls()
{
    RegisterControlMaker(WindowType::ComboBox, makeComboBox);
}
