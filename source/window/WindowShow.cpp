// Showing and hiding a window with its tree, the enabled state down the tree, and where the text lives.
#include <cstring>

#include "drawkit/PGWindow.h"
#include "vomos/XHeap.h"
#include "window/CWindow.h"
#include "window/WindowPeers.h"

namespace {

// In the Win32 numbering 0 hides, and 6 and 7 minimize; other commands count as showing.
bool showsFor(uint32_t command)
{
    return command != 0 && command != 6 && command != 7;
}

// A heap copy of the text, or null for an empty or missing one.
char* copyText(const char* text)
{
    if (!text || !*text)
        return nullptr;
    // The length leaves out the terminating zero, hence the extra byte. The copy belongs to the
    // private heap and must be freed there.
    const std::size_t length = std::strlen(text);
    auto* copy = static_cast<char*>(vosPrivateHeap().alloc(length + 1));
    if (copy)
        std::memcpy(copy, text, length + 1);
    return copy;
}

void replaceText(char*& member, const char* text)
{
    // Copied before the old text is freed, so text may point into the member itself. If the copy
    // fails, the member ends up null.
    char* copy = copyText(text);
    if (member)
        vosPrivateHeap().free(member);
    member = copy;
}

} // namespace

// Hiding goes down to every created child but leaves m_visible alone. A later show uses that flag
// to bring back just the children that were meant to be seen, leaving out those on hidden sheets.
// Children get plain 5 or 0; the original command reaches this window's own peer alone.
void CWindow::ShowWindow(uint32_t command)
{
    if (m_destroying)
        return;
    const bool show = showsFor(command);
    m_shown = show;
    for (CWindow* child = m_pFirstCreated; child; child = child->m_pNextCreated) {
        if (!show)
            child->ShowWindow(0);
        else if (child->m_visible && child->IsOnVisibleSheets())
            child->ShowWindow(5);
    }
    ShowPeer(this, command);
}

void CWindow::SetVisible(bool visible)
{
    if (IsForm() || !GetParent())
        m_visible = visible;
    m_shown = visible;
    // A suspended form's windows leave their parents alone: only a peer of their own shows.
    if (IsFormSuspended()) {
        ShowPeer(this, visible ? 5 : 0);
        return;
    }
    // Without a peer the window is drawn within its parent, so the area it covers there has to be
    // repainted.
    if (!m_pPeer && GetParent() && !m_destroying) {
        Rect r{};
        GetRectInParent(r);
        GetParent()->Invalidate(&r);
        ShowWindow(IsShowing() ? 5 : 0);
        return;
    }
    ShowPeer(this, visible ? 5 : 0);
}

void CWindow::PropagateEnabled(bool enabled)
{
    m_effectivelyEnabled = enabled;
    if (!UsesBaseFrame()) {
        for (CWindow* child = m_pFirstCreated; child; child = child->m_pNextCreated) {
            // When enabling, a child disabled in its own right is skipped with its whole subtree;
            // disabling reaches all of them.
            if (!enabled || child->m_enabled)
                child->PropagateEnabled(enabled);
        }
    }
    if (m_pPeer)
        m_pPeer->setEnabled(enabled);
}

int64_t CWindow::OnSetText(const char* text)
{
    if (StoresCaption(text) && (!m_pCaption || !text || std::strcmp(m_pCaption, text) != 0))
        replaceText(m_pCaption, text);
    return DefaultProc(12, 0, reinterpret_cast<int64_t>(text));
}

void CWindow::SetText(const char* text)
{
    // A peer that holds the text itself is the single place for it, so m_pCaption is not touched.
    if (m_pPeer && !StoresCaption(text)) {
        SetPeerText(this, text);
        return;
    }
    replaceText(m_pCaption, text);
    if (m_pPeer)
        SetPeerText(this, text);
}

int32_t CWindow::GetText(char*& text)
{
    if (m_pPeer && !StoresCaption(nullptr))
        return GetPeerText(this, text);
    // The caller receives its own heap copy. An empty caption gives a null pointer and length 0.
    text = copyText(m_pCaption);
    return text ? static_cast<int32_t>(std::strlen(text)) : 0;
}

void CWindow::SetTabStop(bool on)
{
    m_tabStop = on;
    if (m_pPeer)
        GetWindowStyle(on ? WS_TABSTOP : 0);
}

void CWindow::SetPeerWindow(Java::PGWindow* peer)
{
    OnStyleChanged(peer);
    SetPeer(peer);
}
