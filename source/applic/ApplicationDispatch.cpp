// The dispatch of one server request to the object it names.
#include "applic/CApplication.h"
#include "applic/ProgramLog.h"
#include "applic/TraceNames.h"
#include "applic/TraceText.h"
#include "applic/WindowBase.h"
#include "general/ResultCodes.h"
#include "vomos/VomLog.h"
#include "vomutil/DskParam.h"

namespace {

constexpr uint32_t kSetProperty = 64;

// A property the target would not take for its value: the server hears the code, the log says what.
void logRefusedValue(const CBaseObject* target, uint32_t property, const DskParam* value, uint32_t result)
{
    CTraceText name;
    AppendRequestName(target, kSetProperty, property, name, nullptr);
    const unsigned format = value ? value->header.format : 0;
    if (result == VR_WRONG_PARAM_TYPE)
        ProgramLog().log("Property %s (%u) refused: a value of format %u is of the wrong format for it (%u)",
                         name.c_str(), property, format, result);
    else
        ProgramLog().log("Property %s (%u) refused: the value of format %u is beyond what it takes (%u)",
                         name.c_str(), property, format, result);
}

} // namespace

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
    if (command == kSetProperty && (result == VR_WRONG_PARAM_TYPE || result == VR_VALUE_OUT_OF_RANGE))
        logRefusedValue(FindObject(targetId), uint32_t(option), param1, result);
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

