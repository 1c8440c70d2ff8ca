// The application's way to the forms the client builds itself.
#include "applic/BuiltInForms.h"

#include "applic/CApplication.h"
#include "controlbase/CControl.h"
#include "form/CForm.h"
#include "form/CStartupForm.h"
#include "form/FormRegistration.h"
#include "window/WindowPeers.h"

namespace {

// Returned when there is no application to build a form for; that check comes before any form is
// allocated.
constexpr uint32_t kNoMemory = 14001;

// Holds no state of its own: each dialog or Make call builds a new form. A Make call hands the
// form to its caller, who passes it back to Show, SetText, SetProgress and finally Destroy. When
// creation fails, the half-built form is destroyed here and the caller gets null, so there is
// nothing to clean up.
class CFormBuilders : public CBuiltInForms {
public:
    int32_t MessageBox(CApplication* application, const char* text, const char* caption, uint32_t type) override
    {
        // With no application no box appears and the answer is 0, not kNoMemory as in the two
        // dialogs below.
        if (!application)
            return 0;
        auto* form = new CForm(application);
        return form->CreateMessageBox(text, caption, type);
    }
    uint32_t ExceptionDialog(CApplication* application, DskParam* list, DskParam* out) override
    {
        if (!application)
            return kNoMemory;
        return (new CForm(application))->ShowExceptionDialog(list, out);
    }
    uint32_t SecurityDialog(CApplication* application, DskParam* list, DskParam* out) override
    {
        if (!application)
            return kNoMemory;
        return (new CForm(application))->ShowSecurityDialog(list, out);
    }
    void InputDialog(CApplication* application, const char* prompt, char* buffer, uint32_t maximum) override
    {
        // Without an application the buffer keeps what the caller put in it, and nothing reports
        // that no dialog appeared.
        if (application)
            (new CForm(application))->ShowInputDialog(prompt, buffer, maximum);
    }
    CForm* MakeStartupForm(CApplication* application, SplashSettings* settings) override
    {
        if (!application)
            return nullptr;
        auto* form = new CStartupForm(application, application->GetName(), application->GetSchemaName(), settings);
        // True means success here and in CreateDefaultMdiFrame, while CreateReconnectForm and
        // CreateProgressForm answer 0 for success.
        if (!form->CreateStartupWindow()) {
            form->Destroy();
            return nullptr;
        }
        return form;
    }
    // The cast is unchecked, here and in the next two methods: the form must come from
    // MakeStartupForm, not from another Make call.
    void StartupStatusChanged(CForm* form) override { static_cast<CStartupForm*>(form)->InvalidateStatus(); }
    void StartStartupSpinner(CForm* form) override { static_cast<CStartupForm*>(form)->StartSpinnerOnce(); }
    void SetStartupText(CForm* form, const char* text) override
    {
        static_cast<CStartupForm*>(form)->SetVersionText(text);
    }
    CForm* MakeReconnectForm(CApplication* application) override
    {
        if (!application)
            return nullptr;
        auto* form = new CForm(application);
        if (form->CreateReconnectForm() != 0) {
            form->Destroy();
            return nullptr;
        }
        return form;
    }
    CForm* MakeProgressForm(CApplication* application, uint32_t* error) override
    {
        *error = kNoMemory;
        if (!application)
            return nullptr;
        auto* form = new CForm(application);
        *error = form->CreateProgressForm();
        // The creation's own code has replaced the preset kNoMemory, so *error is 0 exactly when a
        // form is returned.
        if (*error != 0) {
            form->Destroy();
            return nullptr;
        }
        return form;
    }
    CForm* MakeDefaultMdiFrame(CApplication* application) override
    {
        if (!application)
            return nullptr;
        auto* form = new CForm(application);
        if (!form->CreateDefaultMdiFrame()) {
            form->Destroy();
            return nullptr;
        }
        return form;
    }
    void Show(CForm* form, uint32_t command) override
    {
        form->SetVisibleCommand(command);
        // Command 0 skips the immediate redraw.
        if (command != 0)
            form->RedrawNow();
    }
    void BringToFront(CForm* form) override { BringFormToFront(form); }
    void SetText(CForm* form, const char* text) override
    {
        // The message is the form's one label.
        if (CWindow* label = form->GetFirstControl())
            label->SetText(text);
        form->RedrawNow();
    }
    void SetProgress(CForm* form, const char* text, int32_t percent) override { form->SetProgress(text, percent); }
    void Destroy(CForm* form) override { form->Destroy(); }
};

// Has static storage because registration passes on its address.
CFormBuilders g_formBuilders;

} // namespace

void RegisterBuiltInFormBuilders()
{
    RegisterBuiltInForms(&g_formBuilders);
}
