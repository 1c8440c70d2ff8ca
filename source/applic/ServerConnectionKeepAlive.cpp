// The keep-alive of an idle connection: application timer 1010 writes a header-only message once a whole
// interval has passed without a write, straight through the transport.
#include "applic/ServerConnection.h"

#include <cstring>

#include "applic/CApplication.h"
#include "datastrm/CWriteDataStream.h"
#include "general/ResultCodes.h"
#include "thintcp/ThinTcpConnection.h"
#include "applic/WindowTimers.h"
#include "win32/Time.h"

uint32_t CServerConnection::WriteKeepAlive()
{
    if (!m_pConnection)
        return VR_NOT_CONNECTED;
    const uint32_t size = m_pConnection->HeaderSize();
    uint8_t message[12] = {};
    const uint32_t word = m_receiverMarker == BYTE_ORDER_NATIVE ? size : __builtin_bswap32(size);
    std::memcpy(message, &word, 4);
    m_lastWriteTime = GetTickCount();
    return m_pConnection->Write(message, size);
}

void CServerConnection::SendKeepAlive()
{
    const uint32_t now = GetTickCount();
    // Unsigned difference: right across the 49.7-day wrap of the tick count.
    const uint32_t since = now - m_lastWriteTime;
    if (since < m_keepAliveInterval) {
        SetWindowTimer(nullptr, TIMER_KEEP_ALIVE, m_keepAliveInterval - since);
        return;
    }
    if (!m_reconnecting && m_pConnection && m_pConnection->State() == TCP_CONNECTED) {
        if (WriteKeepAlive() != VR_OK && !(Reconnect(true) && WriteKeepAlive() == VR_OK))
            m_application.CloseConnection();
    }
    SetWindowTimer(nullptr, TIMER_KEEP_ALIVE, m_keepAliveInterval);
}
