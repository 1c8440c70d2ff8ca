// The set-up of a floating dock form: the server gives it an object id, it becomes a small sizable window
// of the host form, and the dock moves into it.
#include "applic/CApplication.h"
#include "applic/CBaseObject.h"
#include "controlbase/CControl.h"
#include "form/CForm.h"
#include "form/CFormDock.h"
#include "general/DskParamOps.h"
#include "general/protocol/ClientMessages.h"
#include "vomutil/DskParam.h"
#include "window/CWindowDock.h"

namespace {

// Turns a form object into a floating window around an existing dock. The server request comes
// first, since its answer supplies the object id; then the frame fields are set, the skin is
// selected, the window is created and linked into the form chain, and the dock is reparented into
// it. The result is false when an argument or the application is missing, the request fails or no
// window comes out.
constexpr uint32_t kFloatingStyle = 0x80C40000;
constexpr uint32_t kFloatingStyleWithMenu = 0x80CC0000;
constexpr uint32_t kCompactStyle = 0x80C00000;
constexpr uint32_t kCompactStyleWithMenu = 0x80C80000;
constexpr uint32_t kCaptionBits = 0xC00000;
constexpr uint32_t kFloatingExStyle = 0x180;

} // namespace

bool CForm::OnFloatingWindow(CForm* form, const Rect& rect, CControl* dock)
{
    if (!form || !dock || !m_pApplication)
        return false;
    CForm* host = form->GetHostForm();
    CWindowDock* docked = dock->AsDock();
    const char* caption = dock->GetCaption();
    SetCaptionText(caption);
    m_ownerForm = host;
    SetName("Vorn Floating window");
    m_controlBox = docked && docked->GetFloatingStyle() == 1;

    DskParam hostRef{};
    SetParamObjectId(&hostRef, host);
    DskParam id{};
    MakeParamInteger(&id, 0, DSK_MODE_OUTPUT);
    if (m_pApplication->SendRequest(ClientMessage::CreateFloatingForm, 0, this, nullptr, &hostRef, &id, nullptr, true) != 0)
        return false;
    SetObjectId(id.body.integer);
    if (IsFormDock())
        static_cast<CFormDock*>(this)->BecomeDesktopWindow();

    // The border style and caption text must be set before SelectSkin, which reads them through
    // NeedsCaption to decide whether the form gets a frame skin.
    const bool compact = m_pApplication->IsCompact();
    m_borderStyle = compact ? 1 : 2;
    m_maxBox = false;
    m_minBox = false;
    m_hasCaptionText = true;
    m_hasMenuBarItems = false;
    uint32_t style = compact ? (m_controlBox ? kCompactStyleWithMenu : kCompactStyle)
                             : (m_controlBox ? kFloatingStyleWithMenu : kFloatingStyle);
    // The field keeps the caption bits; under a frame skin only the style handed to Create loses
    // them, so 0x80C40000 goes in as 0x80040000.
    m_windowStyle = style;
    SelectSkin();
    if (m_frameSkin)
        style &= ~kCaptionBits;
    if (Create(kFloatingExStyle, caption, style, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
               nullptr) != 0 ||
        !IsCreated())
        return false;
    // The form goes in directly after its host. Its own link is taken first, because SetNextForm
    // on the host overwrites the way to the rest of the chain.
    if (host && host->IsInFormChain()) {
        m_nextForm = host->GetNextForm();
        host->SetNextForm(this);
    } else {
        LinkIntoFormChain();
    }
    SendGeometryChange(true);

    // The dock moves in with the layout held, and is laid out once in its new place.
    const bool wasHorizontal = docked ? docked->IsHorizontal() : true;
    m_pApplication->SetLayoutAllowed(false);
    dock->SetParent(this, true, false);
    dock->SetWindowPos(0, 0, GetClientWidth(), GetClientHeight(), SWP_FRAMECHANGED, 0);
    // The orientation was read before the move, so child docks are laid out again only if the new
    // place flipped it.
    if (docked && docked->IsHorizontal() != wasHorizontal)
        docked->RelayoutChildDocks();
    m_pApplication->SetLayoutAllowed(true);
    dock->RealignContainer();

    // The dock paints in its new window.
    InvalidateRect(this, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME, Rect{0, 0, m_width, m_height});
    NotifyPositionChanged();
    if (CWindowDock* self = AsDock())
        self->ShowDockedChildren();
    if (IsVisible())
        SetActive(true, nullptr);
    return true;
}
