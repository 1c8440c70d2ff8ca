// The connection's own life: a transport opened, put in place or given up, and the end that stops the
// read thread before the rest of the dialogue is freed.
#include "applic/ServerConnection.h"

#include <strings.h>

#include <new>

#include "applic/DialogueTrace.h"
#include "applic/GlobalObjects.h"
#include "applic/RunTimeState.h"
#include "general/ResultCodes.h"
#include "thintcp/ThinTcpConnection.h"
#include "vomos/Event.h"
#include "vomos/ThreadMutex.h"
#include "vomos/XHeap.h"
#include "win32/Winsock.h"

CServerConnection::~CServerConnection()
{
    StopReadThread();
    ReplaceConnection(nullptr);
    m_pendingBatch.Clear();
    vosPrivateHeap().free(m_pReadBuffer.exchange(nullptr));
    vosPrivateHeap().free(m_pLastSent);
    m_pLastSent = nullptr;
    delete m_pReadEvent;
    m_pReadEvent = nullptr;
    delete m_pInputEvent;
    m_pInputEvent = nullptr;
    delete m_pTrace;
    m_pTrace = nullptr;
}

bool CServerConnection::Attach(ThinTcpConnection* connection, uint32_t receiverMarker, uint8_t receiverFlag)
{
    if (!connection || m_pConnection)
        return false;
    ReplaceConnection(connection);
    m_receiverMarker = receiverMarker;
    m_receiverFlag = receiverFlag;
    m_pReadEvent = new (std::nothrow) Event(true, true);
    m_pInputEvent = new (std::nothrow) Event(true, false);
    return m_pReadEvent && m_pInputEvent && StartReadThread();
}

void CServerConnection::ReplaceConnection(ThinTcpConnection* connection)
{
    ThinTcpConnection* old = nullptr;
    {
        ThreadMutexLock lock(VornGlobalMutex());
        old = m_pConnection;
        m_pConnection = connection;
    }
    delete old;
}

void CServerConnection::GiveUpTransport()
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

uint32_t CServerConnection::StartWinsock()
{
    WSADATA data{};
    if (WSAStartup(MAKEWORD(2, 2), &data) != 0) {
        WSACleanup();
        return VR_CONNECT_FAILED;
    }
    if (!AppRunTime())
        return VR_CONNECT_FAILED;
    auto* connection = new (std::nothrow) ThinTcpConnection();
    if (!connection)
        return VR_OUT_OF_MEMORY;
    ReplaceConnection(connection);
    if (strncasecmp(AppRunTime()->GetEncryptionHookLibrary().c_str(), "SSL_TLS", 7) == 0) {
        const uint32_t ssl = connection->UseSslTls();
        if (ssl != VR_OK)
            return ssl;
    }
    const VornString& resolved = AppRunTime()->GetConnectedServer();
    const bool known = !resolved.empty();
    char address[16] = {};
    const uint32_t opened = connection->Open(known ? resolved.c_str() : AppRunTime()->GetAppServer().c_str(),
                                             AppRunTime()->GetServerPort(), address, sizeof address);
    if (opened != VR_OK)
        return opened;
    // Later connections go to the same machine.
    if (!known && address[0])
        AppRunTime()->SetConnectedServer(address);
    return VR_OK;
}

void CServerConnection::RequestClose()
{
    if (m_pConnection)
        m_pConnection->RequestClose();
}
