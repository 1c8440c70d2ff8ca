// The forms' answers to what the application and the picture animation ask of the forms.
#include "FormAppRules.h"
#include "applic/AppFormServices.h"
#include "form/CForm.h"
#include "controlbase/CControl.h"
#include "form/FormRegistration.h"
#include "window/CPictureAnimation.h"
#include "window/FormServices.h"
#include "window/WindowPeers.h"

namespace {

constexpr uint32_t kHitClient = 1;
// The show command with which ActivateTopForm brings back a minimised form.
constexpr uint32_t kRestore = 9;

// The cast is valid only because IsForm was asked first; null and windows that are not forms give
// null.
CForm* asForm(CWindow* window)
{
    return window && window->IsForm() ? static_cast<CForm*>(window) : nullptr;
}

// Holds no data of its own: each answer is passed to a free function for the forms or read from
// the form or window given. Where a form or window pointer is tested here, null gets a neutral
// answer (false, 0 or null) or no action.
class CFormModalAnswers : public CAppFormServices {
public:
    void CancelModes(CApplication& application) override { CancelFormModes(application); }
    CForm* BeginModal(CApplication& application) override { return DisableFormsForModalState(application); }
    void RunModal(CApplication& application, CForm* form) override { RunFormModal(application, form); }
    void StopModal(CApplication& application, CForm* form) override { StopFormModal(application, form); }
    void ReenableDisabledForms(CApplication& application, CForm* form) override
    {
        ReenableModalDisabledForms(application, form);
    }
    void EndModal(CApplication& application, CForm* form) override { EndFormModalState(application, form); }
    bool QueryTermination(CApplication& application) override { return QueryFormsTermination(application); }
    bool KeepsApplicationOpen(CApplication& application, bool* allPlain) override
    {
        return FormsKeepApplicationOpen(application, allPlain);
    }
    void DestroyAllForms(CApplication& application) override { DestroyApplicationForms(application); }
    void GetFacts(CForm* form, AppFormFacts& facts) override
    {
        // With no form the facts are left untouched, so the caller has to fill them with defaults
        // beforehand.
        if (!form)
            return;
        facts.window = form;
        facts.ownerForm = form->GetOwnerForm();
        facts.mdiFrame = form->GetMdiFrame();
    }
    bool ShowsPointer(CWindowBase* window) override
    {
        return window && static_cast<CWindow*>(window)->IsVisible();
    }
    void SetCursor(CWindowBase* window) override
    {
        if (window)
            static_cast<CWindow*>(window)->OnSetCursor(kHitClient);
    }
    bool IsBeingPainted(CWindowBase* window) override
    {
        return window && static_cast<CWindow*>(window)->IsPaintingInParent();
    }
    // The leading colons matter: without them the name would find this member first and the call
    // would recurse without end.
    void SetCursorForWindow(int32_t cursor) override { ::SetCursorForWindow(cursor); }
    void ShowByCommand(CForm* form, uint32_t command) override
    {
        if (form)
            form->SetVisibleCommand(command);
    }
    bool IsMinimised(CForm* form) override { return form && form->GetWindowState() == FORM_STATE_MINIMISED; }
    // Takes the window that ActivateNextForm returns, climbs to its outermost parent, restores
    // that form if it is minimised and brings it to the front. It gives up quietly when there is
    // no window or the outermost one is not a form.
    void ActivateTopForm(CApplication* application) override
    {
        (void)application;
        CWindow* window = ::ActivateNextForm(nullptr, false);
        if (!window)
            return;
        // The loop leaves window at the last one that has no parent, which need not be the one
        // returned above.
        while (CWindow* parent = window->GetParent())
            window = parent;
        CForm* form = asForm(window);
        if (!form)
            return;
        if (form->GetWindowState() == FORM_STATE_MINIMISED)
            form->SetVisibleCommand(kRestore);
        // A form inside an MDI frame is not raised itself; its frame is.
        BringFormToFront(form->GetMdiFrame() ? form->GetMdiFrame() : form);
    }
    void BuildMdiCaption(CForm* frame) override
    {
        if (frame)
            frame->BuildMdiCaption();
    }
    uint32_t CountControls(CForm* form) override
    {
        uint32_t count = 0;
            // Walks the form's control chain once, so the cost grows with the number of controls;
            // a null form starts the loop at null and counts 0.
            for (CControl* c = form ? form->GetFirstControl() : nullptr; c; c = c->GetNextControl())
            ++count;
        return count;
    }
    CForm* GetNextForm(CForm* form) override { return form ? form->GetNextForm() : nullptr; }
    uint32_t GetWindowId(CForm* form) override { return form ? form->GetWindowId() : 0; }
    // The same test as asForm above, repeated because a CWindowBase pointer does not convert to
    // the CWindow pointer which that function takes.
    CForm* AsForm(CWindowBase* window) override
    {
        return window && window->IsForm() ? static_cast<CForm*>(window) : nullptr;
    }
    bool IsInModalLoop(CForm* form) override { return form && form->IsInModalLoop(); }
    void Hide(CForm* form) override
    {
        if (form)
            form->SetVisible(false);
    }
    void CancelTracking() override
    {
        if (GetTrackingWindow())
            ClearTrackingWindow();
    }
    void OnAppIconChanged(CForm* form) override
    {
        if (!form)
            return;
        // The icon is applied before the frame is invalidated, so that the repaint finds the new
        // one.
        form->ApplyFrameIcon();
        form->InvalidateFrame();
    }
};

// Registration hands out this object's address, so it has static lifetime and must not become a
// local.
CFormModalAnswers g_formModalAnswers;

// Null and windows that are not forms count as active, so only a form that is not the active one
// answers false.
bool isFormActive(CWindow* form)
{
    CForm* f = asForm(form);
    return !f || f->IsActiveForm();
}

} // namespace

// Until this has run, neither the application nor the picture animation can reach the answers
// above.
void RegisterFormModalAnswers()
{
    RegisterAppFormServices(&g_formModalAnswers);
    CPictureAnimation::SetFormActiveQuery(&isFormActive);
}
