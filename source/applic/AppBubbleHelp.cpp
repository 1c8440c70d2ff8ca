// The marks of an application's bubble help and its closing.
#include "applic/AppBubbleHelp.h"

#include "applic/WindowBase.h"
#include "applic/WindowTimers.h"

void CAppBubbleHelp::StartPending(CWindowBase* target)
{
    m_pTarget = target;
    m_pending = true;
}

void CAppBubbleHelp::KeepTargetOnly(const CWindowBase* window)
{
    if (window == m_pTarget)
        return;
    if (m_pTarget)
        KillWindowTimer(m_pTarget, TIMER_BUBBLE_HELP);
    m_pTarget = nullptr;
}

// The member is cleared before the pointer is handed over, so the caller alone is left to destroy
// the window.
CWindowBase* CAppBubbleHelp::TakeBubbleWindow()
{
    CWindowBase* bubble = m_pBubbleWindow;
    m_pBubbleWindow = nullptr;
    return bubble;
}

void CAppBubbleHelp::Cancel()
{
    // The timer is found by its window, so it is killed while the target is still known.
    if (m_pTarget)
        KillWindowTimer(m_pTarget, TIMER_BUBBLE_HELP);
    m_pTarget = nullptr;
    m_pending = false;
    m_shown = false;
    // Forgotten first: its destruction must not find itself still the bubble.
    if (CWindowBase* bubble = TakeBubbleWindow())
        bubble->Destroy();
}

void CAppBubbleHelp::ForgetWindow(const CWindowBase* window)
{
    // A null window would equal an empty target and cancel the help.
    if (!window)
        return;
    if (m_pBubbleWindow == window) {
        m_pBubbleWindow = nullptr;
        m_shown = false;
    }
    // The bubble no longer names this window here, so Cancel does not destroy it a second time.
    if (m_pTarget == window)
        Cancel();
}
