// Reporting an error: to the server once the application has signed on, else locally; and the server
// error box for failures of the connection.
#include "applic/ReportError.h"

#include <cstdio>
#include <string>

#include "applic/ApplicationCommands.h"
#include "applic/BuiltInForms.h"
#include "applic/CApplication.h"
#include "applic/RunTimeState.h"
#include "general/DskParamOps.h"
#include "applic/ErrorMessage.h"
#include "applic/ProgramLog.h"
#include "general/ResultCodes.h"
#include "vomos/VomLog.h"

namespace {

constexpr uint32_t REQ_RAISE_EXCEPTION = 19;
constexpr uint32_t kNoSystemError = 0xFFFFFFFF;
constexpr uint32_t kNoInterfaceError = 0x80040112;
constexpr uint32_t kSystemErrorWords = 14515;
constexpr uint32_t kErrorWordMessage = 14539;
constexpr uint32_t kNotFirstLevelNote = 14526;
constexpr std::size_t kSystemTextMax = 200;
constexpr uint32_t kProgramBoxStyle = 16;

// Box types of the client's own message-box form.
constexpr uint32_t kBoxRetryFirstLevel = 13;
constexpr uint32_t kBoxRetry = 14;
constexpr uint32_t kBoxFirstLevel = 15;
constexpr uint32_t kBoxPlain = 0;

// Windows button numbers.
constexpr int32_t kAnswerOk = 1;
constexpr int32_t kAnswerAbort = 3;
constexpr int32_t kAnswerRetry = 4;
constexpr int32_t kAnswerClose = 8;

bool guiKind(const CApplication& application)
{
    return application.GetKindLetter() == 'G' || application.GetKindLetter() == 'F';
}

std::string serverHeading(const CApplication& application)
{
    const char* server = AppRunTime() ? AppRunTime()->GetAppServer().c_str() : "";
    return "App Server: " + std::string(server) + " Application: " + application.GetName() + "\r\n\r\n";
}

std::string numberLine(uint32_t number)
{
    return MessageTextOf(kErrorWordMessage) + "= " + std::to_string(number) + " : " + MessageTextOf(number);
}

uint32_t raiseToServer(CApplication& application, uint32_t systemError, uint32_t number, const char* extra,
                       const char* text)
{
    std::string message;
    if (text && *text)
        message = std::string(text) + "\r\n";
    if (systemError == kNoInterfaceError) {
        number = VR_NO_INTERFACE;
    } else if (systemError != kNoSystemError && systemError != 0) {
        char code[24];
        if (systemError > 0x7FFFFFFF)
            std::snprintf(code, sizeof code, " 0x%lx ", static_cast<unsigned long>(systemError));
        else
            std::snprintf(code, sizeof code, "%d", static_cast<int>(systemError));
        message += MessageTextOf(kSystemErrorWords) + code + "\r\n" + SystemErrorText(systemError).substr(0, kSystemTextMax);
    }

    DskParam numberValue;
    MakeParamInteger(&numberValue, number);
    DskParam textValue;
    MakeParamText(&textValue, message.data());
    DskParam extraValue;
    if (extra)
        MakeParamText(&extraValue, const_cast<char*>(extra));
    DskParam list;
    MakeParamListElement(&list, 0, &numberValue);
    MakeParamListElement(&list, 1, &textValue);
    list.body.list.count = 2;
    if (extra) {
        list.body.list.items[2] = &extraValue;
        list.body.list.count = 3;
    }

    // The raise is no request of the server's own counting, and a failure inside it must not raise again.
    const uint32_t countedDepth = application.GetCountedRequestDepth();
    const bool raising = application.IsRaisingError();
    application.SetCountedRequestDepth(0);
    application.SetRaisingError(true);
    const uint32_t result =
        application.SendRequest(REQ_RAISE_EXCEPTION, 0, nullptr, nullptr, &list, nullptr, nullptr, true);
    application.SetRaisingError(raising);
    application.SetCountedRequestDepth(countedDepth);
    return result;
}

} // namespace

uint32_t ReportError(uint32_t systemError, uint32_t messageNumber, const char* extra, const char* text)
{
    CApplication* application = CApplication::ApplicationFromThread();
    // An error while an error is being raised is shown here, so that a failing raise cannot raise again.
    if (application && application->IsSignedOn() && !application->IsRaisingError())
        return raiseToServer(*application, systemError, messageNumber, extra, text);
    // Shown here, the extra text goes with the text so that nothing of the report is lost.
    std::string shown = text ? text : "";
    if (extra && *extra)
        shown += shown.empty() ? std::string(extra) : "\r\n" + std::string(extra);
    ShowErrorMessage(systemError == kNoSystemError ? 0 : systemError, messageNumber,
                     shown.empty() ? nullptr : shown.c_str());
    return 0;
}

uint32_t CApplication::ShowServerError(const char* text, uint32_t messageNumber, bool offerRetry, bool log)
{
    if (IsEnding())
        return 0;
    if (!guiKind(*this)) {
        ShowErrorMessage(0, messageNumber, text);
        return 0;
    }
    std::string message = serverHeading(*this);
    const bool haveText = text && *text;
    if (log && haveText)
        ProgramLog().log("%s", text);
    if (messageNumber != 0) {
        const std::string line = numberLine(messageNumber);
        message += line + "\r\n";
        if (log && !haveText)
            ProgramLog().log("%s", line.c_str());
    }
    if (haveText)
        message += std::string(text) + "\r\n";
    if (!offerRetry && !IsFirstLevel())
        message += MessageTextOf(kNotFirstLevelNote);

    const uint32_t boxType = offerRetry ? (IsFirstLevel() ? kBoxRetryFirstLevel : kBoxRetry)
                                        : (IsFirstLevel() ? kBoxFirstLevel : kBoxPlain);
    // The client's own box, where a user can see it; otherwise, and when it cannot be built, the program
    // message box, which answers by itself where nobody can.
    int32_t answer = 0;
    if (CanShowClientBox())
        answer = BuiltInForms().MessageBox(this, message.c_str(), GetName(), boxType);
    if (answer == 0)
        answer = GetAppCommandRuntime().messageBox(message.c_str(), GetName(), kProgramBoxStyle);
    if (answer == kAnswerOk || answer == kAnswerAbort || answer == kAnswerClose)
        return 0;
    if (answer == kAnswerRetry)
        return 1;
    m_errorBoxDeclined = true;
    return 2;
}
