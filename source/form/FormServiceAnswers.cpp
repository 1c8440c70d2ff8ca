// The forms' answers to the window layer: each one reads or acts on the CForm behind the window.
#include "FormServiceAnswers.h"

#include <cstring>

#include "applic/CApplication.h"
#include "form/CForm.h"
#include "form/CVornMenu.h"
#include "general/protocol/WindowTypes.h"
#include "window/FormServices.h"
#include "window/WindowPeers.h"

namespace {

// Lets the window layer ask about forms while it holds only CWindow pointers. Nearly all answers
// pass the window through this check and call the matching CForm method; a null pointer or a
// window that is no form gives a neutral answer, mostly false, 0 or null. A few start from the
// application instead and walk its chain of forms. The answering object has no data of its own, so
// everything it reports is read from the forms at the time of the call.
CForm* asForm(CWindow* window)
{
    return window && window->IsForm() ? static_cast<CForm*>(window) : nullptr;
}

// An answer added here has to deal with null and with windows that are no form, as callers may
// pass either.
class CFormServiceAnswers : public CFormServices {
public:
    void ExitMenuMode(CWindow* form, bool repaint) override
    {
        if (form && form->IsForm())
            static_cast<CForm*>(form)->ExitMenuMode(repaint);
    }
    void FindMenuMnemonic(CWindow* menu, int64_t& character) override
    {
        // Only the low byte of the character is looked up: 0x141 is searched as 0x41. A window
        // that is no menu is ignored.
        if (menu && menu->GetType() == WindowType::Menu)
            static_cast<CVornMenu*>(menu)->FindMnemonic(static_cast<uint8_t>(character & 0xFF));
    }
    // The given form serves only to find the application; the work covers that application's whole
    // chain of forms.
    void RelayoutAllMenus(CWindow* form) override
    {
        CApplication* application = form ? form->GetApplication() : nullptr;
        for (CForm* f = application ? application->GetFormChain() : nullptr; f; f = f->GetNextForm()) {
            // The menu bar is laid out before FrameChanged, so that the frame update finds the new
            // layout. Forms not created yet get the layout only.
            f->LayoutMenuBar();
            if (f->IsCreated())
                f->FrameChanged();
        }
    }
    void CloseForm(CWindow* window) override
    {
        if (CForm* form = asForm(window))
            form->CloseForm();
    }
    uint32_t CloseAllForms(CWindow* window, uint64_t flag) override
    {
        CForm* form = asForm(window);
        // A window that is no form answers 1, the same as when the forms were closed, so it does
        // not hold up the caller.
        return !form || form->CloseAllForms(flag != 0) ? 1 : 0;
    }
    void RequestClose(CWindow* window) override
    {
        if (CForm* form = asForm(window))
            form->RequestClose();
    }
    bool HasTrayEntry(CWindow* window) override
    {
        CForm* form = asForm(window);
        return form && form->HasTrayEntryFlag();
    }
    void OnActivate(CWindow* form) override
    {
        if (CForm* f = asForm(form))
            f->OnActivate();
    }
    uint32_t SetActive(CWindow* form, bool active, CWindow* other) override
    {
        CForm* f = asForm(form);
        // 0 means either that the form refused or that the window is no form; the caller cannot
        // tell which.
        return f && f->SetActive(active, other) ? 1 : 0;
    }
    void UpdateActiveCaption(CWindow* form, bool active) override
    {
        if (CForm* f = asForm(form))
            f->UpdateActiveCaption(active);
    }
    CWindow* GetMdiFrame(CWindow* form) override
    {
        CForm* f = asForm(form);
        return f ? f->GetMdiFrame() : nullptr;
    }
    // Begins at the form activated last and answers its host. Only a compact application whose
    // host has the fixed name goes on to look for the form inside that host.
    CWindow* FindHostForm(CApplication* application) override
    {
        // The last activated form may belong to another application; then there is no answer.
        CWindow* active = GetLastActivatedForm();
        if (!active || active->GetApplication() != application)
            return nullptr;
        // GetForm leads from the activated window to its form, and asForm makes sure of the type.
        CForm* form = asForm(active->GetForm());
        CForm* host = form ? form->GetHostForm() : nullptr;
        // TODO: a form that records a hosted form answers it, once hosted forms exist.
        if (!host || !application->IsCompact() || std::strcmp(host->GetName(), "Compact Host Form") != 0)
            return host;
        // The compact host stands for the screen: the user works in the form it shows.
        for (CForm* f = application->GetFormChain(); f; f = f->GetNextForm()) {
            // The first form in chain order that lies below the host is taken. The host is skipped
            // because it may count as its own descendant here.
            if (f != host && f->IsSelfOrDescendantOf(host))
                return f;
        }
        // If the compact host shows no form, the answer is null and not the host.
        return nullptr;
    }
    // A window that is no form is answered with itself, and null with null. The owner's answer
    // below differs: there the result is null.
    CWindow* GetHostForm(CWindow* form) override
    {
        CForm* f = asForm(form);
        return f ? f->GetHostForm() : form;
    }
    CWindow* GetOwnerForm(CWindow* form) override
    {
        CForm* f = asForm(form);
        return f ? f->GetOwnerForm() : nullptr;
    }
    bool IsInMenuMode(CWindow* form) override
    {
        CForm* f = asForm(form);
        return f && f->IsInMenuMode();
    }
    CWindow* GetModalForm(CApplication* application) override
    {
        return application ? application->GetModalState().GetModalForm() : nullptr;
    }
    CWindow* GetFirstForm(CApplication* application) override
    {
        return application ? application->GetFormChain() : nullptr;
    }
    CWindow* GetNextForm(CWindow* form) override
    {
        CForm* f = asForm(form);
        return f ? f->GetNextForm() : nullptr;
    }
    uint32_t GetWindowState(CWindow* form) override
    {
        CForm* f = asForm(form);
        // 0 is also what a window that is no form gets, so the caller has to know that it asks
        // about a form.
        return f ? f->GetWindowState() : 0;
    }
    bool SetWindowStateFlag(CWindow* form, uint32_t state) override
    {
        CForm* f = asForm(form);
        // The range is checked before the state is narrowed to a byte; otherwise 256 would pass as
        // 0.
        return f && state <= FORM_STATE_MAXIMISED && f->SetWindowStateFlag(static_cast<uint8_t>(state));
    }
    bool HandleMnemonic(CWindow* form, uint8_t character) override
    {
        CForm* f = asForm(form);
        return f && f->HandleMnemonic(character);
    }
    int64_t OnSysCommand(CWindow* form, uint64_t wParam, int64_t lParam) override
    {
        CForm* f = asForm(form);
        return f ? f->OnSysCommand(wParam, lParam) : 0;
    }
    CWindow* GetFocusControl(CWindow* form) override
    {
        CForm* f = asForm(form);
        return f ? f->GetFocusControl() : nullptr;
    }
    void SetFocusControl(CWindow* form, CWindow* control) override
    {
        if (CForm* f = asForm(form))
            f->SetFocusControl(control);
    }
    bool FocusNextControl(CWindow* form, CWindow* from, bool forward) override
    {
        CForm* f = asForm(form);
        return f && f->FocusNextControl(from, forward, false);
    }
    // For a window that is no form the facts are left untouched, so the caller has to give them
    // starting values.
    void GetFacts(CWindow* form, FormFacts& facts) override
    {
        CForm* f = asForm(form);
        if (!f)
            return;
        facts.activeMdiChild = f->GetActiveMdiChild();
        facts.normalRect = f->GetNormalRect();
        facts.compactKind = f->IsCompactKind() ? 1 : 0;
        facts.isActive = f->IsActiveForm();
        facts.shown = f->HasBeenShown();
        facts.maxBox = f->HasMaxBox();
        facts.minBox = f->HasMinBox();
        facts.allowFormClose = f->AllowsFormClose();
        facts.controlBox = f->HasControlBox();
        facts.plainForm = f->IsPlainForm();
        facts.formDock = f->IsFormDock();
    }
    void ActivateMdiChild(CWindow* form) override
    {
        if (CForm* f = asForm(form))
            f->ActivateMdiChild();
    }
    void OnMdiChildActivated(CWindow* form) override
    {
        if (CForm* f = asForm(form))
            f->OnMdiChildActivated();
    }
    bool IsFrameDragging(CWindow* form) override
    {
        CForm* f = asForm(form);
        return f && f->Frame().IsDragging();
    }
    int FrameDragStep(CWindow* form, GuiEventRecord* record, int32_t screenX, int32_t screenY) override
    {
        CForm* f = asForm(form);
        // Without a form the answer is 1 and not 0, unlike most other answers here.
        return f ? f->NcHitTest(record, screenX, screenY) : 1;
    }
    void InvalidateAll(CWindow* form) override
    {
        if (CForm* f = asForm(form))
            f->InvalidateAll();
    }
    void ClearActiveChild(CWindow* frame, CWindow* child) override
    {
        CForm* f = asForm(frame);
        // A child that is null or no form is passed on as null, so the frame's method has to
        // accept that.
        if (f)
            f->ClearActiveChild(asForm(child));
    }
    void ArrangeMdiChild(CWindow* child, CWindow* previous) override
    {
        if (CForm* f = asForm(child))
            f->ArrangeMdiChild(previous);
    }
    void RestoreFocus(CWindow* form, uint32_t how) override
    {
        if (CForm* f = asForm(form))
            f->RestoreFocus(how != 0);
    }
    bool IsUnloading(CWindow* window) override
    {
        CForm* form = asForm(window);
        // Compares the form's load state at this moment; a window that is no form is never
        // unloading.
        return form && form->GetLoadState() == FORM_UNLOADING;
    }
    int32_t ScrollBarSize(CWindow* window, bool vertical) override
    {
        CForm* form = asForm(window);
        if (!form)
            return 0;
        // The vertical bar is measured by its width, the horizontal one by its height.
        return vertical ? form->GetVertScrollBarWidth() : form->GetHorzScrollBarHeight();
    }
    bool IsAddingControls(CWindow* window) override
    {
        CForm* form = asForm(window);
        return form && form->IsLoadingControls();
    }
    bool IsSuspended(CWindow* window) override
    {
        CForm* form = asForm(window);
        // Suspended is answered by the same plain form flag that GetFacts gives out as plainForm.
        return form && form->IsPlainForm();
    }
    bool TakeResizePending(CWindow* window) override
    {
        CForm* form = asForm(window);
        return form && form->TakeResizePosted();
    }
    uint32_t SendEvent(CWindow* window, uint32_t event, CWindow* source) override
    {
        CForm* form = asForm(window);
        // The event goes out with its source only; the two further arguments stay null. A window
        // that is no form sends nothing and answers 0.
        return form ? form->SendEvent(event, source, nullptr, nullptr) : 0;
    }
    void UpdateFrameMode(CWindow* window) override
    {
        if (CForm* form = asForm(window))
            form->UpdateFrameMode();
    }
    void ApplyFrameStyle(CWindow* window, uint32_t flag) override
    {
        if (CForm* form = asForm(window))
            form->ApplyFrameStyle(flag != 0);
    }
};

// One object serves all callers, which is enough because it keeps nothing between calls.
CFormServiceAnswers g_answers;

} // namespace

// The reference stays valid while the program runs, and the caller must not delete what it refers
// to.
CFormServices& FormServiceAnswers()
{
    return g_answers;
}
