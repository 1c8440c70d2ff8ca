#pragma once
// The splash window the client shows while an application connects and signs on: the background
// picture, the labelled lines, the status text and the spinner's place. It has no server object.
#include <cstdint>
#include <string>

#include "applic/StartupSplash.h"
#include "form/CForm.h"
#include "form/StartupFormLayout.h"

class CStartupForm : public CForm {
public:
    // Takes over the record's picture and spinner name.
    CStartupForm(CApplication* application, const char* name, const char* schema, SplashSettings* settings);
    ~CStartupForm() override;

    bool CreateStartupWindow();
    // The first call starts the spinner of the settings; later calls do nothing.
    void StartSpinnerOnce();
    void StartSpinner(const char* file, int32_t x, int32_t y);
    // The status area repainted at once (nothing without a status position).
    void InvalidateStatus();
    void SetVersionText(const char* text);
    // What the form draws, as it would paint now.
    std::vector<StartupTextRun> LayOut();
    bool HasSpinner() const { return m_spinnerStarted && m_spinnerMade; }

    int32_t GetPeerKind() const override { return 6; }
    void* GetDrawHandle() override { return GetPeer(); }
    bool OnEraseBackground(CCanvas*) override { return true; }
    void Paint(CCanvas* canvas, const Rect& window, const Rect& clip, int32_t mode) override;
    void OnSysKeyDown(uint64_t*, int64_t) override {}
    // The application forgets its start-up form as soon as the window goes, before the deferred delete.
    void OnDestroy() override;

private:
    // The program's own spinner clip written to the work directory; its path in path.
    bool WriteBuiltInSpinner(std::string& path);

    std::string m_versionText;
    SplashSettings m_layout;
    std::string m_schemaText;
    std::string m_spinnerTempFile;
    bool m_spinnerStarted = false;
    bool m_spinnerMade = false;
};
