// The application's modal state.
#include "applic/AppFormServices.h"
#include "applic/CApplication.h"

void CApplication::CancelModes()
{
    EndMouseWheelMode();
    CAppFormServices& forms = AppFormServices();
    for (CForm* form = m_pFormChain; form; form = forms.GetNextForm(form)) {
        // TODO: a form whose popup menu (or its owner's) is open leaves menu mode first, once forms have
        // popup menus.
        forms.OnChildActivate(form);
    }
}

CForm* CApplication::BeginModal()
{
    ++m_modalDepth;
    ++m_modalStateCount;
    CancelModes();
    CAppFormServices& forms = AppFormServices();
    // The form the user works in stays enabled (an owned one: its owner).
    CForm* staying = forms.FindHostForm(this);
    if (!staying)
        staying = m_pFormChain;
    if (CForm* owner = staying ? forms.GetOwnerForm(staying) : nullptr)
        staying = owner;
    // TODO: none stays when it is the start-up form, once the start-up form exists.
    if (m_pDefaultMdiFrame && m_pDefaultMdiFrame != staying && forms.IsEnabled(m_pDefaultMdiFrame))
        DisableForModal(m_pDefaultMdiFrame);
    for (CForm* f = m_pFormChain; f; f = forms.GetNextForm(f)) {
        if (forms.GetModalLevel(f) == 0)
            forms.SetModalLevel(f, m_modalStateCount);
        if (f != staying && !forms.GetOwnerForm(f) && forms.IsEnabled(f))
            DisableForModal(f);
    }
    return staying;
}

void CApplication::AddModalDisabled(uint32_t windowId)
{
    // Appended at the end; a full list grows by half and one.
    m_modalDisabled.insertAt(ModalDisabledForm{windowId, int32_t(m_modalDepth)}, m_modalDisabled.count() + 1);
}
