#include "controlbase/CDialogControl.h"

#include "controlbase/CControl.h"

namespace {

CDialogControl g_noDialogControl;

} // namespace

CDialogControl& DialogControlOf(CControl* control)
{
    CDialogControl* parts = control ? control->AsDialogControl() : nullptr;
    return parts ? *parts : g_noDialogControl;
}
