// The application's side of what arrives: a message announced to the idle event thread is waited for and
// processed, and a connection that cannot go on is given up.
#include "applic/CApplication.h"
#include "general/DskParamOps.h"
#include "general/ResultCodes.h"
#include "vomos/Event.h"
#include "vomutil/DskParam.h"

uint32_t CApplication::ProcessPendingInput()
{
    if (!m_connection.GetInputEvent())
        return VR_OK;
    if (m_connection.WaitForMessageBody()) {
        ShowDownloadProgress();
        DropDownloadProgress();
    }
    if (!m_connection.GetInputEvent()->isCaused())
        return VR_OK;
    DskParam scratch1;
    DskParam scratch2;
    const uint32_t result = m_connection.ProcessReceivedMessage(&scratch1, &scratch2);
    DeleteDskParam(&scratch1, 1);
    DeleteDskParam(&scratch2, 1);
    return result;
}

void CApplication::CloseConnection()
{
    m_connection.StopReadingAndReconnecting();
    SetState(APP_STATE_ENDED);
    // The read thread may still be in the transport: an SSL/TLS session is left to its end.
    m_connection.GiveUpTransport();
}

