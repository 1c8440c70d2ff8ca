// The tree: the z-order list of all children, the creation list of the controls, and the walks on them.
#include "applic/CApplication.h"
#include "drawkit/PGWindow.h"
#include "general/ReportAssertion.h"
#include "general/protocol/WindowTypes.h"
#include "window/CWindow.h"
#include "window/WindowPeers.h"

void CWindow::LinkIntoCreationList()
{
    CWindow* parent = GetParent();
    if (!parent || GetType() >= WindowType::Form)
        return;
    m_pNextCreated = parent->m_pFirstCreated;
    parent->m_pFirstCreated = this;
    m_pCreationParent = parent;
}

void CWindow::UnlinkFromCreationList()
{
    // The list it went into, which a class's own parent (a control on a label) may have made another
    // window's than the one it is drawn in, and which a destructor can no longer ask that class for.
    CWindow* parent = m_pCreationParent;
    m_pCreationParent = nullptr;
    if (!parent)
        return;
    for (CWindow** link = &parent->m_pFirstCreated; *link; link = &(*link)->m_pNextCreated) {
        if (*link == this) {
            *link = m_pNextCreated;
            break;
        }
    }
    m_pNextCreated = nullptr;
}

void CWindow::LinkChildZOrder(CWindow* child, bool atTop)
{
    if (!child)
        return;
    if (atTop) {
        child->m_pNextHigher = nullptr;
        child->m_pNextLower = m_pTopChild;
        if (m_pTopChild)
            m_pTopChild->m_pNextHigher = child;
        else
            m_pBottomChild = child;
        m_pTopChild = child;
        return;
    }
    child->m_pNextLower = nullptr;
    child->m_pNextHigher = m_pBottomChild;
    if (m_pBottomChild)
        m_pBottomChild->m_pNextLower = child;
    else
        m_pTopChild = child;
    m_pBottomChild = child;
}

void CWindow::Unlink()
{
    UnlinkFromCreationList();
    // The z-order is the list of the window it was made a child of.
    CWindow* parent = static_cast<CWindow*>(m_pParent);
    if (!parent)
        return;
    if (m_pNextHigher)
        m_pNextHigher->m_pNextLower = m_pNextLower;
    else if (parent->m_pTopChild == this)
        parent->m_pTopChild = m_pNextLower;
    if (m_pNextLower)
        m_pNextLower->m_pNextHigher = m_pNextHigher;
    else if (parent->m_pBottomChild == this)
        parent->m_pBottomChild = m_pNextHigher;
    m_pNextHigher = nullptr;
    m_pNextLower = nullptr;
}

void CWindow::SetParent(CWindow* parent, bool atTop)
{
    // A parent inside the window's own subtree would make the tree a cycle.
    if (parent && parent->IsSelfOrDescendantOf(this)) {
        ReportAssertion("pParent == NULL || !pParent->IsSelfOrDescendantOf(this)", __FILE__, __LINE__);
        return;
    }
    Unlink();
    m_pParent = parent;
    if (!parent)
        return;
    parent->LinkChildZOrder(this, atTop);
    LinkIntoCreationList();
}

bool CWindow::IsSelfOrDescendantOf(const CWindow* ancestor) const
{
    if (!ancestor)
        return false;
    for (const CWindow* w = this; w; w = w->GetParent()) {
        if (w == ancestor)
            return true;
    }
    return false;
}

bool CWindow::IsSelfOrDescendantWithoutObject(const CWindow* ancestor) const
{
    return GetObjectId() == 0 && IsSelfOrDescendantOf(ancestor);
}

CWindow* CWindow::GetOutermost()
{
    CWindow* w = this;
    while (w->GetParent())
        w = w->GetParent();
    return w;
}

bool CWindow::AreChildrenChildWindows()
{
    if (!IsChildWindow())
        return false;
    for (CWindow* child = m_pTopChild; child; child = child->m_pNextLower) {
        if (!child->AreChildrenChildWindows())
            return false;
    }
    return true;
}

void CWindow::Destroy()
{
    if (GetType() == WindowType::Form && m_shown)
        ShowPeer(this, 0);
    while (m_pFirstCreated)
        m_pFirstCreated->Destroy();
    // A child drawn in this window but listed with another's controls (a control on a label) goes with it
    // too, so that none keeps a parent that is gone; a form among the children (an MDI child) goes its own
    // way.
    for (CWindow* child = m_pTopChild; child;) {
        if (child->IsForm()) {
            child = child->m_pNextLower;
            continue;
        }
        child->Destroy();
        child = m_pTopChild;
    }
    if (CWindow* parent = GetParent())
        parent->OnChildDestroyed(this);
    DestroyPeer(this);
    if (m_pApplication)
        m_pApplication->UnregisterObject(this);
    delete this;
}

void CWindow::MoveAfter(CWindow* sibling)
{
    CWindow* parent = GetParent();
    if (sibling) {
        if (parent == nullptr || parent != sibling->GetParent()) {
            ReportAssertion("pParent != NULL && pParent == pAfter->GetParent()", "window", 855);
            return;
        }
        if (sibling == this)
            return;
        if (CWindow* below = sibling->m_pNextLower) {
            if (below == this)
                return;
            Unlink();
            m_pNextHigher = sibling;
            m_pNextLower = below;
            sibling->m_pNextLower = this;
            below->m_pNextHigher = this;
            LinkIntoCreationList();
            return;
        }
        SetParent(parent, false);
        if (Java::PGWindow* peer = static_cast<Java::PGWindow*>(GetDrawHandle()))
            peer->toBack();
        InvalidateFrame();
        return;
    }
    if (!parent)
        return;
    SetParent(parent, true);
    if (IsForm())
        BringFormToFront(this);
    else if (Java::PGWindow* peer = static_cast<Java::PGWindow*>(GetDrawHandle()))
        peer->toFront();
    InvalidateFrame();
}

void CWindow::SetZOrder(int32_t position, bool onlyWhenCovered)
{
    CWindow* parent = GetParent();
    if (parent && onlyWhenCovered) {
        if (position == 1 && parent->GetType() == WindowType::ActiveX)
            onlyWhenCovered = false;
    }
    if (parent && onlyWhenCovered) {
        Rect mine{};
        GetAbsoluteRect(mine);
        bool covered = false;
        // Front: the siblings above it; back: those below it.
        for (CWindow* w = position == 0 ? m_pNextHigher : m_pNextLower; w && !covered;
             w = position == 0 ? w->m_pNextHigher : w->m_pNextLower) {
            Rect theirs{};
            w->GetAbsoluteRect(theirs);
            covered = mine.left < theirs.right && theirs.left < mine.right && mine.top < theirs.bottom &&
                      theirs.top < mine.bottom;
        }
        if (!covered)
            return;
    }
    if (parent)
        SetParent(parent, position == 0);
    auto* peer = static_cast<Java::PGWindow*>(GetDrawHandle());
    if (position == 1) {
        if (peer)
            peer->toBack();
    } else if (IsForm()) {
        BringFormToFront(this);
    } else if (peer) {
        peer->toFront();
    }
    InvalidateFrame();
}
