// Peers made anew: a window's own (its children's surfaces moved under it), and a form's when it
// changes between a self-drawn and a system frame.
#include "applic/CApplication.h"
#include "drawkit/PGWindow.h"
#include "general/ReportAssertion.h"
#include "general/ResultCodes.h"
#include "vomos/XHeap.h"
#include "window/CWindow.h"
#include "window/CWindowCombo.h"
#include "window/FormServices.h"
#include "window/WindowPeers.h"
#include "general/protocol/WindowTypes.h"

namespace {

constexpr uint32_t kStyleThickFrame = 0x40000;
constexpr uint32_t kStyleCaption = 0xC00000;
constexpr uint8_t kBorderSizable = 2;
constexpr uint32_t kStateMinimised = 1;
constexpr uint32_t kStateMaximised = 2;

// Out of the registries for a new peer; the server's object id stays.
void unregisterKeepingId(CWindow* window)
{
    // The id is read before the window leaves the registry and written back last, so neither
    // unregistering nor clearing the peer can lose it.
    CApplication* application = window->GetApplication();
    const uint32_t objectId = window->GetObjectId();
    if (application)
        application->UnregisterObject(window);
    window->SetPeer(nullptr);
    window->SetObjectId(objectId);
}

void disposePeer(Java::PGWindow* peer)
{
    if (!peer)
        return;
    peer->dispose();
    delete peer;
}

// The controls of a form make the peers they own anew; the first error stays.
uint32_t recreateOwnedPeers(CWindow* form, CWindow* window)
{
    // An error does not end the walk: every control is still tried, and only the first nonzero
    // result is reported. Children of nested windows are visited too, but a combo counts only if
    // it belongs to this form.
    uint32_t kept = 0;
    for (CWindow* child = window->GetTopChild(); child; child = child->GetNextLower()) {
        if (child->GetType() < WindowType::Form && child->GetForm() == form) {
            CWindowCombo* combo = child->AsCombo();
            const uint32_t result = combo ? combo->RecreateOwnedPeers() : 0;
            if (kept == 0)
                kept = result;
        }
        const uint32_t below = recreateOwnedPeers(form, child);
        if (kept == 0)
            kept = below;
    }
    return kept;
}

} // namespace

uint32_t RecreatePeer(CWindow* window)
{
    if (!window)
        return VR_NO_WINDOW;
    // Style, caption and rectangle are taken while the window still has its old peer, because the
    // new one is created from them. A disabled but visible window gives WS_DISABLED | WS_VISIBLE.
    const uint32_t style = (window->IsEnabledProperty() ? 0 : WS_DISABLED) | (window->IsVisible() ? WS_VISIBLE : 0);
    char* caption = nullptr;
    window->GetText(caption);
    Rect r{};
    window->GetRectInParent(r);
    Java::PGWindow* old = window->GetPeer();
    unregisterKeepingId(window);
    const uint32_t result = CreatePeerWindow(window, 0, caption, style, r.left, r.top, r.right - r.left,
                                             r.bottom - r.top, window->GetParent());
    vosPrivateHeap().free(caption);
    for (CWindow* child = window->GetTopChild(); child; child = child->GetNextLower())
        CreateChildPeers(child, window);
    // The old peer goes last, after the children have been given their place under the new one.
    disposePeer(old);
    return result;
}

// Swaps the form's peer under the application mutex. If the new peer cannot be created, the old
// one is put back and the error returned. A later error from a control's owned peers is also
// returned, but the form then keeps its new peer.
uint32_t RecreateFormPeer(CWindow* form)
{
    if (!form || !form->IsForm()) {
        ReportAssertion("pWindow->IsForm()", "guiObjects", __LINE__);
        return VR_NO_WINDOW;
    }
    CFormServices& forms = FormServices();
    FormFacts facts;
    forms.GetFacts(form, facts);
    // Visibility is left out of the style; the form is shown further down, once its children and
    // frame style are in place.
    uint32_t style = form->IsEnabledProperty() ? 0 : WS_DISABLED;
    if (form->GetBorderStyle() == kBorderSizable)
        style |= kStyleThickFrame;
    if (!facts.undecorated)
        style |= kStyleCaption;
    const uint32_t state = forms.GetWindowState(form);
    // A form in the middle of being maximised counts as maximised even if its reported state does
    // not say so yet.
    const bool maximised = facts.maximizing || state == kStateMaximised;
    const bool minimised = state == kStateMinimised;
    const bool visible = form->IsVisible();
    CApplication* application = form->GetApplication();
    char* caption = nullptr;
    form->GetText(caption);

    if (application)
        application->GetMutex().acquire();
    Java::PGWindow* oldPeer = form->GetPeer();
    void* oldHandle = form->GetOwnDrawHandle();
    unregisterKeepingId(form);
    form->SetDrawHandle(nullptr);
    // The normal rectangle is used rather than the current one, so a maximised or minimised form
    // gets its restored bounds. With left 20 and right 320 the width passed is 300.
    const Rect& r = facts.normalRect;
    uint32_t kept = CreatePeerWindow(form, 0, caption, style, r.left, r.top, r.right - r.left, r.bottom - r.top,
                                     nullptr);
    vosPrivateHeap().free(caption);
    if (kept != 0) {
        // The form keeps the peer it had rather than none.
        form->SetDrawHandle(oldHandle);
        form->SetPeer(oldPeer);
        if (application) {
            // Unregistering came before the attempt, so the form has to be registered again, but
            // only if it had a peer. The mutex is released on this early return as well.
            if (oldPeer)
                application->RegisterObject(form);
            application->GetMutex().relinquish();
        }
        return kept;
    }
    for (CWindow* child = form->GetTopChild(); child; child = child->GetNextLower())
        CreateChildPeers(child, form);
    kept = recreateOwnedPeers(form, form);
    // TODO: the frame icon (the form's, else the application's) is set on the new peer; the form's facts
    // do not carry its icon yet.
    forms.ApplyFrameStyle(form, 0);
    if (facts.shown && (maximised || minimised || visible)) {
        // Maximised takes precedence over minimised: a form that is being maximised from the
        // minimised state passes 3, not 6.
        ShowPeer(form, maximised ? 3 : minimised ? 6 : 5);
        form->RedrawNow();
    }
    // The own-draw handle may be the very same object as the peer; the comparison keeps it from
    // being deleted twice.
    if (oldHandle && oldHandle != oldPeer)
        disposePeer(static_cast<Java::PGWindow*>(oldHandle));
    disposePeer(oldPeer);
    if (application)
        application->GetMutex().relinquish();
    // Messages are pumped only after the mutex is released, so that their handlers do not run
    // while this function holds it.
    if (visible)
        form->PumpMessages(100);
    return kept;
}
