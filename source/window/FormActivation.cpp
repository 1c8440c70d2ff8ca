// Bringing forms to the front and choosing the form that is activated when another goes.
#include "applic/CApplication.h"
#include "drawkit/PGWindow.h"
#include "window/CWindow.h"
#include "window/FormServices.h"
#include "window/WindowPeers.h"
#include "general/protocol/Properties.h"

namespace {

constexpr uint32_t kStateMinimised = 1;
constexpr uint32_t kAppKindCompact = 7;

// The facts are a snapshot filled in at the call. Code that may have changed the activation in
// between has to ask again, as BringFormToFront does after activating an MDI child.
FormFacts factsOf(CWindow* form)
{
    FormFacts facts;
    FormServices().GetFacts(form, facts);
    return facts;
}

bool isMinimised(CWindow* form)
{
    return FormServices().GetWindowState(form) == kStateMinimised;
}

void bringModalFormToFront(CApplication* application)
{
    if (CWindow* modal = FormServices().GetModalForm(application))
        BringFormToFront(modal);
}

// An MDI child goes: the first showing, enabled sibling of its frame that is not minimised is taken;
// remembered is the first one passed over.
CWindow* nextMdiSibling(CApplication* application, CWindow* form, CWindow* frame, CWindow*& remembered)
{
    // The form that goes is barred only from being returned. While it still shows and is enabled
    // it passes the filter, so it can itself become the remembered one. With a minimised A, the
    // going form and a normal B in that order, A is remembered and B returned.
    CFormServices& forms = FormServices();
    for (CWindow* f = forms.GetFirstForm(application); f; f = forms.GetNextForm(f)) {
        if (forms.GetMdiFrame(f) != frame || forms.IsUnloading(f) || !f->IsShowing() || !f->IsVisible() ||
            !f->IsEnabledUpTree())
            continue;
        if (f != form && !isMinimised(f))
            return f;
        if (!remembered)
            remembered = f;
    }
    return nullptr;
}

// Another top-level form: the first that is not minimised is taken; remembered is the last minimised one.
CWindow* nextTopLevelForm(CApplication* application, CWindow* form, CWindow*& remembered)
{
    CFormServices& forms = FormServices();
    // Without a form there is no parent to match, so the top-level forms of the whole application
    // are candidates.
    CWindow* parent = form ? form->GetParent() : nullptr;
    const bool compactRun = application->GetKind() == kAppKindCompact;
    for (CWindow* f = forms.GetFirstForm(application); f; f = forms.GetNextForm(f)) {
        if (f == form || forms.GetMdiFrame(f) || !f->IsEnabledUpTree() || !f->IsVisible() || forms.IsUnloading(f))
            continue;
        const FormFacts facts = factsOf(f);
        if (facts.formDock || (compactRun && facts.compactKind == 0))
            continue;
        // Outside a compact application, a form with a parent hands over only to forms under that
        // same parent.
        if (parent && !application->IsCompact() && f->GetParent() != parent)
            continue;
        // Each further minimised form overwrites the one before, and the search goes on, since a
        // form that is not minimised wins wherever it stands in the list.
        if (isMinimised(f)) {
            remembered = f;
            continue;
        }
        return f;
    }
    return nullptr;
}

} // namespace

// Does nothing for a null form, for one already active, or for a top-level form that is created
// and minimised. A minimised MDI child is not held back here.
void BringFormToFront(CWindow* form)
{
    if (!form)
        return;
    CFormServices& forms = FormServices();
    CWindow* frame = forms.GetMdiFrame(form);
    // The child is activated through its frame only while that frame is active. The facts are read
    // afresh below, so a child that this call made active returns there without its peer being
    // raised.
    if (frame && !factsOf(form).isActive && factsOf(frame).isActive)
        forms.ActivateMdiChild(form);
    if (!frame && form->IsCreated() && isMinimised(form))
        return;
    const FormFacts facts = factsOf(form);
    if (facts.isActive)
        return;
    if (Java::PGWindow* peer = form->GetPeer())
        peer->toFront();
    // When a frame is raised, its active child's peer follows after it.
    if (facts.activeMdiChild && facts.activeMdiChild->GetPeer())
        facts.activeMdiChild->GetPeer()->toFront();
}

void BringModalFormToFront()
{
    CApplication* application = CApplication::ApplicationFromThread();
    if (!application || application->IsEnding())
        return;
    bringModalFormToFront(application);
}

CWindow* FindNextActivatableForm(CWindow* form)
{
    (void)form;
    CApplication* application = CApplication::ApplicationFromThread();
    if (!application || application->IsEnding())
        return nullptr;
    CFormServices& forms = FormServices();
    // This only searches, without raising or focusing a form. A window not yet created is not
    // asked whether it is minimised.
    for (CWindow* f = forms.GetFirstForm(application); f; f = forms.GetNextForm(f)) {
        if (!f->IsVisible() || !f->IsEnabledUpTree() || (f->IsCreated() && isMinimised(f)) || forms.IsUnloading(f))
            continue;
        CWindow* frame = forms.GetMdiFrame(f);
        if (frame && forms.IsUnloading(frame))
            continue;
        // An MDI frame stands for its active child, so the child is returned in its place.
        const FormFacts facts = factsOf(f);
        return facts.activeMdiChild ? facts.activeMdiChild : f;
    }
    return nullptr;
}

// Tries a sibling in the same frame for an MDI child, or another top-level form otherwise, then
// falls back to the frame or to a remembered form. Returns the form chosen, or null when nothing
// was activated, as during a modal run or while the application ends.
CWindow* ActivateNextForm(CWindow* form, bool keepMaximised)
{
    CApplication* application = form ? form->GetApplication() : CApplication::ApplicationFromThread();
    if (!application || application->GetModalState().GetModalDepth() > 0 || application->IsEnding())
        return nullptr;
    CFormServices& forms = FormServices();
    CWindow* frame = form ? forms.GetMdiFrame(form) : nullptr;
    CWindow* remembered = nullptr;
    if (frame) {
        if (CWindow* sibling = nextMdiSibling(application, form, frame, remembered)) {
            // A maximised child passes its place on only if the caller wants that and the sibling
            // has a maximise box. ArrangeMdiChild then takes the place of the plain raise.
            if (form->IsFormMaximized() && keepMaximised && factsOf(sibling).maxBox) {
                forms.ArrangeMdiChild(sibling, form);
            } else {
                BringFormToFront(sibling);
            }
            BringFormToFront(frame);
            return sibling;
        }
    } else if (CWindow* next = nextTopLevelForm(application, form, remembered)) {
        BringFormToFront(next);
        forms.RestoreFocus(next, 1);
        return next;
    }
    // TODO: an application in the debug state or of kind 7 activates its owner application instead; the
    // application keeps no owner application yet.
    if (!remembered) {
        // With no usable form left and no frame that could take the activation, a modal form, if
        // there is one, comes to the front.
        if (!frame || !frame->IsEnabledUpTree() || !frame->IsVisible()) {
            bringModalFormToFront(application);
            return nullptr;
        }
        // The frame gives up its active child before the activation is reported and the focus
        // moves to the frame itself.
        if (factsOf(frame).activeMdiChild)
            forms.ClearActiveChild(frame, form);
        forms.GetHostForm(frame)->NotifyPropertyChangeInteger(FormProperty::FormActivate, 1);
        frame->SetFocus(1);
        return frame;
    }
    // A remembered top-level form is minimised, and BringFormToFront would leave a created one
    // alone, so the modal form is raised instead. The minimised form is still returned.
    if (frame)
        BringFormToFront(remembered);
    else
        bringModalFormToFront(application);
    return remembered;
}

CWindow* CWindow::GetTopForm()
{
    CWindow* form = GetForm();
    return form ? FormServices().GetHostForm(form) : nullptr;
}
