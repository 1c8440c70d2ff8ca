// Peers made anew: a window's own, its children's surfaces moved under it.
#include "applic/CApplication.h"
#include "drawkit/PGWindow.h"
#include "vomos/XHeap.h"
#include "window/CWindow.h"
#include "window/WindowPeers.h"

namespace {

constexpr uint32_t kErrorNoPeer = 14063;

// Out of the registries for a new peer; the server's object id stays.
void unregisterKeepingId(CWindow* window)
{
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

} // namespace

uint32_t RecreatePeer(CWindow* window)
{
    if (!window)
        return kErrorNoPeer;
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
    disposePeer(old);
    return result;
}
