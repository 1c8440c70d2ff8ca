#pragma once
// The controls that act as one group on a form: the members after a control in the form's list, walking
// round from the end to the first control, until the walk comes back to the control itself.
#include "controlbase/CControl.h"
#include "controlbase/CControlHost.h"

// The next control after from in the form's list, past the end to the first; none when the walk is back
// at from or from is not in the list.
inline CControl* NextInFormRound(CControl* from, bool& wrapped)
{
    CControl* next = from->GetNextControl();
    if (!next) {
        // Past the end a second time: the control is not in the list it walks.
        if (wrapped || !from->GetOwnerForm())
            return nullptr;
        wrapped = true;
        next = from->GetOwnerForm()->GetFirstControl();
    }
    return next;
}

// Calls visit for every member after start in the form's order, once round; visit answers false to stop.
template <typename IsMember, typename Visit>
void VisitGroupRound(CControl* start, IsMember isMember, Visit visit)
{
    bool wrapped = false;
    for (CControl* control = NextInFormRound(start, wrapped); control && control != start;
         control = NextInFormRound(control, wrapped)) {
        if (isMember(control) && !visit(control))
            return;
    }
}
