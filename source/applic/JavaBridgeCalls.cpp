// The program's side of the calls the bridge's natives make.
#include "drawkit/JavaProgramCalls.h"

#include "CApplication.h"
#include "CRunTime.h"
#include "InternalEvents.h"
#include "ResultCodes.h"

namespace JavaBridge {

uint32_t ApplicationThreadEvent(CApplication* application, int32_t value1, int32_t value2, int32_t kind,
                                int64_t data1, int64_t data2)
{
    // Without the runtime nothing can be bound, and a posting thread must not go on as if it were.
    if (!g_pRunTime)
        return kind == WORK_BIND_THREAD ? VR_APP_NOT_STARTED : 0;
    return g_pRunTime->ApplicationThreadEvent(application, value1, value2, kind, data1, data2);
}

void HelperThreadMain(CApplication* application)
{
    if (application)
        application->HelperThreadMain();
}

int FilterJavaEvent(GuiEventRecord* record)
{
    if (!g_pRunTime)
        return 0;
    return g_pRunTime->FilterJavaEvent(record);
}

int DispatchEvent(CApplication* application, GuiEventRecord* record)
{
    return application ? application->DispatchEvent(record) : 0;
}

CApplication* CurrentApplication()
{
    return CApplication::ApplicationFromThread();
}

} // namespace JavaBridge
