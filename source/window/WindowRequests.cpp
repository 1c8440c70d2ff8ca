// The server's requests to a window (slot 3): the geometry resynchronisation, a while of the
// application's events, help, and the method calls; a class above answers its own requests first.
#include <cstring>

#include "applic/CApplication.h"
#include "applic/RequestValues.h"
#include "general/DskParamOps.h"
#include "general/ReportAssertion.h"
#include "general/ResultCodes.h"
#include "general/protocol/Requests.h"
#include "vomos/XHeap.h"
#include "window/CWindow.h"

namespace {

// Help commands.
constexpr uint32_t kHelpContext = 1;
constexpr uint32_t kHelpContents = 11;
constexpr uint32_t kHelpKeyword = 261;

constexpr uint32_t kGeometryBytes = 16;

// The help file that element 1 of the request names: the string formats only.
const char* helpFileOf(DskParam* in)
{
    if (CommandValueCount(in) < 2 || in->header.format != DSKPARAMLIST)
        return nullptr;
    DskParam* file = CommandElement(in, 1);
    if (!file)
        return nullptr;
    switch (file->header.format) {
    case DSKCSTRING:
    case DSK_FMT_CHAR_BLOCK:
    case DSKVORNSTRING:
    case DSK_FMT_INLINE_STRING:
        return GetParamString(file, 0);
    default:
        return nullptr;
    }
}

} // namespace

uint32_t CWindow::ProcessRequest(uint32_t command, uint32_t option, DskParam* in, DskParam* out)
{
    switch (command) {
    case ServerRequest::RequiredResynch:
        ResynchGeometry(in, out);
        return VR_OK;
    case ServerRequest::DoWindowEvents: {
        int32_t milliseconds = 0;
        CommandInteger(in, 0, &milliseconds);
        // Meanwhile input aimed outside this window is dropped. The window, or the one an outer request
        // restricted to, may go while the events run: the outer one is found again by its id.
        CApplication* application = m_pApplication;
        const CWindowBase* outer = application ? application->GetInputState().GetEventRestrictWindow() : nullptr;
        const uint32_t outerId = outer ? outer->GetWindowId() : 0;
        if (application)
            application->GetInputState().SetEventRestrictWindow(this);
        PumpMessages(milliseconds);
        if (application)
            application->GetInputState().SetEventRestrictWindow(outerId ? application->FindWindowById(outerId) : nullptr);
        return VR_OK;
    }
    case ServerRequest::ShowHelp:
    case ServerRequest::MenuShowHelp: {
        if (!m_pApplication)
            return VR_OK;
        const char* file = helpFileOf(in);
        DskParam* context = CommandElement(in, 0);
        int32_t number = 0;
        if (context && context->header.format == DSK_FMT_INTEGER) {
            number = static_cast<int32_t>(context->body.integer);
            if (number == 0)
                m_pApplication->ShowHelp(file, 0, kHelpContents);
            else
                m_pApplication->ShowHelp(file, static_cast<uintptr_t>(number), kHelpContext);
            return VR_OK;
        }
        const char* keyword = context ? GetParamString(context, 0) : nullptr;
        m_pApplication->ShowHelp(file, reinterpret_cast<uintptr_t>(keyword ? keyword : ""), kHelpKeyword);
        return VR_OK;
    }
    case ServerRequest::CallMethod:
    case ServerRequest::CallMethod2:
        return CallMethod(option, in, out);
    default:
        // A placeholder of a control type the client does not build ignores every request.
        if (m_pApplication && !m_pApplication->IsControlTypeSupported(GetType()))
            return VR_OK;
        ReportAssertion("false", "window", 5641);
        return VR_NOT_HANDLED;
    }
}

uint32_t CWindow::ResynchGeometry(DskParam* in, DskParam* out)
{
    if (!out || !m_pApplication)
        return VR_OK;
    uint32_t capacity = 0;
    auto* answer = static_cast<uint8_t*>(GetParamBinary(out, &capacity));
    if (!answer)
        return VR_OK;
    uint32_t inLength = 0;
    const auto* ids = in ? static_cast<const uint8_t*>(GetParamBinary(in, &inLength)) : nullptr;
    const uint32_t count = ids ? inLength / 4 : 0;
    // Only whole entries that fit the server's buffer are written.
    for (uint32_t i = 0; i < count && (i + 1) * kGeometryBytes <= capacity; ++i) {
        uint32_t id = 0;
        std::memcpy(&id, ids + 4 * i, sizeof id);
        int16_t geometry[kGeometryBytes / 2] = {};
        CBaseObject* object = m_pApplication->FindObject(id);
        if (object && object->IsWindow()) {
            CWindow* window = static_cast<CWindow*>(object);
            window->RefreshContents();
            window->ReadGeometry(geometry, false);
        }
        std::memcpy(answer + i * kGeometryBytes, geometry, kGeometryBytes);
    }
    return VR_OK;
}
