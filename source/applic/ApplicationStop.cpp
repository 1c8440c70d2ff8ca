// The stop hook's part of an application: its threads are told to leave their loops and its connection
// is closed, so that the application ends on its own threads.
#include "applic/CApplication.h"
#include "thintcp/ThinTcpConnection.h"

void CApplication::GiveUpTransport()
{
    if (!m_pConnection)
        return;
    // The SSL/TLS library's session belongs to the thread that uses it; the abort flag makes that
    // thread give up, and the session is closed once it has.
    if (m_pConnection->Mode() == MODE_SSL_TLS) {
        m_pConnection->RequestClose();
        return;
    }
    m_pConnection->Close();
}

void CApplication::StopConnection()
{
    m_runReadThread = false;
    m_reconnecting = false;
    GiveUpTransport();
}
