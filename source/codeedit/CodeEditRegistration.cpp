/*
 * Registers a maker that returns a new CVornTextEdit for the CodeEditor window type, and the
 * handler that takes the code editor's application calls.
 */
#include "codeedit/CodeEditRegistration.h"

#include "applic/CodeEditorCalls.h"
#include "codeedit/CVornTextEdit.h"
#include "codeedit/VornTextEditAppCall.h"
#include "controlbase/ControlMakers.h"
#include "general/protocol/WindowTypes.h"

namespace {

CControl* makeCodeEditor(uint32_t)
{
    return new CVornTextEdit();
}

} // namespace

void RegisterCodeEditControls()
{
    RegisterControlMaker(WindowType::CodeEditor, makeCodeEditor);
    RegisterCodeEditorAppCall(VornTextEditApplicationCall);
}
