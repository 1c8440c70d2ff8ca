// The application's operations on the user's input, which its input state and bubble help carry out.
#include "applic/CApplication.h"

void CApplication::BeginDrag(CWindowBase* window)
{
    m_input.BeginDrag(window);
}

CWindowBase* CApplication::EndMouseWheelMode()
{
    m_bubbleHelp.Cancel();
    return m_input.EndMouseWheelMode();
}

void CApplication::ForgetInputWindow(const CWindowBase* window)
{
    m_bubbleHelp.ForgetWindow(window);
    m_input.ForgetWindow(window);
}
