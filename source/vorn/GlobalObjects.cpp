#include "GlobalObjects.h"

#include "ProgramLog.h"
#include "ThinTcpConnection.h"
#include "vomos/DllDesc.h"
#include "vomos/ThreadMutex.h"
#include "vomos/VomLog.h"
#include "vomos/XHeap.h"

namespace {

// One object so that the order of construction is the order of the members, and the destruction the
// reverse, whatever the order of the translation units' statics. The font table, the image-library loader
// and the timer-slot table belong to the window and picture code and live there.
struct GlobalObjects {
    Module module{};
    XHeap& heap = vosPrivateHeap();
    ThreadMutex global{"VornGlobal"};
    VomLog log{"vornpg"};
    DllDesc editLibrary{"vrnedit", false};
    ThreadMutex scintilla{"ScintillaIface"};
    ThreadMutex thinTcpSsl{"ThinTCPSSL"};

    GlobalObjects()
    {
        module.name = "vornpg";
        module.version = VORN_VERSION_TEXT;
        module.handle = nullptr;
        // The transport closes connections under the same mutex as the rest of the program.
        ThinTcpSetGlobalMutex(&global);
    }
    ~GlobalObjects() { ThinTcpSetGlobalMutex(nullptr); }
};

GlobalObjects& globals()
{
    static GlobalObjects objects;
    return objects;
}

} // namespace

Module& VornModule()
{
    return globals().module;
}

XHeap& VornPrivateHeap()
{
    return globals().heap;
}

ThreadMutex& VornGlobalMutex()
{
    return globals().global;
}

DllDesc& VornEditLibrary()
{
    return globals().editLibrary;
}

ThreadMutex& ScintillaIfaceMutex()
{
    return globals().scintilla;
}

ThreadMutex& ThinTcpSslMutex()
{
    return globals().thinTcpSsl;
}

VomLog& ProgramLog()
{
    return globals().log;
}

void InitGlobalObjects()
{
    globals();
}

VornGlobalLock::VornGlobalLock()
{
    VornGlobalMutex().acquire();
}

VornGlobalLock::~VornGlobalLock()
{
    VornGlobalMutex().relinquish();
}
