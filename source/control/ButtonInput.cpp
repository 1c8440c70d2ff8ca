// The button's input: the mouse's press, tracking and release, Space, Enter and Escape, and the arrow keys
// that move the down state through a group of grouped toggles.
#include "control/CButton.h"

#include "applic/WindowTimers.h"
#include "general/protocol/Events.h"
#include "vomos/SystemInfo.h"
#include "window/WindowMessages.h"
#include "window/WindowPeers.h"

namespace {

constexpr uint64_t kKeyEnter = 13;
constexpr uint64_t kKeyEscape = 27;
constexpr uint64_t kKeySpace = 32;
constexpr uint64_t kKeyLeft = 37;
constexpr uint64_t kKeyUp = 38;
constexpr uint64_t kKeyRight = 39;
constexpr uint64_t kKeyDown = 40;
// The pressed face stays at least this long on the screen, however short the click.
constexpr uint32_t kPressedLookMs = 50;
constexpr uint32_t kFocusByUser = 1;

} // namespace

void CButton::OnMouseMessage(uint32_t message, uint64_t keys, int32_t x, int32_t y)
{
    const bool wasHot = m_hot;
    // A skinned button is hot while the mouse is inside its shape. No skin this client reads carries a
    // shape image, and without one the whole button is the shape. A picture of the button's own for its
    // disabled or down look stands instead of the skin's.
    const bool ownLook = (m_pictureDisabled && !IsEnabledUpToForm()) || (m_pictureDown && IsShownDown());
    if (GetSkin() && !ownLook)
        m_hot = true;
    switch (message) {
    case WM_MOUSEMOVE:
        if ((keys & MK_LBUTTON) && GetTrackingWindow() == this) {
            const bool inside = ContainsPoint(x, y);
            if (inside != m_buttonPressed) {
                m_buttonPressed = inside;
                RedrawNow();
            }
        }
        break;
    case WM_LBUTTONDOWN:
        RedrawNow();
        m_pressedAt = vosGetTickCount();
        break;
    case WM_LBUTTONUP: {
        m_hot = ContainsPoint(x, y);
        if (m_buttonPressed) {
            Press();
            // A short click keeps its pressed face a moment on a timer, so that the event thread never
            // waits and the click reaches the server at once.
            const uint32_t held = vosGetTickCount() - m_pressedAt;
            if (held < kPressedLookMs && SetWindowTimer(this, TIMER_PRESSED_LOOK, kPressedLookMs - held) == 0)
                m_holdingDownLook = true;
        } else {
            m_clickArmed = false;  // released outside: no click
        }
        Invalidate();
        break;
    }
    default:
        break;
    }
    // The base raises the mouse events and the click, and gives the button the focus after a press.
    CControl::OnMouseMessage(message, keys, x, y);
    if (wasHot != m_hot)
        Invalidate();
}

void CButton::OnTimer(uint32_t timerId)
{
    if (timerId != TIMER_PRESSED_LOOK) {
        CControl::OnTimer(timerId);
        return;
    }
    KillWindowTimer(this, TIMER_PRESSED_LOOK);
    if (!m_holdingDownLook)
        return;
    m_holdingDownLook = false;
    Invalidate();
}

void CButton::OnKeyDown(uint64_t* key)
{
    // keyDown, which the server may answer with another key or none.
    CControl::OnKeyDown(key);
    if (*key != kKeySpace && *key != kKeyEnter && !(*key == kKeyEscape && m_cancel))
        return;
    const bool wasDown = IsShownDown();
    m_buttonPressed = true;
    if (wasDown != IsShownDown())
        RedrawNow();
}

void CButton::OnKeyUp(uint64_t* key)
{
    CControl::OnKeyUp(key);
    const bool presses = *key == kKeySpace || *key == kKeyEnter || (*key == kKeyEscape && m_cancel);
    if (m_buttonPressed && presses) {
        const bool wasDown = IsShownDown();
        Press();
        m_buttonPressed = false;
        if (wasDown != IsShownDown())
            Invalidate();
        FireEvent(EventNumber::Click);
        return;
    }
    if (m_style != BUTTON_STYLE_GROUPED)
        return;
    if (*key == kKeyRight || *key == kKeyDown)
        MoveInGroup(true);
    else if (*key == kKeyLeft || *key == kKeyUp)
        MoveInGroup(false);
}

void CButton::MoveInGroup(bool forward)
{
    // The group in the form's order after this button: forward takes the first that is shown and
    // enabled, backward the last.
    CButton* target = nullptr;
    CButton* first = NextGroupButton();
    for (CButton* other = first; other && other != this;) {
        if (other->IsShowing() && other->IsEnabledUpToForm()) {
            target = other;
            if (forward)
                break;
        }
        other = other->NextGroupButton();
        if (other == first)
            break;
    }
    if (!target || target->m_value)
        return;
    target->SetFocus(kFocusByUser);
    target->SetValue(true);
    target->ReleaseGroup();
    target->FireEvent(EventNumber::Click);
}
