#pragma once
// What the application's modal runs, closing and termination ask of its forms. The forms lie above the application, so they
// register their answers at start-up; until they do, there are no forms to walk and nothing is done.
#include <cstdint>

class CApplication;
class CForm;
class CWindowBase;

// The form fields the application's closing rules read.
struct AppFormFacts {
    CWindowBase* window = nullptr;  // the form itself as a window
    CForm* ownerForm = nullptr;
    CForm* mdiFrame = nullptr;      // none unless an MDI child
    bool hasMdiClient = false;      // an MDI frame
    bool unloading = false;         // load state 3
    bool visible = false;
    bool trayEntry = false;
    bool plainForm = false;         // definition flag 0x200
    bool deleting = false;          // the form's window is going
};

class CAppFormServices {
public:
    virtual ~CAppFormServices() = default;

    // The next form of the application's chain.
    virtual CForm* GetNextForm(CForm* form)
    {
        (void)form;
        return nullptr;
    }
    // The form's owner form, none for a top-level form.
    virtual CForm* GetOwnerForm(CForm* form)
    {
        (void)form;
        return nullptr;
    }
    // Whether the form lies inside another window.
    virtual bool HasParentWindow(CForm* form)
    {
        (void)form;
        return false;
    }
    // The form's own enabled flag (its style or the server's property), and enabling it.
    virtual bool IsEnabled(CForm* form)
    {
        (void)form;
        return false;
    }
    virtual void SetEnabled(CForm* form, bool enabled) { (void)form, (void)enabled; }
    // A modal state keeps its stamp on the forms it first met.
    virtual int32_t GetModalLevel(CForm* form)
    {
        (void)form;
        return 0;
    }
    virtual void SetModalLevel(CForm* form, int32_t level) { (void)form, (void)level; }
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
    // Whether the form's own modal loop runs.
    virtual bool IsInModalLoop(CForm* form)
    {
        (void)form;
        return false;
    }
    virtual void SetInModalLoop(CForm* form, bool on) { (void)form, (void)on; }
    // The form shown (show command 5) and brought to the front.
    virtual void ShowAndBringToFront(CForm* form) { (void)form; }
    // The form hidden, which ends its modal run.
    virtual void Hide(CForm* form) { (void)form; }
    // The focus back to the form's control, or (none) the next form activated.
    virtual void RestoreFocus(CForm* form) { (void)form; }
    virtual void ActivateNextForm(CApplication* application) { (void)application; }
    // The form the user works in: the host form of the form last activated, none when it is not the
    // application's.
    virtual CForm* FindHostForm(CApplication* application)
    {
        (void)application;
        return nullptr;
    }
    // The application icon changed: a top-level form showing it takes the new one into its frame.
    virtual void OnAppIconChanged(CForm* form) { (void)form; }

    // Closing.
    virtual void GetFacts(CForm* form, AppFormFacts& facts) { (void)form, (void)facts; }
    // Whether the unload question lets the form go (the server asked when it has to be); without forms
    // every unload is allowed.
    virtual bool QueryUnload(CForm* form, uint32_t mode)
    {
        (void)form, (void)mode;
        return true;
    }
    // Unloads the form without asking; its window goes later through the deferred deletion.
    virtual void Destroy(CForm* form) { (void)form; }

    // The application's mouse pointer: whether the window shows it (a shown window), and the window's
    // cursor chosen again as over its client area.
    virtual bool ShowsPointer(CWindowBase* window)
    {
        (void)window;
        return false;
    }
    virtual void SetCursor(CWindowBase* window) { (void)window; }
    // The form hears that none of its windows is the active child any more (an open drop-down closes).
    virtual void OnChildActivate(CForm* form) { (void)form; }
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
