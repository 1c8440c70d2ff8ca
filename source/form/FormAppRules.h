#pragma once
// The modal and closing rules of an application that walk its forms; the application hands them over
// through its form services.
#include <cstdint>

class CApplication;
class CForm;

// Modal rules.
void CancelFormModes(CApplication& application);
CForm* DisableFormsForModalState(CApplication& application);
void RunFormModal(CApplication& application, CForm* form);
void StopFormModal(CApplication& application, CForm* form);
void ReenableModalDisabledForms(CApplication& application, CForm* form);
void EndFormModalState(CApplication& application, CForm* form);

// Closing rules.
bool QueryFormsTermination(CApplication& application);
bool FormsKeepApplicationOpen(CApplication& application, bool* allPlain);
void DestroyApplicationForms(CApplication& application);
