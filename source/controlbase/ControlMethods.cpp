// The methods every control answers before the window's: its sheets shown, the focus, printing, the
// page-number field mark and the skin the server gives it.
#include "controlbase/CControl.h"

#include "PrintingCanvas/CPrintingCanvas.h"

#include "applic/AppInputState.h"
#include "applic/RequestValues.h"
#include "controlbase/CControlHost.h"
#include "general/DskParamOps.h"
#include "general/protocol/Methods.h"
#include "general/protocol/Properties.h"
#include "general/protocol/WindowTypes.h"
#include "skins/CSkinControl.h"
#include "skins/CSkinStream.h"
#include "vomutil/DskParam.h"
#include "vrnprnt/PrintJob.h"
#include "window/WindowPeers.h"

namespace {

constexpr uint32_t kFocusByUser = 1;

// Paints the control and its children onto the print job's surface named by the first element, in the
// rectangle of the next four moved by the job's offsets.
uint32_t PrintControl(CControl& control, DskParam* in)
{
    int32_t values[5] = {};
    // Without a job's id there is no surface to make a printing canvas on.
    if (CommandInteger(in, 0, &values[0]) != VR_OK)
        return VR_OUT_OF_MEMORY;
    for (uint32_t i = 1; i < 5; ++i) {
        const VRESULT read = CommandInteger(in, i, &values[i]);
        if (read != VR_OK)
            return read;
    }
    CSurface* surface = nullptr;
    int32_t offsetX = 0;
    int32_t offsetY = 0;
    CRectRgn* regions = nullptr;
    if (!GetSurfaceAndOffsets(static_cast<uint32_t>(values[0]), &surface, &offsetX, &offsetY, &regions) || !surface)
        return VR_OUT_OF_MEMORY;
    CPrintingCanvas* canvas = new CPrintingCanvas(surface, static_cast<uint32_t>(values[0]));
    if (!canvas)
        return VR_OUT_OF_MEMORY;
    const int32_t left = offsetX + values[1];
    const int32_t top = offsetY + values[2];
    const Rect rect{left, top, left + values[3], top + values[4]};
    control.ApplyPendingUpdates();
    const uint32_t result = control.PaintTree(canvas, rect, rect, nullptr);
    canvas->Reset();
    delete canvas;
    return result;
}

} // namespace

uint32_t CControl::CallMethod(uint32_t method, DskParam* in, DskParam* out)
{
    switch (method) {
    case WindowMethod::IsMySheetVisible:
        return SetOutBoolean(out, IsOnVisibleSheets());
    case WindowMethod::SetFocus: {
        CWindow* tracking = GetTrackingWindow();
        if (GetFocusWindow() == this && (!tracking || tracking == this || !tracking->IsPressed()))
            return VR_OK;
        CApplication* application = m_pApplication;
        if (application)
            AppInputStateOf(*application).SetFocusedObjectId(GetObjectId());
        if (m_pForm)
            m_pForm->ActivateInMdiFrame();
        SetFocus(kFocusByUser);
        if (!application)
            return VR_OK;
        // The server hears of the control that really has the focus when it is another one.
        CWindow* focus = GetFocusWindow();
        CWindow* server = focus ? focus->FindServerWindow() : nullptr;
        if (server && server->GetType() <= WindowType::LastControl) {
            if (server->GetObjectId() != AppInputStateOf(*application).GetFocusedObjectId()) {
                AppInputStateOf(*application).SetFocusedObjectId(server->GetObjectId());
                if (m_pForm)
                    m_pForm->NotifyPropertyChangeObject(WindowProperty::ActiveControl, server);
            }
        } else if (AppInputStateOf(*application).GetFocusedObjectId() != 0) {
            AppInputStateOf(*application).SetFocusedObjectId(0);
            if (m_pForm)
                m_pForm->NotifyPropertyChangeObject(WindowProperty::ActiveControl, nullptr);
        }
        return VR_OK;
    }
    case WindowMethod::Print:
        return PrintControl(*this, in);
    case WindowMethod::ShowMySheet:
        IsEnabledWithSheets(false);
        return VR_OK;
    case WindowMethod::PageNOfMField:
        m_pageFieldMark = 1;
        return VR_OK;
    case WindowMethod::SetSkin: {
        if (!in || in->header.format == DSK_FMT_NONE) {
            if (!m_pExplicitSkin)
                return VR_OK;
            CSkinControl* old = m_pExplicitSkin;
            m_pExplicitSkin = nullptr;
            ApplySkin(false);
            delete old;
            return VR_OK;
        }
        uint32_t length = 0;
        const void* bytes = GetParamBinary(in, &length);
        if (!bytes)
            return VR_WRONG_PARAM_TYPE;
        CSkinStream stream(static_cast<const uint8_t*>(bytes), length);
        const uint32_t type = stream.ReadUInt32();
        VRESULT result = stream.Result();
        CSkinControl* skin = result == VR_OK ? CSkinControl::CreateFromStream(type, stream, &result) : nullptr;
        if (result != VR_OK)
            return result;
        // A skin that cannot be read leaves the one in force; a new one takes its place.
        CSkinControl* old = m_pExplicitSkin;
        m_pExplicitSkin = skin;
        ApplySkin(false);
        delete old;
        return VR_OK;
    }
    default:
        return CWindow::CallMethod(method, in, out);
    }
}
