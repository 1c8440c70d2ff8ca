// Creation, the one way a window moves or changes size, and the end of a window.
#include <cstring>

#include "applic/CApplication.h"
#include "applic/RunTimeState.h"
#include "drawkit/PGWindow.h"
#include "guiObjects/RectOps.h"
#include "window/CDeskTopWindow.h"
#include "window/CMouseWheel.h"
#include "window/CWindow.h"
#include "window/WindowPeers.h"
#include "general/protocol/WindowTypes.h"

namespace {

bool displayAvailable()
{
    CRunTimeState* runtime = AppRunTime();
    return runtime && runtime->IsDisplayAvailable();
}

} // namespace

uint32_t CWindow::Create(uint32_t exStyle, const char* caption, uint32_t style, int32_t left, int32_t top,
                         int32_t width, int32_t height, CWindow* parent)
{
    if (GetName()[0] == '\0')
        SetName(" - no name -");
    if (parent && GetParent() != parent)
        SetParent(parent, true);
    m_visible = (style & WS_VISIBLE) != 0;
    m_shown = m_visible;
    m_enabled = (style & WS_DISABLED) == 0;
    m_effectivelyEnabled = m_enabled;
    const bool control = GetType() < WindowType::Form;
    if (control) {
        m_tabStop = (style & WS_TABSTOP) != 0;
        if (m_pPeer)
            GetWindowStyle(m_tabStop ? WS_TABSTOP : 0);
    }
    // A suspended form's windows keep their style.
    const bool suspended = IsFormSuspended();
    if (!UsesBaseFrame() && !suspended) {
        for (CWindow* w = GetParent(); w; w = w->GetParent()) {
            if (w->m_pPeer || w->IsForm())
                continue;
            if (!w->m_effectivelyEnabled) {
                style |= WS_DISABLED;
                m_effectivelyEnabled = false;
            }
            if (!w->m_shown) {
                style &= ~WS_VISIBLE;
                m_shown = false;
            }
            break;
        }
    }
    const bool disablePeer = control && (style & WS_DISABLED);
    if (control)
        style &= ~WS_DISABLED;

    SetGeometry(left, top, width, height);
    SetClientArea(0, 0, width, height);
    ApplySkin(false);
    Layout();
    StoreReportedGeometry();
    m_placedRect = Rect{left, top, left + width, top + height};

    // A suspended form makes peers only for its native controls. The compact host's windows are the
    // device's screen and are there from the start; a window drawn on its parent's canvas has no peer to
    // make, on the host or not.
    CWindow* form = GetForm();
    const bool host = form && std::strcmp(form->GetName(), "Compact Host Form") == 0;
    const bool peerNow =
        GetPeerKind() != PeerKind::None && (!suspended || IsNativeControl()) && (displayAvailable() || host);
    if (!peerNow) {
        if (caption && *caption)
            SetText(caption);
        if (GetParent())
            GetParent()->OnChildAdded(this);
        if (m_pApplication)
            m_pApplication->RegisterObject(this);
        m_created = !suspended;
        return 0;
    }
    if (caption && *caption && StoresCaption(caption))
        SetText(caption);
    // TODO: a control whose form has no peer yet has the form's window made first (CForm::RecreateWindow);
    // the form services have no call for it yet.
    m_created = true;
    const uint32_t result = CreatePeerWindow(this, exStyle, caption ? caption : "", style, left, top, width, height,
                                             GetParent());
    if (result != 0) {
        m_created = false;
        return result;
    }
    if (disablePeer && m_pPeer)
        m_pPeer->setEnabled(false);
    if (GetParent())
        GetParent()->OnChildAdded(this);
    return 0;
}

void CWindow::SetWindowPos(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t flags, uint32_t reason)
{
    if (width < 0)
        width = -width;
    if (height < 0)
        height = -height;
    Rect old{};
    GetRectInParent(old);
    bool changed = false;
    bool sized = false;
    if (!(flags & SWP_NOMOVE)) {
        m_left = static_cast<int16_t>(x);
        m_top = static_cast<int16_t>(y);
        changed = GetParent() != nullptr || (flags & SWP_FRAMECHANGED);
    }
    if (!(flags & SWP_NOSIZE)) {
        m_clientHeight = static_cast<int16_t>(GetClientHeight() - m_height + height);
        m_clientWidth = static_cast<int16_t>(GetClientWidth() - m_width + width);
        m_height = static_cast<int16_t>(height);
        m_width = static_cast<int16_t>(width);
        changed = true;
        sized = true;
    }
    if (sized || changed)
        RecalcGeometry();
    if (reason != 0) {
        RepositionRelative(reason);
        StoreReportedGeometry();
    }
    PlacePeers(m_left, m_top, m_width, m_height, flags | SWP_NOZORDER | SWP_NOACTIVATE);
    if (!changed)
        return;
    // TODO: a form's OnSize runs here; the form services have no call for it yet.
    SendGeometryChange(false);
    m_placedRect = Rect{m_left, m_top, m_left + m_width, m_top + m_height};
    if (!m_shown)
        return;
    CWindow* parent = GetParent();
    if (!parent) {
        if (sized)
            InvalidateFrame();
        return;
    }
    if (parent->m_transparent) {
        parent->InvalidateFrame();
        return;
    }
    Rect now{};
    GetRectInParent(now);
    Rect both{};
    UnionRect(both, old, now);
    parent->Invalidate(&both);
}

void CWindow::OnDestroy()
{
    ForgetWindow(this);
    CMouseWheel::OnWindowGone(m_pApplication, this);
    CDeskTopWindow::OnWindowGone(this);
    if (m_pApplication)
        m_pApplication->RemoveWindow(this);
    if (m_pApplication)
        m_pApplication->UnregisterObject(this);
}
