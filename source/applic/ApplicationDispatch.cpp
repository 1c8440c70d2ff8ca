// The dispatch of one server request to the object it names.
#include "applic/CApplication.h"
#include "applic/WindowBase.h"
#include "general/ResultCodes.h"

uint32_t CApplication::DispatchRequest(uint32_t targetId, uint32_t command, int32_t option, DskParam* param1,
                                       DskParam* param2)
{
    CBaseObject* target = FindObject(targetId);
    if (!target) {
        // Before the start data every request is the application's; after it an unknown target is done.
        if (m_initialized)
            return VR_OK;
        target = this;
    }
    const uint32_t savedError = m_pendingError;
    m_pendingError = VR_OK;
    const bool holdsEvents = target->FilterRequest(command, uint32_t(option));
    if (holdsEvents)
        ++m_countedRequestDepth;
    EnterBusy();
    uint32_t result = VR_OK;
    if (target->IsWindow()) {
        HandlerScope handling(*this, static_cast<CWindowBase*>(target));
        result = target->ProcessRequest(command, uint32_t(option), param1, param2);
    } else {
        result = target->ProcessRequest(command, uint32_t(option), param1, param2);
    }
    LeaveBusy();
    if (holdsEvents) {
        if (m_countedRequestDepth > 0)
            --m_countedRequestDepth;
        TakeWindowCreate();
    }
    if (m_pendingError != VR_OK)
        return m_pendingError;
    m_pendingError = savedError;
    return result;
}

