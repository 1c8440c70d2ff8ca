// Re-establishing the session after a read or write on the connection failed: the read thread stopped, new
// connections tried once a second, the reconnect hand-shake with the dialogue's message counters, the
// cipher moved over, a new read thread, the lost message sent again and a half-read message continued.
#include "applic/ServerConnection.h"

#include "applic/BuiltInForms.h"
#include "applic/CApplication.h"
#include "applic/RunTimeState.h"
#include "applic/ErrorMessage.h"
#include "applic/GlobalObjects.h"
#include "applic/ProgramLog.h"
#include "general/ResultCodes.h"
#include "general/protocol/ByteOrder.h"
#include "thintcp/ThinTcpConnection.h"
#include "thintcp/ThinTcpHello.h"
#include "vomos/Event.h"
#include "vomos/IniSettings.h"
#include "vomos/OSIdentification.h"
#include "vomos/Thread.h"
#include "vomos/ThreadMutex.h"
#include "vomos/VomLog.h"
#include "vomos/XHeap.h"
#include "win32/Thread.h"
#include "win32/Time.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr const char* kSection = "VornThinClient";
constexpr uint32_t kStopWaitMs = 5000;
constexpr uint32_t kAttemptPauseMs = 1000;
constexpr uint32_t kAttemptsPerQuestion = 10;
constexpr int32_t kDefaultTimeoutSeconds = 40;
// A message is worth continuing once more than this much of its body has arrived.
constexpr uint32_t kLeastToContinue = 500;
constexpr uint8_t kAnswerRetry = 1;

void systemPause(uint32_t milliseconds)
{
    Sleep(milliseconds);
}

uint32_t systemTick()
{
    return GetTickCount();
}

void (*g_reconnectPause)(uint32_t) = systemPause;
uint32_t (*g_reconnectTick)() = systemTick;

} // namespace

void CServerConnection::SetReconnectTiming(void (*pause)(uint32_t milliseconds), uint32_t (*tick)())
{
    g_reconnectPause = pause ? pause : systemPause;
    g_reconnectTick = tick ? tick : systemTick;
}

bool CServerConnection::StopReadingForReconnect()
{
    m_runReadThread = false;
    // A plain socket is closed at once to end a waiting read; an SSL/TLS session only once its thread is gone.
    GiveUpTransport();
    if (m_pReadThread) {
        if (m_pReadThread->waitForEnd(kStopWaitMs) != 0) {
            // A second read thread beside this one would share the read buffer: no new connection.
            ProgramLog().log("Attempted reconnect failed - thin client read thread did not end.");
            return false;
        }
        m_pReadThread->release();
        m_pReadThread = nullptr;
    }
    if (m_pConnection)
        m_pConnection->Close();
    return true;
}

uint32_t CServerConnection::ReconnectHandshake(bool duringWrite, uint32_t headerSize, bool* resend, bool* continueRead)
{
    *resend = false;
    *continueRead = false;
    ThinTcpHello hello;
    hello.kind = HELLO_KIND_FULL;
    hello.requestKind = HELLO_REQUEST_RECONNECT;
    hello.osIdentity = uint32_t(VomOs::OSIdentification::getMyId());
    hello.protocolWord = HELLO_CLIENT_WORD;
    hello.firstTick = m_startTick;
    hello.reconnectValue = m_serverSessionNumber;
    hello.reconnect[0] = m_messagesSent;
    hello.reconnect[1] = m_messagesReceived;
    const uint32_t received = m_receivedLength;
    const uint32_t expected = m_expectedLength;
    if (m_pReadBuffer && received > kLeastToContinue && received < expected) {
        hello.reconnect[2] = received + headerSize;
        hello.reconnect[3] = expected + headerSize;
    }
    hello.byteOrder = BYTE_ORDER_NATIVE;
    hello.charWidth = 1;
    hello.attemptReconnect = 0;
    hello.compact = m_application.IsCompact() ? 1 : 0;
    hello.byte107 = 0;
    hello.byte117 = 0;
    hello.port = AppRunTime()->GetServerPort();
    std::memcpy(hello.uuid, AppRunTime()->GetAppServerUuid(), sizeof hello.uuid);
    std::snprintf(hello.host, sizeof hello.host, "%s", AppRunTime()->GetAppServer().c_str());

    if (m_pConnection->State() != TCP_CONNECTED || m_pConnection->WriteFirst(&hello) != VR_OK) {
        DropReconnectForm();
        m_application.ShowServerError(nullptr, VR_RECONNECT_HANDSHAKE_FAILED, false, false);
        return VR_RECONNECT_HANDSHAKE_FAILED;
    }
    ThinTcpHello server;
    uint32_t answer = m_pConnection->ReadFirst(&server);
    if (answer == VR_OK)
        answer = server.result;
    if (answer != VR_OK) {
        DropReconnectForm();
        m_application.ShowServerError(nullptr, answer, false, false);
        return answer;
    }
    m_receiverFlag = server.charWidth;
    m_receiverMarker = server.byteOrder;

    // The server's count of the client's messages against the client's own: after a failed read the
    // last message may not have reached it; after a failed write the caller writes the failed one again.
    const uint32_t serverCount = server.reconnect[0];
    if (serverCount != m_messagesSent) {
        if (duringWrite || serverCount + 1 != m_messagesSent) {
            ProgramLog().log("Attempted reconnect failed - msg seq error %u - %u %u.", serverCount, m_messagesSent,
                             duringWrite ? 1u : 0u);
            DropReconnectForm();
            ShowErrorMessage(0, VR_SEQUENCE_ERROR, nullptr);
            return VR_SEQUENCE_ERROR;
        }
        *resend = true;
    }
    if (server.reconnect[2] != 0) {
        // The server goes on from where it says; continuing from anywhere else would corrupt the message.
        if (server.reconnect[2] != hello.reconnect[2] || server.reconnect[3] != hello.reconnect[3]) {
            ProgramLog().log("Attempted reconnect failed - server continues the last read at %u of %u bytes, "
                             "client holds %u of %u.",
                             server.reconnect[2], server.reconnect[3], hello.reconnect[2], hello.reconnect[3]);
            DropReconnectForm();
            ShowErrorMessage(0, VR_SEQUENCE_ERROR, nullptr);
            return VR_SEQUENCE_ERROR;
        }
        *continueRead = true;
    }
    return VR_OK;
}

bool CServerConnection::Reconnect(bool duringWrite)
{
    if (m_application.IsEnding() || m_closedByServer || !AppRunTime())
        return false;
    if (m_reconnecting) {
        ShowErrorMessage(0, VR_RECONNECT_IN_PROGRESS, nullptr);
        return false;
    }
    const bool postArrival = m_postArrival;
    const bool stopped = StopReadingForReconnect();
    m_reconnecting = true;
    if (!stopped)
        return false;
    if (!m_reconnectAllowed) {
        ShowErrorMessage(0, VR_RECONNECT_NOT_ALLOWED, nullptr);
        m_reconnecting = false;
        return false;
    }
    ProgramLog().log("Connection lost during %s - attempting reconnect: last msg sent=%u last msg received=%u",
                     duringWrite ? "write" : "read", m_messagesSent, m_messagesReceived);
    ShowReconnectForm();

    // The broken connection is kept aside for its cipher and counters; the application has none meanwhile.
    ThinTcpConnection* old = nullptr;
    {
        ThreadMutexLock lock(VornGlobalMutex());
        old = m_pConnection;
        m_pConnection = nullptr;
    }
    const uint32_t headerSize = old ? old->HeaderSize() : 4;
    auto fail = [this, &old]() {
        DropReconnectForm();
        delete old;
        old = nullptr;
        return false;
    };
    const uint32_t start = g_reconnectTick();
    const int32_t seconds = getIniFileIntegerParam(kSection, "ReconnectTimeout", kDefaultTimeoutSeconds);
    const uint64_t timeoutMs = seconds > 0 ? uint64_t(seconds) * 1000 : 0;
    g_reconnectPause(kAttemptPauseMs);

    uint32_t attempts = 0;
    while (StartWinsock() != VR_OK) {
        ReplaceConnection(nullptr);
        // The program is stopping: nobody waits for this session any more.
        if (m_application.IsEnding())
            return fail();
        const uint32_t elapsed = g_reconnectTick() - start;
        if (elapsed >= timeoutMs && attempts >= kAttemptsPerQuestion) {
            if (m_pReconnectForm)
                BuiltInForms().Show(m_pReconnectForm, 0);
            if (m_application.ShowServerError(nullptr, VR_SERVER_NOT_BACK, true, true) != kAnswerRetry)
                return fail();
            if (CForm* startup = m_application.GetStartupForm())
                BuiltInForms().Show(startup, 5);
            if (m_pReconnectForm) {
                BuiltInForms().Show(m_pReconnectForm, 5);
                BuiltInForms().BringToFront(m_pReconnectForm);
            }
            attempts = 0;
        }
        g_reconnectPause(kAttemptPauseMs);
        ++attempts;
    }

    bool resend = false;
    bool continueRead = false;
    if (ReconnectHandshake(duringWrite, headerSize, &resend, &continueRead) != VR_OK)
        return fail();

    // The new connection goes on in the old one's mode with its cipher; the old one gives them up.
    if (old)
        m_pConnection->TakeOver(old);
    delete old;
    old = nullptr;

    if (m_pReadEvent)
        m_pReadEvent->reset();
    if (m_pInputEvent)
        m_pInputEvent->reset();
    m_readEventSignalled = false;
    m_readResult = VR_OK;
    if (!StartReadThread()) {
        DropReconnectForm();
        m_runReadThread = false;
        m_application.ShowServerError("Attempted reconnect failed - thin client read thread start failed.", 0, false,
                                      true);
        return false;
    }
    // The new thread reads nothing before it is woken below; until then the waiting state stays as it was.
    m_postArrival = postArrival;

    if (resend) {
        ProgramLog().log("Client reconnected successfully - lost message %u retransmitted.", m_messagesSent);
        if (!m_pLastSent) {
            DropReconnectForm();
            return false;
        }
        m_lastWriteTime = GetTickCount();
        if (m_pConnection->Write(m_pLastSent, m_lastSentLength) != VR_OK) {
            DropReconnectForm();
            return false;
        }
    } else {
        ProgramLog().log("Client reconnected successfully - no messages were lost.");
    }
    if (m_pReconnectForm) {
        BuiltInForms().SetText(m_pReconnectForm, "Vorn Thin Client reconnected successfully");
        g_reconnectPause(kAttemptPauseMs);
        DropReconnectForm();
    }

    if (continueRead) {
        ProgramLog().log("Last read can be continued - %u of %u bytes already received", m_receivedLength + headerSize,
                         uint32_t(m_expectedLength) + headerSize);
        WakeReadThread();
        // The read thread clears the mark as it takes the half-read message up.
        const uint32_t since = GetTickCount();
        while (m_reconnecting && m_runReadThread && GetTickCount() - since < kStopWaitMs)
            Sleep(1);
    } else {
        vosPrivateHeap().free(m_pReadBuffer.exchange(nullptr));
        m_readBufferLength = 0;
        m_receivedLength = 0;
        m_expectedLength = 0;
        m_reconnecting = false;
        WakeReadThread();
    }

    m_application.BringDownloadProgressToFront();
    if (m_notificationsDeferred)
        m_application.PostProcessNotifications();
    return true;
}

void CServerConnection::ShowReconnectForm()
{
    if (m_pReconnectForm || !m_application.CanShowClientBox())
        return;
    m_pReconnectForm = BuiltInForms().MakeReconnectForm(&m_application);
    if (m_pReconnectForm)
        BuiltInForms().Show(m_pReconnectForm, 4);
}

void CServerConnection::DropReconnectForm()
{
    if (!m_pReconnectForm)
        return;
    BuiltInForms().Destroy(m_pReconnectForm);
    m_pReconnectForm = nullptr;
}
