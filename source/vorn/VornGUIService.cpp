#include "VornGUIService.h"

#include "CommandLineSettings.h"
#include "ProgramLog.h"
#include "vomos/CallBacks.h"
#include "vomos/IniSettings.h"
#include "vomos/VomLog.h"
#include "win32/Tls.h"

uint32_t g_tlsApplicationSlot = TLS_OUT_OF_INDEXES;

int32_t VornGUIService::Initialise()
{
    g_tlsApplicationSlot = TlsAlloc();
    if (g_tlsApplicationSlot == TLS_OUT_OF_INDEXES)
        ProgramLog().log("No thread-local slot for the applications");
    vosSetVornThreadStore(g_tlsApplicationSlot);
    return 0;
}

int32_t VornGUIService::Run()
{
    if (!vosIsConfigurationReady()) {
        LogStartupError(VR_CONFIGURATION_NOT_READY, getIniFileName().c_str());
        Stop(true);
        return static_cast<int32_t>(VR_CONFIGURATION_NOT_READY);
    }
    CCommandLineSettings settings;
    const VRESULT result = settings.Load();
    if (result != VR_OK) {
        Stop(true);
        return static_cast<int32_t>(result);
    }
    ProgramLog().info("Start-up settings: %s mode, application %s, schema %s", settings.IsThinClient() ? "thin-client" : "standard",
                      settings.App().c_str(), settings.Schema().c_str());
    return 0;
}

int32_t VornGUIService::Stop(bool /*flag*/)
{
    // Nothing runs yet that a stop would end.
    return 0;
}

int32_t VornGUIService::Shutdown(int32_t code)
{
    if (g_tlsApplicationSlot != TLS_OUT_OF_INDEXES)
        TlsFree(g_tlsApplicationSlot);
    g_tlsApplicationSlot = TLS_OUT_OF_INDEXES;
    return code == -1 ? 0 : code;
}
