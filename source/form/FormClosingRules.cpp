// The closing rules over an application's forms: the termination's unload question, what keeps an
// application open, and the unloading of every form at its end.
#include "FormAppRules.h"

#include "applic/CApplication.h"
#include "form/CForm.h"

namespace {

// The unload mode of the termination's question.
constexpr uint32_t kUnloadModeTerminate = 1;

bool inChain(CForm* chain, CForm* form)
{
    for (CForm* f = chain; f; f = f->GetNextForm()) {
        if (f == form)
            return true;
    }
    return false;
}

} // namespace

bool QueryFormsTermination(CApplication& application)
{
    CForm* form = application.GetFormChain();
    while (form) {
        if (form->GetOwnerForm() || form->GetMdiFrame() || form->GetLoadState() == FORM_UNLOADING) {
            form = form->GetNextForm();
            continue;
        }
        if (!form->QueryUnload(kUnloadModeTerminate))
            return false;
        form->Destroy();
        // A form the unload left in the chain is passed, so that the walk always ends.
        form = inChain(application.GetFormChain(), form) ? form->GetNextForm() : application.GetFormChain();
    }
    return true;
}

bool FormsKeepApplicationOpen(CApplication& application, bool* allPlain)
{
    bool keepsOpen = false;
    *allPlain = true;
    for (CForm* form = application.GetFormChain(); form && !keepsOpen; form = form->GetNextForm()) {
        const bool visible = form->IsVisible();
        keepsOpen = form->HasTrayEntryFlag() || (visible && !form->GetOwnerForm() && !form->GetMdiFrame()) ||
                    (form == application.GetDefaultMdiFrame() && visible);
        *allPlain = *allPlain && form->IsPlainForm();
    }
    return keepsOpen;
}

void DestroyApplicationForms(CApplication& application)
{
    while (CForm* form = application.GetFormChain()) {
        form->Destroy();
        // A form that stays in the chain is left to the deferred deletion rather than looped on.
        if (application.GetFormChain() == form)
            return;
    }
}
