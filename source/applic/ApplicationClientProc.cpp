// The client procedure's commands for the calling thread's application: closing it, its modal states and
// the dialogs the platform's libraries ask the client to show.
#include <cstring>

#include "applic/ApplicationCommands.h"
#include "applic/BuiltInForms.h"
#include "applic/CApplication.h"
#include "applic/RequestValues.h"
#include "general/DskParamOps.h"
#include "general/ReportAssertion.h"
#include "general/ResultCodes.h"
#include "vomutil/ParamValues.h"
#include "vomos/XHeap.h"

namespace {

constexpr uint32_t kInitialize = 1;
constexpr uint32_t kCloseApplication = 2;
constexpr uint32_t kBeginModal = 3;
constexpr uint32_t kEndModal = 4;
constexpr uint32_t kExceptionDialog = 5;
constexpr uint32_t kInputDialog = 6;
constexpr uint32_t kClearOutputViewer = 7;
constexpr uint32_t kCloseOutputViewer = 8;
constexpr uint32_t kWriteOutputViewer = 9;
constexpr uint32_t kSecurityDialog = 34;
constexpr uint32_t kBrowseForFolder = 82;

constexpr uint32_t kRequestInitializeApp = 12;

// The longest text the input dialog takes: the caller's maximum sizes a buffer, so it is checked first.
constexpr int32_t kLongestInput = 32767;

} // namespace

uint32_t CApplication::ClientCommand(uint32_t command, DskParam* first, DskParam* second)
{
    switch (command) {
    case kInitialize:
        return InitializeOnRequest(first);
    case kCloseApplication:
        CloseApplication(false, false);
        return VR_OK;
    case kBeginModal:
        if (m_modal.GetModalDepth() == 0) {
            m_inactivityTimeout = 0;
            RestartInactivityTimer();
        }
        BeginModal();
        return VR_OK;
    case kEndModal:
        EndModal(nullptr);
        if (m_modal.GetModalDepth() == 0) {
            m_inactivityTimeout = m_configuredInactivityTimeout;
            RestartInactivityTimer();
        }
        return VR_OK;
    case kBrowseForFolder:
        return m_commonDialogs.BrowseForFolder(first, second);
    case kExceptionDialog:
        return RunExceptionDialog(first, second);
    case kSecurityDialog:
        return BuiltInForms().SecurityDialog(this, first, second);
    case kInputDialog:
        return RunInputDialog(first);
    case kClearOutputViewer:
        GetAppCommandRuntime().clearOutputViewer();
        return VR_OK;
    case kCloseOutputViewer:
        GetAppCommandRuntime().closeOutputViewer();
        return VR_OK;
    case kWriteOutputViewer:
        GetAppCommandRuntime().writeOutputViewer(first);
        return VR_OK;
    default:
        ReportAssertion("false", __FILE__, __LINE__);
        return VR_OK;
    }
}

uint32_t CApplication::InitializeOnRequest(DskParam* first)
{
    // The value's body holds the object identifier the request carries.
    DskObjectId id{};
    if (first)
        std::memcpy(&id, &first->body, sizeof id);
    uint32_t objectId[2] = {id.part16, id.part32};
    // Not yet initialised, the server's start data come back in an empty platform binary.
    const bool wantsStartData = !m_initialized;
    DskParam startData{};
    startData.header.mode = DSK_MODE_OUTPUT;
    uint32_t result = VR_OK;
    if (wantsStartData && paramCreateVornBinary(&startData, nullptr, 0, DSK_NO_MAXIMUM, DSK_CREATE_FLAGS) != 0)
        result = VR_OUT_OF_MEMORY;
    if (result == VR_OK)
        result = SendRequest(kRequestInitializeApp, 0, this, nullptr, wantsStartData ? &startData : nullptr, nullptr,
                             objectId, true);
    if (result == VR_OK && wantsStartData) {
        uint32_t length = 0;
        const void* bytes = GetParamBinary(&startData, &length);
        if (!Initialize(static_cast<const uint8_t*>(bytes), length))
            result = VR_ABORTED;
    }
    if (wantsStartData)
        DeleteDskParam(&startData, 1);
    if (result != VR_OK)
        SetState(APP_STATE_ENDING);
    return result;
}

uint32_t CApplication::RunExceptionDialog(DskParam* first, DskParam* second)
{
    // The inactivity timer stands still while the user reads the dialog.
    const bool outermost = m_modal.GetModalDepth() == 0;
    if (outermost) {
        m_inactivityTimeout = 0;
        RestartInactivityTimer();
    }
    m_exceptionDialogShown = true;
    const uint32_t result = BuiltInForms().ExceptionDialog(this, first, second);
    m_exceptionDialogShown = false;
    if (outermost) {
        m_inactivityTimeout = m_configuredInactivityTimeout;
        RestartInactivityTimer();
    }
    return result;
}

uint32_t CApplication::RunInputDialog(DskParam* list)
{
    int32_t maximum = 0;
    if (!list || list->header.format != DSKPARAMLIST || CommandInteger(list, 2, &maximum) != VR_OK)
        return VR_WRONG_PARAM_TYPE;
    // The caller's length sizes the buffer: a negative or an absurd one is refused before anything is made.
    if (maximum < 0 || maximum > kLongestInput)
        return VR_VALUE_OUT_OF_RANGE;
    const char* defaultText = CommandText(list, 1);
    char* buffer = static_cast<char*>(vosPrivateHeap().alloc(static_cast<uint32_t>(maximum) + 1));
    if (!buffer)
        return VR_OUT_OF_MEMORY;
    const std::size_t length = defaultText ? strnlen(defaultText, static_cast<std::size_t>(maximum)) : 0;
    if (length > 0)
        std::memcpy(buffer, defaultText, length);
    buffer[length] = '\0';
    CForm* modal = BeginModal();
    BuiltInForms().InputDialog(this, CommandText(list, 0), buffer, static_cast<uint32_t>(maximum));
    EndModal(modal);
    const uint32_t result = SetParamString(CommandElement(list, 1), buffer);
    vosPrivateHeap().free(buffer);
    return result;
}
