// The stop hook's part of an application: its threads are told to leave their loops and its connection
// is closed, so that the application ends on its own threads.
#include "applic/CApplication.h"

void CApplication::StopConnection()
{
    m_connection.StopReadingAndReconnecting();
    m_connection.GiveUpTransport();
}
