// The OLE and ActiveX shells' answers: no user name, no display string, no property pages, and every
// OLE request or property taken without effect.
#include "control/COleShells.h"

#include <cstring>

#include "applic/RequestValues.h"
#include "general/DskParamOps.h"
#include "general/protocol/Methods.h"
#include "general/protocol/Properties.h"
#include "general/protocol/Requests.h"
#include "vomutil/DskParam.h"

namespace {

// Number of bytes cleared at the start of an id's body by GetInterfaceOids.
constexpr uint32_t kOidBytes = 14;

// getDisplayString: no display string, and an empty text in the second element of the values.
uint32_t noDisplayString(DskParam* in, DskParam* out)
{
    // The text element may be absent; then only the false answer is given. The shells for OLE
    // controls and ActiveX share this reply.
    if (DskParam* text = CommandElement(in, 1))
        SetParamString(text, "");
    SetOutBoolean(out, false);
    return VR_OK;
}

} // namespace

// Catches two method calls before the base can dispatch them, and swallows the four OCX requests
// with VR_OK, leaving the output as it was.
uint32_t COleOcx::ProcessRequest(uint32_t command, uint32_t option, DskParam* in, DskParam* out)
{
    // The method number counts only together with the CallMethod command, as the same option value
    // may mean something else under another command.
    if (command == ServerRequest::CallMethod && option == WindowMethod::AddOcx) {
        SetOutBoolean(out, false);
        return VR_OK;
    }
    if (command == ServerRequest::CallMethod && option == WindowMethod::GetUserName)
        return SetOutText(out, "");
    switch (command) {
    case ServerRequest::OcxMethod:
    case ServerRequest::OcxProperty:
    case ServerRequest::OcxMethod2:
    case ServerRequest::OcxProperty2:
        return VR_OK;
    default:
        return CControl::ProcessRequest(command, option, in, out);
    }
}

// Both properties are accepted without looking at the value, so even a wrong type answers VR_OK
// and nothing is stored.
uint32_t COleOcx::SetProperty(uint32_t property, DskParam* value)
{
    if (property == OleProperty::OcxAutoSize || property == OleProperty::OcxPropertyData)
        return VR_OK;
    return CControl::SetProperty(property, value);
}

// The property page questions are answered with false and VR_OK: the call succeeds, and the answer
// is no. SavePropData succeeds without writing to the output.
uint32_t COleOcx::CallMethod(uint32_t method, DskParam* in, DskParam* out)
{
    switch (method) {
    case WindowMethod::GetDisplayString:
        return noDisplayString(in, out);
    case WindowMethod::HasPropPage:
    case WindowMethod::ShowPropPage:
        SetOutBoolean(out, false);
        return VR_OK;
    case WindowMethod::SavePropData:
        return VR_OK;
    default:
        return CControl::CallMethod(method, in, out);
    }
}

uint32_t COleControl::ProcessRequest(uint32_t command, uint32_t option, DskParam* in, DskParam* out)
{
    // Answered before the base sees the request; every other request, including other method
    // calls, takes the usual path.
    if (command == ServerRequest::CallMethod && option == WindowMethod::GetUserName)
        return SetOutText(out, "");
    return CControl::ProcessRequest(command, option, in, out);
}

// Gives the fixed answers of a control that holds no object: empty names, not open, type 0. They
// do not depend on anything set earlier.
uint32_t COleControl::GetProperty(uint32_t property, DskParam* value)
{
    switch (property) {
    case OleProperty::FullName:
    case OleProperty::ShortName:
        return SetOutText(value, "");
    case OleProperty::IsObjectOpen:
        return SetOutBoolean(value, false);
    case OleProperty::ObjectType:
        return SetOutInteger(value, 0);
    default:
        return CControl::GetProperty(property, value);
    }
}

// Settings and commands alike succeed without being stored, so FullName still reads back empty
// after a set. IsObjectOpen and ObjectType are not listed, and setting them goes to the base.
uint32_t COleControl::SetProperty(uint32_t property, DskParam* value)
{
    switch (property) {
    case OleProperty::Activation:
    case OleProperty::AllowInPlace:
    case OleProperty::DisplayAsIcon:
    case OleProperty::FullName:
    case OleProperty::ShortName:
    case OleProperty::ShowMenu:
    case OleProperty::SizeMode:
    case OleProperty::ApplyVerb:
    case OleProperty::Close:
    case OleProperty::Discard:
    case OleProperty::EmbedFromClass:
    case OleProperty::EmbedFromFile:
    case OleProperty::LinkFromFile:
    case OleProperty::LoadFromDb:
    case OleProperty::Update:
        return VR_OK;
    default:
        return CControl::SetProperty(property, value);
    }
}

uint32_t CActiveXOCXControl::ProcessRequest(uint32_t command, uint32_t option, DskParam* in, DskParam* out)
{
    // These three commands are taken whatever their option is, and neither input nor output is
    // touched.
    if (command == 242 || command == 243 || command == 244)
        return VR_OK;
    return CControl::ProcessRequest(command, option, in, out);
}

uint32_t CActiveXOCXControl::CallMethod(uint32_t method, DskParam* in, DskParam* out)
{
    switch (method) {
    case WindowMethod::GetDisplayString:
        return noDisplayString(in, out);
    case WindowMethod::GetInterfaceOids:
        // No interfaces: both ids come back cleared.
        for (uint32_t i = 0; i < 2; ++i) {
            // Elements are looked up only in a parameter list; a null or different input, or a
            // missing element, is passed over. Only the body is cleared, so the element keeps its
            // header and format.
            if (DskParam* oid = in && in->header.format == DSKPARAMLIST ? CommandElement(in, i) : nullptr)
                std::memset(static_cast<void*>(&oid->body), 0, kOidBytes);
        }
        return VR_OK;
    case WindowMethod::GetUserName:
        return SetOutText(out, "");
    case WindowMethod::HasPropPage:
    case WindowMethod::ShowPropPage:
        SetOutBoolean(out, false);
        return VR_OK;
    // The one question here answered with true; the property page questions above get false.
    case WindowMethod::CanHaveChildren:
        SetOutBoolean(out, true);
        return VR_OK;
    case WindowMethod::SavePropData:
        return VR_OK;
    default:
        return CControl::CallMethod(method, in, out);
    }
}
