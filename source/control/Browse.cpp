// The browse field's buttons under the mouse, the browse event, and their painting.
#include "control/CBrowse.h"

#include "general/SystemValues.h"
#include "general/protocol/Events.h"
#include "guiObjects/CCanvas.h"
#include "painter/ControlPainterChoice.h"
#include "skins/CSkinControl.h"
#include "window/WindowMessages.h"
#include "window/WindowPeers.h"

namespace {

constexpr uint32_t kBlack = 0;
constexpr int32_t kNoFrameMode = 2;

} // namespace

// The client area covers the whole window, border included, which is why ButtonUnder has to take
// the border off itself.
void CBrowse::RecalcGeometry()
{
    SetClientArea(0, 0, m_width, m_height);
}

// Gives the 1-based button at x, or 0 when x lies outside the row. Pixels left over by the
// division go one each to the leftmost buttons: were there four buttons on 42 pixels, the widths
// would be 11, 11, 10 and 10, and x = 22 would fall on button 3.
int32_t CBrowse::ButtonAt(int32_t usableWidth, int32_t x)
{
    if (x < 0 || usableWidth <= 0)
        return 0;
    const int32_t base = usableWidth / BROWSE_BUTTONS;
    const int32_t wider = usableWidth % BROWSE_BUTTONS;
    int32_t right = 0;
    for (int32_t n = 1; n <= BROWSE_BUTTONS; ++n) {
        right += base + (n <= wider ? 1 : 0);
        if (x < right)
            return n;
    }
    return 0;
}

// Only x counts here; callers that care about the height must test it themselves, as the drag does
// with ContainsPoint.
int32_t CBrowse::ButtonUnder(int32_t x)
{
    CSkinControl* skin = GetBorderSkin();
    if (skin && skin->m_hasBorder) {
        const int32_t left = skin->GetLeftBorderWidth();
        return ButtonAt(GetClientWidth() - (skin->GetRightBorderWidth() + left), x - left);
    }
    // Without a skin border, one pixel on each side belongs to the focus frame that Paint draws,
    // and the border style takes one or two more. With a client width of 100 and style 2, 94
    // pixels remain and x = 3 is the first of them.
    int32_t usable = GetClientWidth() - 2;
    int32_t at = x - 1;
    if (m_borderStyle == 1) {
        usable -= 2;
        at -= 1;
    } else if (m_borderStyle >= 2) {
        usable -= 4;
        at -= 2;
    }
    return ButtonAt(usable, at);
}

void CBrowse::OnMouseMessage(uint32_t message, uint64_t keys, int32_t x, int32_t y)
{
    // A double click counts as a second press, so quick clicking does not lose every other one.
    if (message == WM_LBUTTONDBLCLK)
        message = WM_LBUTTONDOWN;
    // Taken before the base handles the message, so the release below is judged by the state the
    // press left behind.
    const bool wasDown = m_buttonPressed;
    CControl::OnMouseMessage(message, keys, x, y);
    const auto under = static_cast<uint8_t>(ButtonUnder(x));
    switch (message) {
    case WM_MOUSEMOVE:
        // While the mouse is held, the press follows it: it moves to the button now under the
        // mouse, drops to 0 outside the window and comes back on return. Only a change is redrawn.
        if ((keys & MK_LBUTTON) && GetTrackingWindow() == this) {
            m_hotButton = 0;
            m_buttonPressed = ContainsPoint(x, y);
            const uint8_t pressed = m_buttonPressed ? under : 0;
            if (pressed != m_pressedButton) {
                m_pressedButton = pressed;
                RedrawNow();
            }
        } else if (GetSkin() && under != m_hotButton) {
            m_hotButton = under;
            Invalidate();
        }
        break;
    case WM_LBUTTONDOWN:
        m_pressedButton = under;
        m_hotButton = 0;
        RedrawNow();
        break;
    case WM_LBUTTONUP: {
        const uint8_t pressed = m_pressedButton;
        // The event carries the button last marked as pressed, so a release after dragging out,
        // where the mark is 0, raises nothing.
        if (wasDown && pressed != 0)
            FireIntegerEvent(EventNumber::Browse, pressed);
        if (pressed != 0) {
            m_pressedButton = 0;
            m_hotButton = 0;
            Invalidate();
        }
        break;
    }
    default:
        break;
    }
}

uint32_t CBrowse::FireEvent(uint32_t event, DskParam* parameters, DskParam* result)
{
    // No mouse move arrives once the mouse has left, so the hot button has to be cleared here.
    if (event == EventNumber::MouseLeave && m_hotButton) {
        m_hotButton = 0;
        Invalidate();
    }
    return CControl::FireEvent(event, parameters, result);
}

void CBrowse::Paint(CCanvas* canvas, const Rect& window, const Rect& clip, int32_t mode)
{
    (void)clip;
    if (!canvas)
        return;
    // A mark left over after the press has ended must not show as pressed.
    if (!m_buttonPressed)
        m_pressedButton = 0;
    // During a press the hot button is ignored, even when the mouse is outside and no button is
    // active.
    const uint8_t active = m_buttonPressed ? m_pressedButton : m_hotButton;
    const BrowseButtonsState state{IsEnabledUpToForm(), m_buttonPressed, active, ResolveColor(GetBackColor()),
                                   ResolveColor(GetForeColorIndex())};
    if (CSkinControl* skin = GetSkin(); skin && !m_ignoreSkin) {
        Rect r = window;
        CSkinControl* border = GetBorderSkin();
        if (border && border->m_hasBorder)
            CControlPainterChoice(border, false)->PaintControlBorder(canvas, r, ControlBorder{m_borderStyle, m_borderColorSingle});
        CControlPainterChoice(skin, false)->PaintBrowseButtons(canvas, window, state);
        return;
    }
    Rect r = window;
    // The outer pixel is black with the focus and otherwise takes the parent's back color, so it
    // blends in. Mode 2 leaves out both this frame and the border, and the buttons fill the whole
    // rectangle.
    if (mode != kNoFrameMode) {
        CWindow* parent = GetParent();
        canvas->DrawSolidBorder(r, m_hasFocus ? kBlack : (parent ? parent->GetBackColor() : kBlack));
        r = Rect{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
        CControlPainterChoice(nullptr, false)->PaintControlBorder(canvas, r, ControlBorder{m_borderStyle, m_borderColorSingle});
    }
    CControlPainterChoice(nullptr, false)->PaintBrowseButtons(canvas, r, state);
}
