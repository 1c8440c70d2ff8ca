// The properties every control answers before the window's (3 to 80): the border, the font, the colours,
// the parent, the geometry that follows the parent, the tab order and the skin choice. A value of another
// format than the property takes is refused with 14006 and nothing changes.
#include "controlbase/CControl.h"

#include <cmath>
#include <cstring>
#include <strings.h>

#include "applic/CApplication.h"
#include "applic/PropertyTable.h"
#include "cfont/CFont.h"
#include "controlbase/CControlHost.h"
#include "general/DskParamOps.h"
#include "general/protocol/Properties.h"
#include "general/protocol/WindowTypes.h"
#include "vomos/XHeap.h"
#include "vomutil/DskParam.h"

namespace {

constexpr uint8_t kCentredAspect = PARENT_ASPECT_CENTRE_X | PARENT_ASPECT_CENTRE_Y;

// The font properties' values: the formats the font reads, nothing else.
VRESULT checkFontValue(uint32_t property, DskParam* value)
{
    const DskParam* element = CommandElement(value, 0);
    if (!element)
        return VR_WRONG_PARAM_TYPE;
    const uint16_t format = element->header.format;
    if (property == WindowProperty::FontSize) {
        double size = 0;
        if (const VRESULT read = CommandReal(value, 0, &size); read != VR_OK)
            return read;
        // A size no font can have never reaches the font table.
        return std::isfinite(size) && size > 0 && size <= 0x7FFF ? VR_OK : VR_VALUE_OUT_OF_RANGE;
    }
    switch (format) {
    case DSK_FMT_BOOLEAN:
    case DSK_FMT_CHARACTER:
    case DSK_FMT_BYTE:
    case DSK_FMT_INTEGER:
        return VR_OK;
    default:
        return VR_WRONG_PARAM_TYPE;
    }
}

} // namespace

uint32_t CControl::SetProperty(uint32_t property, DskParam* value)
{
    using Row = PropertyRow<CControl>;
    static constexpr Row kRows[] = {
        {.number = WindowProperty::BorderStyle, .kind = PropertyKind::Integer, .low = 0, .high = 0xFF,
         .byte = &CControl::m_borderStyle, .effects = kPropertyRealign | kPropertyAlways,
         .after = &CControl::BorderStyleChanged},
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
    if (const Row* row = FindPropertyRow(kRows, property))
        return ApplyPropertyRow(*this, *row, value);
    switch (property) {
    case WindowProperty::FontBold:
    case WindowProperty::FontItalic:
    case WindowProperty::FontSize:
    case WindowProperty::FontUnderline:
    case WindowProperty::FontStrikethru: {
        if (const VRESULT checked = checkFontValue(property, value); checked != VR_OK)
            return checked;
        CFont* current = GetFont();
        CFont* variant = current ? current->CreateVariant(property, CommandElement(value, 0)) : nullptr;
        if (!variant)
            return VR_OK;
        SetFont(variant);
        RecalcGeometry();
        RealignContainer();
        return VR_OK;
    }
    case WindowProperty::FontName: {
        const char* name = CommandText(value, 0);
        if (!name)
            return VR_WRONG_PARAM_TYPE;
        while (*name == ' ')
            ++name;
        CFont* current = GetFont();
        if (current && current->GetName() && strcasecmp(name, current->GetName()) == 0)
            return VR_OK;
        if (*name == '\0') {
            // No name: the control inherits its font again.
            if (m_pFont)
                SetFont(nullptr);
        } else {
            DskParam named{};
            MakeParamText(&named, const_cast<char*>(name));
            CFont* variant = current ? current->CreateVariant(property, &named) : nullptr;
            if (!variant)
                return VR_OK;
            SetFont(variant);
        }
        RecalcGeometry();
        RealignContainer();
        return VR_OK;
    }
    default:
        return CWindow::SetProperty(property, value);
    }
}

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
    if (m_parentAspect & kCentredAspect)
        RealignContainer();
}

uint32_t CControl::SetSkinCategoryName(const char* text)
{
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
    CBaseObject* object = m_pApplication && id != 0 ? m_pApplication->FindObject(id) : nullptr;
    if (!object || !object->IsWindow())
        return VR_PARENT_REFUSED;
    CWindow* parent = static_cast<CWindow*>(object);
    if (parent == this || parent->IsSelfOrDescendantOf(this) || parent->GetTopForm() != GetTopForm())
        return VR_PARENT_REFUSED;
    if (m_lentToTable) {
        // TODO: the table forgets its cell control once the table exists.
        m_lentToTable = false;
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
        m_pForm->RemoveControl(this);
        // The controls from the new index on move up one each while they would collide.
        int32_t running = index;
        bool moved = false;
        for (CControl* c = m_pForm->GetFirstControl(); c; c = c->m_pNextControl) {
            if (c->m_tabIndex == running || (moved && c->m_tabIndex <= running)) {
                c->m_tabIndex = ++running;
                moved = true;
            } else if (c->m_tabIndex > running) {
                break;
            }
        }
        LinkInFormList();
    }
    CWindow* parent = GetParent();
    if (!parent)
        return;
    const uint32_t type = GetType();
    if (parent->GetType() == WindowType::Folder && (type == WindowType::GroupBox || type == WindowType::Sheet)) {
        // TODO: the folder sorts its sheets again once the folder exists.
    } else if (parent->GetType() == WindowType::DockBar) {
        parent->Realign();
    }
}
