// The check box: its part of the definition record, its properties, and the user's toggles by mouse,
// keys and access key with the notice and events that tell the server.
#include "control/CCheckBox.h"

#include "CheckControlParts.h"
#include "ControlText.h"
#include "applic/PropertyTable.h"
#include "cfont/CFont.h"
#include "controlbase/CControlHost.h"
#include "general/protocol/Events.h"
#include "general/protocol/Properties.h"
#include "painter/ControlPainterChoice.h"
#include "window/WindowMessages.h"
#include "window/WindowPeers.h"

namespace {

// Byte offsets of the check box's own fields in the definition record, one byte each.
constexpr uint32_t kAlignmentAt = 90;
constexpr uint32_t kReadOnlyAt = 91;
constexpr uint32_t kTransparentAt = 92;
constexpr uint32_t kValueAt = 93;

constexpr uint64_t kKeyEnter = 13;
constexpr uint64_t kKeySpace = 32;

bool togglesOn(uint64_t key)
{
    return key == kKeyEnter || key == kKeySpace;
}

} // namespace

uint32_t CCheckBox::ApplyDefinition(const uint8_t* record, uint32_t loadLevel)
{
    const uint32_t style = CControl::ApplyDefinition(record, loadLevel);
    m_alignment = record[kAlignmentAt];
    m_readOnly = record[kReadOnlyAt] != 0;
    // A zero byte leaves m_transparent as it stands instead of clearing it.
    if (record[kTransparentAt] != 0)
        m_transparent = true;
    m_value = record[kValueAt] != 0;
    return style;
}

uint32_t CCheckBox::SetProperty(uint32_t property, DskParam* value)
{
    using Row = PropertyRow<CCheckBox>;
    static constexpr Row kRows[] = {
        {.number = CheckBoxProperty::Alignment, .kind = PropertyKind::Integer, .low = 0, .high = 1,
         .byte = &CCheckBox::m_alignment, .effects = kPropertyRepaint},
        {.number = CheckBoxProperty::Caption, .kind = PropertyKind::Text, .setText = &CCheckBox::SetText,
         .effects = kPropertyRepaint | kPropertyAlways},
        {.number = CheckBoxProperty::ReadOnly, .kind = PropertyKind::Boolean, .flag = &CCheckBox::m_readOnly},
        // The server's own value is not told back.
        {.number = CheckBoxProperty::Value, .kind = PropertyKind::Boolean, .flag = &CCheckBox::m_value,
         .effects = kPropertyRepaint},
    };
    if (const Row* row = FindPropertyRow(kRows, property))
        return ApplyPropertyRow(*this, *row, value);
    return CControl::SetProperty(property, value);
}

void CCheckBox::ToggleValue()
{
    // The value is stored and its notice sent before Change is fired, so whoever handles the event
    // meets the new value. Mouse, keys and Click all toggle through here.
    m_value = !m_value;
    NotifyPropertyChangeBoolean(CheckBoxProperty::Value, m_value ? 1 : 0);
    Invalidate();
    SendFirstChange();
    FireEvent(EventNumber::Change);
}

uint32_t CCheckBox::FireEvent(uint32_t event, DskParam* parameters, DskParam* result)
{
    // The hot look is dropped here on the event's way through; the event itself still goes on to
    // CControl.
    if (event == EventNumber::MouseLeave && m_hot) {
        m_hot = false;
        Invalidate();
    }
    return CControl::FireEvent(event, parameters, result);
}

void CCheckBox::OnMouseMessage(uint32_t message, uint64_t keys, int32_t x, int32_t y)
{
    // Clearing both flags also drops a press that began before the control became read-only, so a
    // later release cannot toggle it.
    if (m_readOnly) {
        // Nothing reaches the server, not even the click.
        m_buttonPressed = false;
        m_clickArmed = false;
        return;
    }
    switch (message) {
    case WM_MOUSEMOVE:
        // While the button is held, the pressed look follows the pointer in and out of the control
        // and is redrawn on a crossing, not on every move. Where the pointer was last decides in
        // WM_LBUTTONUP whether the value toggles.
        if ((keys & MK_LBUTTON) && GetTrackingWindow() == this) {
            const bool inside = ContainsPoint(x, y);
            if (inside != m_buttonPressed) {
                m_buttonPressed = inside;
                RedrawNow();
            }
        }
        else if (!m_hot) {
            // Hot is tracked only with a look that shows it for the value.
            const CheckState hot{.on = m_value, .hot = true};
            if (CControlPainterChoice(GetSkin(), false)->HasHotMark(hot)) {
                m_hot = true;
                Invalidate();
            }
        }
        break;
    case WM_LBUTTONDOWN:
        m_hot = false;
        Invalidate();
        break;
    case WM_LBUTTONUP:
        m_hot = ContainsPoint(x, y);
        // The toggle and m_clickArmed are settled before CControl handles the release at the end
        // of the method, so Change is fired ahead of the base class's part.
        if (m_buttonPressed)
            ToggleValue();
        else
            m_clickArmed = false;  // released outside: no click either
        Invalidate();
        break;
    default:
        break;
    }
    CControl::OnMouseMessage(message, keys, x, y);
}

void CCheckBox::OnKeyDown(uint64_t* key)
{
    if (m_readOnly)
        return;
    // keyDown, which the server may answer with another key or none.
    CControl::OnKeyDown(key);
    // The key is tested after the base call because that call may have replaced it.
    if (togglesOn(*key)) {
        m_buttonPressed = true;
        Invalidate();
    }
}

void CCheckBox::OnKeyUp(uint64_t* key)
{
    if (m_readOnly)
        return;
    // As on key down, the key that counts is the one the base call leaves. Change, fired by
    // ToggleValue, comes before Click.
    CControl::OnKeyUp(key);
    if (!togglesOn(*key))
        return;
    m_buttonPressed = false;
    ToggleValue();
    FireEvent(EventNumber::Click);
}

void CCheckBox::Click()
{
    // No real press stands behind this call, so the pressed look is set by hand, drawn at once
    // together with the new value, and taken back by the Invalidate at the end.
    m_buttonPressed = true;
    ToggleValue();
    RedrawNow();
    m_buttonPressed = false;
    // The deferral itself holds the click while the control's or the application's events are held.
    if (!(m_pForm && m_pForm->AreEventsDisabled()))
        PostDeferredEvent(EventNumber::Click);
    Invalidate();
}

void CCheckBox::RecalcGeometry()
{
    CControl::RecalcGeometry();
    const int32_t height = CheckControlHeight(GetFont(), GetSkin());
    // The client height is forced to the wanted one while the frame's share stays: outer 24,
    // client 20 and wanted 17 give 24 + 17 - 20 = 21.
    m_height = static_cast<int16_t>(m_height + height - m_clientHeight);
    m_clientHeight = static_cast<int16_t>(height);
}

void CCheckBox::SetFont(CFont* font)
{
    CControl::SetFont(font);
    FitHeight();
}

void CCheckBox::FitHeight()
{
    RecalcGeometry();
    Rect screen{};
    GetAbsoluteRect(screen);
    // RecalcGeometry has changed just the stored height. The window is resized when its real
    // height differs, and SWP_NOMOVE makes the two zeros for the position count for nothing.
    if (screen.bottom - screen.top != m_height)
        SetWindowPos(0, 0, m_width, m_height, SWP_NOMOVE | SWP_NOZORDER, 0);
}
