// The modal rules over an application's forms: a modal state or run disables the other forms and records
// them at its modal depth, the Java modal loop holds the run, and the forms come back when it ends.
#include "FormAppRules.h"

#include "applic/AppModalState.h"
#include "applic/CApplication.h"
#include "drawkit/PGApplication.h"
#include "form/CForm.h"
#include "window/FormServices.h"
#include "window/WindowPeers.h"

namespace {

constexpr uint32_t kShow = 5;

CForm* asForm(CWindowBase* window)
{
    return window && window->IsForm() ? static_cast<CForm*>(window) : nullptr;
}

bool isEnabled(CForm* form)
{
    return form && form->IsEnabledProperty();
}

void disableForModal(CApplication& application, CForm* form)
{
    form->SetEnabled(false);
    application.GetModalState().AddModalDisabled(form->GetWindowId());
}

} // namespace

void CancelFormModes(CApplication& application)
{
    for (CForm* form = application.GetFormChain(); form; form = form->GetNextForm()) {
        if (form->GetMenuPopup())
            form->ExitMenuMode(true);
        form->OnChildActivate(nullptr);
    }
}

CForm* DisableFormsForModalState(CApplication& application)
{
    CAppModalState& modal = application.GetModalState();
    // The form the user works in stays enabled (an owned one: its owner).
    CForm* staying = asForm(FormServices().FindHostForm(&application));
    if (!staying)
        staying = application.GetFormChain();
    if (CForm* owner = staying ? staying->GetOwnerForm() : nullptr)
        staying = owner;
    if (staying && staying == application.GetStartupForm())
        staying = nullptr;
    CForm* frame = application.GetDefaultMdiFrame();
    if (frame && frame != staying && isEnabled(frame))
        disableForModal(application, frame);
    for (CForm* f = application.GetFormChain(); f; f = f->GetNextForm()) {
        if (f->GetModalLevel() == 0)
            f->SetModalLevel(modal.GetModalStateCount());
        if (f != staying && !f->GetOwnerForm() && isEnabled(f))
            disableForModal(application, f);
    }
    return staying;
}

void RunFormModal(CApplication& application, CForm* form)
{
    CAppModalState& modal = application.GetModalState();
    CAppInputState& input = application.GetInputState();
    modal.EnterLevel();
    CWindowBase* restricted = input.GetEventRestrictWindow();
    if (form)
        form->SetEnabled(true);
    if (application.IsSignedOn() && application.GetStartupForm())
        application.DestroyStartupForm();
    CForm* frame = application.GetDefaultMdiFrame();
    if (frame && isEnabled(frame))
        disableForModal(application, frame);
    for (CForm* f = application.GetFormChain(); f; f = f->GetNextForm()) {
        if (f == form || f->GetOwnerForm() == form || f->GetParentBase() || !isEnabled(f))
            continue;
        disableForModal(application, f);
    }
    CForm* previous = modal.GetModalForm();
    const uint32_t previousId = previous ? previous->GetWindowId() : 0;
    application.EnterBusy();
    modal.SetModalForm(form);
    if (form)
        form->SetInModalLoop(true);
    // Returns when the form's hiding or destruction stops the loop; without a Java side there is no loop.
    if (Java::PGApplication* javaApp = application.GetJavaApplication())
        javaApp->startModal();
    application.LeaveBusy();
    // The form may be gone by now: only its window id is looked up again.
    application.ReenableDisabledForms(nullptr);
    modal.LeaveLevel();
    input.SetEventRestrictWindow(restricted);
    CForm* resumed = previousId ? asForm(application.FindWindowById(previousId)) : nullptr;
    modal.SetModalForm(resumed);
    // TODO: a menu window's previous modal form, and an application of kind 7 bringing its owner
    // application forward, come with menus and the owner applications.
    if (resumed) {
        resumed->SetEnabled(true);
        resumed->SetVisibleCommand(kShow);
        BringFormToFront(resumed);
    }
}

void StopFormModal(CApplication& application, CForm* form)
{
    if (!form || !form->IsInModalLoop())
        return;
    form->SetInModalLoop(false);
    if (Java::PGApplication* javaApp = application.GetJavaApplication())
        javaApp->stopModal();
    application.ReenableDisabledForms(form);
}

void ReenableModalDisabledForms(CApplication& application, CForm* form)
{
    CAppModalState& modal = application.GetModalState();
    if (form && form != modal.GetModalForm() && modal.IsDisabledByModal(form->GetWindowId()) &&
        form->IsInModalLoop())
        return;
    uint32_t windowId = 0;
    while (modal.TakeDisabledAtDepth(&windowId)) {
        if (CForm* disabled = asForm(application.FindWindowById(windowId)))
            disabled->SetEnabled(true);
    }
}

void EndFormModalState(CApplication& application, CForm* form)
{
    const int32_t depth = static_cast<int32_t>(application.GetModalState().GetModalDepth());
    for (CForm* f = application.GetFormChain(); f; f = f->GetNextForm()) {
        if (f->GetModalLevel() > depth)
            f->SetModalLevel(0);
    }
    if (depth > 0)
        return;
    if (form)
        form->RestoreFocus(true);
    else
        ActivateNextForm(nullptr, false);
}
