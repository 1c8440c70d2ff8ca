// A control's access key: the letter or digit, typed with Alt or on a window that takes mnemonic keys,
// focuses and clicks the control whose caption marks it, on the form or on a form sharing its host.
#include <cctype>

#include "applic/CApplication.h"
#include "form/CForm.h"
#include "form/MenuItem.h"
#include "general/KeyState.h"
#include "controlbase/CControl.h"

namespace {

constexpr uint32_t kTypeFolder = 6;
constexpr uint32_t kTypeGroupBox = 8;
constexpr uint32_t kTypeSheet = 16;
constexpr uint32_t kActOnMnemonic = 2;

// The window whose showing decides: a group box or sheet inside a folder is labelled by the folder.
CWindow* labelOwner(CWindow* control)
{
    const uint32_t type = control->GetType();
    if (type != kTypeGroupBox && type != kTypeSheet)
        return control;
    for (CWindow* w = control->GetParent(); w && !w->IsForm(); w = w->GetParent()) {
        if (w->GetType() == kTypeFolder)
            return w;
    }
    return control;
}

} // namespace

bool CFormTabNavigation::HandleMnemonic(uint8_t character)
{
    CForm* host = &m_form;
    while (host->GetHostForm() != host)
        host = host->GetHostForm();
    const bool altDown = (GetShiftState() & SHIFT_STATE_ALT) != 0;
    if (altDown && (character == ' ' || character == '-')) {
        // Alt+Space the form's system menu, Alt+- its active MDI child's.
        host->TrackMenuBar(nullptr, character == ' ' ? MENU_KIND_SYSTEM : MENU_KIND_CHILD_SYSTEM, 0, MENU_MODE_OPEN,
                           false);
        return true;
    }
    CForm* child = host->GetActiveMdiChild();
    if (child && child != &m_form && child->HandleMnemonic(character))
        return true;
    if (host->HandleBarMnemonic(character, altDown))
        return true;
    const int upper = std::toupper(character);
    if (!std::isalnum(upper) || m_form.m_painterState != PAINTER_NONE || !m_form.m_pApplication)
        return false;
    for (CForm* form = m_form.m_pApplication->GetFormChain(); form; form = form->GetNextForm()) {
        if (form->GetHostForm() != host->GetHostForm())
            continue;
        for (CControl* c = form->m_firstControl; c; c = c->GetNextControl()) {
            if (!c->IsEnabledUpTree() || !c->IsVisible() || !labelOwner(c)->IsShowing())
                continue;
            const uint32_t answer = c->OnMnemonic(static_cast<uint32_t>(upper));
            if (answer == 0)
                continue;
            if (answer == kActOnMnemonic) {
                c->SetFocus(0);
                c->Click();
            }
            return true;
        }
    }
    return false;
}

bool CForm::HandleMnemonic(uint8_t character)
{
    return m_navigation.HandleMnemonic(character);
}
