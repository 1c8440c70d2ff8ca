/*
 * Makes, shows, places and destroys the Java peers behind windows, and holds the shared pointers
 * to windows with focus, capture or a pressed mouse button. ShowPeer makes a missing peer through
 * CreatePeerWindow, which may first give the parent a clipping canvas as its drawing surface;
 * SetPeerBounds then keeps peer and surface in place until DestroyPeer removes both. The pointers
 * are atomic because several application threads share them, and the getters hide a window of
 * another thread's application. They read the window to tell, so ForgetWindow has to clear a
 * window before it is freed.
 */
#include "window/WindowPeers.h"

#include <atomic>
#include <cstdio>
#include <cstring>

#include "applic/CApplication.h"
#include "applic/ErrorMessage.h"
#include "applic/ThreadMessagePump.h"
#include "applic/WindowTimers.h"
#include "drawkit/PGApplication.h"
#include "drawkit/PGTextBox.h"
#include "drawkit/PGWindow.h"
#include "general/ReportAssertion.h"
#include "general/SystemValues.h"
#include "general/ResultCodes.h"
#include "general/protocol/WindowTypes.h"
#include "vomos/XHeap.h"
#include "window/CWindow.h"
#include "window/CWindowScrollBar.h"
#include "window/FormServices.h"
#include "window/WindowGlobals.h"
#include "window/WindowMessages.h"

namespace {

std::atomic<CWindow*> g_pFocusWindow{nullptr};
std::atomic<CWindow*> g_pMouseDownWindow{nullptr};

bool ofThisThread(const CWindow* window)
{
    return window && window->GetApplication() == CApplication::ApplicationFromThread();
}

Java::PGApplication* javaAppOf(const CWindow* window)
{
    CApplication* application = window ? window->GetApplication() : nullptr;
    return application ? application->GetJavaApplication() : nullptr;
}

// The nearest ancestor with its own peer, the point moved into its coordinates.
CWindow* mapToPeerAncestor(CWindow* window, int32_t& x, int32_t& y)
{
    CWindow* current = window->GetParent();
    if (!current)
        return nullptr;
    x -= current->GetClientScroll(0);
    y -= current->GetClientScroll(1);
    while (current && !current->GetDrawHandle()) {
        x += current->GetLeft() + current->GetClientOffsetX();
        y += current->GetTop() + current->GetClientOffsetY();
        current = current->GetParent();
        if (current) {
            x -= current->GetClientScroll(0);
            y -= current->GetClientScroll(1);
        }
    }
    if (current && current->CountsOwnClientOffset()) {
        x += current->GetClientOffsetX();
        y += current->GetClientOffsetY();
    }
    return current;
}

// Kinds 1 to 4 draw inside a clipping canvas of their parent; a parent without a surface gets one over
// its client area in its drawing ancestor, and its other children's surfaces are placed again.
void ensureParentCanvas(CWindow* window, CWindow* parent)
{
    const int32_t kind = window->GetPeerKind();
    if (!parent || kind < PeerKind::TextBox || kind > PeerKind::MediaPlayer || parent->GetDrawHandle())
        return;
    Java::PGApplication* javaApp = javaAppOf(parent);
    if (!javaApp)
        return;
    Rect r{};
    // Asked while the parent has no surface yet; once SetDrawHandle has run, a form would name
    // itself as its own container.
    auto* container = static_cast<Java::PGWindow*>(parent->GetDrawTargetRect(r));
    uint32_t style = parent->IsVisible() ? WS_VISIBLE : 0;
    if (parent->IsForm())
        style = FormServices().GetMdiFrame(parent) ? 0 : WS_VISIBLE;
    Java::PGWindow* canvas = javaApp->createControlClippingCanvas(style, r, container);
    if (!canvas)
        return;
    parent->SetDrawHandle(canvas);
    for (CWindow* child = parent->GetTopChild(); child; child = child->GetNextLower()) {
        if (child != window)
            child->PlaceDrawSurfaces();
    }
}

} // namespace

// Answers 0 or an error code; a failure other than a missing class name also goes to
// ShowErrorMessage. The peer kind picks the factory, and for a child x and y are in the parent's
// client area.
uint32_t CreatePeerWindow(CWindow* window, uint32_t exStyle, const char* caption, uint32_t style, int32_t x,
                          int32_t y, int32_t width, int32_t height, CWindow* parent)
{
    const char* className = window->GetWindowClassName();
    if (!className)
        return VR_NO_CLASS_NAME;
    Java::PGApplication* javaApp = javaAppOf(window);
    const int32_t kind = window->GetPeerKind();
    const char* text = caption ? caption : "";
    Java::PGWindow* peer = nullptr;
    if (javaApp) {
        // The canvas has to exist before the container is looked up, or the control would land in
        // a farther ancestor.
        if (kind >= PeerKind::TextBox && kind <= PeerKind::MediaPlayer)
            ensureParentCanvas(window, parent);
        int32_t px = x;
        int32_t py = y;
        CWindow* container = parent ? mapToPeerAncestor(window, px, py) : nullptr;
        auto* containerPeer = container ? static_cast<Java::PGWindow*>(container->GetDrawHandle()) : nullptr;
        if (kind >= 1 && kind <= 3) {
            peer = javaApp->createSwingControl(kind, text, 0, style & ~0x800000u, px + window->GetClientOffsetX(),
                                               py + window->GetClientOffsetY(), window->GetClientWidth(),
                                               window->GetClientHeight(), containerPeer);
        } else if (kind == PeerKind::MediaPlayer) {
            peer = javaApp->createMediaPlayer(px + window->GetClientOffsetX(), py + window->GetClientOffsetY(),
                                              window->GetClientWidth(), window->GetClientHeight(),
                                              style & ~0x800000u, containerPeer);
        } else if (kind == PeerKind::FormFrame || kind == PeerKind::PlainWindow) {
            const uint32_t back = ResolveColor(window->GetBackColor());
            CWindow* owner = window->GetParent() ? window->GetParent()->GetOutermost() : nullptr;
            // A frame with a parent becomes a child form owned by the outermost window's peer, and
            // so does a plain window, with the last argument false.
            if (kind == PeerKind::FormFrame && !window->GetParent())
                peer = javaApp->createForm(text, exStyle, style, Rect{x, y, x + width, y + height}, back,
                                           window->IsUndecoratedFrame());
            else
                peer = javaApp->createChildForm(text, exStyle, style, Rect{x, y, x + width, y + height}, back,
                                                owner ? owner->GetPeer() : nullptr, kind != PeerKind::PlainWindow);
        }
    }
    // Also reached without a Java application or with a kind that no branch takes. The numbers
    // print unsigned, so a left of -5 shows as 4294967291.
    if (!peer) {
        char message[256];
        std::snprintf(message, sizeof message, "%s: %s %s left=%u top=%u width=%u height=%u", className, text,
                      window->GetName(), static_cast<unsigned>(x), static_cast<unsigned>(y),
                      static_cast<unsigned>(width), static_cast<unsigned>(height));
        ShowErrorMessage(0xFFFFFFFF, VR_NO_WINDOW, message);
        return VR_NO_WINDOW;
    }
    window->OnStyleChanged(peer);
    window->SetPeer(peer);
    if (CApplication* application = window->GetApplication())
        application->RegisterObject(window);
    return 0;
}

// Command 0 hides and the others show; window states are for forms, so any other command for a
// non-form becomes a plain show through the default case.
int ShowPeer(CWindow* window, uint32_t command)
{
    if (!window)
        return 0;
    if (!window->IsForm() && command != 0)
        command = 5;
    Java::PGWindow* peer = window->GetPeer();
    // A window without a peer may still have a surface of its own; states do not apply to it, so
    // anything but hiding becomes a plain show.
    if (!peer) {
        peer = static_cast<Java::PGWindow*>(window->GetDrawHandle());
        if (command != 0)
            command = 5;
    }
    if (!peer && command != 0 && window->GetPeerKind() != PeerKind::None) {
        // The peer is made when the window is first shown.
        Rect r{};
        window->GetRectInParent(r);
        const uint32_t style = WS_VISIBLE | (window->IsEnabledProperty() ? 0 : WS_DISABLED);
        if (CreatePeerWindow(window, 0, window->GetCaption(), style, r.left, r.top, r.right - r.left,
                             r.bottom - r.top, window->GetParent()) == 0)
            peer = window->GetPeer();
    }
    if (!peer)
        return 0;
    switch (command) {
    case 0:
        return peer->hide();
    case 1:
    case 4:
    case 9:
        // An answer other than 0 from setWindowState means that show is skipped and 1 is returned.
        return peer->setWindowState(0) == 0 ? peer->show() : 1;
    case 3:
        return peer->setWindowState(2);
    case 6:
    case 7:
        return peer->setWindowState(1);
    default:
        return peer->show();
    }
}

void DestroyPeer(CWindow* window)
{
    if (!window)
        return;
    Java::PGWindow* peer = window->GetPeer();
    auto* handle = static_cast<Java::PGWindow*>(window->GetDrawHandle());
    // Where handle and peer are the same object it is freed once, below; freeing it here too would
    // delete it twice.
    if (handle && handle != peer) {
        handle->dispose();
        delete handle;
        window->SetDrawHandle(nullptr);
    }
    // Runs while the peer is still set, so OnDestroy still finds it.
    window->OnDestroy();
    if (peer) {
        peer->dispose();
        window->SetPeer(nullptr);
        delete peer;
    }
}

// Hangs the nearest surfaces of the subtree on the closest surface above them. Once a window has
// one the walk stops, as deeper surfaces belong to that one; with no surface above, the container
// is null.
void CreateChildPeers(CWindow* window, CWindow* parent)
{
    if (!window)
        return;
    ensureParentCanvas(window, parent);
    auto* surface = static_cast<Java::PGWindow*>(window->GetDrawHandle());
    if (!surface) {
        for (CWindow* child = window->GetTopChild(); child; child = child->GetNextLower())
            CreateChildPeers(child, window);
        return;
    }
    Java::PGWindow* container = nullptr;
    for (CWindow* ancestor = parent; ancestor && !container; ancestor = ancestor->GetParent())
        container = static_cast<Java::PGWindow*>(ancestor->GetDrawHandle());
    surface->reparent(container);
}

// A null window stands for the screen, so one side has to be null. Two different windows raise the
// assertion and leave rect as it was.
void MapWindowRect(CWindow* from, CWindow* to, Rect& rect)
{
    if (from == to)
        return;
    Java::Point topLeft{rect.left, rect.top};
    Java::Point bottomRight{rect.right, rect.bottom};
    if (!from) {
        to->ScreenToClient(topLeft);
        to->ScreenToClient(bottomRight);
    } else if (!to) {
        from->ClientToScreen(topLeft);
        from->ClientToScreen(bottomRight);
    } else {
        ReportAssertion("false", "guiObjects", __LINE__);
        return;
    }
    rect = Rect{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

// The caller must be ready for a null text with length 0, which means an empty text, a missing
// peer or a window that is no text box. The length counts bytes.
int32_t GetPeerText(CWindow* window, char*& text)
{
    text = nullptr;
    if (!window || !window->GetPeer())
        return 0;
    const uint32_t type = window->GetType();
    if (type != WindowType::TextBox && type != WindowType::RichText)
        return 0;
    // The wrapper answers a copy on the private heap that the caller frees, null for an empty text.
    text = static_cast<Java::PGTextBox*>(window->GetPeer())->getText();
    return text ? static_cast<int32_t>(std::strlen(text)) : 0;
}

void SetPeerText(CWindow* window, const char* text)
{
    if (!window || !window->GetPeer())
        return;
    const uint32_t type = window->GetType();
    if (type == WindowType::TextBox || type == WindowType::RichText) {
        static_cast<Java::PGTextBox*>(window->GetPeer())->setText(text ? text : "");
        window->Invalidate();
        return;
    }
    window->GetPeer()->setTitle(text ? text : "");
}

// info needs room for each SIW_ index written below and stays untouched when the answer is false.
bool GetPeerScrollInfo(CWindow* window, uint32_t* info)
{
    if (!window || !window->GetPeer())
        return false;
    const uint32_t type = window->GetType();
    if (type != WindowType::TextBox && type != WindowType::RichText)
        return false;
    auto* peer = static_cast<Java::PGTextBox*>(window->GetPeer());
    const int32_t page = peer->getScrollExtent(false, 2);
    info[SIW_MASK] = SIF_ALL;
    info[SIW_MIN] = static_cast<uint32_t>(peer->getScrollExtent(false, 0));
    info[SIW_MAX] = static_cast<uint32_t>(peer->getScrollExtent(false, 3) - page);
    info[SIW_PAGE] = static_cast<uint32_t>(page);
    info[SIW_LARGE] = static_cast<uint32_t>(page);
    info[SIW_SMALL] = 5;
    info[SIW_POS] = static_cast<uint32_t>(peer->getScrollExtent(false, 1));
    return true;
}

int SetPeerBounds(CWindow* window, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t flags)
{
    if (!window)
        return 0;
    Java::PGWindow* peer = window->GetPeer();
    auto* handle = static_cast<Java::PGWindow*>(window->GetDrawHandle());
    if (handle && handle != peer) {
        // The surface's place comes from the window's stored position and not from the arguments,
        // so the window has to be updated before this call.
        Rect r{};
        window->GetDrawTargetRect(r);
        handle->setBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
    }
    if (!peer)
        return 0;
    // x and y arrive in the parent's client area and are turned into the coordinates of the
    // nearest ancestor with a surface. A control's peer covers only its client area, a form's the
    // whole window.
    if (window->GetParent()) {
        if (!window->IsForm()) {
            x += window->GetClientOffsetX();
            y += window->GetClientOffsetY();
            width = window->GetClientWidth();
            height = window->GetClientHeight();
        }
        mapToPeerAncestor(window, x, y);
    }
    if (flags & 0x80000000u)
        return 0;
    return peer->setBounds(x, y, width, height);
}

// Without a peer nothing happens; ShowPeer reads the enabled state from the window when it makes
// one.
void CWindow::SetPeerEnabled(bool enabled)
{
    if (m_pPeer)
        m_pPeer->setEnabled(enabled);
}

void CWindow::SetPeerForeColor(uint32_t color)
{
    if (m_pPeer)
        m_pPeer->setForeground(ResolveColor(color));
}

void CWindow::SetPeerBackColor(uint32_t color)
{
    if (m_pPeer)
        m_pPeer->setBackground(ResolveColor(color));
}

void GetPeerBounds(CWindow* window, Rect& rect)
{
    if (!window || !window->GetPeer()) {
        ReportAssertion("pWindow->HasWindow()", "guiObjects", __LINE__);
        return;
    }
    window->GetPeer()->getBounds(rect);
}

CWindow* GetTrackingWindow()
{
    CWindow* window = g_pTrackingWindow.load();
    return ofThisThread(window) ? window : nullptr;
}

void SetTrackingWindow(CWindow* window)
{
    g_pTrackingWindow.store(window);
}

// The exchange empties the pointer before OnCaptureChanged runs, so the handler already finds no
// tracking window. A window of another application loses the capture without being told.
void ClearTrackingWindow()
{
    CWindow* window = g_pTrackingWindow.exchange(nullptr);
    if (ofThisThread(window))
        window->OnCaptureChanged();
}

CWindow* GetFocusWindow()
{
    CWindow* window = g_pFocusWindow.load();
    return ofThisThread(window) ? window : nullptr;
}

void SetFocusWindow(CWindow* window)
{
    CWindow* previous = g_pFocusWindow.load();
    // Null does not clear the focus here; StoreFocusWindow does that. A window that is not
    // showing, or not enabled up the tree, leaves the focus where it was.
    if (!window || window == previous || !window->IsShowing() || !window->IsEnabledUpTree())
        return;
    if (previous && previous->GetApplication() != window->GetApplication()) {
        // Only its own application's thread handles the old window: it loses the focus there.
        PostWindowEvent(previous, WM_KILLFOCUS, 0, 0);
    } else if (previous) {
        previous->LoseFocus(window);
    }
    // Stored before the two calls below, so both find window as the focus window already.
    g_pFocusWindow.store(window);
    window->RequestPeerFocus(TIMER_PEER_FOCUS_FIRST);
    window->TakeFocus(previous);
}

CWindow* GetLastActivatedForm()
{
    CWindow* form = g_pLastActivatedForm.load();
    return ofThisThread(form) ? form : nullptr;
}

// Sets just the pointer: no test, no notice to either window, and null is accepted.
void StoreFocusWindow(CWindow* window)
{
    g_pFocusWindow.store(window);
}

CWindow* GetMouseDownWindow()
{
    CWindow* window = g_pMouseDownWindow.load();
    return ofThisThread(window) ? window : nullptr;
}

void SetMouseDownWindow(CWindow* window)
{
    g_pMouseDownWindow.store(window);
}

// Clears a pointer only if it still holds this window, so a newer one stored by another thread
// stays.
void ForgetWindow(CWindow* window)
{
    CWindow* expected = window;
    g_pTrackingWindow.compare_exchange_strong(expected, nullptr);
    // compare_exchange_strong writes the found value into expected on a mismatch, so expected is
    // set again before each pointer. When window A is forgotten while B has the focus, expected
    // turns into B, and the next exchange could otherwise clear a pointer to B.
    expected = window;
    g_pFocusWindow.compare_exchange_strong(expected, nullptr);
    expected = window;
    g_pMouseDownWindow.compare_exchange_strong(expected, nullptr);
    expected = window;
    g_pLastActivatedForm.compare_exchange_strong(expected, nullptr);
    expected = window;
    g_pMouseOverWindow.compare_exchange_strong(expected, nullptr);
}
