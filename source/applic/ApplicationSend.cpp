// The application's requests and events: the events' names and whether they wait, the hand-over to the
// presentation-map library in standard mode or to the connection in thin-client mode, and the results
// of sends that end the application.
#include "ClientRecords.h"
#include "applic/AppFormServices.h"
#include "applic/CApplication.h"
#include "applic/WindowBase.h"
#include "applic/EventNames.h"
#include "applic/PmapEntry.h"
#include "general/ProcessFlags.h"
#include "general/ReportAssertion.h"
#include "general/ResultCodes.h"
#include "general/protocol/ClientMessages.h"
#include "vomutil/DskParam.h"

using namespace ClientRecords;

namespace {

constexpr uint32_t kEventSelect = 29;
// An event answered 1010 counts as delivered for its sender.
constexpr uint32_t kEventNotTaken = 1010;

} // namespace

const char* CApplication::GetEventName(uint32_t event) const
{
    if (event == EVENT_USER)
        return m_input.GetUserEventName();
    return EventTableName(event);
}

const char* CApplication::GetSendableEventName(uint32_t event, const CWindowBase*) const
{
    if (m_countedRequestDepth > 0 || (event == 24 && m_paintEventsHeld) || m_debugState || IsEnding() ||
        m_pendingError != 0)
        return nullptr;
    return GetEventName(event);
}

uint32_t CApplication::SendEvent(CBaseObject* target, uint32_t event, DskParam* param1, DskParam* param2,
                                 const char* name)
{
    ++m_eventsInProgress;
    // An event of a window that is being painted at that moment waits too.
    const bool painted = target && target->IsWindow() &&
                         AppFormServices().IsBeingPainted(static_cast<CWindowBase*>(target));
    bool wait = event >= kEventCount || EventNameTable[event].wait != 0 || painted;
    if (event == kEventSelect && g_isThinClient) {
        const DskParam* second = listElement(param1, 1);
        if (second && second->header.mode == DSK_MODE_INOUT)
            wait = false;
    }
    if (!name && event == EVENT_USER)
        name = m_input.GetUserEventName();
    const uint32_t result =
        SendRequest(ClientMessage::Event, int32_t(event), target, name, param1, param2, nullptr, wait);
    NoteSendResult(result);
    --m_eventsInProgress;
    return result == kEventNotTaken ? VR_OK : result;
}

uint32_t SendToPmap(uint32_t command, int32_t option, CBaseObject* target, const char* name, DskParam* param1,
                    DskParam* param2, const uint32_t* objectId)
{
    if (g_isThinClient || !g_sendToPmap) {
        ReportAssertion("g_isThinClient == false && g_sendToPmap != NULL", __FILE__, __LINE__);
        return VR_NOT_CONNECTED;
    }
    return reinterpret_cast<PmapFromGuiProc>(g_sendToPmap)(target ? target->GetObjectId() : 0, command,
                                                            uint32_t(option), name, param1, param2, objectId);
}

uint32_t CApplication::SendRequest(uint32_t command, int32_t option, CBaseObject* target, const char* name,
                                   DskParam* param1, DskParam* param2, uint32_t* objectId, bool wait)
{
    if (!g_isThinClient) {
        // The presentation-map library answers at once, whatever the wait flag.
        const uint32_t result = SendToPmap(command, option, target, name, param1, param2, objectId);
        if (result != VR_OK)
            NoteSendResult(result);
        return result;
    }
    return m_connection.SendRequest(command, option, target, name, param1, param2, objectId, wait);
}

void CApplication::NoteSendResult(uint32_t result)
{
    if (result != VR_ABORTED && result != VR_APP_NOT_STARTED && result != VR_FORCED_OFF)
        return;
    m_pendingError = result;
    if (result == VR_ABORTED)
        return;
    if (result == VR_FORCED_OFF)
        SetState(APP_STATE_ENDING);
    if (m_termination == APP_TERMINATION_NONE)
        m_termination = APP_TERMINATION_ASKED;
    if (m_busyCount == 0)
        CheckTermination();
}

