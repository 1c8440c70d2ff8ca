// What the application commands and the error reports ask of the client runtime, and the answers of a
// process without one.
#include "applic/ApplicationCommands.h"

#include "applic/ErrorMessage.h"
#include "applic/ProgramLog.h"
#include "general/ResultCodes.h"
#include "vomos/VomLog.h"

namespace {

// A reply that AutomaticMessageBoxReply finds for this text and style is returned as if the user
// had chosen it. Otherwise the box goes to the log and the answer is 0, which ClientCommandEx
// passes on to the server like a real one.
int32_t noRuntimeMessageBox(const char* text, const char*, uint32_t style)
{
    int32_t answer = 0;
    if (AutomaticMessageBoxReply(text, style, &answer))
        return answer;
    // The text may be null here, and a null for %s is undefined in printf-style formatting.
    ProgramLog().log("Message box '%s' not shown, style 0x%x", text ? text : "", style);
    return 0;
}

uint32_t noRuntimeRegister(CApplication*)
{
    return VR_NOT_HANDLED;
}

void noRuntimeCall() {}

uint32_t noRuntimeWrite(DskParam*)
{
    // ClientCommandEx returns this result unchanged for sub-command 9, so output dropped for lack
    // of a viewer still counts as success.
    return VR_OK;
}

uint32_t noPictureLayer(DskParam*, DskParam*)
{
    return VR_NOT_HANDLED;
}

uint32_t noFontLayer(CApplication*, uint32_t, DskParam*, DskParam*)
{
    // setStartFont ignores this result, so an application still starts when no font code is
    // installed.
    return VR_NOT_HANDLED;
}

// Constant-initialised, so that the runtime's installation before main never meets it unset.
constinit AppCommandRuntime g_runtime{noRuntimeMessageBox, noRuntimeRegister, noRuntimeCall,  noRuntimeCall,
                                      noRuntimeCall,       noRuntimeWrite,    noPictureLayer, noPictureLayer,
                                      noFontLayer};

} // namespace

AppCommandRuntime DefaultAppCommandRuntime()
{
    // The entries go by position and repeat the initialiser of g_runtime, so both lists must
    // change together.
    return AppCommandRuntime{noRuntimeMessageBox, noRuntimeRegister, noRuntimeCall,  noRuntimeCall,
                             noRuntimeCall,       noRuntimeWrite,    noPictureLayer, noPictureLayer,
                             noFontLayer};
}

void SetAppCommandRuntime(const AppCommandRuntime& runtime)
{
    // A null member falls back to the default, not to what an earlier call installed: a table with
    // only messageBox set puts fontCommand back to noFontLayer. No pointer in g_runtime is ever
    // null, so callers use them unchecked.
    const AppCommandRuntime defaults = DefaultAppCommandRuntime();
    g_runtime.messageBox = runtime.messageBox ? runtime.messageBox : defaults.messageBox;
    g_runtime.registerApplication = runtime.registerApplication ? runtime.registerApplication
                                                                : defaults.registerApplication;
    g_runtime.discardServerPictures = runtime.discardServerPictures ? runtime.discardServerPictures
                                                                    : defaults.discardServerPictures;
    g_runtime.clearOutputViewer = runtime.clearOutputViewer ? runtime.clearOutputViewer : defaults.clearOutputViewer;
    g_runtime.closeOutputViewer = runtime.closeOutputViewer ? runtime.closeOutputViewer : defaults.closeOutputViewer;
    g_runtime.writeOutputViewer = runtime.writeOutputViewer ? runtime.writeOutputViewer : defaults.writeOutputViewer;
    g_runtime.convertPicture = runtime.convertPicture ? runtime.convertPicture : defaults.convertPicture;
    g_runtime.convertPicToFile = runtime.convertPicToFile ? runtime.convertPicToFile : defaults.convertPicToFile;
    g_runtime.fontCommand = runtime.fontCommand ? runtime.fontCommand : defaults.fontCommand;
}

const AppCommandRuntime& GetAppCommandRuntime()
{
    // The reference is to the live table, so a caller that keeps it sees later installations too.
    return g_runtime;
}
