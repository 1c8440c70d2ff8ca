// Windows and forms that go only once no handler of theirs runs: the deferred lists, the rule that decides
// when a window may be destroyed, and the references the application and the runtime drop when a window or
// a form goes.
#include "applic/AppFormServices.h"
#include "applic/CApplication.h"
#include "applic/RunTimeState.h"
#include "applic/WindowBase.h"

namespace {

// Whether the window is the ancestor or lies below it in the window tree.
bool liesIn(const CWindowBase* window, const CWindowBase* ancestor)
{
    for (const CWindowBase* w = window; w; w = w->GetParentBase()) {
        if (w == ancestor)
            return true;
    }
    return false;
}

// Whether a walk from the waiting form along its owners meets the window's form as an owner or an MDI
// frame.
bool ownedThrough(CWindowBase* waiting, CWindowBase* form)
{
    CAppFormServices& forms = AppFormServices();
    CForm* target = forms.AsForm(form);
    if (!target)
        return false;
    // Owner links are the server's to set; a cycle among them must not hold the walk.
    int32_t steps = 0;
    for (CForm* walk = forms.AsForm(waiting); walk && steps < 1000; ++steps) {
        AppFormFacts facts;
        forms.GetFacts(walk, facts);
        if (facts.ownerForm == target || facts.mdiFrame == target)
            return true;
        walk = facts.ownerForm;
    }
    return false;
}

} // namespace

CApplication::HandlerScope::HandlerScope(CApplication& application, CWindowBase* window)
    : m_application(application)
{
    if (application.m_handlerCount < kNestingEntries)
        application.m_handlers[application.m_handlerCount] = window;
    ++application.m_handlerCount;
}

CApplication::HandlerScope::~HandlerScope()
{
    if (m_application.m_handlerCount > 0)
        --m_application.m_handlerCount;
}

bool CApplication::IsInHandling(const CWindowBase* window) const
{
    const int32_t messages = m_msgIndex < kNestingEntries ? m_msgIndex : kNestingEntries;
    for (int32_t i = messages - 1; i >= 0; --i) {
        if (liesIn(m_nesting[i].window, window))
            return true;
    }
    const int32_t handlers = m_handlerCount < kNestingEntries ? m_handlerCount : kNestingEntries;
    for (int32_t i = handlers - 1; i >= 0; --i) {
        if (liesIn(m_handlers[i], window))
            return true;
    }
    return false;
}

bool CApplication::CanDeleteNow(CWindowBase* window)
{
    if (!window)
        return false;
    CWindowBase* form = window->GetFormWindow();
    if (!form)
        return true;
    if (window->IsHeldByForm())
        return false;
    if (IsInHandling(window))
        return false;
    for (uint32_t i = 0; i < m_deferredWindows.count(); ++i) {
        CWindowBase* waiting = m_deferredWindows.at(i);
        if (waiting != window && liesIn(waiting, window))
            return false;
    }
    // A form owned by this window's form (or by a form it owns) waits: the owner goes after it.
    for (uint32_t i = 0; i < m_deferredForms.count(); ++i) {
        CWindowBase* waiting = m_deferredForms.at(i);
        if (waiting != window && ownedThrough(waiting, form))
            return false;
    }
    return true;
}

void CApplication::DeleteWindowLater(CWindowBase* window)
{
    if (!window)
        return;
    if (!m_deferredWindows.includes(window))
        m_deferredWindows.insertAt(window, m_deferredWindows.count() + 1);
    RunDeferredDeletes(window);
}

void CApplication::DeleteFormLater(CWindowBase* form, bool spare)
{
    if (!form)
        return;
    if (!m_deferredForms.includes(form))
        m_deferredForms.insertAt(form, m_deferredForms.count() + 1);
    RunDeferredDeletes(spare ? form : nullptr);
    RestartInactivityTimer();
}

bool CApplication::IsDeferred(const CWindowBase* window) const
{
    return m_deferredWindows.includes(window) || m_deferredForms.includes(window);
}

void CApplication::RunDeferredDeletes(CWindowBase* spare)
{
    // A modal state may have a message of a deferred window in handling below it; a run in progress
    // would find its own list changing under it.
    if (m_modal.GetModalStateCount() > 0 || m_deleting)
        return;
    m_deleting = true;
    // The windows first, then the forms; after each destruction the walk starts again from the first.
    for (Array<CWindowBase, 2>* list : {&m_deferredWindows, &m_deferredForms}) {
        for (uint32_t i = 0; i < list->count();) {
            CWindowBase* window = list->at(i);
            if (window == spare || !CanDeleteNow(window)) {
                ++i;
                continue;
            }
            list->removeAt(i + 1);
            window->DestroyDeferred();
            i = 0;
        }
    }
    m_deleting = false;
}

void CApplication::DestroyDeferredNow()
{
    m_deleting = true;
    // A window goes only once no waiting window lies in it: a deleted control keeps its parent, which may
    // be waiting too.
    while (m_deferredWindows.count() > 0) {
        uint32_t next = 0;
        for (uint32_t i = 0; i < m_deferredWindows.count(); ++i) {
            bool holdsAnother = false;
            for (uint32_t j = 0; j < m_deferredWindows.count() && !holdsAnother; ++j)
                holdsAnother = j != i && liesIn(m_deferredWindows.at(j), m_deferredWindows.at(i));
            if (!holdsAnother) {
                next = i;
                break;
            }
        }
        CWindowBase* window = m_deferredWindows.at(next);
        m_deferredWindows.removeAt(next + 1);
        window->DestroyDeferred();
    }
    while (m_deferredForms.count() > 0)
        m_deferredForms.removeFirst()->DestroyDeferred();
    m_deleting = false;
}

void CApplication::RemoveWindow(CWindowBase* window)
{
    if (!window)
        return;
    if (CRunTimeState* runtime = AppRunTime()) {
        if (window->IsForm() && runtime->GetKeyboardForm() && AppFormServices().AsForm(window) == runtime->GetKeyboardForm())
            runtime->SetKeyboardForm(nullptr);
        if (runtime->GetTrackedWindow() == window)
            runtime->SetTrackedWindow(nullptr);
        if (runtime->GetHoverWindow() == window)
            runtime->SetHoverWindow(nullptr);
        if (runtime->GetMouseWindow() == window)
            runtime->SetMouseWindow(nullptr);
    }
    ForgetInputWindow(window);
    m_deferredWindows.remove(window);
    m_deferredForms.remove(window);
}

void CApplication::OnFormUnloaded(CForm* form, CWindowBase* window)
{
    if (!window)
        return;
    if (CRunTimeState* runtime = AppRunTime()) {
        if (runtime->GetHoverWindow() && liesIn(runtime->GetHoverWindow(), window))
            runtime->SetHoverWindow(nullptr);
        if (runtime->GetTrackedWindow() && liesIn(runtime->GetTrackedWindow(), window))
            runtime->SetTrackedWindow(nullptr);
        if (form && runtime->GetKeyboardForm() == form)
            runtime->SetKeyboardForm(nullptr);
    }
    m_connection.PurgeQueuedRequests(window);
    if (form && m_modal.GetModalForm() == form)
        m_modal.SetModalForm(nullptr);
    if (form && m_pDefaultMdiFrame == form)
        m_pDefaultMdiFrame = nullptr;
    m_commonDialogs.ForgetForm(form);
    // The unload touches nothing of the form after this; what still uses it (a handler of it, its busy
    // count, the request that made it) keeps it here.
    DeleteFormLater(window, false);
}
