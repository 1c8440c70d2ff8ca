// The scroll-bar control under the mouse and the focus: presses, moves and releases go to its bar, and
// the focused control's thumb blinks through its own timer.
#include "applic/WindowTimers.h"
#include "guiObjects/CCanvas.h"
#include "scroll/CScrollBarCntrl.h"
#include "window/CWindowScrollBar.h"
#include "window/WindowMessages.h"
#include "window/WindowPeers.h"

namespace {

constexpr uint32_t kFocusByClick = 3;

} // namespace

void CScrollBarCntrl::StartBlinking()
{
    m_blink = 1;
    SetWindowTimer(this, TIMER_SCROLL_BLINK, SCROLL_BLINK_MS);
}

void CScrollBarCntrl::OnMouseMessage(uint32_t message, uint64_t keys, int32_t x, int32_t y)
{
    // The window's own handling: the focus is taken below, not by the control base.
    CWindow::OnMouseMessage(message, keys, x, y);
    if (!m_pBar)
        return;
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (message == WM_LBUTTONDOWN && !m_hasFocus && m_buttonPressed && GetMouseDownWindow() == this &&
            CanHaveFocus())
            SetFocus(kFocusByClick);
        KillWindowTimer(this, TIMER_SCROLL_BLINK);
        m_blink = 0;
        if (GetTrackingWindow() == this) {
            m_pBar->OnLButtonDown(message, x, y);
            Invalidate();
        }
        return;
    case WM_MOUSEMOVE:
        m_pBar->OnMouseMove(message, x, y);
        return;
    case WM_LBUTTONUP:
        m_pBar->OnLButtonUp();
        Invalidate();
        if (m_hasFocus)
            StartBlinking();
        return;
    default:
        return;
    }
}

int64_t CScrollBarCntrl::OnSetFocus(CWindow* previous)
{
    if (!m_buttonPressed)
        StartBlinking();
    return CControl::OnSetFocus(previous);
}

int64_t CScrollBarCntrl::OnKillFocus(CWindow* next)
{
    if (m_pBar)
        m_pBar->OnLButtonUp();
    KillWindowTimer(this, TIMER_SCROLL_BLINK);
    return CControl::OnKillFocus(next);
}

void CScrollBarCntrl::OnTimer(uint32_t timerId)
{
    if (!m_pBar)
        return;
    if (timerId == TIMER_HORZ_SCROLL_BAR || timerId == TIMER_VERT_SCROLL_BAR) {
        m_pBar->OnTimer(true);
        return;
    }
    if (timerId != TIMER_SCROLL_BLINK) {
        CControl::OnTimer(timerId);
        return;
    }
    if (!m_hasFocus) {
        CancelTracking();
        return;
    }
    CCanvas canvas(this);
    Rect first{};
    Rect second{};
    Rect thumb{};
    // The canvas draws in its outermost window's coordinates; the thumb sits at the control's origin there.
    m_pBar->CalcRects(canvas.GetOriginX(), canvas.GetOriginY(), first, second, thumb);
    if (thumb.right > thumb.left && thumb.bottom > thumb.top)
        m_pBar->PaintParts(&canvas, &thumb, m_blink != 0);
    m_blink = m_blink ? 0 : 1;
    SetWindowTimer(this, TIMER_SCROLL_BLINK, SCROLL_BLINK_MS);
}
