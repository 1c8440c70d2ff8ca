// The entry points the file answers when the platform's processes load it as a library, and the handler
// of pure virtual calls.
#include "vorn/EntryPoints.h"

#include "applic/CApplication.h"
#include "applic/GlobalObjects.h"
#include "general/ResultCodes.h"
#include "applic/ProgramLog.h"
#include "vomos/DllDesc.h"
#include "vomos/VomLog.h"

#include <cstdlib>

namespace {

constexpr uint32_t kProcessAttach = 1;
constexpr uint32_t kVersionRecordSize = 20;

// Up to three decimal numbers, each ending at the first character outside '0'..'9' and separated by one
// such character.
void parseVersionText(const char* text, VosDllVersion& version)
{
    uint32_t* fields[] = {&version.major, &version.minor, &version.build};
    const char* cursor = text;
    for (uint32_t* field : fields) {
        if (!cursor || *cursor < '0' || *cursor > '9')
            return;
        uint32_t value = 0;
        while (*cursor >= '0' && *cursor <= '9')
            value = value * 10 + static_cast<uint32_t>(*cursor++ - '0');
        *field = value;
        if (*cursor == '\0')
            return;
        ++cursor;
    }
}

} // namespace

extern "C" VORN_EXPORT int DllMain(void* instance, uint32_t reason, void* /*reserved*/)
{
    if (reason != kProcessAttach)
        return 1;
    Module& module = VornModule();
    if (!module.handle)
        module.handle = instance;
    return 1;
}

extern "C" VORN_EXPORT uint32_t DllGetVersion(VosDllVersion* version)
{
    if (!version || version->size < kVersionRecordSize)
        return 0xFFFFFFFF;
    version->major = 6;
    version->minor = 3;
    version->build = 12;
    version->platform = 2;
    // No version resource on this system: the record compiled into the program stands for it.
    parseVersionText(VornModule().version, *version);
    return 0;
}

extern "C" VORN_EXPORT uint32_t VornObjectProc(uint32_t objectId, uint32_t command, uint32_t option,
                                               DskParam* param1, DskParam* param2)
{
    CApplication* application = CApplication::ApplicationFromThread();
    if (!application)
        return VR_NO_APPLICATION;
    // The request runs as a server request of that application would.
    return application->DispatchRequest(objectId, command, static_cast<int32_t>(option), param1, param2);
}

void PureCallHandler()
{
    // A pure virtual call is a program fault: log it and end with a core dump for the post-mortem.
    ProgramLog().log("Pure virtual function call: process dump requested");
    std::abort();
}

// The C++ runtime calls this for every pure virtual slot.
extern "C" void __cxa_pure_virtual()
{
    PureCallHandler();
}
