// The exported send entries of the platform's other client libraries, and the application's small
// requests of its own: a picture of the server's cache and the help file.
#include <cstring>

#include "applic/CApplication.h"
#include "general/DskParamOps.h"
#include "applic/SendEntries.h"
#include "applic/ProgramLog.h"
#include "general/ResultCodes.h"
#include "vomos/Help.h"
#include "vomos/VomLog.h"
#include "vomutil/DskParam.h"
#include "vomutil/ParamValues.h"

namespace {

constexpr uint32_t kRequestGetProperty = 11;
constexpr uint32_t kRequestGetCachedPicture = 45;
constexpr uint32_t kRequestActiveX = 57;
constexpr uint32_t kRequestCnet = 67;
constexpr uint32_t kRequestDialogButton = 38;
// The platform's own schema has its documentation as its help file.
constexpr const char* kPlatformSchema = "VornSchema";
constexpr const char* kPlatformHelpFile = "vorn.hlp";

} // namespace

extern "C" VORN_EXPORT uint32_t CnetSendToPmap(uint32_t option, DskParam* param1, DskParam* param2)
{
    CApplication* application = CApplication::ApplicationFromThread();
    if (!application)
        return VR_NO_APPLICATION;
    return application->SendRequest(kRequestCnet, int32_t(option), nullptr, nullptr, param1, param2, nullptr, true);
}

extern "C" VORN_EXPORT uint32_t ActiveXSendToPmap(uint32_t option, DskParam* param1, DskParam* param2,
                                                  const char* name, const DskObjectId* objectId)
{
    CApplication* application = CApplication::ApplicationFromThread();
    if (!application)
        return VR_NO_APPLICATION;
    uint32_t id[2] = {};
    if (objectId) {
        id[0] = objectId->part16;
        id[1] = objectId->part32;
    }
    return application->SendRequest(kRequestActiveX, int32_t(option), nullptr, name, param1, param2,
                                    objectId ? id : nullptr, true);
}

extern "C" VORN_EXPORT uint32_t DotNetSendToPmap(uint32_t, DskParam*, DskParam*)
{
    return VR_OK;
}

extern "C" VORN_EXPORT uint32_t DotNetGuiSendToPmap(uint32_t, DskParam*, DskParam*)
{
    return VR_OK;
}

uint32_t FetchServerPictureForThread(const DskWordPair& reference, DskParam* answer)
{
    CApplication* application = CApplication::ApplicationFromThread();
    if (!application)
        return VR_NO_APPLICATION;
    if (!answer)
        return VR_OUT_OF_MEMORY;
    DskParam asked{};
    MakeParamPictureRef(&asked, reference);
    answer->header.mode = DSK_MODE_OUTPUT;
    if (paramCreateVornBinary(answer, nullptr, 0, DSK_NO_MAXIMUM, DSK_CREATE_FLAGS) != 0)
        return VR_OUT_OF_MEMORY;
    return application->GetCachedPicture(&asked, answer);
}

uint32_t CApplication::GetCachedPicture(DskParam* param1, DskParam* param2)
{
    // The request goes alone: what is queued must not travel under it, nor be taken by a reply that the
    // nested requests of the wait send.
    const CServerConnection::QueuedBatch aside = m_connection.TakeBatch();
    const uint32_t result =
        SendRequest(kRequestGetCachedPicture, 0, nullptr, nullptr, param1, param2, nullptr, true);
    m_connection.PutBatchBack(aside);
    return result;
}

void CApplication::ShowHelp(const char* helpFile, uintptr_t helpData, uint32_t helpCommand)
{
    if (m_showingHelp)
        return;
    // Set from the start: a help request of the server's nested requests while the file name is asked for
    // does nothing either.
    m_showingHelp = true;
    VornString file;
    if (helpFile && *helpFile) {
        file.assign(helpFile);
    } else {
        DskParam answer{};
        answer.header.mode = DSK_MODE_OUTPUT;
        if (paramCreateVornString(&answer, "", 0, DSK_NO_MAXIMUM, DSK_CREATE_FLAGS) != 0) {
            m_showingHelp = false;
            return;
        }
        const uint32_t result =
            SendRequest(kRequestGetProperty, 0, nullptr, "helpFile", &answer, nullptr, nullptr, true);
        const char* text = result == VR_OK ? GetParamString(&answer, 0) : nullptr;
        if (text)
            file.assign(text);
        DeleteDskParam(&answer, 1);
        if (result != VR_OK) {
            m_showingHelp = false;
            return;
        }
    }
    if (file.length() == 0 && std::strcmp(m_schemaName.c_str(), kPlatformSchema) == 0)
        file.assign(kPlatformHelpFile);
    if (vosHelp(file.c_str(), helpCommand, helpData) == VOS_HELP_NO_VIEWER)
        ProgramLog().log("Help file %s not shown: no help viewer", file.c_str());
    m_showingHelp = false;
}

uint32_t CApplication::SendDialogButton(CBaseObject* dialog, uint32_t button, uint64_t context)
{
    (void)dialog; // the client's own dialogs have no server object: the caller's value names the dialog
    if (button == 3 || button == 5)
        return VR_OK;
    DskParam reference{};
    MakeParamCallback(&reference, context, VOMUTIL_OWN_MEMORY_SPACE);
    DskParam answer{};
    MakeParamInteger(&answer, 0, DSK_MODE_OUTPUT);
    const uint32_t sent =
        SendRequest(kRequestDialogButton, int32_t(button), nullptr, nullptr, &reference, &answer, nullptr, true);
    if (sent != VR_OK)
        return sent;
    return answer.header.format == DSK_FMT_INTEGER ? answer.body.integer : VR_OK;
}
