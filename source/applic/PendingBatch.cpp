/*
 * Owns at most one message, deleted on replacement or destruction unless Take hands it over.
 */
#include "applic/PendingBatch.h"

#include "datastrm/CWriteDataStream.h"

PendingBatch::~PendingBatch()
{
    Clear();
}

void PendingBatch::Set(CWriteDataReceiver* message)
{
    // Without this check, Clear would delete the very message being stored.
    if (message == m_pMessage)
        return;
    Clear();
    m_pMessage = message;
}

CWriteDataReceiver* PendingBatch::Take()
{
    CWriteDataReceiver* message = m_pMessage;
    m_pMessage = nullptr;
    return message;
}

void PendingBatch::Clear()
{
    delete m_pMessage;
    m_pMessage = nullptr;
}
