#pragma once
// An application's bubble help: the window the mouse rests on (the target), the bubble shown for it and
// the marks between; the window code decides when a bubble starts and shows.
class CApplication;
class CWindowBase;

class CAppBubbleHelp {
public:
    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool on) { m_enabled = on; }
    CWindowBase* GetTarget() const { return m_pTarget; }
    CWindowBase* GetBubbleWindow() const { return m_pBubbleWindow; }
    bool IsPending() const { return m_pending; }
    bool IsShown() const { return m_shown; }
    // The target's timer 1001 runs until the bubble shows.
    void StartPending(CWindowBase* target);
    void ClearPending() { m_pending = false; }
    // The target goes (its timer stopped) unless it is this window.
    void KeepTargetOnly(const CWindowBase* window);
    void SetShown(CWindowBase* bubble)
    {
        m_pBubbleWindow = bubble;
        m_shown = bubble != nullptr;
    }
    // A bubble shown at once for the target, without a pending time.
    void ShowFor(CWindowBase* target, CWindowBase* bubble)
    {
        m_pTarget = target;
        m_pending = false;
        SetShown(bubble);
    }
    // The shown bubble is hidden (kept) or forgotten, for its caller to destroy.
    void MarkHidden() { m_shown = false; }
    CWindowBase* TakeBubbleWindow();
    // Forgets the pending bubble, closes a shown one and stops the target's timer.
    void Cancel();
    // Forgets a window that goes.
    void ForgetWindow(const CWindowBase* window);

private:
    bool m_enabled = true;
    CWindowBase* m_pTarget = nullptr;
    CWindowBase* m_pBubbleWindow = nullptr;
    bool m_pending = false;
    bool m_shown = false;
};

// The application's bubble help, for code that needs nothing else of the application.
CAppBubbleHelp& AppBubbleHelpOf(CApplication& application);
