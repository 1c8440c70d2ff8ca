// The application's modal state: the depths and records are kept here, the rules that walk the forms
// are the forms' own.
#include "applic/AppFormServices.h"
#include "applic/CApplication.h"

void CApplication::CancelModes()
{
    EndMouseWheelMode();
    AppFormServices().CancelModes(*this);
}

CForm* CApplication::BeginModal()
{
    m_modal.EnterState();
    CancelModes();
    return AppFormServices().BeginModal(*this);
}

void CApplication::RunModal(CForm* form)
{
    AppFormServices().RunModal(*this, form);
}

void CApplication::StopModal(CForm* form)
{
    AppFormServices().StopModal(*this, form);
}

void CApplication::ReenableDisabledForms(CForm* form)
{
    AppFormServices().ReenableDisabledForms(*this, form);
}

void CApplication::EndModal(CForm* form)
{
    // What this level disabled comes back while its depth still holds, so that an inner state leaving
    // gives back only its own.
    ReenableDisabledForms(nullptr);
    m_modal.LeaveLevel();
    m_modal.LeaveState();
    AppFormServices().EndModal(*this, form);
    if (m_modal.GetModalDepth() == 0 && m_inactivityTimeout > 0)
        RestartInactivityTimer();
}
