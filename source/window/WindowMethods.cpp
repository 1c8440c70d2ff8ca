// The methods every window answers (slot 8), reached through requests 18 and 65; a class above answers
// its own methods first and passes the rest on.
#include <cstring>
#include <strings.h>

#include "applic/CApplication.h"
#include "applic/EventNames.h"
#include "applic/RequestValues.h"
#include "drawkit/PGApplication.h"
#include "general/DskParamOps.h"
#include "general/ResultCodes.h"
#include "general/protocol/Methods.h"
#include "guiObjects/PictureConversion.h"
#include "vomos/XHeap.h"
#include "window/CWindow.h"
#include "window/WindowPeers.h"

namespace {

// Decodes a numbered method call, runs it on the window and reports through a result code and, for
// some methods, the out parameter. Drawing methods are split off first; the rest go through one
// switch, where arguments are read into locals that already hold their defaults. Painted pictures,
// font names and the registered key list live on the private heap and are freed here. The event
// mask and the key list are state that stays with the window after the call. This constant is the
// number of bits in that mask.
constexpr uint32_t kMaskedEvents = 64;

int32_t absolute(int32_t value)
{
    return value < 0 ? -value : value;
}

// The event table's index of a name in any letter case; kEventCount when there is none.
uint32_t findEvent(const char* name)
{
    // No name gives the same answer as an unknown one, so callers need a single range check.
    if (!name)
        return kEventCount;
    for (uint32_t i = 0; i < kEventCount; ++i)
        if (EventNameTable[i].name && strcasecmp(EventNameTable[i].name, name) == 0)
            return i;
    return kEventCount;
}

// The painted bytes converted into the picture type that element 3 asks for.
uint32_t convertPainting(uint8_t* bytes, uint32_t length, DskParam* in, DskParam* out)
{
    DskParam* type = CommandElement(in, 3);
    if (!type)
        return VR_WRONG_PARAM_TYPE;
    // The block only wraps the bytes for the conversion; CallMethod still owns them and frees them
    // afterwards.
    DskParam block{};
    MakeParamBinaryBlock(&block, bytes, length);
    DskParam list{};
    MakeParamList2(&list, &block, type);
    return ConvertPicture(&list, out);
}

} // namespace

// The drawing test includes a whole range of method numbers, so a method numbered between
// ClearGraphics and ClearGraphics2 never reaches the switch.
uint32_t CWindow::CallMethod(uint32_t method, DskParam* in, DskParam* out)
{
    // The drawing methods run on the window's graphics context (the drawing component's entry).
    if (method == WindowMethod::GetPoint || method == WindowMethod::DrawSize || (method >= WindowMethod::ClearGraphics && method <= WindowMethod::ClearGraphics2) ||
        method == WindowMethod::BeginBatchDrawing || method == WindowMethod::EndBatchDrawing)
        return RunDrawingMethod(method, in, out);

    switch (method) {
    case WindowMethod::CreatePicture:
    case WindowMethod::CreatePictureAsType: {
        bool withFrame = false;
        bool withChildren = false;
        int32_t depth = 24;
        CommandBoolean(in, 0, &withFrame);
        CommandBoolean(in, 1, &withChildren);
        CommandInteger(in, 2, &depth);
        // Depths other than 1, 4, 8 and 24 fall back to 24, so a request for 16 paints with 24.
        if (depth != 1 && depth != 4 && depth != 8 && depth != 24)
            depth = 24;
        uint32_t length = 0;
        uint8_t* bytes = PaintToPicture(withFrame, withChildren, static_cast<uint32_t>(depth), length, COLOR_PARENT);
        uint32_t result = VR_OK;
        // A painting that yields no bytes is answered with an empty binary value, for both
        // methods, and no conversion is tried.
        if (!bytes)
            result = SetParamBinary(out, nullptr, 0);
        else if (method == WindowMethod::CreatePicture)
            result = SetParamBinary(out, bytes, length);
        else
            result = convertPainting(bytes, length, in, out);
        // The bytes may go only now, after the out parameter has been filled from them.
        if (bytes)
            vosPrivateHeap().free(bytes);
        return result;
    }
    case WindowMethod::GetWindowLong:
        SetOutInteger(out, 0);
        return VR_OK;
    case WindowMethod::LoadFonts: {
        CApplication* application = CApplication::ApplicationFromThread();
        Java::PGApplication* javaApp = application ? application->GetJavaApplication() : nullptr;
        char* fonts = javaApp ? javaApp->getAllFonts() : nullptr;
        // Without a Java application or a font list the answer is an empty text, and the call
        // still succeeds.
        SetOutText(out, fonts ? fonts : "");
        if (fonts)
            vosPrivateHeap().free(fonts);
        return VR_OK;
    }
    case WindowMethod::SavePropData:
        return VR_OK;
    case WindowMethod::RefreshNow:
        RedrawNow();
        return VR_OK;
    case WindowMethod::CaptureMouse:
        SetTrackingWindow(this);
        return VR_OK;
    case WindowMethod::ReleaseMouse:
        // Wheel mode belongs to the application and is ended before the tracking window is
        // cleared.
        if (m_pApplication)
            m_pApplication->EndMouseWheelMode();
        ClearTrackingWindow();
        return VR_OK;
    case WindowMethod::SetScrollRange: {
        int32_t values[5] = {};
        for (uint32_t i = 0; i < 5; ++i)
            CommandInteger(in, i, &values[i]);
        return SetScrollRange(values[0], values[1], values[2], values[3], values[4]);
    }
    case WindowMethod::Zorder:
    case WindowMethod::Zorder2: {
        int32_t front = 0;
        CommandInteger(in, 0, &front);
        // A nonzero argument gives order 0, and zero, which is also the default, gives 1.
        SetZOrder(front != 0 ? 0 : 1, method == WindowMethod::Zorder2);
        return VR_OK;
    }
    case WindowMethod::SetWindowLong:
        // The zeros are placeholders, as the flags keep size and position; only the frame change
        // counts.
        if (m_pPeer)
            SetWindowPos(0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_FRAMECHANGED, 0);
        SetOutInteger(out, 0);
        return VR_OK;
    case WindowMethod::StartContextHelp:
        if (m_pApplication)
            m_pApplication->SetContextHelp(true);
        OnSetCursor(1);
        return VR_OK;
    case WindowMethod::Move: {
        // The current bounds are the defaults, so a value that is not supplied leaves that side as
        // it is.
        int32_t values[4] = {m_left, m_top, m_width, m_height};
        for (uint32_t i = 0; i < 4; ++i)
            CommandInteger(in, i, &values[i]);
        // A negative width or height is taken by its amount, so -200 becomes 200; left and top
        // keep their sign.
        SetWindowPos(values[0], values[1], absolute(values[2]), absolute(values[3]), 0, WindowMethod::Move);
        // The flag is up only while the container realigns and must be cleared straight after, as
        // it is a field that outlives the call.
        m_sizingByProperty = true;
        RealignContainer();
        m_sizingByProperty = false;
        Invalidate();
        return VR_OK;
    }
    case WindowMethod::SetEventMapping:
    case WindowMethod::EnableEvent: {
        const uint32_t event = findEvent(CommandText(in, 0));
        // SetEventMapping can only switch an event on; EnableEvent reads element 1 and takes true
        // as its default.
        bool on = true;
        if (method == WindowMethod::EnableEvent)
            CommandBoolean(in, 1, &on);
        // Shifting a 64-bit value by 64 or more is undefined, so larger indices are ignored and
        // the call still returns VR_OK. Index 3 stands for bit value 8.
        if (event < kMaskedEvents) {
            const uint64_t bit = uint64_t{1} << event;
            m_eventMask = on ? (m_eventMask | bit) : (m_eventMask & ~bit);
        }
        return VR_OK;
    }
    case WindowMethod::RegisterKeys: {
        if (m_pRegisteredKeys)
            vosPrivateHeap().free(m_pRegisteredKeys);
        // The old list is dropped before the new data is read, so empty data or a failed
        // allocation leaves a null pointer with a count of 0.
        m_pRegisteredKeys = nullptr;
        m_registeredKeyCount = 0;
        uint32_t length = 0;
        const auto* data = static_cast<const uint8_t*>(in ? GetParamBinary(in, &length) : nullptr);
        // Four bytes make one key and a remainder is ignored: 10 bytes give 2 keys.
        const uint32_t count = data ? length / 4 : 0;
        if (count == 0)
            return VR_OK;
        m_pRegisteredKeys = static_cast<uint32_t*>(vosPrivateHeap().alloc(count * sizeof(uint32_t)));
        if (!m_pRegisteredKeys)
            return VR_OUT_OF_MEMORY;
        std::memcpy(m_pRegisteredKeys, data, count * sizeof(uint32_t));
        // The count field has 16 bits, so 70000 keys are recorded as 65535 instead of wrapping
        // round to 4464.
        m_registeredKeyCount = static_cast<uint16_t>(count > 0xFFFF ? 0xFFFF : count);
        return VR_OK;
    }
    case WindowMethod::DrawDeskTopRectangle:
        return DrawDeskTopRectangle(in);
    case WindowMethod::Refresh:
        // Leaves the painting to the peer, where RefreshNow asks for it at once.
        InvalidateFrame();
        return VR_OK;
    default:
        // Tells a class above that the method was not answered here; the out parameter is left
        // untouched.
        return VR_NOT_HANDLED;
    }
}
