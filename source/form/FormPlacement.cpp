// A form's place and size as the client sets them: the minimum size holds whoever sizes the window, the
// normal rectangle follows, and an MDI frame or child lays the client out again.
#include "applic/CApplication.h"
#include "form/CForm.h"
#include "form/CMdiClient.h"

namespace {

constexpr uint32_t kPeerReported = 0x80000000u;  // the peer is there already: it is not placed again

} // namespace

void CForm::SetWindowPos(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t flags, uint32_t reason)
{
    bool limit = true;
    if (!m_pPeer || (m_mdiFrame && GetParent())) {
        // Drawn on its parent: the old place is repainted.
        if ((flags & (SWP_NOSIZE | SWP_NOMOVE)) == (SWP_NOSIZE | SWP_NOMOVE) && !(flags & SWP_FRAMECHANGED))
            limit = false;
        else if (CWindow* parent = GetParent())
            parent->InvalidateFrame();
    }
    if (limit && !(flags & SWP_NOSIZE)) {
        const bool raised = height < m_minimumHeight || width < m_minimumWidth;
        if (height < m_minimumHeight)
            height = m_minimumHeight;
        if (width < m_minimumWidth)
            width = m_minimumWidth;
        // The user sized the frame below the minimum: the frame takes the minimum back.
        if (raised)
            flags &= ~kPeerReported;
    }
    m_sizeReported = false;
    CWindow::SetWindowPos(x, y, width, height, flags, reason);
    if (m_windowState == FORM_STATE_NORMAL && !m_maximizing)
        m_normalRect = Rect{GetLeft(), GetTop(), GetLeft() + GetWidthField(), GetTop() + GetHeightField()};
    if ((flags & SWP_FRAMECHANGED) && !m_sizeReported)
        OnSize(m_windowState == FORM_STATE_MAXIMISED ? 2 : 0, 0, 0);
    if ((flags & (SWP_NOSIZE | SWP_NOMOVE)) == (SWP_NOSIZE | SWP_NOMOVE) && !(flags & SWP_FRAMECHANGED))
        return;
    if (m_mdiFrame)
        m_mdiFrame->Realign();
    else if (GetMdiClient() && !GetMdiClient()->GetPeer())
        Realign();
}
