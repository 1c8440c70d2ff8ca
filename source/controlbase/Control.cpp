// The control base: construction, the slots every control answers alike, the form's control list.
#include "controlbase/CControl.h"

#include "applic/CApplication.h"
#include "cfont/CFont.h"
#include "controlbase/CControlHost.h"
#include "general/protocol/WindowTypes.h"
#include "skins/CSkinControl.h"
#include "vomos/XHeap.h"

CControl::CControl()
{
    m_pApplication = CApplication::ApplicationFromThread();
    m_heightRatio = 1.0;
    m_widthRatio = 1.0;
}

CControl::~CControl()
{
    Detach(false);
    if (m_pFont)
        m_pFont->DecRef();
    m_pFont = nullptr;
    if (m_pSkinCategoryName)
        vosPrivateHeap().free(m_pSkinCategoryName);
    m_pSkinCategoryName = nullptr;
}

CWindow* CControl::GetForm()
{
    return m_pForm;
}

CWindow* CControl::GetParent() const
{
    CWindow* parent = CWindow::GetParent();
    // A control on a label belongs to the label's parent.
    if (parent && parent->GetType() == WindowType::Label)
        return parent->GetParent();
    return parent;
}

bool CControl::UsesBaseFrame()
{
    return m_pForm && m_pForm->UsesBaseFrame();
}

bool CControl::HasRelativePosition()
{
    return m_relativeLeft || m_relativeTop || m_relativeWidth || m_relativeHeight || m_parentAspect != 0;
}

void CControl::OnDestroy()
{
    Detach(false);
    CWindow::OnDestroy();
}

void CControl::LinkInFormList()
{
    if (!m_pForm)
        return;
    CControl* first = m_pForm->GetFirstControl();
    if (!first || m_tabIndex <= first->m_tabIndex) {
        m_pNextControl = first;
        m_pForm->SetFirstControl(this);
        return;
    }
    CControl* after = first;
    while (after->m_pNextControl && after->m_pNextControl->m_tabIndex < m_tabIndex)
        after = after->m_pNextControl;
    m_pNextControl = after->m_pNextControl;
    after->m_pNextControl = this;
}

void CControl::Detach(bool unlink)
{
    if (m_pForm)
        m_pForm->RemoveControl(this);
    m_pNextControl = nullptr;
    m_pSkin = nullptr;
    delete m_pExplicitSkin;
    m_pExplicitSkin = nullptr;
    // No other window shares a control's graphics context: its recorded drawing goes with it.
    DestroyGraphicsContext();
    if (!unlink)
        return;
    CWindow* parent = CWindow::GetParent();
    Unlink();
    if (parent) {
        parent->OnChildDestroyed(this);
        parent->RealignContainer();
    }
}

void CControl::Delete(bool keep)
{
    if (m_pForm && m_pForm->IsUnloading())
        return;
    m_eventsDisabled = true;
    m_deleting = true;
    // A control of a floating dock form belongs to the form the dock form stands for.
    if (m_pForm && m_pForm->GetHostForm() != m_pForm)
        SetParent(m_pForm->GetHostForm(), false, true);
    while (m_pFirstCreated) {
        CWindow* child = m_pFirstCreated;
        if (child->GetType() > WindowType::LastControl) {
            child->Destroy();
            continue;
        }
        static_cast<CControl*>(child)->Delete(false);
        // A child that stays linked would be met again for ever.
        if (m_pFirstCreated == child)
            child->Unlink();
    }
    SetVisible(false);
    Detach(true);
    ReleasePictures(false);
    if (keep)
        return;
    // Destroyed once no message, event or request of it or a window below it is in handling.
    if (m_pApplication)
        m_pApplication->DeleteWindowLater(this);
}

void CControl::SendFirstChange()
{
    if (m_pForm)
        m_pForm->SendFirstChange(this);
}
