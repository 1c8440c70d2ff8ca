// What the application keeps of the user's input for its windows: the drag, the auto-scroll indicator
// and the windows that the mouse dispatch remembers.
#include "applic/AppInputState.h"

#include <initializer_list>

#include "applic/WindowBase.h"

void CAppInputState::BeginDrag(CWindowBase* window)
{
    // TODO: the old window's dragMode notice (property 9 = 0) and the drag cursor that request 11
    // "dragCursor" brings are not built yet.
    m_pDragWindow = window;
    m_pDropTarget = nullptr;
}

CWindowBase* CAppInputState::EndMouseWheelMode()
{
    CWindowBase* indicator = m_pMouseWheelWindow;
    if (!indicator)
        return nullptr;
    // Forgotten first: its destruction must not find itself still the running indicator.
    m_pMouseWheelWindow = nullptr;
    indicator->Destroy();
    return indicator;
}

void CAppInputState::ForgetWindow(const CWindowBase* window)
{
    if (!window)
        return;
    if (m_pDragWindow == window)
        BeginDrag(nullptr);
    for (CWindowBase** slot : {&m_pEventRestrictWindow, &m_pCaptureWindow, &m_pPressedWindow, &m_pDropTarget,
                               &m_pMouseWheelWindow, &m_pKeyDownWindow}) {
        if (*slot == window)
            *slot = nullptr;
    }
}
