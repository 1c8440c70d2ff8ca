// The thread that reads an application's connection: one whole message at a time into the read buffer,
// handed to the event thread through the input event; the next one only once the event thread has
// given the buffer back through the read event.
#include "applic/ServerConnection.h"

#include "applic/CApplication.h"
#include "applic/InternalEvents.h"
#include "general/ProcessFlags.h"
#include "general/ReportAssertion.h"
#include "general/ResultCodes.h"
#include "general/protocol/Requests.h"
#include "thintcp/ThinTcpConnection.h"
#include "drawkit/PGApplication.h"
#include "vomos/Event.h"
#include "vomos/Thread.h"
#include "vomos/ThreadManager.h"
#include "vomos/XHeap.h"
#include "win32/Thread.h"
#include "win32/Time.h"

namespace {

constexpr uint32_t kSynchronizeLength = 10;
constexpr uint32_t kStopWaitMs = 5000;

uint32_t readThreadBody(void* argument)
{
    static_cast<CApplication*>(argument)->GetServerConnection().ReadThreadLoop();
    return 0;
}

} // namespace

bool CServerConnection::StartReadThread()
{
    if (!m_pConnection || !m_pReadEvent || !m_pInputEvent)
        return false;
    m_runReadThread = true;
    m_readThreadRunning = true;
    // Until the event thread waits for a reply, an arriving message is announced by internal event 3005.
    m_postArrival = true;
    // A read event made set already lets the thread read at once; until the event thread takes that
    // message nobody sets it again.
    m_readEventSignalled = m_pReadEvent->isCaused();
    Thread* thread = ThreadManager::createThread("ThinClient Read Thread", readThreadBody, &m_application);
    if (!thread) {
        m_readThreadRunning = false;
        return false;
    }
    if (m_pReadThread)
        m_pReadThread->release();
    m_pReadThread = thread;
    return true;
}

void CServerConnection::StopReadThread()
{
    m_runReadThread = false;
    // A plain socket is closed to end a waiting read; an SSL/TLS session may be in use by the thread
    // this very moment, so it is only marked and closed below, once the thread has gone.
    GiveUpTransport();
    bool ended = true;
    if (m_pReadThread) {
        // Every wait of the read thread lasts at most a second, so it sees the mark soon.
        ended = m_pReadThread->waitForEnd(kStopWaitMs) == 0;
        if (!ended)
            ReportAssertion("read thread ended", __FILE__, __LINE__);
        m_pReadThread->release();
        m_pReadThread = nullptr;
    }
    if (ended && m_pConnection && m_pConnection->Mode() == MODE_SSL_TLS)
        m_pConnection->Close();
}

bool CServerConnection::IsReading() const
{
    return m_runReadThread && m_pConnection && m_pConnection->State() == TCP_CONNECTED;
}

void CServerConnection::ReadThreadLoop()
{
    m_readThreadRunning = true;
    while (m_runReadThread) {
        if (!m_pReadEvent || m_pReadEvent->wait(1000) != VOS_WAIT_OBJECT_0)
            continue;
        m_pReadEvent->reset();
        if (!m_runReadThread)
            break;
        if (ReadNextMessage() != VR_OK)
            break;
    }
    m_readThreadRunning = false;
}

uint32_t CServerConnection::ReadNextMessage()
{
    ThinTcpHeader header{};
    uint8_t* body = nullptr;
    uint32_t expected = 0;
    uint32_t received = 0;
    bool resume = false;
    if (m_reconnecting) {
        // A reconnect left a message half read: its body goes on where the old connection stopped.
        m_reconnecting = false;
        body = m_pReadBuffer.exchange(nullptr);
        resume = body != nullptr;
        header = ThinTcpHeader{m_readHeaderLength, m_readHeaderChecksum, m_readHeaderWord};
        expected = m_expectedLength;
        received = m_receivedLength;
    }
    if (!resume) {
        if (m_pReadBuffer)
            ReportAssertion("m_pReadBuffer == NULL", __FILE__, __LINE__);
        const uint32_t result = m_pConnection->ReadHeader(&header);
        if (result != VR_OK) {
            m_readResult = result;
            m_pInputEvent->cause();
            // An idle event thread must hear of it too, or a dropped connection would go unnoticed.
            if (m_runReadThread && m_postArrival && m_application.GetJavaApplication())
                m_application.GetJavaApplication()->postInternalEvent(IE_MESSAGE_ARRIVED, 0, 0, 0);
            return result;
        }
        const uint32_t headerSize = m_pConnection->HeaderSize();
        const uint32_t total = header.length < 0 ? uint32_t(-int64_t(header.length)) : uint32_t(header.length);
        if (total == headerSize) {
            // A keep-alive from the server: nothing for the event thread.
            m_lastWriteTime = GetTickCount();
            m_readEventSignalled = false;
            WakeReadThread();
            return VR_OK;
        }
        m_expectedLength = total - headerSize;
        __atomic_store_n(&m_receivedLength, 0u, __ATOMIC_RELAXED);
        m_readHeaderLength = header.length;
        m_readHeaderChecksum = header.checksum;
        m_readHeaderWord = header.word;
    }

    m_messageArriving = true;
    if (m_postArrival && m_application.GetJavaApplication())
        m_application.GetJavaApplication()->postInternalEvent(IE_MESSAGE_ARRIVED, 0, 0, 0);
    uint32_t bodyLength = 0;
    // The received length and the start tick are written as the body arrives: the download progress reads them.
    __atomic_store_n(&m_receivedLength, received, __ATOMIC_RELAXED);
    const uint32_t result =
        m_pConnection->ReadBody(resume, &body, &bodyLength, &expected, &m_receivedLength, &m_readStartTick, header);
    received = m_receivedLength;
    if (result != VR_OK) {
        // Part of a body is kept for a reconnect to continue; anything else read is given up.
        if (!(body && received > 0 && received < expected)) {
            vosPrivateHeap().free(body);
            body = nullptr;
        }
        bodyLength = 0;
    }
    m_readResult = result;
    m_readBufferLength = bodyLength;
    m_pReadBuffer = body;
    if (result == VR_OK && bodyLength == kSynchronizeLength && body && body[0] == ServerRequest::Synchronize) {
        m_notificationsDeferred = false;
        if (m_application.GetJavaApplication())
            m_application.GetJavaApplication()->postInternalEvent(IE_PROCESS_NOTIFICATIONS, 0, 0, 0);
    }
    // The input event first: an event thread that finds nothing arriving must find the message there.
    m_pInputEvent->cause();
    m_messageArriving = false;
    return result;
}

void CServerConnection::WakeReadThread()
{
    if (!g_isThinClient || !m_pReadEvent)
        return;
    if (m_readEventSignalled)
        return;
    if (m_pReadBuffer && !m_reconnecting)
        return;
    m_readEventSignalled = true;
    m_pReadEvent->cause();
}
