#pragma once
// What the message dispatch and the event translation ask of a window's form and of a menu window. These
// lie above the window code, so they register their answers here at start-up; until they do, each answers
// as a window without a form would be treated: nothing is done, false, none.
#include <cstdint>

#include "general/Rect.h"

class CApplication;
class CInUsePic;
class CWindow;
struct GuiEventRecord;
namespace Java {
class PGWindow;
}

// The form fields of the same names that the peer services read.
struct FormFacts {
    CWindow* activeMdiChild = nullptr;
    CInUsePic* icon = nullptr;
    Rect normalRect{0, 0, 0, 0};  // the form's place when neither minimised nor maximised
    uint8_t compactKind = 0;
    bool isActive = false;
    bool maximizing = false;
    bool shown = false;  // the form has been shown
    bool maxBox = false;
    bool minBox = false;
    bool allowFormClose = false;
    bool controlBox = false;
    bool plainForm = false;
    bool undecorated = false;
    bool formDock = false;  // a floating dock form
};

class CFormServices {
public:
    virtual ~CFormServices() = default;

    // Closing.
    virtual void CloseForm(CWindow* form) { (void)form; }
    // Whether the session may end (non-zero: it may).
    virtual uint32_t CloseAllForms(CWindow* form, uint64_t flag)
    {
        (void)form, (void)flag;
        return 1;
    }
    // The Java side asked to close the form's window.
    virtual void RequestClose(CWindow* form) { (void)form; }

    // Activation.
    virtual void OnActivate(CWindow* form) { (void)form; }
    virtual uint32_t SetActive(CWindow* form, bool active, CWindow* other)
    {
        (void)form, (void)active, (void)other;
        return 1;
    }
    virtual void UpdateActiveCaption(CWindow* form, bool active) { (void)form, (void)active; }
    virtual void ActivateMdiChild(CWindow* form) { (void)form; }
    virtual void OnMdiChildActivated(CWindow* form) { (void)form; }
    // The MDI frame of an MDI child, none for other forms.
    virtual CWindow* GetMdiFrame(CWindow* form)
    {
        (void)form;
        return nullptr;
    }
    // Whether the form is the active child of its MDI frame.
    virtual bool IsActiveMdiChild(CWindow* form)
    {
        (void)form;
        return false;
    }
    // The application's active form, seen through the compact host form; none without one.
    virtual CWindow* FindHostForm(CApplication* application)
    {
        (void)application;
        return nullptr;
    }
    // The form that owns the form (its owned forms stay usable while it runs modally); none without one.
    virtual CWindow* GetOwnerForm(CWindow* form)
    {
        (void)form;
        return nullptr;
    }
    // The outermost form that owns focus and events; a plain form is its own.
    virtual CWindow* GetHostForm(CWindow* form) { return form; }

    // The application's forms: the modal form, and the form chain from its first form.
    virtual CWindow* GetModalForm(CApplication* application)
    {
        (void)application;
        return nullptr;
    }
    virtual CWindow* GetFirstForm(CApplication* application)
    {
        (void)application;
        return nullptr;
    }
    virtual CWindow* GetNextForm(CWindow* form)
    {
        (void)form;
        return nullptr;
    }

    // Whether the form's frame is being dragged (moved or sized) with the mouse.
    virtual bool IsFrameDragging(CWindow* form)
    {
        (void)form;
        return false;
    }
    // A mouse-drag event over the form: 1 when it goes on as a mouse move, 2 when the frame drag took it.
    virtual int FrameDragStep(CWindow* form, GuiEventRecord* record, int32_t screenX, int32_t screenY)
    {
        (void)form, (void)record, (void)screenX, (void)screenY;
        return 1;
    }

    // Window state: 1 minimised, 2 maximised, else 0. Setting answers false when nothing changed.
    virtual uint32_t GetWindowState(CWindow* form)
    {
        (void)form;
        return 0;
    }
    virtual bool SetWindowStateFlag(CWindow* form, uint32_t state)
    {
        (void)form, (void)state;
        return false;
    }

    // Keyboard and menus.
    virtual bool HandleMnemonic(CWindow* form, uint8_t character)
    {
        (void)form, (void)character;
        return false;
    }
    virtual int64_t OnSysCommand(CWindow* form, uint64_t wParam, int64_t lParam)
    {
        (void)form, (void)wParam, (void)lParam;
        return 0;
    }
    virtual void ExitMenuMode(CWindow* form, bool repaint) { (void)form, (void)repaint; }
    // Whether one of the form's menus is open: its keys then belong to the menu.
    virtual bool IsInMenuMode(CWindow* form) { (void)form; return false; }
    // A menu window looks up the item of the mnemonic character (Alt and the key).
    virtual void FindMenuMnemonic(CWindow* menu, int64_t& character) { (void)menu, (void)character; }
    virtual void RelayoutAllMenus(CWindow* form) { (void)form; }
    // Help for the window whose peer is given, or the form's own.
    virtual void ShowMenuHelp(CWindow* form, Java::PGWindow* peer) { (void)form, (void)peer; }

    // Focus.
    virtual CWindow* GetFocusControl(CWindow* form)
    {
        (void)form;
        return nullptr;
    }
    virtual void SetFocusControl(CWindow* form, CWindow* control) { (void)form, (void)control; }
    // Moves the focus to the form's next (or previous) tab-stop control after the window; false when none
    // took it.
    virtual bool FocusNextControl(CWindow* form, CWindow* from, bool forward)
    {
        (void)form, (void)from, (void)forward;
        return false;
    }

    // Painting and events.
    // Load state 3: the form is being unloaded.
    virtual bool IsUnloading(CWindow* form)
    {
        (void)form;
        return false;
    }
    // The width of a vertical (or height of a horizontal) own scroll bar on the form's windows, as its
    // skin draws it; 0 for the plain size.
    virtual int32_t ScrollBarSize(CWindow* form, bool vertical)
    {
        (void)form, (void)vertical;
        return 0;
    }
    // The form is adding the controls of its definition.
    virtual bool IsAddingControls(CWindow* form)
    {
        (void)form;
        return false;
    }
    // The form's suspend option: its windows keep their state and paint nothing.
    virtual bool IsSuspended(CWindow* form)
    {
        (void)form;
        return false;
    }
    virtual void InvalidateAll(CWindow* form) { (void)form; }
    // Takes the form's resize-pending flag: true when it was set.
    virtual bool TakeResizePending(CWindow* form)
    {
        (void)form;
        return false;
    }
    virtual uint32_t SendEvent(CWindow* form, uint32_t event, CWindow* source)
    {
        (void)form, (void)event, (void)source;
        return 0;
    }
    virtual bool HasTrayEntry(CWindow* form)
    {
        (void)form;
        return false;
    }

    // Peers, activation and the system menu.
    virtual void GetFacts(CWindow* form, FormFacts& facts) { (void)form, (void)facts; }
    // Maximises the child in its frame in place of the one that goes.
    virtual void ArrangeMdiChild(CWindow* child, CWindow* previous) { (void)child, (void)previous; }
    virtual void RestoreFocus(CWindow* form, uint32_t how) { (void)form, (void)how; }
    // The frame forgets its active child.
    virtual void ClearActiveChild(CWindow* frame, CWindow* child) { (void)frame, (void)child; }
    virtual void UpdateFrameMode(CWindow* form) { (void)form; }
    virtual void ApplyFrameStyle(CWindow* form, uint32_t flag) { (void)form, (void)flag; }
};

// The registered services, or the answers above when none are registered.
CFormServices& FormServices();
// The forms register theirs (null takes them back); the caller keeps the object alive.
void RegisterFormServices(CFormServices* services);
