// An MDI child inside its frame: its window in the frame's client, the rectangle it takes maximised, and
// its activation among the frame's children.
#include "applic/CApplication.h"
#include "form/CForm.h"
#include "form/CMdiClient.h"
#include "window/CWindowScrollBar.h"
#include "window/WindowPeers.h"

namespace {

constexpr uint32_t kStyleChildAdded = 0x44000000;    // child, clipping its siblings
constexpr uint32_t kStyleChildRemoved = 0xCEFFFFFF;  // no minimise, visible or maximise bit
constexpr uint32_t kPropertyActive = 116;
constexpr uint32_t kEventActivate = 0;

int32_t atLeastZero(int32_t value)
{
    return value < 0 ? 0 : value;
}

bool isShownBar(const CWindow* window, int32_t bar)
{
    const CWindowScrollBar* record = window->GetScrollBar(bar);
    return record && record->m_shown;
}

} // namespace

// Makes the frame's client first if there is none yet, links the form beneath it and creates the
// window at the next cascade position. Only the size of rect is used, not its left and top.
// Returns 0 on success; without a frame or client the result is VR_FORM_NO_WINDOW.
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
    frame->m_mdi.GetCascadePosition(this, x, y);
    // The bits to remove are masked after the child bits are added. A style of 0x10CF0000 becomes
    // 0x54CF0000 and then 0x44CF0000, so the window starts out hidden.
    const uint32_t result = Create(exStyle, caption, (style | kStyleChildAdded) & kStyleChildRemoved, x, y,
                                   rect.right - rect.left, rect.bottom - rect.top, client);
    if (result != 0) {
        // A form whose window failed must not count as a child: the frame finds its children by
        // comparing m_mdiFrame along the application's form chain.
        Unlink();
        m_pParent = nullptr;
        m_mdiFrame = nullptr;
        return result;
    }
    return 0;
}

// The rectangle is larger than the client by the child's own borders, so that they hang outside
// and its inner area fills the client. For a client of 800 by 600 and an inner rectangle of (4,
// 23, 796, 596) the result is (-4, -23, 804, 604). Without a client it stays empty.
void CForm::GetMaximizedRect(Rect& rect)
{
    rect = Rect{0, 0, 0, 0};
    CMdiClient* client = m_mdiFrame ? m_mdiFrame->GetMdiClient() : nullptr;
    if (!client)
        return;
    int32_t w = atLeastZero(client->GetClientWidth());
    int32_t h = atLeastZero(client->GetClientHeight());
    // Bars that are still shown count as free room, since LayoutClient gives the client no bars
    // while a child is maximised.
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

void CForm::OnMdiChildActivated()
{
    CForm* frame = m_mdiFrame;
    if (!frame)
        return;
    if (m_loadState == FORM_UNLOADING) {
        frame->ClearActiveChild(this);
        return;
    }
    // The active child has to be set before the captions are built, as BuildCaption takes the
    // child's text from it.
    frame->SetActiveChild(this);
    if (frame->m_mdiFrame && frame->m_mdiFrame->GetActiveMdiChild() == frame)
        frame->m_mdiFrame->RefreshFrameCaption();
    if (frame->GetMdiClient() && frame->m_loadState != FORM_UNLOADING) {
        frame->BuildMdiCaption();
        frame->RelayoutFrame();
    }
    if (CWindow* parent = GetParent())
        parent->Invalidate();
    // Focus that is already on a control inside this child stays there. A child that is disabled
    // anywhere up its tree, or whose frame is minimised, does not take it.
    CWindow* focus = GetFocusWindow();
    if ((!focus || !focus->IsSelfOrDescendantOf(this)) && IsEnabledUpTree() &&
        frame->m_windowState != FORM_STATE_MINIMISED)
        SetFocusWindow(this);
    BringFormToFront(this);
}

// Does nothing for a form without a frame, for the child already active and for a disabled one.
// Otherwise the order counts: the previous child gives up its maximised state and its activation
// before OnMdiChildActivated makes this one the frame's active child.
void CForm::ActivateMdiChild()
{
    CForm* frame = m_mdiFrame;
    if (!frame || frame->GetActiveMdiChild() == this || !m_enabled)
        return;
    CForm* previous = frame->GetActiveMdiChild();
    // A child with a maximise box takes over from the maximised one; without it, the previous
    // child is shown unmaximised and this one comes to the front.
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

// Chooses the state in which the child is to appear. A minimised child goes back to the state it
// had before; a child with a maximise box becomes maximised when another active child is.
void CForm::UpdateMdiChildState()
{
    if (!m_mdiFrame)
        return;
    CForm* active = m_mdiFrame->GetActiveMdiChild();
    const bool otherMaximised = active && active != this && active->m_windowState == FORM_STATE_MAXIMISED;
    uint8_t state = FORM_STATE_NORMAL;
    if (m_windowState == FORM_STATE_MINIMISED)
        state = m_stateBeforeMinimise;
    else if ((otherMaximised && m_maxBox) || (active == this && m_windowState == FORM_STATE_MAXIMISED))
        state = FORM_STATE_MAXIMISED;
    if (state == FORM_STATE_MAXIMISED) {
        ArrangeMdiChild(nullptr);
        return;
    }
    if (state == FORM_STATE_MINIMISED) {
        SetVisibleCommand(6);
        return;
    }
    // This child is about to be shown at normal size, so the maximised one gives up its state
    // first.
    if (otherMaximised)
        active->SetVisibleCommand(4);
    SetVisibleCommand(m_windowState != FORM_STATE_NORMAL ? 9 : 5);
}
