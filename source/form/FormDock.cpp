// The floating form of an undocked dock bar: it passes its dock's events to the form it floats for, drags
// the dock by its frame, follows the dock's size and docks it back when closed.
#include "form/CFormDock.h"

#include "applic/CApplication.h"
#include "controlbase/CControl.h"
#include "general/protocol/Events.h"
#include "general/protocol/Properties.h"
#include "window/WindowMessages.h"

namespace {

// Events of the docked controls go on to m_ownerForm, while of the form's own events only
// activation, focus and key events get that far. The first created child is taken as the dock, and
// closing, dragging and realigning all start from it. The form ends itself once it has nothing
// left to show: OnChildDestroyed handles a child that dies, CloseWhenEmpty one that has moved to
// another parent, and both send a destroy request through the application before they call
// Destroy. OnDestroy hands the control children still inside back to the host form.
constexpr uint32_t kRequestDestroyWindow = 4;
constexpr uint32_t kHitCloseBox = 20;

// The floating form's own events that the host form hears of.
bool passesOwnEvent(uint32_t event)
{
    switch (event) {
    case EventNumber::Activate:
    case EventNumber::Deactivate:
    case EventNumber::GotFocus:
    case EventNumber::KeyDown:
    case EventNumber::KeyPress:
    case EventNumber::KeyUp:
    case EventNumber::LostFocus:
        return true;
    default:
        return false;
    }
}

} // namespace

void CFormDock::OnChildDestroyed(CWindow* child)
{
    // Its own unload takes its children with it: that says nothing new.
    if (IsDeleted() || m_loadState == FORM_UNLOADING)
        return;
    // The dying child may still be in the chain, so it is skipped by its pointer. Another child
    // keeps the form only while it is shown; a hidden one does not.
    for (CWindow* c = GetFirstCreated(); c; c = c->GetNextCreated()) {
        if (c != child && c->IsShown())
            return;
    }
    if (m_pApplication)
        m_pApplication->SendRequest(kRequestDestroyWindow, 0, this, nullptr, nullptr, nullptr, nullptr, true);
    Destroy();
}

uint32_t CFormDock::SendEvent(uint32_t event, CWindow* source, DskParam* parameter, DskParam* result)
{
    // The server placed the floating form and hears of its moves itself, as of any form's.
    if (source == this && event == EventNumber::FormMove)
        return CForm::SendEvent(event, source, parameter, result);
    // Own events outside the list end here with 0. A resize of the floating frame, for example,
    // never reaches the host form.
    if (source == this && !passesOwnEvent(event))
        return 0;
    if (m_ownerForm)
        return m_ownerForm->SendEvent(event, source, parameter, result);
    return CForm::SendEvent(event, source, parameter, result);
}

void CFormDock::SetFocusControl(CWindow* control)
{
    CForm::SetFocusControl(control);
    if (m_ownerForm)
        m_ownerForm->SetFocusControl(control);
}

bool CFormDock::SetActive(bool active, CWindow* other)
{
    // Losing activation to the host form, or to the MDI frame around it, counts as staying active.
    // When the user clicks from the floating dock into its host, the host is found through
    // GetHostForm and active turns back to true.
    if (!active && other && m_ownerForm) {
        CWindow* otherForm = other->GetForm();
        CForm* host = otherForm && otherForm->IsForm() ? static_cast<CForm*>(otherForm)->GetHostForm() : nullptr;
        if (host && (host == m_ownerForm || host == m_ownerForm->GetMdiFrame()))
            active = true;
    }
    return CForm::SetActive(active, other);
}

bool CFormDock::RequestClose()
{
    CWindow* child = GetFirstCreated();
    if (!child) {
        Destroy();
        return true;
    }
    // The dock's own home container comes first; the owner form takes the child only when there is
    // none.
    CWindow* home = child->AsDock() ? child->AsDock()->FindHomeContainer() : nullptr;
    CWindow* back = home ? home : static_cast<CWindow*>(m_ownerForm);
    child->SetVisible(false);
    child->NotifyPropertyChangeBoolean(WindowProperty::Visible, 0);
    if (back && child->IsControlWindow())
        static_cast<CControl*>(child)->SetParent(back, true, false);
    // Fired after the move, so a handler finds the child under its new parent.
    child->FireEvent(EventNumber::Docked);
    // This does nothing while a child is left, for instance when there was no place to move this
    // one to.
    CloseWhenEmpty();
    return true;
}

void CFormDock::OnNcMouse(uint32_t message, uint32_t hit, int32_t x, int32_t y)
{
    CWindow* child = GetFirstCreated();
    const bool compact = m_pApplication && m_pApplication->IsCompact();
    if (message != WM_NCLBUTTONDOWN || compact || hit == kHitCloseBox || !child || !child->AsDock()) {
        CForm::OnNcMouse(message, hit, x, y);
        return;
    }
    // The point from the form's outer corner into the dock's client area.
    const int32_t dx = x - (m_left + m_clientX + child->GetLeft() + child->GetClientOffsetX());
    // With the form's top at 200, m_clientY 20, the child's top 0 and its client offset 2, a press
    // at y = 205 gives 205 - 222 = -17: negative, because the frame lies above the dock's client
    // area.
    const int32_t dy = y - (m_top + m_clientY + child->GetTop() + child->GetClientOffsetY());
    child->AsDock()->BeginDrag(dx, dy, hit);
}

void CFormDock::OnDestroy()
{
    CForm* host = m_ownerForm ? m_ownerForm->GetHostForm() : nullptr;
    for (CWindow* child = GetFirstCreated(); child;) {
        // Read before SetParent, which takes the child out of this form's chain.
        CWindow* next = child->GetNextCreated();
        child->SetVisible(false);
        if (host && child->IsControlWindow())
            static_cast<CControl*>(child)->SetParent(host, true, false);
        child = next;
    }
    CForm::OnDestroy();
}

void CFormDock::Realign()
{
    CForm::Realign();
    CWindow* child = GetFirstCreated();
    if (!child || !child->AsDock())
        return;
    int32_t width = GetClientWidth();
    int32_t height = GetClientHeight();
    // Width and height go in as the present client size and come back as the size the dock wants.
    child->AsDock()->CalcDockSize(width, height, true, -1);
    // Without this test a realign caused by the resize below would set the size again.
    if (width == GetClientWidth() && height == GetClientHeight())
        return;
    // Only the difference is added to the outer size, so the frame keeps its thickness: a client
    // width of 200 in a form 208 wide, with a dock that wants 180, gives 208 + 180 - 200 = 188.
    SetWindowPos(m_left, m_top, m_width + width - GetClientWidth(), m_height + height - GetClientHeight(), SWP_NOMOVE, 0);
}

void CFormDock::CloseWhenEmpty()
{
    // Unlike in OnChildDestroyed, a hidden child counts here and keeps the form.
    if (GetFirstCreated() || IsDeleted() || m_loadState == FORM_UNLOADING)
        return;
    if (m_pApplication)
        m_pApplication->SendRequest(kRequestDestroyWindow, 0, this, nullptr, nullptr, nullptr, nullptr, true);
    Destroy();
}

void CFormDock::ShowDockedChildren()
{
    bool visible = false;
    for (CWindow* child = GetFirstCreated(); child && !visible; child = child->GetNextCreated())
        visible = child->IsVisible();
    // The form is shown as long as one child is visible, and the command goes out only when the
    // state really changes.
    if (visible && !IsVisible())
        SetVisibleCommand(5);
    else if (!visible && IsVisible())
        SetVisibleCommand(0);
}
