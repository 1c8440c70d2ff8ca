// The masked picture button's input: the mask that decides where the mouse works it, the pressed look,
// the keys of a push button, the arrows of a group, and the program's click.
#include "control/CVornMask.h"

#include "ControlGroup.h"
#include "controlbase/CControlHost.h"
#include "general/protocol/Events.h"
#include "general/protocol/Properties.h"
#include "general/protocol/WindowTypes.h"
#include "inusepic/CInUsePic.h"
#include "skins/CSkinControl.h"
#include "skins/CSkinForm.h"
#include "vomos/SystemInfo.h"
#include "window/CPictureAnimation.h"
#include "window/WindowGlobals.h"
#include "window/WindowMessages.h"

namespace {

constexpr uint64_t kKeyEnter = 13;
constexpr uint64_t kKeyEscape = 27;
constexpr uint64_t kKeySpace = 32;
constexpr uint64_t kKeyLeft = 37;
constexpr uint64_t kKeyRight = 39;
constexpr uint64_t kKeyDown = 40;
constexpr uint32_t kFocusByUser = 1;
constexpr uint32_t kPressedLookMs = 50;
constexpr uint32_t kNoColor = 0x80000000;
constexpr uint8_t kStretchAspectSize = 3;
constexpr uint8_t kStretchAspectFit = 4;

} // namespace

// Prefers the button skin inside the control's own skin, even when that is null, and turns to the
// form's button skin only if the control has no skin of this type. The type is compared before
// each cast.
CSkinButton* CVornMask::ButtonSkin()
{
    CSkinControl* own = GetSkin();
    if (own && own->GetType() == kSkinVornMaskType)
        return static_cast<CSkinVornMask*>(own)->m_buttonSkin;
    CSkinForm* formSkin = m_pForm ? m_pForm->GetSkin() : nullptr;
    CSkinControl* button = formSkin ? formSkin->FindControlSkin(kSkinButtonType) : nullptr;
    return button && button->GetType() == kSkinButtonType ? static_cast<CSkinButton*>(button) : nullptr;
}

// Decides whether a point works the button. With useMouse the passed coordinates are ignored and
// the last known mouse position is converted to client coordinates instead.
bool CVornMask::IsPointOnMask(int32_t x, int32_t y, bool useMouse)
{
    if (useMouse) {
        const int32_t screenX = g_lastMouseScreenX.load();
        const int32_t screenY = g_lastMouseScreenY.load();
        // Both coordinates at this value count as no mouse position, so the button is not under
        // the mouse.
        if (screenX == 0x7FFFFFFF && screenY == 0x7FFFFFFF)
            return false;
        Java::Point point{screenX, screenY};
        ScreenToClient(point);
        x = point.x;
        y = point.y;
    }
    const int32_t width = GetClientWidth();
    const int32_t height = GetClientHeight();
    // The right and bottom edges are exclusive: with a width of 100, x may run from 0 to 99.
    if (x < 0 || y < 0 || x >= width || y >= height)
        return false;
    const bool animated = m_pAnimation && m_pAnimation->GetCurrentFrame() != 0;
    CInUsePic* mask = m_pictureMask;
    int32_t shownWidth = width;
    int32_t shownHeight = height;
    // The skin decides the shape only when the button has neither a picture nor a current
    // animation frame.
    CSkinButton* skin = !m_pPicture && !animated ? ButtonSkin() : nullptr;
    if (skin) {
        // The skin's shape at the client size: its centre picture read through the scale.
        CSkinWindowImage* shape = skin->GetWindowImage();
        if (!shape || !shape->m_centre)
            return true;
        mask = shape->m_centre;
    }
    // Without a mask, or when rotated, the whole client rectangle counts as the button.
    if (!mask || m_rotation != 0.0f)
        return true;
    // Scrolling moves the picture under the client, so the offset turns the client point into a
    // picture point: x 10 with an offset of 40 reads column 50. The two aspect modes take no
    // offset.
    if (m_scrollBarSetting != 0 && m_stretch != kStretchAspectSize && m_stretch != kStretchAspectFit) {
        x += GetScrollOffset(0);
        y += GetScrollOffset(1);
    }
    if (!skin) {
        // The mask is read at its own size, scaled only when the client shows it at another.
        shownWidth = static_cast<int32_t>(mask->GetWidth());
        shownHeight = static_cast<int32_t>(mask->GetHeight());
        if (shownWidth != width || shownHeight != height) {
            shownWidth = width;
            shownHeight = height;
        }
    }
    auto color = static_cast<uint32_t>(mask->GetPixelColorAt(x, y, shownWidth, shownHeight));
    // A colour map accepts every point inside the client and reports the colour found there. A
    // pixel without a colour reports the active colour.
    if (m_style == VORN_MASK_COLOR_MAP) {
        if (color == kNoColor)
            color = m_activeColor;
        // Remembering the last reported colour keeps the program from being told again for each
        // mouse move within one area.
        if (color != m_reportedMaskColor) {
            m_reportedMaskColor = color;
            NotifyPropertyChangeInteger(VornMaskProperty::MaskColor, static_cast<int32_t>(color));
        }
        return true;
    }
    // For the other styles the mask pixel must match the active colour exactly; a pixel without
    // colour is never part of the button.
    return color != kNoColor && color == m_activeColor;
}

// Tries the pictures in order of precedence: disabled, pressed, animation frame, roll-over or
// focus, value, and last the normal one. Moving a test changes which state wins when several hold
// at once.
CInUsePic* CVornMask::GetCurrentPicture()
{
    const bool animated = m_pAnimation && m_pAnimation->GetCurrentFrame() != 0;
    // Null leaves the drawing to the button skin, which GetSkinImage then supplies.
    if (!m_pPicture && !animated && ButtonSkin())
        return nullptr;
    if (m_pPictureDisabled && !IsEnabledUpToForm())
        return m_pPictureDisabled;
    if (m_pPictureDown && m_buttonPressed)
        return m_pPictureDown;
    if (animated) {
        // A frame equal to the normal picture is no frame of its own, so the state pictures below
        // still get their turn.
        if (CInUsePic* frame = CPicture::GetCurrentPicture(); frame && frame != m_pPicture)
            return frame;
    }
    CInUsePic* roll = m_value ? m_pictureRollUnder : m_pictureRollOver;
    // Uses the last mouse position. In the colour map style this test can also report a new mask
    // colour. The focus pictures apply only when the mouse is off the button.
    if (IsPointOnMask(0, 0, true)) {
        if (roll)
            return roll;
    } else if (m_hasFocus) {
        if (m_value && m_pictureFocusDown)
            return m_pictureFocusDown;
        if (m_pictureFocus)
            return m_pictureFocus;
        if (roll)
            return roll;
    }
    if (m_value && m_pPictureDown)
        return m_pPictureDown;
    return m_pPicture;
}

void* CVornMask::GetSkinImage()
{
    // Any picture takes precedence over the skin, so an image is selected only when there is no
    // current picture.
    if (GetCurrentPicture())
        return nullptr;
    CSkinButton* skin = ButtonSkin();
    if (!skin)
        return nullptr;
    return skin->SelectImage(IsEnabledUpToForm(), m_buttonPressed, IsPointOnMask(0, 0, true), m_value, m_hasFocus);
}

uint32_t CVornMask::FireEvent(uint32_t event, DskParam* parameters, DskParam* result)
{
    // The roll-over picture goes with the mouse.
    if (event == EventNumber::MouseLeave)
        Refresh(false);
    return CPicture::FireEvent(event, parameters, result);
}

// The pressed state is settled before the window core sees the message, and the repaint follows
// it, so the picture reflects what both have changed.
void CVornMask::OnMouseMessage(uint32_t message, uint64_t keys, int32_t x, int32_t y)
{
    const bool onMask = IsPointOnMask(x, y, false);
    bool redrawNow = false;
    switch (message) {
    case WM_MOUSEMOVE:
        if ((keys & MK_LBUTTON) && m_clickArmed) {
            // While the armed button is held, leaving the mask lifts the look and returning
            // presses it again. An immediate redraw is asked for only when that changes.
            const bool pressed = ContainsPoint(x, y) && onMask;
            redrawNow = pressed != m_buttonPressed;
            m_buttonPressed = pressed;
        }
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (!onMask) {
            // Off the shape the press is not the button's at all.
            m_buttonPressed = false;
            m_clickArmed = false;
            return;
        }
        redrawNow = true;
        break;
    // The value steps before the core raises the click, so a click handler reads the new value. A
    // release off the button finds the pressed flag cleared and changes nothing.
    case WM_LBUTTONUP:
        if (m_buttonPressed)
            ValueStep();
        break;
    default:
        break;
    }
    // The window core raises click and the mouse events, and takes the focus after a press.
    CControl::OnMouseMessage(message, keys, x, y);
    Refresh(redrawNow);
}

// Gives the pressed look only; the value and the click wait for OnKeyUp. Escape counts just for a
// cancel button.
void CVornMask::OnKeyDown(uint64_t* key)
{
    CControl::OnKeyDown(key);
    if (!m_canHaveFocus)
        return;
    if (*key == kKeyEnter || *key == kKeySpace || (*key == kKeyEscape && m_cancel)) {
        m_buttonPressed = true;
        Refresh(true);
    }
}

// Finds the group member an arrow key leads to, skipping hidden and disabled ones. Forward stops
// at the first usable member; backward runs the full round and keeps the last. If the round from B
// visits C, D, A, forward gives C and backward gives A.
CVornMask* CVornMask::ArrowTarget(bool forward)
{
    CVornMask* target = nullptr;
    VisitGroupRound(
        this, [this](CControl* c) { return IsMember(c); },
        [&target, forward](CControl* c) {
            if (!c->IsShowing() || !c->IsEnabledUpToForm())
                return true;
            target = static_cast<CVornMask*>(c);
            return !forward;
        });
    return target;
}

// Completes a key press begun in OnKeyDown, or moves the choice within a group by arrow.
void CVornMask::OnKeyUp(uint64_t* key)
{
    CControl::OnKeyUp(key);
    if (!m_canHaveFocus)
        return;
    const bool works = *key == kKeyEnter || *key == kKeySpace || (*key == kKeyEscape && m_cancel);
    // A key released without its press having marked the button does nothing. The value is stepped
    // and the pressed look removed before the click fires, so the handler meets the final state.
    if (m_buttonPressed && works) {
        ValueStep();
        m_buttonPressed = false;
        Refresh(false);
        FireEvent(EventNumber::Click);
        return;
    }
    // The codes from 37 to 40 are the four arrows. Right and down go forward, left and up go back.
    if (m_style != VORN_MASK_GROUP || *key < kKeyLeft || *key > kKeyDown)
        return;
    CVornMask* target = ArrowTarget(*key == kKeyDown || *key == kKeyRight);
    if (!target || target->m_value)
        return;
    target->SetFocus(kFocusByUser);
    // The value is tested again because the focus change comes in between; if it has already put
    // the target down, the notification is not repeated.
    if (!target->m_value) {
        target->m_value = true;
        target->NotifyPropertyChangeBoolean(VornMaskProperty::Value, 1);
    }
    // This needs the target's value to be on already, as it returns early otherwise.
    target->ClearOtherGroupMembers();
    target->Refresh(false);
    target->FireEvent(EventNumber::Click);
}

// Performs a click asked for by the program. Push and colour map buttons flash, the other styles
// step their value, and the click event is deferred rather than fired here.
void CVornMask::Click()
{
    if (!m_canHaveFocus)
        return;
    if (m_style == VORN_MASK_PUSH || m_style == VORN_MASK_COLOR_MAP) {
        if (m_value) {
            m_value = false;
            NotifyPropertyChangeBoolean(VornMaskProperty::Value, 0);
        }
        // A visible flash of the pressed look.
        m_buttonPressed = true;
        // The immediate redraw puts the pressed look on the screen before the sleep holds this
        // thread for 50 ms.
        Refresh(true);
        vosSleep(kPressedLookMs);
        m_buttonPressed = false;
    } else {
        ValueStep();
    }
    // The deferral itself holds the click while the control's or the application's events are held.
    if (!(m_pForm && m_pForm->AreEventsDisabled()))
        PostDeferredEvent(EventNumber::Click);
    // Repaints without the pressed look, and with the new value of a toggle or group button.
    Refresh(false);
}

// The picture control scrolls first and its result is returned unchanged. A button with a
// non-empty caption also has its frame invalidated, so the caption is painted anew.
int64_t CVornMask::OnScroll(int32_t bar, int32_t code, int32_t position, int32_t count)
{
    const int64_t result = CPicture::OnScroll(bar, code, position, count);
    const char* caption = GetCaption();
    if (caption && *caption)
        InvalidateFrame();
    return result;
}
