// The properties every control answers before the window's (3 to 80): the border, the font, the colours,
// the parent, the geometry that follows the parent, the tab order and the skin choice. A value of another
// format than the property takes is refused with 14006 and nothing changes.
#include "controlbase/CControl.h"

#include <cstring>
#include <strings.h>

#include "applic/CApplication.h"
#include "applic/PropertyTable.h"
#include "cfont/CFont.h"
#include "controlbase/CControlHost.h"
#include "controlbase/CSheetHost.h"
#include "general/DskParamOps.h"
#include "general/protocol/Properties.h"
#include "general/protocol/WindowTypes.h"
#include "vomos/XHeap.h"
#include "vomutil/DskParam.h"

namespace {

// Either bit is enough for ParentAspectChanged to realign the container.
constexpr uint8_t kCentredAspect = PARENT_ASPECT_CENTRE_X | PARENT_ASPECT_CENTRE_Y;

// The largest size a font may have; a size no font can have never reaches the font table.
constexpr double kLargestFontSize = 0x7FFF;

} // namespace

uint32_t CControl::SetProperty(uint32_t property, DskParam* value)
{
    using Row = PropertyRow<CControl>;
    // A row names either a field to store into (byte, word, flag) or a method that does the work
    // (changeElement, changeText, applyText, applyObject, setNumber). The after entry names the
    // follow-up for changes that need more than the effects flags.
    static constexpr Row kRows[] = {
        {.number = WindowProperty::BorderStyle, .kind = PropertyKind::Integer, .low = 0, .high = 0xFF,
         .byte = &CControl::m_borderStyle, .effects = kPropertyRealign | kPropertyAlways,
         .after = &CControl::BorderStyleChanged},
        // A font property makes a variant of the font in force; where none can be made nothing changes.
        {.number = WindowProperty::FontBold, .kind = PropertyKind::Scalar, .changeElement = &CControl::ChangeFontPart,
         .effects = kPropertyRelayout | kPropertyRealign},
        {.number = WindowProperty::FontItalic, .kind = PropertyKind::Scalar,
         .changeElement = &CControl::ChangeFontPart, .effects = kPropertyRelayout | kPropertyRealign},
        {.number = WindowProperty::FontName, .kind = PropertyKind::Text, .changeText = &CControl::ChangeFontName,
         .effects = kPropertyRelayout | kPropertyRealign},
        {.number = WindowProperty::FontSize, .kind = PropertyKind::Real, .realAbove = 0, .realAtMost = kLargestFontSize,
         .changeElement = &CControl::ChangeFontPart, .effects = kPropertyRelayout | kPropertyRealign},
        {.number = WindowProperty::FontUnderline, .kind = PropertyKind::Scalar,
         .changeElement = &CControl::ChangeFontPart, .effects = kPropertyRelayout | kPropertyRealign},
        {.number = WindowProperty::FontStrikethru, .kind = PropertyKind::Scalar,
         .changeElement = &CControl::ChangeFontPart, .effects = kPropertyRelayout | kPropertyRealign},
        {.number = WindowProperty::ForeColor, .kind = PropertyKind::Integer, .word = &CControl::m_foreColor,
         .effects = kPropertyRepaint},
        {.number = WindowProperty::Parent, .kind = PropertyKind::ObjectId, .applyObject = &CControl::SetParentById,
         .effects = kPropertyRealign},
        // A relative flag set places the control at once; cleared, it leaves it where it is.
        {.number = WindowProperty::RelativeHeight, .kind = PropertyKind::Boolean, .flag = &CControl::m_relativeHeight,
         .effects = kPropertyAlways | kPropertyWhenOn, .after = &CControl::RepositionNow},
        {.number = WindowProperty::RelativeLeft, .kind = PropertyKind::Boolean, .flag = &CControl::m_relativeLeft,
         .effects = kPropertyAlways | kPropertyWhenOn, .after = &CControl::RepositionNow},
        {.number = WindowProperty::RelativeTop, .kind = PropertyKind::Boolean, .flag = &CControl::m_relativeTop,
         .effects = kPropertyAlways | kPropertyWhenOn, .after = &CControl::RepositionNow},
        {.number = WindowProperty::RelativeWidth, .kind = PropertyKind::Boolean, .flag = &CControl::m_relativeWidth,
         .effects = kPropertyAlways | kPropertyWhenOn, .after = &CControl::RepositionNow},
        {.number = WindowProperty::TabIndex, .kind = PropertyKind::Integer, .setNumber = &CControl::SetTabIndex},
        {.number = WindowProperty::AutomaticCellControl, .kind = PropertyKind::Boolean,
         .flag = &CControl::m_automaticCellControl},
        {.number = WindowProperty::IgnoreSkin, .kind = PropertyKind::Boolean, .flag = &CControl::m_ignoreSkin,
         .effects = kPropertyAlways, .after = &CControl::ReapplySkin},
        {.number = WindowProperty::ParentAspect, .kind = PropertyKind::Integer, .low = 0, .high = 0xFF,
         .byte = &CControl::m_parentAspect, .effects = kPropertyAlways, .after = &CControl::ParentAspectChanged},
        {.number = WindowProperty::SkinCategoryName, .kind = PropertyKind::Text,
         .applyText = &CControl::SetSkinCategoryName, .after = &CControl::ReapplySkin},
        {.number = WindowProperty::BorderColorSingle, .kind = PropertyKind::Integer,
         .word = &CControl::m_borderColorSingle, .effects = kPropertyRepaintFrame | kPropertyAlways},
    };
    // The table is asked first, so a property listed here never reaches the window's handler, even
    // when its value is refused.
    if (const Row* row = FindPropertyRow(kRows, property))
        return ApplyPropertyRow(*this, *row, value);
    return CWindow::SetProperty(property, value);
}

// Serves several font rows as well as ChangeFontName; the property number tells CreateVariant
// which part to replace. False means that no font is in force or no variant could be made, and the
// control keeps its font.
bool CControl::ChangeFontPart(uint32_t property, DskParam* element)
{
    // The variant starts from the font in force, not only the control's own. A control that
    // inherits its font thus gets one of its own with the first part changed.
    CFont* current = GetFont();
    CFont* variant = current ? current->CreateVariant(property, element) : nullptr;
    if (!variant)
        return false;
    // SetFont takes over the use of the variant, so it is not released here.
    SetFont(variant);
    return true;
}

bool CControl::ChangeFontName(const char* name)
{
    // Leading blanks do not count: "  Arial" and "Arial" are the same name, and a name of blanks
    // alone is an empty one.
    while (*name == ' ')
        ++name;
    CFont* current = GetFont();
    // Case is ignored, and the comparison is with the font in force. Naming the inherited font
    // therefore changes nothing, and the control goes on inheriting.
    if (current && current->GetName() && strcasecmp(name, current->GetName()) == 0)
        return false;
    if (*name == '\0') {
        // No name: the control inherits its font again.
        if (m_pFont)
            SetFont(nullptr);
        // This answers true even when the control had no font of its own to drop.
        return true;
    }
    // ChangeFontPart takes its value as a parameter element, so the name is wrapped in one that
    // lives for this call.
    DskParam named{};
    MakeParamText(&named, const_cast<char*>(name));
    return ChangeFontPart(WindowProperty::FontName, &named);
}

// The skin is applied again before the border bits and the geometry are worked out. FrameChanged
// comes last, once the geometry has been recalculated for the new style.
void CControl::BorderStyleChanged()
{
    ApplySkin(false);
    uint32_t styleBits = 0;
    uint32_t exStyle = 0;
    GetBorderStyleBits(styleBits, exStyle);
    RecalcGeometry();
    if (styleBits != 0)
        GetWindowStyle(styleBits);
    FrameChanged();
}

void CControl::ParentAspectChanged()
{
    RepositionRelative(0);
    // Only a centred control makes its container realign: aspect 16 or 48 does, while 3, which
    // stretches both ways, only repositions the control itself.
    if (m_parentAspect & kCentredAspect)
        RealignContainer();
}

uint32_t CControl::SetSkinCategoryName(const char* text)
{
    // The new copy is made before the old name is freed. A failed allocation thus leaves the old
    // name in force, and text may even point at the old name. An empty text is stored as null.
    char* copy = nullptr;
    if (*text) {
        const std::size_t size = std::strlen(text) + 1;
        copy = static_cast<char*>(vosPrivateHeap().alloc(size));
        if (!copy)
            return VR_OUT_OF_MEMORY;
        std::memcpy(copy, text, size);
    }
    if (m_pSkinCategoryName)
        vosPrivateHeap().free(m_pSkinCategoryName);
    m_pSkinCategoryName = copy;
    return VR_OK;
}

uint32_t CControl::SetParentById(uint32_t id)
{
    // Id 0, an unknown id and an object that is not a window all end in the same refusal, before
    // anything has changed.
    CBaseObject* object = m_pApplication && id != 0 ? m_pApplication->FindObject(id) : nullptr;
    if (!object || !object->IsWindow())
        return VR_PARENT_REFUSED;
    CWindow* parent = static_cast<CWindow*>(object);
    // A parent at or below this control would close the tree into a ring, and a parent under
    // another top form is refused as well.
    if (parent == this || parent->IsSelfOrDescendantOf(this) || parent->GetTopForm() != GetTopForm())
        return VR_PARENT_REFUSED;
    if (m_lentToTable) {
        // TODO: the table forgets its cell control once the table exists.
        m_lentToTable = false;
        // While this flag is set FireEvent sends events to the parent; cleared, they can go
        // through the form again. The skin is applied only after m_ignoreSkin is cleared, so that
        // it sees the new state.
        m_cellControl = false;
        m_ignoreSkin = false;
        ApplySkin(false);
    }
    SetParent(parent, false, true);
    return VR_OK;
}

void CControl::SetTabIndex(int32_t index)
{
    m_tabIndex = index;
    if (m_pForm) {
        // Taken out first, the control is not met by the loop below and can be linked in again at
        // its new place.
        m_pForm->RemoveControl(this);
        // The controls from the new index on move up one each while they would collide.
        int32_t running = index;
        bool moved = false;
        // Making room for index 2 among 1, 2, 3, 5 turns 2 into 3 and 3 into 4; then 5 lies beyond
        // the running 4 and ends the walk. The others are left with 1, 3, 4, 5.
        for (CControl* c = m_pForm->GetFirstControl(); c; c = c->m_pNextControl) {
            // The second test catches duplicates: of two controls with index 2 the first becomes
            // 3, and the other, now below the running number, becomes 4.
            if (c->m_tabIndex == running || (moved && c->m_tabIndex <= running)) {
                c->m_tabIndex = ++running;
                moved = true;
            } else if (c->m_tabIndex > running) {
                // The list is in ascending order, so after the first gap no later control can
                // collide.
                break;
            }
        }
        // Linking comes after the shift, because the place in the list is found by the tab
        // indexes.
        LinkInFormList();
    }
    CWindow* parent = GetParent();
    if (!parent)
        return;
    // The parent is told even when the control has no form. A folder sorts its sheets again, with
    // group boxes counting as sheets here, and a dock bar realigns its contents.
    const uint32_t type = GetType();
    if (parent->GetType() == WindowType::Folder && (type == WindowType::GroupBox || type == WindowType::Sheet)) {
        if (CSheetHost* folder = static_cast<CControl*>(parent)->AsSheetHost())
            folder->SortSheets();
    } else if (parent->GetType() == WindowType::DockBar) {
        parent->Realign();
    }
}
