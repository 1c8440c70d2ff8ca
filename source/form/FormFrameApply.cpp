// Re-applying a form's frame after its skin or frame settings changed, making the window of a form that
// has none, and the frame icon of a top-level form.
#include <cstring>

#include "applic/CApplication.h"
#include "drawkit/PGWindow.h"
#include "form/CForm.h"
#include "form/CMdiClient.h"
#include "window/WindowPeers.h"
#include "guiObjects/ScreenServices.h"
#include "inusepic/CInUsePic.h"

namespace {

// Brings a form's window into line with its current skin and frame settings. ApplyStyle selects
// the skin again and, if the frame skin changed, resizes or rearranges the window according to its
// state; it then refreshes the controls and reports a resize if the geometry differs. UpdateMode,
// which switches the native decoration, is shared by these paths. Window re-creation and the frame
// icon are separate entry points.
constexpr uint32_t kStyleCaption = 0xC00000;
constexpr uint32_t kStyleBorder = 0x800000;
constexpr uint32_t kStyleSizingFrame = 0x40000;
constexpr uint32_t kEventResize = 28;
constexpr uint32_t kSizeMaximized = 2;

// Walks the created children depth first. A nested form is skipped together with everything below
// it.
void applySkinToControls(CWindow* parent, bool flag)
{
    for (CWindow* child = parent->GetFirstCreated(); child; child = child->GetNextCreated()) {
        if (child->IsForm())
            continue;
        child->ApplySkin(flag);
        applySkinToControls(child, flag);
    }
}

} // namespace

bool CFormFrame::ApplyStyle(bool flag)
{
    // A copy of the geometry as it stood before the change; the comparison at the end fires one
    // resize event for the whole operation, and none if the values come out the same.
    int16_t reported[8];
    std::memcpy(reported, m_form.GetReportedGeometry(), sizeof reported);
    // The previous value is put back at the end, so a call made while the flag is already set does
    // not clear it for its caller.
    const bool quiet = m_form.m_programResize;
    m_form.m_programResize = true;
    // The client size the frame is fitted around: re-making the peer for a new frame mode lays the old
    // window's size out again, which would shrink the client by the new frame.
    const int32_t clientWidth = m_form.GetClientWidth();
    const int32_t clientHeight = m_form.GetClientHeight();

    const bool changed = m_form.SelectSkin();
    m_form.LayoutMenuBar();
    const uint32_t captionBits = GetWindowStyle(0);
    if (captionBits != 0)
        m_form.CWindow::GetWindowStyle(captionBits);

    if (changed) {
        if (m_form.m_windowState == 2) {
            if (CMdiClient* client = m_form.m_mdiFrame ? m_form.m_mdiFrame->GetMdiClient() : nullptr) {
                // Maximised again in the new frame, out of sight meanwhile.
                ShowPeer(client, 0);
                client->SetVisibleFlag(false);
                m_form.SetVisibleCommand(9);
                m_form.ArrangeMdiChild(nullptr);
                client->SetVisibleFlag(true);
                ShowPeer(client, 5);
            } else if (!m_form.m_mdiFrame) {
                // UpdateMode is true only when the peer was given a new decoration, and then the
                // maximised form is sized again. Otherwise the decoration stayed and only the
                // frame is recalculated.
                if (UpdateMode())
                    m_form.OnSize(kSizeMaximized, m_form.GetWidthField(), m_form.GetHeightField());
                else
                    m_form.FrameChanged();
            }
        } else if (m_form.m_windowState != 1) {
            UpdateMode();
            int32_t width = 0;
            int32_t height = 0;
            if (m_form.m_frameSkin) {
                Rect client{0, 0, clientWidth, clientHeight};
                m_form.CalcClientRect(client, false);
                // CalcClientRect shrinks the rectangle by the frame, and that loss is added to the
                // wanted client size. With a client width of 200 and 192 left, the frame takes 8,
                // and 2 * 200 - 192 gives 208.
                width = 2 * clientWidth - (client.right - client.left);
                height = 2 * clientHeight - (client.bottom - client.top);
            } else {
                // NeedsCaption has to run before the border style is read, as it may raise the
                // style from 0 or 1 to 3.
                const bool caption = NeedsCaption();
                uint32_t style = caption ? kStyleCaption : 0;
                if (m_form.m_borderStyle == 2)
                    style |= kStyleSizingFrame;
                else if (m_form.m_borderStyle == 1 && !caption)
                    style |= kStyleBorder;
                Rect frame{0, 0, clientWidth, clientHeight};
                AdjustRectForStyle(frame, style, HasMenuBar(), m_form.m_borderStyle == 3 ? 1 : 0);
                width = frame.right - frame.left;
                height = frame.bottom - frame.top;
            }
            if (m_form.HasVertScrollBar())
                width += m_form.GetVertScrollBarWidth();
            if (m_form.HasHorzScrollBar())
                height += m_form.GetHorzScrollBarHeight();
            m_form.SetWindowPos(0, 0, width, height, SWP_NOMOVE | SWP_FRAMECHANGED, 0);
        }
    }
    if (m_form.GetMdiClient())
        m_form.UpdateMdiClient(nullptr);
    m_form.InvalidateFrame();
    applySkinToControls(&m_form, flag);
    // This also covers an unchanged skin, where the branches above did not run. It returns at once
    // if the decoration is already right.
    UpdateMode();
    m_form.m_programResize = quiet;
    if (std::memcmp(reported, m_form.GetReportedGeometry(), sizeof reported) != 0)
        m_form.FireEvent(kEventResize);
    return changed;
}

uint32_t CForm::RecreateWindow()
{
    if (m_pApplication)
        m_pApplication->UnregisterObject(this);
    // The plain flag is off only while Create runs, and the saved value returns whatever the
    // result. While it is set, SelectSkin gives the form no frame skin.
    const bool plain = m_plainForm;
    m_plainForm = false;
    const uint32_t result =
        Create(0, m_caption, m_windowStyle, GetLeft(), GetTop(), GetWidthField(), GetHeightField(), nullptr);
    m_plainForm = plain;
    return result;
}

void CFormFrame::ApplyIcon()
{
    if (m_form.m_mdiFrame || m_form.GetParent() || !m_form.m_pPeer)
        return;
    CInUsePic* icon = m_form.m_icon;
    if (!icon && m_form.m_pApplication)
        icon = m_form.m_pApplication->GetAppIcon();
    // Without an icon, or with an image number of zero or less, the peer keeps the icon it has.
    const int32_t image = icon ? icon->GetImage() : 0;
    if (image > 0)
        m_form.m_pPeer->setFrameIcon(image);
}

bool CForm::ApplyFrameStyle(bool flag)
{
    return m_frame.ApplyStyle(flag);
}

void CForm::ApplyFrameIcon()
{
    m_frame.ApplyIcon();
}
