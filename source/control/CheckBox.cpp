// The check box: its part of the definition record, its properties, and the user's toggles by mouse,
// keys and access key with the notice and events that tell the server.
#include "control/CCheckBox.h"

#include "ControlText.h"
#include "applic/RequestValues.h"
#include "cfont/CFont.h"
#include "form/CForm.h"
#include "skins/CSkinControl.h"
#include "window/WindowMessages.h"
#include "window/WindowPeers.h"

namespace {

constexpr uint32_t kAlignmentAt = 90;
constexpr uint32_t kReadOnlyAt = 91;
constexpr uint32_t kTransparentAt = 92;
constexpr uint32_t kValueAt = 93;

constexpr uint32_t kPropertyAlignment = 400;
constexpr uint32_t kPropertyCaption = 401;
constexpr uint32_t kPropertyReadOnly = 402;
constexpr uint32_t kPropertyValue = 403;

constexpr uint32_t kEventClick = 4;
constexpr uint32_t kEventChange = 6;
constexpr uint32_t kEventMouseLeave = 20;

constexpr uint64_t kKeyEnter = 13;
constexpr uint64_t kKeySpace = 32;
constexpr int32_t kLeastHeight = 17;

bool togglesOn(uint64_t key)
{
    return key == kKeyEnter || key == kKeySpace;
}

// The check box skin in force: one of the check box's type (an option skin is read the same way).
const CSkinCheckBox* CheckBoxSkin(CSkinControl* skin)
{
    if (!skin || (skin->GetType() != kSkinCheckBoxType && skin->GetType() != kSkinOptionType))
        return nullptr;
    return static_cast<const CSkinCheckBox*>(skin);
}

} // namespace

uint32_t CCheckBox::ApplyDefinition(const uint8_t* record, uint32_t loadLevel)
{
    const uint32_t style = CControl::ApplyDefinition(record, loadLevel);
    m_alignment = record[kAlignmentAt];
    m_readOnly = record[kReadOnlyAt] != 0;
    if (record[kTransparentAt] != 0)
        m_transparent = true;
    m_value = record[kValueAt] != 0;
    return style;
}

uint32_t CCheckBox::SetProperty(uint32_t property, DskParam* value)
{
    int32_t integer = 0;
    bool flag = false;
    switch (property) {
    case kPropertyAlignment:
        if (const uint32_t result = CommandInteger(value, 0, &integer); result != VR_OK)
            return result;
        if (integer != 0 && integer != 1)
            return VR_VALUE_OUT_OF_RANGE;
        if (integer != m_alignment) {
            m_alignment = static_cast<uint8_t>(integer);
            Invalidate();
        }
        return VR_OK;
    case kPropertyCaption: {
        const char* text = CommandText(value, 0);
        if (!text)
            return VR_WRONG_PARAM_TYPE;
        SetText(text);
        Invalidate();
        return VR_OK;
    }
    case kPropertyReadOnly:
        if (const uint32_t result = CommandBoolean(value, 0, &flag); result != VR_OK)
            return result;
        m_readOnly = flag;
        return VR_OK;
    case kPropertyValue:
        if (const uint32_t result = CommandBoolean(value, 0, &flag); result != VR_OK)
            return result;
        // The server's own value is not told back.
        if (flag != m_value) {
            m_value = flag;
            Invalidate();
        }
        return VR_OK;
    default:
        return CControl::SetProperty(property, value);
    }
}

void CCheckBox::ToggleValue()
{
    m_value = !m_value;
    NotifyPropertyChangeBoolean(kPropertyValue, m_value ? 1 : 0);
    Invalidate();
    SendFirstChange();
    FireEvent(kEventChange);
}

uint32_t CCheckBox::FireEvent(uint32_t event, DskParam* parameters, DskParam* result)
{
    if (event == kEventMouseLeave && m_hot) {
        m_hot = false;
        Invalidate();
    }
    return CControl::FireEvent(event, parameters, result);
}

void CCheckBox::OnMouseMessage(uint32_t message, uint64_t keys, int32_t x, int32_t y)
{
    if (m_readOnly) {
        // Nothing reaches the server, not even the click.
        m_buttonPressed = false;
        m_clickArmed = false;
        return;
    }
    switch (message) {
    case WM_MOUSEMOVE:
        if ((keys & MK_LBUTTON) && GetTrackingWindow() == this) {
            const bool inside = ContainsPoint(x, y);
            if (inside != m_buttonPressed) {
                m_buttonPressed = inside;
                RedrawNow();
            }
        }
        else if (!m_hot) {
            // Hot is tracked only with a skin that has a hot image for the value.
            const CSkinCheckBox* skin = CheckBoxSkin(GetSkin());
            if (skin && (m_value ? skin->m_on : skin->m_off).m_hot) {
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
    if (togglesOn(*key)) {
        m_buttonPressed = true;
        Invalidate();
    }
}

void CCheckBox::OnKeyUp(uint64_t* key)
{
    if (m_readOnly)
        return;
    CControl::OnKeyUp(key);
    if (!togglesOn(*key))
        return;
    m_buttonPressed = false;
    ToggleValue();
    FireEvent(kEventClick);
}

void CCheckBox::Click()
{
    m_buttonPressed = true;
    ToggleValue();
    RedrawNow();
    m_buttonPressed = false;
    // The deferral itself holds the click while the control's or the application's events are held.
    if (!(m_pForm && m_pForm->AreEventsDisabled()))
        PostDeferredEvent(kEventClick);
    Invalidate();
}

void CCheckBox::RecalcGeometry()
{
    CControl::RecalcGeometry();
    int32_t height = 0;
    if (CFont* font = GetFont()) {
        font->LoadMetrics();
        height = font->GetHeight();
    }
    if (height < kLeastHeight)
        height = kLeastHeight;
    if (const CSkinCheckBox* skin = CheckBoxSkin(GetSkin())) {
        const int32_t glyph = SkinPictureHeight(skin->m_off.m_normal);
        if (height < glyph)
            height = glyph;
    }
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
    if (screen.bottom - screen.top != m_height)
        SetWindowPos(0, 0, m_width, m_height, SWP_NOMOVE | SWP_NOZORDER, 0);
}
