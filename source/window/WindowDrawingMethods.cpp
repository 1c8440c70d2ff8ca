// The window's side of the server's drawing methods and draw properties: the few numbers a window
// answers without a graphics context, and the context made on first use for all the others.
#include "applic/RequestValues.h"
#include "general/ResultCodes.h"
#include "general/protocol/Methods.h"
#include "window/CWindow.h"
#include "window/GraphicsContextCalls.h"

uint32_t CWindow::RunDrawingMethod(uint32_t method, DskParam* in, DskParam* out)
{
    GraphicsContextCalls* calls = GetGraphicsContextCalls();
    if (method == WindowMethod::DrawSize && !m_pGraphicsContext) {
        SetOutInteger(out, 0);
        return VR_OK;
    }
    if (method == WindowMethod::ClearGraphics) {
        // Clearing repaints; the window raises no event meanwhile.
        const bool eventsDisabled = m_eventsDisabled;
        m_eventsDisabled = true;
        if (m_pGraphicsContext && calls)
            calls->ReadMethodParams(m_pGraphicsContext, WindowMethod::ClearGraphics2, in, out);
        else
            RedrawNow();
        m_eventsDisabled = eventsDisabled;
        return VR_OK;
    }
    if (method == WindowMethod::DrawUndo) {
        int32_t count = 0;
        if (m_pGraphicsContext && calls && CommandInteger(in, 0, &count) == VR_OK)
            calls->Undo(m_pGraphicsContext, count);
        return VR_OK;
    }
    if (method == WindowMethod::ClearGraphics2 && !m_pGraphicsContext) {
        RedrawNow();
        return VR_OK;
    }
    if (!m_pGraphicsContext)
        m_pGraphicsContext = calls ? calls->Create(this) : nullptr;
    if (!m_pGraphicsContext)
        return VR_OUT_OF_MEMORY;
    return calls->ReadMethodParams(m_pGraphicsContext, method, in, out);
}
