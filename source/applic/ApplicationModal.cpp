// The application's modal state.
#include "applic/CApplication.h"

void CApplication::CancelModes()
{
    EndMouseWheelMode();
    // TODO: every form of the chain leaves its popup menu's menu mode and hears of no active child, once
    // forms exist.
}

CForm* CApplication::BeginModal()
{
    ++m_modalDepth;
    ++m_modalStateCount;
    CancelModes();
    // TODO: once forms exist the host form of the active form (or the first form, or its owner) stays
    // enabled, unless it is the start-up form; the default frame and every other top-level enabled form
    // are disabled and recorded with AddModalDisabled, and each form not yet stamped takes the
    // modal-state count as its modal level.
    return nullptr;
}

void CApplication::AddModalDisabled(uint32_t windowId)
{
    // Appended at the end; a full list grows by half and one.
    m_modalDisabled.insertAt(ModalDisabledForm{windowId, int32_t(m_modalDepth)}, m_modalDisabled.count() + 1);
}
