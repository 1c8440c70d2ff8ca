// The masked picture button: its part of the definition record and its five pictures after the picture
// control's, its properties, and its value by style with the group it forms with its siblings.
#include "control/CVornMask.h"

#include <initializer_list>

#include "ControlGroup.h"
#include "applic/PropertyTable.h"
#include "controlbase/FormDefinition.h"
#include "general/DskParamOps.h"
#include "general/protocol/Properties.h"
#include "general/protocol/WindowTypes.h"
#include "inusepic/CInUsePic.h"

namespace {

// Byte offsets into the definition record. The fields from 193 to 213 take four bytes each, and
// those from 217 to 223 take one, so moving one shifts the meaning of what follows.
constexpr uint32_t kActiveColorAt = 193;
constexpr uint32_t kCaptionLeftAt = 197;
constexpr uint32_t kCaptionTopAt = 201;
constexpr uint32_t kCaptionHeightAt = 205;
constexpr uint32_t kCaptionWidthAt = 209;
constexpr uint32_t kDisabledForeColorAt = 213;
constexpr uint32_t kAlignmentAt = 217;
constexpr uint32_t kCanHaveFocusAt = 218;
constexpr uint32_t kCancelAt = 219;
constexpr uint32_t kCreateRegionAt = 220;
constexpr uint32_t kDefaultAt = 221;
constexpr uint32_t kStyleAt = 222;
constexpr uint32_t kValueAt = 223;

// Passed to SetPictureFromValue for the mask picture alone; the other pictures set in this class
// pass 0.
constexpr int32_t kMaskKind = 99;

int32_t load32s(const uint8_t* p)
{
    return static_cast<int32_t>(FormDefLoad32(p));
}

} // namespace

// Inside a destructor the call reaches this class's ReleasePictures, which frees the five extra
// pictures and then lets the picture control free its own.
CVornMask::~CVornMask()
{
    ReleasePictures(false);
}

uint32_t CVornMask::GetType() const
{
    return WindowType::MaskedPictureButton;
}

// An unchanged state returns early and saves a repaint.
void CVornMask::ShowAsDefault(bool on)
{
    if (m_shownAsDefault == on)
        return;
    m_shownAsDefault = on;
    Invalidate();
}

void CVornMask::ReleasePictures(bool flag)
{
    for (CInUsePic** held : {&m_pictureFocus, &m_pictureFocusDown, &m_pictureRollOver, &m_pictureRollUnder,
                             &m_pictureMask}) {
        // The shown picture may be one of these five. The pointer is cleared before the release,
        // as the picture control's erase and clip answers would otherwise read a picture this
        // button no longer holds.
        if (*held == m_pShownPicture)
            m_pShownPicture = nullptr;
        ReleasePictureRef(held);
    }
    CPicture::ReleasePictures(flag);
}

// The picture control reads its part first and supplies the returned style; this class adds its
// own fields from the same record without changing that result. Flag bytes count as true for any
// nonzero value.
uint32_t CVornMask::ApplyDefinition(const uint8_t* record, uint32_t loadLevel)
{
    const uint32_t style = CPicture::ApplyDefinition(record, loadLevel);
    m_activeColor = FormDefLoad32(record + kActiveColorAt);
    m_captionLeft = load32s(record + kCaptionLeftAt);
    m_captionTop = load32s(record + kCaptionTopAt);
    m_captionHeight = load32s(record + kCaptionHeightAt);
    m_captionWidth = load32s(record + kCaptionWidthAt);
    m_disabledForeColor = FormDefLoad32(record + kDisabledForeColorAt);
    m_alignment = record[kAlignmentAt];
    m_canHaveFocus = record[kCanHaveFocusAt] != 0;
    m_cancel = record[kCancelAt] != 0;
    m_createRegionFromMask = record[kCreateRegionAt] != 0;
    m_default = record[kDefaultAt] != 0;
    m_style = record[kStyleAt];
    m_value = record[kValueAt] != 0;
    return style;
}

// The picture control must consume its values from the reader first, since the five pictures
// follow them in the stream. A failure there, or a missing reader, ends the work at once.
uint32_t CVornMask::OnCreate(const uint8_t* record, FormValueReader* reader)
{
    if (const uint32_t result = CPicture::OnCreate(record, reader); result != VR_OK || !reader)
        return result;
    // This order is the order of the values in the record, so it cannot be rearranged freely.
    static constexpr uint32_t kPictures[] = {VornMaskProperty::PictureFocus, VornMaskProperty::PictureFocusDown,
                                             VornMaskProperty::PictureRollOver, VornMaskProperty::PictureRollUnder,
                                             VornMaskProperty::PictureMask};
    for (uint32_t property : kPictures) {
        FormDefinitionBinary bytes;
        // Each is absent or binary; anything else, or a value past the record, ends the record here.
        if (!reader->ReadBinary(bytes))
            return VR_SERVER_RECORD_CUT;
        // An absent picture has still used up its place in the reader, so the loop moves on to the
        // next property.
        if (!bytes.present)
            continue;
        DskParam value;
        MakeParamBinaryBlock(&value, const_cast<uint8_t*>(bytes.data), bytes.length);
        // A picture that cannot be made leaves the button without it.
        SetProperty(property, &value);
    }
    return VR_OK;
}

// Chooses the current picture again before painting, because value, focus, mouse and pressed state
// all influence it. The flag selects between drawing now and waiting for the next paint.
void CVornMask::Refresh(bool redrawNow)
{
    RefreshCurrentPicture(redrawNow);
    if (redrawNow)
        RedrawNow();
    else
        Invalidate();
}

// Runs after the style property is set. Push and colour map buttons hold no value, so it is
// dropped without a notification. A button that becomes a group member while down puts the other
// members up.
void CVornMask::StyleChanged()
{
    if (m_style == VORN_MASK_PUSH || m_style == VORN_MASK_COLOR_MAP)
        m_value = false;
    ClearOtherGroupMembers();
    Refresh(false);
}

// Follows a value set through the property. It sends no change notification, unlike SetValue,
// which serves the user's actions.
void CVornMask::ValueChanged()
{
    ClearOtherGroupMembers();
    Refresh(false);
}

// Simple properties go through the table, which checks ranges and applies repaint effects. Those
// that need their own steps are in the switch, and unknown numbers pass to the picture control.
uint32_t CVornMask::SetProperty(uint32_t property, DskParam* value)
{
    using Row = PropertyRow<CVornMask>;
    static constexpr Row kRows[] = {
        {.number = VornMaskProperty::ActiveColor, .kind = PropertyKind::Integer, .word = &CVornMask::m_activeColor},
        {.number = VornMaskProperty::Alignment, .kind = PropertyKind::Integer, .low = 0, .high = 8,
         .byte = &CVornMask::m_alignment, .effects = kPropertyRepaint | kPropertyAlways},
        {.number = VornMaskProperty::CanHaveFocus, .kind = PropertyKind::Boolean, .flag = &CVornMask::m_canHaveFocus},
        {.number = VornMaskProperty::Cancel, .kind = PropertyKind::Boolean, .flag = &CVornMask::m_cancel},
        {.number = VornMaskProperty::Caption, .kind = PropertyKind::Text, .setText = &CVornMask::SetText,
         .effects = kPropertyRepaint | kPropertyAlways},
        {.number = VornMaskProperty::Default, .kind = PropertyKind::Boolean, .flag = &CVornMask::m_default},
        {.number = VornMaskProperty::Style, .kind = PropertyKind::Integer, .low = 0, .high = 3,
         .byte = &CVornMask::m_style, .effects = kPropertyAlways, .after = &CVornMask::StyleChanged},
        {.number = VornMaskProperty::CreateRegionFromMask, .kind = PropertyKind::Boolean,
         .flag = &CVornMask::m_createRegionFromMask},
    };
    if (const Row* row = FindPropertyRow(kRows, property))
        return ApplyPropertyRow(*this, *row, value);
    switch (property) {
    case VornMaskProperty::CaptionLeft:
    case VornMaskProperty::CaptionTop:
    case VornMaskProperty::CaptionHeight:
    case VornMaskProperty::CaptionWidth: {
        int32_t number = 0;
        // A value that cannot be read as an integer leaves the field untouched and returns the
        // read result.
        if (const VRESULT read = CommandInteger(value, 0, &number); read != VR_OK)
            return read;
        // One path serves the four caption numbers; the last branch can only be the width, since
        // the case labels admit nothing else.
        int32_t* field = property == VornMaskProperty::CaptionLeft  ? &m_captionLeft
                         : property == VornMaskProperty::CaptionTop ? &m_captionTop
                         : property == VornMaskProperty::CaptionHeight ? &m_captionHeight
                                                                       : &m_captionWidth;
        *field = number;
        Invalidate();
        return VR_OK;
    }
    case VornMaskProperty::DisabledForeColor: {
        int32_t color = 0;
        if (const VRESULT read = CommandInteger(value, 0, &color); read != VR_OK)
            return read;
        m_disabledForeColor = static_cast<uint32_t>(color);
        // The colour matters only while the button is disabled, so an enabled one needs no
        // repaint.
        if (!IsEnabledUpToForm())
            Invalidate();
        return VR_OK;
    }
    case VornMaskProperty::Value: {
        bool on = false;
        if (const VRESULT read = CommandBoolean(value, 0, &on); read != VR_OK)
            return read;
        // Push and colour map styles ignore the request yet answer VR_OK, as does a value that is
        // already set. This also keeps the group from being cleared needlessly.
        if (on == m_value || m_style == VORN_MASK_PUSH || m_style == VORN_MASK_COLOR_MAP)
            return VR_OK;
        m_value = on;
        ValueChanged();
        return VR_OK;
    }
    case VornMaskProperty::PictureRollOver:
        return SetPictureFromValue(&m_pictureRollOver, value, 0);
    case VornMaskProperty::PictureRollUnder:
        return SetPictureFromValue(&m_pictureRollUnder, value, 0);
    case VornMaskProperty::PictureFocus:
        return SetPictureFromValue(&m_pictureFocus, value, 0);
    case VornMaskProperty::PictureFocusDown:
        return SetPictureFromValue(&m_pictureFocusDown, value, 0);
    case VornMaskProperty::PictureMask:
        return SetPictureFromValue(&m_pictureMask, value, kMaskKind);
    default:
        return CPicture::SetProperty(property, value);
    }
}

// A member is a masked picture button with the same parent and the group style. The type test has
// to stay first, because the cast in the last term is valid only after it.
bool CVornMask::IsMember(CControl* control) const
{
    return control->GetType() == WindowType::MaskedPictureButton && control->GetParent() == GetParent() &&
           static_cast<CVornMask*>(control)->m_style == VORN_MASK_GROUP;
}

// Returning false from the visitor stops the round at the first member, and null means there is
// none. Callers mostly use it to ask whether the button has company in its group.
CVornMask* CVornMask::FindNextGroupMember()
{
    CVornMask* found = nullptr;
    VisitGroupRound(
        this, [this](CControl* c) { return IsMember(c); },
        [&found](CControl* c) {
            found = static_cast<CVornMask*>(c);
            return false;
        });
    return found;
}

void CVornMask::ClearOtherGroupMembers()
{
    // Only a group member that is down may put the others up, so the value has to be set before
    // this is called.
    if (m_style != VORN_MASK_GROUP || !m_value)
        return;
    VisitGroupRound(
        this, [this](CControl* c) { return IsMember(c); },
        [](CControl* c) {
            auto* other = static_cast<CVornMask*>(c);
            if (other->m_value) {
                // A member going up in a group tells nothing: the one going down has told it.
                other->m_value = false;
                // Only members that were down are refreshed.
                other->Refresh(false);
            }
            return true;
        });
}

// Stores the value and tells the program, but does not repaint; the input code refreshes
// afterwards.
void CVornMask::SetValue(bool value)
{
    if (value == m_value)
        return;
    m_value = value;
    // With another member present, going up is silent because the member going down reports the
    // change. A lone group button still reports it.
    if (m_style == VORN_MASK_GROUP && !value && FindNextGroupMember())
        return;
    NotifyPropertyChangeBoolean(VornMaskProperty::Value, value ? 1 : 0);
}

// Applies one completed press to the value. Toggle flips it, a group member goes down, and the
// remaining styles drop any value they hold.
void CVornMask::ValueStep()
{
    switch (m_style) {
    case VORN_MASK_TOGGLE:
        SetValue(!m_value);
        break;
    case VORN_MASK_GROUP:
        // Without other members a group button acts as a toggle, so it can be released again.
        if (!FindNextGroupMember()) {
            SetValue(!m_value);
            break;
        }
        // A member already down stays down and reports nothing, so a press cannot leave the group
        // without a choice.
        if (!m_value) {
            m_value = true;
            NotifyPropertyChangeBoolean(VornMaskProperty::Value, 1);
        }
        ClearOtherGroupMembers();
        break;
    default:
        if (m_value) {
            m_value = false;
            NotifyPropertyChangeBoolean(VornMaskProperty::Value, 0);
        }
        break;
    }
}

// Gives the look rather than the value. A pressed toggle already shows what the release will
// bring: with the value on, IsDown is false while the button is held. A group member looks down
// when pressed or chosen.
bool CVornMask::IsDown() const
{
    if (m_style == VORN_MASK_GROUP)
        return m_value || m_buttonPressed;
    if (m_style == VORN_MASK_TOGGLE)
        return m_buttonPressed ? !m_value : m_value;
    return m_buttonPressed;
}
