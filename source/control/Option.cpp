// The option button: its part of the definition record, its properties, the group's exclusion, and the
// user's choice by mouse, keys, arrows and access key with the notice and events that tell the server.
#include "control/COption.h"

#include "CheckControlParts.h"
#include "ControlGroup.h"
#include "applic/PropertyTable.h"
#include "cfont/CFont.h"
#include "controlbase/CControlHost.h"
#include "general/protocol/Events.h"
#include "general/protocol/Properties.h"
#include "general/protocol/WindowTypes.h"
#include "painter/ControlPainterChoice.h"
#include "window/WindowMessages.h"
#include "window/WindowPeers.h"

namespace {

// Offsets in bytes from the start of the definition record. ApplyDefinition reads one byte at
// each, so the record has to reach at least byte 93.
constexpr uint32_t kAlignmentAt = 90;
constexpr uint32_t kTransparentAt = 92;
constexpr uint32_t kValueAt = 93;

// OnKeyUp treats 37 to 40 as one range, so the code 38 between left and right needs no constant of
// its own.
constexpr uint64_t kKeyEnter = 13;
constexpr uint64_t kKeySpace = 32;
constexpr uint64_t kKeyLeft = 37;
constexpr uint64_t kKeyRight = 39;
constexpr uint64_t kKeyDown = 40;
constexpr uint32_t kFocusByUser = 1;

bool pressesOn(uint64_t key)
{
    return key == kKeyEnter || key == kKeySpace;
}

} // namespace

uint32_t COption::GetType() const
{
    return WindowType::OptionButton;
}

uint32_t COption::ApplyDefinition(const uint8_t* record, uint32_t loadLevel)
{
    const uint32_t style = CControl::ApplyDefinition(record, loadLevel);
    m_alignment = record[kAlignmentAt];
    // A zero byte leaves m_transparent as it was, whereas m_value below is overwritten either way.
    if (record[kTransparentAt] != 0)
        m_transparent = true;
    m_value = record[kValueAt] != 0;
    return style;
}

// Named as the after step of the Value row. SetValue acts on m_value as it stands, so the new flag
// has to be stored before this runs; a stored false then changes nothing in the group.
void COption::StoreValue()
{
    SetValue(false);
}

uint32_t COption::SetProperty(uint32_t property, DskParam* value)
{
    using Row = PropertyRow<COption>;
    static constexpr Row kRows[] = {
        {.number = OptionProperty::Alignment, .kind = PropertyKind::Integer, .low = 0, .high = 255,
         .byte = &COption::m_alignment, .effects = kPropertyRepaint},
        {.number = OptionProperty::Caption, .kind = PropertyKind::Text, .setText = &COption::SetText,
         .effects = kPropertyRepaint | kPropertyAlways},
        // The server's own choice clears the group silently.
        {.number = OptionProperty::Value, .kind = PropertyKind::Boolean, .flag = &COption::m_value,
         .effects = kPropertyRepaint, .after = &COption::StoreValue},
    };
    if (const Row* row = FindPropertyRow(kRows, property))
        return ApplyPropertyRow(*this, *row, value);
    return CControl::SetProperty(property, value);
}

// Does not set this button's own flag: it reads m_value, returns at once when that is off, and
// otherwise turns off the other buttons of the group. The caller stores the flag first, as Select
// does. With notify false the others are only cleared and repainted.
void COption::SetValue(bool notify)
{
    if (!m_value)
        return;
    COption* cleared = nullptr;
    CWindow* parent = GetParent();
    // The filter admits option buttons with the same parent. Its type test is what makes the
    // static_cast in the visitor valid, so the two must change together.
    VisitGroupRound(
        this, [parent](CControl* c) { return c->GetType() == WindowType::OptionButton && c->GetParent() == parent; },
        [&cleared](CControl* c) {
            auto* other = static_cast<COption*>(c);
            if (other->m_value) {
                other->m_value = false;
                other->Invalidate();
                cleared = other;
            }
            // True keeps the walk going, so the whole group is cleared and not just the first
            // button found on.
            return true;
        });
    if (!notify)
        return;
    // Notice and events come after the walk, so a handler that reads the group finds the other
    // buttons already off. This button's Change goes out before that of the button it replaced.
    NotifyPropertyChangeBoolean(OptionProperty::Value, 1);
    SendFirstChange();
    FireEvent(EventNumber::Change);
    if (cleared)
        cleared->FireEvent(EventNumber::Change);
}

void COption::Select()
{
    // Choosing a button that is already on sends no notice and no Change. The callers still send
    // their own Click.
    if (m_value)
        return;
    m_value = true;
    SetValue(true);
}

uint32_t COption::FireEvent(uint32_t event, DskParam* parameters, DskParam* result)
{
    // The hot mark is dropped here because leaving arrives as an event, not through
    // OnMouseMessage. The event goes on to the base in either case.
    if (event == EventNumber::MouseLeave && m_hover) {
        m_hover = false;
        Invalidate();
    }
    return CControl::FireEvent(event, parameters, result);
}

void COption::OnMouseMessage(uint32_t message, uint64_t keys, int32_t x, int32_t y)
{
    switch (message) {
    case WM_LBUTTONDOWN:
        m_hover = false;
        Invalidate();
        break;
    case WM_LBUTTONUP:
        // Hover was switched off by the press, so it is worked out again from where the button was
        // released.
        m_hover = ContainsPoint(x, y);
        // Released outside after a press inside: pressed was cleared by the move, nothing is chosen.
        if (m_buttonPressed)
            Select();
        else
            m_clickArmed = false;  // no click either
        Invalidate();
        break;
    case WM_MOUSEMOVE:
        // While the button is held the mark is redrawn only when the pointer crosses the edge, and
        // at once, so that it follows the pointer.
        if ((keys & MK_LBUTTON) && GetTrackingWindow() == this) {
            const bool inside = ContainsPoint(x, y);
            if (inside != m_buttonPressed) {
                m_buttonPressed = inside;
                RedrawNow();
            }
        } else if (!m_hover) {
            // The painter is asked whether it draws a hot mark for this state. If not, m_hover
            // stays false and moving over the button causes no repainting.
            const CheckState hot{.on = m_value, .option = true, .hot = true};
            if (CControlPainterChoice(GetSkin(), false)->HasHotMark(hot)) {
                m_hover = true;
                Invalidate();
            }
        }
        break;
    default:
        break;
    }
    CControl::OnMouseMessage(message, keys, x, y);
}

void COption::OnKeyDown(uint64_t* key)
{
    // keyDown, which the server may answer with another key or none.
    CControl::OnKeyDown(key);
    // The key is tested only after the base call, because that call may change it through the
    // pointer. This only shows the button pressed; the choice is made in OnKeyUp.
    if (pressesOn(*key)) {
        m_buttonPressed = true;
        Invalidate();
    }
}

// Finds the button an arrow key leads to, or null when no other is showing and enabled. Forward
// stops at the first match; backward lets each match replace the last. If the walk from A meets B,
// C and D in that order, forward gives B and backward gives D.
COption* COption::ArrowTarget(bool forward)
{
    COption* target = nullptr;
    CWindow* parent = GetParent();
    VisitGroupRound(
        this, [parent](CControl* c) { return c->GetType() == WindowType::OptionButton && c->GetParent() == parent; },
        [&target, forward](CControl* c) {
            if (!c->IsShowing() || !c->IsEnabledUpToForm())
                return true;
            target = static_cast<COption*>(c);
            return !forward;
        });
    return target;
}

void COption::OnKeyUp(uint64_t* key)
{
    CControl::OnKeyUp(key);
    if (pressesOn(*key)) {
        m_buttonPressed = false;
        Select();
        Invalidate();
        FireEvent(EventNumber::Click);
        return;
    }
    // Of the codes 37 to 40, 39 and 40 go forward and the other two backward. Code 38 passes this
    // test, equals neither forward key and so moves back.
    if (*key < kKeyLeft || *key > kKeyDown)
        return;
    COption* target = ArrowTarget(*key == kKeyDown || *key == kKeyRight);
    // When the target is already on, neither focus nor choice moves and no Click is sent.
    if (!target || target->m_value)
        return;
    target->SetFocus(kFocusByUser);
    target->Select();
    target->Invalidate();
    target->FireEvent(EventNumber::Click);
}

// Shows the button pressed with an immediate redraw, then lets the released look come with the
// next ordinary paint. Click is posted for later here, whereas OnKeyUp fires it directly.
void COption::Click()
{
    m_buttonPressed = true;
    Select();
    RedrawNow();
    m_buttonPressed = false;
    // The deferral itself holds the click while the control's or the application's events are held.
    if (!(m_pForm && m_pForm->AreEventsDisabled()))
        PostDeferredEvent(EventNumber::Click);
    Invalidate();
}

void COption::RecalcGeometry()
{
    CControl::RecalcGeometry();
    const int32_t height = CheckControlHeight(GetFont(), GetSkin());
    // Swaps the client height for the one the font and skin need and keeps the difference between
    // outer and client height. With m_height 24, m_clientHeight 20 and a needed height of 17, the
    // result is 21. The base call has to come first to supply both heights.
    m_height = static_cast<int16_t>(m_height + height - m_clientHeight);
    m_clientHeight = static_cast<int16_t>(height);
}

void COption::SetFont(CFont* font)
{
    CControl::SetFont(font);
    Invalidate();
    FitHeight();
}

void COption::FitHeight()
{
    // This must precede the comparison: m_height then holds the wanted height while the rectangle
    // still gives the present one. The window is resized only if they differ, and SWP_NOMOVE makes
    // the zero position irrelevant.
    RecalcGeometry();
    Rect screen{};
    GetAbsoluteRect(screen);
    if (screen.bottom - screen.top != m_height)
        SetWindowPos(0, 0, m_width, m_height, SWP_NOMOVE | SWP_NOZORDER, 0);
}
