#pragma once
// An application's modal state: the depth of its modal states and runs, the count of open states, the
// form whose modal run holds the thread, and the forms they disabled, each stamped with its depth.
#include <cstdint>

#include "vomos/Vector.h"

class CApplication;
class CForm;

// A form disabled by a modal run or state, stamped with the modal depth that disabled it.
struct ModalDisabledForm {
    uint32_t windowId;
    int32_t modalDepth;
};

class CAppModalState {
public:
    uint32_t GetModalDepth() const { return m_modalDepth; }
    int32_t GetModalStateCount() const { return m_modalStateCount; }
    CForm* GetModalForm() const { return m_pModalForm; }
    void SetModalForm(CForm* form) { m_pModalForm = form; }
    const Vector<ModalDisabledForm, 5>& GetModalDisabled() const { return m_modalDisabled; }

    // A modal state opens: one level deeper and one more state open.
    void EnterState()
    {
        ++m_modalDepth;
        ++m_modalStateCount;
    }
    void LeaveState()
    {
        if (m_modalStateCount > 0)
            --m_modalStateCount;
    }
    void EnterLevel() { ++m_modalDepth; }
    void LeaveLevel()
    {
        if (m_modalDepth > 0)
            --m_modalDepth;
    }
    // Records a window a modal state or run disabled, stamped with the current modal depth.
    void AddModalDisabled(uint32_t windowId);
    // Whether the window is recorded as disabled.
    bool IsDisabledByModal(uint32_t windowId) const;
    // Takes the newest record when the current depth disabled it: false when none is left at this depth.
    bool TakeDisabledAtDepth(uint32_t* windowId);

private:
    CForm* m_pModalForm = nullptr;
    uint32_t m_modalDepth = 0;
    Vector<ModalDisabledForm, 5> m_modalDisabled;
    int32_t m_modalStateCount = 0;
};

// The application's modal state, for code that needs nothing else of the application.
CAppModalState& AppModalStateOf(CApplication& application);
