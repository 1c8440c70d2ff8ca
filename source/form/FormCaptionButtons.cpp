// The mouse on a form's frame outside the menu bar: the caption buttons follow the mouse (hot, pressed)
// and act on the release over the button they were pressed on, the system icon opens the system menu
// and closes the form on a double click, a double click on the caption maximises or restores, and a
// press on the caption or an edge starts a drag.
#include "form/CForm.h"
#include "form/CFormFrame.h"
#include "form/MenuItem.h"
#include "window/WindowMessages.h"

namespace {

constexpr uint32_t kNcMove = 0xA0;
constexpr uint32_t kNcLeftDown = 0xA1;
constexpr uint32_t kNcLeftUp = 0xA2;
constexpr uint32_t kNcLeftDouble = 0xA3;

constexpr uint32_t kHitCaption = 2;
constexpr uint32_t kHitSystemMenu = 3;
constexpr uint32_t kHitMinimise = 8;
constexpr uint32_t kHitMaximise = 9;
constexpr uint32_t kHitClose = 20;
constexpr uint32_t kHitChildParts = 100;
constexpr uint32_t kHitChildIcon = 103;

// The pressed state of a caption button (the hot state is one more); a maximised MDI child's buttons in
// its frame's bar count from 7.
constexpr uint32_t kStateMinimisePressed = 1;
constexpr uint32_t kStateMaximisePressed = 3;
constexpr uint32_t kStateClosePressed = 5;
constexpr uint32_t kStateChildOffset = 6;

bool isButtonPart(uint32_t part)
{
    return part == kHitClose || part == kHitMaximise || part == kHitMinimise || part == kHitSystemMenu ||
           part > kHitChildParts;
}

uint32_t buttonState(uint32_t message, uint32_t part, uint32_t pressed)
{
    if (message != kNcMove && message != kNcLeftDown)
        return 0;
    const uint32_t p = part > kHitChildParts ? part - kHitChildParts : part;
    uint32_t state = p == kHitClose ? kStateClosePressed
                     : p == kHitMaximise ? kStateMaximisePressed
                     : p == kHitMinimise ? kStateMinimisePressed
                                         : 0;
    if (state == 0)
        return 0;
    if (message == kNcMove) {
        if (pressed != 0 && pressed != part)
            return 0;
        if (pressed == 0)
            ++state;
    }
    return part > kHitChildParts ? state + kStateChildOffset : state;
}

} // namespace

void CForm::OnNcMouse(uint32_t message, uint32_t hit, int32_t x, int32_t y)
{
    if (OnMenuBarMouse(message, x, y))
        return;
    const bool ownFrame = m_frame.GetMetrics().ownFrame;
    uint32_t part = message == 0 ? 0 : static_cast<uint32_t>(HitTestFrame(x, y));
    if (part == 0 && (hit == kHitCaption || hit == kHitSystemMenu))
        part = hit;
    if (message == kNcLeftDouble && part == kHitCaption && !m_maxBox)
        return;
    const bool enabled = IsEffectivelyEnabled();
    if (message == kNcLeftDown) {
        m_frame.ClearPress();
        if (enabled && part != 0)
            m_frame.Press(part, x, y);
    }
    const uint32_t pressed = m_frame.GetPressedPart();
    if (m_frame.SetButtonState(enabled ? buttonState(message, part, pressed) : 0)) {
        if (ownFrame && part <= kHitChildParts && (m_frame.GetButtonState() <= kStateChildOffset))
            PaintOffScreen(1, nullptr);
        else
            InvalidateFrame();
    }
    if (message == 0 || !enabled)
        return;
    CForm* child = GetActiveMdiChild();
    if (message == kNcLeftDouble) {
        if (part == kHitSystemMenu) {
            m_frame.ClearPress();
            RequestClose();
            return;
        }
        if (part == kHitChildIcon) {
            m_frame.ClearPress();
            if (child)
                child->RequestClose();
            return;
        }
        if (part == kHitCaption) {
            m_frame.Press(kHitMaximise, x, y);
            message = kNcLeftUp;
            part = kHitMaximise;
        }
    }
    if (!isButtonPart(part)) {
        if (message == kNcLeftUp)
            m_frame.ClearPress();
        CWindow::OnNcMouse(message, hit, x, y);
        return;
    }
    if (!ownFrame && part < kHitChildParts)
        return;
    if (message == kNcLeftDown) {
        if (part == kHitSystemMenu)
            OpenSystemMenuFromIcon(m_mdiFrame ? MENU_KIND_CHILD_SYSTEM : MENU_KIND_SYSTEM);
        else if (part == kHitChildIcon)
            OpenSystemMenuFromIcon(MENU_KIND_CHILD_SYSTEM);
        return;
    }
    if (message != kNcLeftUp)
        return;
    m_frame.ClearPress();
    if (part != pressed)
        return;
    CForm* target = part > kHitChildParts ? child : this;
    if (!target)
        return;
    switch (part > kHitChildParts ? part - kHitChildParts : part) {
    case kHitClose:
        target->RequestClose();
        break;
    case kHitMinimise:
        if (target->m_painterState != PAINTER_NONE)
            break;
        target->SetWindowStateProperty(target->m_windowState == FORM_STATE_MINIMISED ? target->m_stateBeforeMinimise
                                                                                    : FORM_STATE_MINIMISED);
        break;
    case kHitMaximise:
        if (target->m_painterState != PAINTER_NONE)
            break;
        target->SetWindowStateProperty(target->IsFormMaximized() ? FORM_STATE_NORMAL : FORM_STATE_MAXIMISED);
        break;
    default:
        break;
    }
}
