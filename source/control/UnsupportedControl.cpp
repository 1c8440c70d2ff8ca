// The placeholder of a control type the client does not build.
#include "control/CUnsupportedControl.h"

#include <cstring>

#include "general/ControlTypeTable.h"
#include "general/ReportAssertion.h"
#include "general/protocol/Methods.h"
#include "general/protocol/Properties.h"
#include "vomutil/DskParam.h"

namespace {

constexpr uint32_t kLastWindowProperty = 99;
constexpr uint16_t kFormatObject = 3;
constexpr uint16_t kFormatObjectOther = 24;
constexpr uint8_t kUsageOutput = 3;

// The methods every control answers whatever its class.
bool isCommonMethod(uint32_t method)
{
    switch (method) {
    case WindowMethod::CreatePicture:
    case WindowMethod::GetWindowLong:
    case WindowMethod::IsMySheetVisible:
    case WindowMethod::LoadFonts:
    case WindowMethod::SavePropData:
    case WindowMethod::SetFocus:
    case WindowMethod::ShowPropPage:
    case WindowMethod::CreatePictureAsType:
    case WindowMethod::CaptureMouse:
    case WindowMethod::Print:
    case WindowMethod::ReleaseMouse:
    case WindowMethod::SetScrollRange:
    case WindowMethod::ShowMySheet:
    case WindowMethod::Zorder:
    case WindowMethod::SetWindowLong:
    case WindowMethod::StartContextHelp:
    case WindowMethod::Move:
    case WindowMethod::SetEventMapping:
    case WindowMethod::RegisterKeys:
    case WindowMethod::EnableEvent:
    case WindowMethod::DrawDeskTopRectangle:
    case WindowMethod::PageNOfMField:
    case WindowMethod::SetSkin:
    case WindowMethod::Zorder2:
        return true;
    default:
        return false;
    }
}

} // namespace

uint32_t CUnsupportedControl::GetDefinitionSize()
{
    // The placeholder reads the records only of the types it stands for: those the client does not build,
    // or not in a compact application.
    const ControlTypeRow* row = FindControlType(m_requestedType);
    if (row && row->definitionSize != 0 && (!row->clientBuilds || !row->compact))
        return row->definitionSize;
    ReportAssertion("false", __FILE__, __LINE__);
    return 0;
}

uint32_t CUnsupportedControl::OnCreate(const uint8_t*, FormValueReader*)
{
    m_eventMask = 0;
    return 0;
}

uint32_t CUnsupportedControl::GetProperty(uint32_t property, DskParam* value)
{
    if (property <= kLastWindowProperty)
        return CControl::GetProperty(property, value);
    return 0;
}

uint32_t CUnsupportedControl::SetProperty(uint32_t property, DskParam* value)
{
    if (property <= kLastWindowProperty && property != WindowProperty::ScrollBars)
        return CControl::SetProperty(property, value);
    return 0;
}

uint32_t CUnsupportedControl::CallMethod(uint32_t method, DskParam* in, DskParam* out)
{
    if (isCommonMethod(method))
        return CControl::CallMethod(method, in, out);
    // An object the caller waits for comes back as an empty reference.
    if (out && (out->header.format == kFormatObject || out->header.format == kFormatObjectOther)) {
        out->header = {kFormatObject, kUsageOutput, 0};
        std::memset(static_cast<void*>(&out->body), 0, sizeof out->body);
    }
    return 0;
}
