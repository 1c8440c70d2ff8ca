// The properties every control answers before the window's (3 to 80): the border, the font, the colours,
// the parent, the geometry that follows the parent, the tab order and the skin choice. A value of another
// format than the property takes is refused with 14006 and nothing changes.
#include "controlbase/CControl.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <strings.h>

#include "applic/CApplication.h"
#include "applic/PropertyTable.h"
#include "cfont/CFont.h"
#include "controlbase/CControlHost.h"
#include "general/DskParamOps.h"
#include "vomos/XHeap.h"
#include "vomutil/DskParam.h"

namespace {

constexpr uint32_t kBorderStyle = 3;
constexpr uint32_t kFontBold = 26;
constexpr uint32_t kFontItalic = 27;
constexpr uint32_t kFontName = 28;
constexpr uint32_t kFontSize = 29;
constexpr uint32_t kFontUnderline = 30;
constexpr uint32_t kFontStrikethru = 31;
constexpr uint32_t kForeColor = 32;
constexpr uint32_t kParent = 41;
constexpr uint32_t kRelativeHeight = 42;
constexpr uint32_t kRelativeLeft = 43;
constexpr uint32_t kRelativeTop = 44;
constexpr uint32_t kRelativeWidth = 45;
constexpr uint32_t kTabIndex = 57;
constexpr uint32_t kAutomaticCellControl = 70;
constexpr uint32_t kIgnoreSkin = 72;
constexpr uint32_t kParentAspect = 75;
constexpr uint32_t kSkinCategoryName = 76;
constexpr uint32_t kBorderColorSingle = 80;

constexpr VRESULT VR_PARENT_REFUSED = 14033;
constexpr uint32_t kTypeFolder = 6;
constexpr uint32_t kTypeGroupBox = 8;
constexpr uint32_t kTypeSheet = 16;
constexpr uint32_t kTypeDockBar = 26;

// A byte-sized setting: an integer that fits a byte.
VRESULT byteValue(DskParam* value, uint8_t* result)
{
    int32_t integer = 0;
    if (const VRESULT read = CommandInteger(value, 0, &integer); read != VR_OK)
        return read;
    if (integer < 0 || integer > 0xFF)
        return VR_VALUE_OUT_OF_RANGE;
    *result = static_cast<uint8_t>(integer);
    return VR_OK;
}

// The font properties' values: the formats the font reads, nothing else.
VRESULT checkFontValue(uint32_t property, DskParam* value)
{
    const DskParam* element = CommandElement(value, 0);
    if (!element)
        return VR_WRONG_PARAM_TYPE;
    const uint16_t format = element->header.format;
    if (property == kFontSize) {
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

// The object id of the new parent, as an integer.
VRESULT objectIdValue(DskParam* value, uint32_t* id)
{
    const DskParam* element = CommandElement(value, 0);
    if (!element)
        return VR_WRONG_PARAM_TYPE;
    switch (element->header.format) {
    case DSK_FMT_INTEGER:
    case DSK_FMT_CONTROL_ID:
        *id = element->body.integer;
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
        {.number = kForeColor, .kind = PropertyKind::Integer, .word = &CControl::m_foreColor,
         .effects = kPropertyRepaint},
        {.number = kTabIndex, .kind = PropertyKind::Integer, .setNumber = &CControl::SetTabIndex},
        {.number = kAutomaticCellControl, .kind = PropertyKind::Boolean, .flag = &CControl::m_automaticCellControl},
        {.number = kBorderColorSingle, .kind = PropertyKind::Integer, .word = &CControl::m_borderColorSingle,
         .effects = kPropertyRepaintFrame | kPropertyAlways},
    };
    if (const Row* row = FindPropertyRow(kRows, property))
        return ApplyPropertyRow(*this, *row, value);
    switch (property) {
    case kBorderStyle: {
        uint8_t style = 0;
        if (const VRESULT read = byteValue(value, &style); read != VR_OK)
            return read;
        m_borderStyle = style;
        ApplySkin(false);
        uint32_t styleBits = 0;
        uint32_t exStyle = 0;
        GetBorderStyleBits(styleBits, exStyle);
        RecalcGeometry();
        if (styleBits != 0)
            GetWindowStyle(styleBits);
        FrameChanged();
        RealignContainer();
        return VR_OK;
    }
    case kFontBold:
    case kFontItalic:
    case kFontSize:
    case kFontUnderline:
    case kFontStrikethru: {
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
    case kFontName: {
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
    case kParent: {
        uint32_t id = 0;
        if (const VRESULT read = objectIdValue(value, &id); read != VR_OK)
            return read;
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
        RealignContainer();
        return VR_OK;
    }
    case kRelativeHeight:
    case kRelativeLeft:
    case kRelativeTop:
    case kRelativeWidth: {
        bool on = false;
        if (const VRESULT read = CommandBoolean(value, 0, &on); read != VR_OK)
            return read;
        bool& flag = property == kRelativeHeight ? m_relativeHeight
                     : property == kRelativeLeft ? m_relativeLeft
                     : property == kRelativeTop  ? m_relativeTop
                                                 : m_relativeWidth;
        flag = on;
        if (on)
            RepositionRelative(0);
        return VR_OK;
    }
    case kIgnoreSkin: {
        bool on = false;
        if (const VRESULT read = CommandBoolean(value, 0, &on); read != VR_OK)
            return read;
        m_ignoreSkin = on;
        ApplySkin(false);
        return VR_OK;
    }
    case kParentAspect: {
        uint8_t aspect = 0;
        if (const VRESULT read = byteValue(value, &aspect); read != VR_OK)
            return read;
        m_parentAspect = aspect;
        RepositionRelative(0);
        if (aspect & (PARENT_ASPECT_CENTRE_X | PARENT_ASPECT_CENTRE_Y))
            RealignContainer();
        return VR_OK;
    }
    case kSkinCategoryName: {
        const char* text = CommandText(value, 0);
        if (!text)
            return VR_WRONG_PARAM_TYPE;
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
        ApplySkin(false);
        return VR_OK;
    }
    default:
        return CWindow::SetProperty(property, value);
    }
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
    if (parent->GetType() == kTypeFolder && (type == kTypeGroupBox || type == kTypeSheet)) {
        // TODO: the folder sorts its sheets again once the folder exists.
    } else if (parent->GetType() == kTypeDockBar) {
        parent->Realign();
    }
}
