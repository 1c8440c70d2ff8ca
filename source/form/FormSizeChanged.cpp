// After the peer moved or sized a form: the server hears of the move, and the form's children of the
// change.
#include "applic/CApplication.h"
#include "form/CForm.h"
#include "form/CMdiClient.h"
#include "window/CWindowCombo.h"

namespace {

// Reads the kind as window position flags and passes a move or resize on to the server, the layout
// and open combo popups; unloading, minimised or hiding forms stop after the base class.
constexpr uint32_t kHideWindow = 0x80;
constexpr uint32_t kEventFormMove = 11;

} // namespace

void CForm::OnSizeChanged(int32_t kind)
{
    CWindow::OnSizeChanged(kind);
    const auto flags = static_cast<uint32_t>(kind);
    if (m_loadState == FORM_UNLOADING || m_windowState == FORM_STATE_MINIMISED || (flags & kHideWindow))
        return;
    SendGeometryChange(false);
    // SetVisibleCommand puts a restored MDI child back to this rectangle.
    if (m_windowState != FORM_STATE_MAXIMISED)
        m_normalRect = Rect{GetLeft(), GetTop(), GetLeft() + GetWidthField(), GetTop() + GetHeightField()};
    const bool moved = !(flags & SWP_NOMOVE);
    // Layout is skipped only when neither size nor position changed and the frame did not either.
    if ((flags & (SWP_NOSIZE | SWP_NOMOVE)) != (SWP_NOSIZE | SWP_NOMOVE) || (flags & SWP_FRAMECHANGED)) {
        if (m_mdiFrame)
            m_mdiFrame->Realign();
        else if (GetMdiClient())
            Realign();
    }
    if (!moved)
        return;
    if (!m_loadingControls && m_loadState != FORM_SENDING_LOAD)
        NotifyPositionChanged();
    if (!m_programResize)
        FireEvent(kEventFormMove);
    for (CWindow* child = GetFirstCreated(); child; child = child->GetNextCreated()) {
        if (CWindowCombo* combo = child->AsCombo())
            combo->CancelPopup();
    }
}
