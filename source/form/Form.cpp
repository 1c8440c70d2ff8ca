// The form object: its construction, the window slots it answers itself and its own slots.
#include "form/CForm.h"

#include "applic/CApplication.h"
#include "applic/ThreadMessagePump.h"
#include "cfont/CFont.h"
#include "form/CMdiClient.h"
#include "FormText.h"
#include "skins/CSkinApp.h"
#include "window/WindowMessages.h"

namespace {

constexpr uint32_t kSetProperty = 64;
constexpr uint32_t kCallMethod = 65;
constexpr uint32_t kMethodMove = 226;

// Properties whose setting runs without the form recorded as the request's target: they may resize,
// re-create or re-style the form's window.
bool releasesTarget(uint32_t property)
{
    switch (property) {
    case 3:
    case 51:
    case 64:
    case 65:
    case 104:
    case 105:
    case 106:
    case 107:
    case 122:
    case 123:
        return true;
    default:
        return false;
    }
}

} // namespace

CForm::CForm(CApplication* application)
{
    m_pApplication = application;
    m_compactKind = application && application->GetKind() == APPLICATION_KIND_COMPACT;
}

CForm::~CForm()
{
    UnlinkFromFormChain();
    // The window tree goes first: the MDI client is the frame's child and still names it.
    m_mdi.DeleteClient();
    ReleaseMenusAndPictures();
    if (m_pAppFont)
        m_pAppFont->DecRef();
    m_pAppFont = nullptr;
    FreeFormText(m_caption);
    FreeFormText(m_pSkinCategoryName);
    delete m_formSkin;
    delete m_appSkin;
}

bool CForm::FilterRequest(uint32_t command, uint32_t option)
{
    if (command == kSetProperty) {
        if (m_pApplication) {
            m_pApplication->SetWindowCreate(this);
            if (releasesTarget(option))
                m_pApplication->TakeWindowCreate();
        }
        return true;
    }
    if (command == kCallMethod && option == kMethodMove) {
        if (m_pApplication)
            m_pApplication->SetWindowCreate(this);
        return true;
    }
    return false;
}

void CForm::Realign()
{
    CWindow::Realign();
    m_mdi.Realign();
}

void CForm::OnChildActivate(CWindow* window)
{
    if (!m_focusControl)
        return;
    // The inner part of a composite control that sits on the form is its composite's business.
    CWindow* composite = m_focusControl->IsOwnedPart() ? m_focusControl->GetParent() : nullptr;
    if (composite && composite->GetParent() == this)
        return;
    m_focusControl->OnChildActivate(window);
}

int64_t CForm::OnSetFocus(CWindow*)
{
    m_hasFocus = true;
    PostWindowEvent(this, WM_FORM_ACTIVATE, 0, 0);
    return 0;
}

int64_t CForm::OnKillFocus(CWindow* next)
{
    m_hasFocus = false;
    // The focus in the frame's client stands for the frame's: its activation brings the child's focus back.
    if (GetMdiClient() && next == GetMdiClient())
        PostWindowEvent(this, WM_FORM_ACTIVATE, 0, 0);
    return 0;
}

void CForm::OnParentNotify(uint32_t code, int64_t lParam)
{
    (void)lParam;
    if (code != WM_RBUTTONDOWN || !m_mdiFrame || m_mdiFrame->GetActiveMdiChild() == this)
        return;
    BringToFront();
}

void CForm::LinkIntoFormChain()
{
    if (!m_pApplication)
        return;
    m_nextForm = m_pApplication->GetFormChain();
    m_pApplication->SetFormChain(this);
}

void CForm::UnlinkFromFormChain()
{
    if (!m_pApplication)
        return;
    CForm* form = m_pApplication->GetFormChain();
    if (form == this) {
        m_pApplication->SetFormChain(m_nextForm);
    } else {
        while (form && form->m_nextForm != this)
            form = form->m_nextForm;
        if (form)
            form->m_nextForm = m_nextForm;
    }
    m_nextForm = nullptr;
}

void CForm::OnDestroy()
{
    UnlinkFromFormChain();
    m_mdi.DeleteClient();
    ReleaseMenusAndPictures();
    CWindow::OnDestroy();
}

void CForm::SetCaptionText(const char* text)
{
    FreeFormText(m_caption);
    m_caption = CopyFormText(text);
    m_hasCaptionText = m_caption && m_caption[0] != '\0';
}
