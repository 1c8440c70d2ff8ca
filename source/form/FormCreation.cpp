// A form of the server's: made, numbered, put at the head of its application's form list and built from
// its definition record; a form whose load fails is taken down again whole.
#include "applic/CApplication.h"
#include "applic/FormCreation.h"
#include "form/CForm.h"
#include "form/FormRegistration.h"
#include "FormServiceAnswers.h"
#include "window/FormServices.h"

namespace {

uint32_t loadServerForm(CApplication* application, uint8_t* record, uint32_t length)
{
    CForm* form = new CForm(application);
    if (!form)
        return VR_OUT_OF_MEMORY;
    form->SetCreationNumber(application->TakeFormCreationNumber());
    form->Closing().SetLoadBusyLevel(application->GetBusyCount());
    form->LinkIntoFormChain();
    const uint32_t result = form->LoadDefinition(record, length);
    if (result != 0) {
        // No event of a form that never was may reach the server while it goes.
        form->MarkLoading();
        form->Destroy();
    }
    return result;
}

} // namespace

void RegisterForms()
{
    RegisterFormDefinitionLoader(&loadServerForm);
    RegisterFormServices(&FormServiceAnswers());
    RegisterFormModalAnswers();
    RegisterFormMessageFilter();
    RegisterFormSkins();
    RegisterBuiltInFormBuilders();
}
