#pragma once
// The forms the client builds for itself, as the application's connection and error reporting ask for
// them. The forms lie above the application, so they register their builders at start-up; until they do,
// none can be made and every answer is that of a form that could not be built.
#include <cstdint>

class CApplication;
class CForm;
struct DskParam;
struct SplashSettings;

class CBuiltInForms {
public:
    virtual ~CBuiltInForms() = default;

    // The client's message box on a new form of the application, run modally on the calling thread (the
    // application's event thread); the pressed button's result, 8 closed without one, 0 when it could not
    // be built.
    virtual int32_t MessageBox(CApplication* application, const char* text, const char* caption, uint32_t type)
    {
        (void)application, (void)text, (void)caption, (void)type;
        return 0;
    }
    // The dialogs the platform's libraries ask for, each on a new form run modally: the exception and lock
    // dialogs and the sign-on dialog answer a result code, 14001 when no form can be had; the input dialog
    // leaves the buffer (room for maximum characters and the 0) as the user left it, empty when cancelled.
    virtual uint32_t ExceptionDialog(CApplication* application, DskParam* list, DskParam* out)
    {
        (void)application, (void)list, (void)out;
        return 14001;
    }
    virtual uint32_t SecurityDialog(CApplication* application, DskParam* list, DskParam* out)
    {
        (void)application, (void)list, (void)out;
        return 14001;
    }
    virtual void InputDialog(CApplication* application, const char* prompt, char* buffer, uint32_t maximum)
    {
        (void)application, (void)prompt, (void)buffer, (void)maximum;
    }
    // The start-up form of the splash settings (which it takes over), shown; none when it could not be made.
    virtual CForm* MakeStartupForm(CApplication* application, SplashSettings* settings)
    {
        (void)application, (void)settings;
        return nullptr;
    }
    // The start-up form's status area repainted at once, its spinner started once, its version text.
    virtual void StartupStatusChanged(CForm* form) { (void)form; }
    virtual void StartStartupSpinner(CForm* form) { (void)form; }
    virtual void SetStartupText(CForm* form, const char* text) { (void)form, (void)text; }
    // The notice shown while the connection is re-established; none when it could not be built.
    virtual CForm* MakeReconnectForm(CApplication* application)
    {
        (void)application;
        return nullptr;
    }
    // The download progress, made and shown; none (the error in *error) when it could not be built.
    virtual CForm* MakeProgressForm(CApplication* application, uint32_t* error)
    {
        (void)application;
        *error = 0;
        return nullptr;
    }
    virtual CForm* MakeDefaultMdiFrame(CApplication* application)
    {
        (void)application;
        return nullptr;
    }
    // Show command (0 hide, 4 without activating, 5 show), repainted at once.
    virtual void Show(CForm* form, uint32_t command) { (void)form, (void)command; }
    virtual void BringToFront(CForm* form) { (void)form; }
    // The text of the form's message.
    virtual void SetText(CForm* form, const char* text) { (void)form, (void)text; }
    virtual void SetProgress(CForm* form, const char* text, int32_t percent) { (void)form, (void)text, (void)percent; }
    // Unloads the form; its window goes with the application's deferred deletion.
    virtual void Destroy(CForm* form) { (void)form; }
};

// The registered builders, or the answers above when none are registered.
CBuiltInForms& BuiltInForms();
// The forms register theirs (null takes them back); the caller keeps the object alive.
void RegisterBuiltInForms(CBuiltInForms* forms);
