// The application's bubble help: the window the mouse rests on becomes the target, its timer 1001 shows
// the bubble after a delay, and the bubble goes when the mouse moves on.
#include "applic/CApplication.h"
#include "applic/WindowTimers.h"
#include "window/CBubble.h"
#include "window/CWindow.h"

namespace {

constexpr uint32_t kDelayMs = 750;
constexpr uint32_t kNextDelayMs = 100;

// Skips leading spaces and answers null for a missing or blank text, so callers need a single
// test. The answer points into the string GetBubbleHelp returned.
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
    CAppBubbleHelp& help = m_bubbleHelp;
    const bool suppressed = m_contextHelp;
    // With context help on or the application inactive there is no target, which also drops a
    // pending delay and closes an open bubble below.
    CWindowBase* target = suppressed || !m_input.IsAppActive() ? nullptr : window;
    if (help.IsPending() && target != help.GetTarget())
        help.ClearPending();
    bool closed = false;
    if (help.GetBubbleWindow() &&
        !(target && target == help.GetTarget() && target->GetType() != WindowType::BubbleHelp)) {
        // An open bubble stays only while the mouse remains on its own target. With the mouse on
        // the bubble itself, the bubble is hidden instead of destroyed.
        CWindowBase* bubble = help.GetBubbleWindow();
        if (target == bubble)
            static_cast<CWindow*>(bubble)->SetVisible(false);
        else
            help.TakeBubbleWindow()->Destroy();
        help.MarkHidden();
        closed = true;
    }
    help.KeepTargetOnly(target);
    if (!target || !bubbleText(target) || target->GetType() == WindowType::BubbleHelp)
        return;
    if (!help.IsEnabled() || help.IsPending() || help.IsShown())
        return;
    help.StartPending(target);
    // Right after a bubble closed the wait is 100 ms instead of 750, so help follows quickly from
    // one control to the next.
    SetWindowTimer(target, TIMER_BUBBLE_HELP, closed ? kNextDelayMs : kDelayMs);
}

void CApplication::ShowBubbleHelpFor(CWindowBase* window)
{
    // The delay can end after the mouse has moved on; a window that is no longer the target gets
    // no bubble.
    if (!window || window != m_bubbleHelp.GetTarget() || m_contextHelp)
        return;
    m_bubbleHelp.ClearPending();
    const char* text = bubbleText(window);
    if (!text)
        return;
    auto* bubble = new CBubble(this, static_cast<CWindow*>(window));
    // CalcLayout also creates and shows the window; on failure the bubble is destroyed before
    // m_bubbleHelp ever holds it.
    if (bubble->CalcLayout(text) != 0) {
        bubble->Destroy();
        return;
    }
    m_bubbleHelp.SetShown(bubble);
}

void CApplication::ShowBubble(CWindowBase* window, const char* text, CFont* font, const Rect& screen,
                              uint32_t backColor, uint32_t textColor)
{
    if (!window || ApplicationFromThread() != this || !m_bubbleHelp.IsEnabled() || m_contextHelp)
        return;
    m_bubbleHelp.Cancel();
    auto* bubble = new CBubble(this, static_cast<CWindow*>(window));
    if (bubble->Show(text, font, screen, backColor, textColor) != 0) {
        bubble->Destroy();
        return;
    }
    m_bubbleHelp.ShowFor(window, bubble);
}
