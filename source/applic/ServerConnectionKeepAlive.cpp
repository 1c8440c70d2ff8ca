// The keep-alive of an idle connection: a header-only message written straight through the transport.
#include "applic/ServerConnection.h"

#include <cstring>

#include "datastrm/CWriteDataStream.h"
#include "general/ResultCodes.h"
#include "thintcp/ThinTcpConnection.h"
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
