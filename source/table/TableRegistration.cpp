/*
 * Ties the table window type to a maker that returns a newly allocated CTable on each call.
 */
#include "table/TableRegistration.h"

#include "controlbase/ControlMakers.h"
#include "general/protocol/WindowTypes.h"
#include "table/CTable.h"

namespace {

CControl* makeTable(uint32_t)
{
    return new CTable;
}

} // namespace

void RegisterTableControls()
{
    RegisterControlMaker(WindowType::Table, makeTable);
}
