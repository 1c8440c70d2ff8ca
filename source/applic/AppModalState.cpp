// The records of what an application's modal states and runs disabled.
#include "applic/AppModalState.h"

void CAppModalState::AddModalDisabled(uint32_t windowId)
{
    // Appended at the end; a full list grows by half and one.
    m_modalDisabled.insertAt(ModalDisabledForm{windowId, int32_t(m_modalDepth)}, m_modalDisabled.count() + 1);
}

bool CAppModalState::IsDisabledByModal(uint32_t windowId) const
{
    for (uint32_t i = 0; i < m_modalDisabled.count(); ++i) {
        if (m_modalDisabled.elementAddress(i)->windowId == windowId)
            return true;
    }
    return false;
}

bool CAppModalState::TakeDisabledAtDepth(uint32_t* windowId)
{
    if (m_modalDisabled.count() == 0)
        return false;
    const ModalDisabledForm entry = *m_modalDisabled.last();
    if (entry.modalDepth < static_cast<int32_t>(m_modalDepth))
        return false;
    m_modalDisabled.removeAt(m_modalDisabled.count());
    *windowId = entry.windowId;
    return true;
}
