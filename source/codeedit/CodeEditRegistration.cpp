#include "codeedit/CodeEditRegistration.h"

#include "applic/CodeEditorCalls.h"
#include "codeedit/VornTextEditAppCall.h"

void RegisterCodeEditControls()
{
    RegisterCodeEditorAppCall(VornTextEditApplicationCall);
}
