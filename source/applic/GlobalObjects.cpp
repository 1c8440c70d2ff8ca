#include "applic/GlobalObjects.h"

#include "general/FreeImageDesc.h"
#include "applic/ProgramLog.h"
#include "thintcp/ThinTcpConnection.h"
#include "applic/TimerSlot.h"
#include "vomos/Array.h"
#include "vomos/DllDesc.h"
#include "vomos/ThreadMutex.h"
#include "vomos/Vector.h"
#include "vomos/VomLog.h"
#include "vomos/XHeap.h"

namespace {

// One object so that the order of construction is the order of the members, and the destruction the
// reverse, whatever the order of the translation units' statics.
struct GlobalObjects {
    Module module{};
    XHeap& heap = vosPrivateHeap();
    ThreadMutex global{"VornGlobal"};
    Array<CFont, 20> fonts;        // made with room for 20
    VomLog log{"vornpg"};
    FreeImageDesc freeImage{false};
    Vector<tagTimerSlot, 3> timers; // made with room for 3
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

Array<CFont, 20>& VornFontTable()
{
    return globals().fonts;
}

FreeImageDesc& VornFreeImageLibrary()
{
    return globals().freeImage;
}

bool IsFreeImageLoaded()
{
    if (globals().freeImage.isProcLoaded())
        return true;
    globals().log.info("FreeImage entry points missing");
    return false;
}

Vector<tagTimerSlot, 3>& VornTimerSlots()
{
    return globals().timers;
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
