// An MDI frame and its children: the client window that holds them, the children's windows cascaded in
// it, the client's layout with its own scroll bars, the frame's active child and its caption.
#include <algorithm>
#include <cstring>
#include <string>

#include "applic/CApplication.h"
#include "applic/ErrorMessage.h"
#include "form/CForm.h"
#include "form/CMdiClient.h"
#include "FormFrame.h"
#include "general/DskParamOps.h"
#include "window/CWindowScrollBar.h"
#include "window/WindowPeers.h"

namespace {

constexpr uint32_t kStyleClientWindow = 0x52000000;  // child, visible, clipping its children
constexpr uint32_t kStyleChildAdded = 0x44000000;    // child, clipping its siblings
constexpr uint32_t kStyleChildRemoved = 0xCEFFFFFF;  // no minimise, visible or maximise bit
constexpr uint32_t kNotifyPropertyChange = 15;
constexpr uint32_t kPropertyMdiClientRect = 124;
constexpr uint32_t kPropertyActiveChild = 115;
constexpr uint32_t kPropertyActive = 116;
constexpr uint32_t kPropertyHorzPos = 102;
constexpr uint32_t kPropertyVertPos = 103;
constexpr uint32_t kEventActivate = 0;
constexpr int32_t kSmallChange = 20;
constexpr int32_t kOverscroll = 100;

int32_t atLeastZero(int32_t value)
{
    return value < 0 ? 0 : value;
}

// The scroll bar's maximum for content reaching extent in a view of size page, scrolled by position.
int32_t barMaximum(int32_t position, int32_t extent, int32_t page)
{
    if (position == 0 && extent <= page)
        return 0;
    if (extent > page)
        return position + (extent - page) + kOverscroll;
    return position + std::max(extent - page + kOverscroll, 0);
}

void setBar(CMdiClient* client, int32_t bar, int32_t maximum, int32_t page, int32_t position)
{
    uint32_t info[SIW_COUNT] = {};
    info[SIW_MASK] = SIF_ALL;
    info[SIW_MIN] = 0;
    info[SIW_MAX] = static_cast<uint32_t>(maximum);
    info[SIW_PAGE] = static_cast<uint32_t>(page);
    info[SIW_LARGE] = static_cast<uint32_t>(page);
    info[SIW_SMALL] = kSmallChange;
    info[SIW_POS] = static_cast<uint32_t>(position);
    info[SIW_TRACK] = static_cast<uint32_t>(position);
    client->SetScrollInfo(bar, info, true);
}

bool isShownBar(const CWindow* window, int32_t bar)
{
    const CWindowScrollBar* record = window->GetScrollBar(bar);
    return record && record->m_shown;
}

} // namespace

CMdiClient* CForm::CreateMdiClient()
{
    if (m_mdiClient)
        return m_mdiClient;
    if (!m_created)
        return nullptr;
    auto* client = new CMdiClient(m_pApplication, this);
    m_mdiClient = client;
    const uint32_t created = client->Create(0, nullptr, kStyleClientWindow, 0, 0, atLeastZero(GetClientWidth()),
                                            atLeastZero(GetClientHeight()), this);
    if (created != 0) {
        m_mdiClient = nullptr;
        client->Unlink();
        delete client;
        ShowErrorMessage(created, VR_FORM_NO_WINDOW, "MdiClient");
        return nullptr;
    }
    NotifyMdiClientRect(client);
    return client;
}

void CForm::GetCascadePosition(CForm* child, int32_t& x, int32_t& y)
{
    x = 0;
    y = 0;
    const int32_t caption = child->m_frame.GetCascadeStep();
    bool any = false;
    int32_t right = 0;
    int32_t bottom = 0;
    for (CForm* f = m_pApplication ? m_pApplication->GetFormChain() : nullptr; f; f = f->m_nextForm) {
        if (f == child || f->m_mdiFrame != this || !f->m_visible)
            continue;
        right = any ? std::max(right, f->m_normalRect.left) : f->m_normalRect.left;
        bottom = any ? std::max(bottom, f->m_normalRect.top) : f->m_normalRect.top;
        any = true;
    }
    if (!any)
        return;
    x = right + caption;
    y = bottom + caption;
}

uint32_t CForm::CreateMdiChildWindow(uint32_t exStyle, uint32_t style, const Rect& rect, const char* caption)
{
    CForm* frame = m_mdiFrame;
    CMdiClient* client = frame ? frame->CreateMdiClient() : nullptr;
    if (!client)
        return VR_FORM_NO_WINDOW;
    Unlink();
    SetParent(client, false);
    int32_t x = 0;
    int32_t y = 0;
    frame->GetCascadePosition(this, x, y);
    const uint32_t result = Create(exStyle, caption, (style | kStyleChildAdded) & kStyleChildRemoved, x, y,
                                   rect.right - rect.left, rect.bottom - rect.top, client);
    if (result != 0) {
        Unlink();
        m_pParent = nullptr;
        m_mdiFrame = nullptr;
        return result;
    }
    return 0;
}

void CForm::UpdateMdiClient(const Rect* rect)
{
    if (!m_mdiClient || m_unloadQueryActive)
        return;
    for (CForm* f = m_pApplication ? m_pApplication->GetFormChain() : nullptr; f; f = f->m_nextForm) {
        if (f->m_mdiFrame == this && f->m_maximizing)
            return;
    }
    if (rect)
        m_mdiClientRectSet = true;
    if (m_loadState == FORM_UNLOADING)
        return;
    if (m_mdiClientRectSet) {
        LayoutMdiClient(m_mdiClient, rect);
        return;
    }
    if (m_windowState == FORM_STATE_MINIMISED)
        return;
    const Rect free = GetFreeClientRect();
    LayoutMdiClient(m_mdiClient, &free);
}

void CForm::LayoutMdiClient(CMdiClient* client, const Rect* rect)
{
    if (!client)
        return;
    if (rect)
        client->m_requestedRect = *rect;
    const Rect q = client->m_requestedRect;
    if (m_windowState == FORM_STATE_MINIMISED)
        return;

    int32_t children = 0;
    bool maximised = false;
    int32_t cx = 0;
    int32_t cy = 0;
    for (CForm* f = m_pApplication ? m_pApplication->GetFormChain() : nullptr; f; f = f->m_nextForm) {
        if (f->m_mdiFrame != this || !f->m_visible || !f->m_created)
            continue;
        ++children;
        if (f->m_maximizing || f->m_windowState == FORM_STATE_MAXIMISED) {
            maximised = true;
            break;
        }
        Rect r{};
        f->GetRectInParent(r);
        cx = std::max(cx, r.right);
        cy = std::max(cy, r.bottom);
    }

    int32_t w = q.right - q.left;
    int32_t h = q.bottom - q.top;
    int32_t sx = client->GetClientScroll(0);
    int32_t sy = client->GetClientScroll(1);
    const int32_t bw = GetVertScrollBarWidth();
    const int32_t bh = GetHorzScrollBarHeight();
    bool horz = false;
    bool vert = false;
    if (children > 0 && !maximised) {
        for (bool changed = true; changed;) {
            changed = false;
            if (!horz && (sx >= 1 || sx + cx > w)) {
                horz = true;
                h = atLeastZero(h - bh);
                changed = true;
            }
            if (!vert && (sy >= 1 || sy + cy > h)) {
                vert = true;
                w = atLeastZero(w - bw);
                changed = true;
            }
        }
    }
    if (!vert && sy > 0) {
        NotifyPropertyChangeInteger(kPropertyVertPos, 0);
        client->ScrollBy(0, sy);
        sy = 0;
    }
    if (!horz && sx > 0) {
        NotifyPropertyChangeInteger(kPropertyHorzPos, 0);
        if (client->IsCreated()) {
            OnChildActivate(nullptr);
            if (m_activeMdiChild)
                m_activeMdiChild->OnChildActivate(nullptr);
            client->ScrollBy(sx, 0);
            client->Invalidate();
            for (CForm* f = m_pApplication ? m_pApplication->GetFormChain() : nullptr; f; f = f->m_nextForm) {
                if (f->m_mdiFrame == this)
                    f->NotifyPositionChanged();
            }
            client->SetWindowPos(client->GetLeft(), client->GetTop(), client->GetWidthField(),
                                 client->GetHeightField(), SWP_FRAMECHANGED, 0);
            client->RedrawNow();
        }
        sx = 0;
    }
    setBar(client, 0, horz ? barMaximum(sx, cx, w) : 0, w, sx);
    setBar(client, 1, vert ? barMaximum(sy, cy, h) : 0, h, sy);
    if (CWindowScrollBar* bar = client->GetScrollBar(0))
        bar->m_shown = horz;
    if (CWindowScrollBar* bar = client->GetScrollBar(1))
        bar->m_shown = vert;
    if (client->GetClientScroll(0) != sx || client->GetClientScroll(1) != sy) {
        NotifyPropertyChangeInteger(kPropertyHorzPos, client->GetClientScroll(0));
        NotifyPropertyChangeInteger(kPropertyVertPos, client->GetClientScroll(1));
    }
    Rect now{};
    client->GetRectInParent(now);
    if (std::memcmp(&now, &q, sizeof now) != 0) {
        client->SetWindowPos(q.left, q.top, q.right - q.left, q.bottom - q.top, SWP_NOZORDER | SWP_NOACTIVATE, 0);
        client->SetParent(this, true);
        client->InvalidateFrame();
        NotifyMdiClientRect(client);
    } else {
        // The bars may have come or gone without a move: the client area follows them.
        client->RecalcGeometry();
    }
    NotifyPositionChanged();
    for (CForm* f = m_pApplication ? m_pApplication->GetFormChain() : nullptr; f; f = f->m_nextForm) {
        if (f->m_mdiFrame == this && f->m_visible && f->m_created)
            f->SendGeometryChange(false);
    }
}

void CForm::NotifyMdiClientRect(CMdiClient* client)
{
    if (!client || GetObjectId() == 0 || m_deleted || m_loadState == FORM_UNLOADING || !m_pApplication)
        return;
    DskParam values[4];
    MakeParamInteger(&values[0], static_cast<uint32_t>(client->GetLeft()));
    MakeParamInteger(&values[1], static_cast<uint32_t>(client->GetTop()));
    MakeParamInteger(&values[2], static_cast<uint32_t>(client->GetLeft() + client->GetWidthField()));
    MakeParamInteger(&values[3], static_cast<uint32_t>(client->GetTop() + client->GetHeightField()));
    DskParam list;
    for (uint32_t i = 0; i < 4; ++i)
        MakeParamListElement(&list, i, &values[i]);
    list.body.list.count = 4;
    m_pApplication->SendRequest(kNotifyPropertyChange, static_cast<int32_t>(kPropertyMdiClientRect), this, nullptr,
                                &list, nullptr, nullptr, false);
}

void CForm::GetMaximizedRect(Rect& rect)
{
    rect = Rect{0, 0, 0, 0};
    CMdiClient* client = m_mdiFrame ? m_mdiFrame->m_mdiClient : nullptr;
    if (!client)
        return;
    int32_t w = atLeastZero(client->GetClientWidth());
    int32_t h = atLeastZero(client->GetClientHeight());
    if (isShownBar(client, 0))
        h += GetHorzScrollBarHeight();
    if (isShownBar(client, 1))
        w += GetVertScrollBarWidth();
    Rect inner{0, 0, w, h};
    CalcClientRect(inner, true);
    rect = Rect{-inner.left, -inner.top, w + (w - inner.right), h + (h - inner.bottom)};
    if (HasHorzScrollBar())
        rect.bottom -= GetHorzScrollBarHeight();
    if (HasVertScrollBar())
        rect.right -= GetVertScrollBarWidth();
}

void CForm::SetActiveChild(CForm* child)
{
    if (m_loadState == FORM_UNLOADING || m_activeMdiChild == child)
        return;
    const uint32_t id = child ? child->GetObjectId() : 0;
    if (id != m_activeChildId) {
        m_activeChildId = id;
        NotifyPropertyChangeInteger(kPropertyActiveChild, static_cast<int32_t>(id));
    }
    m_activeMdiChild = child;
}

void CForm::ClearActiveChild(CForm* child)
{
    if (child != m_activeMdiChild)
        return;
    if (m_loadState != FORM_UNLOADING && m_activeChildId != 0) {
        m_activeChildId = 0;
        NotifyPropertyChangeInteger(kPropertyActiveChild, 0);
    }
    m_activeMdiChild = nullptr;
    if (!m_mdiClient)
        return;
    for (CForm* f = m_pApplication ? m_pApplication->GetFormChain() : nullptr; f; f = f->m_nextForm) {
        if (f->m_mdiFrame == this && f->m_enabled && f->m_visible)
            return;
    }
    RefreshFrameCaption();
    Invalidate();
}

void CForm::OnMdiChildActivated()
{
    CForm* frame = m_mdiFrame;
    if (!frame)
        return;
    if (m_loadState == FORM_UNLOADING) {
        frame->ClearActiveChild(this);
        return;
    }
    frame->SetActiveChild(this);
    if (frame->m_mdiFrame && frame->m_mdiFrame->m_activeMdiChild == frame)
        frame->m_mdiFrame->RefreshFrameCaption();
    if (frame->m_mdiClient && frame->m_loadState != FORM_UNLOADING) {
        frame->BuildMdiCaption();
        frame->RelayoutFrame();
    }
    if (CWindow* parent = GetParent())
        parent->Invalidate();
    CWindow* focus = GetFocusWindow();
    if ((!focus || !focus->IsSelfOrDescendantOf(this)) && IsEnabledUpTree() &&
        frame->m_windowState != FORM_STATE_MINIMISED)
        SetFocusWindow(this);
    BringFormToFront(this);
}

void CForm::ActivateMdiChild()
{
    CForm* frame = m_mdiFrame;
    if (!frame || frame->m_activeMdiChild == this || !m_enabled)
        return;
    CForm* previous = frame->m_activeMdiChild;
    if (previous && previous->m_windowState == FORM_STATE_MAXIMISED) {
        if (!m_maxBox) {
            previous->SetVisibleCommand(4);
            BringFormToFront(this);
        } else {
            ArrangeMdiChild(nullptr);
        }
    }
    if (CWindow* parent = GetParent())
        SetParent(parent, true);
    if (previous && previous->m_isActive)
        previous->SetActive(false, nullptr);
    OnMdiChildActivated();
    if (frame->m_isActive) {
        SetActive(true, nullptr);
        return;
    }
    if (m_isActive || m_loadState == FORM_UNLOADING)
        return;
    m_isActive = true;
    NotifyPropertyChangeInteger(kPropertyActive, 0);
    if (!m_eventsDisabled)
        PostDeferredEvent(kEventActivate);
    Deactivate();
}

void CForm::BuildMdiCaption()
{
    std::string text = GetObjectId() == 0 && m_mdiClient && m_pApplication ? m_pApplication->GetMdiCaption()
                                                                           : (m_caption ? m_caption : "");
    if (m_activeMdiChild) {
        char* childText = nullptr;
        if (m_activeMdiChild->GetText(childText) > 0 && childText && *childText) {
            text += " - [";
            text += childText;
            text += "]";
        }
    }
    m_hasCaptionText = true;
    const char* current = m_pPeer ? "" : (GetCaption() ? GetCaption() : "");
    if (text != current)
        CWindow::SetText(text.c_str());
    PaintOffScreen(1, nullptr);
}

bool CForm::ActivateNextMdiChild(bool forward)
{
    CForm* frame = m_mdiFrame ? m_mdiFrame : this;
    CMdiClient* client = frame->m_mdiClient;
    if (!client)
        return false;
    CForm* active = frame->m_activeMdiChild;
    auto eligible = [&](CWindow* w) {
        return w->IsForm() && w != active && w->IsVisible() && w->IsShowing() && w->IsEnabledUpTree();
    };
    CWindow* target = nullptr;
    if (forward) {
        CWindow* from = active && active->GetParent() == client ? active->GetNextLower() : client->GetTopChild();
        for (CWindow* w = from; w && !target; w = w->GetNextLower()) {
            if (eligible(w))
                target = w;
        }
    } else {
        for (CWindow* w = client->GetBottomChild(); w && w != active && !target; w = w->GetNextHigher()) {
            if (eligible(w))
                target = w;
        }
    }
    if (!target)
        return false;
    auto* next = static_cast<CForm*>(target);
    if (active && active->m_windowState == FORM_STATE_MAXIMISED) {
        if (next->m_maxBox) {
            next->ArrangeMdiChild(nullptr);
        } else {
            active->SetVisibleCommand(9);
            BringFormToFront(next);
        }
    }
    next->ActivateMdiChild();
    if (forward && active && active->GetParent() == client) {
        active->SetParent(client, false);
        active->InvalidateFrame();
    }
    return true;
}
