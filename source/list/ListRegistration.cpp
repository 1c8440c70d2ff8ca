/*
 * Hands RegisterControlMaker a function that returns a new list box for the ListBox window type.
 */
#include "list/ListRegistration.h"

#include "controlbase/ControlMakers.h"
#include "general/protocol/WindowTypes.h"
#include "list/CListBox.h"

namespace {

CControl* makeListBox(uint32_t)
{
    return new CListBox();
}

} // namespace

void RegisterListControls()
{
    RegisterControlMaker(WindowType::ListBox, makeListBox);
}
