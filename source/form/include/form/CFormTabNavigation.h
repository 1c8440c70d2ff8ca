#pragma once
// How the keyboard moves among a form's controls: the keys a form's windows see before their dispatch
// (close, menu, default and cancel buttons, Tab), access keys, the tab order and the remembered focus.
#include <cstdint>

class CForm;
class CWindow;
struct ThreadMessage;

class CFormTabNavigation {
public:
    explicit CFormTabNavigation(CForm& form) : m_form(form) {}
    CFormTabNavigation(const CFormTabNavigation&) = delete;
    CFormTabNavigation& operator=(const CFormTabNavigation&) = delete;

    // A key or press message of one of the form's windows before its dispatch: true when it is consumed.
    // The message's window may be replaced by the window that should take it.
    bool NavigateTab(ThreadMessage& message);
    // The character as the access key of a control of the form or of a form sharing its host: true when
    // a control took it.
    bool HandleMnemonic(uint8_t character);
    // Moves the focus in tab order from the window (the form: from the start, without wrapping); true when
    // it moved or was already on the control chosen.
    bool FocusNextControl(CWindow* from, bool forward, bool notify);
    // The server's tab move: from the remembered control, else from the focus when it is on the form.
    void MoveTabFocus(bool forward);
    // The next tab-stop control inside the container, told of the tab move; none when there is none.
    CWindow* FindNextTabControl(CWindow* container);
    // Whether the focus may leave the remembered focus control for the window (or none).
    bool ForwardKeyToFocus(CWindow* newFocus);
    // True when a control got the focus.
    bool RestoreFocus(bool activate);

private:
    CForm& m_form;
    // A move is under way: a control that cannot take the focus passes it back here.
    bool m_movingFocus = false;
    // Alt went down alone on a form that is no MDI child: its release opens the menu bar.
    bool m_altDown = false;
};
