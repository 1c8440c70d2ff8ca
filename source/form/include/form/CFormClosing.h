#pragma once
// How a form goes: the unload question to the server, the user's close, the window's close and the
// session's end, and the unload itself, after which the form's window waits for the application's
// deferred deletion.
#include <cstdint>

class CForm;
struct DskParam;

class CFormClosing {
public:
    explicit CFormClosing(CForm& form) : m_form(form) {}
    CFormClosing(const CFormClosing&) = delete;
    CFormClosing& operator=(const CFormClosing&) = delete;

    // The unload question (mode 0 the user, 1 the termination, 2 the session's end, 3 closed from
    // outside, 4 an MDI child with its frame) asks the owned forms and MDI children first: true when the
    // form may go.
    bool QueryUnload(uint32_t mode);
    bool QueryUnloadChildren(uint32_t mode);
    // The user's close (close button, system menu, Alt+F4): true when the form was unloaded.
    bool RequestClose();
    // WM_CLOSE: asked with mode 3, unloaded when allowed.
    void CloseForm();
    // WM_QUERYENDSESSION: every top-level form asked and unloaded; false when one refuses.
    bool CloseAllForms(bool endSession);
    // Unloads without asking, with the owned forms and MDI children.
    void Destroy();
    // Request 17: the server unloads the form; out receives true unless it was unloading already.
    uint32_t UnloadForm(DskParam* out);
    // Request 52: no more events or queued requests of the form, and it is unloaded.
    uint32_t DeleteForm();
    // The form holds its windows while a handler of it runs or the request that made it has not returned.
    bool IsHeldByForm() const;

    bool IsUnloadQueryActive() const { return m_unloadQueryActive; }
    bool IsDeleted() const { return m_deleted; }
    // The application's busy count when the form was made: its windows stay until the application is
    // less busy than that, so that the request that made it returns first.
    void SetLoadBusyLevel(uint32_t level) { m_loadBusyLevel = level; }
    uint32_t GetLoadBusyLevel() const { return m_loadBusyLevel; }

private:
    // The application's side of the unload, once the form and its children are marked.
    void CompleteUnload();

    CForm& m_form;
    bool m_unloadQueryActive = false;
    bool m_deleted = false;
    uint32_t m_loadBusyLevel = 0;
};
