// Showing an error locally: the composed text in the program message box and in the log.
#include "applic/ErrorMessage.h"

#include <cstdio>
#include <cstring>

#include "applic/AppFormServices.h"
#include "applic/ApplicationCommands.h"
#include "applic/CApplication.h"
#include "applic/RunTimeState.h"
#include "applic/GlobalObjects.h"
#include "general/ProcessFlags.h"
#include "applic/ProgramLog.h"
#include "vomos/ThreadMutex.h"
#include "vomos/VomLog.h"
#include "vomutil/MessageText.h"
#include "win32/Error.h"

namespace {

constexpr const char* kUnknownMessage = "Unknown message Number";
constexpr uint32_t kErrorWordMessage = 14539;
constexpr uint32_t kForcedOff = 1217;
constexpr uint32_t kForcedOffText = 14255;
constexpr uint32_t kResourceMessage = 14063;
constexpr uint32_t kFileMissing = 5003;
constexpr uint32_t kStopStyle = 16;
constexpr uint32_t kNoSystemError = 0xFFFFFFFF;

// The message number counts only when no system error comes with it: 14063 with system error 5 is
// not a resource error. The three system errors count whatever the message number.
bool isResourceError(uint32_t systemError, uint32_t number)
{
    if (number == kResourceMessage && (systemError == 0 || systemError == kNoSystemError))
        return true;
    return systemError == 8 || systemError == 14 || systemError == 1158;
}

// No application counts as ordinary, so an error on a thread without one can still be shown in a
// box.
bool ordinaryKind(const CApplication* application)
{
    return !application || application->GetKindLetter() == 'G' || application->GetKindLetter() == 'F';
}

// What is open, for a resource error: forms and controls over the ordinary applications.
void appendResourceCounts(std::string& message)
{
    if (!AppRunTime())
        return;
    uint32_t applications = 0;
    uint32_t forms = 0;
    uint32_t controls = 0;
    CAppFormServices& services = AppFormServices();
    {
        // The lock covers the whole walk over applications and forms, and is released before the
        // text is made.
        ThreadMutexLock lock(VornGlobalMutex());
        for (CApplication* app = AppRunTime()->GetApplicationList(); app; app = app->GetNextApplication()) {
            if (app->GetKind() != APP_KIND_ORDINARY)
                continue;
            ++applications;
            for (CForm* form = app->GetFormChain(); form; form = services.GetNextForm(form)) {
                ++forms;
                controls += services.CountControls(form);
            }
        }
    }
    if (forms == 0)
        return;
    char line[120];
    // The fixed words take 56 characters and three 32-bit numbers at most 30, so the line fits the
    // buffer.
    std::snprintf(line, sizeof line, "Total of %u Forms & %u controls active in %u Vorn applications", forms,
                  controls, applications);
    message += line;
    message += "\r\n";
}

} // namespace

std::string MessageTextOf(uint32_t number)
{
    char text[VOM_MESSAGE_TEXT_MAX + 1] = {};
    // Zero means success here, the reverse of FormatMessageText below.
    if (vomGetMessageText(number, text, sizeof text) != 0)
        return kUnknownMessage;
    return text;
}

// A text longer than the buffer is cut and still ends with a nul; a null or zero-length buffer is
// left alone.
void SetUnknownMessageText(char* buffer, std::size_t length)
{
    if (!buffer || length == 0)
        return;
    std::snprintf(buffer, length, "%s", kUnknownMessage);
}

std::string SystemErrorText(uint32_t error)
{
    char text[512];
    if (FormatMessageText(error, text, sizeof text) != 0)
        return text;
    // A number the system has no words for is told by its number.
    std::snprintf(text, sizeof text, "system error %u", error);
    return text;
}

void LogOsError(const char* text, uint32_t systemError)
{
    // Zero asks for the thread's last error. It is read before anything else, since the calls that
    // follow could change it; for the same reason a caller should make no other call between the
    // failure and this one.
    const uint32_t error = systemError != 0 ? systemError : GetLastError();
    ProgramLog().log("%s error - %s", text ? text : "", SystemErrorText(error).c_str());
}

// Composes one text for both the box and the log, but not each error reaches both. A resource
// error gets no box, just a log line with the counts of what is open. Message 5003 is left out of
// the log, and its system error text is dropped. The rest are logged, and also boxed if the
// application is of an ordinary kind and the run time exists.
void ShowErrorMessage(uint32_t systemError, uint32_t number, const char* text)
{
    // Replaced first, so that the tests and the text below see just the new number.
    if (number == kForcedOff)
        number = kForcedOffText;
    const bool resourceError = isResourceError(systemError, number);
    CApplication* application = CApplication::ApplicationFromThread();
    std::string message;
    if (g_isThinClient && application && AppRunTime()) {
        message += "App Server: " + std::string(AppRunTime()->GetAppServer().c_str()) + " Application: " +
                   application->GetName() + "\r\n\r\n";
    }
    if (number != 0)
        message += MessageTextOf(kErrorWordMessage) + "= " + std::to_string(number) + " : " + MessageTextOf(number) +
                   "\r\n";
    if (text && *text)
        message += std::string(text) + "\r\n";
    if (systemError != 0 && systemError != kNoSystemError && number != kFileMissing)
        message += "Window's error: " + SystemErrorText(systemError) + "\r\n";
    if (resourceError)
        appendResourceCounts(message);
    else if (AppRunTime() && ordinaryKind(application))
        GetAppCommandRuntime().messageBox(message.c_str(), nullptr, kStopStyle);
    if (number == kFileMissing)
        return;
    // The box has had its line breaks by now; the log gets a single line. Each break becomes two
    // blanks, so "a\r\nb\r\n" ends as "a  b" once the trailing blanks are removed.
    for (char& c : message) {
        if (c == '\r' || c == '\n')
            c = ' ';
    }
    while (!message.empty() && message.back() == ' ')
        message.pop_back();
    ProgramLog().log("%s", message.c_str());
}

// Answers a message box without a user and logs the text with the reply. False means the button
// set is unknown: nothing is logged and *answer is untouched, so the caller must check the result
// first. answer must not be null.
bool AutomaticMessageBoxReply(const char* text, uint32_t style, int32_t* answer)
{
    const char* shown = text ? text : "";
    // The low four bits select the buttons; icon bits above them are ignored. Style 16 gives 0 and
    // answers 1, and style 20 gives 4 and answers 6.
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
