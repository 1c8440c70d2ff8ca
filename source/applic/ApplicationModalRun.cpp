// Running a form modally: the other forms disabled and recorded at the run's modal depth, the Java modal
// loop, and the forms re-enabled when the run or a modal state ends.
#include <atomic>

#include "applic/AppFormServices.h"
#include "applic/CApplication.h"
#include "applic/WindowBase.h"
#include "drawkit/PGApplication.h"

namespace {

CAppFormServices g_noFormServices;
std::atomic<CAppFormServices*> g_pAppFormServices{nullptr};

} // namespace

CAppFormServices& AppFormServices()
{
    CAppFormServices* services = g_pAppFormServices.load(std::memory_order_acquire);
    return services ? *services : g_noFormServices;
}

void RegisterAppFormServices(CAppFormServices* services)
{
    g_pAppFormServices.store(services, std::memory_order_release);
}

void CApplication::DisableForModal(CForm* form)
{
    CAppFormServices& forms = AppFormServices();
    forms.SetEnabled(form, false);
    AddModalDisabled(forms.GetWindowId(form));
}

void CApplication::RunModal(CForm* form)
{
    CAppFormServices& forms = AppFormServices();
    ++m_modalDepth;
    CWindowBase* restricted = m_pEventRestrictWindow;
    forms.SetEnabled(form, true);
    // TODO: a shown start-up form goes once the application has signed on, with the start-up form.
    if (m_pDefaultMdiFrame && forms.IsEnabled(m_pDefaultMdiFrame))
        DisableForModal(m_pDefaultMdiFrame);
    for (CForm* f = m_pFormChain; f; f = forms.GetNextForm(f)) {
        if (f == form || forms.GetOwnerForm(f) == form || forms.HasParentWindow(f) || !forms.IsEnabled(f))
            continue;
        DisableForModal(f);
    }
    CForm* previous = m_pModalForm;
    const uint32_t previousId = previous ? forms.GetWindowId(previous) : 0;
    EnterBusy();
    m_pModalForm = form;
    forms.SetInModalLoop(form, true);
    // Returns when the form's hiding or destruction stops the loop; without a Java side there is no loop.
    if (m_pJavaApp)
        m_pJavaApp->startModal();
    LeaveBusy();
    // The form may be gone by now: only its window id is looked up again.
    ReenableDisabledForms(nullptr);
    if (m_modalDepth > 0)
        --m_modalDepth;
    m_pEventRestrictWindow = restricted;
    m_pModalForm = previousId ? forms.AsForm(FindWindowById(previousId)) : nullptr;
    // TODO: a menu window's previous modal form, and an application of kind 7 bringing its owner
    // application forward, come with menus and the owner applications.
    if (m_pModalForm) {
        forms.SetEnabled(m_pModalForm, true);
        forms.ShowAndBringToFront(m_pModalForm);
    }
}

void CApplication::StopModal(CForm* form)
{
    CAppFormServices& forms = AppFormServices();
    if (!form || !forms.IsInModalLoop(form))
        return;
    forms.SetInModalLoop(form, false);
    if (m_pJavaApp)
        m_pJavaApp->stopModal();
    ReenableDisabledForms(form);
}

void CApplication::ReenableDisabledForms(CForm* form)
{
    CAppFormServices& forms = AppFormServices();
    if (form && form != m_pModalForm) {
        const uint32_t id = forms.GetWindowId(form);
        for (uint32_t i = 0; i < m_modalDisabled.count(); ++i) {
            if (m_modalDisabled.elementAddress(i)->windowId == id && forms.IsInModalLoop(form))
                return;
        }
    }
    while (m_modalDisabled.count() > 0) {
        const ModalDisabledForm entry = *m_modalDisabled.last();
        if (entry.modalDepth < static_cast<int32_t>(m_modalDepth))
            break;
        m_modalDisabled.removeAt(m_modalDisabled.count());
        CForm* disabled = forms.AsForm(FindWindowById(entry.windowId));
        if (disabled)
            forms.SetEnabled(disabled, true);
    }
}

void CApplication::EndModal(CForm* form)
{
    CAppFormServices& forms = AppFormServices();
    // What this level disabled comes back while its depth still holds, so that an inner state leaving
    // gives back only its own.
    ReenableDisabledForms(nullptr);
    if (m_modalDepth > 0)
        --m_modalDepth;
    for (CForm* f = m_pFormChain; f; f = forms.GetNextForm(f)) {
        if (forms.GetModalLevel(f) > static_cast<int32_t>(m_modalDepth))
            forms.SetModalLevel(f, 0);
    }
    if (m_modalStateCount > 0)
        --m_modalStateCount;
    if (m_modalDepth > 0)
        return;
    if (form)
        forms.RestoreFocus(form);
    else
        forms.ActivateNextForm(this);
    if (m_inactivityTimeout > 0)
        RestartInactivityTimer();
}
