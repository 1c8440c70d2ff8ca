// The program's side of the calls the bridge's natives make: the runtime's work on an event thread and
// its event filter, the applications' posting threads and dispatchers.
#include "ProgramCalls.h"

#include "applic/CApplication.h"
#include "applic/InternalEvents.h"
#include "drawkit/JavaProgramCalls.h"
#include "general/ResultCodes.h"
#include "vorn/CRunTime.h"
#include "window/CPictureAnimation.h"

namespace {

class RunTimeProgramCalls final : public JavaBridge::ProgramCalls {
public:
    uint32_t ApplicationThreadEvent(CApplication* application, int32_t value1, int32_t value2, int32_t kind,
                                    int64_t data1, int64_t data2) override
    {
        // Without the runtime nothing can be bound, and a posting thread must not go on as if it were.
        if (!g_pRunTime)
            return kind == WORK_BIND_THREAD ? VR_APP_NOT_STARTED : 0;
        return g_pRunTime->ApplicationThreadEvent(application, value1, value2, kind, data1, data2);
    }

    void HelperThreadMain(CApplication* application) override
    {
        if (application)
            application->HelperThreadMain();
    }

    int FilterJavaEvent(GuiEventRecord* record) override
    {
        return g_pRunTime ? g_pRunTime->FilterJavaEvent(record) : 0;
    }

    int DispatchEvent(CApplication* application, GuiEventRecord* record) override
    {
        return application ? application->DispatchEvent(record) : 0;
    }

    CApplication* CurrentApplication() override { return CApplication::ApplicationFromThread(); }

    const char* AnimationWindowName(void* animation) override
    {
        return CPictureAnimation::ThreadWindowName(animation);
    }
    void PlayAnimation(void* animation) override { CPictureAnimation::RunThread(animation); }
};

} // namespace

void RegisterRunTimeProgramCalls()
{
    static RunTimeProgramCalls calls;
    JavaBridge::RegisterProgramCalls(&calls);
}
