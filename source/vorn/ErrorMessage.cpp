#include "ErrorMessage.h"

#include "CApplication.h"
#include "CRunTime.h"
#include "ProcessFlags.h"
#include "ProgramLog.h"
#include "vomos/VomLog.h"
#include "vomutil/MessageText.h"

#include <cstdio>

namespace {

constexpr uint32_t kErrorWordMessage = 14539;
constexpr uint32_t kForcedOff = 1217;
constexpr uint32_t kForcedOffText = 14255;
constexpr uint32_t kFileMissing = 5003;
constexpr uint32_t kStopStyle = 16;

std::string systemErrorText(uint32_t error)
{
    char text[200];
    std::snprintf(text, sizeof text, "system error %u", error);
    return text;
}

} // namespace

std::string MessageTextOf(uint32_t number)
{
    char text[VOM_MESSAGE_TEXT_MAX + 1] = {};
    if (vomGetMessageText(number, text, sizeof text) != 0)
        return "Unknown message Number";
    return text;
}

void ShowErrorMessage(uint32_t systemError, uint32_t number, const char* text)
{
    if (number == kForcedOff)
        number = kForcedOffText;
    CApplication* application = CApplication::ApplicationFromThread();
    std::string message;
    if (g_isThinClient && application && g_pRunTime) {
        message += "App Server: " + std::string(g_pRunTime->GetAppServer().c_str()) + " Application: " +
                   application->GetName() + "\r\n\r\n";
    }
    if (number != 0)
        message += MessageTextOf(kErrorWordMessage) + "= " + std::to_string(number) + " : " + MessageTextOf(number) + "\r\n";
    if (text && *text)
        message += std::string(text) + "\r\n";
    if (systemError != 0 && systemError != 0xFFFFFFFF && number != kFileMissing)
        message += "Window's error: " + systemErrorText(systemError) + "\r\n";
    // The resource-error count of forms and controls comes with the forms.
    const bool ordinary = !application || application->GetKindLetter() == 'G' || application->GetKindLetter() == 'F';
    if (g_pRunTime && ordinary)
        g_pRunTime->MessageBox(message.c_str(), nullptr, kStopStyle);
    if (number == kFileMissing)
        return;
    for (char& c : message) {
        if (c == '\r' || c == '\n')
            c = ' ';
    }
    while (!message.empty() && message.back() == ' ')
        message.pop_back();
    ProgramLog().log("%s", message.c_str());
}

bool AutomaticMessageBoxReply(const char* text, uint32_t style, int32_t* answer)
{
    const char* shown = text ? text : "";
    switch (style & 0xF) {
    case 0:
        ProgramLog().log("Initiation failure: '%s'", shown);
        *answer = 1;
        return true;
    case 1:
        ProgramLog().log("Unattended mode message box request: '%s' with OK/Cancel - automatic reply IDCANCEL", shown);
        *answer = 2;
        return true;
    case 2:
        ProgramLog().log("Unattended mode message box request: '%s' with Abort/Retry/Ignore - automatic reply IDABORT", shown);
        *answer = 3;
        return true;
    case 3:
        ProgramLog().log("Unattended mode message box request: '%s' with Yes/No/Cancel - automatic reply IDCANCEL", shown);
        *answer = 2;
        return true;
    case 4:
        ProgramLog().log("Unattended mode message box request: '%s' with Yes/No - automatic reply IDYES", shown);
        *answer = 6;
        return true;
    case 5:
        ProgramLog().log("Unattended mode message box request: '%s' with Retry/Cancel - automatic reply IDCANCEL", shown);
        *answer = 2;
        return true;
    default:
        return false;
    }
}
