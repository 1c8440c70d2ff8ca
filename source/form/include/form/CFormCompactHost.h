#pragma once
// The compact host: in a compact application the form named "Compact Host Form" stands for a small
// device's screen, and its picture controls of fixed names are its parts. Every form has this part; it
// answers only on the host.
class CApplication;
class CControl;
class CForm;

class CFormCompactHost {
public:
    explicit CFormCompactHost(CForm& form) : m_form(form) {}
    CFormCompactHost(const CFormCompactHost&) = delete;
    CFormCompactHost& operator=(const CFormCompactHost&) = delete;

    // Whether the form is the host: a form of a compact application with the host's name.
    bool IsHost() const;
    // The host's part of the name, or none when the form is no host or has no such part.
    CControl* FindPart(const char* name) const;
    // Shows or hides the host's on-screen keyboard and switches its keyboard icon to match.
    void ShowKeyboard(bool show);
    // After an unload in a compact application: the host left alone goes, else the first form repaints.
    static void CloseIfEmpty(CApplication* application);

private:
    CForm& m_form;
};
