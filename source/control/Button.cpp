// The button: its part of the definition record with its three pictures, its properties, its value with
// the notices that keep the server's copy current, its group of grouped toggles, and the programmatic press.
#include "control/CButton.h"

#include "applic/ProgramLog.h"
#include "applic/PropertyTable.h"
#include "controlbase/CControlHost.h"
#include "controlbase/FormDefinition.h"
#include "general/DskParamOps.h"
#include "general/protocol/Events.h"
#include "general/protocol/Properties.h"
#include "general/protocol/WindowTypes.h"
#include "vomos/VomLog.h"
#include "inusepic/CInUsePic.h"
#include "inusepic/PictureCache.h"
#include "window/WindowPeers.h"

namespace {

// Offsets of single bytes in the definition record. The pictures are not among them: OnCreate
// takes those from the reader.
constexpr uint32_t kAutoSizeAt = 90;
constexpr uint32_t kButonPictureAt = 91;
constexpr uint32_t kCancelAt = 92;
constexpr uint32_t kDefaultAt = 93;
constexpr uint32_t kStyleAt = 94;
constexpr uint32_t kValueAt = 95;

constexpr uint32_t kStyleBorder = 0x800000;
constexpr uint8_t kHighestAutoSize = 2;
constexpr uint8_t kHighestButonPicture = 10;
constexpr uint8_t kHighestStyle = 2;
constexpr uint32_t kUsagePicture = 0;

// Logs the reason and returns the fault code, so a caller can refuse the record in one statement.
VRESULT refuse(const char* fault)
{
    ProgramLog().log("Control definition refused: %s", fault);
    return VR_SERVER_RECORD_CUT;
}

} // namespace

// The button holds one reference for each of its three picture slots and gives them back here.
CButton::~CButton()
{
    ReleasePictureRef(&m_picture);
    ReleasePictureRef(&m_pictureDown);
    ReleasePictureRef(&m_pictureDisabled);
}

// True only with auto size 2, a picture of its own and no numbered picture chosen. RecalcGeometry
// and AutoSizeToPicture rely on this test before they use m_picture.
bool CButton::SizesToPicture() const
{
    return m_autoSize == 2 && m_picture && m_butonPicture == 0;
}

// A grouped button stays down while pressed, whatever its value. A toggle shows the opposite of
// its value during the press, which is the face it will have after release: one that is down looks
// up while held.
bool CButton::IsShownDown() const
{
    switch (m_style) {
    case BUTTON_STYLE_GROUPED:
        return m_value || m_buttonPressed;
    case BUTTON_STYLE_TOGGLE:
        return m_value != m_buttonPressed;
    default:
        return m_buttonPressed;
    }
}

uint32_t CButton::ApplyDefinition(const uint8_t* record, uint32_t loadLevel)
{
    // A button never gets the common border.
    const uint32_t style = CControl::ApplyDefinition(record, loadLevel) & ~kStyleBorder;
    m_autoSize = record[kAutoSizeAt];
    // Goes through SetProperty rather than straight into the member, so that the range 0 to 10 in
    // its table row applies.
    DskParam butonPicture;
    MakeParamInteger(&butonPicture, record[kButonPictureAt]);
    SetProperty(ButtonProperty::ButonPicture, &butonPicture);
    m_cancel = record[kCancelAt] != 0;
    m_default = record[kDefaultAt] != 0;
    m_style = record[kStyleAt];
    // A push button is never down, whatever the record says.
    m_value = m_style != BUTTON_STYLE_PUSH && record[kValueAt] != 0;
    return style;
}

uint32_t CButton::OnCreate(const uint8_t* record, FormValueReader* reader)
{
    (void)record;
    // The reader hands out values in sequence, so this order, with the disabled picture before the
    // down one, must match the record.
    static constexpr uint32_t kPictures[] = {ButtonProperty::Picture, ButtonProperty::PictureDisabled, ButtonProperty::PictureDown};
    for (uint32_t property : kPictures) {
        FormDefinitionBinary bytes;
        // Each entry is read before its presence is tested, because an absent picture still has
        // its place in the sequence.
        if (!reader || !reader->ReadBinary(bytes))
            return refuse("a button picture runs past the record");
        if (!bytes.present || bytes.length == 0)
            continue;
        DskParam value;
        MakeParamBinaryBlock(&value, const_cast<uint8_t*>(bytes.data), bytes.length);
        // A picture that cannot be made leaves the button without it.
        SetProperty(property, &value);
    }
    AutoSizeToPicture();
    return VR_OK;
}

// Replaces the picture in a slot. The new one is made before the old one is released, so any
// failure returns its code and leaves the old picture in use.
uint32_t CButton::SetPicture(CInUsePic** slot, DskParam* value)
{
    uint32_t length = 0;
    const void* bytes = CommandPictureBytes(value, 0, &length);
    if (!bytes)
        return VR_WRONG_PARAM_TYPE;
    CInUsePic* picture = nullptr;
    if (const uint32_t result = CreatePictureFromValue(&picture, static_cast<const uint8_t*>(bytes), length,
                                                       kUsagePicture, true, 0, 0);
        result != VR_OK)
        return result;
    ReleasePictureRef(slot);
    *slot = picture;
    return VR_OK;
}

uint32_t CButton::SetProperty(uint32_t property, DskParam* value)
{
    using Row = PropertyRow<CButton>;
    // These properties map straight onto a member or a setter, with follow-up work named in the
    // row. Those that need more are handled in the switch, and the rest go to CControl.
    static constexpr Row kRows[] = {
        {.number = ButtonProperty::AutoSize, .kind = PropertyKind::Integer, .low = 0, .high = kHighestAutoSize,
         .byte = &CButton::m_autoSize, .effects = kPropertyRepaint, .after = &CButton::AutoSizeToPicture},
        {.number = ButtonProperty::ButonPicture, .kind = PropertyKind::Integer, .low = 0,
         .high = kHighestButonPicture, .byte = &CButton::m_butonPicture, .effects = kPropertyRepaint},
        {.number = ButtonProperty::Cancel, .kind = PropertyKind::Boolean, .flag = &CButton::m_cancel},
        {.number = ButtonProperty::Caption, .kind = PropertyKind::Text, .setText = &CButton::SetText,
         .effects = kPropertyRepaint | kPropertyAlways},
        {.number = ButtonProperty::Default, .kind = PropertyKind::Boolean, .flag = &CButton::m_default,
         .after = &CButton::DefaultChanged},
        {.number = ButtonProperty::Style, .kind = PropertyKind::Integer, .low = 0, .high = kHighestStyle,
         .byte = &CButton::m_style, .effects = kPropertyAlways, .after = &CButton::StyleChanged},
        // A push button keeps no value.
        {.number = ButtonProperty::Value, .kind = PropertyKind::Boolean, .flag = &CButton::m_value,
         .takes = &CButton::KeepsValue, .effects = kPropertyRepaint, .after = &CButton::ReleaseGroup},
    };
    if (const Row* row = FindPropertyRow(kRows, property))
        return ApplyPropertyRow(*this, *row, value);
    switch (property) {
    // The base changes the state first; a default button then has its look worked out again, since
    // being disabled or hidden can matter for it.
    case WindowProperty::Enabled:
    case WindowProperty::Visible: {
        const uint32_t result = CControl::SetProperty(property, value);
        if (m_default)
            RecomputeDefaultLook();
        return result;
    }
    case ButtonProperty::Picture:
        if (const uint32_t result = SetPicture(&m_picture, value); result != VR_OK)
            return result;
        // Only the main picture can decide the button's size, so the other two slots skip this
        // step.
        AutoSizeToPicture();
        Invalidate();
        return VR_OK;
    case ButtonProperty::PictureDisabled:
        if (const uint32_t result = SetPicture(&m_pictureDisabled, value); result != VR_OK)
            return result;
        // The disabled picture is on screen only while the button or something above it is
        // disabled; otherwise there is nothing to repaint.
        if (!IsEnabledUpToForm())
            Invalidate();
        return VR_OK;
    case ButtonProperty::PictureDown:
        if (const uint32_t result = SetPicture(&m_pictureDown, value); result != VR_OK)
            return result;
        Invalidate();
        return VR_OK;
    default:
        return CControl::SetProperty(property, value);
    }
}

// A button that stops being the default loses the look at once, and then the focused control
// settles which button shows it.
void CButton::DefaultChanged()
{
    if (!m_default)
        ShowAsDefault(false);
    RecomputeDefaultLook();
}

// Keeps the value in line with the new style: a push button drops it without a notice, and a
// grouped button that is down raises the others in its group.
void CButton::StyleChanged()
{
    if (m_style == BUTTON_STYLE_PUSH && m_value) {
        m_value = false;
        Invalidate();
    }
    if (m_style == BUTTON_STYLE_GROUPED && m_value)
        ReleaseGroup();
}

uint32_t CButton::FireEvent(uint32_t event, DskParam* parameters, DskParam* result)
{
    if (event == EventNumber::MouseLeave && m_hot) {
        m_hot = false;
        Invalidate();
    }
    if (event == EventNumber::Click && GetObjectId() == 0 && m_dialogItemId != 0) {
        // A button of the client's own dialogs raises nothing towards the server: its form closes.
        if (m_pForm)
            m_pForm->OnLockDialogCommand(m_dialogItemId);
        return VR_OK;
    }
    return CControl::FireEvent(event, parameters, result);
}

// The focused control decides which button looks like the default. If the focus is nowhere or on a
// window that is no control, nothing changes.
void CButton::RecomputeDefaultLook()
{
    // Control window types run from 1 to 33; the forms, MDI clients and the rest lie above them.
    CWindow* focus = GetFocusWindow();
    // The type range is what makes the cast to CControl valid.
    if (focus && focus->GetType() >= WindowType::FirstControl && focus->GetType() <= WindowType::LastControl)
        static_cast<CControl*>(focus)->SetDefaultButtonLook();
}

// This is the look only, kept apart from m_default, and it is repainted only when it really
// changes.
void CButton::ShowAsDefault(bool on)
{
    if (on == m_shownAsDefault)
        return;
    m_shownAsDefault = on;
    Invalidate();
}

// Fits the client area to the picture and keeps the frame around it. With a window width of 80, a
// client width of 76 and a picture 32 wide, the window becomes 36 and the client area 32. The
// outer sizes must be set first, as they use the old client sizes.
void CButton::RecalcGeometry()
{
    CControl::RecalcGeometry();
    if (!SizesToPicture())
        return;
    const int32_t width = static_cast<int32_t>(m_picture->GetWidth());
    const int32_t height = static_cast<int32_t>(m_picture->GetHeight());
    m_width = static_cast<int16_t>(m_width + width - m_clientWidth);
    m_height = static_cast<int16_t>(m_height + height - m_clientHeight);
    m_clientWidth = static_cast<int16_t>(width);
    m_clientHeight = static_cast<int16_t>(height);
}

void CButton::AutoSizeToPicture()
{
    // A picture with no width or height would shrink the button to its frame, so the size is left
    // alone.
    if (!SizesToPicture() || m_picture->GetWidth() == 0 || m_picture->GetHeight() == 0)
        return;
    // The frame is measured before RecalcGeometry, which rewrites the sizes it is taken from.
    const int32_t frameWidth = m_width - m_clientWidth;
    const int32_t frameHeight = m_height - m_clientHeight;
    RecalcGeometry();
    const int32_t width = static_cast<int32_t>(m_picture->GetWidth()) + frameWidth;
    const int32_t height = static_cast<int32_t>(m_picture->GetHeight()) + frameHeight;
    Rect placed{};
    GetRectInParent(placed);
    if (placed.right - placed.left == width && placed.bottom - placed.top == height)
        return;
    // SWP_NOMOVE makes the two zeros for the position count for nothing; only the size changes.
    SetWindowPos(0, 0, width, height, SWP_NOMOVE, 0);
    RealignContainer();
}

// Changes the value and tells the server. An unchanged value returns early and sends no notice, so
// callers may set it freely.
void CButton::SetValue(bool value)
{
    if (value == m_value)
        return;
    m_value = value;
    // A grouped button going up among others: the one going down tells the server.
    if (!value && m_style == BUTTON_STYLE_GROUPED && NextGroupButton())
        return;
    NotifyPropertyChangeBoolean(ButtonProperty::Value, value ? 1 : 0);
}

// Finds the next grouped button with the same parent in the form's control order, going round from
// the end to the start. With A, B and C in a group, C leads to A. It returns null when this button
// is the only one, which callers use to tell a lone button from a group.
CButton* CButton::NextGroupButton()
{
    if (!m_pForm)
        return nullptr;
    bool wrapped = false;
    CControl* control = this;
    while (true) {
        control = control->GetNextControl();
        if (!control) {
            // Past the end a second time: the button is not in the list it walks.
            if (wrapped)
                return nullptr;
            wrapped = true;
            control = static_cast<CControl*>(m_pForm->GetFirstControl());
        }
        // Back at the starting button means a full round found no other.
        if (!control || control == this)
            return nullptr;
        if (control->GetType() == WindowType::Button && control->GetParent() == GetParent()) {
            auto* button = static_cast<CButton*>(control);
            if (button->m_style == BUTTON_STYLE_GROUPED)
                return button;
        }
    }
}

// Raises every other button of the group when this one is down. The values are written directly
// rather than through SetValue, so no notices go out for them.
void CButton::ReleaseGroup()
{
    if (m_style != BUTTON_STYLE_GROUPED || !m_value)
        return;
    CButton* first = NextGroupButton();
    for (CButton* other = first; other && other != this;) {
        if (other->m_value) {
            other->m_value = false;
            other->Invalidate();
        }
        other = other->NextGroupButton();
        // The second way out: the walk has come back to where it began without meeting this
        // button, and would otherwise go on without end.
        if (other == first)
            break;
    }
}

// Applies the value change of a completed press but raises no click; that is left to the callers.
// A grouped button among others can only go down: with A down, pressing B sets B and raises A,
// while pressing A again changes nothing. A lone grouped button flips like a toggle.
void CButton::Press()
{
    switch (m_style) {
    case BUTTON_STYLE_TOGGLE:
        SetValue(!m_value);
        break;
    case BUTTON_STYLE_GROUPED:
        if (!NextGroupButton())
            SetValue(!m_value);
        else if (!m_value)
            SetValue(true);
        ReleaseGroup();
        break;
    default:
        SetValue(false);
        break;
    }
}

// Presses the button from code: value first, then the click event, so a handler finds the new
// value.
void CButton::Click()
{
    Press();
    if (m_style == BUTTON_STYLE_PUSH) {
        // The pressed face has to be drawn at once, while the flag is set; the Invalidate further
        // down brings the normal face back.
        m_buttonPressed = true;
        RedrawNow();
        m_buttonPressed = false;
    }
    if (GetObjectId() == 0 && m_dialogItemId != 0) {
        Invalidate();
        if (m_pForm)
            m_pForm->OnLockDialogCommand(m_dialogItemId);
        return;
    }
    // While the control or its form is loading, the value still changes but no click is raised.
    const bool loading = m_loading || (m_pForm && (m_pForm->IsLoadingMark() || m_pForm->IsLoadingControls()));
    // The deferral itself holds the click while the control's or the application's events are held.
    if (!loading && !(m_pForm && m_pForm->AreEventsDisabled()))
        PostDeferredEvent(EventNumber::Click);
    Invalidate();
}
