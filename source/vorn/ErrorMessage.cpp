// The client runtime's side of the application commands and the error reports: the program message box,
// the registration of a new application and the output viewer, handed to the application object's code
// when the program starts.
#include "applic/ApplicationCommands.h"
#include "applic/CApplication.h"
#include "cfont/ApplicationFonts.h"
#include "form/CForm.h"
#include "general/protocol/Requests.h"
#include "vorn/CRunTime.h"
#include "general/DskParamOps.h"
#include "general/ResultCodes.h"
#include "guiObjects/PictureConversion.h"

namespace {

int32_t runtimeMessageBox(const char* text, const char* caption, uint32_t style)
{
    if (!g_pRunTime)
        return DefaultAppCommandRuntime().messageBox(text, caption, style);
    return g_pRunTime->MessageBox(text, caption, style);
}

uint32_t runtimeRegister(CApplication* application)
{
    return g_pRunTime ? g_pRunTime->RegisterApplication(application) : VR_NOT_HANDLED;
}

void runtimeDiscardServerPictures()
{
    if (g_pRunTime)
        g_pRunTime->DiscardServerPictures();
}

void runtimeClearOutputViewer()
{
    if (g_pRunTime)
        g_pRunTime->ClearOutputViewer();
}

void runtimeCloseOutputViewer()
{
    if (g_pRunTime)
        g_pRunTime->CloseOutputViewer();
}

uint32_t runtimeWriteOutputViewer(DskParam* value)
{
    return g_pRunTime ? g_pRunTime->WriteOutputViewer(value) : VR_OK;
}

uint32_t runtimeConvertPicToFile(DskParam* picture, DskParam* list)
{
    uint32_t length = 0;
    const void* bytes = picture ? GetParamBinary(picture, &length) : nullptr;
    return ConvertPicToFile(static_cast<const uint8_t*>(bytes), bytes ? length : 0, list);
}

// The fonts answer the font commands; a new default font reaches every control of the application's forms
// that has no font of its own.
uint32_t runtimeFontCommand(CApplication* application, uint32_t command, DskParam* in, DskParam* out)
{
    if (!application)
        return VR_NOT_HANDLED;
    const uint32_t result = RunApplicationFontCommand(*application, command, in, out);
    if (command == ServerRequest::AppFontChanged && result == VR_OK) {
        for (CForm* form = application->GetFormChain(); form; form = form->GetNextForm())
            form->ResetControlFonts();
    }
    return result;
}

// The program takes every object of the runtime, so this runs before main in every build of it.
[[maybe_unused]] const bool g_installed = [] {
    SetAppCommandRuntime(AppCommandRuntime{runtimeMessageBox, runtimeRegister, runtimeDiscardServerPictures,
                                           runtimeClearOutputViewer, runtimeCloseOutputViewer,
                                           runtimeWriteOutputViewer, ConvertPicture, runtimeConvertPicToFile,
                                           runtimeFontCommand});
    return true;
}();

} // namespace
