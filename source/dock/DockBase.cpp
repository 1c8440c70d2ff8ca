// The dock's effective alignment and orientation, its properties, and what it does when its form has
// loaded or a child went.
#include "dock/CDockBase.h"

#include "applic/PropertyTable.h"
#include "general/DskParamOps.h"
#include "vomutil/DskParam.h"
#include "form/CForm.h"
#include "general/protocol/Properties.h"
#include "general/protocol/WindowTypes.h"

namespace {

bool isDock(const CWindow* window)
{
    const uint32_t type = window->GetType();
    return type == WindowType::DockBar || type == WindowType::DockContainer;
}

// Every code other than 3 and 4 counts as horizontal, including the split codes 9 and 10.
bool isVerticalCode(int32_t code)
{
    return code == 3 || code == 4;
}

} // namespace

CDockBase::CDockBase()
{
    m_backColor = 0x8000000F;
}

CDockBase::~CDockBase() = default;

CForm* CDockBase::GetDockForm() const
{
    // Every host of a dock is a form.
    return static_cast<CForm*>(m_pForm);
}

// True only for a direct child of its form, and only when that form is not its own host. A dock
// nested deeper in a floating form is not its content.
bool CDockBase::IsFloatingContent()
{
    return m_pForm && GetParent() == m_pForm && m_pForm->GetHostForm() != m_pForm;
}

// The order of the tests is the precedence. A cell or lent control has no alignment, and the split
// settings 5 and 6 win even in a floating form. Floating content comes before the dock's own
// setting, and a flowing parent container counts only when that setting is 0.
int32_t CDockBase::GetAlignment()
{
    if (IsCellControl() || IsLentToTable())
        return 0;
    if (m_alignContainer == 5)
        return 9;
    if (m_alignContainer == 6)
        return 10;
    // Floating content answers 9 if it lines up its children (settings 1 and 2), otherwise 5.
    if (IsFloatingContent())
        return m_alignChildren == 1 || m_alignChildren == 2 ? 9 : 5;
    if (m_alignContainer != 0)
        return m_alignContainer;
    CWindow* parent = GetParent();
    if (parent && parent->GetType() == WindowType::DockContainer && parent->AsDock()->GetDockKind() == 11)
        return 11;
    return CControl::GetAlignment();
}

// The reverse of the split mapping in GetAlignment: 9 is stored as 5 and 10 as 6, and other codes
// are ignored. It only stores the value, so the caller has to start the layout.
void CDockBase::SetAlignment(int32_t code)
{
    if (code == 9)
        m_alignContainer = 5;
    else if (code == 10)
        m_alignContainer = 6;
}

// Codes 0 and 11 say nothing about direction, so the question passes to the parent dock. A bar
// with code 11 in a container with code 3 is vertical. When the chain of docks ends without an
// answer, horizontal is assumed.
bool CDockBase::IsHorizontal()
{
    for (CWindow* w = this; w && isDock(w); w = w->GetParent()) {
        const int32_t code = w->GetAlignment();
        if (code != 0 && code != 11)
            return !isVerticalCode(code);
    }
    return true;
}

void CDockBase::RelayoutChildDocks()
{
    for (CWindow* child = GetFirstCreated(); child; child = child->GetNextCreated()) {
        if (!isDock(child) || !child->IsCreated())
            continue;
        // Position and size are the child's present ones. The call is made for SWP_FRAMECHANGED,
        // which has the frame worked out again before the child's own contents are realigned and
        // repainted.
        child->SetWindowPos(child->GetLeft(), child->GetTop(), child->GetWidthField(), child->GetHeightField(),
                            SWP_NOMOVE | SWP_FRAMECHANGED, 0);
        child->RealignContainer();
        child->Invalidate();
    }
}

// Notes the container in which the dock was loaded. Without a parent the earlier id stays.
void CDockBase::OnFormLoaded()
{
    if (CWindow* parent = GetParent())
        m_homeContainerId = parent->GetObjectId();
}

void CDockBase::OnChildDestroyed(CWindow* child)
{
    (void)child;
    // While the dock or its form is going down, every child passes through here, and a layout for
    // each would work on a half-dismantled tree.
    if (m_destroying || IsFormUnloading())
        return;
    RealignContainer();
}

// Shared by the four border setters. The frame is refreshed only for a real change, which is also
// the answer.
bool CDockBase::SetMargin(int16_t& field, int32_t value)
{
    if (field == value)
        return false;
    field = static_cast<int16_t>(value);
    FrameChanged();
    return true;
}

void CDockBase::SetAlignChildrenNumber(int32_t value)
{
    m_alignChildren = static_cast<uint8_t>(value);
    RealignContainer();
}

void CDockBase::SetAlignContainerNumber(int32_t value)
{
    // Both answers depend on m_alignContainer, so they must be taken before it is overwritten.
    const bool wasHorizontal = IsHorizontal();
    const int32_t before = GetAlignment();
    m_alignContainer = static_cast<uint8_t>(value);
    const int32_t after = GetAlignment();
    // The windows of one split must all run the same way. When this dock joins as 9 or 10,
    // siblings that already have either code take over the new one. Siblings with other codes are
    // left alone.
    if (m_alignContainer == 5 || m_alignContainer == 6) {
        if (CWindow* parent = GetParent()) {
            for (CWindow* sibling = parent->GetFirstCreated(); sibling; sibling = sibling->GetNextCreated()) {
                if (sibling == this)
                    continue;
                const int32_t code = sibling->GetAlignment();
                if (code != 9 && code != 10)
                    continue;
                sibling->SetAlignment(after);
                // A split turned across keeps each window's share.
                if (code == 9 && after == 10)
                    sibling->SetWidthRatio(sibling->GetHeightRatio());
                else if (code == 10 && after == 9)
                    sibling->SetHeightRatio(sibling->GetWidthRatio());
            }
        }
    }
    // An empty dock that turned between horizontal and vertical gets its sides exchanged, so 200
    // by 30 becomes 30 by 200. With children present, or with no alignment before, the size is
    // left to the layout.
    if (m_alignContainer != 0 && !GetFirstCreated() && IsHorizontal() != wasHorizontal && before != 0)
        SetWindowPos(m_left, m_top, m_height, m_width, SWP_NOMOVE, 0);
    // Runs last, so that the layout sees the siblings' new codes and ratios and the exchanged
    // size.
    RealignContainer();
}

// The value is cut to 16 bits before it is compared, as it is when stored. The frame is refreshed
// only if the dock flows its children (setting 3); otherwise the number is just kept. SetSpacingY
// works the same way.
void CDockBase::SetSpacingX(int32_t value)
{
    if (m_autoSpacingX == static_cast<uint16_t>(value))
        return;
    m_autoSpacingX = static_cast<uint16_t>(value);
    if (m_alignChildren == 3)
        FrameChanged();
}

void CDockBase::SetSpacingY(int32_t value)
{
    if (m_autoSpacingY == static_cast<uint16_t>(value))
        return;
    m_autoSpacingY = static_cast<uint16_t>(value);
    if (m_alignChildren == 3)
        FrameChanged();
}

void CDockBase::SetMarginBottom(int32_t value)
{
    SetMargin(m_borderHeightBottom, value);
}

void CDockBase::SetMarginTop(int32_t value)
{
    SetMargin(m_borderHeightTop, value);
}

void CDockBase::SetMarginLeft(int32_t value)
{
    SetMargin(m_borderWidthLeft, value);
}

void CDockBase::SetMarginRight(int32_t value)
{
    SetMargin(m_borderWidthRight, value);
}

void CDockBase::SetDrawGripNumber(int32_t value)
{
    if (m_drawGrip == static_cast<uint8_t>(value))
        return;
    m_drawGrip = static_cast<uint8_t>(value);
    FrameChanged();
}

// Only stored; nothing on the screen is refreshed.
void CDockBase::SetFloatingStyleNumber(int32_t value)
{
    m_floatingStyle = static_cast<uint8_t>(value);
}

void CDockBase::SetShowResizeBarNumber(int32_t value)
{
    // This is the permission that CDockBar::SetDockMode consults when it switches the resize bar
    // on.
    m_showResizeBar = value != 0;
    FrameChanged();
}

void CDockBase::SetCaptionText(const char* text)
{
    SetText(text);
    // The title of a floating dock is shown by the form around it, so the form gets the same text
    // as its caption. A docked one changes only its own text.
    if (IsFloatingContent()) {
        DskParam caption{};
        // The cast is there because the parameter takes a non-const pointer.
        MakeParamText(&caption, const_cast<char*>(text));
        GetDockForm()->SetProperty(FormProperty::Caption, &caption);
    }
}

uint32_t CDockBase::SetProperty(uint32_t property, DskParam* value)
{
    using Row = PropertyRow<CDockBase>;
    using P = PropertyKind;
    // Each row ties a property number to its setter and to the kind of value it expects. A new
    // dock property needs a row here, or it goes to CControl.
    static constexpr Row kRows[] = {
        {.number = WindowProperty::AllowDocking, .kind = P::Integer, .setNumber = &CDockBase::SetAllowDockingNumber},
        {.number = DockProperty::AlignChildren, .kind = P::Integer, .setNumber = &CDockBase::SetAlignChildrenNumber},
        {.number = DockProperty::AlignContainer, .kind = P::Integer, .setNumber = &CDockBase::SetAlignContainerNumber},
        {.number = DockProperty::AutoSpacingX, .kind = P::Integer, .setNumber = &CDockBase::SetSpacingX},
        {.number = DockProperty::AutoSpacingY, .kind = P::Integer, .setNumber = &CDockBase::SetSpacingY},
        {.number = DockProperty::BorderHeightBottom, .kind = P::Integer, .setNumber = &CDockBase::SetMarginBottom},
        {.number = DockProperty::BorderHeightTop, .kind = P::Integer, .setNumber = &CDockBase::SetMarginTop},
        {.number = DockProperty::BorderWidthLeft, .kind = P::Integer, .setNumber = &CDockBase::SetMarginLeft},
        {.number = DockProperty::BorderWidthRight, .kind = P::Integer, .setNumber = &CDockBase::SetMarginRight},
        {.number = DockProperty::Caption, .kind = P::Text, .setText = &CDockBase::SetCaptionText},
        {.number = DockProperty::DrawGrip, .kind = P::Integer, .setNumber = &CDockBase::SetDrawGripNumber},
        {.number = DockProperty::FloatingStyle, .kind = P::Integer, .setNumber = &CDockBase::SetFloatingStyleNumber},
        {.number = DockProperty::ShowResizeBar, .kind = P::Integer, .setNumber = &CDockBase::SetShowResizeBarNumber},
    };
    // The table is asked first, so a number listed here never reaches the base class, even if
    // CControl knows it too.
    if (const Row* row = FindPropertyRow(kRows, property))
        return ApplyPropertyRow(*this, *row, value);
    return CControl::SetProperty(property, value);
}
