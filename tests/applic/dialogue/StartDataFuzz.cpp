// libFuzzer target: the start data of command 208 applied to an application, directly and as the
// command's value, once or twice (a second arrival is applied again).
//
// Input: one byte of settings, then the start data. Settings: bit 0 through command 208 (a platform
// binary) rather than Initialize; bit 1 a display is there; bit 2 the data arrive twice, the second
// time from the byte that bits 3-7 (times 4) name.
#include "applic/ApplicationCommands.h"
#include "applic/CApplication.h"
#include "applic/RunTimeState.h"
#include "general/DskParamOps.h"
#include "general/ResultCodes.h"
#include "vomos/CallBacks.h"
#include "win32/Tls.h"

#include <cstdlib>

namespace {

// The runtime as far as the start data ask it: whether a display is there.
class DisplayRunTime final : public CRunTimeState {
public:
    uint32_t AddApplication(CApplication*) override { return 0; }
    void RemoveApplication(CApplication*) override {}
    void SelectActiveApplication() override {}
    void WriteOutputViewerText(const char*) override {}
    void SetDisplay(bool on) { m_displayAvailable = on; }
};

DisplayRunTime* g_runTime;

CRunTimeState* currentRunTime()
{
    return g_runTime;
}

// Applies the start data as the application's command or as the sign-on's reading of them; true when
// they were taken.
bool apply(CApplication& app, bool asCommand, const uint8_t* data, uint32_t length)
{
    if (!asCommand)
        return app.Initialize(data, length);
    DskParam value{};
    if (paramCreateVornBinary(&value, data, length, DSK_NO_MAXIMUM, DSK_CREATE_FLAGS) != 0)
        return false;
    DskParam out{};
    const uint32_t result = app.DispatchRequest(app.GetObjectId(), APP_CMD_INITIALIZE, 0, &value, &out);
    DeleteDskParam(&value, 1);
    DeleteDskParam(&out, 1);
    if (result != VR_OK && result != VR_ABORTED)
        std::abort();
    return result == VR_OK;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (vosGetVornThreadStore() == TLS_OUT_OF_INDEXES)
        vosSetVornThreadStore(TlsAlloc());
    g_runTime = new DisplayRunTime();
    RegisterRunTime(&currentRunTime);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 65536)
        return 0;
    const uint8_t settings = data[0];
    const bool asCommand = settings & 1;
    g_runTime->SetDisplay(settings & 2);
    const uint8_t* startData = data + 1;
    const uint32_t length = uint32_t(size - 1);

    CApplication app("Orders", "Sales", 0);
    const bool taken = apply(app, asCommand, startData, length);
    // Taken or not, no request waits for them any more; taken, the application is found by its id.
    if (!app.IsInitialized())
        std::abort();
    const uint32_t firstId = app.GetObjectId();
    if (taken && firstId != 0 && app.FindObject(firstId) != &app)
        std::abort();

    if (settings & 4) {
        const uint32_t from = uint32_t(settings >> 3) * 4;
        if (from <= length && apply(app, asCommand, startData + from, length - from)) {
            const uint32_t secondId = app.GetObjectId();
            if (secondId != 0 && app.FindObject(secondId) != &app)
                std::abort();
            if (secondId != firstId && firstId != 0 && app.FindObject(firstId) == &app)
                std::abort();
        }
    }
    app.UnregisterObject(&app);
    return 0;
}
