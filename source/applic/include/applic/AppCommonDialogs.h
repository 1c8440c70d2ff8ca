#pragma once
// The common dialogs the server opens on the client (commands 133 to 137, the folder chooser and the
// multimedia control's open) and what the application knows while one is up.
#include <cstdint>

class CApplication;
class CForm;
struct DskParam;

class CAppCommonDialogs {
public:
    explicit CAppCommonDialogs(CApplication& application) : m_application(application) {}
    CAppCommonDialogs(const CAppCommonDialogs&) = delete;
    CAppCommonDialogs& operator=(const CAppCommonDialogs&) = delete;

    // The first value's settings block is replaced by the answer block when the user confirms; the out
    // value is 0 then, else not 0. 0, or 14006 for a block that breaks off.
    uint32_t OpenColorDialog(DskParam* first, DskParam* out);
    uint32_t OpenFileDialog(uint32_t command, DskParam* first, DskParam* out);
    uint32_t OpenFontDialog(DskParam* first, DskParam* out);
    uint32_t OpenPrintDialog(DskParam* first, DskParam* out);
    // The multimedia control's open: the chosen path on the private heap (the caller frees it), or null.
    char* OpenMultiMediaDialog();
    // Client command 82: the folder chooser with the list's title and initial directory; the chosen folder
    // into the second value. Always 0.
    uint32_t BrowseForFolder(DskParam* list, DskParam* chosen);
    // While a common dialog (or the folder chooser) is up: its flag, and the form its modal state keeps
    // enabled, which the dialog's end hands back (none once that form has unloaded meanwhile).
    bool IsInCommonDialog() const { return m_inCommonDialog; }
    bool IsInFolderDialog() const { return m_inFolderDialog; }
    CForm* GetDialogForm(bool folder) const { return folder ? m_pFolderDialogForm : m_pCommonDialogForm; }
    void SetDialogState(bool folder, bool on, CForm* form);
    // A form that unloads is no longer handed back.
    void ForgetForm(const CForm* form);

private:
    CApplication& m_application;
    bool m_inCommonDialog = false;
    CForm* m_pCommonDialogForm = nullptr;
    bool m_inFolderDialog = false;
    CForm* m_pFolderDialogForm = nullptr;
};

// The application's common dialogs, for code that needs nothing else of the application.
CAppCommonDialogs& AppCommonDialogsOf(CApplication& application);
