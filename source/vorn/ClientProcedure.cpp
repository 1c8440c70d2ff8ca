// The client procedure that the platform's libraries call on an application's thread.
#include "vorn/CRunTime.h"
#include "vorn/EntryPoints.h"

#include "applic/CApplication.h"
#include "applic/RequestValues.h"
#include "general/DskParamOps.h"
#include "general/protocol/AppCommands.h"

// Passes a command on to the application of the calling thread, answering 0 when there is none,
// but shows the message box itself, so that works without an application too. BeginModal and
// EndModal bracket the box, the second taking back the form the first returned. The user's choice
// goes into the second parameter, if given; the return value stays 0.
int64_t VornClientProc(uint32_t command, DskParam* first, DskParam* second)
{
    CApplication* application = CApplication::ApplicationFromThread();
    if (command != AppCommand::AppMsgBox)
        return application ? static_cast<int64_t>(application->ClientCommand(command, first, second)) : 0;
    const char* text = CommandText(first, 0);
    const char* caption = CommandText(first, 1);
    if ((!caption || !*caption) && application)
        caption = application->GetName();
    int32_t style = 0;
    CommandInteger(first, 2, &style);
    CForm* staying = application ? application->BeginModal() : nullptr;
    const int32_t answer =
        g_pRunTime ? g_pRunTime->MessageBox(text ? text : "", caption, static_cast<uint32_t>(style)) : 0;
    if (application)
        application->EndModal(staying);
    if (second)
        MakeParamInteger(second, static_cast<uint32_t>(answer), second->header.mode);
    return 0;
}
