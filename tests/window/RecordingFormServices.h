/*
 * Stands in for the form services during a test: requests to do something are appended to a call
 * log through note, while plain queries answer from public fields and leave no entry. A test sets
 * those fields before it drives the code, then compares the log or names() with the order it
 * expects. Two setters also feed later queries: SetWindowStateFlag changes what GetWindowState
 * returns, and SetFocusControl what GetFocusControl returns.
 */
#pragma once
// Form services that record which form operation the dispatch asked for, with answers a test chooses,
// registered for the test's lifetime.
#include <string>
#include <vector>

#include "window/CWindow.h"
#include "window/FormServices.h"

class RecordingFormServices : public CFormServices {
public:
    RecordingFormServices() { RegisterFormServices(this); }
    // Null is registered here, not whatever was registered before, so instances with overlapping
    // lifetimes do not restore one another.
    ~RecordingFormServices() override { RegisterFormServices(nullptr); }

    // One logged request. The value holds a single argument and stays 0 where the method passes
    // none on, as in ExitMenuMode, whose bool is dropped. The form is a borrowed pointer.
    struct Call {
        std::string what;
        CWindow* form;
        int64_t value;
    };

    void CloseForm(CWindow* form) override { note("CloseForm", form); }
    uint32_t CloseAllForms(CWindow* form, uint64_t flag) override
    {
        note("CloseAllForms", form, static_cast<int64_t>(flag));
        return closeAllAnswer;
    }
    void RequestClose(CWindow* form) override { note("RequestClose", form); }
    void OnActivate(CWindow* form) override { note("OnActivate", form); }
    // A log entry has room for one value, which takes the active flag as 1 or 0; the other window
    // goes to activeOther, where each call overwrites the last.
    uint32_t SetActive(CWindow* form, bool active, CWindow* other) override
    {
        note("SetActive", form, active ? 1 : 0);
        activeOther = other;
        return setActiveAnswer;
    }
    void UpdateActiveCaption(CWindow* form, bool active) override { note("UpdateActiveCaption", form, active); }
    void ActivateMdiChild(CWindow* form) override { note("ActivateMdiChild", form); }
    void OnMdiChildActivated(CWindow* form) override { note("OnMdiChildActivated", form); }
    CWindow* GetMdiFrame(CWindow* form) override { return form == mdiChild ? mdiFrame : nullptr; }
    bool IsActiveMdiChild(CWindow* form) override { return form == mdiChild && activeChild; }
    // Without a host set, a form counts as its own host.
    CWindow* GetHostForm(CWindow* form) override { return host ? host : form; }
    CWindow* GetModalForm(CApplication*) override { return modal; }
    CWindow* GetFirstForm(CApplication*) override { return forms.empty() ? nullptr : forms[0]; }
    // Walks forms in list order: with {a, b, c}, b gives c, while c or an unlisted form gives
    // null. Writing i + 1 < size keeps an empty list from underflowing. A form listed twice is
    // found at its first place, so a walk over such a list would loop.
    CWindow* GetNextForm(CWindow* form) override
    {
        for (std::size_t i = 0; i + 1 < forms.size(); ++i) {
            if (forms[i] == form)
                return forms[i + 1];
        }
        return nullptr;
    }
    bool IsFrameDragging(CWindow*) override { return frameDragging; }
    uint32_t GetWindowState(CWindow*) override { return windowState; }
    // The request is logged even when stateChanges is false; only the stored state then stays as
    // it was.
    bool SetWindowStateFlag(CWindow* form, uint32_t state) override
    {
        note("SetWindowStateFlag", form, state);
        if (!stateChanges)
            return false;
        windowState = state;
        return true;
    }
    bool HandleMnemonic(CWindow* form, uint8_t character) override
    {
        note("HandleMnemonic", form, character);
        return mnemonicHandled;
    }
    int64_t OnSysCommand(CWindow* form, uint64_t wParam, int64_t) override
    {
        note("OnSysCommand", form, static_cast<int64_t>(wParam));
        return sysCommandAnswer;
    }
    void ExitMenuMode(CWindow* form, bool) override { note("ExitMenuMode", form); }
    bool IsInMenuMode(CWindow* form) override { return form == menuModeForm; }
    CWindow* GetOwnerForm(CWindow* form) override { return form == ownedForm ? owner : nullptr; }
    // The character comes by reference but is left unchanged, so the caller goes on with the value
    // that was logged.
    void FindMenuMnemonic(CWindow* menu, int64_t& character) override { note("FindMenuMnemonic", menu, character); }
    void RelayoutAllMenus(CWindow* form) override { note("RelayoutAllMenus", form); }
    void ShowMenuHelp(CWindow* form, Java::PGWindow*) override { note("ShowMenuHelp", form); }
    CWindow* GetFocusControl(CWindow*) override { return focusControl; }
    // The log entry names only the form; the control is read back from focusControl, one value
    // shared by all forms.
    void SetFocusControl(CWindow* form, CWindow* control) override
    {
        note("SetFocusControl", form);
        focusControl = control;
    }
    bool IsUnloading(CWindow*) override { return unloading; }
    bool IsSuspended(CWindow*) override { return suspended; }
    int32_t ScrollBarSize(CWindow*, bool vertical) override { return vertical ? vertBarWidth : horzBarHeight; }
    void InvalidateAll(CWindow* form) override { note("InvalidateAll", form); }
    // Reading clears the flag: once set, it answers true to one call and false afterwards until
    // the test sets it again.
    bool TakeResizePending(CWindow*) override
    {
        const bool was = resizePending;
        resizePending = false;
        return was;
    }
    uint32_t SendEvent(CWindow* form, uint32_t event, CWindow*) override
    {
        note("SendEvent", form, event);
        return 0;
    }
    bool HasTrayEntry(CWindow*) override { return trayEntry; }

    // The names of the calls in order.
    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (const Call& c : calls)
            out.push_back(c.what);
        return out;
    }

    // Grows for the object's whole life unless the test clears it between steps.
    std::vector<Call> calls;
    uint32_t closeAllAnswer = 1;
    uint32_t setActiveAnswer = 0x101;
    int64_t sysCommandAnswer = 0;
    bool mnemonicHandled = false;
    bool unloading = false;
    bool suspended = false;
    int32_t horzBarHeight = 0;
    int32_t vertBarWidth = 0;
    bool resizePending = false;
    bool trayEntry = false;
    bool frameDragging = false;
    bool stateChanges = true;
    bool activeChild = false;
    uint32_t windowState = 0;
    CWindow* activeOther = nullptr;
    CWindow* mdiChild = nullptr;
    CWindow* mdiFrame = nullptr;
    CWindow* host = nullptr;
    CWindow* modal = nullptr;
    CWindow* menuModeForm = nullptr;  // the form whose menu is open, none unless a test gives one
    CWindow* ownedForm = nullptr;     // a form that owner owns
    CWindow* owner = nullptr;
    CWindow* focusControl = nullptr;
    std::vector<CWindow*> forms;

private:
    void note(const char* what, CWindow* form, int64_t value = 0) { calls.push_back(Call{what, form, value}); }
};
