// The keep-alive of an idle connection: application timer 1010 writes a header-only message once a whole
// interval has passed without a write.
#include "applic/CApplication.h"
#include "general/ResultCodes.h"
#include "thintcp/ThinTcpConnection.h"
#include "applic/WindowTimers.h"
#include "win32/Time.h"

void CApplication::SendKeepAlive()
{
    const uint32_t now = GetTickCount();
    // Unsigned difference: right across the 49.7-day wrap of the tick count.
    const uint32_t since = now - m_connection.m_lastWriteTime;
    if (since < m_connection.m_keepAliveInterval) {
        SetWindowTimer(nullptr, TIMER_KEEP_ALIVE, m_connection.m_keepAliveInterval - since);
        return;
    }
    if (!m_connection.m_reconnecting && m_connection.m_pConnection && m_connection.m_pConnection->State() == TCP_CONNECTED) {
        if (m_connection.WriteKeepAlive() != VR_OK && !(Reconnect(true) && m_connection.WriteKeepAlive() == VR_OK))
            CloseConnection();
    }
    SetWindowTimer(nullptr, TIMER_KEEP_ALIVE, m_connection.m_keepAliveInterval);
}
