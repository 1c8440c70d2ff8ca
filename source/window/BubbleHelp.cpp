// The application's bubble help: the window the mouse rests on becomes the target, its timer 1001 shows
// the bubble after a delay, and the bubble goes when the mouse moves on.
#include "applic/CApplication.h"
#include "applic/WindowTimers.h"
#include "window/CBubble.h"
#include "window/CWindow.h"

namespace {

constexpr uint32_t kDelayMs = 750;
constexpr uint32_t kNextDelayMs = 100;

const char* bubbleText(CWindowBase* window)
{
    const char* text = window ? static_cast<CWindow*>(window)->GetBubbleHelp() : nullptr;
    while (text && *text == ' ')
        ++text;
    return text && *text ? text : nullptr;
}

} // namespace

void CApplication::UpdateBubbleHelp(CWindowBase* window)
{
    const bool suppressed = m_contextHelp;
    CWindowBase* target = suppressed || !m_appActive ? nullptr : window;
    if (m_bubblePending && target != m_pBubbleTarget)
        m_bubblePending = false;
    bool closed = false;
    if (m_pBubbleWindow && !(target && target == m_pBubbleTarget && target->GetType() != WINDOW_TYPE_BUBBLE)) {
        CWindowBase* bubble = m_pBubbleWindow;
        if (target == bubble) {
            static_cast<CWindow*>(bubble)->SetVisible(false);
        } else {
            m_pBubbleWindow = nullptr;
            bubble->Destroy();
        }
        m_bubbleShown = false;
        closed = true;
    }
    if (target != m_pBubbleTarget) {
        if (m_pBubbleTarget)
            KillWindowTimer(m_pBubbleTarget, TIMER_BUBBLE_HELP);
        m_pBubbleTarget = nullptr;
    }
    if (!target || !bubbleText(target) || target->GetType() == WINDOW_TYPE_BUBBLE)
        return;
    if (!m_bubbleHelpEnabled || m_bubblePending || m_bubbleShown)
        return;
    m_pBubbleTarget = target;
    m_bubblePending = true;
    SetWindowTimer(target, TIMER_BUBBLE_HELP, closed ? kNextDelayMs : kDelayMs);
}

void CApplication::ShowBubbleHelpFor(CWindowBase* window)
{
    if (!window || window != m_pBubbleTarget || m_contextHelp)
        return;
    m_bubblePending = false;
    const char* text = bubbleText(window);
    if (!text)
        return;
    auto* bubble = new CBubble(this, static_cast<CWindow*>(window));
    if (bubble->CalcLayout(text) != 0) {
        bubble->Destroy();
        return;
    }
    m_pBubbleWindow = bubble;
    m_bubbleShown = true;
}
