#pragma once
// What the application asks of its forms: the modal and closing rules, which walk the forms, and what it
// needs of one form. The forms lie above the application, so they register their answers at start-up;
// until they do, there are no forms to walk and nothing is done.
#include <cstdint>

class CApplication;
class CForm;
class CWindowBase;

// The form fields the application reads.
struct AppFormFacts {
    CWindowBase* window = nullptr;  // the form itself as a window
    CForm* ownerForm = nullptr;
    CForm* mdiFrame = nullptr;      // none unless an MDI child
};

class CAppFormServices {
public:
    virtual ~CAppFormServices() = default;

    // --- the modal rules: the application keeps the depths and the records, the forms walk themselves
    // Every form leaves its menu mode (an open drop-down closes).
    virtual void CancelModes(CApplication& application) { (void)application; }
    // A modal state has opened: the forms met stamped with it and the others disabled; answers the form
    // that stays enabled (without forms the head of the chain).
    virtual CForm* BeginModal(CApplication& application);
    // Runs the form modally: the default frame and every other enabled top-level form not owned by it
    // are disabled until the Java modal loop stops (StopModal, when the form is hidden or destroyed).
    virtual void RunModal(CApplication& application, CForm* form) { (void)application, (void)form; }
    virtual void StopModal(CApplication& application, CForm* form) { (void)application, (void)form; }
    // The forms the current modal level disabled enabled again (without forms only their records go);
    // nothing for a form that is not the modal form while it is itself disabled and runs its own loop.
    virtual void ReenableDisabledForms(CApplication& application, CForm* form);
    // A modal state has ended: the forms' stamps above the depth go and, at depth 0, the focus goes back
    // to the form (none: the next form is activated).
    virtual void EndModal(CApplication& application, CForm* form) { (void)application, (void)form; }

    // --- the closing rules
    // The termination's unload question to every top-level form, each unloaded that lets itself go:
    // false when one refused.
    virtual bool QueryTermination(CApplication& application)
    {
        (void)application;
        return true;
    }
    // Whether a form keeps the application open (a tray entry, a shown top-level form or default frame),
    // and whether every form is one of the client's own plain ones.
    virtual bool KeepsApplicationOpen(CApplication& application, bool* allPlain);
    // Unloads every form of the chain without asking (each goes off the chain).
    virtual void DestroyAllForms(CApplication& application) { (void)application; }

    // --- what the application asks of one form
    // The next form of the application's chain.
    virtual CForm* GetNextForm(CForm* form)
    {
        (void)form;
        return nullptr;
    }
    virtual uint32_t GetWindowId(CForm* form)
    {
        (void)form;
        return 0;
    }
    // The window as a form, none when it is no form.
    virtual CForm* AsForm(CWindowBase* window)
    {
        (void)window;
        return nullptr;
    }
    // Whether the form's own modal loop runs; hiding it ends the run.
    virtual bool IsInModalLoop(CForm* form)
    {
        (void)form;
        return false;
    }
    virtual void Hide(CForm* form) { (void)form; }
    // The application icon changed: a top-level form showing it takes the new one into its frame.
    virtual void OnAppIconChanged(CForm* form) { (void)form; }

    // The form's fields the application reads.
    virtual void GetFacts(CForm* form, AppFormFacts& facts) { (void)form, (void)facts; }

    // The application's mouse pointer: whether the window shows it (a shown window), and the window's
    // cursor chosen again as over its client area.
    virtual bool ShowsPointer(CWindowBase* window)
    {
        (void)window;
        return false;
    }
    virtual void SetCursor(CWindowBase* window) { (void)window; }
    // Whether the window is being painted at that moment (its painting mark).
    virtual bool IsBeingPainted(CWindowBase* window)
    {
        (void)window;
        return false;
    }
    // The cursor of the window under the mouse (11 while a reply is awaited, 1 after it).
    virtual void SetCursorForWindow(int32_t cursor) { (void)cursor; }
    // The form shown by a show command (5 shown, 6 minimised), and whether it is minimised.
    virtual void ShowByCommand(CForm* form, uint32_t command) { (void)form, (void)command; }
    virtual bool IsMinimised(CForm* form)
    {
        (void)form;
        return false;
    }
    // Ends the process-wide tracking window's capture when it belongs to the calling thread's application.
    virtual void CancelTracking() {}
    // The form the form list chooses activated, its top-level form restored when minimised and brought
    // to the front (an MDI child's frame).
    virtual void ActivateTopForm(CApplication* application) { (void)application; }
    // The MDI frame's caption composed again from its own and its active child's.
    virtual void BuildMdiCaption(CForm* frame) { (void)frame; }
    // The controls the form holds, for the count of what is open that a resource error reports.
    virtual uint32_t CountControls(CForm* form)
    {
        (void)form;
        return 0;
    }
};

// The registered services, or the answers above when none are registered.
CAppFormServices& AppFormServices();
// The forms register theirs (null takes them back); the caller keeps the object alive.
void RegisterAppFormServices(CAppFormServices* services);
